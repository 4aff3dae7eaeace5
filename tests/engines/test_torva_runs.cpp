/*
 * Exercises the TORVA engine's multiple-seam solve and its behaviour across repeated runs through
 * the Harness of torva_fixture.h, which exposes the engine, the working record, the message box,
 * the progress lines and the history log. The multiple-seam tests read the stage stresses back out
 * of the progress lines and check the totals and the reduced factors against hand-traced formulas.
 * The run tests check that staging rebuilds the model from the inputs, so a reused engine matches
 * a fresh one, and that refused staging leaves the last solved factors in place. They also check
 * that edge records give 0 rather than NaN. A seeded random sweep stages thousands of records and
 * requires every number of each accepted solve to be finite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "core/numtext.h"
#include "engines/pillar_mechanics.h"
#include "torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Side gob with barrier, slab cut and rows A and B: a record that fills most tables.
TORVA_Input BusyRecord() {
    // Loading condition 3 with both side gobs and rows A and B left. SideGobStresses finds that
    // this record gives loading code 4 with four stages per phase, and the 0.75 arch factor enters
    // its retreat ratio.
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 3;
    r.ArchFactor = 0.75f;
    r.ActiveGob = {2000, 30};
    r.SideGob1 = {1200, 40, 120, 40};
    r.SideGob2 = {900, 35, 60, 0};
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 50;
    r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthB = 70;
    return r;
}

// Parses the number after ") = " in a progress line such as "SS Stress (i=4) = ..."; the line must
// contain that text.
float StressAfter(const std::string& line) {
    const auto pos = line.find(") = ");
    return static_cast<float>(LeadingNumber(std::string_view(line).substr(pos + 4)));
}

TEST(TorvaMultipleSeam, ArchFactorOneGivesTheSingleSeamFactors) {
    TORVA_Input r = BaseEnglishRecord();
    r.MultiSeam = 1;
    Harness single(r), multi(r);
    ASSERT_TRUE(single.SolveSingle());
    // SolveMultiple's argument shows up as the added stress in the totals (ss + 500 in the next
    // test). With 0 here, the ratio is 1.
    ASSERT_TRUE(multi.SolveMultiple(0));
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(multi.E().TORVA_StabilityFactors[p], single.E().TORVA_StabilityFactors[p]);
    // Without a multiple-seam stress the ratio is 1.
    EXPECT_EQ(multi.E().TORVA_MultiSeamSF[1], static_cast<double>(1.0f) * multi.E().TORVA_StabilityFactors[1]);
    // The stage-1 stress is the mean pillar stress: tributary load over the pillar area, in psi.
    const double expected = 162.5 * 500 * 36000 / 20250 / 144;
    EXPECT_NEAR(multi.E().MultiSeam.SingleSeamStressDev, expected, expected * 1e-6);
    EXPECT_EQ(multi.E().MultiSeam.TotalStressDev, multi.E().MultiSeam.SingleSeamStressDev);
    EXPECT_EQ(multi.E().Model.MultiSeamFirstPass, 0);
    EXPECT_EQ(multi.E().Model.FpaM, 1.0f);
    // Loading code 1: one stage per phase and pass, four progress lines.
    ASSERT_EQ(multi.progress.lines.size(), 4u);
    for (const auto& line : multi.progress.lines) {
        EXPECT_EQ(line.rfind("SS Stress (i=1) = ", 0), 0u) << line;
        EXPECT_NEAR(StressAfter(line), expected, expected * 1e-6);
    }
    // History: the phase number and the stress of the last stage.
    const std::string& text = multi.history.Text();
    // The history line is ". <phase> <stress>" in GeneralNumber format, ending in "\r\n".
    EXPECT_NE(text.find(". 1 " + GeneralNumber(multi.E().MultiSeam.SingleSeamStressDev) + "\r\n"), std::string::npos);
    EXPECT_NE(text.find(". 2 "), std::string::npos);
    // Retreat at loading code 1 writes no multiple-seam value.
    EXPECT_EQ(multi.E().TORVA_MultiSeamSF[2], 0);
    EXPECT_EQ(multi.E().MultiSeam.TotalStressRetreat, 0);
}

TEST(TorvaMultipleSeam, GivenAverageStressAndRealArchFactor) {
    TORVA_Input r = BaseEnglishRecord();
    r.MultiSeam = 1;
    r.ArchFactor = 0.8f;
    Harness h(r);
    ASSERT_TRUE(h.SolveMultiple(500));
    const auto& e = h.E();
    const double ss = 162.5 * 500 * 36000 / 20250 / 144;  // first pass, factor 1
    EXPECT_NEAR(e.MultiSeam.SingleSeamStressDev, ss, ss * 1e-6);
    // The given 500 psi is added to the single-seam stress once: about 1003.1 + 500 = 1503.1.
    EXPECT_NEAR(e.MultiSeam.TotalStressDev, ss + 500, ss * 1e-6);
    // Second pass: the stage stress carries the arch factor.
    ASSERT_EQ(h.progress.lines.size(), 4u);
    // Lines go by pass, then phase, then stage, so with one stage, index 2 is the second pass's
    // development stage.
    const float s2 = StressAfter(h.progress.lines[2]);
    EXPECT_NEAR(s2, 0.8 * ss, ss * 1e-6);
    const double sf1 = e.TORVA_StabilityFactors[1];
    // The arch factor cancels in the ratio: 0.8 * 1003.1 / (0.8 * 1503.1) is about 0.667 of the
    // single-seam factor.
    EXPECT_NEAR(e.TORVA_MultiSeamSF[1], (0.8 * ss) / (0.8 * 500 + 0.8 * ss) * sf1, sf1 * 1e-6);
    EXPECT_LT(e.TORVA_MultiSeamSF[1], sf1);
}

TEST(TorvaMultipleSeam, ActiveGobOnlyLeavesTheDevelopmentAbutmentAlone) {
    TORVA_Input r = BaseEnglishRecord();
    r.MultiSeam = 1;
    r.LoadingCondition = 1;
    r.ActiveGob = {2000, 45};
    Harness h(r);
    ASSERT_TRUE(h.SolveMultiple(200));
    const auto& ms = h.E().MultiSeam;
    // With only an active gob the development abutment stress is 0, so the total is the
    // single-seam stress plus 200, added in double and stored as float, exactly as compared.
    EXPECT_EQ(ms.DevAbutmentStress, 0);
    EXPECT_EQ(ms.TotalStressDev, static_cast<float>(static_cast<double>(ms.SingleSeamStressDev) + 200));
    // Retreat stage 2 sets the retreat values.
    EXPECT_GT(ms.RetreatAbutmentStress, 0);
    EXPECT_GT(h.E().TORVA_MultiSeamSF[2], 0);
    EXPECT_LT(h.E().TORVA_MultiSeamSF[2], h.E().TORVA_StabilityFactors[2]);
}

TEST(TorvaMultipleSeam, TraceOffWritesHistoryButNoProgress) {
    TORVA_Input r = BaseEnglishRecord();
    r.MultiSeam = 1;
    Harness h(r);
    ASSERT_TRUE(h.E().TORVA_SetInputs());
    h.E().TORVA_SolveMultipleSeam(false);
    EXPECT_TRUE(h.progress.lines.empty());
    // There are four lines even with trace off: one stage, two phases, two passes.
    EXPECT_EQ(h.history.HistoryCount(), 4);  // one line per stage, phase and pass
    // Without the multiple-seam flag no stress is computed or logged.
    TORVA_Input s = BaseEnglishRecord();
    Harness single(s);
    ASSERT_TRUE(single.SolveSingle());
    EXPECT_EQ(single.history.HistoryCount(), 0);
    EXPECT_EQ(single.E().MultiSeam.SingleSeamStressDev, 0);
}

TEST(TorvaMultipleSeam, SideGobStresses) {
    TORVA_Input r = BusyRecord();
    r.MultiSeam = 1;
    Harness h(r);
    ASSERT_TRUE(h.SolveMultiple(300));
    const auto& e = h.E();
    const auto& m = e.Model;
    EXPECT_EQ(m.LoadingCode, 4);
    // Indices 0 to 7 are the first pass and 8 to 15 the second. Within each pass, the four
    // development stages come before the four retreat stages.
    ASSERT_EQ(h.progress.lines.size(), 16u);  // 4 stages x 2 phases x 2 passes
    // Stresses of the last development pass.
    const float s1 = StressAfter(h.progress.lines[8]);
    const float s4 = StressAfter(h.progress.lines[11]);
    EXPECT_EQ(h.progress.lines[11].rfind("SS Stress (i=4) = ", 0), 0u);
    // The development abutment stress is the last stage's stress minus the first's, taken from the
    // second pass.
    EXPECT_NEAR(e.MultiSeam.DevAbutmentStress, s4 - s1, std::abs(s4) * 1e-5);
    const float ss = e.MultiSeam.SingleSeamStressDev;
    EXPECT_NEAR(StressAfter(h.progress.lines[0]), ss, ss * 1e-6);  // first pass, stage 1
    EXPECT_NEAR(e.MultiSeam.TotalStressDev, ss + 300 + e.MultiSeam.DevAbutmentStress, ss * 1e-5);
    const double sf1 = e.TORVA_StabilityFactors[1], sf2 = e.TORVA_StabilityFactors[2];
    // For example, factors of 2.0 and 1.6 would give (2.0 / 1.6 - 1) * ss = 0.25 * ss.
    EXPECT_NEAR(e.MultiSeam.RetreatAbutmentStress, (sf1 / sf2 - 1) * ss, std::abs(ss) * 1e-5);
    EXPECT_NEAR(e.MultiSeam.TotalStressRetreat,
                ss + 300 + e.MultiSeam.DevAbutmentStress + e.MultiSeam.RetreatAbutmentStress, ss * 1e-5);
    // The retreat factor takes the ratio of its last stage.
    const float s24 = StressAfter(h.progress.lines[15]);
    // 0.75 is BusyRecord's ArchFactor and 300 is the stress passed to SolveMultiple.
    const double ratio = s24 / (0.75 * 300 + s24);
    EXPECT_NEAR(e.TORVA_MultiSeamSF[2], ratio * sf2, sf2 * 1e-5);
    EXPECT_GT(e.EquivLength, 0);
}

TEST(TorvaRuns, NothingOfAnEarlierRunSurvives) {
    // A busy multiple-seam run, then a development-only single-seam run on the same engine,
    // must leave exactly what a fresh engine leaves.
    TORVA_Input busy = BusyRecord();
    busy.MultiSeam = 1;
    TORVA_Input plain = BaseEnglishRecord();
    plain.NumberEntries = 3;

    Harness reused(busy);
    ASSERT_TRUE(reused.SolveMultiple(250));
    // Only the working record changes; the engine keeps whatever the busy run left in it.
    reused.Work() = plain;
    ASSERT_TRUE(reused.SolveSingle());

    Harness fresh(plain);
    ASSERT_TRUE(fresh.SolveSingle());
    // operator== compares the whole structs, so any table cell the busy run filled and the plain
    // run fails to reset breaks the test here.
    EXPECT_TRUE(reused.E().Model == fresh.E().Model);
    EXPECT_TRUE(reused.E().Pillar == fresh.E().Pillar);
    EXPECT_EQ(reused.E().TORVA_StabilityFactors, fresh.E().TORVA_StabilityFactors);
    EXPECT_EQ(reused.E().TORVA_MultiSeamSF, fresh.E().TORVA_MultiSeamSF);
    EXPECT_TRUE(reused.E().MultiSeam == fresh.E().MultiSeam);
    EXPECT_EQ(reused.E().EquivLength, fresh.E().EquivLength);
    // Rows beyond the panel and stages beyond the loading code are 0.
    EXPECT_EQ(reused.E().Model.RowEntryCenter[3], 0);
    EXPECT_EQ(reused.E().Pillar.PillarLBC[3], 0);
    EXPECT_EQ(reused.E().Model.TotalLoad(2, 4), 0);
    EXPECT_EQ(reused.E().Pillar.BarrierSF(1, 3), 0);

    // Solving twice gives the same model.
    const TORVA_Model first = reused.E().Model;
    // Solving again without staging must reproduce the model, so the solve may not build on its
    // own earlier results.
    reused.E().TORVA_SolveSingleSeam(true);
    EXPECT_TRUE(reused.E().Model == first);
}

TEST(TorvaRuns, FailedStagingKeepsTheLastResults) {
    Harness h(BusyRecord());
    ASSERT_TRUE(h.SolveSingle());
    const auto sf = h.E().TORVA_StabilityFactors;
    const auto barrier = h.E().Pillar.BarrierSF;
    // With CoalStrength 0, TORVA_SetInputs returns false, yet the model is staged anyway. Three
    // entries give NumberRows 2 and clear row 3, while the factors keep the last solve's values.
    h.Work().CoalStrength = 0;
    h.Work().NumberEntries = 3;
    EXPECT_FALSE(h.E().TORVA_SetInputs());
    EXPECT_EQ(h.E().Model.NumberRows, 2);  // staged
    EXPECT_EQ(h.E().Model.RowEntryCenter[3], 0);
    EXPECT_EQ(h.E().TORVA_StabilityFactors, sf);  // not solved
    EXPECT_TRUE(h.E().Pillar.BarrierSF == barrier);
}

TEST(TorvaRuns, AllRowsLeftIsRefusedAndGuarded) {
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 1;
    r.ActiveGob = {500, 45};
    for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1;
    Harness h(r);
    EXPECT_FALSE(h.E().TORVA_SetInputs());
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].prompt, "No pillars are extracted on retreat");
    // The model is staged all the same; solved by a caller that ignores the answer, the empty
    // retreat subsystem gives a factor of 0, never a NaN.
    h.E().TORVA_SolveSingleSeam(true);
    const auto& e = h.E();
    EXPECT_EQ(e.Model.RetreatArea, 0);
    EXPECT_EQ(e.Model.ExtractionRatio[2], 0);
    EXPECT_TRUE(std::isfinite(e.TORVA_StabilityFactors[2]));
    EXPECT_EQ(e.TORVA_StabilityFactors[2], 0);
    // Development is unaffected: its factor stays positive.
    EXPECT_GT(e.TORVA_StabilityFactors[1], 0);
}

TEST(TorvaRuns, WholeSystemRetreatTakesItsExtractionRatio) {
    // Development with side gobs: the active extent is 0, so the retreat subsystem is the
    // whole system even though a row is left.
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 2;
    r.ActiveGob = {0, 45};
    r.SideGob1 = {1200, 45, 0, 0};
    r.XcutSpacing = 100;
    r.LeftPillars.PillarLeft[3] = 1;
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& m = h.E().Model;
    EXPECT_EQ(m.RetreatWidth, m.PanelWidth);
    EXPECT_EQ(m.RetreatArea, m.SystemArea);
    EXPECT_EQ(m.ExtractionRatio[2], m.ExtractionRatio[1]);
    EXPECT_EQ(m.RetreatPillarArea, m.SystemPillarArea);
}

// Collects every number of the engine's model and results.
template <typename F>
void ForEachValue(const TORVA_Engine& e, F&& f) {
    // arr walks every slot from 0 to size - 1, the unused slot 0 included, and reports the value,
    // the name and the index.
    auto arr = [&](const auto& a, const char* name) {
        for (std::size_t i = 0; i < a.size(); ++i) f(static_cast<double>(a[i]), name, static_cast<int>(i));
    };
    // Tables are walked through their flat storage v, so the index reported is the position in v,
    // not a (phase, stage) pair.
    auto tab = [&](const auto& t, const char* name) { arr(t.v, name); };
    const auto& m = e.Model;
    const auto& p = e.Pillar;
    arr(p.PillarXcutSpacing, "PillarXcutSpacing");
    arr(p.PillarUnitStrength, "PillarUnitStrength");
    arr(p.PillarLBC, "PillarLBC");
    tab(p.BarrierSF, "BarrierSF");
    // Single values share the name "scalar" and index 0, so a failure on one of them does not say
    // which value it was.
    for (double v :
         {m.S1, m.PanelWidth, m.SystemArea, m.SystemPillarArea, m.RetreatPillarArea, m.SystemCapacity, m.AMZGobWidth,
          m.RemnantLength, m.TributaryLoad, m.AbutmentExtent, m.FrontRFactor, m.RetreatWidth, m.RetreatCapacity,
          m.RetreatArea, m.RetreatTributaryLoad, static_cast<double>(m.FpaM), static_cast<double>(e.EquivLength)})
        f(v, "scalar", 0);
    arr(m.PhaseCapacity, "PhaseCapacity");
    arr(m.PillarLengthA, "PillarLengthA");
    arr(m.PillarWidthA, "PillarWidthA");
    arr(m.PillarArea, "PillarArea");
    arr(m.PillarMinDim, "PillarMinDim");
    arr(m.PillarMaxDim, "PillarMaxDim");
    arr(m.BarrierStrength, "BarrierStrength");
    arr(m.BarrierCapacity, "BarrierCapacity");
    arr(m.SideRowCapacity, "SideRowCapacity");
    arr(m.SideRowStrength, "SideRowStrength");
    arr(m.SideRowLoad, "SideRowLoad");
    arr(m.SideRowExcess, "SideRowExcess");
    arr(m.SideRFactor, "SideRFactor");
    arr(m.RemnantCapacity, "RemnantCapacity");
    arr(m.RemnantOwnCapacity, "RemnantOwnCapacity");
    arr(m.FrontTan, "FrontTan");
    arr(m.UnitAbutmentLoad, "UnitAbutmentLoad");
    arr(m.RemnantBarrierWidth, "RemnantBarrierWidth");
    arr(m.RemnantStrength, "RemnantStrength");
    arr(m.RemnantSF, "RemnantSF");
    arr(m.ExtractionRatio, "ExtractionRatio");
    tab(m.BarrierArchLoad, "BarrierArchLoad");
    tab(m.BarrierTribLoad, "BarrierTribLoad");
    tab(m.LFBar, "LFBar");
    tab(m.BarrierSideLoad, "BarrierSideLoad");
    tab(m.FrontCornerLoad, "FrontCornerLoad");
    tab(m.SlabCutLoad, "SlabCutLoad");
    tab(m.RemnantLoad, "RemnantLoad");
    tab(m.BarrierTotalLoad, "BarrierTotalLoad");
    tab(m.StageLoad, "StageLoad");
    tab(m.LTransBar, "LTransBar");
    tab(m.LTransRem, "LTransRem");
    tab(m.TotalLoad, "TotalLoad");
    arr(e.TORVA_StabilityFactors, "TORVA_StabilityFactors");
    arr(e.TORVA_MultiSeamSF, "TORVA_MultiSeamSF");
    // The multiple-seam stresses are floats, widened to double before the check.
    for (float v : {e.MultiSeam.RetreatAbutmentStress, e.MultiSeam.TotalStressRetreat, e.MultiSeam.TotalStressDev,
                    e.MultiSeam.SingleSeamStressDev, e.MultiSeam.DevAbutmentStress})
        f(static_cast<double>(v), "MultiSeamStress", 0);
}

// Draws records that cross the checks' edges: about 2% zeros in height, depth, width, strength,
// unit weight and AMZ breadth, plus negative spacings, extents and widths and arch factors up to
// 1.05. Many draws are refused, and the rest reach the solve with odd but accepted values.
TORVA_Input RandomRecord(std::mt19937& rng) {
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto chance = [&](double p) { return u(0, 1) < p; };
    // Angles hit their boundaries now and then.
    auto angle = [&](double lo, double hi) {
        const double x = u(0, 1);
        if (x < 0.08) return 0.0;
        if (x < 0.16) return 90.0;
        if (x < 0.20) return 30.0;
        return u(lo, hi);
    };
    TORVA_Input r;
    r.NumberEntries = static_cast<std::int16_t>(std::uniform_int_distribution<int>(2, 11)(rng));
    r.EntryHeight = chance(0.02) ? 0 : u(1, 25);
    r.DepthCover = chance(0.02) ? 0 : u(20, 3000);
    r.EntryWidth = chance(0.02) ? 0 : u(5, 30);
    r.XcutAngle = angle(25, 95);
    r.XcutSpacing = u(-5, 250);
    r.Advanced = static_cast<std::int16_t>(chance(0.3) ? 1 : 0);
    for (int i = 1; i <= 10; ++i) {
        // Half the centres are 80. The rest range from 0.9 times the entry width, which can put
        // them below the width, up to 250.
        r.EntryCenters[i] = chance(0.5) ? 80 : u(r.EntryWidth * 0.9, 250);
        r.AdvXcutSpacing[i] = u(0, 250);
        r.AdvXcutAngles[i] = angle(1, 95);
    }
    r.CoalStrength = chance(0.02) ? 0 : u(100, 6000);
    r.UnitWeight = chance(0.02) ? 0 : u(50, 200);
    r.BreadthAMZ = chance(0.02) ? 0 : u(1, 800);
    r.LoadingCondition = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 3)(rng));
    r.ArchFactor = static_cast<float>(chance(0.05) ? 0 : u(0, 1.05));
    r.AutoArch = static_cast<std::int16_t>(chance(0.4) ? 1 : 0);
    r.MultiSeam = static_cast<std::int16_t>(chance(0.5) ? 1 : 0);
    auto gob = [&](SideGobInput& g) {
        g.Extent = chance(0.15) ? 0 : u(-20, 4000);
        g.AbutmentAngle = angle(-5, 95);
        g.BarrierWidth = chance(0.3) ? 0 : u(-10, 300);
        // The slab cut: none, the whole barrier, or anything from a little below 0 to the
        // barrier width, whichever of the two is the smaller (the barrier may be negative too).
        const double x = u(0, 1);
        // Ordering the ends keeps the range valid either way: a barrier of 120 gives [-5, 120),
        // and one of -10 gives [-10, -5).
        const double lo = std::min(-5.0, g.BarrierWidth);
        const double hi = std::max(-5.0, g.BarrierWidth);
        g.SlabCut = x < 0.2 ? 0 : (x < 0.3 ? g.BarrierWidth : u(lo, hi));
    };
    r.ActiveGob.Extent = chance(0.2) ? 0 : u(-20, 4000);
    r.ActiveGob.AbutmentAngle = angle(-5, 95);
    gob(r.SideGob1);
    gob(r.SideGob2);
    r.LeftPillars.RowA = static_cast<std::int16_t>(chance(0.3) ? 1 : 0);
    r.LeftPillars.RowB = static_cast<std::int16_t>(chance(0.3) ? 1 : 0);
    r.LeftPillars.WidthA = static_cast<float>(u(-5, 150));
    r.LeftPillars.WidthB = static_cast<float>(u(-5, 150));
    // In 5% of records every pillar is left, so the all-left case is drawn regularly.
    const bool allLeft = chance(0.05);
    for (int i = 1; i <= 11; ++i)
        r.LeftPillars.PillarLeft[i] = static_cast<std::int16_t>(allLeft || chance(0.15) ? 1 : 0);
    return r;
}

TEST(TorvaRuns, RandomAcceptedInputsGiveFiniteResults) {
    // A fixed seed makes each case number reproducible, so a reported "case n" can be replayed.
    std::mt19937 rng(20261214);
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        const TORVA_Input r = RandomRecord(rng);
        // Even cases run in English units and odd cases in metric.
        const std::int16_t units = static_cast<std::int16_t>(n % 2);
        Harness h(r, units);
        if (!h.E().TORVA_SetInputs()) continue;
        ++accepted;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0) {
                h.E().TORVA_SolveSingleSeam(true);
            } else {
                // The added stress cycles through 0, 150, ..., 900 by case number.
                h.E().avgMultiSeamStress = static_cast<float>(n % 7) * 150.0f;
                h.E().TORVA_SolveMultipleSeam(true);
            }
            bool ok = true;
            ForEachValue(h.E(), [&](double v, const char* name, int i) {
                // Only the first non-finite value of a pass is reported, and the return after it
                // ends the whole sweep.
                if (!std::isfinite(v) && ok) {
                    ok = false;
                    ADD_FAILURE() << "case " << n << " pass " << pass << ": " << name << "[" << i << "] = " << v;
                }
            });
            if (!ok) return;
        }
    }
    // The generator must reach the calculation often enough to mean something.
    EXPECT_GT(accepted, 2000);
}

}  // namespace
