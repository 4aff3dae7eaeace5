// The pillars of the section as strong as the pillar model says: each pillar's cells keep the
// strip law's shape, and their average strength is (1 - e) times the pillar model's strength.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "section_fixture.h"
#include "stressengine/pillar_calibration.h"
#include "stressengine/pimozub.h"

using namespace kesp;
using namespace kesp::stress;
using namespace kesp::stress::test;

namespace {

constexpr double kExtraction = 0.25;

// A row of solid coal, two equal pillars `pillarCells` long between openings of 10 cells, and
// solid coal again, 6 ft high; the other row unmined coal. The pillars are `widthAcross` ft wide
// across the section.
SeamSection TwoPillars(int pillarCells, double widthAcross, double cellSize = 2) {
    std::vector<CellMaterial> row(20, CellMaterial::Coal);
    for (int p = 0; p < 2; ++p) {
        row.insert(row.end(), 10, CellMaterial::Open);
        row.insert(row.end(), static_cast<std::size_t>(pillarCells), CellMaterial::PillarCoal);
    }
    row.insert(row.end(), 10, CellMaterial::Open);
    row.insert(row.end(), 20, CellMaterial::Coal);
    SeamSection s;
    s.cellSize = cellSize;
    s.rows[0] = {row, 600, 6, kExtraction, widthAcross};
    s.rows[1] = {std::vector<CellMaterial>(row.size(), CellMaterial::Coal), 800, 6, 0};
    CalibratePillars(s);
    return s;
}

struct StrengthCase {
    const char* name;
    int pillarCells;     // 2 ft cells: the pillar's length in the section is twice this
    double widthAcross;  // ft
    double modelStrength;  // S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)), S1 900 psi, h 6 ft, worked by hand
};

const StrengthCase kStrengthCases[] = {
    {"square 40 x 40",                    20,    40, 2736.0},
    {"1:2, long in the section",          40,    40, 3276.0},
    {"1:2, long across the section",      20,    80, 3276.0},
    {"1:4, 20 x 80",                      10,    80, 2061.0},
    {"1:4, 80 x 20",                      40,    20, 2061.0},
    {"strip, 60 ft across 10,000 ft",     30, 10000, 5426.28},
    {"odd cell count, 42 x 62",           21,    62, 900 * (0.64 + 0.54 * 42 / 6 - 0.18 * 42 * 42 / (62 * 6.0))},
};

TEST(PillarCalibration, EachPillarsAverageStrengthIsThePillarModelsTimesOneLessExtraction) {
    for (const StrengthCase& c : kStrengthCases) {
        const SeamSection s = TwoPillars(c.pillarCells, c.widthAcross);
        ASSERT_EQ(s.pillars.size(), 2u) << c.name;
        const std::vector<CellLaw> laws = BuildCellLaws(s);
        for (const PillarSpan& p : s.pillars) {
            EXPECT_EQ(p.last - p.first + 1, static_cast<std::size_t>(c.pillarCells)) << c.name;
            double sum = 0;
            for (std::size_t i = p.first; i <= p.last; ++i) sum += laws[i].peak;
            const double average = sum / c.pillarCells;
            const double target = (1 - kExtraction) * c.modelStrength;
            EXPECT_NEAR(average, target, 1e-3 * target) << c.name;
            EXPECT_NEAR(p.targetStrength, target, 1e-3 * target) << c.name;
            EXPECT_EQ(p.width, std::min(c.widthAcross, 2.0 * c.pillarCells)) << c.name;
            EXPECT_EQ(p.length, std::max(c.widthAcross, 2.0 * c.pillarCells)) << c.name;
            // The strip law's shape: weakest at the ribs, rising to the core, the strip strength
            // of each cell times one factor.
            const std::size_t core = (p.first + p.last) / 2;
            EXPECT_LT(laws[p.first].peak, laws[core].peak) << c.name;
            EXPECT_DOUBLE_EQ(laws[p.first].peak, laws[p.last].peak) << c.name;
            EXPECT_DOUBLE_EQ(laws[p.first].peak, p.factor * CoalPeakStrength(s.CoalStrength(0), kExtraction, 6, 1)) << c.name;
        }
    }
}

// The pillar model's plan of a pillar between angled crosscuts, at the row's coal strength: the
// crosscuts' angle t, width We and spacing Cc make the pillar L' = (Cc - We / sin t) sin t long
// between them and w' = w / sin t wide along them; w and l are w and L' / sin t, or L' and w'
// when L' <= w. Without a spacing (a section built by hand) the pillar stands between crosscuts
// its run of cells plus We apart.
struct PlanCase {
    const char* name;
    int pillarCells;        // 2 ft cells
    double widthAcross;     // w, ft
    double crosscutWidth;   // We, ft
    double crosscutSpacing; // Cc, ft (0: the run plus We)
    double angle;           // t, degrees
    double coalStrength;    // S1, psi
    double minDim, maxDim;  // the pillar model's w and l, worked by hand
    double modelStrength;   // S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)), h 6 ft
};

const double kSin60 = std::sqrt(3.0) / 2, kSin45 = std::sqrt(0.5), kSin75 = (std::sqrt(6.0) + std::sqrt(2.0)) / 4;

const PlanCase kPlanCases[] = {
    // 80 ft centres and crosscuts, 20 ft entries at 60 degrees: the pillar model's 49.28 x 69.28 ft.
    {"60 deg, shorter than wide",       30, 60, 20,  80, 60,  900, 80 * kSin60 - 20, 60 / kSin60,       3621.345172},
    {"60 deg at 1,200 psi",             30, 60, 20,  80, 60, 1200, 80 * kSin60 - 20, 60 / kSin60,       4828.460229},
    {"75 deg, longer than wide",        40, 40, 20, 100, 75,  900, 40,                100 - 20 / kSin75, 3271.195343},
    {"45 deg, a wide pillar",           20, 80, 20,  60, 45,  900, 60 * kSin45 - 20,  80 / kSin45,       2272.512172},
    {"45 deg, spacing from the run",    20, 80, 20,   0, 45,  900, 60 * kSin45 - 20,  80 / kSin45,       2272.512172},
    // Square crosscuts: 60 x 60 ft at 1,200 psi.
    {"square at 1,200 psi",             30, 60, 20,  80, 90, 1200, 60,                60,                5088.0},
    // The spacing, not the run of cells (a 59 ft pillar in 2 ft cells is 60 ft long in the section).
    {"spacing 79 ft, run 60 ft",        30, 60, 20,  79, 90,  900, 59,                60,                3788.55},
    {"square, no crosscut width",       40, 40,  0,   0, 90,  900, 40,                80,                3276.0},
};

TEST(PillarCalibration, TheCrosscutsAndTheRowsCoalStrengthGiveThePillarModelsPlanAndStrength) {
    for (const PlanCase& c : kPlanCases) {
        SeamSection s = TwoPillars(c.pillarCells, c.widthAcross);
        s.rows[0].crosscutAngle = c.angle;
        s.rows[0].crosscutWidth = c.crosscutWidth;
        s.rows[0].crosscutSpacing = c.crosscutSpacing;
        s.rows[0].coalStrength = c.coalStrength;
        CalibratePillars(s);
        ASSERT_EQ(s.pillars.size(), 2u) << c.name;
        const std::vector<CellLaw> laws = BuildCellLaws(s);
        for (const PillarSpan& p : s.pillars) {
            EXPECT_NEAR(p.width, c.minDim, 1e-9) << c.name;
            EXPECT_NEAR(p.length, c.maxDim, 1e-9) << c.name;
            const double target = (1 - kExtraction) * c.modelStrength;
            EXPECT_NEAR(p.targetStrength, target, 1e-6) << c.name;
            double sum = 0;
            for (std::size_t i = p.first; i <= p.last; ++i) sum += laws[i].peak;
            EXPECT_NEAR(sum / c.pillarCells, target, 1e-9 * target) << c.name;
        }
    }
}

// The row's coal strength is that of all its coal: the solid coal beside the pillars keeps the
// strip law at that strength, and each pillar's factor is the same at any strength.
TEST(PillarCalibration, TheRowsCoalStrengthIsItsSolidCoalsToo) {
    const SeamSection standard = TwoPillars(30, 60);
    SeamSection strong = standard;
    strong.rows[0].coalStrength = 1200;
    CalibratePillars(strong);
    const std::vector<CellLaw> before = BuildCellLaws(standard), after = BuildCellLaws(strong);
    // Cell 20 of row 0, solid coal 1 ft from the first entry.
    EXPECT_DOUBLE_EQ(after[19].peak, 0.75 * 1200 * (0.64 + 2.16 * 1 / 6));
    EXPECT_DOUBLE_EQ(after[19].peak, before[19].peak * 1200 / 900);
    EXPECT_DOUBLE_EQ(strong.pillars[0].factor, standard.pillars[0].factor);
    EXPECT_DOUBLE_EQ(strong.pillars[0].targetStrength, standard.pillars[0].targetStrength * 1200 / 900);
    EXPECT_EQ(strong.CoalStrength(1), kCoalStrength);
}

// Solid coal, and a run of pillar coal at an end of its row or touching solid coal, keep the
// strip law; without a pillar width no pillar is calibrated at all.
TEST(PillarCalibration, SolidCoalAndRowsWithoutAPillarWidthKeepTheStripLaw) {
    SeamSection s = TwoPillars(20, 40);
    // A pillar-coal run at the row's end and one against solid coal.
    std::vector<CellMaterial>& row = s.rows[0].cells;
    std::fill(row.begin(), row.begin() + 5, CellMaterial::PillarCoal);
    row.insert(row.end(), {CellMaterial::Open, CellMaterial::PillarCoal, CellMaterial::PillarCoal, CellMaterial::Coal,
                           CellMaterial::Open});
    s.rows[1].cells.resize(row.size(), CellMaterial::Coal);
    CalibratePillars(s);
    ASSERT_EQ(s.pillars.size(), 2u);
    EXPECT_EQ(s.pillars[0].first, 30u);
    EXPECT_EQ(s.pillars[1].first, 60u);

    SeamSection strip = s;
    strip.rows[0].pillarWidth = 0;
    CalibratePillars(strip);
    EXPECT_TRUE(strip.pillars.empty());

    const std::vector<CellLaw> calibrated = BuildCellLaws(s), plain = BuildCellLaws(strip);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const bool inPillar = i < row.size() && std::any_of(s.pillars.begin(), s.pillars.end(), [&](const PillarSpan& p) {
                                  return i >= p.first && i <= p.last;
                              });
        if (inPillar) EXPECT_LT(calibrated[i].peak, plain[i].peak) << i;
        else EXPECT_EQ(calibrated[i].peak, plain[i].peak) << i;
    }
    // The strip law itself: (1 - e) S1 (0.64 + 2.16 x / h), the first pillar cell 1 ft from its rib.
    EXPECT_DOUBLE_EQ(plain[30].peak, 0.75 * 900 * (0.64 + 2.16 * 1 / 6));
}

// The engine's pillars as the program's files give them: the width of line 4 calibrates every
// pillar of the active row; a file of the first form (line 4 empty) is read and solved as before.
TEST(PillarCalibration, TheInputsPillarWidthCalibratesTheActiveRowsPillars) {
    const EngineInput in = GobSolidInput(100, 2);
    ASSERT_EQ(in.pillarWidth, 60);
    const SeamSection s = SectionFromInput(in, false);
    ASSERT_FALSE(s.pillars.empty());
    std::size_t first = 0, last = 0;
    ASSERT_TRUE(CriticalPillar(in, first, last));
    const auto critical = std::find_if(s.pillars.begin(), s.pillars.end(), [&](const PillarSpan& p) {
        return p.first == first && p.last == last;
    });
    ASSERT_NE(critical, s.pillars.end()) << "the critical pillar is calibrated";
    // 60 x 60 ft, 7 ft high: S1 (0.64 + 0.54 x 60 / 7 - 0.18 x 60 / 7).
    EXPECT_NEAR(critical->targetStrength, 0.75 * 900 * (0.64 + 0.36 * 60 / 7.0), 1e-9);
    for (const PillarSpan& p : s.pillars) {
        EXPECT_EQ(p.row, 0u);
        EXPECT_EQ(p.last - p.first + 1, 30u);
    }
    // The single-seam section has the same pillars.
    EXPECT_EQ(SectionFromInput(in, true).pillars.size(), s.pillars.size());

    EngineInput firstForm = in;
    firstForm.pillarWidth = 0;
    EXPECT_TRUE(SectionFromInput(firstForm, false).pillars.empty());
}

// The log names each pillar's calibration, so that the solve can be reproduced from it, or says
// that the pillars keep the strip law.
TEST(PillarCalibration, TheLogNamesEachPillarsCalibration) {
    const auto folder = Folder("pillar_log");
    EngineInput in = GobSolidInput(100, 10);
    in.depth = {1500, 1600};  // deep enough for the critical pillar to yield
    const auto in2 = folder / "run.in2";
    WriteFile(in2, In2Text(in));
    ASSERT_EQ(PIMOZub(in2.string()), 0);
    const std::string out = ReadFile(std::filesystem::path(in2).replace_extension(".out"));
    EXPECT_NE(out.find("Pillar width across the section 60 ft (row 1)"), std::string::npos) << out;
    // Cells 14 to 19 of row 1: 60 ft by 60 ft, 7 ft high, target (1 - 0.25) x 900 x (0.64 + 0.36 x
    // 60 / 7); the strip strength of its six 10 ft cells averages 0.64 + 2.16 x 15 / 7 of S1, so
    // the factor is 3.725714 / 5.268571.
    EXPECT_NE(out.find("Pillar 2: row 1, cells 14 to 19, w 60 ft, l 60 ft, h 7 ft; target average strength 2514.857 "
                       "psi, factor 0.7071584\r\n"),
              std::string::npos)
        << out;
    std::size_t first = 0, last = 0;
    ASSERT_TRUE(CriticalPillar(in, first, last));
    // Cells of the critical pillar at their peak: a strain safety factor (column 8 of the .dat
    // file, row 1 after its 32 header lines) of 1 or less.
    auto yielded = [&] {
        const std::vector<std::string> dat = Lines(ReadFile(std::filesystem::path(in2).replace_extension(".dat")));
        int count = 0;
        for (std::size_t i = first; i <= last; ++i) count += Numbers(dat[32 + i])[7] <= 1 + 1e-6 ? 1 : 0;
        return count;
    };
    const int calibratedYield = yielded();

    in.pillarWidth = 0;
    WriteFile(in2, In2Text(in));
    ASSERT_EQ(PIMOZub(in2.string()), 0);
    const std::string plain = ReadFile(std::filesystem::path(in2).replace_extension(".out"));
    EXPECT_NE(plain.find("Pillar width: not given (line 4 of the input file is empty), so the pillars keep the strip "
                         "strength"),
              std::string::npos)
        << plain;
    EXPECT_EQ(plain.find("Pillar 1:"), std::string::npos);
    EXPECT_GT(calibratedYield, yielded()) << "the calibrated pillar, weaker, yields further into its core";
}

}  // namespace
