// The GAFE dialog's Results command, solve step and single-seam run, driven headless.
#include <gtest/gtest.h>

#include "analysis/gafe_run.h"
#include "engines/gafe_pages.h"
#include "engines/test_gafe_fixture.h"
#include "analysis/run_host_support.h"

using namespace kesp;
using namespace kesp::test;

namespace {

struct GafeRunFixture : ::testing::Test {
    GafeHarness h{GateRoadEnglish()};
    RecordingHost host;
    GafeRunController run{h.project, h.settings, h.messages, *h.engine, host};
    int validated = 0, copied = 0, pimoValidated = 0, pimoCopied = 0;

    GafeRunFixture() {
        host.project = &h.project;
        for (auto& page : h.project.OutBuf) page = "stale";
    }

    GafeResultsCommand Command() {
        GafeResultsCommand c;
        c.validateInputs = [this] { ++validated; return true; };
        c.copyToWorking = [this] { ++copied; };
        c.validatePIMOInputs = [this] { ++pimoValidated; return true; };
        c.copyPIMOToWorking = [this] { ++pimoCopied; };
        return c;
    }
};

TEST_F(GafeRunFixture, SingleSeamRunWritesThreePagesAndOpensTheResults) {
    h.project.work.WorkHeader.Mining = 0;
    h.engine->MultiSeam.DevAbutmentStress = 12;
    run.cmdResults_Click(Command());
    EXPECT_TRUE(run.LastRunSucceeded()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    EXPECT_EQ(h.project.work.WorkHeader.Mining, 1);
    EXPECT_EQ(h.engine->MultiSeam.DevAbutmentStress, 0);
    EXPECT_EQ(h.project.OutBufLast, 3);
    EXPECT_EQ(h.project.OutBuf[0], "echo page");
    EXPECT_EQ(h.project.OutBuf[4], "stale") << "pages past the last one are not written";
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}));
    EXPECT_EQ(validated, 1);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(pimoValidated, 0);
    EXPECT_TRUE(h.box.shown.empty());

    // The pages are the engine's own for the record, solved as the single-seam driver does.
    GafeHarness direct(GateRoadEnglish());
    ASSERT_TRUE(direct.SolveSingle());
    HistoryLog quiet(direct.settings.app);
    GAFE_Pages pages(direct.project, *direct.engine, direct.settings, quiet);
    std::int16_t page = 1;
    pages.GAFE_WriteStabilityPage(page);
    page = 2;
    pages.GAFE_WritePillarSystemPage(page);
    page = 3;
    pages.GAFE_WritePillarParametersPage(page);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(h.project.OutBuf[i], direct.project.OutBuf[i]) << i;
}

TEST_F(GafeRunFixture, HandEnteredArchFactorWarnsOnceAndTheRunGoesOn) {
    auto cmd = Command();
    cmd.archAutomatic = false;
    run.cmdResults_Click(cmd);
    ASSERT_EQ(h.box.shown.size(), 1u) << "no breadth warning: the gate-entry dialog has no breadth box";
    EXPECT_EQ(h.box.shown[0].prompt.rfind("Warning: The KESP case history data base was analyzed with the Pressure "
                                          "Arch Factor (Fpa)",
                                          0),
              0u);
    EXPECT_TRUE(run.LastRunSucceeded());
}

TEST_F(GafeRunFixture, FailedValidationStopsBeforeAnything) {
    auto cmd = Command();
    cmd.validateInputs = [] { return false; };
    run.cmdResults_Click(cmd);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(h.project.OutBuf[1], "stale");
}

TEST_F(GafeRunFixture, FailedStagingCheckLeavesTheDialogEnabledAndNoPage) {
    h.project.work.WorkGAFE.EntryHeight = 0;
    run.cmdResults_Click(Command());
    EXPECT_FALSE(run.LastRunSucceeded());
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].prompt, "Invalid entry height");
    EXPECT_EQ(h.project.OutBuf[1], "stale");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height"}));
}

TEST_F(GafeRunFixture, MultipleSeamTickedClearsTheLoadingConditionAndChecksItsTab) {
    auto cmd = Command();
    cmd.multipleTicked = true;
    cmd.validatePIMOInputs = [this] {
        ++pimoValidated;
        EXPECT_EQ(h.project.work.WorkGAFE.LoadingCondition, 0) << "cleared before the multiple-seam check";
        return false;
    };
    run.cmdResults_Click(cmd);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(pimoValidated, 1);
    EXPECT_EQ(pimoCopied, 0);
    EXPECT_TRUE(host.calls.empty());
}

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

TEST_F(GafeRunFixture, ASecondClickDuringARunIsIgnoredAndSolveRepeats) {
    int nested = 0;
    host.onResults = [&] {
        ++nested;
        run.cmdResults_Click(Command());
    };
    run.cmdResults_Click(Command());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(validated, 1);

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
