#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "core/ini.h"
#include "core/projectfile.h"
#include "core/settings.h"
#include "core/startup.h"
#include "projfile_support.h"
#include "support/fake_desktop.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

class RecordingHost : public StartupHost {
public:
    std::vector<std::string> steps;
    bool loads = true;
    void FillTables() override { steps.push_back("tables"); }
    bool LoadMainWindow() override {
        steps.push_back("load");
        return loads;
    }
    void ShowMainWindow() override { steps.push_back("show"); }
    void CloseHelp() override { steps.push_back("help"); }
};

// The bytes of a file whose read permission was taken away.
std::string ReadBytesAsOwner(const std::string& path) {
    const auto perms = fs::status(path).permissions();
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    std::string bytes = ReadBytes(path);
    fs::permissions(path, perms);
    return bytes;
}

// A user's machine in a scratch folder: home with Documents, the program folder with examples.
struct Machine {
    ScratchDir dir;
    FakeDesktop desktop;
    RecordingHost host;
    Bench bench;

    Machine() {
        fs::create_directories(dir.path() / "home/Documents");
        fs::create_directories(dir.path() / "opt/kesp");
        desktop.home = dir / "home";
        desktop.documents = dir / "home/Documents";
        desktop.desktop = dir / "home/Desktop";
        desktop.program = dir / "opt/kesp";
        desktop.temp = dir.str();
        WriteBytes(dir / "opt/kesp/Example1.KSP", "KESP_104\n 0 \nExample\n");
        WriteBytes(dir / "opt/kesp/lower.ksp", "KESP_104\r\n");
        WriteBytes(dir / "opt/kesp/.hidden.KSP", "x\n");
        WriteBytes(dir / "opt/kesp/readme.txt", "x\n");
        // The example library as the build installs it: one folder per family.
        fs::create_directories(dir.path() / "opt/kesp/examples/1A");
        fs::create_directories(dir.path() / "opt/kesp/examples/3");
        WriteBytes(dir / "opt/kesp/examples/1A/Dev 1.ksp", "KESP_104\n 0 \nDev\n");
        WriteBytes(dir / "opt/kesp/examples/1A/Dev 1.pdf", "%PDF");
        WriteBytes(dir / "opt/kesp/examples/3/Seam.ksp", "KESP_104\r\n");
        WriteBytes(dir / "opt/kesp/examples/intro.pdf", "%PDF");
    }
    UserFolders Start() { return PrepareStartup(bench.project, bench.settings, bench.messages, desktop, host, "Mono"); }
    std::string Data() const { return dir / "home/Documents/Orvalis/KESP/"; }
    // A settings file left by an earlier start.
    void WriteIni(const std::string& text) {
        fs::create_directories(Data());
        WriteBytes(Data() + "KESP.INI", text);
    }
};

TEST(Startup, FirstStart) {
    Machine m;
    const UserFolders f = m.Start();
    EXPECT_EQ(f.DataFolder, m.Data());
    EXPECT_EQ(f.OrvalisTempFolder, m.dir / "home/Documents/Orvalis/Temp/");
    EXPECT_EQ(f.IniFile(), m.Data() + "KESP.INI");
    EXPECT_EQ(f.DescTempFile(), f.OrvalisTempFolder + "~tmpdesc.tmp");
    EXPECT_EQ(m.bench.settings.IniFile, m.Data() + "KESP.INI");
    // The settings file is written with the start-up values: the history box starts hidden.
    const std::string ini = ReadBytes(m.Data() + "KESP.INI");
    EXPECT_NE(ini.find("181201"), std::string::npos);
    EXPECT_NE(ini.find("DisplayHistoryWin=0"), std::string::npos);
    EXPECT_EQ(m.bench.settings.app.DataPath, m.Data());
    EXPECT_EQ(m.bench.settings.app.DisplayFontName, "Mono");
    // Example projects are copied with CR LF line ends; hidden files and other kinds are not.
    EXPECT_EQ(ReadBytes(m.Data() + "Example1.KSP"), "KESP_104\r\n 0 \r\nExample\r\n");
    EXPECT_TRUE(fs::exists(m.Data() + "lower.ksp"));
    EXPECT_FALSE(fs::exists(m.Data() + ".hidden.KSP"));
    EXPECT_FALSE(fs::exists(m.Data() + "readme.txt"));
    EXPECT_EQ(m.host.steps, std::vector<std::string>{"tables"});
    EXPECT_EQ(m.bench.messages.ProgramTitle, "KESP");
}

TEST(Startup, ExampleLibraryFamiliesAreCopiedIntoTheDataFolder) {
    Machine m;
    m.Start();
    EXPECT_EQ(ReadBytes(m.Data() + "examples/1A/Dev 1.ksp"), "KESP_104\r\n 0 \r\nDev\r\n");
    EXPECT_TRUE(fs::exists(m.Data() + "examples/3/Seam.ksp"));
    // Only project files: the explanation pages stay in the program folder.
    EXPECT_FALSE(fs::exists(m.Data() + "examples/1A/Dev 1.pdf"));
    EXPECT_FALSE(fs::exists(m.Data() + "examples/intro.pdf"));
}

TEST(Startup, ExampleAlreadyPresentIsNotOverwritten) {
    Machine m;
    fs::create_directories(m.Data() + "examples/1A");
    WriteBytes(m.Data() + "Example1.KSP", "mine");
    WriteBytes(m.Data() + "examples/1A/Dev 1.ksp", "changed by the user");
    m.Start();
    EXPECT_EQ(ReadBytes(m.Data() + "Example1.KSP"), "mine");
    EXPECT_EQ(ReadBytes(m.Data() + "examples/1A/Dev 1.ksp"), "changed by the user");
    EXPECT_TRUE(fs::exists(m.Data() + "examples/3/Seam.ksp"));
}

TEST(Startup, NoExamplesWhenTheSettingSaysSo) {
    Machine m;
    m.WriteIni("[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nCopyExampleFiles=0\r\n");
    m.Start();
    EXPECT_EQ(m.bench.settings.app.CopyExampleFiles, 0);
    EXPECT_FALSE(fs::exists(m.Data() + "Example1.KSP"));
    EXPECT_FALSE(fs::exists(m.Data() + "examples/1A/Dev 1.ksp"));
}

TEST(Startup, SettingsFileOfAnotherFormatIsRenewed) {
    Machine m;
    m.WriteIni("[Version]\r\nINIFileVersion=180827\r\n[FileMenu]\r\nLastFileLong1=/old/A.KSP\r\n");
    m.Start();
    const std::string ini = ReadBytes(m.Data() + "KESP.INI");
    EXPECT_NE(ini.find("181201"), std::string::npos);
    EXPECT_EQ(ini.find("180827"), std::string::npos);
    EXPECT_EQ(ini.find("/old/A.KSP"), std::string::npos);
    EXPECT_TRUE(m.bench.settings.recent.Entries[1].LastFileLong.empty());
}

// A settings file that exists but cannot be read may hold the user's settings and recent files:
// start-up leaves it exactly as it is, runs on its defaults in memory and says so.
// Anything but a regular file is such a file: it is never opened, so a named pipe cannot hold
// the start-up and a device cannot be read until memory runs out.
struct UnreadableCase {
    const char* name;
    bool (*make)(const std::string& path);  // false: this machine cannot show the case
    const char* why = "";                   // what the message says of the file
};

const UnreadableCase kUnreadable[] = {
    {"NoReadPermission",
     [](const std::string& path) {
         WriteBytes(path, "[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nDefaultUnits=1\r\n");
         fs::permissions(path, fs::perms::none);
         return !std::ifstream(path).is_open();  // the superuser reads it all the same
     }},
    {"EmptyFolderInItsPlace", [](const std::string& path) { return fs::create_directory(path); }, " is a folder"},
    {"FolderWithFilesInItsPlace",
     [](const std::string& path) {
         fs::create_directory(path);
         WriteBytes(path + "/keep", "x");
         return true;
     },
     " is a folder"},
    {"NamedPipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
     " is a named pipe, not a file"},
    {"LinkToDevZero",
     [](const std::string& path) {
         fs::create_symlink("/dev/zero", path);
         return true;
     },
     " is a device, not a file"},
    {"LinkToDevNull",
     [](const std::string& path) {
         fs::create_symlink("/dev/null", path);
         return true;
     },
     " is a device, not a file"},
    {"LargerThanASettingsFile",
     [](const std::string& path) {
         WriteBytes(path, "[Version]\r\nINIFileVersion=181201\r\n");
         fs::resize_file(path, MaxIniFileBytes + 1);
         return true;
     },
     " is too large to be read"},
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSettingsFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettingsFile, IsLeftAsItIsAndTheRunUsesDefaults) {
    Machine m;
    fs::create_directories(m.Data());
    const std::string ini = m.Data() + "KESP.INI";
    if (!GetParam().make(ini)) GTEST_SKIP() << "file modes do not bind this user";
    const auto type = fs::symlink_status(ini).type();
    const std::string before = fs::is_regular_file(ini) ? ReadBytesAsOwner(ini) : std::string();

    m.Start();
    Settings& s = m.bench.settings;
    EXPECT_TRUE(s.IniInMemoryOnly);
    EXPECT_EQ(s.app.DefaultUnits, 0);
    EXPECT_EQ(s.app.KeepFileNames, 1) << "start-up values, not the values of an empty file";
    EXPECT_TRUE(m.bench.box.Saw("The settings file " + ini + " cannot be read")) << "the user is told";
    EXPECT_TRUE(m.bench.box.Saw(ini + GetParam().why)) << "and why";
    // Writing the recent files at the end of the run leaves it alone too.
    Shutdown(s, m.bench.history, m.host);
    EXPECT_EQ(fs::symlink_status(ini).type(), type);
    if (type == fs::file_type::regular) {
        EXPECT_EQ(ReadBytesAsOwner(ini), before);
    }
    if (type == fs::file_type::directory) {
        EXPECT_FALSE(fs::exists(ini + "/KESP.INI"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsFile, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings files as other editors save them: a byte-order mark, line ends of one kind or another.
// Each is read as it stands and left in place, recent files included.
TEST(Startup, SettingsFileInAnyLineEndFormIsRead) {
    const std::string lines[] = {
        "[Version]",      "INIFileVersion=181201",    "[Settings]", "DefaultUnits=1", "[FileMenu]",
        "MaxLastFiles=1", "LastFileLong1=/work/A.KSP"};
    const struct {
        const char* name;
        const char* bom;
        const char* eol;
    } forms[] = {{"CR LF with BOM", "\xEF\xBB\xBF", "\r\n"},
                 {"LF", "", "\n"},
                 {"LF with BOM", "\xEF\xBB\xBF", "\n"},
                 {"CR", "", "\r"},
                 {"CR with BOM", "\xEF\xBB\xBF", "\r"}};
    for (const auto& f : forms) {
        Machine m;
        std::string text = f.bom;
        for (const std::string& l : lines) text += l + f.eol;
        m.WriteIni(text);
        m.Start();
        EXPECT_EQ(m.bench.settings.app.DefaultUnits, 1) << f.name;
        EXPECT_EQ(m.bench.settings.recent.Entries[1].LastFileLong, "/work/A.KSP") << f.name;
        EXPECT_FALSE(m.bench.settings.IniInMemoryOnly) << f.name;
        EXPECT_EQ(ReadBytes(m.Data() + "KESP.INI"), text) << f.name << ": the file is left as it was";
        EXPECT_TRUE(m.bench.box.calls.empty()) << f.name;
        for (const auto& e : fs::directory_iterator(m.Data()))
            EXPECT_EQ(e.path().string().find(".unreadable"), std::string::npos) << f.name;
    }
}

// A file the program cannot make sense of is kept under a new name, never over another file,
// and the user is told both names.
TEST(Startup, SettingsFileThatCannotBeUnderstoodIsMovedAside) {
    Machine m;
    const std::string garbage = std::string("\x00\x01PK not settings\xff", 19) + "\r\nLastFileLong1=/work/A.KSP\r\n";
    m.WriteIni(garbage);
    // Names start-up might pick, already taken by files of the user's.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (int s = 0; s < 4; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(m.Data() + "KESP.INI.unreadable-" + stamp);
        WriteBytes(taken.back(), "mine");
    }
    m.Start();
    for (const std::string& t : taken) EXPECT_EQ(ReadBytes(t), "mine") << t;
    std::vector<std::string> moved;
    for (const auto& e : fs::directory_iterator(m.Data())) {
        const std::string p = e.path().string();
        if (p.find(".unreadable-") != std::string::npos && ReadBytes(p) == garbage) moved.push_back(p);
    }
    ASSERT_EQ(moved.size(), 1u) << "the old file is kept whole under one new name";
    EXPECT_EQ(m.bench.box.calls.size(), 1u);
    EXPECT_TRUE(m.bench.box.Saw(m.Data() + "KESP.INI")) << "the message names the file";
    EXPECT_TRUE(m.bench.box.Saw(moved[0])) << "and where it went";
    const std::string ini = ReadBytes(m.Data() + "KESP.INI");
    EXPECT_NE(ini.find("INIFileVersion=181201"), std::string::npos) << "a new file with the defaults";
    EXPECT_FALSE(m.bench.settings.IniInMemoryOnly);
}

// A first start gives the viewer the settings dialog's "Reset Default" gives: the desktop's own
// program, whatever editor the shell names.
TEST(Startup, TheViewerIsTheDesktopsProgramWhateverTheShellNames) {
    const struct Env {
        const char* name;
        std::string old;
        bool had;
    } saved[] = {{"VISUAL", std::getenv("VISUAL") ? std::getenv("VISUAL") : "", std::getenv("VISUAL") != nullptr},
                 {"EDITOR", std::getenv("EDITOR") ? std::getenv("EDITOR") : "", std::getenv("EDITOR") != nullptr}};
    ::setenv("VISUAL", "vi", 1);
    ::setenv("EDITOR", "nano", 1);
    Machine m;
    m.Start();
    for (const Env& e : saved) e.had ? ::setenv(e.name, e.old.c_str(), 1) : ::unsetenv(e.name);
    EXPECT_EQ(m.bench.settings.app.ExternalEditor, "xdg-open");
    EXPECT_EQ(m.bench.settings.app.ExternalEditor, AppSettings{}.ExternalEditor);
    EXPECT_NE(ReadBytes(m.Data() + "KESP.INI").find("ExternalEditor=xdg-open\r\n"), std::string::npos);
}

TEST(Startup, CurrentSettingsFileIsReadAndRoundingIsReset) {
    Machine m;
    m.WriteIni(
        "[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nDisplayHistoryWin=1\r\n"
        "[KESPOptions]\r\nRoundKESPSF=2\r\n");
    m.Start();
    EXPECT_EQ(m.bench.settings.app.DisplayHistoryWin, 1);
    EXPECT_EQ(m.bench.settings.options.RoundKESPSF, 0);
    EXPECT_NE(ReadBytes(m.Data() + "KESP.INI").find("DisplayHistoryWin=1"), std::string::npos);
}

// A settings file at the reader's bound whose sweep range start-up repairs: writing the repair
// back would take the file over the bound and the next start would refuse it. The file stays
// as it is, the user is told as for any failed write, and the next start reads it again.
TEST(Startup, ARepairThatWouldTakeTheSettingsFileOverItsBoundIsNotWritten) {
    Machine m;
    std::string text =
        "[Version]\r\nINIFileVersion=181201\r\n[KESPOptions]\r\nPlotRangeMin=80\r\nPlotRangeMax=80\r\n"
        "[Notes]\r\n";
    const std::string note = "note=" + std::string(70, 'n') + "\r\n";
    while (text.size() + note.size() <= MaxIniFileBytes) text += note;
    text += std::string(MaxIniFileBytes - text.size() - 2, ';') + "\r\n";
    ASSERT_EQ(text.size(), MaxIniFileBytes);
    m.WriteIni(text);

    m.Start();
    const std::string ini = m.Data() + "KESP.INI";
    EXPECT_TRUE(ReadBytes(ini) == text) << "the file is left as it was";
    EXPECT_EQ(m.bench.settings.options.PlotRangeMin, 50) << "the repair holds for this run";
    ASSERT_EQ(m.bench.box.calls.size(), 1u);
    EXPECT_TRUE(m.bench.box.Saw("The settings could not be saved to " + ini + " (Path/File access error: " + ini +
                                " was not written: it would be "));
    EXPECT_TRUE(
        m.bench.box.Saw("bytes, too large to be read back (more than " + std::to_string(MaxIniFileBytes) + " bytes))"));

    Machine next;
    next.WriteIni(text);
    next.Start();
    EXPECT_FALSE(next.bench.settings.IniInMemoryOnly) << "the next start reads the file";
    EXPECT_FALSE(next.bench.box.Saw("cannot be read"));
}

// A data folder where nothing can be written at the first start: the settings file and the
// copied examples are told with their files and why, as every failed write is; the run goes on
// with its default settings.
TEST(Startup, FilesThatCannotBeWrittenAtTheFirstStartAreToldWithTheReason) {
    const struct {
        const char* name;
        bool diskFull;  // else a read-only data folder, which binds only other users than the superuser
        std::string (*reason)(const std::string& file, const std::string& folder);
    } cases[] = {
        {"disk full", true, [](const std::string& file, const std::string&) { return "Disk full: " + file; }},
        {"read-only folder", false,
         [](const std::string&, const std::string& folder) {
             return "Permission denied: the folder " + folder + " may not be written to";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.diskFull && ::geteuid() == 0) continue;  // permissions do not bind the superuser
        Machine m;
        const std::string data = m.Data();
        const std::string folder = data.substr(0, data.size() - 1);
        fs::create_directories(folder);
        if (!c.diskFull) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            std::optional<FileSizeLimit> full;
            if (c.diskFull) full.emplace(8);
            m.Start();
        }
        fs::permissions(folder, fs::perms::owner_all);
        const std::string ini = data + "KESP.INI";
        EXPECT_TRUE(m.bench.box.Saw("The settings file " + ini + " could not be written (" + c.reason(ini, folder) +
                                    "). The program runs with its default settings."));
        const std::string example = data + "Example1.KSP";
        EXPECT_TRUE(
            m.bench.box.Saw("File I/O problem with TMP file: " + example + " (" + c.reason(example, folder) + ")"));
        EXPECT_EQ(m.bench.settings.app.KeepFileNames, 1) << "the run has its default settings";
        EXPECT_FALSE(fs::exists(ini));
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_FALSE(e.is_regular_file()) << "nothing half-written: " << e.path();
    }
}

TEST(Startup, FoldersFallBack) {
    {
        Machine m;  // documents missing: the desktop
        m.desktop.documents = m.dir / "home/missing";
        fs::create_directories(m.dir.path() / "home/Desktop");
        EXPECT_EQ(m.Start().DataFolder, m.dir / "home/Desktop/Orvalis/KESP/");
    }
    {
        Machine m;  // neither: the home folder
        m.desktop.documents.clear();
        EXPECT_EQ(m.Start().OrvalisFolder, m.dir / "home/Orvalis/");
    }
    {
        Machine m;  // nothing at all: the program's folder
        m.desktop.documents.clear();
        m.desktop.home = m.dir / "nohome";
        const auto f = m.Start();
        EXPECT_EQ(f.AppPath, m.dir / "opt/kesp/");
        EXPECT_EQ(f.OrvalisFolder, f.AppPath);
        EXPECT_EQ(f.OrvalisTempFolder, f.AppPath);
        EXPECT_EQ(f.DataFolder, f.AppPath);
        EXPECT_EQ(f.DataTempFolder, f.AppPath);
    }
    {
        Machine m;  // a data folder that cannot be made: a file stands in its place
        fs::create_directories(m.dir.path() / "home/Documents/Orvalis");
        WriteBytes(m.dir / "home/Documents/Orvalis/KESP", "file");
        const auto f = m.Start();
        EXPECT_EQ(f.OrvalisFolder, m.dir / "home/Documents/Orvalis/");
        EXPECT_EQ(f.DataFolder, f.AppPath);
        EXPECT_EQ(f.DataTempFolder, f.AppPath);
    }
    {
        Machine m;  // temporary folders: the system's, and a private one or the program's own
        m.desktop.priv = m.dir / "priv";
        fs::create_directories(m.dir.path() / "priv");
        auto f = m.Start();
        EXPECT_EQ(f.SysTempFolder, m.dir.str());
        EXPECT_EQ(f.PrivateTempFolder, m.dir / "priv/");
        m.desktop.priv.clear();
        m.desktop.temp = m.dir / "notemp";
        f = m.Start();
        EXPECT_EQ(f.PrivateTempFolder, f.OrvalisTempFolder);
        EXPECT_EQ(f.SysTempFolder, f.OrvalisFolder);
    }
}

// What killed engine runs left goes at the next start, in the engine files' folder of every
// setting: the program's folder, the private temporary folder and the user's temporary folder.
TEST(Startup, KilledEngineRunsLeaveNothingInAnyEngineFolder) {
    for (std::int16_t option = 0; option <= 3; ++option) {
        SCOPED_TRACE("engine folder option " + std::to_string(option));
        Machine m;
        m.desktop.priv = m.dir / "priv";
        fs::create_directories(m.dir.path() / "priv");
        UserFolders f = m.Start();
        m.bench.settings.options.iOptDir = option;
        const fs::path in2 = GetTempFilePath("North.KSP", ".in2", m.bench.settings, f);
        ASSERT_FALSE(in2.empty());
        const fs::path folder = in2.parent_path();
        // A result file killed while written, a minute and more ago, and the run's lock file.
        WriteBytes(folder / ".kespab12cd.tmp", "half a result");
        const timespec old{std::time(nullptr) - 120, 0};
        const timespec times[2] = {old, old};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / ".kespab12cd.tmp").c_str(), times, 0), 0);
        WriteBytes(folder / ".kesp-North.lock", "");
        WriteBytes(folder / "North.in2", "the last run's input");

        f = m.Start();
        EXPECT_FALSE(fs::exists(folder / ".kespab12cd.tmp"));
        EXPECT_FALSE(fs::exists(folder / ".kesp-North.lock"));
        EXPECT_TRUE(fs::exists(folder / "North.in2"));
    }
}

TEST(Startup, ExeNameNamesTheDataFolder) {
    for (const auto& [file, exe] :
         {std::pair{"kesp", "KESP"}, {"Kesp.bin", "KESP"}, {"/usr/bin/pillar-tool", "PILLAR-TOOL"}})
        EXPECT_EQ(ExeNameOf(file), exe);
}

TEST(Startup, CommandLineProject) {
    EXPECT_EQ(CommandLineProject({}), "");
    EXPECT_EQ(CommandLineProject({"\"/d/My Mine.KSP\""}), "/d/My Mine.KSP");
    EXPECT_EQ(CommandLineProject({"/d/a.KSP", "/d/b.KSP"}), "/d/a.KSP /d/b.KSP");
}

TEST(Startup, MainWindowNewProjectAndTheFirstProjects) {
    Machine m;
    m.Start();
    auto& b = m.bench;
    b.project.ProjectTitle = "left over";
    // The last project is opened when the setting asks for it, then the command line's.
    b.settings.app.LoadLastInputFile = 1;
    b.recent.AddToRecentFiles(DataFile("gafe_metric_11.KSP"), 1);
    ASSERT_TRUE(FinishStartup(b.project, b.settings, b.messages, b.commands, m.host,
                              {"\"" + DataFile("torva_english_2.KSP") + "\""}));
    EXPECT_EQ((std::vector<std::string>{"tables", "load", "show"}), m.host.steps);
    EXPECT_EQ(b.project.FileName, DataFile("torva_english_2.KSP"));
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, DataFile("torva_english_2.KSP"));
    EXPECT_EQ(b.settings.recent.Entries[2].LastFileLong, DataFile("gafe_metric_11.KSP"));
}

TEST(Startup, MissingCommandLineProjectIsReportedAndStartUpGoesOn) {
    Machine m;
    m.Start();
    auto& b = m.bench;
    ASSERT_TRUE(FinishStartup(b.project, b.settings, b.messages, b.commands, m.host, {m.dir / "nothere.KSP"}));
    EXPECT_EQ(b.project.FileName, "Untitled");
    EXPECT_EQ(b.project.FileEmpty, FlagSet);
    EXPECT_FALSE(b.box.calls.empty());
}

TEST(Startup, RefusedMainWindowEndsStartUp) {
    Machine m;
    m.host.loads = false;
    auto& b = m.bench;
    b.project.ProjectTitle = "untouched";
    EXPECT_FALSE(FinishStartup(b.project, b.settings, b.messages, b.commands, m.host, {}));
    EXPECT_EQ(b.project.ProjectTitle, "untouched");
}

TEST(Startup, ShutdownClosesHelpAndWritesTheRecentList) {
    Machine m;
    m.Start();
    auto& b = m.bench;
    b.recent.AddToRecentFiles("/d/Z.KSP", 1);
    Shutdown(b.settings, b.history, m.host);
    EXPECT_EQ(m.host.steps.back(), "help");
    EXPECT_NE(ReadBytes(m.Data() + "KESP.INI").find("/d/Z.KSP"), std::string::npos);
}

}  // namespace
