// The engine files the program writes, the file set of a project and the engine call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/run_host.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "analysis/zub2d_support.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/startup.h"

using namespace kesp;
using namespace kesp::test;

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so that CR LF pairs come back as written.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line runs.
void WriteBytes(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A failed build records a non-fatal failure, and the caller still gets the grid as the build left
// it.
Zub2DGrid BuiltGrid(const WorkingCopy& w) {
    MessageHarness h;
    Zub2DGrid g;
    EXPECT_TRUE(h.Build(w, g));
    return g;
}

struct TempFolder : ::testing::Test {
    fs::path dir;
    // The folder is named after the current test and is emptied and recreated each time, so files
    // from an earlier run cannot satisfy a check.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(KESP_TEST_OUTPUT_DIR) / "zub2d_files" / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
};

// ---------------------------------------------------------------------------------------------
// .in2 and .grid

struct InputCase {
    const char* name;
    WorkingCopy (*records)();
    // The comma-separated first line of the .in2 file as WriteInputData writes it for this
    // example.
    std::string line1;
    // The pillars' width across the section (entry centres less the entry width), the coal
    // strength, the crosscut angle, width (the entry width) and spacing.
    std::string line4;
};

class InputFile : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFile, BytesOfTheExampleRuns) {
    const Zub2DGrid g = BuiltGrid(GetParam().records());
    const std::string text = WriteInputData(g);
    // The file is four lines, each ended by CR LF: the numbers, the two grid rows and the pillars'
    // plan.
    EXPECT_EQ(text, GetParam().line1 + "\r\n" + g.Row(1) + "\r\n" + g.Row(2) + "\r\n" + GetParam().line4 + "\r\n");
    EXPECT_EQ(g.Row(1).size(), static_cast<std::size_t>(g.CellCount));
    EXPECT_EQ(GridFileText(g), g.Row(1) + "\r\n" + g.Row(2) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Zub2D, InputFile,
    ::testing::Values(InputCase{"GobSolid", GobSolidOverExample, "1,.25,0,2,450,500,600,7,5,95,1", "60,900,90,20,80"},
                      InputCase{"Remnant", RemnantUnderExample, "1,0,.2857143,2,530,650,800,5,6,275,2", "50,900,90,20,90"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputFileNumbers, WriteFormOfEachItem) {
    Zub2DGrid g;
    g.Seam1Fraction = 0.1f;   // no binary tail
    g.Seam2Fraction = 1e-5f;  // exponent form
    g.CellSize = 2.5f;
    g.CellCount = 3;
    g.Seam1Depth = 1234567.0f;   // seven digits in plain form
    g.Seam2Depth = 12345678.0f;  // beyond seven digits
    g.Seam1Thickness = 7.25f;
    g.Seam2Thickness = -0.5f;
    g.CriticalEdgeCell = -4;
    g.ActiveRow = 2;
    g.GridCells = {"AAA", "JSJ"};
    // Without a pillar width line 4 stays empty, as in a file of the first form.
    EXPECT_EQ(WriteInputData(g), "1,.1,1E-05,2.5,3,1234567,1.234568E+07,7.25,-.5,-4,2\r\nAAA\r\nJSJ\r\n\r\n");
    g.PillarWidth = 0.75f;
    EXPECT_EQ(WriteInputData(g).substr(WriteInputData(g).rfind("JSJ")), "JSJ\r\n.75\r\n");
    // With the coal strength the rest of the pillars' plan: "w,S1,t,We,Cc".
    g.CoalStrength = 900.6843f;
    g.CrosscutAngle = 73.3f;
    g.CrosscutWidth = 6.096f;
    g.CrosscutSpacing = 79.98688f;
    EXPECT_EQ(WriteInputData(g).substr(WriteInputData(g).rfind("JSJ")), "JSJ\r\n.75,900.6843,73.3,6.096,79.98688\r\n");
}

// A path whose folder is missing, a path that names a folder, or an empty path makes SaveInputFile
// return false. WriteGridFile reports its failure by throwing RuntimeError.
TEST_F(TempFolder, SaveWritesTheFilesAndFailsCleanly) {
    const Zub2DGrid g = BuiltGrid(GobSolidOverExample());
    const fs::path in2 = dir / "Mine.in2";
    ASSERT_TRUE(SaveInputFile(in2.string(), g));
    EXPECT_EQ(ReadBytes(in2), WriteInputData(g));
    WriteGridFile((dir / "Mine.grid").string(), g);
    EXPECT_EQ(ReadBytes(dir / "Mine.grid"), GridFileText(g));

    EXPECT_FALSE(SaveInputFile((dir / "no folder" / "Mine.in2").string(), g));
    EXPECT_FALSE(SaveInputFile(dir.string(), g));  // a folder
    EXPECT_FALSE(SaveInputFile("", g));
    EXPECT_THROW(WriteGridFile((dir / "no folder" / "Mine.grid").string(), g), RuntimeError);
}

// The writer never writes a file the engine's reader refuses, whatever grid it is handed (the
// grid builder names such values first; this is the last guard): the earlier file stays.
TEST_F(TempFolder, SaveNeverWritesWhatTheEngineRefuses) {
    const Zub2DGrid good = BuiltGrid(GobSolidOverExample());
    const fs::path in2 = dir / "Mine.in2";
    // A good file is written first, so each refused grid can be shown to leave it byte for byte
    // unchanged.
    ASSERT_TRUE(SaveInputFile(in2.string(), good));
    // Each case spoils one value of a copy of the good grid and gives the exact reason text
    // expected. In the second case the depths are judged as they will be written, where a 1e-5
    // difference does not show.
    const struct {
        const char* name;
        void (*spoil)(Zub2DGrid&);
        const char* problem;
    } cases[] = {
        {"lower seam at 12000 ft", [](Zub2DGrid& g) { g.Seam2Depth = 12000; },
         "The stress engine would refuse the depth of row 2 (result code 2)"},
        {"seams at one depth once written", [](Zub2DGrid& g) { g.Seam2Depth = g.Seam1Depth + 1e-5f; },
         "The stress engine would refuse the order of the depths (row 2 must lie deeper than row 1) (result code 2)"},
        {"pillars of 12000 ft centres", [](Zub2DGrid& g) { g.PillarWidth = 11980; },
         "The stress engine would refuse the pillar width of line 4 (result code 2)"},
        {"extraction rounding to 1", [](Zub2DGrid& g) { g.Seam1Fraction = 0.99999999f; },
         "The stress engine would refuse the extraction fraction of row 1 (result code 2)"},
        {"critical edge on an entry", [](Zub2DGrid& g) { g.GridCells[0][g.CriticalEdgeCell - 1] = '1'; },
         "The stress engine would refuse the critical edge cell of row 1, which is not coal (result code 2)"},
        {"an empty grid", [](Zub2DGrid& g) { g = Zub2DGrid{}; },
         "The stress engine would refuse the number of cells (result code 2)"},
    };
    for (const auto& c : cases) {
        Zub2DGrid g = good;
        c.spoil(g);
        std::string problem;
        // The third argument receives the reason text when the save is refused.
        EXPECT_FALSE(SaveInputFile(in2.string(), g, &problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(ReadBytes(in2), WriteInputData(good)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// The file set

TEST(EngineFiles, NamedAfterTheProjectInThePrivateFolder) {
    Settings s;
    UserFolders f;
    f.PrivateTempFolder = "/tmp/kesp-1000/";
    f.AppPath = "/opt/kesp/";
    // For example, "my pit (2).KSP" loses its folder, extension, spaces and parentheses and
    // becomes "mypit2", and each file goes into the private temp folder.
    const Zub2DFileSet set = EngineFileSet("/data/my pit (2).KSP", s, f);
    EXPECT_EQ(set.grid, "/tmp/kesp-1000/mypit2.grid");
    EXPECT_EQ(set.in2, "/tmp/kesp-1000/mypit2.in2");
    EXPECT_EQ(set.pm1, "/tmp/kesp-1000/mypit2.pm1");
    EXPECT_EQ(set.dat, "/tmp/kesp-1000/mypit2.dat");
    EXPECT_EQ(set.pm2, "/tmp/kesp-1000/mypit2.pm2");
    EXPECT_EQ(set.out, "/tmp/kesp-1000/mypit2.out");
    EXPECT_EQ(EngineFileSet("Untitled", s, f).in2, "/tmp/kesp-1000/Untitled.in2");
    // The engine writes its results beside the input file, whatever the folder.
    EXPECT_EQ(EngineOutputPath(set.in2, ".dat"), set.dat);
    // Only the file name's extension changes, so the dot in the folder name "/a.b" is left alone.
    EXPECT_EQ(EngineOutputPath("/a.b/run.in2", ".pm1"), "/a.b/run.pm1");
}

// ---------------------------------------------------------------------------------------------
// Result codes and the engine call

TEST(SolutionModule, MessageOfEveryCode) {
    // Codes 0, 6, 7 and 65535 have no text of their own. The engine-call test below shows that the
    // message then names the number instead.
    const struct {
        std::uint16_t code;
        std::string message;
    } table[] = {
        {0, ""},
        {1, "Error in Solution Module: ReadInput-> Could not open the PIMOZub2D input file"},
        {2, "Error in Solution Module: ReadInput-> Could not accurately read the PIMOZub2D input file"},
        {3, "Error in Solution Module: ReadInput-> Unable to allocate memory for grid matrices"},
        {4, "Error in Solution Module: ReadInput-> Could not read Seam 1 material character codes"},
        {5, "Error in Solution Module: ReadInput-> Could not read Seam 2 material character codes"},
        {6, ""},
        {7, ""},
        {41, "Error in Solution Module: WriteResults-> Could not write the result files"},
        {11, "Error in Solution Module: SOR-> Material Code Out of Range in Element Stress Routine"},
        {12, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached"},
        {21,
         "Error in Solution Module: Strain_Safety_Factor-> Material Code Out of Range in Safety Factor "
         "Routine"},
        {31,
         "Error in Solution Module: Pillar_Average_Modulus-> Material Code Out of Range in Pillar Average "
         "Modulus Routine"},
        {65535, ""},  // -1
    };
    for (const auto& row : table) EXPECT_EQ(SolutionModuleMessage(row.code), row.message) << row.code;
}

// Records, in order, the host calls made during the engine call. Loading pages and showing results
// are not recorded, and Progress gives no sink.
class CallRecorder : public RunHost {
public:
    void SetFormHeightSolve(bool) override { calls.push_back("height"); }
    void SetBusy(bool) override { calls.push_back("busy"); }
    void SetDialogEnabled(bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    void LoadOutBuf0(int) override {}
    void ShowResults() override {}
    ProgressSink* Progress() override { return nullptr; }
    void YieldToEvents() override { calls.push_back("yield"); }
    std::vector<std::string> calls;
};

// Joins the per-test folder with the message harness, so messages and box come from the harness.
// The grid has four cells, which is the count the result readers expect in dat and pm2.
struct EngineCall : TempFolder, MessageHarness {
    CallRecorder host;
    Zub2DGrid grid;
    std::string in2;
    std::vector<std::string> enginePaths;

    void SetUp() override {
        TempFolder::SetUp();
        grid.CellCount = 4;
        grid.CellSize = 2;
        in2 = (dir / "Mine.in2").string();
    }
    fs::path Out(const char* ext) const { return EngineOutputPath(in2, ext); }
    // Writes the result files beside the input as an engine would. The dat and pm2 files hold the
    // given number of cells, and the .out log is written unless log is false.
    void WriteResults(const std::string& pm1, int datCells, int pm2Cells, bool log = true) {
        WriteBytes(Out(".pm1"), pm1);
        WriteBytes(Out(".dat"), GoodDat(datCells));
        WriteBytes(Out(".pm2"), GoodPm2(pm2Cells));
        if (log) WriteBytes(Out(".out"), "log\r\n");
    }
    // An engine that writes the given results and answers `code`.
    Zub2DEngine Engine(std::uint16_t code, std::function<void()> writes) {
        // The returned engine records the path it was given and logs "engine" among the host
        // calls, which places the engine run in the call order. It never sets the detail text.
        return [this, code, writes](const std::string& path, std::string*) {
            enginePaths.push_back(path);
            host.calls.push_back("engine");
            if (writes) writes();
            return code;
        };
    }
    bool Invoke(const Zub2DEngine& e) { return InvokeZub2D(in2, grid, e, &host, messages); }
};

TEST_F(EngineCall, SuccessWithCompleteResults) {
    EXPECT_TRUE(Invoke(Engine(0, [this] { WriteResults("1234.5,-20.25,0\r\n", 4, 4); })));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(enginePaths, std::vector<std::string>{in2});
    // The host yields to events and disables the dialog, the engine runs, and the host yields once
    // more. No "enable" call is made within this call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"yield", "disable", "engine", "yield"}));
}

TEST_F(EngineCall, FailureCodesShowTheirMessageOrNameTheCode) {
    const struct {
        std::uint16_t code;
        std::string message;
    } cases[] = {
        {31,
         "Error in Solution Module: Pillar_Average_Modulus-> Material Code Out of Range in Pillar Average "
         "Modulus Routine"},
        {12, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached"},
        {41, "Error in Solution Module: WriteResults-> Could not write the result files"},
        {7, "Error in Solution Module: The calculation failed (result code 7)."},
        {65535, "Error in Solution Module: The calculation failed (result code 65535)."},
    };
    for (const auto& c : cases) {
        box.shown.clear();
        // Even complete results do not make a failed run a success.
        EXPECT_FALSE(Invoke(Engine(c.code, [this] { WriteResults("1,2,3", 4, 4); }))) << c.code;
        ASSERT_EQ(box.shown.size(), 1u) << c.code;
        EXPECT_EQ(box.shown[0].prompt, c.message);
        EXPECT_EQ(box.shown[0].buttons, mb::OKOnly);
        EXPECT_EQ(box.shown[0].title, "KESP");
    }
}

// What the engine says of a failure beyond its code follows the code's own text.
TEST_F(EngineCall, TheEnginesDetailFollowsTheCodesMessage) {
    // This engine writes no result files and always sets the detail. An empty detail leaves the
    // code's message with nothing appended.
    auto saying = [this](std::uint16_t code, const std::string& said) -> Zub2DEngine {
        return [this, code, said](const std::string& path, std::string* detail) {
            enginePaths.push_back(path);
            *detail = said;
            return code;
        };
    };
    EXPECT_FALSE(Invoke(saying(41, "/tmp/Mine.dat (the disk is full)")));
    EXPECT_FALSE(Invoke(saying(12, "")));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].prompt,
              "Error in Solution Module: WriteResults-> Could not write the result files: /tmp/Mine.dat (the disk is "
              "full)");
    EXPECT_EQ(box.shown[1].prompt, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached");
}

// The results of an earlier run are removed before the call and never taken for this run's.
TEST_F(EngineCall, AnEarlierRunsResultsAreNeverRead) {
    // Results from an earlier run are on disk before the call. The engine checks that none of them
    // remain when it runs, and because it writes nothing, the run fails for missing results.
    WriteResults("1,2,3", 4, 4);
    bool staleSeen = false;
    EXPECT_FALSE(Invoke(Engine(0, [&] {
        staleSeen =
            fs::exists(Out(".pm1")) || fs::exists(Out(".dat")) || fs::exists(Out(".pm2")) || fs::exists(Out(".out"));
    })));
    EXPECT_FALSE(staleSeen);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt.rfind("Error in Solution Module: The results of the run are missing or damaged. ", 0),
              0u)
        << box.shown[0].prompt;
}

TEST_F(EngineCall, MissingOrDamagedResultsFailWithTheFileNamed) {
    const struct {
        const char* name;
        std::function<void()> writes;
        const char* file;
    } cases[] = {
        {"NoLog", [this] { WriteResults("1,2,3", 4, 4, false); }, "Mine.out"},
        {"Pm1NotFinite", [this] { WriteResults("1,nan,3", 4, 4); }, "Mine.pm1"},
        {"Pm1Short", [this] { WriteResults("1,2", 4, 4); }, "Mine.pm1"},
        {"DatShort", [this] { WriteResults("1,2,3", 3, 4); }, "Mine.dat"},
        {"Pm2Short", [this] { WriteResults("1,2,3", 4, 3); }, "Mine.pm2"},
    };
    // Each case writes one file wrong or leaves out the log, and the message must name that file.
    // The pm1 needs three finite numbers, and dat and pm2 need all four cells.
    for (const auto& c : cases) {
        box.shown.clear();
        EXPECT_FALSE(Invoke(Engine(0, c.writes))) << c.name;
        ASSERT_EQ(box.shown.size(), 1u) << c.name;
        EXPECT_NE(box.shown[0].prompt.find(c.file), std::string::npos) << c.name << ": " << box.shown[0].prompt;
    }
}

TEST_F(EngineCall, AnEngineThatThrowsIsAFailureWithItsReason) {
    // An exception from the engine becomes a failure whose message is the exception text after the
    // module prefix.
    EXPECT_FALSE(Invoke([](const std::string&, std::string*) -> std::uint16_t { throw std::runtime_error("grid too wide"); }));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Error in Solution Module: grid too wide");
    // An empty engine function gets the message of code 1, as if the input file could not be
    // opened.
    EXPECT_FALSE(Invoke(Zub2DEngine{}));  // no engine at all
    EXPECT_EQ(box.shown.back().prompt, "Error in Solution Module: ReadInput-> Could not open the PIMOZub2D input file");
}

TEST_F(EngineCall, WithoutACallingDialog) {
    // A null host is accepted, and the run succeeds without any dialog calls.
    EXPECT_TRUE(InvokeZub2D(in2, grid, Engine(0, [this] { WriteResults("1,2,3", 4, 4); }), nullptr, messages));
}

TEST_F(EngineCall, AResultThatCannotBeRemovedStopsBeforeTheCall) {
    // A folder takes the .pm1 name, so the earlier result cannot be removed. The call stops before
    // the engine runs and leaves the folder in place.
    fs::create_directories(Out(".pm1"));  // a folder in the way, kept as it is
    EXPECT_FALSE(Invoke(Engine(0, [] {})));
    EXPECT_TRUE(enginePaths.empty());
    EXPECT_TRUE(fs::is_directory(Out(".pm1")));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Error in Solution Module: WriteResults-> Could not write the result files: " +
                                       Out(".pm1").string() + " (it is a folder)");
}

}  // namespace
