// Whole TORVA reports, byte for byte, for solves that together reach every section of the five
// pages: development only, retreat against one active gob, one side gob with a barrier, two side
// gobs with rows A and B and pillars left in place, a zero active-gob extent; loads and stresses
// in tons/psi, tons/psf, lbs/psi and metric units.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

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

// The panel every case lays out: seam, cover, entries and crosscuts, breadth, arch factor, the
// mining plan and the region of the immediate roof.
struct Panel {
    double height, depth, width, xcutSpacing, xcutAngle;
    std::int16_t entries;
    double centers, breadth;
    float arch;
    std::int16_t pillarRec, loading, tulkRegion;
};

void Lay(TORVA_Input& w, PIMO_Input& pimo, const Panel& p) {
    w.EntryHeight = p.height;
    w.DepthCover = p.depth;
    w.EntryWidth = p.width;
    w.XcutSpacing = p.xcutSpacing;
    w.XcutAngle = p.xcutAngle;
    w.NumberEntries = p.entries;
    for (int r = 1; r < p.entries; ++r) w.EntryCenters[r] = p.centers;
    w.BreadthAMZ = p.breadth;
    w.ArchFactor = p.arch;
    w.PillarRec = p.pillarRec;
    w.LoadingCondition = p.loading;
    pimo.TULKRegion = p.tulkRegion;
}

// Development mining only, shallow, sound pillars: no warnings at all.
void Development(TORVA_Input& w, PIMO_Input& pimo) {
    Lay(w, pimo, {.height = 6, .depth = 500, .width = 20, .xcutSpacing = 80, .xcutAngle = 90, .entries = 4,
                  .centers = 80, .breadth = 111.8, .arch = 0.79f, .pillarRec = 0, .loading = 0, .tulkRegion = 1});
}

// Retreat against one active gob (one active retreat section) at 800 ft.
void RetreatActiveGob(TORVA_Input& w, PIMO_Input& pimo) {
    Lay(w, pimo, {.height = 7, .depth = 800, .width = 20, .xcutSpacing = 100, .xcutAngle = 90, .entries = 5,
                  .centers = 70, .breadth = 141.4, .arch = 0.71f, .pillarRec = 1, .loading = 1, .tulkRegion = 0});
    w.ActiveGob = {300, 21};
}

// Retreat beside one side gob with a barrier and a slab cut, deep cover, angled crosscuts,
// a breadth entered by hand and a steeper side abutment.
void OneSideGobBarrier(TORVA_Input& w, PIMO_Input& pimo) {
    Lay(w, pimo, {.height = 6, .depth = 1100, .width = 18, .xcutSpacing = 70, .xcutAngle = 75, .entries = 4,
                  .centers = 60, .breadth = 150, .arch = 0.49f, .pillarRec = 1, .loading = 2, .tulkRegion = 4});
    w.AutoAMZ = 0;
    w.ActiveGob = {400, 21};
    w.SideGob1 = {800, 25, 100, 20};
}

// Metric retreat between two side gobs, rows A and B left in the side gobs, the first pillar
// row left in place, a slab cut from the second barrier only.
void TwoSideGobsRowsMetric(TORVA_Input& w, PIMO_Input& pimo) {
    Lay(w, pimo, {.height = 2.2, .depth = 350, .width = 6, .xcutSpacing = 30, .xcutAngle = 90, .entries = 6,
                  .centers = 24, .breadth = 95, .arch = 0.5f, .pillarRec = 1, .loading = 3, .tulkRegion = 1});
    w.ActiveGob = {150, 21};
    w.SideGob1 = {200, 21, 30, 0};
    w.SideGob2 = {200, 21, 30, 8};
    w.LeftPillars.RowA = 1;
    w.LeftPillars.WidthA = 10;
    w.LeftPillars.RowB = 1;
    w.LeftPillars.WidthB = 12;
    w.LeftPillars.PillarLeft[1] = 1;
}

// Retreat beside one side gob while the active gob has no extent yet; slender pillars.
void ZeroActiveExtent(TORVA_Input& w, PIMO_Input& pimo) {
    Lay(w, pimo, {.height = 12, .depth = 640, .width = 20, .xcutSpacing = 60, .xcutAngle = 90, .entries = 4,
                  .centers = 60, .breadth = 126.5, .arch = 0.74f, .pillarRec = 1, .loading = 2, .tulkRegion = 1});
    w.AutoArch = 0;
    w.ActiveGob = {0, 21};
    w.SideGob1 = {500, 21, 60, 0};
}

const GoldenCase kCases[] = {
    {"torva_development_psi_tons.txt", 0, 1, 0, Development},
    {"torva_active_gob_psf_tons.txt", 0, 1, 1, RetreatActiveGob},
    {"torva_one_side_gob_psi_lbs.txt", 0, 0, 0, OneSideGobBarrier},
    {"torva_two_side_gobs_rows_metric.txt", 1, 1, 0, TwoSideGobsRowsMetric},
    {"torva_zero_active_extent.txt", 0, 1, 0, ZeroActiveExtent},
};

// Solves the case and writes every page; `report` receives the whole text.
::testing::AssertionResult SolvedReport(const GoldenCase& c, std::string& report) {
    PageBench b(c.units);
    b.settings.options.OutputStrGradUnits = c.gradUnits;
    b.settings.options.OutputStrUnits = c.strUnits;
    c.setUp(b.work(), b.project.work.WorkPIMO1);
    if (!b.Solve()) return ::testing::AssertionFailure() << b.box.shown;
    b.WriteAllPages();
    report = b.Report();
    return ::testing::AssertionSuccess();
}

void ExpectLines(const std::string& report, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(report.find(line), std::string::npos) << line;
}

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesByteForByte) {
    const GoldenCase& c = GetParam();
    std::string actual;
    ASSERT_TRUE(SolvedReport(c, actual));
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

// Values of three golden reports worked out by hand from the pillar mechanics, so that the golden
// texts do not merely repeat what the code printed.
TEST(GoldenReport, HandWorkedValues) {
    {
        // 60 x 60 ft pillars on 80 ft centres, h = 6 ft, H = 500 ft, B = 111.8 ft, Fpa = 0.79:
        // Sp = 900 x (0.64 + 0.54 x 10 - 0.18 x 3600 / 360) = 3816 psi; LBC = 3816 x 144 x 3600
        // lbf = 989107 tons; capacity 3 x 111.8 / 80 x LBC = 4.146826E+06 tons; tributary load
        // 162 x 500 x 111.8 x 240 lbf = 1.086696E+06 tons; SF = 4.146826 / (0.79 x 1.086696) = 4.83;
        // extraction ratio 1 - 3600 / 6400 = 0.4375.
        std::string r;
        ASSERT_TRUE(SolvedReport(kCases[0], r));
        ExpectLines(r, {"Development..................................  4.83\r\n",
                        "Extraction Ratio within the Pillar System.........0.44\r\n",
                        "Tributary Area Load on the Pillar System..........1.09E+06 (tons)\r\n",
                        "Tributary Area*...................................8.58E+05\r\n",
                        "     1      3.60E+03       3816.00      9.89E+05\r\n",
                        "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: 4.15E+06 (tons)\r\n"});
    }
    {
        // H = 800 ft, W = 280 ft, B = 141.4 ft, active gob 300 ft at 21 degrees, Fpa = 0.71.
        // Front abutment per foot: 162 x (800 x 150 - 300^2 / (8 tan 21)) = 14692200 lbf = 7346 tons.
        // D = 9.3 x sqrt(800) = 263.05; R = 1 - (121.65 / 263.05)^3 = 0.901. The gob is wider than
        // the zone (280 < 300): hb = 800 - 140 / tan 21 = 435.29, hw = 364.71; load =
        // 2 x (140 x 435.29 x 70 + 140 x 364.71 x 140 / 3) x 162 x R = 1.9411E+09 lbf, times 0.71 =
        // 6.89E+05 tons. Strength 900 x 144 x (0.64 + 0.54 x 50 / 7 - 0.18 x 2500 / 560) =
        // 478686.86 psf. Capacity 4 x 141.4 / 100 x 4000 x Sp = 5.4149E+06 tons; retreat SF =
        // 5.4149 / (0.71 x 2.5656 + 0.6891) = 2.16.
        std::string r;
        ASSERT_TRUE(SolvedReport(kCases[1], r));
        ExpectLines(r, {"Retreat......................................  2.16\r\n",
                        "Front Abutment Load...............................7346 (tons)/(ft)\r\n",
                        "R-FACTOR For Front Abutment.......................0.901\r\n",
                        "Front abutment load*..............................6.89E+05\r\n",
                        "     1      4.00E+03     478686.86      9.57E+05\r\n",
                        "TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: 5.41E+06 (tons)\r\n"});
    }
    {
        // Metric: the default strength 900 / 145.0377 = 6.205286 MPa is 6205.286 kPa. Pillars
        // 18 x 24 m, h = 2.2 m: Sp = 6205.286 x (0.64 + 0.54 x 18 / 2.2 - 0.18 x 324 / 52.8) =
        // 24533.43 kPa, LBC = 432 Sp = 1.06E+07 kN; a 30 m barrier: 6205.286 x (0.64 + 0.54 x 30 /
        // 2.2) = 49664.83 kPa. Panel 5 x 24 = 120 m, retreat area 95 x 96 = 9120 m2 (row 1 left).
        // Remnants: the zone's gob width 96 + 8 = 104 m is narrower than the 150 m gob, so the
        // remnant length is 52 m; 52 x 30 x 49664.83 = 7.75E+07 kN (row A adds no excess), and
        // 52 x 22 x 6205.286 x (0.64 + 0.54 x 10) = 4.29E+07 plus 52 / 30 of row B's excess.
        std::string r;
        ASSERT_TRUE(SolvedReport(kCases[3], r));
        ExpectLines(r, {"Pillar System Area for Retreat....................9120.0 (m)*(m)\r\n",
                        "     1      4.32E+02      24533.43      1.06E+07\r\n",
                        "  First       30.00       49664.83          1.42E+08*\r\n",
                        "  First        30.0       52.00            7.75E+07*\r\n",
                        " Second        22.0       52.00            4.68E+07**\r\n"});
    }
}

}  // namespace
}  // namespace kesp::testing
