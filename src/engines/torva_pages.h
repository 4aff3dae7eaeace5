// The report pages of a TORVA run: the stability page (with its warnings and advisory notes, and
// the display-unit step at its end), the pillar-system and pillar-parameter pages, and with
// retreat mining the barrier and remnant pages. Each page is one OutBuf text with CR LF line ends.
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
class TORVA_Engine;

class TORVA_Pages : private EnginePageWriter {
public:
    TORVA_Pages(Project& project, TORVA_Engine& engine, const Settings& settings, HistoryLog& history);

    // Pages 1 (single seam) or 2 (multiple seam). Rebuilds BarrierSFText, logs
    // "Single Seam stability factors calculated", then runs TORVA_SetResultUnits.
    void TORVA_WriteStabilityPage(std::int16_t& page);
    void TORVA_WritePillarSystemPage(std::int16_t& page);
    void TORVA_WritePillarParametersPage(std::int16_t& page);
    // Only written with retreat mining.
    void TORVA_WriteBarrierPage(std::int16_t& page);
    void TORVA_WriteRemnantPage(std::int16_t& page);

private:
    TORVA_Engine& engine_;
};

}  // namespace kesp
