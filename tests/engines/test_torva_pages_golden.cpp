// Whole TORVA reports, byte for byte, for solves that together reach every section of the five
// pages: development only, retreat against one active gob, one side gob with a barrier, two side
// gobs with rows A and B and pillars left in place, a zero active-gob extent; loads and stresses
// in tons/psi, tons/psf, lbs/psi and metric units.
#include <gtest/gtest.h>

#include <functional>

#include "test_torva_pages_support.h"

namespace kesp::testing {
namespace {

struct GoldenCase {
    const char* file;
    std::int16_t units;
    std::int16_t gradUnits;    // OutputStrGradUnits: 1 tons
    std::int16_t strUnits;     // OutputStrUnits: 0 psi
    std::function<void(TORVA_Input&, PIMO_Input&)> setUp;
};

void Uniform(TORVA_Input& w, std::int16_t entries, double center) {
    w.NumberEntries = entries;
    for (int r = 1; r < entries; ++r) w.EntryCenters[r] = center;
}

// Development mining only, shallow, sound pillars: no warnings at all.
void Development(TORVA_Input& w, PIMO_Input& pimo) {
    w.EntryHeight = 6;
    w.DepthCover = 500;
    w.EntryWidth = 20;
    w.XcutSpacing = 80;
    w.XcutAngle = 90;
    Uniform(w, 4, 80);
    w.BreadthAMZ = 111.8;
    w.ArchFactor = 0.79f;
    w.PillarRec = 0;
    w.LoadingCondition = 0;
    pimo.TULKRegion = 1;
}

// Retreat against one active gob (one active retreat section) at 800 ft.
void RetreatActiveGob(TORVA_Input& w, PIMO_Input& pimo) {
    w.EntryHeight = 7;
    w.DepthCover = 800;
    w.EntryWidth = 20;
    w.XcutSpacing = 100;
    w.XcutAngle = 90;
    Uniform(w, 5, 70);
    w.BreadthAMZ = 141.4;
    w.ArchFactor = 0.71f;
    w.PillarRec = 1;
    w.LoadingCondition = 1;
    w.ActiveGob = {300, 21};
    pimo.TULKRegion = 0;
}

// Retreat beside one side gob with a barrier and a slab cut, deep cover, angled crosscuts,
// a breadth entered by hand and a steeper side abutment.
void OneSideGobBarrier(TORVA_Input& w, PIMO_Input& pimo) {
    w.EntryHeight = 6;
    w.DepthCover = 1100;
    w.EntryWidth = 18;
    w.XcutSpacing = 70;
    w.XcutAngle = 75;
    Uniform(w, 4, 60);
    w.BreadthAMZ = 150;
    w.AutoAMZ = 0;
    w.ArchFactor = 0.49f;
    w.PillarRec = 1;
    w.LoadingCondition = 2;
    w.ActiveGob = {400, 21};
    w.SideGob1 = {800, 25, 100, 20};
    pimo.TULKRegion = 4;
}

// Metric retreat between two side gobs, rows A and B left in the side gobs, the first pillar
// row left in place, a slab cut from the second barrier only.
void TwoSideGobsRowsMetric(TORVA_Input& w, PIMO_Input& pimo) {
    w.EntryHeight = 2.2;
    w.DepthCover = 350;
    w.EntryWidth = 6;
    w.XcutSpacing = 30;
    w.XcutAngle = 90;
    Uniform(w, 6, 24);
    w.BreadthAMZ = 95;
    w.ArchFactor = 0.5f;
    w.PillarRec = 1;
    w.LoadingCondition = 3;
    w.ActiveGob = {150, 21};
    w.SideGob1 = {200, 21, 30, 0};
    w.SideGob2 = {200, 21, 30, 8};
    w.LeftPillars.RowA = 1;
    w.LeftPillars.WidthA = 10;
    w.LeftPillars.RowB = 1;
    w.LeftPillars.WidthB = 12;
    w.LeftPillars.PillarLeft[1] = 1;
    pimo.TULKRegion = 1;
}

// Retreat beside one side gob while the active gob has no extent yet; slender pillars.
void ZeroActiveExtent(TORVA_Input& w, PIMO_Input& pimo) {
    w.EntryHeight = 12;
    w.DepthCover = 640;
    w.EntryWidth = 20;
    w.XcutSpacing = 60;
    w.XcutAngle = 90;
    Uniform(w, 4, 60);
    w.BreadthAMZ = 126.5;
    w.ArchFactor = 0.74f;
    w.AutoArch = 0;
    w.PillarRec = 1;
    w.LoadingCondition = 2;
    w.ActiveGob = {0, 21};
    w.SideGob1 = {500, 21, 60, 0};
    pimo.TULKRegion = 1;
}

const GoldenCase kCases[] = {
    {"torva_development_psi_tons.txt", 0, 1, 0, Development},
    {"torva_active_gob_psf_tons.txt", 0, 1, 1, RetreatActiveGob},
    {"torva_one_side_gob_psi_lbs.txt", 0, 0, 0, OneSideGobBarrier},
    {"torva_two_side_gobs_rows_metric.txt", 1, 1, 0, TwoSideGobsRowsMetric},
    {"torva_zero_active_extent.txt", 0, 1, 0, ZeroActiveExtent},
};

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesByteForByte) {
    const GoldenCase& c = GetParam();
    PageBench b(c.units);
    b.settings.options.OutputStrGradUnits = c.gradUnits;
    b.settings.options.OutputStrUnits = c.strUnits;
    c.setUp(b.work(), b.project.work.WorkPIMO1);
    ASSERT_TRUE(b.Solve()) << b.box.shown;
    b.WriteAllPages();
    const std::string actual = b.Report();
    const std::string golden = ReadFileBytes(GoldenPath(c.file));
    if (actual != golden) WriteActual(c.file, actual);
    EXPECT_EQ(actual, golden) << "actual text written to " << KESP_TEST_OUTPUT_DIR << "/" << c.file;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenReport, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& i) {
                             std::string n = i.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace kesp::testing
