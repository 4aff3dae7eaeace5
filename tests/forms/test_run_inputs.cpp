// The Results road from a parameter dialog's form to the run, as the dialogs, the batch and the
// report run take it: what the form puts into the working copy, the rules on the way, the
// refusals, and the warnings the form's automatic switches decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/gafe_run.h"
#include "analysis/multi_seam_run.h"
#include "analysis/multi_seam_support.h"
#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "engines/gafe_pages.h"
#include "engines/test_gafe_fixture.h"
#include "engines/torva_fixture.h"
#include "forms/gafe_form.h"
#include "forms/pimo_validation.h"
#include "forms/run_inputs.h"
#include "forms/torva_form.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_support.h"
#include "engines/convert.h"
#include "stressengine/engine_files.h"
#include "stressengine/pimozub.h"
#include "torva_form_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

const char* const ArchWarning = "Warning: The KESP case history data base was analyzed with the Pressure Arch Factor";
const char* const BreadthWarning = "Warning: The KESP case history data base was analyzed with the breadth";

std::vector<std::string> Prompts(const RecordingBox& box) {
    std::vector<std::string> out;
    for (const auto& shown : box.shown) out.push_back(shown.prompt);
    return out;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<ValidationFailure> TakeInputs(const TorvaForm& f, Project& p) { return TorvaTakeInputs(f, p); }
std::optional<ValidationFailure> TakeInputs(const GafeForm& f, Project& p) { return GafeTakeInputs(f, p); }

// A project of one method whose form is loaded from the project copies, and the controller the
// dialog's run session would hand the form to.
template <class H, class Controller, class Form, auto Record>
struct Road : ::testing::Test {
    H h{Record()};
    RecordingHost host;
    Controller run{h.project, h.settings, h.messages, *h.engine, host};
    Form form;

    Road() {
        host.project = &h.project;
        for (auto& page : h.project.OutBuf) page = "stale";
    }
    // The Results command without its window: the refusal, or the run.
    std::optional<ValidationFailure> Results() {
        auto refusal = TakeInputs(form, h.project);
        if (!refusal) RunFormResults(run, form);
        return refusal;
    }
};

struct TorvaRoad : Road<Harness, TorvaRunController, TorvaForm, BaseEnglishRecord> {
    TorvaRoad() { Load(BaseEnglishRecord()); }
    void Load(const TORVA_Input& record) {
        h.project.proj.ProjTORVA = record;
        h.project.proj.ProjPIMO1 = GobSolidSeam();
        form = TorvaLoadFromProject(h.project);
        form.chkArch = form.chkAMZ = 1;
    }
};

TEST_F(TorvaRoad, TheFormGoesIntoTheWorkingCopyAndRunsToTheResults) {
    form.txtDepthCover = "650";
    h.project.work.WorkHeader.Mining = 1;
    ASSERT_EQ(Results(), std::nullopt);
    EXPECT_FLOAT_EQ(h.project.work.WorkTORVA.DepthCover, 650);
    EXPECT_EQ(h.project.work.WorkHeader.Mining, 0);
    EXPECT_EQ(h.project.proj.ProjTORVA, BaseEnglishRecord()) << "the project copy is not changed";
    EXPECT_TRUE(run.LastRunSucceeded());
    EXPECT_EQ(h.project.OutBufLast, 3);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}));
    EXPECT_TRUE(h.box.shown.empty());
}

// Without retreat mining the run takes the development load, whatever the Retreat tab holds.
TEST_F(TorvaRoad, TheRetreatBoxDecidesTheLoadingCondition) {
    const struct {
        const char* name;
        std::int16_t pillarRec;
        std::int16_t loading;
        std::int16_t runLoading;
        int pages;
    } cases[] = {
        {"development", 0, 0, 0, 3},
        {"retreat with one side gob", 1, 2, 2, 5},
        {"retreat tab filled in but not ticked", 0, 2, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TORVA_Input r = BaseEnglishRecord();
        r.PillarRec = c.pillarRec;
        r.LoadingCondition = c.loading;
        r.ActiveGob.Extent = 300;
        r.SideGob1 = {500, 45, 100, 0};
        Load(r);
        h.box.shown.clear();
        ASSERT_EQ(Results(), std::nullopt);
        EXPECT_EQ(h.project.work.WorkTORVA.LoadingCondition, c.runLoading);
        EXPECT_EQ(h.project.proj.ProjTORVA.LoadingCondition, c.loading);
        EXPECT_TRUE(run.LastRunSucceeded()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
        EXPECT_EQ(h.project.OutBufLast, c.pages);
    }
}

TEST_F(TorvaRoad, TheFormsAutomaticBoxesDecideTheWarnings) {
    const struct {
        std::int16_t arch, breadth;
        std::vector<const char*> warnings;
    } cases[] = {
        {1, 1, {}},
        {0, 1, {ArchWarning}},
        {1, 0, {BreadthWarning}},
        {0, 0, {ArchWarning, BreadthWarning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("arch " + std::to_string(c.arch) + ", breadth " + std::to_string(c.breadth));
        form.chkArch = c.arch;
        form.chkAMZ = c.breadth;
        h.box.shown.clear();
        ASSERT_EQ(Results(), std::nullopt);
        const auto prompts = Prompts(h.box);
        ASSERT_EQ(prompts.size(), c.warnings.size());
        for (std::size_t i = 0; i < prompts.size(); ++i) EXPECT_TRUE(StartsWith(prompts[i], c.warnings[i])) << i;
        if (!prompts.empty()) {
            EXPECT_EQ(h.box.shown[0].buttons, mb::OKOnly);
        }
        EXPECT_TRUE(run.LastRunSucceeded()) << "the warnings do not stop the run";
    }
}

// The first failing check comes back with its tab and control; what comes after it is not
// copied. The Multiple Seam tab is checked only when it is ticked, after the other tabs are copied.
TEST_F(TorvaRoad, ARefusalNamesItsControlAndStopsTheCopy) {
    const struct {
        const char* name;
        std::function<void(TorvaForm&)> edit;
        std::optional<ValidationFailure> refusal;
        bool developmentCopied;
        bool multipleSeamCopied;
    } cases[] = {
        {"entry height", [](TorvaForm& f) { f.txtEntryHeight = "0"; },
         ValidationFailure{"Invalid entry height", TitleKind::RangeError, 0, "txtEntryHeight", 0}, false, false},
        {"interburden of an unticked tab", [](TorvaForm& f) { f.txtInter = "0"; }, std::nullopt, true, false},
        {"interburden",
         [](TorvaForm& f) {
             f.chkMultiple = 1;
             f.txtInter = "0";
         },
         ValidationFailure{"Invalid interburden thickness", TitleKind::RangeError, MultipleSeamTab, "txtInter", 0},
         true, false},
        {"multiple seam", [](TorvaForm& f) { f.chkMultiple = 1; }, std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(BaseEnglishRecord());
        form.txtDepthCover = "650";
        c.edit(form);
        h.project.work = WorkingCopy{};
        EXPECT_EQ(TorvaTakeInputs(form, h.project), c.refusal);
        EXPECT_EQ(h.project.work.WorkTORVA.DepthCover == 650, c.developmentCopied);
        EXPECT_EQ(h.project.work.WorkPIMO1.GobWidth == GobSolidSeam().GobWidth, c.multipleSeamCopied);
    }
}

struct GafeRoad : Road<GafeHarness, GafeRunController, GafeForm, GateRoadEnglish> {
    GafeRoad() {
        h.project.proj.ProjGAFE = GateRoadEnglish();
        h.project.proj.ProjPIMO2 = GobSolidSeam();
        // The rating boxes show the multiple-seam record's rating.
        h.project.proj.ProjPIMO2.TULK = GateRoadEnglish().RoofTULK;
        form = GafeLoadFromProject(h.project);
    }
};

TEST_F(GafeRoad, TheFormRunsToTheEnginesOwnPages) {
    h.project.work = WorkingCopy{};
    h.engine->MultiSeam.DevAbutmentStress = 12;
    ASSERT_EQ(Results(), std::nullopt);
    EXPECT_TRUE(run.LastRunSucceeded()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    EXPECT_EQ(h.project.work.WorkHeader.Mining, 1);
    EXPECT_EQ(h.engine->MultiSeam.DevAbutmentStress, 0);
    EXPECT_EQ(h.project.OutBufLast, 3);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"height", "disable", "echo2", "results"}));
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

TEST_F(GafeRoad, OnlyAHandEnteredArchFactorWarns) {
    for (std::int16_t arch : {1, 0}) {
        SCOPED_TRACE(arch);
        form.chkArch = arch;
        form.chkAMZ = 0;  // the gate-entry dialog's breadth boxes are never shown
        h.box.shown.clear();
        ASSERT_EQ(Results(), std::nullopt);
        const auto prompts = Prompts(h.box);
        ASSERT_EQ(prompts.size(), arch == 1 ? 0u : 1u);
        if (arch == 0) {
            EXPECT_TRUE(StartsWith(prompts[0], ArchWarning));
        }
        EXPECT_TRUE(run.LastRunSucceeded());
    }
}

// With Multiple seam ticked the longwall panels leave the run before the tab is checked.
TEST_F(GafeRoad, ARefusalNamesItsControlAndStopsTheCopy) {
    const struct {
        const char* name;
        std::function<void(GafeForm&)> edit;
        std::optional<ValidationFailure> refusal;
        std::optional<std::int16_t> loading;  // nullopt: the record is not copied
        bool multipleSeamCopied;
    } cases[] = {
        {"entry height", [](GafeForm& f) { f.txtEntryHeight = "0"; },
         ValidationFailure{"Invalid entry height", TitleKind::RangeError, 0, "txtEntryHeight", 0}, std::nullopt, false},
        {"single seam", [](GafeForm&) {}, std::nullopt, 3, false},
        {"interburden",
         [](GafeForm& f) {
             f.chkMultiple = 1;
             f.txtInter = "0";
         },
         ValidationFailure{"Invalid interburden thickness", TitleKind::RangeError, MultipleSeamTab, "txtInter", 0}, 0,
         false},
        {"multiple seam", [](GafeForm& f) { f.chkMultiple = 1; }, std::nullopt, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GafeForm f = form;
        c.edit(f);
        h.project.work = WorkingCopy{};
        h.project.work.WorkGAFE.LoadingCondition = -1;
        EXPECT_EQ(GafeTakeInputs(f, h.project), c.refusal);
        EXPECT_EQ(h.project.work.WorkGAFE.LoadingCondition, c.loading.value_or(-1));
        EXPECT_EQ(h.project.work.WorkPIMO2.Interburden == GobSolidSeam().Interburden, c.multipleSeamCopied);
    }
}

// A gate-road project with Multiple seam ticked, taken by the road and run through the real
// stress engine: the run writes the multiple-seam page and the three gate-road pages. More
// interburden between the seams means less added stress and a higher factor.
TEST(GafeMultiSeamRoad, RunsThroughTheRealStressEngine) {
    const fs::path dir = TestFolder("run_inputs");
    float added[2] = {0, 0};
    const float interburden[2] = {100, 300};
    for (int i = 0; i < 2; ++i) {
        const fs::path folder = dir / ("gate" + std::to_string(static_cast<int>(interburden[i])));
        fs::create_directories(folder);
        GafeHarness g(GateRoadEnglish());
        g.project.FileName = (folder / "Gate.KSP").string();
        g.project.proj.ProjGAFE = GateRoadEnglish();
        g.project.proj.ProjGAFE.MultiSeam = 1;
        g.project.proj.ProjPIMO2 = GobSolidSeam();
        g.project.proj.ProjPIMO2.Interburden = interburden[i];
        for (auto& page : g.project.OutBuf) page = "stale";
        RecordingHost host;
        host.project = &g.project;
        const UserFolders folders = FoldersIn(folder);
        MultiSeamContext ctx{folders, PIMOZub, {}};
        GafeRunController run(g.project, g.settings, g.messages, g.E(), host, &ctx);

        const GafeForm f = GafeLoadFromProject(g.project);
        ASSERT_EQ(f.chkMultiple, 1);
        ASSERT_EQ(GafeTakeInputs(f, g.project), std::nullopt);
        RunFormResults(run, f);
        ASSERT_TRUE(run.LastRunSucceeded()) << (g.box.shown.empty() ? "" : g.box.shown[0].prompt);
        EXPECT_EQ(g.project.work.WorkGAFE.LoadingCondition, 0);
        EXPECT_FLOAT_EQ(g.project.work.WorkPIMO2.Interburden, interburden[i]);
        EXPECT_EQ(g.project.work.WorkPIMO2.Method, 0);
        EXPECT_EQ(g.project.OutBufLast, 4);
        EXPECT_NE(g.project.OutBuf[1].find("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"), std::string::npos);
        for (int p = 2; p <= 4; ++p) EXPECT_NE(g.project.OutBuf[p], "stale") << p;
        EXPECT_EQ(g.project.OutBuf[5], "stale");
        EXPECT_EQ(host.WindowCalls().back(), "results");
        EXPECT_FALSE(fs::exists(folders.WorkTempFile()));
        added[i] = g.E().avgMultiSeamStress;
        EXPECT_TRUE(std::isfinite(added[i]));
        EXPECT_EQ(ctx.state.Stress.avgMultiSeamStress, added[i]);
    }
    EXPECT_GT(added[0], 0);
    EXPECT_LT(added[1], added[0]);
}

// What the multiple-seam checks pass, the stress engine reads: a form at the engine's limits,
// English and metric, taken as Results takes it, gives a grid whose input file (as the run
// writes it, in feet) the engine's own reader takes.
TEST(TorvaMultiSeamRoad, WhatTheChecksPassTheStressEngineReads) {
    const fs::path dir = TestFolder("run_inputs_limits");
    const struct {
        const char* name;
        std::int16_t units;
        void (*edit)(TorvaForm&);
    } cases[] = {
        {"feet, lower seam, seam and pillar widths at the limit", 0,
         [](TorvaForm& f) {
             f.txtDepthCover = "9900";
             f.txtInter = "100";
             f.txtEntryHeight = "9000";  // no higher than the pillars are wide
             f.txtSeam = "10000";
             for (int k = 1; k <= 6; ++k) f.txtEntryCenters[k] = "10000";
         }},
        {"feet, active seam under at the limit", 0,
         [](TorvaForm& f) {
             f.txtDepthCover = "10000";
             f.optVertical = 1;
             f.txtInter = "9999";
         }},
        {"feet, sum in decimals", 0,
         [](TorvaForm& f) {
             f.txtDepthCover = "9999.9";
             f.txtInter = "0.1";
         }},
        {"metres, lower seam, seam and pillar widths at the limit", 1,
         [](TorvaForm& f) {
             f.txtDepthCover = "3000";
             f.txtInter = "48";
             f.txtEntryHeight = "3000";  // pillars 3042 m wide: no narrower than their height
             f.txtSeam = "3048";
             f.txtEntryWidth = "6";
             f.txtXcutSpacing = "25";
             for (int k = 1; k <= 6; ++k) f.txtEntryCenters[k] = "3048";
         }},
        {"metres, active seam under at the limit", 1,
         [](TorvaForm& f) {
             f.txtDepthCover = "3048";
             f.optVertical = 1;
             f.txtInter = "3047.9";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHarness m;
        Project p;
        FileNew(p, m.settings, true, true);
        p.Units = c.units;
        TorvaForm f = ValidForm();
        f.chkMultiple = 1;
        f.txtInter = "100";
        f.txtSeam = "5";
        f.txtGobWidth = "500";
        f.txtTULK = "50";
        if (c.units == 1) f.txtCoalStrength = "6.21";  // MPa, the standard strength
        c.edit(f);
        ASSERT_EQ(TorvaTakeInputs(f, p), std::nullopt);
        if (c.units == 1) TORVA_ConvertToEnglish(p.work);
        Zub2DGrid grid;
        ASSERT_TRUE(GenerateGrid(p.work, m.settings.options, m.messages, grid, c.units))
            << (m.box.shown.empty() ? "" : m.box.shown[0].prompt);
        const fs::path in2 = dir / "Limits.in2";
        ASSERT_TRUE(SaveInputFile(in2.string(), grid));
        stress::EngineInput read;
        EXPECT_EQ(stress::ReadEngineInput(in2, read), stress::EngineResult::Success);
        EXPECT_LE(std::max(read.depth[0], read.depth[1]), stress::kMaxLengthFt);
    }
}

}  // namespace
