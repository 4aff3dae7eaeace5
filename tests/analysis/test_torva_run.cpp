/*
 * Tests the controller that turns the TORVA working records into output pages. It is driven
 * through a RecordingHost, which logs each call the controller makes on the dialog, and a harness
 * that collects the message boxes shown. Each test seeds every page with "stale", calls
 * ResultsAfterValidation or TORVA_Solve, and then checks OutBufLast, which pages changed, the
 * host's call sequence and the boxes.
 */
#include <gtest/gtest.h>

#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "engines/torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// The controller's side of the Results command, on a working copy the dialog has already taken
// (the road from the form is tests/forms/test_run_inputs.cpp).
struct RunFixture : ::testing::Test {
    // h is declared first because members are built in declaration order, and run binds references
    // to h's project, settings, messages and engine.
    Harness h{BaseEnglishRecord()};
    RecordingHost host;
    TorvaRunController run{h.project, h.settings, h.messages, *h.engine, host};

    RunFixture() {
        host.project = &h.project;
        // Page 0 and pages past the last one a run writes also start as "stale", so an unwritten
        // page can be told from a written one.
        for (auto& page : h.project.OutBuf) page = "stale";
    }
    // Passing true for both flags gives a run without the two warnings that the false, false test
    // below expects.
    void Results() { run.ResultsAfterValidation(true, true); }
};

TEST_F(RunFixture, DevelopmentRunWritesThreePagesAndOpensTheResults) {
    h.project.work.WorkHeader.Mining = 1;
    Results();
    EXPECT_TRUE(run.LastRunSucceeded());
    EXPECT_EQ(h.project.OutBufLast, 3);
    EXPECT_EQ(h.project.OutBuf[0], "echo page");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(h.project.OutBuf[i], "stale") << i;
        EXPECT_EQ(h.project.OutBuf[i].substr(h.project.OutBuf[i].size() - 2), "\r\n") << i;
    }
    EXPECT_EQ(h.project.OutBuf[4], "stale") << "pages past the last one are not written";
    // In order, the host sees the form height set, the dialog disabled, echo page 2 loaded and the
    // results window opened, and it sees nothing else.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}));
    EXPECT_EQ(h.project.work.WorkHeader.Mining, 0);
    EXPECT_TRUE(h.box.shown.empty());
}

TEST_F(RunFixture, RetreatRunWritesFivePages) {
    auto& t = h.project.work.WorkTORVA;
    t.PillarRec = 1;
    t.LoadingCondition = 2;
    t.ActiveGob.Extent = 300;
    t.SideGob1.Extent = 500;
    t.SideGob1.BarrierWidth = 100;
    Results();
    EXPECT_TRUE(run.LastRunSucceeded()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    EXPECT_EQ(h.project.OutBufLast, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(h.project.OutBuf[i], "stale") << i;
}

TEST_F(RunFixture, FailedStagingCheckLeavesTheDialogEnabledAndNoPage) {
    h.project.work.WorkTORVA.EntryHeight = 0;
    Results();
    EXPECT_FALSE(run.LastRunSucceeded());
    ASSERT_FALSE(h.box.shown.empty());
    EXPECT_EQ(h.project.OutBuf[1], "stale");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height"}));
}

TEST_F(RunFixture, HandEnteredArchFactorAndBreadthWarnButDoNotStop) {
    run.ResultsAfterValidation(false, false);
    ASSERT_EQ(h.box.shown.size(), 2u);
    EXPECT_EQ(h.box.shown[0].prompt.rfind("Warning: The KESP case history data base was analyzed with the Pressure "
                                          "Arch Factor (Fpa) calculated automatically",
                                          0),
              0u);
    EXPECT_NE(h.box.shown[1].prompt.find("5 times the square root of the depth of cover.  Stability"),
              std::string::npos);
    EXPECT_EQ(h.box.shown[0].buttons, mb::OKOnly);
    EXPECT_TRUE(run.LastRunSucceeded());
}

TEST_F(RunFixture, MultipleSeamRunSaysItIsNotAvailableAndOpensNothing) {
    const struct {
        std::int16_t pillarRec;
        std::int16_t viewProgress;
        int outBufLast;
        const char* height;
    } cases[] = {{0, 1, 4, "height+"}, {1, 1, 6, "height+"}, {0, 0, 4, "height"}};
    for (const auto& c : cases) {
        auto& t = h.project.work.WorkTORVA;
        t.MultiSeam = 1;
        t.PillarRec = c.pillarRec;
        h.settings.options.Zub2DViewProgress = c.viewProgress;
        h.box.shown.clear();
        host.calls.clear();
        run.TORVA_Solve();
        EXPECT_FALSE(run.LastRunSucceeded());
        EXPECT_EQ(h.project.OutBufLast, c.outBufLast);
        ASSERT_EQ(h.box.shown.size(), 1u);
        EXPECT_NE(h.box.shown[0].prompt.find("not available"), std::string::npos);
        EXPECT_EQ(host.calls, std::vector<std::string>{c.height}) << "the dialog stays enabled, no results window";
        EXPECT_EQ(h.project.OutBuf[1], "stale");
    }
}

TEST_F(RunFixture, ASecondClickDuringARunIsIgnored) {
    int nested = 0;
    host.onResults = [&] {
        ++nested;
        // The nested call comes during the first run's results step. A nested count of 1 and a
        // single "results" entry show that it started no second run.
        Results();  // the user clicks again while the run still works
    };
    Results();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}))
        << "the second click started no run";
    EXPECT_TRUE(run.LastRunSucceeded());
}

TEST_F(RunFixture, SolveRepeatsOnTheWorkingRecordsForSweeps) {
    run.TORVA_Solve();
    const std::string first = h.project.OutBuf[1];
    // Changing DepthCover and then restoring it shows that each solve reads the working records
    // afresh and keeps no state that alters page 1.
    h.project.work.WorkTORVA.DepthCover = 800;
    run.TORVA_Solve();
    EXPECT_NE(h.project.OutBuf[1], first);
    h.project.work.WorkTORVA.DepthCover = 500;
    run.TORVA_Solve();
    EXPECT_EQ(h.project.OutBuf[1], first) << "a solve on the restored input gives the same page";
}

}  // namespace
