// Two processes that analyse projects of one name at the same time, in one engine folder: each
// shows its own multiple-seam stress, or says that another run is using the files, and never
// the other project's. The example MS-13 as shipped and at 1,200 psi, through the program's
// multiple-seam road and the real stress engine, started together round after round.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/multi_seam_run.h"
#include "analysis/multi_seam_support.h"
#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/engine_fixture.h"
#include "engines/torva_engine.h"
#include "stressengine/pimozub.h"
#include "support/library_example.h"

using namespace kesp;
using namespace kesp::test;

namespace {

constexpr const char* InUse = "Another run is using the stress engine files ";

// One run of MS-13 (at `coalStrength` psi when above 0) saved as `project`, with its engine files
// in `engineFolder`: the multiple-seam stress as text, or the message that stopped it.
std::string RunNorth(const fs::path& project, const fs::path& engineFolder, double coalStrength) {
    Settings settings;
    settings.app.MaxDisplaySize = 30000;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    Project p;
    if (!OpenLibraryExample(p, messages, "3", "MS-13")) return "not read";
    if (coalStrength > 0) p.work.WorkTORVA.CoalStrength = coalStrength;
    p.FileName = project.string();

    const UserFolders folders = FoldersIn(engineFolder);
    MultiSeamContext ctx{folders, PIMOZub, {}};
    RecordingHost host;
    host.project = &p;
    TORVA_Engine engine(p, settings, messages);
    TorvaRunController run(p, settings, messages, engine, host, &ctx);
    run.ResultsAfterValidation(p.work.WorkTORVA.AutoArch == 1, p.work.WorkTORVA.AutoAMZ == 1);
    if (!run.LastRunSucceeded()) return box.shown.empty() ? "failed without a message" : box.shown[0].prompt;
    char text[64];
    std::snprintf(text, sizeof text, "stress %.9g", static_cast<double>(ctx.state.Stress.avgMultiSeamStress));
    return text;
}

// A child process that waits for `start` to close, makes `runs` runs and writes one line each to
// `out`. It closes `others` (the ends of the pipes that are not its own) first.
pid_t StartRuns(int start, int out, const std::vector<int>& others, const std::function<std::string()>& one, int runs) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (int fd : others) ::close(fd);
    char c;
    while (::read(start, &c, 1) > 0) {
    }
    std::string lines;
    for (int i = 0; i < runs; ++i) {
        std::string line = one();
        for (char& ch : line)
            if (ch == '\n' || ch == '\r') ch = ' ';
        lines += line + "\n";
    }
    const bool written = ::write(out, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    ::_exit(written ? 0 : 1);
}

std::vector<std::string> ReadLines(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(EngineRunsApart, TwoProcessesOnProjectsOfOneNameNeverShowEachOthersStress) {
    const fs::path dir = TestFolder("engine_runs_apart");
    fs::create_directories(dir / "A");
    fs::create_directories(dir / "B");
    fs::create_directories(dir / "engine");
    // Each project's own figure, from a run of its own.
    const std::string ownA = RunNorth(dir / "A/North.KSP", dir / "A", 0);
    const std::string ownB = RunNorth(dir / "B/North.KSP", dir / "B", 1200);
    ASSERT_EQ(ownA.rfind("stress ", 0), 0u) << ownA;
    ASSERT_EQ(ownB.rfind("stress ", 0), 0u) << ownB;
    ASSERT_NE(ownA, ownB);

    constexpr int Rounds = 15, RunsEach = 2;
    int own = 0, told = 0;
    for (int round = 0; round < Rounds; ++round) {
        int start[2], outA[2], outB[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(outA), 0);
        ASSERT_EQ(::pipe(outB), 0);
        const pid_t a = StartRuns(
            start[0], outA[1], {start[1], outA[0], outB[0], outB[1]},
            [&] { return RunNorth(dir / "A/North.KSP", dir / "engine", 0); }, RunsEach);
        const pid_t b = StartRuns(
            start[0], outB[1], {start[1], outA[0], outA[1], outB[0]},
            [&] { return RunNorth(dir / "B/North.KSP", dir / "engine", 1200); }, RunsEach);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        for (int fd : {start[0], outA[1], outB[1]}) ::close(fd);
        ::close(start[1]);  // both start now
        const std::vector<std::string> linesA = ReadLines(outA[0]), linesB = ReadLines(outB[0]);
        ::close(outA[0]);
        ::close(outB[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(a, &status, 0), a);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(::waitpid(b, &status, 0), b);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        ASSERT_EQ(linesA.size(), static_cast<std::size_t>(RunsEach));
        ASSERT_EQ(linesB.size(), static_cast<std::size_t>(RunsEach));
        for (const auto& [lines, mine, theirs] : {std::tuple{&linesA, ownA, ownB}, std::tuple{&linesB, ownB, ownA}}) {
            for (const std::string& line : *lines) {
                SCOPED_TRACE("round " + std::to_string(round) + ": " + line);
                EXPECT_NE(line, theirs) << "the other project's stress shown as this one's";
                if (line == mine) ++own;
                else if (line.find(InUse) != std::string::npos) ++told;
                else ADD_FAILURE() << "neither its own stress nor the message";
            }
        }
    }
    // The runs wait for each other, so nearly all give their own figure.
    EXPECT_GT(own, Rounds * RunsEach);
    RecordProperty("own", own);
    RecordProperty("told", told);
    // Nothing of the runs is left but their files.
    for (const auto& e : fs::directory_iterator(dir / "engine")) {
        const std::string name = e.path().filename().string();
        EXPECT_NE(name.front(), '.') << name;
    }
}

}  // namespace
