// Conventions shared by the report pages of both pillar engines: line ends and column widths, the
// page-index check, note paragraphs, the advisory notes on inputs that differ from those the case
// histories were analysed with, and a page writer base with the number and unit helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "engines/pillar_model.h"

namespace kesp {

struct Settings;
class HistoryLog;

namespace page {
inline constexpr std::string_view CRLF = "\r\n";
inline constexpr std::int16_t StabilityLabelWidth = 45;
inline constexpr std::int16_t SystemLabelWidth = 50;
inline constexpr std::int16_t NoteWidth = 70;

// Raises the subscript error (9) for a page index outside 0..6.
void CheckPageIndex(std::int16_t page);
// A note paragraph: wrapped to 70 columns and followed by an empty line.
std::string Note(std::string_view paragraph);

// Advisory notes of the stability pages.
inline constexpr std::string_view BreadthNote =
    "The KESP case history data base was analyzed with the breadth of the pillar system "
    "calculated automatically as 5 times the square root of the depth of cover.  Stability "
    "Factors (SF) obtained with a different value may not be comparable to the suggested SF "
    "values obtained from KESP's analysis of the data base.  For more information, see "
    "Help/Project Input Parameters.";
inline constexpr std::string_view UnitWeightNote =
    "The KESP case history data base was analyzed with an overburden unit weight of 162 pcf.  "
    "Stability Factors (SF) obtained with a different overburden unit weight may not be "
    "comparable to the suggested SF values obtained from KESP's analysis of the data base.";
inline constexpr std::string_view CoalStrengthNote =
    "The KESP case history data base was analyzed with an in situ coal strength of 900 psi.  "
    "Stability Factors (SF) obtained with a different in situ coal strength may not be "
    "comparable to the suggested SF values obtained from KESP's analysis of the data base.  "
    "Also, KESP research has shown that the reliability of the KESP design method decreases "
    "substantially when laboratory coal strengths were used in place of the default value.  For "
    "more information, see Help/Resources/In situ strength of coal.";
inline constexpr std::string_view AbutmentAngleNote =
    "The KESP case history data base was analyzed with abutment angles of 21 degrees.  "
    "Stability Factors (SF) obtained with different abutment angles may not be comparable to the "
    "suggested SF values obtained from KESP's analysis of the data base.  For more information, "
    "see Help/Project Input Parameters.";
inline constexpr std::string_view ArchFactorNote =
    "The KESP case history data base was analyzed with the Pressure Arch Factor (Fpa) calculated "
    "automatically (Fpa = [1-0.28 times the natural log of the depth-to-pillar system-width "
    "ratio]).  Stability Factors (SF) obtained with a different Fpa may not be comparable to the "
    "suggested SF values obtained from KESP's analysis of the data base.  For more information, "
    "see Help/Project Input Parameters.";
inline constexpr std::string_view ArchModelNote =
    "The Pressure Arch loading model used in KESP was derived from analysis of case history data "
    "from the Western and Central Appalachian coalfields in the US.  The overburden rock in these "
    "two coalfields is relatively strong.  No research has been conducted to test the "
    "applicability of the pressure arch loading model in other coalfields.";

// Advisory conditions. Unit weight and strength are compared at two decimals, so that the metric
// defaults (162 pcf and 900 psi converted) count as the defaults.
bool UnitWeightIsDefault(double unitWeight, bool metric);
bool CoalStrengthIsDefault(double coalStrength, bool metric);
// An entered arch factor below 1 outside the regions whose overburden the pressure arch model was
// derived from.
bool ArchModelOutsideItsRegions(float archFactor, std::int16_t tulkRegion);
}  // namespace page

// What the pages of both engines write alike. A page class derives from it.
class EnginePageWriter {
protected:
    EnginePageWriter(Project& project, const Settings& settings, HistoryLog& history)
        : project_(project), settings_(settings), history_(history) {}

    // A number through a format pattern; a value that is not finite gives an empty text and a
    // history line naming what could not be shown.
    std::string Num(double v, std::string_view pattern, std::string_view what);
    std::string Num(float v, std::string_view pattern, std::string_view what);
    void NotComputed(std::string_view what);
    std::string LengthLabel() const;         // " (ft)" or " (m)"
    std::string LengthLabelTrimmed() const;  // "(ft)" or "(m)"

    // A value line of the pillar-system page: dot-led label, the value, its unit. Left out (false)
    // when the value is not finite.
    bool ValueLine(std::string& out, std::string_view label, double v, std::string_view pattern, std::string_view unit);

    // The two tables of the pillar-parameter page, rows 1..rows: entry centre and minimum and
    // maximum dimension, then area, strength and load-bearing capacity of each row's pillar. A
    // row is named "<rowWord> <r> " in history lines; areaWhat and strengthWhat name its area and
    // strength there.
    struct TableRowNames {
        std::string_view rowWord;
        std::string_view areaWhat;
        std::string_view strengthWhat;
    };
    template <int Rows>
    void PillarParameterTables(std::string& out, const PillarSystemModel<Rows>& m, const PillarModel& pm, int rows,
                               const TableRowNames& names);

    // The closing reminder of the pillar-parameter page, when the settings ask for it.
    void PlotReminder(std::string& out) const;

    Project& project_;
    const Settings& settings_;
    HistoryLog& history_;
};

}  // namespace kesp
