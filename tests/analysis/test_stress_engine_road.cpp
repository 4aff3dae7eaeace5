// The program's side of a multiple-seam run against the real stress engine: the grid the program
// builds, the input file it writes, the engine call and the readers of the engine's results must
// fit together, for both example sections.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "analysis/zub2d_support.h"
#include "stressengine/pimozub.h"

using namespace kesp;
using namespace kesp::test;
namespace fs = std::filesystem;

namespace {

struct RoadCase {
    const char* name;
    WorkingCopy (*records)();
};

class StressEngineRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(StressEngineRoad, ProgramFilesAndEngineFitTogether) {
    const RoadCase& c = GetParam();
    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "stress_engine_road" / c.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string in2 = (dir / "Mine.in2").string();

    MessageHarness h;
    Zub2DGrid grid;
    ASSERT_TRUE(h.Build(c.records(), grid));
    ASSERT_TRUE(SaveInputFile(in2, grid));
    ASSERT_TRUE(InvokeZub2D(
        in2, grid, [](const std::string& path) { return PIMOZub(path); }, nullptr, h.messages));
    EXPECT_TRUE(h.box.shown.empty());

    const PIMO_StressResults s = ReadPm1File(EngineOutputPath(in2, ".pm1"));
    EXPECT_TRUE(std::isfinite(s.avgSingleSeamStress));
    // The critical pillar carries more than the pre-mining stress of its depth.
    const float depth = grid.ActiveRow == 1 ? grid.Seam1Depth : grid.Seam2Depth;
    EXPECT_GT(s.avgSingleSeamStress, 1.125f * depth);

    Zub2DResults r;
    LoadDatFile(EngineOutputPath(in2, ".dat"), grid, r);
    LoadPm2File(EngineOutputPath(in2, ".pm2"), grid, r);
    ASSERT_EQ(static_cast<int>(r.StressPairs.size()), grid.CellCount + 1);
    // Every open cell of the active row is free of stress in both solves.
    const std::string active = grid.Row(grid.ActiveRow);
    for (int i = 1; i <= grid.CellCount; ++i) {
        if (active[static_cast<std::size_t>(i - 1)] != '1') continue;
        EXPECT_NEAR(r.StressPairs[i][1], 0, 1e-3) << i;
        EXPECT_NEAR(r.StressPairs[i][2], 0, 1e-3) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Zub2D, StressEngineRoad,
                         ::testing::Values(RoadCase{"GobSolidActiveOver", GobSolidOverExample},
                                           RoadCase{"RemnantActiveUnder", RemnantUnderExample}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
