// The multiple-seam report page, page 1 of a multiple-seam run: the multiple-seam stability
// factors and the suggested value, the predicted interaction conditions, the warnings, the
// stresses that entered the interaction model and the critical interburdens. The interaction
// model runs first and fills the critical interburdens; then the page is rebuilt from nothing.
//
// Both calls come after the run's other pages, with the working records back in the project's
// unit system; `runUnits` is the unit system the run started in (0 English, 1 metric) and chooses
// how values are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/pimo_interaction.h"
#include "analysis/pimo_results.h"
#include "core/records.h"
#include "engines/page_conventions.h"

namespace kesp {

struct Settings;
class HistoryLog;

class PIMO_Pages : private EnginePageWriter {
public:
    PIMO_Pages(Project& project, const Settings& settings, HistoryLog& history);

    // The room-and-pillar page. A page index outside 0..6 raises the subscript error.
    void TORVA_MultiSeamReport(std::int16_t& page, TORVA_Engine& engine, const PIMO_StressResults& stress,
                               std::int16_t runUnits, PIMO_CriticalInterburden& cib);
    // The gate-road page: one development factor, no suggested-factor messages, no barrier
    // warning, development conditions, stresses and critical interburden only (the gate-road run
    // computes the development loading only).
    void GAFE_MultiSeamReport(std::int16_t& page, const GAFE_Engine& engine, const PIMO_StressResults& stress,
                              std::int16_t runUnits, PIMO_CriticalInterburden& cib);

private:
    struct Stresses {
        float SingleSeamDev, MultiSeam, DevAbutment, TotalDev, RetreatAbutment, TotalRetreat;
    };
    std::string Stress(double psi, bool metric);
    std::string Interburden(float ft, bool metric, std::string_view what);
    void Conditions(std::string& out, const PIMO_Interaction& m, bool retreatGreen, bool retreatLines);
    void StressLines(std::string& out, const PIMO_Interaction& m, const Stresses& s, bool retreatLines, bool metric);
    void InterburdenGroup(std::string& out, std::string_view phase, const std::array<float, 2>& pair, bool metric);
};

}  // namespace kesp
