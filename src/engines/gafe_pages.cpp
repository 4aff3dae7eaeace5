/*
 * Builds the three GAFE report pages as CR LF text and stores each in the project's OutBuf slot
 * for its page index. The stability page rounds and prints the factor of each loading case that
 * applies, then the suggested tailgate factor and the warnings. It records ReportLoadingCode on
 * the model, which the pillar-system page later reads to choose its side-abutment lines, and it
 * ends by switching the results to display units. A value that is not finite is left off its page
 * through Num or NotComputed, which write a history line instead. The parameter page prints the
 * pillar tables and the capacity per unit length of gate entry.
 */
#include "engines/gafe_pages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "engines/gafe_engine.h"
#include "engines/pillar_mechanics.h"
#include "engines/result_units.h"

namespace kesp {

namespace {

using page::CRLF;

// Dot-padded label width of the design-loading lines on the pillar-system page.
constexpr std::int16_t DesignLabelWidth = 55;
// Label width of the "Total Load" line on the parameter page.
constexpr std::int16_t TotalLoadLabelWidth = 25;
// Width passed to PadLeftVar for the stability-factor column.
constexpr std::int16_t FactorWidth = 6;

// Printed first under the warnings when this run's tailgate factor, as shown, is below the
// suggested tailgate factor.
constexpr std::string_view TailgateNote =
    "Analysis of the KESP longwall data base suggests that the risk of tailgate blockage is "
    "increased when the Tailgate SF is less than the suggested Tailgate SF based on the TULK.";

// Which side-gob lines the pillar-system page prints: 1 none, 3 the first panel, 4 both.
std::int16_t ReportLoadingCodeFor(const GAFE_Input& w) {
    // A second side gob counts only from loading condition 3, and it gives 4 even when the first
    // gob has no extent. For example, lc 3 with SideGob1.Extent 0 and SideGob2.Extent 50 gives 4.
    const int lc = w.LoadingCondition;
    if (lc <= 1) return 1;
    if (lc == 2) return w.SideGob1.Extent > 0 ? 3 : 1;
    if (w.SideGob2.Extent > 0) return 4;
    return w.SideGob1.Extent > 0 ? 3 : 1;
}

// One row of the design-loading section. The first four characters of label are a prefix that is
// stripped when naming the row in history. A mark of " *" ties the value to the arch-factor
// footnote, and multiSeamToo keeps the row on multiple-seam runs.
struct DesignLine {
    std::string_view label;
    int loadingCase;
    std::string_view mark;
    bool multiSeamToo;
};
// The array order is the print order; on a multiple-seam run only the development row is printed.
constexpr std::array<DesignLine, 5> DesignLines = {{
    {"    Development Loading", CaseDevelopment, " *", true},
    {"    Headgate Loading", CaseHeadgate, " *", false},
    {"    Bleeder Loading", CaseBleeder, " *", false},
    {"*** Tailgate Loading", CaseTailgate, "", false},
    {"    Isolated Loading", CaseIsolated, "", false},
}};

}  // namespace

// Keeps a reference to the engine whose Model, Pillar and factor arrays every page reads.
GAFE_Pages::GAFE_Pages(Project& project, GAFE_Engine& engine, const Settings& settings, HistoryLog& history)
    : EnginePageWriter(project, settings, history), engine_(engine) {}

// ---------------------------------------------------------------------------------------------
// Stability page

void GAFE_Pages::GAFE_WriteStabilityPage(std::int16_t& pageIndex) {
    // Rejects an index outside the OutBuf range before the slot is written at the end.
    page::CheckPageIndex(pageIndex);
    const GAFE_Input& w = project_.work.WorkGAFE;
    // Units 1 is metric; it selects which default unit weight and coal strength the advisories
    // compare against.
    const bool metric = project_.Units == 1;
    GAFE_Model& m = engine_.Model;

    // Stored on the model for the pillar-system page, so this page must run before that one.
    m.ReportLoadingCode = ReportLoadingCodeFor(w);

    std::string out;
    // The program header opens only the single-seam stability page.
    if (w.MultiSeam == 0) out += "[KESP Output]\r\n\r\n";
    out += "[KESP PILLAR STABILITY FACTORS]\r\n\r\n";

    // The loading cases that apply to the panel layout.
    int lastCase = CaseIsolated;
    // With no side gob extent, loading condition 0, or a multiple-seam run, only the development
    // case is printed. Without a second gob the cases run through bleeder, and otherwise through
    // isolated. The loop below treats the case constants as consecutive integers.
    if ((w.SideGob1.Extent == 0 && w.SideGob2.Extent == 0) || w.LoadingCondition == 0 || w.MultiSeam == 1)
        lastCase = CaseDevelopment;
    else if (w.SideGob2.Extent == 0) lastCase = CaseBleeder;

    std::string tailgateText;
    for (int c = CaseDevelopment; c <= lastCase; ++c) {
        // The factor array is indexed by case constant, while GAFE_LoadingNames is indexed from
        // zero, hence c - 1.
        const float shown = RoundStabilityFactor(engine_.GAFE_StabilityFactors[static_cast<std::size_t>(c)], settings_);
        const std::string text = Num(shown, "##0.00", "The " + GAFE_LoadingNames(c - 1) + " stability factor");
        // A non-finite factor has already been logged by Num, and its line is omitted.
        if (text.empty()) continue;
        // Kept as printed text, so the warning compares the rounded value the reader sees.
        if (c == CaseTailgate) tailgateText = text;
        out += PadRightDots(GAFE_LoadingNames(c - 1), page::StabilityLabelWidth);
        out += PadLeftVar(text, FactorWidth);
        out += CRLF;
    }
    out += CRLF;

    // The suggested tailgate factor, and the tailgate warning judged on this run's tailgate
    // factor as its line shows it, only when that line is written.
    bool tailgateWarning = false;
    // The suggested factor and the warning appear only when every case, tailgate included, is
    // printed.
    if (lastCase == CaseIsolated) {
        // Formatted with the same pattern as the factors, so both sides compare at two decimals.
        const std::string suggestedText = FormatPattern(w.SuggestedSF, "##0.00");
        out +=
            PadRightDots("Suggested TAILGATE SF based on the TULK=" + FormatPattern(static_cast<int>(w.RoofTULK), "0"),
                         page::StabilityLabelWidth);
        out += PadLeftVar(suggestedText, FactorWidth);
        out += CRLF;
        out += CRLF;
        // LeadingNumber reads the number at the start of each text. For example, a tailgate line
        // of 1.19 against a suggested 1.25 raises the warning, but only if the tailgate line was
        // written and the loading condition is above 0.
        tailgateWarning = !tailgateText.empty() && w.LoadingCondition > 0 &&
                          LeadingNumber(tailgateText) < LeadingNumber(suggestedText);
    }

    // Advisory conditions.
    const int lc = m.LoadingCode;
    // 21 degrees is the abutment angle the note says the data base used.
    const auto not21 = [](double a) { return a != 21; };
    // Entry k pairs with adviceTexts[k]; the two arrays must keep the same order.
    const std::array<bool, 6> advise = {
        w.AutoAMZ != 1,
        !page::UnitWeightIsDefault(w.UnitWeight, metric),
        !page::CoalStrengthIsDefault(w.CoalStrength, metric),
        (not21(w.ActiveGob.AbutmentAngle) && lc >= 2) || (not21(w.SideGob1.AbutmentAngle) && lc >= 3) ||
            (not21(w.SideGob2.AbutmentAngle) && lc == 4),
        w.AutoArch != 1,
        page::ArchModelOutsideItsRegions(w.ArchFactor, project_.work.WorkPIMO2.TULKRegion)};
    const std::array<std::string_view, 6> adviceTexts = {page::BreadthNote,      page::UnitWeightNote,
                                                         page::CoalStrengthNote, page::AbutmentAngleNote,
                                                         page::ArchFactorNote,   page::ArchModelNote};

    // The header is written once, if any warning or advisory applies.
    if (tailgateWarning || std::find(advise.begin(), advise.end(), true) != advise.end()) out += "[WARNINGS]\r\n\r\n";
    if (tailgateWarning) out += page::Note(TailgateNote);
    for (std::size_t k = 0; k < advise.size(); ++k)
        if (advise[k]) out += page::Note(adviceTexts[k]);
    out += CRLF;

    // Replaces whatever text the slot held before.
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
    history_.LogHistory("KESP stability factors calculated");
    // Runs after the text is built, because it converts the results to the display units that the
    // later pages print.
    GAFE_SetResultUnits(m, engine_.Pillar, project_.Units, m.StagedGradUnits, settings_.options.OutputStrUnits);
}

// ---------------------------------------------------------------------------------------------
// Pillar-system page

void GAFE_Pages::GAFE_WritePillarSystemPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const GAFE_Model& m = engine_.Model;
    const PillarModel& pm = engine_.Pillar;
    const GAFE_Input& w = project_.work.WorkGAFE;
    // L keeps its leading space for a plain unit; Lt is the trimmed form used inside compound
    // units.
    const std::string L = LengthLabel();
    const std::string Lt = LengthLabelTrimmed();
    const std::string perLength = m.LoadUnitLabel + "/" + Lt;

    std::string out = "[DATA ABOUT THE PILLAR SYSTEM]\r\n\r\n";
    // Appends to out and returns false when the value is not finite and the line was left out.
    auto value = [&](std::string_view label, double v, std::string_view pattern, std::string_view unit) {
        return ValueLine(out, label, v, pattern, unit);
    };

    value("Pillar System Width", m.PanelWidth, "##0.0", L);
    // Skipped for a zero width, which would make the ratio non-finite.
    if (m.PanelWidth != 0) value("Depth to Pillar System Width Ratio", pm.Depth / m.PanelWidth, "##0.0", "");
    value("Pillar System Breadth", m.Breadth, "##0.0", L);
    value("Pillar System Area", m.SystemArea, "##0.0", L + "*" + Lt);
    value("Extraction Ratio within the Pillar System", m.ExtractionRatio[1], "##0.00", "");
    value("Tributary Area Load on the Pillar System", m.TributaryLoad, "#.00E+00", m.LoadUnitLabel);
    // The second side line needs the first line to have been written (ValueLine returned true) and
    // LoadingCode 4, while the R-factor lines below go by ReportLoadingCode alone.
    if (m.ReportLoadingCode >= 3 && value("First Side Abutment Load", m.UnitAbutmentLoad[2], "##0", perLength) &&
        m.LoadingCode == 4)
        value("Second Side Abutment Load", m.UnitAbutmentLoad[3], "##0", perLength);
    out += CRLF;
    if (m.ReportLoadingCode >= 3) value("R-FACTOR For First Side Abutment", m.SideRFactor[1], "##0.000", "");
    if (m.ReportLoadingCode == 4) value("R-FACTOR For Second Side Abutment", m.SideRFactor[2], "##0.000", "");
    out += CRLF;

    // Design loadings per unit length of gate entry, right-aligned to the longest of all five.
    out += "[DESIGN LOADINGS ON PILLAR SYSTEM" + perLength + " of gate entry]\r\n\r\n";
    // Indexed by case constant; a case whose loading is not finite keeps an empty text.
    std::array<std::string, 6> loading;
    std::size_t valueWidth = 0;
    // Empty texts add nothing to the width, and cases not printed on a multiple-seam run still
    // count toward it.
    for (int c = CaseDevelopment; c <= CaseIsolated; ++c) {
        const double v = m.GAFE_DesignLoadings[static_cast<std::size_t>(c)];
        if (std::isfinite(v)) loading[static_cast<std::size_t>(c)] = FormatPattern(v, "#,000");
        valueWidth = std::max(valueWidth, loading[static_cast<std::size_t>(c)].size());
    }
    for (const DesignLine& d : DesignLines) {
        // A multiple-seam run keeps only the rows flagged multiSeamToo.
        if (!d.multiSeamToo && w.MultiSeam != 0) continue;
        const std::string& text = loading[static_cast<std::size_t>(d.loadingCase)];
        // For example, "*** Tailgate Loading" logs "Tailgate Loading design loading could not be
        // computed and is left out of the report". Num was not used here, so this is the only
        // history line.
        if (text.empty()) {
            NotComputed(std::string(d.label.substr(4)) + " design loading");
            continue;
        }
        out += PadRightDots(d.label, DesignLabelWidth) + PadLeftVar(text, static_cast<std::int16_t>(valueWidth)) +
               std::string(d.mark) + std::string(CRLF);
    }
    // The footnote is printed even when no marked row was written.
    out += "* Adjusted by Pressure Arch Factor\r\n";
    out += "\r\n\r\n\r\n\r\n";

    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Pillar-parameter page

void GAFE_Pages::GAFE_WritePillarParametersPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const GAFE_Model& m = engine_.Model;
    const PillarModel& pm = engine_.Pillar;
    const std::string Lt = LengthLabelTrimmed();
    // Clamped so the tables never read rows beyond the GAFE model's arrays; a negative count
    // prints no rows.
    const int pillars = std::clamp<int>(m.NumberRows, 0, GafeMaxPillars);

    std::string out = "[PILLAR PARAMETERS]\r\n\r\n";
    PillarParameterTables(out, m, pm, pillars, {"Pillar", "area", "strength"});
    out += "[TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM]\r\n\r\n";
    // Dividing by BreadthAMZ gives the capacity per unit length. A zero breadth makes the value
    // non-finite, so Num logs it and the line is left out.
    const std::string total = Num(m.SystemCapacity / project_.work.WorkGAFE.BreadthAMZ, "#.00E+00",
                                  "The load-bearing capacity per unit length of gate entry");
    if (!total.empty())
        out +=
            PadRightDots("Total Load", TotalLoadLabelWidth) + total + m.LoadUnitLabel + "/" + Lt + " of gate entry\r\n";
    out += CRLF;
    // Adds text only when the settings ask for the reminder.
    PlotReminder(out);
    out += "\r\n\r\n";

    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
}

}  // namespace kesp
