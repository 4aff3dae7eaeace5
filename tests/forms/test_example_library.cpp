// The example library shipped with the program: every listed example has its project and its
// explanation; each project opens, passes its parameter dialog's checks as loaded and runs to its
// results (a multiple-seam example through the real stress engine); the paths the Examples window
// uses and the copy into the user's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "analysis/gafe_run.h"
#include "analysis/multi_seam_run.h"
#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/startup.h"
#include "core/vocabulary.h"
#include "engines/engine_fixture.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"
#include "forms/example_library.h"
#include "forms/gafe_form.h"
#include "forms/run_inputs.h"
#include "forms/torva_form.h"
#include "stressengine/pimozub.h"

using namespace kesp;
using namespace kesp::test;
namespace fs = std::filesystem;

namespace {

// A program folder whose "examples" folder is the library of the source tree, as the build
// places it beside the program.
std::string ProgramFolderWithLibrary() {
    const fs::path app = fs::path(KESP_TEST_OUTPUT_DIR) / "example_program";
    std::error_code ec;
    if (!fs::exists(app / "examples", ec)) {
        // Another test process may make the link at the same moment: its link serves as well.
        fs::create_directories(app, ec);
        fs::create_directory_symlink(fs::path(KESP_SOURCE_DIR) / "examples" / "library", app / "examples", ec);
    }
    return app.string() + "/";
}

const std::string LibraryRoot = ProgramFolderWithLibrary();

struct ExampleRef {
    int family;
    int row;
};

std::vector<ExampleRef> AllExamples() {
    std::vector<ExampleRef> all;
    for (int f = 0; f < vocab::ExampleGroupCount; ++f)
        for (int r = 0; r < ExampleCounts(f); ++r) all.push_back({f, r});
    return all;
}

std::string Name(const ExampleRef& e) { return ExampleNames(e.family, e.row); }

std::string FailureText(const std::optional<ValidationFailure>& v) {
    return v ? v->control + ": " + v->message : std::string();
}

// Figures of page 1 that the stress engine decides, for a few multiple-seam examples: the stress
// the previous seam adds depends on how strong the engine's pillars are (each as strong as the
// pillar model says), and the factor, total stress and critical interburden follow from it.
const std::map<std::string, std::vector<std::string>> kEnginePageFigures = {
    {"MS-13",
     {"Development..................................  2.00",
      "Multiple seam stress..............................589 (psi)*",
      "Total vertical stress (Development)...............1909 (psi)",
      "Critical Interburden for Development............184 (ft)"}},
    {"MS-7",
     {"Multiple seam stress..............................263 (psi)*",
      "Total vertical stress (Development)...............1158 (psi)"}},
    {"MS-6", {"Multiple seam stress..............................0.89 (MPa)*"}},
};

class ExampleProject : public ::testing::TestWithParam<ExampleRef> {};

TEST_P(ExampleProject, OpensPassesItsChecksAndSolves) {
    const ExampleRef e = GetParam();
    const std::string project = ExampleProjectPath(LibraryRoot, e.family, e.row);
    ASSERT_TRUE(FileExists(project)) << project;
    EXPECT_FALSE(ExampleDocumentToOpen(ExampleExplanationPath(LibraryRoot, e.family, e.row)).empty());

    Settings settings;
    settings.app.MaxDisplaySize = 30000;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    Project p;
    p.FileName = project;
    ASSERT_TRUE(CheckProjectVersion(p, messages));
    ItemReader in = ItemReader::FromFile(project);
    ReadProjectFile(in, p.FileVersion, p);
    EXPECT_EQ(p.FileVersion, 104) << "written in the current project format";
    EXPECT_FALSE(p.ProjectTitle.empty());

    // Engine files of a multiple-seam run go to a folder of this example.
    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "example_library" / Name(e);
    fs::remove_all(dir);
    fs::create_directories(dir);
    UserFolders folders;
    folders.AppPath = folders.OrvalisFolder = folders.OrvalisTempFolder = folders.DataFolder = folders.DataTempFolder =
        folders.SysTempFolder = folders.PrivateTempFolder = dir.string() + "/";
    p.FileName = (dir / "example.ksp").string();
    MultiSeamContext ctx{folders, PIMOZub, {}};
    RecordingHost host;
    host.project = &p;

    const bool multiple = p.proj.ProjHeader.MultiSeam == 1;
    if (p.proj.ProjHeader.Mining == 0) {
        const TorvaForm f = TorvaLoadFromProject(p);
        EXPECT_EQ(f.chkMultiple == 1, multiple);
        const auto refusal = TorvaTakeInputs(f, p);
        ASSERT_FALSE(refusal) << FailureText(refusal);
        TORVA_Engine engine(p, settings, messages);
        TorvaRunController run(p, settings, messages, engine, host, &ctx);
        RunFormResults(run, f);
        ASSERT_TRUE(run.LastRunSucceeded()) << (box.shown.empty() ? "" : box.shown[0].prompt);
    } else {
        const GafeForm f = GafeLoadFromProject(p);
        EXPECT_EQ(f.chkMultiple == 1, multiple);
        const auto refusal = GafeTakeInputs(f, p);
        ASSERT_FALSE(refusal) << FailureText(refusal);
        GAFE_Engine engine(p, settings, messages);
        GafeRunController run(p, settings, messages, engine, host, &ctx);
        RunFormResults(run, f);
        ASSERT_TRUE(run.LastRunSucceeded()) << (box.shown.empty() ? "" : box.shown[0].prompt);
    }
    EXPECT_TRUE(box.shown.empty()) << box.shown[0].prompt;
    EXPECT_EQ(host.WindowCalls().back(), "results");
    for (int i = 1; i <= p.OutBufLast; ++i) {
        std::ofstream(dir / ("page" + std::to_string(i) + ".txt"), std::ios::binary) << p.OutBuf[i];
        EXPECT_FALSE(std::regex_search(p.OutBuf[i], std::regex(R"(\b(nan|inf)\b)"))) << "page " << i;
        // No example means to show the note on a non-standard coal strength (a metric project
        // enters the standard 6.21 MPa, as its English twin enters 900 psi).
        EXPECT_FALSE(std::regex_search(p.OutBuf[i], std::regex(R"(in\s+situ\s+coal\s+strength\s+of\s+900\s+psi)")))
            << "page " << i;
    }
    EXPECT_EQ(p.OutBuf[1].find("[MULTIPLE SEAM") != std::string::npos, multiple) << p.OutBuf[1].substr(0, 400);
    if (multiple) {
        EXPECT_GT(ctx.state.Stress.avgMultiSeamStress, 0);
    }
    if (const auto figures = kEnginePageFigures.find(Name(e)); figures != kEnginePageFigures.end()) {
        for (const std::string& line : figures->second) {
            EXPECT_NE(p.OutBuf[1].find(line), std::string::npos) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Library, ExampleProject, ::testing::ValuesIn(AllExamples()), [](const auto& info) {
    std::string n = ExampleFolderCodes(info.param.family) + "_" + Name(info.param);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(ExampleLibrary, EveryFamilyHasItsIntroduction) {
    for (int f = 0; f < vocab::ExampleGroupCount; ++f)
        EXPECT_FALSE(ExampleDocumentToOpen(ExampleIntroductionPath(LibraryRoot, f)).empty()) << f;
}

TEST(ExampleLibrary, PathsFollowTheFamilyFolders) {
    EXPECT_EQ(ExampleIntroductionPath("/opt/kesp/", 5),
              "/opt/kesp/examples/3-KESP Multiple Seam Input-Results Problems for Web Ver4.4.pdf");
    EXPECT_EQ(ExampleExplanationPath("/opt/kesp/", 1, 3), "/opt/kesp/examples/1B/B-3B LW Bleeder Y-Abut-Y as LW.pdf");
    EXPECT_EQ(ExampleProjectPath("/opt/kesp/", 3, 0), "/opt/kesp/examples/1D/WP-1 Room & Pillar.ksp");
    EXPECT_EQ(ExampleCopyPath("/home/u/KESP/", 2, 0), "/home/u/KESP/examples/1C/LW-1.ksp");
    EXPECT_EQ(ExampleFolderCodes(6), "");
}

TEST(ExampleLibrary, CopyMakesTheFolderReplacesAnEarlierCopyAndLeavesASelfCopyIntact) {
    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "example_copy";
    fs::remove_all(dir);
    fs::create_directories(dir / "app");
    const std::string source = (dir / "app" / "LW-1.ksp").string();
    Settings settings;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    const std::string target = (dir / "data" / "examples" / "1C" / "LW-1.ksp").string();
    std::ofstream(source, std::ios::binary) << "KESP_104\nline\n";
    CopyExampleFile(source, target, messages);
    EXPECT_EQ(read(target), "KESP_104\r\nline\r\n");
    std::ofstream(source, std::ios::binary) << "KESP_104\nsecond\n";
    CopyExampleFile(source, target, messages);
    EXPECT_EQ(read(target), "KESP_104\r\nsecond\r\n") << "a second load replaces the earlier copy";

    CopyExampleFile(source, source, messages);
    EXPECT_EQ(read(source), "KESP_104\nsecond\n") << "source and target the same file: left as it is";
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
