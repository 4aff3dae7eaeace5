// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/pillar_mechanics.h"
#include "test_gafe_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Relative comparison for values worked out from the formulas in the same order of operations.
void ExpectRel(double actual, double expected, double rel = 1e-12) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

const double Tan21 = std::tan(21 * DegToRad);

// ---------------------------------------------------------------------------------------------
// Worked example, English, two 1000 ft panels (the fixture GateRoadEnglish):
//   W = 80 + 100 = 180, B = 150, H = 900, g = 162, h = 7, We = 20, Cc = 100, S1 = 129600 psf.
//   Arch factor: 1 - 0.28 ln(900 / 180) = 0.54936 -> 0.55 (W is not above H - 80 = 820).
//   Pillar 1: 60 x 80, Sp = S1 (0.64 + 0.54 x 60/7 - 0.18 x 3600/(7 x 80)) = 532841.142857 psf,
//             LBC = Sp x 4800 = 2557637485.714 lbf.
//   Pillar 2: 80 x 80, Sp = S1 (0.64 + 0.54 x 80/7 - 0.18 x 80/7) = 616155.428571 psf,
//             LBC = Sp x 6400 = 3943394742.857 lbf.
//   Capacity = 150 / 100 x (LBC1 + LBC2) = 9751548342.857 lbf.
//   Extraction ratio = (27000 - 150 x (4800 + 6400) / 100) / 27000 = 0.377778.
//   LT = 162 x 900 x 27000 = 3936600000 lbf.
//   Both panels are wide (520 > 900 tan 21 = 345.5): UAL = 162 x 900^2 x tan 21 / 2
//   = 25185319.34 lbf/ft each. D = 9.3 x 30 = 279, R(180) = 1 - (99/279)^3 = 0.955327 (32-bit).
//   H / W = 5 > 2.7: u = (1 - Fpa) / 2 x LT.
//   Development: T = Fpa LT; headgate: T = Fpa LT + 0.5 B UAL R + u; bleeder: Fpa LT + B UAL R + u;
//   isolated: Fpa LT + B UAL + u + B UAL + u; tailgate: Fpa LT + B UAL + u + 0.7 B UAL + u.
// ---------------------------------------------------------------------------------------------
struct CaseValues {
    double sf;
    double designLoading;
};

struct SolveCase {
    const char* name;
    GAFE_Input record;
    std::int16_t units;
    float fpa;
    std::array<CaseValues, 5> cases;  // development, headgate, bleeder, tailgate, isolated
};

GAFE_Input OnePanel(GAFE_Input r) {
    r.SideGob2.Extent = 0;
    return r;
}

// Four entries on 60 ft centres under 400 ft: H / W = 2.22 takes the ramp of the pressure arch,
// the arch factor 0.9 is entered by hand, and the second panel (200 ft, gob 236 ft) is narrower
// than 2 H tan 21 = 307 ft, so its load is g (H P / 2 - P^2 / (8 tan b)).
GAFE_Input ShallowFourEntries() {
    GAFE_Input r = GateRoadEnglish();
    r.EntryHeight = 6;
    r.DepthCover = 400;
    r.EntryWidth = 18;
    r.XcutSpacing = 80;
    r.NumberEntries = 4;
    r.EntryCenters = {0, 60, 60, 60, 0, 0};
    r.BreadthAMZ = 100;
    r.AutoArch = 0;
    r.ArchFactor = 0.9f;
    r.SideGob1.Extent = 800;
    r.SideGob2.Extent = 200;
    return r;
}

// The metric fixture with a second panel of 250 m at 25 degrees and crosscuts at 60 degrees
// 36 m apart.
GAFE_Input MetricTwoPanels() {
    GAFE_Input r = GateRoadMetric();
    r.XcutAngle = 60;
    r.XcutSpacing = 36;
    r.SideGob2 = {250, 25, 0, 0};
    return r;
}

std::vector<SolveCase> SolveCases() {
    return {
        {"English, two panels", GateRoadEnglish(), 0, 0.55f,
         {{{4.5039088329560029, 14434200.312852859},
           {2.0084039951083783, 32369146.070238806},
           {1.4642230946244903, 44399191.984051183},
           {0.94137306080704275, 69059042.575512722},
           {0.84853656439596348, 76614638.677347198}}}},
        // A second panel of width 0 still loads the system with its two entries of gob (40 ft).
        {"English, one panel", OnePanel(GateRoadEnglish()), 0, 0.55f,
         {{{4.5039088329560029, 14434200.312852859},
           {2.0084039951083783, 32369146.070238806},
           {1.4642230946244903, 44399191.984051183},
           {1.2171611043330062, 53411435.884931095},
           {1.1981059099557232, 54260914.452977523}}}},
        {"English, shallow, four entries", ShallowFourEntries(), 0, 0.9f,
         {{{4.2995556694548833, 10497599.721908569},
           {3.1523221707932279, 14318020.796917006},
           {2.6857485170029309, 16805376.271925442},
           {2.1057284140437869, 21434394.910084285},
           {1.9755443536145307, 22846874.744887032}}}},
        // Metric: the arch factor compares the panel in feet (177.2 ft under 820.2 ft): 0.57.
        {"metric, one panel", GateRoadMetric(), 1, 0.57f,
         {{{4.7719267331444843, 195837.7475425601},
           {2.2430948992775304, 416622.31194861175},
           {1.6583140233130391, 563538.25012594345},
           {1.3849838538254957, 674753.99101287324},
           {1.3625799548990865, 685848.47406356758}}}},
        {"metric, two panels, angled crosscuts", MetricTwoPanels(), 1, 0.57f,
         {{{5.1305725175844605, 195837.7475425601},
           {2.4116801636188767, 416622.31194861175},
           {1.7829486556111354, 563538.25012594345},
           {1.1059922570014198, 908469.07750658214},
           {0.98532214334995349, 1019727.1747405006}}}},
    };
}

TEST(GafeSolve, FiveLoadingCasesWorkedByHand) {
    for (const SolveCase& c : SolveCases()) {
        SCOPED_TRACE(c.name);
        GafeHarness h(c.record, c.units);
        ASSERT_TRUE(h.SolveSingle());
        EXPECT_EQ(h.E().Model.FpaM, c.fpa);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            ExpectRel(h.E().GAFE_StabilityFactors[k], c.cases[k - 1].sf, 1e-9);
            ExpectRel(h.E().Model.GAFE_DesignLoadings[k], c.cases[k - 1].designLoading, 1e-9);
        }
    }
}

TEST(GafeSolve, PillarSystemQuantitiesOfTheWorkedExample) {
    GafeHarness h(GateRoadEnglish());
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Engine& e = h.E();
    const GAFE_Model& m = e.Model;

    EXPECT_EQ(m.SystemArea, 27000);
    ExpectRel(m.ExtractionRatio[1], 0.37777777777777777);
    EXPECT_EQ(m.ExtractionRatio[2], m.ExtractionRatio[1]);
    ExpectRel(e.Pillar.PillarUnitStrength[1], 532841.142857143);
    ExpectRel(e.Pillar.PillarUnitStrength[2], 616155.4285714286);
    ExpectRel(e.Pillar.PillarLBC[1], 2557637485.7142863);
    ExpectRel(m.SystemCapacity, 9751548342.8571434);
    EXPECT_EQ(m.PhaseCapacity[1], m.SystemCapacity);
    EXPECT_EQ(m.TributaryLoad, 3936600000.0);
    EXPECT_EQ(m.AbutmentExtent, 279);
    EXPECT_EQ(m.UnitAbutmentLoad[1], 0);
    ExpectRel(m.UnitAbutmentLoad[2], 162.0 * 900 * 900 * Tan21 / 2);
    ExpectRel(m.UnitAbutmentLoad[3], 162.0 * 900 * 900 * Tan21 / 2);

    // The closed forms of the development case.
    ExpectRel(e.GAFE_StabilityFactors[1], m.SystemCapacity / (0.55f * 162.0 * 900 * 150 * 180));
    ExpectRel(m.GAFE_DesignLoadings[1], 0.55f * 162.0 * 900 * 180);
}

TEST(GafeSolve, StateAfterASingleSeamSolveIsTheTailgateCase) {
    GafeHarness h(GateRoadEnglish());
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Engine& e = h.E();
    const GAFE_Model& m = e.Model;
    EXPECT_EQ(e.GAFE_LoadingCase, CaseTailgate);
    EXPECT_EQ(e.GAFE_CaseFactor, 0.7f);
    EXPECT_EQ(m.LoadingCode, 4);
    EXPECT_EQ(e.MiningPhase, 1);

    const double B = 150, ual = m.UnitAbutmentLoad[2], lt = m.TributaryLoad;
    const double fpa = 0.55f;
    const double u = (1 - fpa) / 2 * lt;
    // The first panel in full, the second panel at 0.7, each with its share of the arch.
    ExpectRel(m.StageLoad(1, 3), B * ual);
    ExpectRel(m.StageLoad(1, 4), static_cast<double>(0.7f) * B * ual);
    EXPECT_EQ(m.StageLoad(1, 2), 0);
    ExpectRel(m.LTransBar(1, 3), u + B * ual * (1 - fpa));
    ExpectRel(m.LTransBar(1, 4), u + 0.7f * B * ual * (1 - fpa));
    ExpectRel(m.TotalLoad(1, 3), fpa * lt + B * ual + u);
    ExpectRel(m.TotalLoad(1, 4), m.TotalLoad(1, 3) + 0.7f * B * ual + u);
    EXPECT_EQ(m.SideRFactor[1], 0);
    EXPECT_EQ(m.SideRFactor[2], 0);
    EXPECT_EQ(e.Pillar.BarrierSF(1, 3), 0);
    EXPECT_EQ(e.Pillar.BarrierSF(1, 4), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.LTransRem(1, k), 0);
}

TEST(GafeSolve, CasePairsDifferOnlyByTheirCaseFactor) {
    GafeHarness h(GateRoadEnglish());
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Engine& e = h.E();
    const GAFE_Model& m = e.Model;
    const double B = 150, ual = m.UnitAbutmentLoad[2];
    const double r = static_cast<float>(1 - std::pow((279.0 - 180) / 279, 3));
    // Loads per unit length: headgate and bleeder differ by half the reduced first panel,
    // isolated and tailgate by 0.3 of the second panel.
    ExpectRel(m.GAFE_DesignLoadings[3] - m.GAFE_DesignLoadings[2], 0.5 * ual * r, 1e-9);
    ExpectRel(m.GAFE_DesignLoadings[5] - m.GAFE_DesignLoadings[4], (1 - 0.7f) * ual, 1e-9);
    // The stability factor is the capacity over the total, the design loading the total over B.
    for (int k = 1; k <= 5; ++k) ExpectRel(e.GAFE_StabilityFactors[k] * m.GAFE_DesignLoadings[k] * B, m.SystemCapacity);
}

TEST(GafeSolve, WideSystemCarriesTheFirstPanelUnreduced) {
    // Under 100 ft of cover D = 93 < W = 180, so R(W) is exactly 1: headgate carries half the
    // first panel and bleeder all of it.
    GAFE_Input r = GateRoadEnglish();
    r.DepthCover = 100;
    r.BreadthAMZ = 50;
    GafeHarness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Model& m = h.E().Model;
    EXPECT_EQ(m.FpaM, 1.0f);  // W above H - 80
    const double ual = m.UnitAbutmentLoad[2];
    const double lt = m.TributaryLoad;
    const double u = 100 * 0.37 / 180 * 0.139 * lt;  // H / W below 2.7
    ExpectRel(m.GAFE_DesignLoadings[2], (lt + 0.5 * 50 * ual + u) / 50);
    ExpectRel(m.GAFE_DesignLoadings[3], (lt + 50 * ual + u) / 50);
}

TEST(GafeSolve, DepthToWidthRatioOf27TakesTheRamp) {
    // H = 486, W = 180: H / W is 2.7 exactly and still takes u = H x 0.37 / W x 0.139 x LT.
    GAFE_Input r = GateRoadEnglish();
    r.DepthCover = 486;
    r.BreadthAMZ = 110;
    GafeHarness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Engine& e = h.E();
    const GAFE_Model& m = e.Model;
    const double fpa = m.FpaM;
    EXPECT_EQ(m.FpaM, 0.72f);
    const double lt = m.TributaryLoad;
    const double u = 486 * 0.37 / 180 * 0.139 * lt;
    ExpectRel(m.TotalLoad(1, 4),
              fpa * lt + 110 * m.UnitAbutmentLoad[2] + u + static_cast<double>(0.7f) * 110 * m.UnitAbutmentLoad[3] + u);
    ExpectRel(e.GAFE_StabilityFactors[4], 2.4417624479906461, 1e-9);
}

TEST(GafeSolve, SingleSeamDriverStopsAfterHeadgateForAMultipleSeamRecord) {
    GAFE_Input r = GateRoadEnglish();
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
    GafeHarness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const GAFE_Engine& e = h.E();
    ExpectRel(e.GAFE_StabilityFactors[1], 4.5039088329560029, 1e-9);
    ExpectRel(e.GAFE_StabilityFactors[2], 2.0084039951083783, 1e-9);
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(e.GAFE_StabilityFactors[k], 0);
    EXPECT_EQ(e.GAFE_LoadingCase, CaseHeadgate);
}

// Multiple seam, English example with 500 psi from the other seam. First pass (Fpa 1): the
// stage stress is the mean pillar stress g H / (1 - e) / 144 = 145800 / 0.622222 / 144
// = 1627.232 psi; w-bar = 70, k = 90 x 0.622222 / 70 = 0.8, equivalent length 20 x 0.8 / 0.2
// = 80 ft. Second pass (Fpa 0.55): s = 894.978 psi, ratio = s / (0.55 x 500 + s) = 0.764953.
TEST(GafeSolve, MultipleSeamPassesOfTheDevelopmentCase) {
    GAFE_Input r = GateRoadEnglish();
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
    GafeHarness h(r);
    ASSERT_TRUE(h.SolveMultiple(500));
    const GAFE_Engine& e = h.E();

    ExpectRel(e.GAFE_StabilityFactors[1], 4.5039088329560029, 1e-9);  // second pass, real factor
    ExpectRel(e.Model.GAFE_DesignLoadings[1], 14434200.312852859, 1e-9);
    EXPECT_FLOAT_EQ(e.MultiSeam.SingleSeamStressDev, 1627.232177734375f);  // first pass, factor 1
    EXPECT_FLOAT_EQ(e.MultiSeam.TotalStressDev, 1627.232177734375f + 500);
    EXPECT_EQ(e.MultiSeam.DevAbutmentStress, 0);
    EXPECT_EQ(e.EquivLength, 80.0f);
    ExpectRel(e.GAFE_MultiSeamSF[1], static_cast<double>(0.7649527788162231f) * 4.5039088329560029, 1e-6);
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(e.GAFE_StabilityFactors[k], 0);
        EXPECT_EQ(e.GAFE_MultiSeamSF[k], 0);
    }

    EXPECT_EQ(e.GAFE_LoadingCase, CaseDevelopment);
    EXPECT_EQ(e.GAFE_CaseFactor, 1.0f);
    EXPECT_EQ(e.Model.LoadingCode, 1);
    EXPECT_EQ(e.Model.MultiSeamFirstPass, 0);
    EXPECT_EQ(e.Model.FpaM, 0.55f);

    // One progress line per pass, each a stage-1 stress, and one history line per pass.
    ASSERT_EQ(h.progress.lines.size(), 2u);
    EXPECT_EQ(h.progress.lines[0].rfind("SS Stress (i=1) = 1627.23", 0), 0u) << h.progress.lines[0];
    EXPECT_EQ(h.progress.lines[1].rfind("SS Stress (i=1) = 894.97", 0), 0u) << h.progress.lines[1];
    EXPECT_NE(h.history.Text().find(". 1 1627.23"), std::string::npos);
    EXPECT_NE(h.history.Text().find(". 1 894.97"), std::string::npos);
}

TEST(GafeSolve, MultipleSeamWithArchFactorOneGivesEqualPasses) {
    GAFE_Input r = GateRoadEnglish();
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
    r.DepthCover = 150;  // W = 180 is above H - 80: the automatic factor is 1
    r.BreadthAMZ = 60;
    GafeHarness h(r);
    ASSERT_TRUE(h.SolveMultiple(250));
    ASSERT_EQ(h.progress.lines.size(), 2u);
    EXPECT_EQ(h.progress.lines[0], h.progress.lines[1]);
    EXPECT_EQ(h.E().Model.FpaM, 1.0f);
    EXPECT_FLOAT_EQ(h.E().MultiSeam.TotalStressDev, h.E().MultiSeam.SingleSeamStressDev + 250);
}

TEST(GafeSolve, NothingOfAnEarlierSolveSurvives) {
    // A single-seam solve of a wider system, then a multiple-seam solve of another on the same
    // engine: the engine holds exactly what a fresh engine holds after the second solve alone.
    GAFE_Input second = GateRoadEnglish();
    second.MultiSeam = 1;
    second.LoadingCondition = 0;

    GafeHarness reused(ShallowFourEntries());
    ASSERT_TRUE(reused.SolveSingle());
    reused.Work() = second;
    ASSERT_TRUE(reused.SolveMultiple(300));

    GafeHarness fresh(second);
    ASSERT_TRUE(fresh.SolveMultiple(300));

    const GAFE_Engine& a = reused.E();
    const GAFE_Engine& b = fresh.E();
    EXPECT_TRUE(a.Model == b.Model);
    EXPECT_TRUE(a.Pillar == b.Pillar);
    EXPECT_EQ(a.GAFE_StabilityFactors, b.GAFE_StabilityFactors);
    EXPECT_EQ(a.GAFE_MultiSeamSF, b.GAFE_MultiSeamSF);
    EXPECT_EQ(a.MultiSeam, b.MultiSeam);
    EXPECT_EQ(a.EquivLength, b.EquivLength);
    // The cases the second solve does not compute, and the third pillar, are 0.
    EXPECT_EQ(a.GAFE_StabilityFactors[4], 0);
    EXPECT_EQ(a.Model.GAFE_DesignLoadings[5], 0);
    EXPECT_EQ(a.Model.UnitAbutmentLoad[2], 0);
    EXPECT_EQ(a.Model.RowEntryCenter[3], 0);
    EXPECT_EQ(a.Pillar.PillarLBC[3], 0);
}

TEST(GafeSolve, FailedStagingKeepsTheLastResults) {
    GafeHarness h(GateRoadEnglish());
    ASSERT_TRUE(h.SolveSingle());
    const auto sf = h.E().GAFE_StabilityFactors;
    const auto loadings = h.E().Model.GAFE_DesignLoadings;
    h.Work().CoalStrength = 0;
    h.Work().NumberEntries = 2;
    EXPECT_FALSE(h.E().GAFE_SetInputs());
    EXPECT_EQ(h.E().Model.NumberRows, 1);  // staged
    EXPECT_EQ(h.E().Model.RowEntryCenter[2], 0);
    EXPECT_EQ(h.E().GAFE_StabilityFactors, sf);  // not solved
    EXPECT_EQ(h.E().Model.GAFE_DesignLoadings, loadings);
}

TEST(GafeSolve, MetricSolveMatchesTheSameMineInFeet) {
    // The metric fixture in feet, with the unit weight and the strength converted through the
    // length and force factors themselves (kN/m3 to lbf/ft3, MPa to psi), so that the two
    // records describe one mine exactly: the factors agree to rounding. The arch factor is
    // judged in feet in both.
    const GAFE_Input metric = MetricTwoPanels();
    GAFE_Input english = metric;
    for (double* v : {&english.EntryHeight, &english.DepthCover, &english.EntryWidth, &english.XcutSpacing,
                      &english.BreadthAMZ, &english.SideGob1.Extent, &english.SideGob2.Extent})
        *v *= FtPerM;
    for (int i = 1; i <= 2; ++i) english.EntryCenters[i] *= FtPerM;
    english.CoalStrength = metric.CoalStrength * 1000 / KNPerLbf / (FtPerM * FtPerM) / 144;
    english.UnitWeight = metric.UnitWeight / KNPerLbf / (FtPerM * FtPerM * FtPerM);

    GafeHarness hm(metric, 1);
    GafeHarness he(english, 0);
    ASSERT_TRUE(hm.SolveSingle());
    ASSERT_TRUE(he.SolveSingle());
    EXPECT_EQ(hm.E().Model.FpaM, he.E().Model.FpaM);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ExpectRel(hm.E().GAFE_StabilityFactors[k], he.E().GAFE_StabilityFactors[k], 1e-6);
        ExpectRel(hm.E().Model.GAFE_DesignLoadings[k] / (KNPerLbf * FtPerM), he.E().Model.GAFE_DesignLoadings[k], 1e-6);
    }
}

// Accepted inputs never give an infinite or NaN result: random records over wide ranges, the
// checks decide which are accepted, and every accepted one is solved single- and multiple-seam.
TEST(GafeSolve, RandomAcceptedInputsGiveFiniteResults) {
    std::mt19937 rng(20261214);
    int accepted = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE(trial);
        const std::int16_t units = static_cast<std::int16_t>(trial % 2);
        const GAFE_Input r = RandomGateRoad(rng, units);
        auto uni = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        GafeHarness h(r, units);
        const bool ok = r.MultiSeam ? h.SolveMultiple(static_cast<float>(uni(0, 3000))) : h.SolveSingle();
        if (!ok) continue;
        ++accepted;
        const GAFE_Engine& e = h.E();
        for (int k = 1; k <= 5; ++k) {
            ASSERT_TRUE(std::isfinite(e.GAFE_StabilityFactors[k])) << k;
            ASSERT_TRUE(std::isfinite(e.Model.GAFE_DesignLoadings[k])) << k;
            ASSERT_TRUE(std::isfinite(e.GAFE_MultiSeamSF[k])) << k;
        }
        ASSERT_GT(e.GAFE_StabilityFactors[1], 0);
        if (r.MultiSeam == 0) {
            for (int k = 2; k <= 5; ++k) ASSERT_GT(e.GAFE_StabilityFactors[k], 0) << k;
        } else {
            ASSERT_GT(e.GAFE_MultiSeamSF[1], 0);
            ASSERT_TRUE(std::isfinite(e.MultiSeam.TotalStressDev));
            ASSERT_TRUE(std::isfinite(e.EquivLength));
        }
        for (int s = 1; s <= 4; ++s) ASSERT_TRUE(std::isfinite(e.Model.TotalLoad(1, s))) << s;
    }
    EXPECT_GT(accepted, 300);  // the sweep reaches the solver, not only the checks
}

}  // namespace
