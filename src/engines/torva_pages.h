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

namespace kesp {

struct Settings;
class HistoryLog;
class TORVA_Engine;

// Conventions shared by every engine page.
namespace page {
inline constexpr std::string_view CRLF = "\r\n";
inline constexpr std::int16_t StabilityLabelWidth = 45;
inline constexpr std::int16_t SystemLabelWidth = 50;
inline constexpr std::int16_t NoteWidth = 70;

// Raises the subscript error (9) for a page index outside 0..6.
void CheckPageIndex(std::int16_t page);
// A note paragraph: wrapped to 70 columns and followed by an empty line.
std::string Note(std::string_view paragraph);
}  // namespace page

class TORVA_Pages {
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
    // A number through a format pattern; a value that is not finite gives an empty text and a
    // history line naming what could not be shown.
    std::string Num(double v, std::string_view pattern, std::string_view what);
    void NotComputed(std::string_view what);
    std::string LengthLabel() const;    // " (ft)" or " (m)"
    std::string LengthLabelTrimmed() const;  // "(ft)" or "(m)"

    Project& project_;
    TORVA_Engine& engine_;
    const Settings& settings_;
    HistoryLog& history_;
};

}  // namespace kesp
