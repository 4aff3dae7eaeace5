/*
 * Checks how a text viewer is chosen and started for the engine's files. ViewerCommandFor splits
 * the viewer setting into a program and options and appends the file path as one final argument.
 * Empty settings, xdg-open and Notepad names use the desktop's own opener instead. OpenEngineFile
 * launches the result through a recording launcher and reports any failure in one message box. It
 * refuses a file whose content no longer matches the digests recorded for the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "analysis/zub2d_support.h"
#include "forms/engine_file_viewer.h"
#include "support/recording_launcher.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this test, with a blank in its name.
fs::path TestFolder() {
    // The folder is named after the current test and the process id, so tests and parallel test
    // processes never share one. The blank in the name tests paths with spaces.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / (std::string("kesp viewer ") + info->name() + " " + std::to_string(::getpid()));
}

using kesp::testing::RecordingLauncher;

TEST(EngineFileViewer, TheViewerGetsThePathAsOneArgumentBlanksIncluded) {
    const std::string path = "/home/user/KESP/temp/Mine A.pm1";
    struct Case {
        const char* setting;
        ViewerCommand want;
    };
    // Blanks around the setting are trimmed. A quoted program path is kept whole with its blank,
    // and options come before the file path. Notepad names, xdg-open bare or by full path, and
    // empty or blank settings all choose the desktop default with no program.
    const Case cases[] = {
        {"mousepad", {false, "mousepad", {path}}},
        {"  gedit --new-window ", {false, "gedit", {"--new-window", path}}},
        {"\"/opt/My Viewer/view\" -r", {false, "/opt/My Viewer/view", {"-r", path}}},
        {"Notepad.exe", {true, "", {path}}},
        {"xdg-open", {true, "", {path}}},  // the default: the desktop's own program
        {"/usr/bin/xdg-open", {true, "", {path}}},
        {"C:\\Windows\\NOTEPAD.EXE", {true, "", {path}}},
        {"", {true, "", {path}}},
        {"   ", {true, "", {path}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewerCommandFor(c.setting, path), c.want) << c.setting;
}

// A setting naming a file that exists is taken as the whole program, not split at its blank into
// "my" and "viewer".
TEST(EngineFileViewer, ASettingThatNamesAnExistingProgramIsTakenWhole) {
    const fs::path dir = TestFolder();
    fs::create_directories(dir);
    const fs::path program = dir / "my viewer";
    std::ofstream(program) << "#!/bin/sh\n";
    const ViewerCommand cmd = ViewerCommandFor(program.string(), "/tmp/a b.out");
    EXPECT_FALSE(cmd.desktopDefault);
    EXPECT_EQ(cmd.program, program.string());
    EXPECT_EQ(cmd.arguments, (std::vector<std::string>{"/tmp/a b.out"}));
    fs::remove_all(dir);
}

struct OpenFixture : ::testing::Test {
    test::MessageHarness h;
    RecordingLauncher launcher;
    fs::path dir = TestFolder();
    Zub2DFileSet files;

    void SetUp() override {
        fs::create_directories(dir);
        const std::string base = (dir / "Mine A").string();
        files = {base + ".grid", base + ".in2", base + ".pm1", base + ".dat", base + ".pm2", base + ".out", {}, {}};
        // Only the progress (.out), input (.dat) and results (.pm1) files are created, the three
        // files the buttons open.
        for (const auto& p : {files.out, files.dat, files.pm1}) std::ofstream(p) << "x\r\n";
        h.settings.app.ExternalEditor = "mousepad";
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OpenFixture, EachButtonOpensItsFileInTheViewer) {
    for (auto [which, path] : {std::pair{EngineFile::Progress, files.out}, std::pair{EngineFile::Input, files.dat},
                               std::pair{EngineFile::Results, files.pm1}}) {
        launcher.started.clear();
        EXPECT_TRUE(OpenEngineFile(files, which, h.settings, h.messages, launcher));
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0].program, "mousepad");
        EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{path}));
    }
    EXPECT_TRUE(h.box.shown.empty());
}

// A Notepad setting hands the path to the desktop opener and starts no program. When the desktop
// refuses, the call returns false and one message names the file.
TEST_F(OpenFixture, TheWindowsDefaultViewerOpensWithTheDesktop) {
    h.settings.app.ExternalEditor = "Notepad.exe";
    EXPECT_TRUE(OpenEngineFile(files, EngineFile::Results, h.settings, h.messages, launcher));
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{files.pm1}));
    EXPECT_TRUE(launcher.started.empty());

    launcher.desktopOk = false;
    EXPECT_FALSE(OpenEngineFile(files, EngineFile::Results, h.settings, h.messages, launcher));
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_NE(h.box.shown[0].prompt.find(files.pm1), std::string::npos);
}

// A viewer that fails to start gives one message naming the viewer and the system error.
TEST_F(OpenFixture, FailuresAreToldAndNothingElseHappens) {
    launcher.startOk = false;
    EXPECT_FALSE(OpenEngineFile(files, EngineFile::Progress, h.settings, h.messages, launcher));
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].prompt,
              "Cannot start the text viewer mousepad: No such file or directory. Check the viewer in the program "
              "settings.");

    launcher.started.clear();
    // A missing file gives a message and is never handed to the viewer. An empty file set also
    // fails with its own message, the third shown.
    fs::remove(files.dat);
    EXPECT_FALSE(OpenEngineFile(files, EngineFile::Input, h.settings, h.messages, launcher));
    EXPECT_TRUE(launcher.started.empty()) << "a missing file is not handed to the viewer";
    ASSERT_EQ(h.box.shown.size(), 2u);
    EXPECT_EQ(h.box.shown[1].prompt, "File not found: " + files.dat);

    EXPECT_FALSE(OpenEngineFile(Zub2DFileSet{}, EngineFile::Results, h.settings, h.messages, launcher));
    EXPECT_EQ(h.box.shown.size(), 3u);
}

// The files of a run whose digests were taken: shown while they hold that run's results, never
// once another run has written or removed them.
TEST_F(OpenFixture, AFileAnotherRunHasWrittenSinceIsNotShownAsThisRuns) {
    // Digests are taken while the files hold this run's content. Rewriting the .pm1 file
    // afterwards makes Results refuse with the explanation below, while the unchanged files still
    // open.
    RecordEngineFileDigests(files);
    EXPECT_TRUE(OpenEngineFile(files, EngineFile::Progress, h.settings, h.messages, launcher));
    EXPECT_EQ(launcher.started.size(), 1u);

    std::ofstream(files.pm1) << "y\r\n";
    EXPECT_FALSE(OpenEngineFile(files, EngineFile::Results, h.settings, h.messages, launcher));
    EXPECT_EQ(launcher.started.size(), 1u);
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(
        h.box.shown[0].prompt,
        "The engine file " + files.pm1 +
            " no longer holds the results of this analysis: another run of a project of the same name, or a later "
            "run of this one, has written it since. Run the analysis again to see its files.");
    // The others are still the run's.
    EXPECT_TRUE(OpenEngineFile(files, EngineFile::Input, h.settings, h.messages, launcher));
    EXPECT_EQ(launcher.started.size(), 2u);
}

}  // namespace
