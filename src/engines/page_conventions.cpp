/*
 * Implements the page helpers shared by both engines: the page-index check, note wrapping, and the
 * advisory tests on inputs. EnginePageWriter turns a number into text through a pattern, or, when
 * it is not finite, into an empty text plus a history line. Its value lines and pillar tables
 * build on that helper. The table template is defined here and instantiated for the row counts of
 * both engines' models.
 */
#include "engines/page_conventions.h"

#include <cmath>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "engines/gafe_engine.h"

namespace kesp {

namespace page {

void CheckPageIndex(std::int16_t page) {
    // OutBufPages bounds the slots; error 9 is the subscript error.
    if (page < 0 || page >= OutBufPages) RaiseError(9);
}

std::string Note(std::string_view paragraph) {
    // Appends one more CR LF to the wrapped text to leave an empty line after the paragraph.
    std::string s = WrapText(paragraph, NoteWidth);
    s += CRLF;
    return s;
}

bool UnitWeightIsDefault(double unitWeight, bool metric) {
    // Compares formatted text, so a value such as 162.004 prints as "162.00" and counts as the
    // default.
    return FormatPattern(unitWeight, "0.00") == (metric ? "25.45" : "162.00");
}

bool CoalStrengthIsDefault(double coalStrength, bool metric) {
    return FormatPattern(coalStrength, "0.00") == (metric ? "6.21" : "900.00");
}

bool ArchModelOutsideItsRegions(float archFactor, std::int16_t tulkRegion) {
    // Regions whose overburden the pressure arch model was derived from.
    constexpr std::int16_t RegionCentralAppalachia = 1;
    constexpr std::int16_t RegionUtah = 4;
    // Only an arch factor entered below 1 counts, and only outside regions 1 and 4.
    return archFactor < 1.0f && tulkRegion != RegionCentralAppalachia && tulkRegion != RegionUtah;
}

}  // namespace page

using page::CRLF;

void EnginePageWriter::NotComputed(std::string_view what) {
    // The text of every "left out" history line the pages write.
    history_.LogHistory(std::string(what) + " could not be computed and is left out of the report");
}

std::string EnginePageWriter::Num(double v, std::string_view pattern, std::string_view what) {
    // NaN and both infinities give an empty text.
    if (!std::isfinite(v)) {
        NotComputed(what);
        return {};
    }
    return FormatPattern(v, pattern);
}

// The float overload lets float arguments match exactly instead of being converted.
std::string EnginePageWriter::Num(float v, std::string_view pattern, std::string_view what) {
    if (!std::isfinite(v)) {
        NotComputed(what);
        return {};
    }
    return FormatPattern(v, pattern);
}

// Row 1 of UnitLabels is metric and row 0 is the other system; column 0 is the length label.
std::string EnginePageWriter::LengthLabel() const { return UnitLabels()[project_.Units == 1 ? 1 : 0][0]; }

std::string EnginePageWriter::LengthLabelTrimmed() const {
    std::string s = LengthLabel();
    // A label of only spaces makes find_first_not_of return npos, so the whole string is erased.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

bool EnginePageWriter::ValueLine(std::string& out, std::string_view label, double v, std::string_view pattern,
                                 std::string_view unit) {
    // The label also names the value in the history line.
    const std::string text = Num(v, pattern, label);
    if (text.empty()) return false;
    out += PadRightDots(label, page::SystemLabelWidth);
    out += text;
    out += unit;
    out += CRLF;
    return true;
}

template <int Rows>
void EnginePageWriter::PillarParameterTables(std::string& out, const PillarSystemModel<Rows>& m, const PillarModel& pm,
                                             int rows, const TableRowNames& names) {
    const std::string L = LengthLabel();
    const std::string Lt = LengthLabelTrimmed();
    // For example, rowWord "Pillar" and r 3 give "Pillar 3 ".
    const auto rowName = [&](int r) { return std::string(names.rowWord) + " " + std::to_string(r) + " "; };
    out += "PILLAR         ENTRY       MINIMUM       MAXIMUM\r\n";
    out += "              CENTER     DIMENSION     DIMENSION\r\n";
    out += PadLeft(L, 20) + PadLeft(L, 14) + PadLeft(L, 14) + std::string(CRLF);
    // Rows are numbered from 1 in the model arrays; the caller must keep rows within their size.
    for (int r = 1; r <= rows; ++r) {
        const std::string row = rowName(r);
        out += PadLeft(FormatPattern(r, "0"), 6);
        // A non-finite cell gets an empty text inside its padding and a history line naming the
        // row and column.
        out += PadLeft(Num(m.RowEntryCenter[r], "##0.00", row + "entry center"), 14);
        out += PadLeft(Num(m.PillarMinDim[r], "##0.00", row + "minimum dimension"), 14);
        out += PadLeft(Num(m.PillarMaxDim[r], "##0.00", row + "maximum dimension"), 14);
        out += CRLF;
    }
    out += CRLF;
    out += "PILLAR          AREA      STRENGTH  LOAD-BEARING\r\n";
    out += "                                        CAPACITY\r\n";
    // The area unit is built from the trimmed length label, such as "(ft)*(ft)".
    out += PadLeftVar(Lt + "*" + Lt, 20) + PadLeft(m.StressUnitLabel, 14) + PadLeft(m.LoadUnitLabel, 14) +
           std::string(CRLF);
    for (int r = 1; r <= rows; ++r) {
        const std::string row = rowName(r);
        out += PadLeft(FormatPattern(r, "0"), 6);
        out += PadLeft(Num(m.PillarArea[r], "#.00E+00", row + std::string(names.areaWhat)), 14);
        out += PadLeft(Num(pm.PillarUnitStrength[r], "##0.00", row + std::string(names.strengthWhat)), 14);
        out += PadLeft(Num(pm.PillarLBC[r], "#.00E+00", row + "load-bearing capacity"), 14);
        out += CRLF;
    }
    out += CRLF;
}

// Explicit instantiations, needed because the template is defined in this file rather than the
// header.
template void EnginePageWriter::PillarParameterTables(std::string&, const PillarSystemModel<MaxRows>&,
                                                      const PillarModel&, int, const TableRowNames&);
template void EnginePageWriter::PillarParameterTables(std::string&, const PillarSystemModel<GafeMaxPillars>&,
                                                      const PillarModel&, int, const TableRowNames&);

void EnginePageWriter::PlotReminder(std::string& out) const {
    // Only a setting of exactly 1 prints the reminder.
    if (settings_.options.PrintPlotReminder != 1) return;
    out += CRLF;
    out += "To view the distribution of Pillar Load Bearing Capacity\r\n";
    out += "select 'View Plots->Settings->Pillar Load Bearing Capacity'\r\n";
}

}  // namespace kesp
