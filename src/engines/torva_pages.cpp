/*
 * Builds the TORVA report pages in the project's output slots from the working TORVA record and
 * the engine's model and pillar results. The pages are stability, pillar system, pillar
 * parameters, barrier and remnant. Each writer first checks the page index, then fills
 * `project_.OutBuf[pageIndex]`. The stability page rebuilds `engine_.BarrierSFText`, logs a
 * history line and ends by calling `TORVA_SetResultUnits`, so every figure it prints is read
 * before that call. The stability, pillar-system and parameter pages also store summary values in
 * `engine_.Batch` as they print them. The barrier and remnant pages write straight into their slot
 * and stop after the heading when no side gob is loaded.
 */
#include "engines/torva_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "engines/pillar_mechanics.h"
#include "engines/result_units.h"
#include "engines/torva_engine.h"

namespace kesp {

namespace {

using page::CRLF;

// Uppercases byte by byte. The cast to unsigned char keeps `toupper` defined for bytes above 127,
// and only single-byte letters change.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Copies the text and adds the page line break, so every page line ends in CRLF.
std::string Line(std::string_view text) {
    std::string s(text);
    s += CRLF;
    return s;
}

// The closing sentence of the warning notes.
constexpr std::string_view MoreInfo = "  For more information, consult Help/Stability Factors.";

// Advisory note of a retreat between two side gobs.
constexpr std::string_view TwoSideGobsNote =
    "In the KESP data base, of the 19 case histories of Active Retreat and Two Side Gobs under "
    "deep cover, only 7 were successful.  This extraction sequence should be accompanied by "
    "substantial side barrier pillars, or otherwise avoided.";
// The opening of the barrier and remnant pages: the heading, then "***none***" when no side gob
// is loaded; false when the page ends there.
bool SidePageHeading(std::string& out, std::string_view heading, int lc) {
    // Assigning rather than appending means the heading replaces whatever the output slot held
    // before.
    out = Line(heading) + std::string(CRLF);
    // Loading codes 3 and 4 load side gobs: the barrier loops read side 3 for code 3 and sides 3
    // and 4 for code 4. Any code of 2 or less ends the page here.
    if (lc > 2) return true;
    // The marker plus three line breaks is the entire body of a page with no side gob.
    out += "***none***\r\n\r\n\r\n";
    return false;
}

// The mark of a side gob with a row of pillars left in it: "*" row A beside the first, "**" row
// B beside the second; the notes that explain the marks.
std::string LeftRowMark(const TORVA_Input& w, int side) {
    // Side 3 is the first side gob and side 4 the second. A flag marks a side only when it equals
    // 1 exactly; any other value gives no mark.
    if (side == 3 && w.LeftPillars.RowA == 1) return "*";
    if (side == 4 && w.LeftPillars.RowB == 1) return "**";
    return {};
}
// Adds one note for each side from 3 to `lastSide` that carries a mark: note 0 for side 3 and note
// 1 for side 4, in the same order as the marks on the table rows.
std::string LeftRowNotes(const TORVA_Input& w, int lastSide) {
    std::string notes;
    for (int side = 3; side <= lastSide; ++side)
        if (!LeftRowMark(w, side).empty()) notes += Line(BleederNotes(side - 3));
    return notes;
}

// Printed at the end of the pillar-system page, and only when both the development and retreat
// phases are shown there.
constexpr std::string_view PillarSystemDefinitions[] = {
    "R-Factor for front abutment is the percent of the total front abutment load that is applied "
    "to the AMZ.",
    "R-Factor for side abutment is the percent of the total side abutment load that is applied to "
    "the barrier pillar (the remainder is applied to the AMZ).",
    "LTRANSBAR is the load transferred to the AMZ from the barrier pillar between the side and "
    "active gob if the barrier's SF is less than 1.5.",
    "LTRANSREM is the load transferred to the AMZ from the remnant barrier between the side and "
    "active gob if the remnant's SF is less than 1.5."};

}  // namespace

// Holds the engine by reference, so the engine must outlive these pages.
TORVA_Pages::TORVA_Pages(Project& project, TORVA_Engine& engine, const Settings& settings, HistoryLog& history)
    : EnginePageWriter(project, settings, history), engine_(engine) {}

// ---------------------------------------------------------------------------------------------
// Stability page

void TORVA_Pages::TORVA_WriteStabilityPage(std::int16_t& pageIndex) {
    // Validates the slot before anything reads or writes `OutBuf` through it.
    page::CheckPageIndex(pageIndex);
    const TORVA_Input& w = project_.work.WorkTORVA;
    // A unit code of 1 means metric. It switches the labels and the conversion to feet below.
    const bool metric = project_.Units == 1;
    const int lc = engine_.Model.LoadingCode;
    const bool retreat = w.PillarRec == 1;
    const double activeExtent = w.ActiveGob.Extent;

    std::string out;
    // The "[KESP Output]" header is written only when the record's `MultiSeam` value is 0.
    if (w.MultiSeam == 0) out += "[KESP Output]\r\n\r\n";
    out += "[SINGLE SEAM PILLAR SYSTEM STABILITY FACTORS]\r\n\r\n";

    // Quantities the rules of the case-history data base are stated in: feet.
    const int n = std::clamp<int>(w.NumberEntries - 1, 0, 10);
    double centers = 0;
    for (int r = 1; r <= n; ++r) centers += w.EntryCenters[r];
    // The case-history limits of 425, 650, 1000 and 2000 are in feet, so metric depth and width
    // are converted before any test.
    const float depthFt = static_cast<float>(metric ? w.DepthCover * FtPerM : w.DepthCover);
    const float widthFt = static_cast<float>(metric ? centers * FtPerM : centers);
    const double whDenominator = n * w.EntryHeight;
    const bool whKnown = whDenominator != 0;
    // Gives the average pillar width over entry height. Example: 4 spans of 80 ft centres with 20
    // ft entries and 8 ft height give (320 − 80) / 32 = 7.5. A zero denominator leaves the ratio
    // at 0, and `whKnown` then keeps `warn[5]` off.
    const float widthToHeight = whKnown ? static_cast<float>((centers - n * w.EntryWidth) / whDenominator) : 0.0f;
    if (!whKnown) NotComputed("The width-to-height ratio of the pillars");

    std::array<float, 3> sf{};
    std::array<bool, 3> sfKnown{};
    for (int i = 1; i <= 2; ++i) {
        // Rounding follows the settings. A non-finite result marks that phase as unknown, which
        // suppresses its line and its warnings.
        sf[i] = RoundStabilityFactor(engine_.TORVA_StabilityFactors[i], settings_);
        sfKnown[i] = std::isfinite(sf[i]);
    }
    // The suggested factor is 1.5 at 650 ft and falls 0.2 for every 350 ft. At 1000 ft it is 1.3,
    // and at 825 ft it is 1.4.
    const float suggested = RoundStabilityFactor(1.5 - 0.2 * (static_cast<double>(depthFt) - 650) / 350, settings_);

    // Stability factor lines.
    const int phasesShown = (activeExtent != 0 && lc != 1 && w.PillarRec != 0) ? 2 : 1;
    // The development value is stored even when it is non-finite. The retreat value is stored only
    // when its line is shown, so otherwise the batch keeps the earlier run's value.
    engine_.Batch[BatchValue::SingleSeamSFDev] = sf[1];
    if (phasesShown == 2) engine_.Batch[BatchValue::SingleSeamSFRetreat] = sf[2];
    for (int i = 1; i <= phasesShown; ++i) {
        if (!sfKnown[i]) {
            NotComputed("The " + PhaseNames(i - 1) + " stability factor");
            continue;
        }
        out += PadRightDots(PhaseNames2(i - 1), page::StabilityLabelWidth);
        out += PadLeftVar(FormatPattern(sf[i], "##0.00"), 6);
        out += CRLF;
        // The note index depends on phase and loading code: code 3 picks notes 0 and 2, and code 4
        // picks notes 1 and 3.
        if (w.PillarRec == 1 && lc == 3) out += Line(GobLoadNotes(2 * i - 2));
        if (w.PillarRec == 1 && lc == 4) out += Line(GobLoadNotes(2 * i - 1));
    }

    // Barrier block.
    std::string& block = engine_.BarrierSFText;
    // Rebuilt on every call, so the block always reflects the current run.
    block.clear();
    // Starting high means that with no barrier lines the barrier tests below (≥ 2.0 passes, < 1.5
    // fails) leave the warnings to the pillar factor alone.
    float barrierMin = 10000.0f;
    if (w.PillarRec == 1 && lc >= 3) {
        block += "\r\n[BARRIER PILLAR STABILITY FACTORS]\r\n\r\n";
        // Unlike the pillar factor lines, the barrier phases depend only on the active gob's
        // extent.
        const int phases = activeExtent != 0 ? 2 : 1;
        for (int phase = 1; phase <= phases; ++phase) {
            block += Line("[" + PhaseNames(phase - 1) + "]");
            for (int side = 3; side <= (lc == 4 ? 4 : 3); ++side) {
                const double v = engine_.Pillar.BarrierSF(phase, side);
                const std::string what = BarrierNames(side - 3) + " stability factor (" + PhaseNames(phase - 1) + ")";
                const std::string text = Num(v, "##0.00", what);
                // `Num` gives an empty string for a value it cannot print. Such a barrier gets no
                // line and is left out of `barrierMin`.
                if (text.empty()) continue;
                block += PadRightDots(BarrierNames(side - 3), page::StabilityLabelWidth);
                block += PadLeftVar(text, 6);
                block += CRLF;
                barrierMin = std::min(barrierMin, static_cast<float>(v));
            }
        }
    }
    // The block ends in a line break even when it is empty, so the stability page layout is the
    // same either way.
    block += CRLF;
    out += block;

    // Warning conditions, judged on both phases whether or not the retreat line was shown.
    std::array<bool, 8> warn{};
    for (int i = 1; i <= 2; ++i) {
        if (!sfKnown[i]) continue;
        const float s = sf[i];
        // Warning A: any factor below 1.5 at a depth of 650 ft or less.
        if (s < 1.5f && depthFt <= 650) warn[1] = true;
        // Warning B, between 650 and 1000 ft: it is not raised when the system is 425 ft wide or
        // narrower and the factor reaches the suggested value. Retreat with side gobs also needs
        // every barrier at 2.0 or more. Example: at 800 ft the suggested value is about 1.41, so
        // 1.42 with a 400 ft width and code 1 raises no warning.
        if (s < 1.5f && depthFt > 650 && depthFt <= 1000 &&
            ((lc <= 2 && !(widthFt <= 425 && s >= suggested)) ||
             (retreat && lc >= 3 && !(barrierMin >= 2.0f && s >= suggested && widthFt <= 425))))
            warn[2] = true;
        // Warning C, deeper than 1000 ft: the same rule as B, but with a fixed 1.3 in place of the
        // suggested value.
        if (s < 1.5f && depthFt > 1000 &&
            ((lc <= 2 && !(s >= 1.3f && widthFt <= 425)) ||
             (retreat && lc >= 3 && !(s >= 1.3f && barrierMin >= 2.0f && widthFt <= 425))))
            warn[3] = true;
        // Slender pillars: a factor below 2.0 together with a width-to-height ratio below 4.0.
        if (whKnown && s < 2.0f && widthToHeight < 4.0f) warn[5] = true;
    }
    // With no barrier line printed, `barrierMin` stays at 10000 and this warning stays off.
    warn[4] = retreat && lc >= 3 && depthFt > 650 && barrierMin < 1.5f;
    // A retreat deeper than 2000 ft sets both this warning and the next one.
    warn[6] = activeExtent > 0 && retreat && depthFt > 2000;
    warn[7] = activeExtent > 0 && retreat && depthFt > 1000;
    out += CRLF;

    // Advisory conditions.
    const auto angleIsNot21 = [](double a) { return a != 21; };
    // Each entry pairs by position with `adviceTexts`, so the two arrays must stay in the same
    // order.
    const std::array<bool, 7> advise = {
        w.AutoAMZ != 1,
        !page::UnitWeightIsDefault(w.UnitWeight, metric),
        !page::CoalStrengthIsDefault(w.CoalStrength, metric),
        retreat && lc == 4,
        retreat && ((angleIsNot21(w.ActiveGob.AbutmentAngle) && lc >= 2) ||
                    (angleIsNot21(w.SideGob1.AbutmentAngle) && lc >= 3) ||
                    (angleIsNot21(w.SideGob2.AbutmentAngle) && lc == 4)),
        w.AutoArch != 1,
        page::ArchModelOutsideItsRegions(w.ArchFactor, project_.work.WorkPIMO1.TULKRegion)};
    const std::array<std::string_view, 7> adviceTexts = {
        page::BreadthNote,       page::UnitWeightNote, page::CoalStrengthNote, TwoSideGobsNote,
        page::AbutmentAngleNote, page::ArchFactorNote, page::ArchModelNote};

    // Slot 0 of `warn` is never set. The heading appears only if some note will follow it.
    const bool anyNote = std::find(warn.begin(), warn.end(), true) != warn.end() ||
                         std::find(advise.begin(), advise.end(), true) != advise.end();
    if (anyNote) out += "[WARNINGS]\r\n\r\n";

    // The metric texts are round figures, while the tests themselves use the feet values computed
    // above.
    const std::string d1000 = metric ? "300 m" : "1000 ft";
    const std::string d425 = metric ? "130 m" : "425 ft";
    const std::string d650 = metric ? "200 m" : "650 ft";
    const std::string d2000 = metric ? "600 m" : "2000 ft";
    const std::string d1000dot = metric ? "300 m. " : "1000 ft. ";
    // Strips the brackets so the unit reads as plain text after the depth.
    std::string plainL = LengthLabel();  // " (ft)" -> " ft"
    plainL.erase(std::remove(plainL.begin(), plainL.end(), '('), plainL.end());
    plainL.erase(std::remove(plainL.begin(), plainL.end(), ')'), plainL.end());

    if (warn[1])
        out += page::Note(std::string("A. Analysis of the KESP case history data base suggests that "
                                      "the risk of pillar failure is increased when the KESP SF is "
                                      "less than 1.5.") +
                          std::string(MoreInfo));
    if (warn[2]) {
        // The value is unrounded and printed with two decimals. Just past 650 ft it shows "1.50"
        // (651 ft gives 1.4994), and then the alternative clause below is left out.
        const std::string t = FormatPattern(1.5 - (static_cast<double>(depthFt) - 650) / 350 * 0.2, "0.00");
        std::string b =
            "B. Analysis of the KESP case history data base suggests that when the "
            "depth of cover is " +
            FormatPattern(w.DepthCover, "0") + plainL +
            ", the risk of pillar failure is increased when the KESP SF is less than 1.5 ";
        if (t != "1.50")
            b += "or (" + t + " if the pillar system width is less than " + d425 +
                 " and the Barrier Pillar SF exceeds 2.0.)";
        out += page::Note(b + std::string(MoreInfo));
    }
    if (warn[3])
        out += page::Note(
            "C. Analysis of the KESP case history data base suggests that when the "
            "depth of cover is greater than " +
            d1000 +
            ", the risk of pillar failure is increased when the KESP SF is less than "
            "1.5 or (1.3 if the pillar system width is less than " +
            d425 + " and the Barrier Pillar SF exceeds 2.0.)" + std::string(MoreInfo));
    if (warn[4])
        out += page::Note(
            "Analysis of the KESP case history data base suggests that when the depth "
            "of cover is greater than " +
            d650 +
            ", the risk of pillar failure is increased when the Barrier Pillar SF is "
            "less than 1.5. " +
            std::string(MoreInfo));
    if (warn[5])
        out += page::Note(std::string("Analysis of the KESP case history data base suggests that large groups of "
                                      "slender pillars, with width-to-height ratios of less than 4.0, may collapse "
                                      "suddenly.  To minimize this potentially severe hazard, an KESP SF of at "
                                      "least 2.0 is recommended when such slender pillars are used.  An "
                                      "alternative is to minimize the size of the area supported by slender "
                                      "pillars.") +
                          std::string(MoreInfo));
    if (warn[6])
        out += page::Note(
            "The KESP database includes only 7 retreat mining cases where the depth "
            "of cover exceeded " +
            d2000 +
            ", and three of those were failures.  Retreat mining should be avoided "
            "when the depth of cover exceeds " +
            d2000 + "." + std::string(MoreInfo));
    if (warn[7])
        out += page::Note(
            "The KESP database includes 44 failures that occurred where the depth of "
            "cover exceeded " +
            d1000dot +
            " Of these, 20 were caused by coal bursts.  The authors recommend that "
            "deep cover room-and-pillar retreat coal mines conduct regular burst "
            "hazard assessments for any areas where retreat mining is proposed and "
            "the depth of cover exceeds " +
            d1000dot);
    for (std::size_t k = 0; k < advise.size(); ++k)
        if (advise[k]) out += page::Note(adviceTexts[k]);
    out += CRLF;

    // The finished page replaces the slot as a whole.
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
    history_.LogHistory("Single Seam stability factors calculated");
    // Runs only after every figure on the page has been read and printed.
    TORVA_SetResultUnits(engine_, project_.Units, settings_);
}

// ---------------------------------------------------------------------------------------------
// Pillar-system page

void TORVA_Pages::TORVA_WritePillarSystemPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const TORVA_Input& w = project_.work.WorkTORVA;
    const TORVA_Model& m = engine_.Model;
    const int lc = m.LoadingCode;
    const bool retreat = w.PillarRec == 1;
    const std::string L = LengthLabel();
    const std::string Lt = LengthLabelTrimmed();
    // The area unit is the length label followed by "*" and the trimmed label.
    const std::string area = L + "*" + Lt;
    const std::string perLength = m.LoadUnitLabel + "/" + Lt;

    std::string out = "[DATA ABOUT THE PILLAR SYSTEM]\r\n\r\n";
    const auto value = [&](std::string_view label, double v, std::string_view pattern, std::string_view unit) {
        ValueLine(out, label, v, pattern, unit);
    };

    value("Panel Width", m.PanelWidth, "##0.0", L);
    // Printed only for a nonzero panel width, which avoids a division by zero.
    if (m.PanelWidth != 0) value("Depth to Panel Width Ratio", engine_.Pillar.Depth / m.PanelWidth, "##0.0", "");
    value("Pillar System Breadth", m.Breadth, "##0.0", L);
    value("Pillar System Area", m.SystemArea, "##0.0", area);
    if (retreat) value("Pillar System Area for Retreat", m.RetreatArea, "##0.0", area);
    value("Extraction Ratio within the Pillar System", m.ExtractionRatio[1], "##0.00", "");
    // Stores the extraction ratio of index 1, the same value printed on the line above.
    engine_.Batch[BatchValue::ExtractionRatio] = static_cast<float>(m.ExtractionRatio[1]);
    value("Tributary Area Load on the Pillar System", m.TributaryLoad, "#.00E+00", m.LoadUnitLabel);
    if (retreat)
        value("Trib. Area Load on the Pillar System (retreat)", m.RetreatTributaryLoad, "#.00E+00", m.LoadUnitLabel);
    // Unit abutment loads are indexed 1 for the active gob, 2 for the first side gob and 3 for the
    // second, each printed only when the loading code includes that gob.
    if (retreat && lc >= 2) value("Front Abutment Load", m.UnitAbutmentLoad[1], "##0", perLength);
    if (retreat && lc >= 3) value("First Side Abutment Load", m.UnitAbutmentLoad[2], "##0", perLength);
    if (retreat && lc == 4) value("Second Side Abutment Load", m.UnitAbutmentLoad[3], "##0", perLength);
    out += CRLF;
    if (retreat && lc >= 2) value("R-FACTOR For Front Abutment", m.FrontRFactor, "##0.000", "");
    if (retreat && lc >= 3) value("R-FACTOR For First Side Abutment", m.SideRFactor[1], "##0.000", "");
    if (retreat && lc == 4) value("R-FACTOR For Second Side Abutment", m.SideRFactor[2], "##0.000", "");
    out += CRLF;

    // Multiplies the starred lines, matching the pressure-arch footnote. The LTRANSBAR and TOTAL
    // lines use the model values without it.
    const double fpa = m.FpaM;
    // Uses the same two-phase rule as the stability page.
    const int phases = (w.ActiveGob.Extent != 0 && lc != 1 && w.PillarRec != 0) ? 2 : 1;
    for (int p = 1; p <= phases; ++p) {
        const std::string phase = Upper(PhaseNames(p - 1));
        out += Line(phase + " LOADINGS ON THE PILLAR SYSTEM" + m.LoadUnitLabel);
        const auto load = [&](std::string_view label, double v) { value(label, v, "#.00E+00", ""); };
        load("Tributary Area*", fpa * (p == 1 ? m.TributaryLoad : m.RetreatTributaryLoad));
        // The front abutment enters only in the retreat phase. Stage 2 is the active gob, and
        // stages 3 and 4 are the side gobs.
        if (p == 2) load("Front abutment load*", fpa * m.StageLoad(2, 2));
        if (lc >= 3) {
            load("1st Side Abutment load*", fpa * m.StageLoad(p, 3));
            if (p == 2) load("1st Side Barrier LTRANSREM*", fpa * m.LTransRem(2, 3));
            load("1st Side Barrier LTRANSBAR", m.LTransBar(p, 3));
        }
        if (lc == 4) {
            load("2nd Side Abutment load*", fpa * m.StageLoad(p, 4));
            if (p == 2) load("2nd Side Barrier LTRANSREM*", fpa * m.LTransRem(2, 4));
            load("2nd Side Barrier LTRANSBAR", m.LTransBar(p, 4));
        }
        // Clamping keeps the loading code passed to `TotalLoad` within 1..4.
        load("TOTAL " + phase, m.TotalLoad(p, std::clamp(lc, 1, 4)));
        out += "*Adjusted by Pressure Arch Factor\r\n\r\n";
    }
    out += CRLF;
    if (phases == 2) {
        for (std::string_view d : PillarSystemDefinitions) out += page::Note(d);
        out += CRLF;
    }
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Pillar-parameter page

void TORVA_Pages::TORVA_WritePillarParametersPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const TORVA_Model& m = engine_.Model;
    const PillarModel& pm = engine_.Pillar;
    // Clamping keeps the row count inside the model's arrays.
    const int rows = std::clamp<int>(m.NumberRows, 0, MaxRows);

    std::string out = "[PILLAR PARAMETERS]\r\n\r\n";
    PillarParameterTables(out, m, pm, rows, {"Row", "pillar area", "pillar strength"});
    const std::string total = Num(m.SystemCapacity, "#.00E+00", "The load-bearing capacity of the pillar system");
    // The total line is left out when `Num` cannot print the capacity.
    if (!total.empty())
        out += "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: " + total + m.LoadUnitLabel + std::string(CRLF);
    if (project_.work.WorkTORVA.PillarRec == 1) {
        // Stored before formatting, so the batch gets the value even when the line below is left
        // out.
        engine_.Batch[BatchValue::RetreatCapacity] = static_cast<float>(m.RetreatCapacity);
        const std::string retreat =
            Num(m.RetreatCapacity, "#.00E+00", "The load-bearing capacity of the pillar system (retreat)");
        if (!retreat.empty())
            out += "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM (RETREAT): " + retreat + m.LoadUnitLabel +
                   std::string(CRLF);
    }
    PlotReminder(out);
    out += "\r\n\r\n";
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Barrier page

void TORVA_Pages::TORVA_WriteBarrierPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const TORVA_Input& w = project_.work.WorkTORVA;
    const TORVA_Model& m = engine_.Model;
    const PillarModel& pm = engine_.Pillar;
    const int lc = m.LoadingCode;
    const std::string L = LengthLabel();
    // Writes into the slot in place. `SidePageHeading` first replaces its content.
    std::string& out = project_.OutBuf[static_cast<std::size_t>(pageIndex)];

    if (!SidePageHeading(out, "[BARRIER PILLAR PARAMETERS]", lc)) return;
    const int lastSide = lc == 4 ? 4 : 3;
    out += "BARRIER       WIDTH       STRENGTH      LOAD-BEARING\r\n";
    out += " PILLAR" + PadLeft(L, 12) + PadLeft(m.StressUnitLabel, 15) + PadLeftVar("CAPACITY" + m.LoadUnitLabel, 18) +
           std::string(CRLF);
    for (int side = 3; side <= lastSide; ++side) {
        // Maps side 3 to barrier index 1 and side 4 to index 2.
        const int j = side - 2;
        const std::string name = OrdinalNames(side - 3);
        out += PadLeft(name, 7);
        out += PadLeft(Num(pm.BarrierWidths[j], "0.00", name + " barrier width"), 12);
        out += PadLeft(Num(m.BarrierStrength[j], "##0.00", name + " barrier strength"), 15);
        out += PadLeft(Num(m.BarrierCapacity[j], "#.00E+00", name + " barrier capacity"), 18);
        out += LeftRowMark(w, side);
        out += CRLF;
    }
    out += LeftRowNotes(w, lastSide);
    out += "\r\n\r\n";

    // The barrier load tables follow the active gob's extent only, as on the stability page.
    const int phases = w.ActiveGob.Extent != 0 ? 2 : 1;
    for (int p = 1; p <= phases; ++p) {
        const std::string phase = PhaseNames(p - 1);
        out += Line("[BARRIER PILLAR LOADS - " + phase + "]");
        out += PadRight("LOAD" + m.LoadUnitLabel, 15) + PadLeftVar("1st BARRIER", 21);
        if (lc == 4) out += PadLeftVar("2nd BARRIER", 16);
        out += CRLF;
        // One line per quantity: the label padded to 20, then a 16-wide column for each side from
        // 3 to `lastSide`. `valueOf` receives the side number.
        const auto row = [&](std::string_view label, auto valueOf, std::string_view pattern) {
            out += PadRight(label, 20);
            for (int side = 3; side <= lastSide; ++side)
                out +=
                    PadLeft(Num(valueOf(side), pattern,
                                std::string(label) + " of the " + OrdinalNames(side - 3) + " barrier (" + phase + ")"),
                            16);
            out += CRLF;
        };
        row(
            "Tributary Area", [&](int s) { return m.BarrierTribLoad(p, s); }, "#.00E+00");
        if (p == 2)
            row(
                "Front Abutment", [&](int s) { return m.SlabCutLoad(2, s) + m.LFBar(2, s); }, "#.00E+00");
        row(
            "Side Abutment", [&](int s) { return m.BarrierSideLoad(p, s); }, "#.00E+00");
        row(
            "Pressure Arch", [&](int s) { return m.BarrierArchLoad(p, s); }, "#.00E+00");
        row(
            "TOTAL", [&](int s) { return m.BarrierTotalLoad(p, s); }, "#.00E+00");
        // With two barriers, a blank line separates the load lines from the factor lines.
        if (lc == 4) out += CRLF;
        row(
            "Stability Factor", [&](int s) { return pm.BarrierSF(p, s); }, "#0.00");
        row(
            "LTRANSBAR", [&](int s) { return m.LTransBar(p, s); }, "#.00E+00");
        out += "\r\n\r\n";
    }
    // Adds trailing line breaks when the model's `GobExtent[1]` is zero.
    if (m.GobExtent[1] == 0) out += "\r\n\r\n\r\n";
}

// ---------------------------------------------------------------------------------------------
// Remnant page

void TORVA_Pages::TORVA_WriteRemnantPage(std::int16_t& pageIndex) {
    page::CheckPageIndex(pageIndex);
    const TORVA_Input& w = project_.work.WorkTORVA;
    const TORVA_Model& m = engine_.Model;
    const int lc = m.LoadingCode;
    const std::string L = LengthLabel();
    std::string& out = project_.OutBuf[static_cast<std::size_t>(pageIndex)];

    if (!SidePageHeading(out, "[PARAMETERS FOR REMNANT BARRIER PILLARS AND PILLARS LEFT IN SIDE GOB]", lc)) return;
    const int lastSide = lc == 4 ? 4 : 3;
    out += "[REMNANT BARRIER PILLARS BETWEEN GOBS - DATA]\r\n";
    out += "REMNANT       WIDTH      LENGTH        LOAD BEARING\r\n";
    out +=
        " PILLAR" + PadLeft(L, 12) + PadLeft(L, 12) + PadLeftVar("CAPACITY" + m.LoadUnitLabel, 20) + std::string(CRLF);
    for (int side = 3; side <= lastSide; ++side) {
        const int j = side - 2;
        const std::string name = OrdinalNames(side - 3);
        out += PadLeft(name, 7);
        out += PadLeft(Num(m.RemnantBarrierWidth[j], "###0.0", name + " remnant width"), 12);
        // Both sides print the same single remnant length.
        out += PadLeft(Num(m.RemnantLength, "#0.00", name + " remnant length"), 12);
        out += PadLeft(Num(m.RemnantCapacity[j], "#.00E+00", name + " remnant capacity"), 20);
        out += LeftRowMark(w, side);
        out += CRLF;
    }
    out += LeftRowNotes(w, lastSide);
    out += CRLF;

    out += "REMNANT    TOTAL LOAD     STABILITY       LFBAR   LTRANSREM\r\n";
    out += " PILLAR" + PadLeftVar(m.LoadUnitLabel, 14) + PadLeftVar("FACTOR", 14) + PadLeftVar(m.LoadUnitLabel, 12) +
           PadLeftVar(m.LoadUnitLabel, 12) + std::string(CRLF);
    for (int side = 3; side <= lastSide; ++side) {
        const int j = side - 2;
        const std::string name = OrdinalNames(side - 3);
        out += PadLeft(name, 7);
        // The remnant loads, LFBAR and LTRANSREM are read for phase 2 only.
        out += PadLeft(Num(m.RemnantLoad(2, side), "#.00E+00", name + " remnant load"), 14);
        out += PadLeft(Num(m.RemnantSF[j], "#0.00", name + " remnant stability factor"), 14);
        out += PadLeft(Num(m.LFBar(2, side), "#.00E+00", name + " remnant LFBAR"), 12);
        out += PadLeft(Num(m.LTransRem(2, side), "#.00E+00", name + " remnant LTRANSREM"), 12);
        out += CRLF;
    }
    out += CRLF;

    // The side-gob section lists row A when flag 13 equals 1 exactly and row B when flag 14 does.
    const bool rowA = m.RowLeftFlag[13] == 1.0;
    const bool rowB = m.RowLeftFlag[14] == 1.0;
    // Without either row the page ends after the remnant tables, and the effective-length note is
    // not printed.
    if (!rowA && !rowB) return;
    out += "[PARAMETERS FOR PILLARS LEFT IN SIDE GOB]\r\n";
    out += " PILLAR  STRENGTH    LOAD BEARING   TRIBUTARY      EXCESS\r\n";
    out += "    ROW                  CAPACITY        AREA        LOAD\r\n";
    out += std::string(7, ' ') + PadLeft(m.StressUnitLabel, 10) + PadLeftVar(m.LoadUnitLabel, 16) +
           PadLeftVar(m.LoadUnitLabel, 12) + PadLeftVar(m.LoadUnitLabel, 12) + std::string(CRLF);
    // Index 1 is row A and index 2 is row B, matching the two flags above.
    for (int j = 1; j <= 2; ++j) {
        if (!(j == 1 ? rowA : rowB)) continue;
        const std::string name = "Row " + RowNames(j - 1);
        out += std::string(6, ' ') + RowNames(j - 1);
        out += PadLeft(Num(m.SideRowStrength[j], "###0.0", name + " pillar strength"), 10);
        out += PadLeft(Num(m.SideRowCapacity[j], "#.00E+00", name + " pillar capacity"), 16);
        out += PadLeft(Num(m.SideRowLoad[j], "#.00E+00", name + " tributary load"), 12);
        out += PadLeft(Num(m.SideRowExcess[j], "#.00E+00", name + " excess load"), 12);
        // The star refers to the effective-length note written after the loop.
        out += "*\r\n";
    }
    out += "*Adjusted for effective length of the remnant barrier.\r\n";
}

}  // namespace kesp
