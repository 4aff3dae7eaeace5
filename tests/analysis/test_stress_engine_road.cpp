// The program's side of a multiple-seam run against the real stress engine: the grid the program
// builds, the input file it writes, the engine call and the readers of the engine's results must
// fit together, for both example sections.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "analysis/zub2d_support.h"
#include "stressengine/pimozub.h"
#include "support/engine_files_seen.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_child.h"

using namespace kesp;
using namespace kesp::test;
using kesp::testing::EngineFilesSeen;
using kesp::testing::FileSizeLimit;
using kesp::testing::OwnTempFolder;
using kesp::testing::RunInUnprivilegedChild;
using kesp::testing::WithFolderAsF;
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
    ASSERT_TRUE(InvokeZub2D(in2, grid, PIMOZub, nullptr, h.messages));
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

// The program's message of a run whose engine files cannot be written names the file and the
// reason after its own text, says when the engine's log could not be written either, and no
// result of an earlier run is left to be read as this run's. Each case runs in a child process of
// its own, as a user whom file permissions bind.
TEST(StressEngineRoadFailures, TheMessageNamesTheFileAndTheReason) {
    const std::string prefix = "Error in Solution Module: WriteResults-> Could not write the result files: ";
    const struct {
        const char* name;
        bool earlierRun;
        std::function<void(const OwnTempFolder&, const std::string& in2)> obstacle;
        long sizeLimit;
        std::string message, files;
    } cases[] = {
        {"file-size limit", true, nullptr, 32768, prefix + "<F>/Mine.dat (the file-size limit was reached)",
         "pm1 absent, dat absent, pm2 absent, out written, "
         "log: Result 41: A result file could not be written: <F>/Mine.dat (the file-size limit was reached)"},
        {"read-only folder, earlier results", true,
         [](const OwnTempFolder& f, const std::string&) { f.MakeReadOnly(); }, 0,
         prefix + "the earlier run's result <F>/Mine.pm1 could not be removed (the folder <F> may not be written to), "
                  "so the earlier results were emptied",
         "pm1 empty, dat empty, pm2 empty, out empty, log: none"},
        {"read-only folder", false, [](const OwnTempFolder& f, const std::string&) { f.MakeReadOnly(); }, 0,
         prefix + "<F>/Mine.pm1 (the folder <F> may not be written to); the log could not be written either: "
                  "<F>/Mine.out (the folder <F> may not be written to)",
         "pm1 absent, dat absent, pm2 absent, out absent, log: none"},
        {"a result name that is a folder", true,
         [](const OwnTempFolder&, const std::string& in2) {
             fs::remove(EngineOutputPath(in2, ".dat"));
             fs::create_directories(fs::path(EngineOutputPath(in2, ".dat")) / "kept");
         },
         0, prefix + "<F>/Mine.dat (it is a folder)", "pm1 absent, dat folder, pm2 absent, out absent, log: none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> seen = RunInUnprivilegedChild([&c] {
            const OwnTempFolder folder;
            const std::string in2 = (folder.path() / "Mine.in2").string();
            MessageHarness h;
            Zub2DGrid grid;
            if (!h.Build(GobSolidOverExample(), grid) || !SaveInputFile(in2, grid))
                return std::string("(no input file)");
            if (c.earlierRun && !InvokeZub2D(in2, grid, PIMOZub, nullptr, h.messages))
                return std::string("(the earlier run failed)");
            if (c.obstacle) c.obstacle(folder, in2);
            bool ok = false;
            {
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit > 0) limit.emplace(static_cast<rlim_t>(c.sizeLimit));
                ok = InvokeZub2D(in2, grid, PIMOZub, nullptr, h.messages);
            }
            std::string said = ok ? "succeeded" : "failed";
            for (const auto& box : h.box.shown) said += "\n" + WithFolderAsF(box.prompt, folder.path().string());
            return said + "\n" + EngineFilesSeen(in2);
        });
        if (!seen) GTEST_SKIP() << "the superuser's child could not become another user";
        EXPECT_EQ(*seen, "failed\n" + c.message + "\n" + c.files);
    }
}

}  // namespace
