/*
 * Builds the multiple-seam page text for either method and stores it in the project's page buffer.
 * Each report first runs the interaction model, which fills the caller's critical-interburden
 * record. It then appends, in order, the stability factors, the predicted conditions, the
 * warnings, the calculated stresses and the critical interburdens. Quantities are printed in the
 * unit system the run started in, while the model itself works in feet and psi. The
 * room-and-pillar report also writes its factors, stresses and interburdens into the engine's
 * batch results; the gate-road report writes no batch values.
 */
#include "analysis/pimo_pages.h"

#include <cmath>

#include "analysis/pimo_warnings.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "engines/gafe_engine.h"
#include "engines/pillar_mechanics.h"
#include "engines/torva_engine.h"

namespace kesp {

namespace {

using page::CRLF;

// Wrap width of the condition paragraphs and of the note that follows them.
constexpr std::int16_t ConditionWidth = 60;
constexpr std::int16_t StressLabelWidth = 50;
// Column indexes into each row of UnitLabels, where row 0 is English and row 1 metric.
constexpr std::size_t LengthQuantity = 0;
constexpr std::size_t StressQuantity = 1;

constexpr std::string_view LowFactorParagraph =
    "The pillar design may be inadequate to prevent a major multiple seam interaction. Consider "
    "increasing the pillar size by changing the entry spacing, the crosscut spacing, and/or the pillar width.";
constexpr std::string_view NarrowPanelSentence =
    "The alternative narrow panel criteria (see Alternative KESP suggested design guidelines with "
    "narrow retreat panels and reinforced barrier pillars) may also be appropriate.";

constexpr std::string_view GreenText = "GREEN:  A major interaction is unlikely.";
constexpr std::string_view YellowText =
    "YELLOW:  A major interaction should be considered likely unless a pattern of supplemental roof "
    "support (cable bolts or equivalent) is installed.  Rib instability is also likely. ";
constexpr std::string_view RedText =
    "RED: A major interaction should be considered likely even if a pattern of supplemental roof "
    "support is installed.  It may be desirable to avoid the area entirely.";
constexpr std::string_view AdditionText =
    "In addition to installing a pattern of roof support, the likelihood of a major interaction may "
    "be reduced by increasing the pillar size by changing the entry spacing, the crosscut spacing, "
    "and/or the pillar width. ";

std::string Line(std::string_view text) {
    std::string s(text);
    s += CRLF;
    return s;
}

std::string Condition(std::string_view phase, std::string_view text) {
    return WrapText(std::string(phase) + ": " + std::string(text), ConditionWidth);
}

}  // namespace

PIMO_Pages::PIMO_Pages(Project& project, const Settings& settings, HistoryLog& history)
    : EnginePageWriter(project, settings, history) {}

std::string PIMO_Pages::Stress(double psi, bool metric) {
    const std::string& unit = UnitLabels()[metric ? 1 : 0][StressQuantity];
    // Metric prints MPa with two decimals and English prints whole psi, each followed by its unit
    // label.
    return metric ? FormatPattern(psi / PsiPerMPa, "##0.00") + unit : FormatPattern(psi, "##0") + unit;
}

std::string PIMO_Pages::Interburden(float ft, bool metric, std::string_view what) {
    // `what` names the value for Num. An empty text from Num comes back without a unit, so the
    // caller leaves the line out.
    const std::string text = metric ? Num(static_cast<double>(ft) / FtPerM, "##0.0", what) : Num(ft, "##0", what);
    return text.empty() ? text : text + UnitLabels()[metric ? 1 : 0][LengthQuantity];
}

void PIMO_Pages::Conditions(std::string& out, const PIMO_Interaction& m, bool retreatGreen, bool retreatLines) {
    out += "[PREDICTED CONDITIONS]\r\n";
    // Set by any yellow or red line, so that the addition note follows them exactly once.
    bool interaction = false;
    // Green lines come first, then yellow, then red, with development before retreat in each
    // group. A green line gets an extra blank line after it.
    if (m.DevCondition == PimoCondition::Green)
        out += Line("Development: " + std::string(GreenText)) + std::string(CRLF);
    // Retreat green has its own flag. The room-and-pillar page shows it only for PillarRec 1, but
    // shows yellow and red retreat lines for any computed retreat.
    if (retreatGreen && m.SecondCondition == PimoCondition::Green)
        out += Line("Retreat: " + std::string(GreenText)) + std::string(CRLF);
    if (m.DevCondition == PimoCondition::Yellow) {
        out += Condition("Development", YellowText) + std::string(CRLF);
        interaction = true;
    }
    if (retreatLines && m.SecondCondition == PimoCondition::Yellow) {
        out += Condition("Retreat", YellowText) + std::string(CRLF);
        interaction = true;
    }
    if (m.DevCondition == PimoCondition::Red) {
        out += Condition("Development", RedText) + std::string(CRLF);
        interaction = true;
    }
    if (retreatLines && m.SecondCondition == PimoCondition::Red) {
        // A red retreat line ends with two line breaks instead of one.
        out += Condition("Retreat", RedText) + "\r\n\r\n";
        interaction = true;
    }
    if (interaction) out += WrapText(AdditionText, ConditionWidth) + std::string(CRLF);
}

void PIMO_Pages::StressLines(std::string& out, const PIMO_Interaction& m, const Stresses& s, bool retreatLines,
                             bool metric) {
    out += "[CALCULATED STRESSES]\r\n";
    const auto line = [&](std::string_view label, float psi, bool starred) {
        // Every printed value is the arch factor times the psi given; the star only marks the
        // lines the footnote names.
        const double v = static_cast<double>(m.Fpa) * psi;
        // A non-finite value is reported through NotComputed and its line is left out, while the
        // remaining lines still print.
        if (!std::isfinite(v)) {
            NotComputed(label);
            return;
        }
        out += PadRightDots(label, StressLabelWidth) + Stress(v, metric) + (starred ? "*" : "") + std::string(CRLF);
    };
    line("Single seam development stress", s.SingleSeamDev, true);
    line("Multiple seam stress", s.MultiSeam, true);
    line("Development abutment stress", s.DevAbutment, true);
    line("Total vertical stress (Development)", s.TotalDev, false);
    // The retreat lines appear only when the caller asks for them; otherwise those two fields are
    // never read.
    if (retreatLines) {
        line("Retreat abutment stress", s.RetreatAbutment, true);
        line("Total vertical stress (Retreat)", s.TotalRetreat, false);
    }
    out += "* Adjusted by Pressure Arch Factor\r\n";
}

void PIMO_Pages::InterburdenGroup(std::string& out, std::string_view phase, const std::array<float, 2>& pair,
                                  bool metric) {
    // Both lines share this label. Only the name handed to Num tells the supported value apart.
    const std::string label = "  Critical Interburden for " + std::string(phase);
    const auto line = [&](float ft, std::string_view what) {
        const std::string value = Interburden(ft, metric, label + std::string(what));
        if (!value.empty()) out += PadRightDots(label, StressLabelWidth) + value + std::string(CRLF);
    };
    // Index 0 is the estimate without supplemental support and index 1 the estimate with it, so
    // the sentence between them introduces the second.
    line(pair[0], "");
    out += "If a pattern of supplemental roof support is installed, then:\r\n";
    line(pair[1], " with supplemental roof support");
    out += CRLF;
}

void PIMO_Pages::TORVA_MultiSeamReport(std::int16_t& pageIndex, TORVA_Engine& engine, const PIMO_StressResults& stress,
                                       std::int16_t runUnits, PIMO_CriticalInterburden& cib) {
    // The index is checked before any text is built.
    page::CheckPageIndex(pageIndex);
    const TORVA_Input& w = project_.work.WorkTORVA;
    const PIMO_Interaction m = TORVA_InteractionModel(project_, engine, cib);
    // Printing follows runUnits, the system the run started in, not the project's current Units.
    const bool metric = runUnits == 1;
    const bool retreat = m.RetreatComputed;

    std::string out = "[KESP Output]\r\n\r\n[MULTIPLE SEAM PILLAR STABILITY FACTORS]\r\n\r\n";
    // Two factor lines (development and retreat) appear only with an active gob, a loading code
    // above 1 and a PillarRec other than 0. Otherwise only the development line is written.
    const int factorLines = (w.ActiveGob.Extent != 0 && m.c != 1 && w.PillarRec != 0) ? 2 : 1;
    BatchResults& batch = engine.Batch;
    for (int i = 1; i <= factorLines; ++i) {
        const std::string what = "The multiple seam " + PhaseNames2(i - 1) + " stability factor";
        const float factor = RoundStabilityFactor(engine.TORVA_MultiSeamSF[i], settings_);
        // The rounded factor reaches the batch results even when Num yields no text and the line
        // is skipped.
        batch[i == 1 ? BatchValue::MultiSeamSFDev : BatchValue::MultiSeamSFRetreat] = factor;
        const std::string sf = Num(factor, "##0.00", what);
        if (sf.empty()) continue;
        out += PadRightDots(PhaseNames2(i - 1), page::StabilityLabelWidth) + PadLeftVar(sf, 6) + std::string(CRLF);
    }
    out += CRLF;

    const std::string suggested = FormatPattern(m.S, "0.00");
    // These comparisons use the unrounded engine factors. A factor exactly equal to the suggested
    // value prints neither line.
    if (m.SFd > m.S) out += Line("Development pillar SF exceeds the suggested value of " + suggested);
    if (m.SFd < m.S) out += Line("Development pillar SF is less than the suggested value of " + suggested);
    if (retreat && m.SFr > m.S) out += Line("Retreat pillar SF exceeds the suggested value of " + suggested);
    if (retreat && m.SFr < m.S) out += Line("Retreat pillar SF is less than the suggested value of " + suggested);
    if (m.LowFactor) {
        std::string paragraph(LowFactorParagraph);
        if (m.NarrowPanel) paragraph += " " + std::string(NarrowPanelSentence);
        out += std::string(CRLF) + WrapText(paragraph, page::NoteWidth) + std::string(CRLF);
    }

    out += CRLF;
    // Retreat green needs PillarRec 1 as well as a computed retreat; yellow and red need only the
    // retreat.
    Conditions(out, m, w.PillarRec == 1 && retreat, retreat);

    out += "\r\n[WARNING MESSAGES]\r\n";
    out += PIMO_Warnings(m, metric);
    out += CRLF;

    const MultiSeamStress& ms = engine.MultiSeam;
    // The retreat stress lines need both a computed retreat and PillarRec 1.
    StressLines(out, m,
                {ms.SingleSeamStressDev, stress.avgMultiSeamStress, ms.DevAbutmentStress, ms.TotalStressDev,
                 ms.RetreatAbutmentStress, ms.TotalStressRetreat},
                retreat && w.PillarRec == 1, metric);
    // The stresses as the page prints them (psi, adjusted by the arch factor of the model).
    const auto adjusted = [&](float psi) { return static_cast<float>(static_cast<double>(m.Fpa) * psi); };
    batch[BatchValue::SingleSeamStressDev] = adjusted(ms.SingleSeamStressDev);
    batch[BatchValue::MultiSeamStress] = adjusted(stress.avgMultiSeamStress);
    batch[BatchValue::TotalStressDev] = adjusted(ms.TotalStressDev);
    batch[BatchValue::RetreatAbutmentStress] = adjusted(ms.RetreatAbutmentStress);
    batch[BatchValue::TotalStressRetreat] = adjusted(ms.TotalStressRetreat);
    batch[BatchValue::DevAbutmentStress] = ms.DevAbutmentStress;

    out += "\r\n[SUGGESTED CRITICAL INTERBURDEN]\r\n";
    // Reset first, so that a page without a retreat group never leaves the flag set from an
    // earlier run.
    cib.SecondCIBShown = false;
    InterburdenGroup(out, "Development", cib.DevCIB, metric);
    // Critical interburdens go to the batch in feet, the model's unit, whatever units the page
    // prints in.
    batch[BatchValue::CIBDev] = cib.DevCIB[0];
    batch[BatchValue::CIBDevSupported] = cib.DevCIB[1];
    // The retreat group prints for any computed retreat, unlike the retreat stress lines, which
    // also need PillarRec 1.
    if (retreat) {
        batch[BatchValue::CIBRetreat] = cib.SecondCIB[0];
        batch[BatchValue::CIBRetreatSupported] = cib.SecondCIB[1];
        cib.SecondCIBShown = true;
        InterburdenGroup(out, "Retreat", cib.SecondCIB, metric);
    }
    out += "\r\n\r\n\r\n";
    // The page replaces whatever the buffer held at pageIndex. The index is checked but not
    // advanced here.
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = out;
}

void PIMO_Pages::GAFE_MultiSeamReport(std::int16_t& pageIndex, const GAFE_Engine& engine,
                                      const PIMO_StressResults& stress, std::int16_t runUnits,
                                      PIMO_CriticalInterburden& cib) {
    page::CheckPageIndex(pageIndex);
    const PIMO_Interaction m = GAFE_InteractionModel(project_, engine, cib);
    const bool metric = runUnits == 1;

    std::string out = "[PIMO Output]\r\n\r\n[MULTIPLE SEAM PILLAR STABILITY FACTORS]\r\n\r\n";
    // The gate-road run has only a development factor, read from the CaseDevelopment slot.
    const std::string sf =
        Num(engine.GAFE_MultiSeamSF[CaseDevelopment], "##0.00", "The multiple seam Development stability factor");
    if (!sf.empty()) out += PadRightDots("Development Stability Factor", StressLabelWidth) + sf + std::string(CRLF);

    out += CRLF;
    // Both retreat flags are false, so only development conditions can print.
    Conditions(out, m, false, false);

    out += "\r\n[WARNING MESSAGES]\r\n";
    out += PIMO_Warnings(m, metric);
    out += CRLF;

    const MultiSeamStress& ms = engine.MultiSeam;
    StressLines(out, m,
                {ms.SingleSeamStressDev, stress.avgMultiSeamStress, ms.DevAbutmentStress, ms.TotalStressDev, 0, 0},
                false, metric);

    out += "\r\n[SUGGESTED CRITICAL INTERBURDEN AND STRESS]\r\n";
    // Only the development group prints, so the flag stays false and no batch values are written.
    cib.SecondCIBShown = false;
    InterburdenGroup(out, "Development", cib.DevCIB, metric);
    out += "\r\n\r\n\r\n";
    project_.OutBuf[static_cast<std::size_t>(pageIndex)] = out;
}

}  // namespace kesp
