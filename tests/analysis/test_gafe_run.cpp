// The GAFE controller's Results entry, solve step and single-seam run, driven headless.
#include <gtest/gtest.h>

#include "analysis/gafe_run.h"
#include "engines/test_gafe_fixture.h"
#include "analysis/run_host_support.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// The controller's side of the Results command, on a working copy the dialog has already taken
// (the road from the form, and the pages it gives, are tests/forms/test_run_inputs.cpp).
struct GafeRunFixture : ::testing::Test {
    // Declared before host and run because members are built in declaration order, and run takes
    // references to h's project, settings, messages and engine.
    GafeHarness h{GateRoadEnglish()};
    RecordingHost host;
    GafeRunController run{h.project, h.settings, h.messages, *h.engine, host};

    // Every OutBuf page starts as "stale", so a test can tell which pages a run wrote and which it
    // left alone.
    GafeRunFixture() {
        host.project = &h.project;
        for (auto& page : h.project.OutBuf) page = "stale";
    }
    // Passing true brings no arch-factor warning; the test below passes false and gets exactly
    // one.
    void Results() { run.ResultsAfterValidation(true); }
};

// The run sets Mining from 0 to 1 and clears DevAbutmentStress, writes pages up to OutBufLast = 3,
// and calls the host in this order: height, disable, echo2, results.
TEST_F(GafeRunFixture, SingleSeamRunWritesThreePagesAndOpensTheResults) {
    h.project.work.WorkHeader.Mining = 0;
    h.engine->MultiSeam.DevAbutmentStress = 12;
    Results();
    EXPECT_TRUE(run.LastRunSucceeded()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    EXPECT_EQ(h.project.work.WorkHeader.Mining, 1);
    EXPECT_EQ(h.engine->MultiSeam.DevAbutmentStress, 0);
    EXPECT_EQ(h.project.OutBufLast, 3);
    EXPECT_EQ(h.project.OutBuf[0], "echo page");
    EXPECT_EQ(h.project.OutBuf[4], "stale") << "pages past the last one are not written";
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}));
    EXPECT_TRUE(h.box.shown.empty());
}

// The Fpa warning is shown once, but it does not stop the run.
TEST_F(GafeRunFixture, HandEnteredArchFactorWarnsOnceAndTheRunGoesOn) {
    run.ResultsAfterValidation(false);
    ASSERT_EQ(h.box.shown.size(), 1u) << "no breadth warning: the gate-entry dialog has no breadth box";
    EXPECT_EQ(h.box.shown[0].prompt.rfind("Warning: The KESP case history data base was analyzed with the Pressure "
                                          "Arch Factor (Fpa)",
                                          0),
              0u);
    EXPECT_TRUE(run.LastRunSucceeded());
}

// A zero entry height fails after the "height" call and before "disable", so the dialog stays
// usable and page 1 is not written.
TEST_F(GafeRunFixture, FailedStagingCheckLeavesTheDialogEnabledAndNoPage) {
    h.project.work.WorkGAFE.EntryHeight = 0;
    Results();
    EXPECT_FALSE(run.LastRunSucceeded());
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].prompt, "Invalid entry height");
    EXPECT_EQ(h.project.OutBuf[1], "stale");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height"}));
}

// With progress 1 the height call is "height+", and with 0 it is plain "height"; both refuse the
// run with OutBufLast = 4.
TEST_F(GafeRunFixture, MultipleSeamRunSaysItIsNotAvailableAndOpensNothing) {
    h.project.work.WorkGAFE.MultiSeam = 1;
    for (std::int16_t progress : {1, 0}) {
        h.settings.options.Zub2DViewProgress = progress;
        h.box.shown.clear();
        host.calls.clear();
        run.GAFE_Solve();
        EXPECT_FALSE(run.LastRunSucceeded());
        EXPECT_EQ(h.project.OutBufLast, 4);
        ASSERT_EQ(h.box.shown.size(), 1u);
        EXPECT_NE(h.box.shown[0].prompt.find("not available"), std::string::npos);
        EXPECT_EQ(host.calls, std::vector<std::string>{progress == 1 ? "height+" : "height"});
        EXPECT_EQ(h.project.OutBuf[1], "stale");
    }
}

// Calling Results from inside onResults simulates a second click while the first run is still
// going.
TEST_F(GafeRunFixture, ASecondClickDuringARunIsIgnoredAndSolveRepeats) {
    int nested = 0;
    host.onResults = [&] {
        ++nested;
        Results();
    };
    Results();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}))
        << "the second click started no run";

    // Cleared so the solves below do not call Results again.
    host.onResults = nullptr;
    const std::string first = h.project.OutBuf[1];
    h.project.work.WorkGAFE.DepthCover = 1200;
    run.GAFE_Solve();
    EXPECT_NE(h.project.OutBuf[1], first);
    h.project.work.WorkGAFE.DepthCover = 900;
    run.GAFE_Solve();
    EXPECT_EQ(h.project.OutBuf[1], first) << "a solve on the restored input gives the same page";
}

}  // namespace
