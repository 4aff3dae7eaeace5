// Display units of the results: which labels a project gets, that the stability page rescales
// the results exactly once, and that the later pages print the rescaled values.
#include <gtest/gtest.h>

#include "core/numtext.h"
#include "engines/result_units.h"
#include "test_torva_pages_support.h"

namespace kesp::testing {
namespace {

// One row of the label table: the project units and the grad and str codes handed to
// ChooseResultUnits, then the labels and the two flags that row expects.
struct UnitCase {
    std::int16_t units, grad, str;
    const char* load;
    const char* stress;
    bool tons, psi;
};

// The table expects metric (units 1) to give kN and kPa with both flags false, whatever the codes.
// In English units only grad 1 gives tons and only str 0 gives psi, so a grad of 2 and a str of -1
// fall back to lbs and psf.
TEST(ResultUnits, LabelsFollowTheProjectAndTheSettings) {
    const UnitCase cases[] = {
        {0, 1, 0, " (tons)", " (psi)", true, true},   {0, 1, 1, " (tons)", " (psf)", true, false},
        {0, 0, 0, " (lbs)", " (psi)", false, true},   {0, 0, 1, " (lbs)", " (psf)", false, false},
        {0, 2, -1, " (lbs)", " (psf)", false, false}, {1, 1, 0, " (kN)", " (kPa)", false, false},
        {1, 0, 1, " (kN)", " (kPa)", false, false},
    };
    for (const UnitCase& c : cases) {
        const ResultUnitChoice r = ChooseResultUnits(c.units, c.grad, c.str);
        // Tags any failure with its row, e.g. "0/2/-1", because the loop alone would not say which
        // row broke.
        SCOPED_TRACE(std::to_string(c.units) + "/" + std::to_string(c.grad) + "/" + std::to_string(c.str));
        EXPECT_EQ(r.LoadUnitLabel, c.load);
        EXPECT_EQ(r.StressUnitLabel, c.stress);
        EXPECT_EQ(r.LoadsInTons, c.tons);
        EXPECT_EQ(r.StressInPsi, c.psi);
    }
}

// A model set by hand: one row of 129600 psf and 4.0E+07 lbf.
TEST(ResultUnits, PsfAndLbfPrintAsPsiAndTons) {
    PageBench b;
    b.work().NumberEntries = 2;
    b.work().EntryCenters[1] = 60;
    b.work().EntryHeight = 6;
    b.work().EntryWidth = 20;
    b.engine.Model.StagedGradUnits = 1;
    b.engine.Model.NumberRows = 1;
    b.engine.Model.RowEntryCenter[1] = 60;
    b.engine.Model.PillarArea[1] = 1600;
    // Written in psf: divided by 144 it prints as 129600 / 144 = 900.00 psi.
    b.engine.Pillar.PillarUnitStrength[1] = 129600;
    // Written in lbf: divided by 2000 it prints as 2.00E+04 tons, both in the row and in the
    // system total.
    b.engine.Pillar.PillarLBC[1] = 4.0e7;
    b.engine.Model.SystemCapacity = 4.0e7;
    // Slot 0 is left at 0; the pages read these factors from index 1.
    b.engine.TORVA_StabilityFactors = {0, 3, 3};
    std::int16_t page = 1;
    // The stability page goes first because it does the conversion; the parameters page written
    // next only prints what it finds.
    b.pages.TORVA_WriteStabilityPage(page);
    page = 3;
    b.pages.TORVA_WritePillarParametersPage(page);
    const std::string& text = b.project.OutBuf[3];
    EXPECT_NE(text.find("           (ft)*(ft)         (psi)        (tons)\r\n"
                        "     1      1.60E+03        900.00      2.00E+04\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: 2.00E+04 (tons)\r\n"), std::string::npos);
}

// A record with an active gob, two side gobs, rows A and B left and retreat on (PillarRec 1). With
// it, WriteAllPages also writes the barrier and remnant pages, and RescaleOnce can require loading
// code 4.
void TwoSideGobsWithRows(TORVA_Input& w) {
    w.EntryHeight = 7;
    w.DepthCover = 900;
    w.EntryWidth = 20;
    w.XcutSpacing = 90;
    w.XcutAngle = 90;
    w.NumberEntries = 5;
    // Five entries have four centre distances, indexed 1 to 4.
    for (int r = 1; r <= 4; ++r) w.EntryCenters[r] = 75;
    w.BreadthAMZ = 150;
    w.PillarRec = 1;
    w.LoadingCondition = 3;
    w.ActiveGob = {400, 21};
    w.SideGob1 = {600, 21, 90, 0};
    w.SideGob2 = {600, 21, 80, 20};
    w.LeftPillars.RowA = 1;
    w.LeftPillars.WidthA = 40;
    w.LeftPillars.RowB = 1;
    w.LeftPillars.WidthB = 45;
    w.LeftPillars.PillarLeft[1] = 1;
}

// Every load the display step divides by 2000, as (name, before, after) triples.
void ExpectLoadsDivided(const TORVA_Engine& before, const TORVA_Engine& after, double by) {
    const TORVA_Model& m0 = before.Model;
    const TORVA_Model& m1 = after.Model;
    // EXPECT_DOUBLE_EQ allows only a few ulps, so a load divided twice, or not at all under a
    // divisor of 2000, fails here. With a divisor of 1 the same checks require the loads to be
    // left as they were.
    EXPECT_DOUBLE_EQ(m1.TributaryLoad, m0.TributaryLoad / by);
    EXPECT_DOUBLE_EQ(m1.RetreatTributaryLoad, m0.RetreatTributaryLoad / by);
    EXPECT_DOUBLE_EQ(m1.SystemCapacity, m0.SystemCapacity / by);
    EXPECT_DOUBLE_EQ(m1.RetreatCapacity, m0.RetreatCapacity / by);
    for (int g = 1; g <= 3; ++g) EXPECT_DOUBLE_EQ(m1.UnitAbutmentLoad[g], m0.UnitAbutmentLoad[g] / by);
    // Pointers to members let one loop walk four tables, each compared at phases 1 to 2 and stages
    // 1 to 4.
    const PhaseStageTable TORVA_Model::*stageTables[] = {&TORVA_Model::LTransBar, &TORVA_Model::LTransRem,
                                                         &TORVA_Model::StageLoad, &TORVA_Model::TotalLoad};
    for (auto t : stageTables)
        for (int p = 1; p <= 2; ++p)
            for (int s = 1; s <= 4; ++s) EXPECT_DOUBLE_EQ((m1.*t)(p, s), (m0.*t)(p, s) / by);
    const PhaseSideTable TORVA_Model::*sideTables[] = {&TORVA_Model::SlabCutLoad,     &TORVA_Model::BarrierArchLoad,
                                                       &TORVA_Model::BarrierTribLoad, &TORVA_Model::LFBar,
                                                       &TORVA_Model::BarrierSideLoad, &TORVA_Model::BarrierTotalLoad,
                                                       &TORVA_Model::FrontCornerLoad, &TORVA_Model::RemnantLoad};
    // Only columns 3 and 4 of these tables are compared.
    for (auto t : sideTables)
        for (int p = 1; p <= 2; ++p)
            for (int s = 3; s <= 4; ++s) EXPECT_DOUBLE_EQ((m1.*t)(p, s), (m0.*t)(p, s) / by);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_DOUBLE_EQ(m1.BarrierCapacity[j], m0.BarrierCapacity[j] / by);
        EXPECT_DOUBLE_EQ(m1.SideRowCapacity[j], m0.SideRowCapacity[j] / by);
        EXPECT_DOUBLE_EQ(m1.SideRowLoad[j], m0.SideRowLoad[j] / by);
        EXPECT_DOUBLE_EQ(m1.SideRowExcess[j], m0.SideRowExcess[j] / by);
        EXPECT_DOUBLE_EQ(m1.RemnantCapacity[j], m0.RemnantCapacity[j] / by);
    }
    // Rows run to the raw engine's NumberRows; later slots are not compared.
    for (int r = 1; r <= m0.NumberRows; ++r)
        EXPECT_DOUBLE_EQ(after.Pillar.PillarLBC[r], before.Pillar.PillarLBC[r] / by);
}

// Stresses are multiplied, not divided: with a factor of 1.0 / 144, a raw 129600 becomes 900.
void ExpectStressesScaled(const TORVA_Engine& before, const TORVA_Engine& after, double by) {
    for (int r = 1; r <= before.Model.NumberRows; ++r)
        EXPECT_DOUBLE_EQ(after.Pillar.PillarUnitStrength[r], before.Pillar.PillarUnitStrength[r] * by);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_DOUBLE_EQ(after.Model.BarrierStrength[j], before.Model.BarrierStrength[j] * by);
        EXPECT_DOUBLE_EQ(after.Model.SideRowStrength[j], before.Model.SideRowStrength[j] * by);
    }
}

// What the display step never touches: factors, ratios, R-factors, geometry.
void ExpectUntouched(const TORVA_Engine& before, const TORVA_Engine& after) {
    // Each EXPECT_EQ compares whole arrays or tables exactly, with no tolerance.
    EXPECT_EQ(after.TORVA_StabilityFactors, before.TORVA_StabilityFactors);
    EXPECT_EQ(after.Pillar.BarrierSF, before.Pillar.BarrierSF);
    EXPECT_EQ(after.Model.RemnantSF, before.Model.RemnantSF);
    EXPECT_EQ(after.Model.SideRFactor, before.Model.SideRFactor);
    EXPECT_EQ(after.Model.FrontRFactor, before.Model.FrontRFactor);
    EXPECT_EQ(after.Model.ExtractionRatio, before.Model.ExtractionRatio);
    EXPECT_EQ(after.Model.PillarArea, before.Model.PillarArea);
    EXPECT_EQ(after.Model.RemnantOwnCapacity, before.Model.RemnantOwnCapacity);
    EXPECT_EQ(after.Model.RemnantStrength, before.Model.RemnantStrength);
    EXPECT_EQ(after.Model.FpaM, before.Model.FpaM);
}

// name becomes the test suffix. loadDivisor and stressFactor are what the chosen units must apply
// to the raw results.
struct OnceCase {
    const char* name;
    std::int16_t units, grad, str;
    double loadDivisor, stressFactor;
};

class RescaleOnce : public ::testing::TestWithParam<OnceCase> {};

// The whole report is written in the run controller's order; afterwards every result has been
// converted exactly once, whatever the later pages did.
TEST_P(RescaleOnce, AfterTheWholeReport) {
    const OnceCase& c = GetParam();
    PageBench b(c.units);
    // The same codes as in the label table: in English units grad 1 selects tons and str 0 selects
    // psi.
    b.settings.options.OutputStrGradUnits = c.grad;
    b.settings.options.OutputStrUnits = c.str;
    TwoSideGobsWithRows(b.work());
    // box.shown holds every prompt, so a refused record reports why.
    ASSERT_TRUE(b.Solve()) << b.box.shown;
    ASSERT_EQ(b.engine.Model.LoadingCode, 4);
    if (c.units == 0) {
        // Checked in English units only. A nonzero second-side excess shows the side tables hold
        // values, so a missed conversion would be visible.
        ASSERT_NE(b.engine.Model.SideRowExcess[2], 0.0);  // every table filled
    }
    // Keep a copy of the raw results: a second engine over the same project, solved alike.
    PageBench raw(c.units);
    // raw solves with the same settings but never writes a page, so it keeps the unconverted
    // values to compare against.
    raw.settings = b.settings;
    TwoSideGobsWithRows(raw.work());
    ASSERT_TRUE(raw.Solve());

    b.WriteAllPages();
    ExpectLoadsDivided(raw.engine, b.engine, c.loadDivisor);
    ExpectStressesScaled(raw.engine, b.engine, c.stressFactor);
    ExpectUntouched(raw.engine, b.engine);

    // Writing the later pages again changes neither the results nor the pages.
    const std::string report = b.Report();
    // Indices 2 to 5 are where WriteAllPages puts these pages when MultiSeam is not 1. A second
    // conversion here would divide again, e.g. 4.0e7 lbf to 2.0e4 and then to 10 tons, and both
    // the report comparison and the load check would catch it.
    std::int16_t page = 2;
    b.pages.TORVA_WritePillarSystemPage(page);
    page = 3;
    b.pages.TORVA_WritePillarParametersPage(page);
    page = 4;
    b.pages.TORVA_WriteBarrierPage(page);
    page = 5;
    b.pages.TORVA_WriteRemnantPage(page);
    EXPECT_EQ(b.Report(), report);
    ExpectLoadsDivided(raw.engine, b.engine, c.loadDivisor);

    // The pages print the converted values.
    const std::string total = "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: " +
                              FormatPattern(raw.engine.Model.SystemCapacity / c.loadDivisor, "#.00E+00") +
                              b.engine.Model.LoadUnitLabel + "\r\n";
    // OutBuf[3] holds the pillar parameters page. The expected total is built from the raw
    // capacity, so the check fails if the page printed raw or twice-divided values.
    EXPECT_NE(b.project.OutBuf[3].find(total), std::string::npos) << total;
}

// 2000 lbf make a ton and 144 square inches make a square foot, hence the divisor of 2000 and the
// factor of 1.0 / 144. The lbs, psf and metric cases keep their values.
INSTANTIATE_TEST_SUITE_P(Units, RescaleOnce,
                         ::testing::Values(OnceCase{"tons_psi", 0, 1, 0, 2000, 1.0 / 144},
                                           OnceCase{"tons_psf", 0, 1, 1, 2000, 1},
                                           OnceCase{"lbs_psi", 0, 0, 0, 1, 1.0 / 144},
                                           OnceCase{"lbs_psf", 0, 0, 1, 1, 1}, OnceCase{"metric", 1, 1, 0, 1, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

// A new solve starts from the inputs, so the display step of one run never leaks into the next.
TEST(ResultUnits, EverySolveReportsTheSame) {
    // If the conversion fed the next solve, the second report would show every load divided a
    // second time and would differ from the first.
    PageBench b;
    TwoSideGobsWithRows(b.work());
    ASSERT_TRUE(b.Solve());
    b.WriteAllPages();
    const std::string first = b.Report();
    ASSERT_TRUE(b.Solve());
    b.WriteAllPages();
    EXPECT_EQ(b.Report(), first);
}

// The GAFE model carries the TORVA field names and adds the design loadings of its five cases.
struct GafeLikeModel : TORVA_Model {
    // Read and written at indices 1 to 5, one per design case.
    Arr1<double, 5> GAFE_DesignLoadings{};
};

// GAFE_SetResultUnits applies the same conversion to the twin model and to its design loadings.
// With tons and psi, 8000 becomes 4 and a row strength of 144 * r becomes r.
TEST(ResultUnits, GafeTwinAlsoDividesTheDesignLoadings) {
    const struct {
        std::int16_t units, grad, str;
        double loadDivisor, stressFactor;
        const char* load;
        const char* stress;
    } cases[] = {{0, 1, 0, 2000, 1.0 / 144, " (tons)", " (psi)"},
                 {0, 0, 1, 1, 1, " (lbs)", " (psf)"},
                 {1, 1, 0, 1, 1, " (kN)", " (kPa)"}};
    for (const auto& c : cases) {
        GafeLikeModel m;
        PillarModel pm;
        // NumberRows 5 bounds the pillar rows converted, which the slot-6 value below checks.
        m.NumberRows = 5;
        m.TributaryLoad = 8000;
        m.StageLoad(1, 3) = 6000;
        m.BarrierArchLoad(1, 4) = 4000;
        for (int k = 1; k <= 5; ++k) m.GAFE_DesignLoadings[k] = 1000.0 * k;
        for (int r = 1; r <= 5; ++r) {
            pm.PillarLBC[r] = 2000.0 * r;
            pm.PillarUnitStrength[r] = 144.0 * r;
        }
        pm.PillarLBC[6] = 7;  // beyond the GAFE rows: untouched
        GAFE_SetResultUnits(m, pm, c.units, c.grad, c.str);
        EXPECT_EQ(m.LoadUnitLabel, c.load);
        EXPECT_EQ(m.StressUnitLabel, c.stress);
        EXPECT_DOUBLE_EQ(m.TributaryLoad, 8000 / c.loadDivisor);
        EXPECT_DOUBLE_EQ(m.StageLoad(1, 3), 6000 / c.loadDivisor);
        EXPECT_DOUBLE_EQ(m.BarrierArchLoad(1, 4), 4000 / c.loadDivisor);
        for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(m.GAFE_DesignLoadings[k], 1000.0 * k / c.loadDivisor);
        for (int r = 1; r <= 5; ++r) {
            EXPECT_DOUBLE_EQ(pm.PillarLBC[r], 2000.0 * r / c.loadDivisor);
            EXPECT_DOUBLE_EQ(pm.PillarUnitStrength[r], 144.0 * r * c.stressFactor);
        }
        EXPECT_EQ(pm.PillarLBC[6], 7);
    }
}

}  // namespace
}  // namespace kesp::testing
