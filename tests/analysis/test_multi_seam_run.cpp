// The multiple-seam run end to end over a stand-in stress engine: English and metric projects,
// the failure exits, and the gate-road twin.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/multi_seam_run.h"
#include "analysis/multi_seam_support.h"
#include "analysis/run_host_support.h"
#include "analysis/gafe_run.h"
#include "analysis/torva_run.h"
#include "analysis/zub2d_support.h"
#include "stressengine/pimozub.h"
#include "core/startup.h"
#include "engines/convert.h"
#include "engines/test_gafe_fixture.h"
#include "engines/torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

struct MultiSeamRun : ::testing::Test {
    fs::path dir = TestFolder("multi_seam_run");
};

// An English run from start to end over the fake engine. The prompt of the first message box is
// streamed on failure, so a failed run shows why it stopped. Slot 0 of OutBuf must still read
// "echo page". Each of slots 1 to 6 must differ from "stale", because a slot that still reads
// "stale" is a page the run never wrote.
TEST_F(MultiSeamRun, EnglishRetreatRunWritesSixPagesAndOpensTheResults) {
    TorvaRun r(dir);
    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded()) << (r.h.box.shown.empty() ? "" : r.h.box.shown[0].prompt);
    EXPECT_TRUE(r.h.box.shown.empty());

    EXPECT_EQ(r.h.project.OutBufLast, 6);
    EXPECT_EQ(r.h.project.OutBuf[0], "echo page");
    for (int i = 1; i <= 6; ++i) EXPECT_NE(r.h.project.OutBuf[i], "stale") << i;
    EXPECT_NE(r.h.project.OutBuf[1].find("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"), std::string::npos);
    EXPECT_NE(r.h.project.OutBuf[2].find("STABILITY"), std::string::npos);

    // The dialog is disabled for the run and stays so for the results window.
    EXPECT_EQ(r.host.WindowCalls(), (std::vector<std::string>{"height+", "disable", "disable", "echo1", "results"}));
    EXPECT_FALSE(r.host.enabled);
    EXPECT_FALSE(r.host.busy);

    // The engine ran once on the grid of the working records; the model took the adjusted stress.
    ASSERT_EQ(r.engine.inputs.size(), 1u);
    // The fake engine's results are 1200 single-seam and 300 multiple-seam. The model divides the
    // 300 by the grid's pillar fraction, so a fraction of 0.5 would give 600. The check at 52
    // keeps that division away from zero.
    const MultiSeamRunState& s = r.ctx.state;
    EXPECT_GT(s.Grid.PillarFraction, 0);
    EXPECT_FLOAT_EQ(s.Stress.avgSingleSeamStress, 1200);
    EXPECT_FLOAT_EQ(s.Stress.avgMultiSeamStress, 300 / s.Grid.PillarFraction);
    EXPECT_FLOAT_EQ(r.h.E().avgMultiSeamStress, s.Stress.avgMultiSeamStress);
    // MultiSeamRunUnits records the units the run started in: 0 for this English project, 1 for
    // the metric one in the next test.
    EXPECT_EQ(s.MultiSeamRunUnits, 0);
    EXPECT_GT(s.CriticalInterburden.DevCIB[0], 0);
    EXPECT_EQ(r.h.project.work.WorkPIMO1.Method, 1);

    EXPECT_EQ(r.host.lines.at(0), "Checking parameters ...");
    const std::vector<std::string> steps = {
        "Creating Grid for Multiple Seam ...", "Saving Temporary Files ...", "Invoking Multiple Seam Calculations ...",
        "Reading Multi Seam Stress ...",       "avgSingleSeamStress = 1200", "avgMultiSeamStress = 300"};
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(r.host.lines.at(i + 1), steps[i]) << i;
    EXPECT_EQ(r.host.lines.at(7).rfind("avgMultiSeamStress adjusted= ", 0), 0u);

    // The temporary work file lived through the engine call and is gone; the engine files stay.
    EXPECT_TRUE(r.workFileDuringEngine);
    EXPECT_FALSE(fs::exists(r.folders.WorkTempFile()));
    for (const char* ext : {".grid", ".in2", ".pm1", ".dat", ".pm2", ".out"})
        EXPECT_TRUE(fs::exists(r.File(ext))) << ext;
}

// The same records are run once in English and once entered in metric. Each run has its own
// subfolder, so the two runs' engine files never overwrite each other.
TEST_F(MultiSeamRun, AMetricProjectRunsInFeetAndGivesTheEnglishFactors) {
    TorvaRun english(dir / "english");
    english.run.TORVA_Solve();
    ASSERT_TRUE(english.run.LastRunSucceeded());

    TorvaRun metric(dir / "metric", 1);
    // This snapshot is taken before the solve. After the run, the working copy must have made the
    // round trip to English and back within tolerance.
    const WorkingCopy before = metric.h.project.work;
    metric.run.TORVA_Solve();
    ASSERT_TRUE(metric.run.LastRunSucceeded()) << (metric.h.box.shown.empty() ? "" : metric.h.box.shown[0].prompt);

    // The engine saw the English run's input, byte for byte.
    ASSERT_EQ(metric.engine.inputs.size(), 1u);
    // The metric run's engine input must be the same string as the English run's. The conversion
    // to English therefore has to give the same digits the engine would get from an English
    // project.
    EXPECT_EQ(metric.engine.inputs[0], english.engine.inputs[0]);
    // The factors of pages 1 and 2 are compared with a relative tolerance of 1e-5, since the
    // metric round trip can move the last float digits.
    for (int i = 1; i <= 2; ++i)
        EXPECT_NEAR(metric.h.E().TORVA_MultiSeamSF[i], english.h.E().TORVA_MultiSeamSF[i],
                    1e-5 * english.h.E().TORVA_MultiSeamSF[i])
            << i;
    EXPECT_EQ(metric.ctx.state.MultiSeamRunUnits, 1);
    EXPECT_EQ(metric.h.project.Units, 1);
    // Depth uses 1e-9 because it is a double. Interburden uses 1e-4 because the PIMO record holds
    // it as a float, so the conversion to feet and back loses digits.
    EXPECT_NEAR(metric.h.project.work.WorkTORVA.DepthCover, before.WorkTORVA.DepthCover, 1e-9);
    EXPECT_NEAR(metric.h.project.work.WorkPIMO1.Interburden, before.WorkPIMO1.Interburden, 1e-4);
    EXPECT_NE(metric.h.project.OutBuf[1].find("(MPa)*"), std::string::npos);
    EXPECT_EQ(metric.h.project.proj.ProjTORVA, TORVA_Input{}) << "the project copy is never touched";
}

// Every way a run can stop: a metric project is metric again with its own values, the dialog is
// enabled, no results window opens and the temporary work file is gone.
TEST_F(MultiSeamRun, FailuresLeaveTheProjectAndTheDialogAsTheyWere) {
    // Each case sets up one way for the run to stop. The table gives the expected text of the
    // message box, whether the engine hook was reached, and whether the "Calculations aborted ..."
    // line was logged. The last three cases stop before the engine, so nothing is aborted.
    const struct {
        const char* name;
        std::function<void(TorvaRun&)> arrange;
        std::string message;
        bool engineCalled;
        bool aborted;  // the "Calculations aborted ..." line
    } cases[] = {
        {"MaxIterations", [](TorvaRun& r) { r.engine.code = 12; },
         "Error in Solution Module: SOR-> Maximum Number of Iterations Reached", true, true},
        {"CodeWithoutMessage", [](TorvaRun& r) { r.engine.code = 7; },
         "Error in Solution Module: The calculation failed (result code 7).", true, true},
        {"EngineThrows", [](TorvaRun& r) { r.ctx.engine = StressEngineNotAvailable(); },
         "Error in Solution Module: The stress engine is not available in this version of the program.", false, true},
        {"ShortPm1", [](TorvaRun& r) { r.engine.pm1 = "1200,300"; }, "Error in Solution Module: The results of the run",
         true, true},
        {"CheckBeforeTheGrid", [](TorvaRun& r) { r.h.project.work.WorkTORVA.EntryHeight = 0; }, "Invalid", false,
         false},
        {"GridCannotBeBuilt", [](TorvaRun& r) { r.h.settings.options.CellSizeEnglish = 50; }, "Grid Generation Error",
         false, false},
        {"GridFileInTheWay",
         [](TorvaRun& r) {
             // A directory that holds a file is placed where the grid file should be written, so
             // writing the grid file fails.
             fs::create_directories(r.File(".grid"));
             std::ofstream(r.File(".grid") + "/x") << "x";
         },
         "Error TORVAParm: ", false, false},
    };
    // Every case runs in its own folder as a metric project (units 1). This lets the test check
    // that a stopped run gives back metric values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TorvaRun r(dir / c.name, 1);
        const WorkingCopy before = r.h.project.work;
        bool called = false;
        // The hook is installed before arrange. The EngineThrows case replaces ctx.engine, so the
        // hook is never reached and engineCalled is false.
        r.engine.during = [&] { called = true; };
        c.arrange(r);
        r.run.TORVA_Solve();

        EXPECT_FALSE(r.run.LastRunSucceeded());
        // Units is back to 1 and the three lengths and strengths are within 1e-9 of the snapshot.
        // Any conversion to English made before the stop has been undone.
        EXPECT_EQ(r.h.project.Units, 1);
        EXPECT_NEAR(r.h.project.work.WorkTORVA.DepthCover, before.WorkTORVA.DepthCover, 1e-9);
        EXPECT_NEAR(r.h.project.work.WorkTORVA.EntryWidth, before.WorkTORVA.EntryWidth, 1e-9);
        EXPECT_NEAR(r.h.project.work.WorkTORVA.CoalStrength, before.WorkTORVA.CoalStrength, 1e-9);
        EXPECT_TRUE(r.host.enabled);
        EXPECT_FALSE(r.host.busy);
        // The last host call must be "enable", and no "results" call may appear. On failure the
        // dialog is handed back and no results window opens.
        EXPECT_EQ(r.host.calls.back(), "enable");
        for (const auto& call : r.host.calls) EXPECT_NE(call, "results");
        EXPECT_FALSE(fs::exists(r.folders.WorkTempFile()));
        // Page 1 still reads "stale": a stopped run writes no page.
        EXPECT_EQ(r.h.project.OutBuf[1], "stale");
        EXPECT_EQ(called, c.engineCalled);
        const bool abortedLine =
            std::find(r.host.lines.begin(), r.host.lines.end(), "Calculations aborted ...") != r.host.lines.end();
        EXPECT_EQ(abortedLine, c.aborted);
        // Each stop shows exactly one message box. Its prompt only has to contain the case's text,
        // so the "ShortPm1" and "Invalid" cases match on a prefix.
        ASSERT_EQ(r.h.box.shown.size(), 1u);
        EXPECT_NE(r.h.box.shown[0].prompt.find(c.message), std::string::npos) << r.h.box.shown[0].prompt;
    }
}

// A project loaded with values no dialog checked (from a file or a batch): a depth of cover or
// entry centres of 12,000 ft stop the run at the grid, with a message that names the value and
// the stress engine's limit in the project's units. No engine file is written, so the engine never
// reads a file it refuses, and the user never reads that it could not read one.
TEST_F(MultiSeamRun, ValuesBeyondTheStressEngineStopTheRunBeforeAnyEngineFile) {
    // The helper takes the depth in feet and stores it in the project's units. In a metric project
    // 12000 ft becomes 12000 / FtPerM = 3657.6 m, which the metric message prints against the 3048
    // m limit (10000 ft).
    const auto depth = [](TorvaRun& r, double ft) {
        r.h.project.work.WorkTORVA.DepthCover = r.h.project.Units == 1 ? ft / FtPerM : ft;
    };
    // Entries are set to 20 ft wide, and every centre from index 1 to NumberEntries - 1 is set to
    // the given spacing. A spacing of 12000 ft minus the 20 ft width gives the 11980 ft pillar
    // width the message names.
    const auto centres = [](TorvaRun& r, double ft) {
        auto& t = r.h.project.work.WorkTORVA;
        const double scale = r.h.project.Units == 1 ? 1 / FtPerM : 1;
        t.EntryWidth = 20 * scale;
        for (int i = 1; i < t.NumberEntries; ++i) t.EntryCenters[i] = ft * scale;
    };
    const struct {
        const char* name;
        std::int16_t units;
        std::function<void(TorvaRun&)> arrange;
        std::string message;
    } cases[] = {
        {"depth", 0, [&](TorvaRun& r) { depth(r, 12000); },
         "Grid Generation Error: The depth of cover, 12000 ft, is more than the 10000 ft the stress engine takes. "
         "Check the input data."},
        {"depth_metric", 1, [&](TorvaRun& r) { depth(r, 12000); },
         "Grid Generation Error: The depth of cover, 3657.6 m, is more than the 3048 m the stress engine takes. "
         "Check the input data."},
        {"centres", 0, [&](TorvaRun& r) { centres(r, 12000); },
         "Grid Generation Error: The width of the pillars (average entry spacing less entry width), 11980 ft, is "
         "more than the 10000 ft the stress engine takes. Check the input data."},
        {"centres_metric", 1, [&](TorvaRun& r) { centres(r, 12000); },
         "m, is more than the 3048 m the stress engine takes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TorvaRun r(dir / c.name, c.units);
        c.arrange(r);
        int engineCalls = 0;
        // The engine is wrapped around the real PIMOZub with a counter. The counter must stay 0,
        // which shows the limits are checked before any call is made.
        r.ctx.engine = [&](const std::string& in2, std::string* detail) {
            ++engineCalls;
            return PIMOZub(in2, detail);
        };
        r.run.TORVA_Solve();
        EXPECT_FALSE(r.run.LastRunSucceeded());
        EXPECT_EQ(engineCalls, 0);
        // Neither the .in2 file nor the .grid file may exist, so the engine never has a refused
        // file to read.
        EXPECT_FALSE(fs::exists(r.File(".in2")));
        EXPECT_FALSE(fs::exists(r.File(".grid")));
        ASSERT_EQ(r.h.box.shown.size(), 1u);
        EXPECT_NE(r.h.box.shown[0].prompt.find(c.message), std::string::npos) << r.h.box.shown[0].prompt;
        EXPECT_EQ(r.h.box.shown[0].prompt.find("Could not accurately read"), std::string::npos);
        // Whatever the units, the project must end in the units it started with, and page 1 is
        // left unwritten.
        EXPECT_EQ(r.h.project.Units, c.units);
        EXPECT_EQ(r.h.project.OutBuf[1], "stale");
    }
}

// A directory blocks the grid file, and the error is shown as it comes. The prompt begins "Error
// TORVAParm: " and goes on with the cause. It has an empty title and the OKOnly button, and
// nothing of it is added to the history log.
TEST_F(MultiSeamRun, AnUnexpectedErrorIsShownAsItIsWithoutAHistoryLine) {
    TorvaRun r(dir);
    fs::create_directories(r.File(".grid"));
    std::ofstream(r.File(".grid") + "/x") << "x";
    r.run.TORVA_Solve();
    ASSERT_EQ(r.h.box.shown.size(), 1u);
    EXPECT_EQ(r.h.box.shown[0].prompt.rfind("Error TORVAParm: ", 0), 0u);
    EXPECT_GT(r.h.box.shown[0].prompt.size(), std::string("Error TORVAParm: ").size());
    EXPECT_EQ(r.h.box.shown[0].title, "");
    EXPECT_EQ(r.h.box.shown[0].buttons, mb::OKOnly);
    EXPECT_EQ(r.h.history.Text().find("Error TORVAParm"), std::string::npos);
}

// An English project must not be converted on the way out because an earlier run was metric.
TEST_F(MultiSeamRun, AnEnglishRunAfterAMetricOneStaysEnglish) {
    // MultiSeamRunUnits is left at 1, as if the last run had been metric, but the project is
    // English. The run stops at the first check. Units must stay 0 and the depth must be exactly
    // the same, so the conversion back follows the project and not the leftover state.
    TorvaRun r(dir);
    r.ctx.state.MultiSeamRunUnits = 1;
    r.h.project.work.WorkTORVA.EntryHeight = 0;  // the first check fails
    const double depth = r.h.project.work.WorkTORVA.DepthCover;
    r.run.TORVA_Solve();
    EXPECT_EQ(r.h.project.Units, 0);
    EXPECT_EQ(r.h.project.work.WorkTORVA.DepthCover, depth);
}

// A successful run leaves nonzero stresses. A failed run (code 12) must clear the run state's
// stresses and critical interburden, and also the engine's multiple-seam stresses and average. A
// later successful solve must then give the same page 1 as the first run.
TEST_F(MultiSeamRun, EachRunStartsFromClearedStresses) {
    TorvaRun r(dir);
    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded());
    const std::string first = r.h.project.OutBuf[1];
    ASSERT_NE(r.ctx.state.Stress, PIMO_StressResults{});

    r.engine.code = 12;
    r.run.TORVA_Solve();
    EXPECT_EQ(r.ctx.state.Stress, PIMO_StressResults{});
    EXPECT_EQ(r.ctx.state.CriticalInterburden, PIMO_CriticalInterburden{});
    EXPECT_EQ(r.h.E().MultiSeam, MultiSeamStress{});
    EXPECT_EQ(r.h.E().avgMultiSeamStress, 0);

    // A sweep repeats the solve on the same records and gets the same page.
    r.engine.code = 0;
    r.run.TORVA_Solve();
    EXPECT_EQ(r.h.project.OutBuf[1], first);
}

// The gate-road twin runs through GAFE_RunMultipleSeam with its own PIMO2 record. Method 1 is set
// before the call, and after the call it must be 0. OutBufLast is preset to 4, so pages 2 to 4
// must be filled and page 1 must carry the PIMO output.
TEST_F(MultiSeamRun, GateRoadTwinWritesFourPagesWithItsOwnRecord) {
    GafeHarness g(GateRoadEnglish());
    g.project.FileName = (dir / "Gate.KSP").string();
    g.project.work.WorkHeader.Mining = 1;
    g.project.work.WorkGAFE.MultiSeam = 1;
    g.project.work.WorkGAFE.LoadingCondition = 0;
    g.project.work.WorkPIMO2 = GobSolidSeam();
    g.project.work.WorkPIMO2.Method = 1;
    RecordingHost host;
    host.project = &g.project;
    const UserFolders folders = FoldersIn(dir);
    FakeStressEngine engine;
    MultiSeamContext ctx{folders, engine.Engine(), {}};
    g.project.OutBufLast = 4;
    ASSERT_TRUE(GAFE_RunMultipleSeam(g.project, g.settings, g.messages, g.E(), host, ctx))
        << (g.box.shown.empty() ? "" : g.box.shown[0].prompt);
    EXPECT_EQ(g.project.work.WorkPIMO2.Method, 0);
    EXPECT_NE(g.project.OutBuf[1].find("[PIMO Output]"), std::string::npos);
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(g.project.OutBuf[i].empty()) << i;
    EXPECT_EQ(host.WindowCalls().back(), "results");

    // A folder where the grid file goes: the run cannot write it.
    fs::remove(dir / "Gate.grid");
    fs::create_directories(dir / "Gate.grid");
    std::ofstream(dir / "Gate.grid" / "x") << "x";
    EXPECT_FALSE(GAFE_RunMultipleSeam(g.project, g.settings, g.messages, g.E(), host, ctx));
    EXPECT_EQ(g.box.shown.back().prompt.rfind("Error GAFEParm: ", 0), 0u);
    EXPECT_TRUE(host.enabled);
}

}  // namespace

namespace {

// The same retreat panel through the real stress engine: the page carries the stress the
// previous seam adds, and it falls as the interburden grows.
TEST_F(MultiSeamRun, RealStressEngineAddsLessStressThroughThickerInterburden) {
    // Two retreat runs with the real engine, at 100 and 300 of interburden, each in its own
    // folder. The added stress must be finite and positive at 100, and smaller at 300.
    float added[2] = {0, 0};
    const float interburden[2] = {100, 300};
    for (int i = 0; i < 2; ++i) {
        TorvaRun r(dir / ("ib" + std::to_string(static_cast<int>(interburden[i]))));
        r.h.project.work.WorkPIMO1.Interburden = interburden[i];
        r.ctx.engine = PIMOZub;
        r.run.TORVA_Solve();
        ASSERT_TRUE(r.run.LastRunSucceeded()) << (r.h.box.shown.empty() ? "" : r.h.box.shown[0].prompt);
        EXPECT_NE(r.h.project.OutBuf[1].find("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"), std::string::npos);
        added[i] = r.h.E().avgMultiSeamStress;
        EXPECT_TRUE(std::isfinite(added[i]));
    }
    EXPECT_GT(added[0], 0);
    EXPECT_LT(added[1], added[0]);
}

}  // namespace

namespace {

// The two example sections of the layout grid, solved through the real stress engine as
// development runs: gob-solid overmining and remnant undermining, and the first again entered in
// metric units, which must give the English factors.
struct ExampleRun {
    // name labels the test and its folders. records returns the example working copy. units 1 adds
    // a second run entered in metric.
    const char* name;
    WorkingCopy (*records)();
    std::int16_t units;
};

// The fixture is taken from MultiSeamRun, so each example gets the same per-test folder.
class RealEngineExamples : public MultiSeamRun, public ::testing::WithParamInterface<ExampleRun> {};

TEST_P(RealEngineExamples, SolveThroughTheStressEngine) {
    const ExampleRun& c = GetParam();
    const WorkingCopy ex = c.records();
    // The example's entry geometry and its PIMO1 record are copied into the retreat record.
    // PillarRec and LoadingCondition are set to 0, TULK to 50, and the solve uses the real engine.
    auto arrange = [&](TorvaRun& r) {
        auto& t = r.h.project.work.WorkTORVA;
        t.PillarRec = 0;
        t.LoadingCondition = 0;
        t.NumberEntries = ex.WorkTORVA.NumberEntries;
        t.EntryWidth = ex.WorkTORVA.EntryWidth;
        t.EntryHeight = ex.WorkTORVA.EntryHeight;
        t.DepthCover = ex.WorkTORVA.DepthCover;
        t.XcutSpacing = ex.WorkTORVA.XcutSpacing;
        t.EntryCenters = ex.WorkTORVA.EntryCenters;
        r.h.project.work.WorkPIMO1 = ex.WorkPIMO1;
        r.h.project.work.WorkPIMO1.TULK = 50;
        r.ctx.engine = PIMOZub;
    };
    TorvaRun english(dir / (std::string(c.name) + "_english"));
    arrange(english);
    english.run.TORVA_Solve();
    ASSERT_TRUE(english.run.LastRunSucceeded()) << (english.h.box.shown.empty() ? "" : english.h.box.shown[0].prompt);
    EXPECT_NE(english.h.project.OutBuf[1].find("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"), std::string::npos);
    const float sf = english.h.E().TORVA_MultiSeamSF[1];
    EXPECT_TRUE(std::isfinite(sf) && sf > 0) << sf;
    // English-only examples end here. The metric example must also reproduce the English factor
    // sf.
    if (c.units == 0) return;

    TorvaRun metric(dir / (std::string(c.name) + "_metric"));
    arrange(metric);
    // TORVA_ConvertToMetric needs an engine as its second argument, so a scratch engine is built
    // over the metric run's project. Units is set to 1 before the conversion, and the factor must
    // then match sf within a relative 1e-4.
    TORVA_Engine scratch(metric.h.project, metric.h.settings, metric.h.messages);
    metric.h.project.Units = 1;
    TORVA_ConvertToMetric(metric.h.project.work, scratch);
    metric.run.TORVA_Solve();
    ASSERT_TRUE(metric.run.LastRunSucceeded()) << (metric.h.box.shown.empty() ? "" : metric.h.box.shown[0].prompt);
    EXPECT_NEAR(metric.h.E().TORVA_MultiSeamSF[1], sf, 1e-4 * sf);
}

// Three instances: two examples in English and the first one again in metric. Each param's name
// becomes the test name.
INSTANTIATE_TEST_SUITE_P(Zub2D, RealEngineExamples,
                         ::testing::Values(ExampleRun{"GobSolidOver", GobSolidOverExample, 0},
                                           ExampleRun{"RemnantUnder", RemnantUnderExample, 0},
                                           ExampleRun{"GobSolidOverMetric", GobSolidOverExample, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
