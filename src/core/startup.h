// Start-up and shutdown: the program's identity, its folders under the user's documents, the
// settings bootstrap, the example projects, the first project, and the steps of closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kesp {

struct Project;
struct Settings;
class HistoryLog;
class Messages;
class FileCommands;

// Identity of the program.
constexpr const char* ProgramTitle = "KESP";
constexpr const char* ProgramName = "KESP";
constexpr const char* HelpFileName = "KESP.CHM";
constexpr const char* ManualFileName = "KESP.PDF";
constexpr const char* ProgramWebPageUrl = "https://www.orvalis.example/kesp/";
constexpr const char* UpdateFolderUrl = "https://www.orvalis.example/kesp/updates/";
constexpr bool ResetIniOnUpgrade = true;

// The program's folders; every folder text ends with "/".
struct UserFolders {
    std::string ExeName = "KESP";   // the program file's name, upper case, without extension
    std::string AppPath;            // the program's folder
    std::string OrvalisFolder;      // <base>/Orvalis/
    std::string OrvalisTempFolder;  // <base>/Orvalis/Temp/
    std::string DataFolder;         // <base>/Orvalis/<EXENAME>/: settings file and examples
    std::string DataTempFolder;     // DataFolder + "Temp/"
    std::string SysTempFolder;      // the system's temporary folder
    std::string PrivateTempFolder;  // a folder of this user alone for engine files

    std::string IniFile() const { return DataFolder + ProgramName + ".INI"; }
    std::string DescTempFile() const { return OrvalisTempFolder + "~tmpdesc.tmp"; }
    std::string WorkTempFile() const { return OrvalisTempFolder + "~tmpwork.KSP"; }
};

// What start-up asks the desktop for. Paths may come with or without a final "/";
// an empty text means unknown.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual std::string DocumentsFolder() = 0;
    virtual std::string DesktopFolder() = 0;
    virtual std::string HomeFolder() = 0;
    virtual std::string ProgramFolder() = 0;
    virtual std::string ProgramFileName() = 0;  // the program file's name, e.g. "kesp"
    virtual std::string SystemTempFolder() = 0;
    virtual std::string PrivateTempFolder() = 0;  // created with owner-only access; "" on failure
};

// The program file's name without extension, in upper case ("kesp" -> "KESP").
std::string ExeNameOf(const std::string& programFileName);

// Finds the base folder (documents, else desktop, else home) and creates the program's folders
// beneath it; each folder that cannot be made falls back to the program's folder, and all do
// when no base folder exists.
UserFolders LocateUserFolders(DesktopServices& desktop);

// The example library's folder inside the program folder and the data folder: one subfolder per
// family, each with the family's project files.
inline constexpr const char* ExampleLibraryFolder = "examples";

// Copies the example projects into the data folder as text files with CR LF line ends: the
// *.<extension> files of the program's folder into the data folder, and those of each family
// folder of the example library (<program>/examples/<family>/) into the same place under the
// data folder. Files already there are never overwritten (they may hold the user's changes); a
// file that cannot be copied is left out. Returns the paths copied, relative to the data folder.
std::vector<std::string> InstallExampleFiles(const UserFolders& folders, const Settings& settings,
                                             const std::string& extension, Messages& messages);

// What start-up and shutdown call on the main window and the neighbouring windows.
class EditOptionsSink;
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // The default grid colours and the TULK rock table.
    virtual void FillTables() {}
    // Loads the main window and runs its load step; false ends the program (disclaimer refused).
    virtual bool LoadMainWindow() = 0;
    // The Input menu that FileNew updates.
    virtual EditOptionsSink* EditOptions() { return nullptr; }
    // Shows the main window and gives the history box its font.
    virtual void ShowMainWindow() = 0;
    // Closes the help window (shutdown).
    virtual void CloseHelp() {}
};

// Start-up up to the main window: identity, folders, start-up values, the settings file (written
// when missing, renewed when of another format), the settings, the example projects.
UserFolders PrepareStartup(Project& project, Settings& settings, Messages& messages, DesktopServices& desktop,
                           StartupHost& host, const std::string& defaultScreenFont);

// The settings file: written with the current values when missing; deleted and written anew
// when its format differs. False when it could be neither read nor renewed (a message says so;
// the values in memory stay the start-up values). A file that exists but cannot be read is
// never deleted or written: the run keeps its settings in memory (IniInMemoryOnly) and a
// message says so. A file without a format version (not a settings file the program can make
// sense of) is moved aside to <file>.unreadable-<date>-<time>, never over an existing file,
// with a message naming both paths, and a new one is written; when it cannot be moved it is
// left as it is and the run keeps its settings in memory.
bool PrepareSettingsFile(Settings& settings, Messages& messages);

// Start-up from the main window on: load it, a new project, show it, then the last project
// (when the setting asks for it) and the project named on the command line.
// False when the main window refused to load.
bool FinishStartup(Project& project, Settings& settings, Messages& messages, FileCommands& commands, StartupHost& host,
                   const std::vector<std::string>& args);

// The main window's unload step: help closed, [FileMenu] written.
void Shutdown(Settings& settings, HistoryLog& history, StartupHost& host);

// The project path named on the command line: the arguments joined by blanks, double quotes removed.
std::string CommandLineProject(const std::vector<std::string>& args);

}  // namespace kesp
