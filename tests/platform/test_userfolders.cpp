/*
 * Tests the XDG lookup of the user's home, documents and desktop folders, and the start-up folder
 * layout built on it, each test inside a throw-away home made by TempHome. XdgDesktopServices
 * reads user-dirs.dirs under $HOME/.config and otherwise uses the usual folder names;
 * LocateUserFolders places the Orvalis tree under Documents, then Desktop, then the home, then the
 * program folder, and creates it. MakePrivateFolder makes a folder only the user may open and
 * refuses a planted link, and PrepareStartup writes the settings file into the data folder on
 * first start.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/XdgDesktopServices.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// A temporary HOME (and XDG config folder, and temporary folder, where the program makes its
// private one) for one test; the old environment comes back after, and nothing stays behind.
class TempHome : public ::testing::Test {
protected:
    // A random suffix keeps separate runs from sharing a folder.
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kesp-home-" + std::to_string(rd()));
        fs::create_directories(root_);
        // The values are saved before any setenv, so TearDown restores what the test started with.
        Save("HOME");
        Save("XDG_CONFIG_HOME");
        Save("TMPDIR");
        setenv("HOME", root_.c_str(), 1);
        // Without XDG_CONFIG_HOME the configuration is taken from $HOME/.config, where UserDirs
        // writes its file.
        unsetenv("XDG_CONFIG_HOME");
        // TMPDIR also points into the temporary root, so a private temporary folder is made there
        // and removed with it.
        setenv("TMPDIR", root_.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // A variable that was unset before is unset again rather than set to an empty string.
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing during TearDown.
        fs::remove_all(root_, ec);
    }
    void Save(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        // nullopt records that the variable was unset, which differs from set but empty.
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    void UserDirs(const std::string& text) {
        fs::create_directories(root_ / ".config");
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(root_ / ".config/user-dirs.dirs") << text;
    }
    // The trailing slash lets tests append a folder name directly; HomeFolder itself has none, as
    // UserDirectoriesFile checks.
    std::string Home() const { return root_.string() + "/"; }

    fs::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TempHome, UserDirectoriesFile) {
    UserDirs(
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
    XdgDesktopServices d;
    // $HOME in an entry becomes the temporary home, and a name with a space is kept whole.
    EXPECT_EQ(d.DocumentsFolder(), Home() + "Mes documents");
    EXPECT_EQ(d.DesktopFolder(), Home() + "Bureau");
    EXPECT_EQ(d.HomeFolder(), root_.string());
}

TEST_F(TempHome, WithoutUserDirectoriesTheUsualNames) {
    XdgDesktopServices d;
    EXPECT_EQ(d.DocumentsFolder(), Home() + "Documents");
    EXPECT_EQ(d.DesktopFolder(), Home() + "Desktop");
    // A relative path is no valid entry and is passed over.
    UserDirs("XDG_DOCUMENTS_DIR=\"docs\"\n");
    // The relative entry is ignored, leaving the default name.
    EXPECT_EQ(d.DocumentsFolder(), Home() + "Documents");
}

TEST_F(TempHome, FirstStartFolders) {
    UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    fs::create_directories(root_ / "Docs");
    XdgDesktopServices d;
    const UserFolders f = LocateUserFolders(d);
    // Docs exists, so the Orvalis tree goes under it, with the data folder named after ExeName and
    // a Temp folder at both levels.
    EXPECT_EQ(f.OrvalisFolder, Home() + "Docs/Orvalis/");
    EXPECT_EQ(f.OrvalisTempFolder, Home() + "Docs/Orvalis/Temp/");
    EXPECT_EQ(f.DataFolder, Home() + "Docs/Orvalis/" + f.ExeName + "/");
    EXPECT_EQ(f.DataTempFolder, f.DataFolder + "Temp/");
    for (const auto& folder : {f.OrvalisFolder, f.OrvalisTempFolder, f.DataFolder, f.DataTempFolder})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(f.IniFile(), f.DataFolder + "KESP.INI");
}

TEST_F(TempHome, DocumentsMissingThenDesktopThenHome) {
    XdgDesktopServices d;
    fs::create_directories(root_ / "Desktop");
    // With no user-dirs file and no Documents folder, an existing Desktop comes next; once it is
    // gone the home itself is used.
    EXPECT_EQ(LocateUserFolders(d).OrvalisFolder, Home() + "Desktop/Orvalis/");
    fs::remove_all(root_ / "Desktop");
    EXPECT_EQ(LocateUserFolders(d).OrvalisFolder, Home() + "Orvalis/");
}

TEST_F(TempHome, NoHomeAtAllGivesTheProgramFolder) {
    // HOME names a folder that does not exist, so every folder falls back to the program's own
    // path.
    setenv("HOME", (root_ / "gone").c_str(), 1);
    XdgDesktopServices d;
    const UserFolders f = LocateUserFolders(d);
    EXPECT_EQ(f.OrvalisFolder, f.AppPath);
    EXPECT_EQ(f.DataFolder, f.AppPath);
    EXPECT_EQ(f.DataTempFolder, f.AppPath);
}

TEST_F(TempHome, PrivateTempFolderIsTheUsersAlone) {
    // The folder must have mode 0700 and belong to the running user.
    const std::string p = MakePrivateFolder(root_.string(), "kesp");
    ASSERT_FALSE(p.empty());
    struct stat st {};
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
    // An existing folder with too wide a mode is narrowed.
    chmod(p.c_str(), 0777);
    EXPECT_EQ(MakePrivateFolder(root_.string(), "kesp"), p);
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TempHome, PlantedLinkIsRefused) {
    fs::create_directories(root_ / "elsewhere");
    // The link takes the kesp-<uid> name that MakePrivateFolder uses, and the call returns an
    // empty string instead of following it.
    fs::create_directory_symlink(root_ / "elsewhere", root_ / ("kesp-" + std::to_string(getuid())));
    EXPECT_EQ(MakePrivateFolder(root_.string(), "kesp"), "");
    // Start-up then keeps the engine files under the user's own folders.
    UserDirs("XDG_DOCUMENTS_DIR=\"$HOME\"\n");
    // Fixed sends the private temporary folder to the root holding the link, so start-up meets the
    // refusal.
    struct Fixed : XdgDesktopServices {
        std::string tmp;
        std::string PrivateTempFolder() override { return MakePrivateFolder(tmp, "kesp"); }
    } d;
    d.tmp = root_.string();
    const UserFolders f = LocateUserFolders(d);
    // The refused folder is replaced by the Orvalis Temp folder, here under the home because the
    // documents entry names the home.
    EXPECT_EQ(f.PrivateTempFolder, f.OrvalisTempFolder);
}

TEST_F(TempHome, FirstStartWritesTheSettingsFileUnderTheDocuments) {
    fs::create_directories(root_ / "Documents");
    // The host loads no window and shows nothing, so start-up runs without a GUI.
    struct NoTables : StartupHost {
        bool LoadMainWindow() override { return true; }
        void ShowMainWindow() override {}
    } host;
    XdgDesktopServices desktop;
    Settings settings;
    Project project;
    HistoryLog history(settings.app);
    Messages messages(history, nullptr);
    const UserFolders f = PrepareStartup(project, settings, messages, desktop, host, "Mono");
    EXPECT_EQ(f.DataFolder, Home() + "Documents/Orvalis/" + f.ExeName + "/");
    // On first start the settings file is written into the new data folder, and DataPath and the
    // history-window setting follow.
    EXPECT_TRUE(fs::is_regular_file(f.IniFile()));
    EXPECT_EQ(settings.app.DataPath, f.DataFolder);
    EXPECT_EQ(settings.app.DisplayHistoryWin, 0);
}

}  // namespace
