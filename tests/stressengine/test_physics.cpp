#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "section_fixture.h"
#include "stressengine/gob_calibration.h"
#include "stressengine/kernel.h"
#include "stressengine/solver.h"

using namespace kesp::stress;
using namespace kesp::stress::test;

namespace {

const double kEPrime = MaterialConstants{}.PlaneStrainModulus();

SeamSection UniformSection(std::size_t n, double cellSize, CellMaterial fill, double depth = 500) {
    SeamSection s;
    s.cellSize = cellSize;
    s.rows[0] = {std::vector<CellMaterial>(n, fill), depth, 7, 0};
    s.rows[1] = {std::vector<CellMaterial>(n, fill), depth + 100, 5, 0};
    return s;
}

EngineRun Solve(const EngineInput& in) {
    EngineRun run;
    run.input = in;
    run.section = SectionFromInput(in, false);
    run.single = SolveSection(SectionFromInput(in, true));
    run.multiple = SolveSection(run.section);
    EXPECT_TRUE(run.single.report.converged);
    EXPECT_TRUE(run.multiple.report.converged);
    return run;
}

TEST(InfluenceKernel, SymmetricRelievesItsOwnCellAndSumsToZeroAlongARow) {
    const double c = 2;
    EXPECT_DOUBLE_EQ(InfluenceCoefficient(0, 0, c, kEPrime), -kEPrime / (std::numbers::pi * c));
    for (double x : {0.0, 2.0, 6.0, 50.0})
        for (double y : {0.0, 10.0, 100.0}) {
            if (x == 0 && y == 0) continue;
            const double k = InfluenceCoefficient(x, y, c, kEPrime);
            EXPECT_DOUBLE_EQ(InfluenceCoefficient(-x, y, c, kEPrime), k);
            EXPECT_DOUBLE_EQ(InfluenceCoefficient(x, -y, c, kEPrime), k);
        }
    // Far from the cell the closure acts as a climb dislocation dipole: directly above or below it
    // the stress is relieved by E' c 6 / (8 pi y^2); along the row it is raised by E' c / (4 pi x^2).
    for (double d : {100.0, 400.0}) {
        EXPECT_NEAR(InfluenceCoefficient(0, d, c, kEPrime), -6 * kEPrime * c / (8 * std::numbers::pi * d * d),
                    1e-3 * kEPrime * c / (d * d));
        EXPECT_NEAR(InfluenceCoefficient(d, 0, c, kEPrime), kEPrime * c / (4 * std::numbers::pi * d * d),
                    1e-3 * kEPrime * c / (d * d));
    }
    // A uniform closure of a whole row changes no stress: the sums over growing rows tend to zero.
    for (double y : {0.0, 100.0}) {
        double previous = INFINITY;
        for (int m : {10, 100, 1000, 10000}) {
            double sum = 0;
            for (int j = -m; j <= m; ++j) sum += InfluenceCoefficient(j * c, y, c, kEPrime);
            EXPECT_LT(std::abs(sum), previous) << y << " " << m;
            previous = std::abs(sum);
        }
        EXPECT_LT(previous, 1e-3 * std::abs(InfluenceCoefficient(0, 0, c, kEPrime)));
    }
}

TEST(InfluenceKernel, FastProductEqualsTheDirectSums) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (std::size_t n : {5u, 64u, 65u, 300u, 1000u}) {
        const auto same = KernelRow(n, 2, 0, kEPrime), cross = KernelRow(n, 2, 37, kEPrime);
        const TwoRowOperator op(n, same, cross);
        std::vector<double> x(2 * n), y(2 * n);
        for (double& v : x) v = u(random);
        op.Apply(x.data(), y.data());
        double scale = 0, error = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t row = 0; row < 2; ++row) {
                double s = 0;
                for (std::size_t j = 0; j < n; ++j) {
                    const std::size_t o = i > j ? i - j : j - i;
                    s += same[o] * x[row * n + j] + cross[o] * x[(1 - row) * n + j];
                }
                scale = std::max(scale, std::abs(s));
                error = std::max(error, std::abs(s - y[row * n + i]));
            }
        EXPECT_LT(error, 1e-12 * scale) << n;
    }
}

TEST(CellLaws, LocalSolveAndEnergyAgreeWithTheStress) {
    const MaterialConstants k;
    const std::vector<CellLaw> laws = {
        {LawKind::Open, 0, 0, 0, 0},
        {LawKind::Coal, 562.5, 3e5 / 7, 900, 0},  // elastic, then yielding at 900 psi
        {LawKind::Coal, 1700, 3e5 / 7, 1200, 0},  // already past its strength
        {LawKind::Gob, 0, k.gobModulus / 5, 0, k.gobMaxStrain * 5},
        {LawKind::Rigid, 562.5, 1e9, 0, 0},
    };
    const double kappa = kEPrime / (std::numbers::pi * 2);
    for (std::size_t l = 0; l < laws.size(); ++l)
        for (double rhs : {-500.0, 0.0, 300.0, 800.0, 5000.0, 40000.0}) {
            const double d = LawSolveLocal(laws[l], rhs, kappa);
            EXPECT_NEAR(LawStress(laws[l], d) + kappa * d, rhs, 1e-9 * std::max(1.0, std::abs(rhs))) << l << " " << rhs;
            if (laws[l].kind == LawKind::Gob) {
                EXPECT_LT(d, laws[l].maxClosure);
            }
            // The energy's slope is the stress (away from the gob's kink at zero closure).
            const double h = 1e-7;
            if (std::abs(d) < 10 * h) continue;
            const double slope = (LawEnergy(laws[l], d + h) - LawEnergy(laws[l], d - h)) / (2 * h);
            EXPECT_NEAR(slope, LawStress(laws[l], d), 1e-4 * std::max(1.0, std::abs(LawStress(laws[l], d))))
                << l << " " << rhs;
        }
}

TEST(SeamPhysics, OpenSlotBetweenRigidCellsClosesLikeTheCrack) {
    // Closure at the centre of a slot of half-width a under sigma0: 4 sigma0 a / E'.
    for (int cells : {26, 40, 101}) {
        SeamSection s = UniformSection(cells + 20, 2, CellMaterial::Rigid);
        for (int i = 10; i < 10 + cells; ++i) s.rows[0].cells[i] = CellMaterial::Open;
        s.rows[1].depth = 5000;  // the other row out of reach
        const SectionSolution sol = SolveSection(s);
        ASSERT_TRUE(sol.report.converged);
        const double peak = *std::max_element(sol.closure.begin(), sol.closure.begin() + cells + 20);
        const double expected = 4 * 1.125 * 500 * (cells * 2 / 2.0) / kEPrime;
        EXPECT_NEAR(peak / expected, 1.0, 0.02) << cells;
    }
}

TEST(SeamPhysics, LongRowOfPillarsCarriesTheTributaryStress) {
    // 10-cell entries and 30-cell pillars over 2000 cells: the middle pillars carry sigma0 / 0.75.
    SeamSection s = UniformSection(2000, 2, CellMaterial::PillarCoal);
    for (std::size_t i = 0; i < 2000; ++i)
        if (i % 40 < 10) s.rows[0].cells[i] = CellMaterial::Open;
    const SectionSolution sol = SolveSection(s);
    ASSERT_TRUE(sol.report.converged);
    double sum = 0;
    int count = 0;
    for (std::size_t i = 960; i < 1040; ++i)
        if (s.rows[0].cells[i] == CellMaterial::PillarCoal) {
            sum += sol.stress[i];
            ++count;
        }
    EXPECT_NEAR(sum / count / (1.125 * 500 / 0.75), 1.0, 0.01);
}

struct OracleCase {
    const char* name;
    SeamSection section;
};

std::vector<OracleCase> OracleCases() {
    std::vector<OracleCase> cases;
    cases.push_back({"gob-solid, active over", SectionFromInput(GobSolidInput(100, 10), false)});
    cases.push_back({"gob-solid, active under", SectionFromInput(GobSolidInput(100, 10, false), false)});
    cases.push_back({"gob-solid single seam", SectionFromInput(GobSolidInput(150, 10), true)});
    cases.push_back({"remnant", SectionFromInput(RemnantInput(10), false)});
    cases.push_back({"deep, calibrated pillars yielding", SectionFromInput(GobSolidInput(60, 8, true, 1800), false)});
    EngineInput strip = GobSolidInput(60, 8, true, 1800);
    strip.pillarWidth = 0;
    cases.push_back({"deep, strip-law pillars yielding", SectionFromInput(strip, false)});
    // Seams closer than one cell: the rows are taken a cell apart, and both solvers still converge.
    cases.push_back({"interburden below the cell size", SectionFromInput(GobSolidInput(5, 10), false)});
    EngineInput minedOut = GobSolidInput(100, 10);
    minedOut.codes[1] = std::string(static_cast<std::size_t>(minedOut.cellCount), 'S');
    cases.push_back({"previous seam all gob", SectionFromInput(minedOut, false)});
    SeamSection slot = UniformSection(60, 4, CellMaterial::Rigid);
    for (int i = 15; i < 45; ++i) slot.rows[0].cells[i] = CellMaterial::Open;
    for (int i = 20; i < 40; ++i) slot.rows[1].cells[i] = CellMaterial::Gob;
    cases.push_back({"rigid, open and gob", slot});
    return cases;
}

TEST(SeamSolvers, FastSolverEqualsTheDenseOracle) {
    ASSERT_FALSE(OracleCases()[4].section.pillars.empty()) << "a case with calibrated pillars";
    for (const OracleCase& c : OracleCases()) {
        SolverSettings tight;
        tight.tolerance = 1e-11;
        const SectionSolution fast = SolveSection(c.section, tight);
        const SectionSolution dense = SolveSectionDense(c.section, tight);
        ASSERT_TRUE(fast.report.converged) << c.name;
        ASSERT_TRUE(dense.report.converged) << c.name;
        double dMax = 0, sMax = 0;
        for (std::size_t i = 0; i < fast.closure.size(); ++i) {
            dMax = std::max(dMax, std::abs(dense.closure[i]));
            sMax = std::max(sMax, std::abs(dense.stress[i]));
        }
        for (std::size_t i = 0; i < fast.closure.size(); ++i) {
            EXPECT_NEAR(fast.closure[i], dense.closure[i], 1e-5 * dMax) << c.name << " cell " << i;
            EXPECT_NEAR(fast.stress[i], dense.stress[i], 1e-5 * sMax) << c.name << " cell " << i;
        }
    }
}

TEST(SeamPhysics, DeepNarrowPillarsYieldAtTheirRibsOnly) {
    const EngineInput in = GobSolidInput(100, 2, true, 1500);
    const SeamSection s = SectionFromInput(in, true);
    const SectionSolution sol = SolveSection(s);
    ASSERT_TRUE(sol.report.converged);
    const std::vector<CellLaw> laws = BuildCellLaws(s);
    std::size_t first = 0, last = 0;
    ASSERT_TRUE(CriticalPillar(in, first, last));
    EXPECT_NEAR(sol.stress[last], laws[last].peak, 1e-6 * laws[last].peak);  // the rib has yielded
    const std::size_t core = (first + last) / 2;
    EXPECT_LT(sol.stress[core], laws[core].peak);  // the core has not
    for (std::size_t i = 0; i < s.CellCount(); ++i) EXPECT_LE(sol.stress[i], laws[i].peak * (1 + 1e-9));
}

TEST(MultipleSeamPhysics, CriticalPillarOverTheGobEdgeGainsLessWithMoreInterburden) {
    double previous = INFINITY;
    for (double interburden : {100.0, 150.0, 200.0, 300.0}) {
        const auto summary = PillarSummary(Solve(GobSolidInput(interburden, 2)));
        if (interburden == 100) {
            EXPECT_GT(summary[1], 0);
        }
        EXPECT_LT(summary[1], previous) << interburden;
        previous = summary[1];
    }
}

// The previous seam mined out across the whole section: a row without coal. Its one gob spans
// the row and takes the constants of its width; its law stiffens without bound as the roof comes
// down, so it carries the row without closing past its limit, more in the middle than at the
// ends, where the rock beyond the grid takes the load. The seam below is relieved but stays in
// compression.
TEST(MultipleSeamPhysics, APreviousSeamAllGobCarriesItsRowAndRelievesTheSeamBelow) {
    EngineInput in = GobSolidInput(100, 10);
    const std::size_t n = static_cast<std::size_t>(in.cellCount);
    in.codes[1] = std::string(n, 'S');
    const EngineRun run = Solve(in);
    ASSERT_EQ(run.section.gobs.size(), 1u);
    EXPECT_EQ(run.section.gobs[0].first, 0u);
    EXPECT_EQ(run.section.gobs[0].last, n - 1);
    const std::vector<CellLaw> laws = BuildCellLaws(run.section);
    const double sigma0 = 1.125 * in.depth[1];
    for (std::size_t i = n; i < 2 * n; ++i) {
        EXPECT_GT(run.multiple.stress[i], 0) << i;
        EXPECT_LT(run.multiple.stress[i], sigma0) << i;
        EXPECT_LT(run.multiple.closure[i], laws[i].maxClosure) << i;
    }
    EXPECT_GT(run.multiple.stress[n + n / 2], 0.8 * sigma0);
    EXPECT_LT(run.multiple.stress[2 * n - 1], 0.2 * sigma0);
    for (std::size_t i = 0; i < n; ++i)
        if (in.codes[0][i] == 'A') {
            EXPECT_GT(run.multiple.stress[i], 0) << i;
        }
    // Relieved: the critical pillar loses stress, and more than beside a 500 ft gob with solid
    // coal around it, where it stands in the gob's abutment.
    const double added = PillarSummary(run)[1];
    EXPECT_LT(added, 0);
    EXPECT_LT(added, PillarSummary(Solve(GobSolidInput(100, 10)))[1]);
}

TEST(MultipleSeamPhysics, RemnantPillarCarriesMoreThanItsSingleSeamStress) {
    const EngineInput in = RemnantInput(2);
    const EngineRun run = Solve(in);
    std::size_t remnantCells = 0;
    for (std::size_t i = 0; i < in.codes[0].size(); ++i) {
        // The remnant: the coal between the two gobs of the upper seam.
        const bool inRemnant = in.codes[0][i] == 'J' && i > 100 && i < in.codes[0].size() - 100;
        if (!inRemnant) continue;
        ++remnantCells;
        EXPECT_GT(run.multiple.stress[i], 1.5 * run.single.stress[i]) << i;
    }
    EXPECT_EQ(remnantCells, 30u);
    // Its average: 1.94 sigma0 with one gob law for every panel, 3.83 sigma0 in the pillar model.
    double remnant = 0;
    for (std::size_t i = 250; i < 280; ++i) remnant += run.multiple.stress[i] / 30;
    EXPECT_GT(remnant / (1.125 * 450), 2.2);
    // The active seam's critical pillar under the remnant's edge gains stress when the remnant is
    // close, and less the farther it is (at 150 ft the gobs' relief on either side outweighs it).
    double previous = INFINITY;
    for (double interburden : {30.0, 60.0, 100.0}) {
        EngineInput closer = in;
        closer.depth[0] = closer.depth[1] - interburden;
        const auto summary = PillarSummary(Solve(closer));
        EXPECT_GT(summary[1], 0) << interburden;
        EXPECT_LT(summary[1], previous) << interburden;
        previous = summary[1];
    }
}

// One gob of width W at depth H in solid coal, 5 ft high, the other row unmined 1,000 ft below;
// cells of W / 100, solid coal max(W, H) wide on either side.
struct SinglePanel {
    SeamSection section;
    std::size_t first = 0, last = 0;  // the gob's cells
};

SinglePanel MakeSinglePanel(double depth, double width) {
    const std::size_t gobCells = 100;
    const double cell = width / gobCells;
    const std::size_t margin = static_cast<std::size_t>(std::ceil(std::max(width, depth) / cell));
    SinglePanel p{SinglePanelSection(MaterialConstants{}, depth, 5, gobCells, margin, cell), margin,
                  margin + gobCells - 1};
    EXPECT_TRUE(CalibrateGobs(p.section));
    return p;
}

TEST(GobCalibration, EachGobShedsTheSideAbutmentLoadsOfThePillarModel) {
    const double tan21 = std::tan(21 * std::numbers::pi / 180);
    for (double depth : {300.0, 500.0, 1000.0, 1500.0})
        for (double widthOverDepth : {0.4, 0.7, 1.0, 2.0, 3.0}) {
            const double width = widthOverDepth * depth;
            // The pillar model's two side abutment loads at 21 degrees, psi x ft.
            const double target = width >= 2 * depth * tan21
                                      ? 2 * 1.125 * depth * depth * tan21 / 2
                                      : 2 * 1.125 * (depth * width / 2 - width * width / (8 * tan21));
            const SinglePanel p = MakeSinglePanel(depth, width);
            ASSERT_EQ(p.section.gobs.size(), 1u);
            EXPECT_NEAR(p.section.gobs[0].targetLoad, target, 1e-9 * target);
            const SectionSolution sol = SolveSection(p.section);
            ASSERT_TRUE(sol.report.converged) << depth << " " << width;
            const double shed = LoadNotCarried(p.section, sol.stress, p.first, p.last);
            EXPECT_NEAR(shed / target, 1.0, 0.1) << "H " << depth << " W " << width;

            // The abutment-angle shape: next to nothing at the edges, rising towards the middle.
            const double virgin = 1.125 * depth;
            const std::size_t middle = (p.first + p.last) / 2;
            EXPECT_LT(sol.stress[p.first] / virgin, 0.2) << depth << " " << width;
            EXPECT_LT(sol.stress[p.last] / virgin, 0.2) << depth << " " << width;
            for (std::size_t i = p.first; i < middle; ++i)
                EXPECT_LE(sol.stress[i], sol.stress[i + 1] + 1e-6 * virgin) << depth << " " << width << " " << i;
            // A gob far wider than the abutment zones carries nearly the cover stress in its middle.
            if (widthOverDepth == 3.0) {
                EXPECT_GT(sol.stress[middle] / virgin, 0.85) << depth;
            }
        }
}

TEST(GobCalibration, EveryGobOfARowGetsItsOwnConstants) {
    // Two gobs of one row: 300 ft and 100 ft wide; a 300 ft gob of the other row. Openings at the
    // gobs' ends belong to the gob; a hand-built section keeps the default constants.
    SeamSection s = UniformSection(600, 2, CellMaterial::Coal);
    for (std::size_t i = 100; i < 250; ++i) s.rows[0].cells[i] = CellMaterial::Gob;
    s.rows[0].cells[100] = s.rows[0].cells[249] = CellMaterial::Open;
    for (std::size_t i = 400; i < 450; ++i) s.rows[0].cells[i] = CellMaterial::Gob;
    for (std::size_t i = 200; i < 350; ++i) s.rows[1].cells[i] = CellMaterial::Gob;
    for (std::size_t i = 500; i < 510; ++i) s.rows[1].cells[i] = CellMaterial::Open;  // an entry, no gob
    EXPECT_EQ(BuildCellLaws(s)[101].maxClosure, kGobMaxStrain * 7);
    ASSERT_TRUE(CalibrateGobs(s));
    ASSERT_EQ(s.gobs.size(), 3u);
    const std::size_t spans[3][3] = {{0, 100, 249}, {0, 400, 449}, {1, 200, 349}};
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(s.gobs[g].row, spans[g][0]);
        EXPECT_EQ(s.gobs[g].first, spans[g][1]);
        EXPECT_EQ(s.gobs[g].last, spans[g][2]);
        EXPECT_NEAR(s.gobs[g].shedLoad / s.gobs[g].targetLoad, 1.0, 0.01) << g;
        EXPECT_GT(s.gobs[g].solves, 0);
        // At half its limiting strain a gob carries 5 % of its row's pre-mining stress.
        const double virgin = 1.125 * s.rows[spans[g][0]].depth;
        EXPECT_NEAR(s.gobs[g].constants.modulus * s.gobs[g].constants.maxStrain, kGobHalfStrainStress * virgin,
                    1e-9 * virgin);
    }
    // The narrower gob and the deeper one need other constants.
    EXPECT_NE(s.gobs[0].constants.maxStrain, s.gobs[1].constants.maxStrain);
    EXPECT_NE(s.gobs[0].constants.maxStrain, s.gobs[2].constants.maxStrain);
    const std::vector<CellLaw> laws = BuildCellLaws(s);
    EXPECT_DOUBLE_EQ(laws[101].maxClosure, s.gobs[0].constants.maxStrain * 7);
    EXPECT_DOUBLE_EQ(laws[420].stiffness, s.gobs[1].constants.modulus / 7);
    EXPECT_DOUBLE_EQ(laws[600 + 300].maxClosure, s.gobs[2].constants.maxStrain * 5);
}

TEST(GobCalibration, GobsOfOneWidthShareOneSearch) {
    // 500 gobs of 4 ft between 4 ft strips of coal: one search, not 500.
    SeamSection s = UniformSection(2000, 2, CellMaterial::Coal);
    for (std::size_t i = 0; i < 2000; ++i)
        if (i % 4 < 2) s.rows[1].cells[i] = CellMaterial::Gob;
    ASSERT_TRUE(CalibrateGobs(s));
    ASSERT_EQ(s.gobs.size(), 500u);
    int solves = 0;
    for (const GobSpan& g : s.gobs) {
        solves += g.solves;
        EXPECT_EQ(g.constants.maxStrain, s.gobs[0].constants.maxStrain);
    }
    EXPECT_GT(solves, 0);
    EXPECT_LE(solves, 12);
}

TEST(SeamSolvers, IterationCountsStayFlatFrom250To8000Cells) {
    for (int cells : {250, 1000, 2000, 4000, 8000}) {
        const EngineInput in = GobSolidInput(100, 900.0 / cells);
        for (bool single : {true, false}) {
            const SectionSolution sol = SolveSection(SectionFromInput(in, single));
            ASSERT_TRUE(sol.report.converged) << cells;
            EXPECT_LE(sol.report.newtonIterations, 10) << cells << (single ? " single" : " multiple");
            EXPECT_LE(sol.report.cgIterations, 40) << cells << (single ? " single" : " multiple");
        }
    }
}

}  // namespace
