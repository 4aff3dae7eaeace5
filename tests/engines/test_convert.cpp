// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engines/convert.h"
#include "test_gafe_fixture.h"
#include "torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Relative check with an absolute floor of 1e-12, so an expected zero still compares. At rel 1e-12
// the values may differ only by rounding after scaling.
void ExpectRel(double actual, double expected, double rel = 1e-12) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-12) << "expected " << expected;
}

// Factor from lbf per ft to kN per m: the force scales by kN per lbf and the per-length part by
// feet per metre.
constexpr double kLbfPerFtToKNPerM = KNPerLbf * FtPerM;
// Factor from psf to kPa: divide by 144 for psi, then by psi per MPa for MPa, then multiply by
// 1000 for kPa.
constexpr double kPsfToKPa = 1.0 / 144 / PsiPerMPa * 1000;

// A metric record whose six lengths are non-zero and distinct, so a converted field is easy to
// tell from an untouched one. TULK and its region are ratings and must come through conversion
// unchanged.
PIMO_Input MetricPimo() {
    PIMO_Input p;
    p.Method = 0;
    p.PrevMining = 1;
    p.Vertical = 1;
    p.Interburden = 18.5f;
    p.SeamThickness = 1.8f;
    p.GobWidth = 210;
    p.RemnantWidth = 25;
    p.GobWidth1 = 120;
    p.GobWidth2 = 95.5f;
    p.TULK = 55;
    p.TULKRegion = 2;
    return p;
}

// A retreat panel against an active gob and two side gobs with barriers, a slab cut and row A
// left in place, so that every barrier and remnant table carries a value.
TORVA_Input RetreatEnglish() {
    TORVA_Input r = BaseEnglishRecord();
    r.PillarRec = 1;
    r.LoadingCondition = 3;
    // Gob records list extent, abutment angle, barrier width and slab cut, the order the converter
    // test reads them back in. The first side gob gets a 10 ft slab cut, the second none.
    r.ActiveGob = {600, 21};
    r.SideGob1 = {500, 21, 100, 10};
    r.SideGob2 = {500, 21, 80, 0};
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 40;
    return r;
}

// The record with its lengths in metres, strength in MPa and unit weight in kN/m3.
template <typename Input>
Input ToMetricByHand(Input r) {
    // Pillars run from index 1 to NumberEntries - 1, so three entries convert slots 1 and 2. Slot
    // 0 and the slots past the last pillar keep their values.
    const int rows = r.NumberEntries - 1;
    for (double* v : {&r.EntryHeight, &r.DepthCover, &r.EntryWidth, &r.XcutSpacing, &r.BreadthAMZ,
                      &r.ActiveGob.Extent, &r.SideGob1.Extent, &r.SideGob1.BarrierWidth, &r.SideGob1.SlabCut,
                      &r.SideGob2.Extent, &r.SideGob2.BarrierWidth, &r.SideGob2.SlabCut})
        *v /= FtPerM;
    for (int i = 1; i <= rows; ++i) {
        r.EntryCenters[static_cast<std::size_t>(i)] /= FtPerM;
        r.AdvXcutSpacing[static_cast<std::size_t>(i)] /= FtPerM;
    }
    // The left-pillar widths are float fields, so the double quotient is narrowed back to float.
    r.LeftPillars.WidthA = static_cast<float>(r.LeftPillars.WidthA / FtPerM);
    r.LeftPillars.WidthB = static_cast<float>(r.LeftPillars.WidthB / FtPerM);
    // Strength goes from psi to MPa and unit weight from pcf to kN/m3. Angles, counts and flags
    // are not touched, and nothing is rounded.
    r.CoalStrength /= PsiPerMPa;
    r.UnitWeight /= PcfPerKNm3;
    return r;
}

TEST(ConvertUnits, ToEnglishScalesLengthsStrengthAndUnitWeightOnly) {
    WorkingCopy w;
    w.WorkGAFE = GateRoadMetric();
    w.WorkGAFE.Advanced = 1;
    // Slot 0 is unused and three entries give two pillars, so only 30 and 32 convert; the 99
    // values past them must come back as they were.
    w.WorkGAFE.AdvXcutSpacing = {0, 30, 32, 99, 99, 99};
    w.WorkGAFE.SideGob1 = {300, 21, 4, 2};
    w.WorkGAFE.LeftPillars.WidthA = 12;
    w.WorkPIMO2 = MetricPimo();
    w.WorkPIMO1 = MetricPimo();
    // A full copy taken before conversion, against which the fields that must not change are
    // compared.
    const WorkingCopy before = w;
    // The expected values below are plain products with no rounding, so this converter must scale
    // without rounding.
    GAFE_ConvertToEnglish(w);

    const GAFE_Input& g = w.WorkGAFE;
    EXPECT_DOUBLE_EQ(g.EntryHeight, 2.1 * FtPerM);
    EXPECT_DOUBLE_EQ(g.DepthCover, 250 * FtPerM);
    EXPECT_DOUBLE_EQ(g.EntryWidth, 6 * FtPerM);
    EXPECT_DOUBLE_EQ(g.XcutSpacing, 30 * FtPerM);
    EXPECT_DOUBLE_EQ(g.EntryCenters[2], 30 * FtPerM);
    EXPECT_DOUBLE_EQ(g.AdvXcutSpacing[2], 32 * FtPerM);
    EXPECT_EQ(g.AdvXcutSpacing[3], 99);  // beyond the two pillars of three entries
    EXPECT_DOUBLE_EQ(g.BreadthAMZ, 79 * FtPerM);
    EXPECT_DOUBLE_EQ(g.SideGob1.Extent, 300 * FtPerM);
    EXPECT_DOUBLE_EQ(g.SideGob1.BarrierWidth, 4 * FtPerM);
    EXPECT_DOUBLE_EQ(g.SideGob1.SlabCut, 2 * FtPerM);
    EXPECT_FLOAT_EQ(g.LeftPillars.WidthA, static_cast<float>(12 * FtPerM));
    EXPECT_DOUBLE_EQ(g.CoalStrength, 6.21 * 145.0377);
    EXPECT_DOUBLE_EQ(g.UnitWeight, 25.45 * 6.3663022639200495);
    // Angles, counts, flags, the arch factor and the roof ratings stay as they are.
    EXPECT_EQ(g.XcutAngle, before.WorkGAFE.XcutAngle);
    EXPECT_EQ(g.AdvXcutAngles, before.WorkGAFE.AdvXcutAngles);
    EXPECT_EQ(g.SideGob1.AbutmentAngle, 21);
    EXPECT_EQ(g.NumberEntries, 3);
    EXPECT_EQ(g.ArchFactor, before.WorkGAFE.ArchFactor);
    EXPECT_EQ(g.RoofTULK, before.WorkGAFE.RoofTULK);
    EXPECT_EQ(g.SuggestedSF, before.WorkGAFE.SuggestedSF);

    // WorkPIMO2 is converted together with the gate-road record, while WorkPIMO1, set up the same
    // way, must stay as it was.
    const PIMO_Input& p = w.WorkPIMO2;
    EXPECT_FLOAT_EQ(p.Interburden, static_cast<float>(18.5 * FtPerM));
    EXPECT_FLOAT_EQ(p.SeamThickness, static_cast<float>(1.8 * FtPerM));
    EXPECT_FLOAT_EQ(p.GobWidth, static_cast<float>(210 * FtPerM));
    EXPECT_FLOAT_EQ(p.RemnantWidth, static_cast<float>(25 * FtPerM));
    EXPECT_FLOAT_EQ(p.GobWidth1, static_cast<float>(120 * FtPerM));
    EXPECT_FLOAT_EQ(p.GobWidth2, static_cast<float>(95.5 * FtPerM));
    EXPECT_EQ(p.TULK, 55);
    EXPECT_EQ(p.TULKRegion, 2);

    // Each engine converts its own records only.
    EXPECT_EQ(w.WorkTORVA, before.WorkTORVA);
    EXPECT_EQ(w.WorkPIMO1, before.WorkPIMO1);
}

TEST(ConvertUnits, RoundTripWithoutSolveReturnsTheInputs) {
    WorkingCopy w;
    w.WorkTORVA = ToMetricByHand(RetreatEnglish());
    w.WorkGAFE = GateRoadMetric();
    w.WorkPIMO1 = MetricPimo();
    w.WorkPIMO2 = MetricPimo();
    const WorkingCopy before = w;

    TORVA_ConvertToEnglish(w);
    GAFE_ConvertToEnglish(w);
    // Both records must have changed, or the round trip below could pass without converting
    // anything.
    EXPECT_NE(w.WorkTORVA, before.WorkTORVA);
    EXPECT_NE(w.WorkGAFE, before.WorkGAFE);

    Settings s;
    HistoryLog history(s.app);
    // No message box is given. The conversion back to metric still needs an engine, built here on
    // an empty project with nothing solved.
    Messages messages(history, nullptr);
    Project p;
    TORVA_Engine torva(p, s, messages);
    GAFE_Engine gafe(p, s, messages);
    TORVA_ConvertToMetric(w, torva);
    GAFE_ConvertToMetric(w, gafe);

    // Relative tolerance of 1e-12, with an absolute floor of 1e-12 for magnitudes below 1.
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    const TORVA_Input& t = w.WorkTORVA;
    const TORVA_Input& t0 = before.WorkTORVA;
    for (auto [a, b] : std::vector<std::pair<double, double>>{
             {t.EntryHeight, t0.EntryHeight}, {t.DepthCover, t0.DepthCover}, {t.EntryWidth, t0.EntryWidth},
             {t.XcutSpacing, t0.XcutSpacing}, {t.EntryCenters[3], t0.EntryCenters[3]},
             {t.AdvXcutSpacing[1], t0.AdvXcutSpacing[1]}, {t.BreadthAMZ, t0.BreadthAMZ},
             {t.ActiveGob.Extent, t0.ActiveGob.Extent}, {t.SideGob1.BarrierWidth, t0.SideGob1.BarrierWidth},
             {t.SideGob1.SlabCut, t0.SideGob1.SlabCut}, {t.SideGob2.Extent, t0.SideGob2.Extent},
             {t.CoalStrength, t0.CoalStrength}, {t.UnitWeight, t0.UnitWeight}})
        EXPECT_TRUE(near(a, b)) << a << " vs " << b;
    // The float width round-trips only to float precision.
    EXPECT_FLOAT_EQ(t.LeftPillars.WidthA, t0.LeftPillars.WidthA);

    const GAFE_Input& g = w.WorkGAFE;
    const GAFE_Input& g0 = before.WorkGAFE;
    for (auto [a, b] : std::vector<std::pair<double, double>>{
             {g.EntryHeight, g0.EntryHeight}, {g.DepthCover, g0.DepthCover}, {g.EntryWidth, g0.EntryWidth},
             {g.XcutSpacing, g0.XcutSpacing}, {g.EntryCenters[1], g0.EntryCenters[1]},
             {g.EntryCenters[2], g0.EntryCenters[2]}, {g.BreadthAMZ, g0.BreadthAMZ},
             {g.SideGob1.Extent, g0.SideGob1.Extent}, {g.CoalStrength, g0.CoalStrength},
             {g.UnitWeight, g0.UnitWeight}})
        EXPECT_TRUE(near(a, b)) << a << " vs " << b;
    // Each PIMO record comes back to its metric inputs within float precision.
    for (const PIMO_Input* pm : {&w.WorkPIMO1, &w.WorkPIMO2}) {
        EXPECT_FLOAT_EQ(pm->Interburden, 18.5f);
        EXPECT_FLOAT_EQ(pm->GobWidth2, 95.5f);
        EXPECT_FLOAT_EQ(pm->SeamThickness, 1.8f);
    }
}

// The metric run of a multiple-seam solve: the working copy goes to English units, the engine
// stages and solves in English units with the stress of the other seam, and everything comes
// back to metric units. Its results, taken back to feet, are those of the English solve of the
// same mine; its stability factors are the English ones exactly.
struct MetricRun {
    GafeHarness h;
    explicit MetricRun(const GAFE_Input& metric) : h(metric, 1) {}
    // Units is set to English only for the solve, so the engine stages the converted record as
    // feet. It is set back to metric before GAFE_ConvertToMetric, which, as the checks below show,
    // converts both the working copy and the engine's results.
    bool Run(float avgStress) {
        GAFE_ConvertToEnglish(h.project.work);
        h.project.Units = 0;
        const bool ok = h.SolveMultiple(avgStress);
        h.project.Units = 1;
        GAFE_ConvertToMetric(h.project.work, h.E());
        return ok;
    }
};

// A metric gate-road record set for a multiple-seam solve, with crosscut angle 70 and crosscut
// spacing 33, so the angle enters the pillar geometry.
GAFE_Input MetricMultipleSeamRecord() {
    GAFE_Input r = GateRoadMetric();
    r.XcutAngle = 70;
    r.XcutSpacing = 33;
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
    return r;
}

TEST(ConvertUnits, GafeMetricMultipleSeamRunMatchesTheEnglishSolve) {
    const GAFE_Input metric = MetricMultipleSeamRecord();
    WorkingCopy englishCopy;
    englishCopy.WorkGAFE = metric;
    // The English reference starts from the converter's own output, so both solves stage the same
    // values and their unitless results can be compared exactly.
    GAFE_ConvertToEnglish(englishCopy);

    MetricRun run(metric);
    ASSERT_TRUE(run.Run(420));
    GafeHarness english(englishCopy.WorkGAFE, 0);
    ASSERT_TRUE(english.SolveMultiple(420));

    const GAFE_Engine& m = run.h.E();
    const GAFE_Engine& e = english.E();
    // Stability factors, the arch factor and the extraction ratio have no units, so they must
    // match bit for bit.
    EXPECT_EQ(m.GAFE_StabilityFactors, e.GAFE_StabilityFactors);
    EXPECT_EQ(m.GAFE_MultiSeamSF, e.GAFE_MultiSeamSF);
    EXPECT_EQ(m.MultiSeam, e.MultiSeam);  // psi in both
    EXPECT_EQ(m.Model.FpaM, e.Model.FpaM);
    EXPECT_EQ(m.Model.ExtractionRatio, e.Model.ExtractionRatio);
    EXPECT_GT(m.GAFE_MultiSeamSF[1], 0);

    // Square feet per square metre, for areas.
    const double area = FtPerM * FtPerM;
    struct Pair {
        const char* name;
        double metric, english, factor;  // metric x factor = English
    };
    const std::vector<Pair> pairs = {
        {"depth", m.Pillar.Depth, e.Pillar.Depth, FtPerM},
        {"height", m.Pillar.Height, e.Pillar.Height, FtPerM},
        {"panel width", m.Model.PanelWidth, e.Model.PanelWidth, FtPerM},
        {"breadth", m.Model.Breadth, e.Model.Breadth, FtPerM},
        {"entry width", m.Model.EntryWidthM, e.Model.EntryWidthM, FtPerM},
        {"entry centre 2", m.Model.RowEntryCenter[2], e.Model.RowEntryCenter[2], FtPerM},
        {"crosscut spacing 1", m.Pillar.PillarXcutSpacing[1], e.Pillar.PillarXcutSpacing[1], FtPerM},
        {"min dim 1", m.Model.PillarMinDim[1], e.Model.PillarMinDim[1], FtPerM},
        {"max dim 2", m.Model.PillarMaxDim[2], e.Model.PillarMaxDim[2], FtPerM},
        {"gob extent 2", m.Model.GobExtent[2], e.Model.GobExtent[2], FtPerM},
        {"system area", m.Model.SystemArea, e.Model.SystemArea, area},
        {"pillar area 1", m.Model.PillarArea[1], e.Model.PillarArea[1], area},
        {"pillar strength 1", m.Pillar.PillarUnitStrength[1], e.Pillar.PillarUnitStrength[1], 1 / kPsfToKPa},
        {"in-situ strength", m.Model.S1, e.Model.S1, 1 / kPsfToKPa},
        {"unit weight", m.Model.UnitWeightM, e.Model.UnitWeightM, PcfPerKNm3},
        {"pillar capacity 2", m.Pillar.PillarLBC[2], e.Pillar.PillarLBC[2], 1 / KNPerLbf},
        {"system capacity", m.Model.SystemCapacity, e.Model.SystemCapacity, 1 / KNPerLbf},
        {"tributary load", m.Model.TributaryLoad, e.Model.TributaryLoad, 1 / KNPerLbf},
        {"total load", m.Model.TotalLoad(1, 1), e.Model.TotalLoad(1, 1), 1 / KNPerLbf},
        {"design loading", m.Model.GAFE_DesignLoadings[1], e.Model.GAFE_DesignLoadings[1], 1 / kLbfPerFtToKNPerM},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // A zero English value would make the relative check below trivial.
        EXPECT_NE(p.english, 0);
        ExpectRel(p.metric * p.factor, p.english, 1e-12);
    }
    // The depth-to-width ratio of the pillar-system page is the same in both runs.
    ExpectRel(m.Pillar.Depth / m.Model.PanelWidth, e.Pillar.Depth / e.Model.PanelWidth, 1e-14);

    // The working record is metric again, and the report sees a 54 m wide system as 54.
    EXPECT_NEAR(run.h.Work().DepthCover, 250, 1e-12);
    EXPECT_NEAR(run.h.Work().EntryCenters[2], 30, 1e-12);
    // The 54 m panel width times the 79 m breadth gives the system area.
    EXPECT_NEAR(m.Model.PanelWidth, 54, 1e-12);
    EXPECT_NEAR(m.Model.SystemArea, 54.0 * 79, 1e-9);
}

TEST(ConvertUnits, GafeMetricMultipleSeamRunAgreesWithTheMetricSingleSeamDevelopment) {
    // The development case computed in metres directly and through feet: the same mine, so the
    // same arch factor, and loads that agree to the unit-weight factor of the conversion
    // (6.3663 pcf per kN/m3 is 7E-05 above the ratio of the force and length factors).
    const GAFE_Input metric = MetricMultipleSeamRecord();
    MetricRun run(metric);
    // With no stress from the other seam, the multiple-seam run must agree with the single-seam
    // result computed directly in metres.
    ASSERT_TRUE(run.Run(0));
    GAFE_Input single = metric;
    // The direct record differs from the multiple-seam one only in these two fields.
    single.MultiSeam = 0;
    single.LoadingCondition = 3;
    GafeHarness direct(single, 1);
    ASSERT_TRUE(direct.SolveSingle());
    // Tolerances follow what each value passes through: 1e-4 for values scaled by unit weight,
    // 1e-6 for strength and capacity, and near machine precision for geometry.
    EXPECT_EQ(run.h.E().Model.FpaM, direct.E().Model.FpaM);
    ExpectRel(run.h.E().GAFE_StabilityFactors[1], direct.E().GAFE_StabilityFactors[1], 1e-4);
    ExpectRel(run.h.E().Model.GAFE_DesignLoadings[1], direct.E().Model.GAFE_DesignLoadings[1], 1e-4);
    ExpectRel(run.h.E().Model.SystemCapacity, direct.E().Model.SystemCapacity, 1e-6);
    ExpectRel(run.h.E().Pillar.PillarUnitStrength[1], direct.E().Pillar.PillarUnitStrength[1], 1e-6);
    ExpectRel(run.h.E().Model.PanelWidth, direct.E().Model.PanelWidth, 1e-14);
    ExpectRel(run.h.E().Model.PillarArea[2], direct.E().Model.PillarArea[2], 1e-12);
}

TEST(ConvertUnits, TorvaMetricMultipleSeamRunMatchesTheEnglishSolve) {
    TORVA_Input english = RetreatEnglish();
    english.MultiSeam = 1;
    // The metric record is built by hand from the English one, not by the converter.
    const TORVA_Input metric = ToMetricByHand(english);

    // The metric run.
    Harness run(metric, 1);
    // The same steps as MetricRun::Run on a TORVA harness: convert to English, solve with units
    // set to English, then set units back and convert the record and the engine's results to
    // metric.
    TORVA_ConvertToEnglish(run.project.work);
    run.project.Units = 0;
    ASSERT_TRUE(run.SolveMultiple(350));
    run.project.Units = 1;
    TORVA_ConvertToMetric(run.project.work, run.E());

    // The English solve of the record the metric run staged.
    WorkingCopy staged;
    staged.WorkTORVA = metric;
    // The reference solves the converter's English copy of the metric record, not RetreatEnglish
    // itself, so both runs start from the same values.
    TORVA_ConvertToEnglish(staged);
    Harness ref(staged.WorkTORVA, 0);
    ASSERT_TRUE(ref.SolveMultiple(350));

    const TORVA_Engine& m = run.E();
    const TORVA_Engine& e = ref.E();
    // Every stability factor, including the barrier and remnant ones, and SideRFactor are unitless
    // and must match bit for bit.
    EXPECT_EQ(m.TORVA_StabilityFactors, e.TORVA_StabilityFactors);
    EXPECT_EQ(m.TORVA_MultiSeamSF, e.TORVA_MultiSeamSF);
    EXPECT_EQ(m.Pillar.BarrierSF, e.Pillar.BarrierSF);
    EXPECT_EQ(m.Model.RemnantSF, e.Model.RemnantSF);
    EXPECT_EQ(m.Model.SideRFactor, e.Model.SideRFactor);
    EXPECT_EQ(m.MultiSeam, e.MultiSeam);

    const double area = FtPerM * FtPerM;
    // Pounds-force per kilonewton, for capacities and loads.
    const double force = 1 / KNPerLbf;
    struct Pair {
        const char* name;
        double metric, english, factor;
    };
    std::vector<Pair> pairs = {
        {"depth", m.Pillar.Depth, e.Pillar.Depth, FtPerM},
        {"panel width", m.Model.PanelWidth, e.Model.PanelWidth, FtPerM},
        {"barrier width 1", m.Pillar.BarrierWidths[1], e.Pillar.BarrierWidths[1], FtPerM},
        {"remnant width 1", m.Model.RemnantBarrierWidth[1], e.Model.RemnantBarrierWidth[1], FtPerM},
        {"remnant length", m.Model.RemnantLength, e.Model.RemnantLength, FtPerM},
        {"retreat area", m.Model.RetreatArea, e.Model.RetreatArea, area},
        {"barrier strength 2", m.Model.BarrierStrength[2], e.Model.BarrierStrength[2], 1 / kPsfToKPa},
        {"row A strength", m.Model.SideRowStrength[1], e.Model.SideRowStrength[1], 1 / kPsfToKPa},
        {"retreat capacity", m.Model.RetreatCapacity, e.Model.RetreatCapacity, force},
        {"retreat tributary", m.Model.RetreatTributaryLoad, e.Model.RetreatTributaryLoad, force},
        {"barrier capacity 1", m.Model.BarrierCapacity[1], e.Model.BarrierCapacity[1], force},
        {"remnant capacity 1", m.Model.RemnantCapacity[1], e.Model.RemnantCapacity[1], force},
        {"row A capacity", m.Model.SideRowCapacity[1], e.Model.SideRowCapacity[1], force},
        {"front abutment, unit length", m.Model.UnitAbutmentLoad[1], e.Model.UnitAbutmentLoad[1], 1 / kLbfPerFtToKNPerM},
        {"second side, unit length", m.Model.UnitAbutmentLoad[3], e.Model.UnitAbutmentLoad[3], 1 / kLbfPerFtToKNPerM},
    };
    // Stage, total and both transfer loads are compared for p 1 and 2 and every k from 1 to 4.
    for (int p = 1; p <= 2; ++p)
        for (int k = 1; k <= 4; ++k) {
            pairs.push_back({"stage load", m.Model.StageLoad(p, k), e.Model.StageLoad(p, k), force});
            pairs.push_back({"total load", m.Model.TotalLoad(p, k), e.Model.TotalLoad(p, k), force});
            pairs.push_back({"LTRANSBAR", m.Model.LTransBar(p, k), e.Model.LTransBar(p, k), force});
            pairs.push_back({"LTRANSREM", m.Model.LTransRem(p, k), e.Model.LTransRem(p, k), force});
        }
    // The barrier, remnant and corner tables are compared only for k 3 and 4.
    for (int p = 1; p <= 2; ++p)
        for (int k = 3; k <= 4; ++k) {
            pairs.push_back({"barrier total", m.Model.BarrierTotalLoad(p, k), e.Model.BarrierTotalLoad(p, k), force});
            pairs.push_back({"barrier arch", m.Model.BarrierArchLoad(p, k), e.Model.BarrierArchLoad(p, k), force});
            pairs.push_back({"remnant load", m.Model.RemnantLoad(p, k), e.Model.RemnantLoad(p, k), force});
            pairs.push_back({"corner load", m.Model.FrontCornerLoad(p, k), e.Model.FrontCornerLoad(p, k), force});
        }
    int nonZero = 0;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // Counts the English values that are non-zero.
        nonZero += p.english != 0;
        ExpectRel(p.metric * p.factor, p.english, 1e-12);
    }
    EXPECT_GT(nonZero, 30);  // the retreat layout reaches the barrier and remnant tables
    ExpectRel(m.Pillar.Depth / m.Model.PanelWidth, e.Pillar.Depth / e.Model.PanelWidth, 1e-14);
}

}  // namespace
