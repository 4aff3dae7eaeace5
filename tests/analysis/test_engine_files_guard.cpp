// The engine files of one name are one run's at a time: a run waits for another run that holds
// them, or stops naming them; a refused run leaves no files of an earlier one; and whatever reads
// a run's files later (the stress profiles, the engine-output window) tells when another run has
// written them since.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/graph_sweeps.h"
#include "analysis/graph_table.h"
#include "analysis/multi_seam_run.h"
#include "analysis/multi_seam_support.h"
#include "analysis/zub2d_files.h"
#include "core/safefile.h"

using namespace kesp;
using namespace kesp::test;

namespace {

struct EngineFilesGuard : ::testing::Test {
    fs::path dir = TestFolder("engine_files_guard");
};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST_F(EngineFilesGuard, ARunWaitsWhileAnotherHoldsTheFilesAndSaysSo) {
    TorvaRun r(dir);
    r.h.settings.options.Zub2DViewProgress = 0;
    const Zub2DFileSet files = EngineFileSet(r.h.project.FileName, r.h.settings, r.folders);
    EXPECT_EQ(files.lock, (dir / ".kesp-Panel7.lock").string());
    LockFile other(files.lock);
    ASSERT_TRUE(other.TryLock());
    // The other run ends while this one waits.
    int yields = 0;
    r.host.onYield = [&] {
        if (HasLineStarting(r.host.lines, MultiSeamProgress::WaitingForFiles) && ++yields == 3) other.Release();
    };
    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded()) << (r.h.box.shown.empty() ? "" : r.h.box.shown[0].prompt);
    EXPECT_GE(yields, 3);
    // The option hides the progress box; the wait shows it.
    EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "height+"), 1);
    EXPECT_TRUE(HasLineStarting(r.host.lines, std::string(MultiSeamProgress::WaitingForFiles) + files.in2 + " ..."));
    // The run gave the files up, and left no lock file.
    EXPECT_FALSE(fs::exists(files.lock));
    LockFile after(files.lock);
    EXPECT_TRUE(after.TryLock());
}

// A run that is not let in stops before it writes anything, naming the files and the other run;
// the other run's files are left to it.
TEST_F(EngineFilesGuard, ARunThatCannotHaveTheFilesStopsAndTouchesNothing) {
    TorvaRun r(dir, 1);
    const Zub2DFileSet files = EngineFileSet(r.h.project.FileName, r.h.settings, r.folders);
    for (const std::string* f : {&files.grid, &files.in2, &files.pm1, &files.dat, &files.pm2, &files.out})
        std::ofstream(*f, std::ios::binary) << "the other run's " << *f;
    LockFile other(files.lock);
    ASSERT_TRUE(other.TryLock());
    r.ctx.engineFilesWait = std::chrono::milliseconds(100);
    bool called = false;
    r.engine.during = [&] { called = true; };
    r.run.TORVA_Solve();

    EXPECT_FALSE(r.run.LastRunSucceeded());
    EXPECT_FALSE(called);
    ASSERT_EQ(r.h.box.shown.size(), 1u);
    const std::string message = r.h.box.shown[0].prompt;
    EXPECT_EQ(message, "Error TORVAParm: " + EngineFilesInUseMessage(files));
    EXPECT_NE(message.find("Another run is using the stress engine files " + (dir / "Panel7").string() +
                           " (.grid, .in2, .pm1, .dat, .pm2, .out)"),
              std::string::npos)
        << message;
    for (const std::string* f : {&files.grid, &files.in2, &files.pm1, &files.dat, &files.pm2, &files.out})
        EXPECT_EQ(Bytes(*f), "the other run's " + *f);
    EXPECT_EQ(r.h.project.Units, 1);
    EXPECT_TRUE(r.host.enabled);
    EXPECT_EQ(r.h.project.OutBuf[1], "stale");
}

// A run stopped by the model's checks or by the grid removes what an earlier run of the name left,
// so that no window shows those files as this run's.
TEST_F(EngineFilesGuard, ARefusedRunLeavesNoEarlierRunsFiles) {
    const struct {
        const char* name;
        std::function<void(TorvaRun&)> refuse;
    } cases[] = {
        {"check", [](TorvaRun& r) { r.h.project.work.WorkTORVA.EntryHeight = 0; }},
        {"grid", [](TorvaRun& r) { r.h.settings.options.CellSizeEnglish = 50; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TorvaRun r(dir / c.name);
        r.run.TORVA_Solve();
        ASSERT_TRUE(r.run.LastRunSucceeded());
        ASSERT_TRUE(fs::exists(r.File(".out")));
        ASSERT_FALSE(r.ctx.state.Files.digests.empty());
        c.refuse(r);
        r.run.TORVA_Solve();
        EXPECT_FALSE(r.run.LastRunSucceeded());
        for (const char* ext : {".grid", ".in2", ".pm1", ".dat", ".pm2", ".out"})
            EXPECT_FALSE(fs::exists(r.File(ext))) << ext;
        EXPECT_TRUE(r.ctx.state.Files.digests.empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(r.dir), fs::directory_iterator{}), 0);
    }
}

// The stress profiles read the last run's files only while they hold what that run left there.
TEST_F(EngineFilesGuard, TheStressProfilesNeverDrawAnotherRunsFiles) {
    TorvaRun r(dir);
    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded());
    const auto profile = [&](GraphCode code) {
        GraphTable table;
        return FillRunStressProfile(table, code, r.h.project, r.h.settings, r.ctx, 1200, 1);
    };
    EXPECT_EQ(profile(GraphCode::GraphAvgStressProfile), "");
    EXPECT_EQ(profile(GraphCode::GraphStressProfile), "");

    {
        LockFile other(r.ctx.state.Files.lock);
        ASSERT_TRUE(other.TryLock());
        EXPECT_EQ(profile(GraphCode::GraphStressProfile),
                  "The stress profile cannot be drawn: " + EngineFilesInUseMessage(r.ctx.state.Files));
    }
    // Another run of the name wrote its own results over them.
    std::string dat = Bytes(r.File(".dat"));
    dat.replace(dat.find(" 500 "), 5, " 700 ");
    std::ofstream(r.File(".dat"), std::ios::binary) << dat;
    EXPECT_EQ(
        profile(GraphCode::GraphAvgStressProfile),
        "The stress profile cannot be drawn: The engine file " + r.File(".dat") +
            " no longer holds the results of this analysis: another run of a project of the same name, or a later "
            "run of this one, has written it since. Run the analysis again to see its files.");
    fs::remove(r.File(".pm2"));
    EXPECT_NE(
        profile(GraphCode::GraphStressProfileDetail).find(r.File(".pm2") + " of this analysis is no longer there"),
        std::string::npos);

    // The project saved under another name since: still the run's own files.
    TorvaRun again(dir / "again");
    again.run.TORVA_Solve();
    ASSERT_TRUE(again.run.LastRunSucceeded());
    again.h.project.FileName = (dir / "Renamed.KSP").string();
    GraphTable table;
    EXPECT_EQ(FillRunStressProfile(table, GraphCode::GraphStressProfile, again.h.project, again.h.settings, again.ctx,
                                   1200, 1),
              "");
    EXPECT_GT(table.PointCount, 0);
}

}  // namespace
