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
    virtual std::string ProgramFileName() = 0;    // the program file's name, e.g. "kesp"
    virtual std::string SystemTempFolder() = 0;
    virtual std::string PrivateTempFolder() = 0;  // created with owner-only access; "" on failure
};

// A folder text with exactly one final "/".
std::string WithSlash(std::string folder);

// The program file's name without extension, in upper case ("kesp" -> "KESP").
std::string ExeNameOf(const std::string& programFileName);

// Finds the base folder (documents, else desktop, else home) and creates the program's folders
// beneath it; each folder that cannot be made falls back to the program's folder, and all do
// when no base folder exists.
UserFolders LocateUserFolders(DesktopServices& desktop);

// Copies the example projects (*.<extension> in the program's folder) into the data folder as
// text files with CR LF line ends; files already there are never overwritten; errors skip the
// file. Returns the names copied.
std::vector<std::string> InstallExampleFiles(const UserFolders& folders, const Settings& settings,
                                             const std::string& extension);

// Copies a text file line by line, each line ended by CR LF. False on any failure.
bool CopyTextFileCrLf(const std::string& source, const std::string& target);

// The project path named on the command line: the arguments joined by blanks, double quotes removed.
std::string CommandLineProject(const std::vector<std::string>& args);

}  // namespace kesp
