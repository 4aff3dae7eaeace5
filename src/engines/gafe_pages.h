// The report pages of a GAFE run: the stability page (the factor of each loading case that
// applies to the panel layout, the suggested tailgate factor, the warnings and advisory notes,
// and the display-unit step at its end), the pillar-system page with the design loadings, and
// the pillar-parameter page. Each page is one OutBuf text with CR LF line ends and follows the
// conventions of the TORVA pages.
//
// The stability page must be written first and once per solve: it ends by switching the results
// to their display units, which the later pages print.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "engines/page_conventions.h"

namespace kesp {

struct Settings;
class HistoryLog;
class GAFE_Engine;

class GAFE_Pages : private EnginePageWriter {
public:
    GAFE_Pages(Project& project, GAFE_Engine& engine, const Settings& settings, HistoryLog& history);

    // Page 1 (single seam) or 2 (multiple seam). Sets the model's ReportLoadingCode, logs
    // "KESP stability factors calculated", then runs GAFE_SetResultUnits.
    void GAFE_WriteStabilityPage(std::int16_t& page);
    // Page 2 or 3: geometry and loads of the gate-entry pillar system and the design loadings.
    void GAFE_WritePillarSystemPage(std::int16_t& page);
    // Page 3 or 4: the pillars one by one and the capacity per unit length of gate entry.
    void GAFE_WritePillarParametersPage(std::int16_t& page);

private:
    GAFE_Engine& engine_;
};

}  // namespace kesp
