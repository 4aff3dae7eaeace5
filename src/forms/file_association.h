// Associating the project-file extension with the program the freedesktop way: a MIME type for
// project files (by extension and by the file's first tag), a desktop entry that opens them with
// the program, and the database updates, run through an injectable process runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kesp {

class Messages;

enum class AssociationScope { AllUsers, CurrentUser };

// One program run: the program and its arguments, never a shell command line.
struct ProcessCall {
    std::string program;
    std::vector<std::string> args;
};
struct ProcessOutcome {
    bool started = false;
    int exitCode = -1;
    std::string errorText;  // what the program wrote on its error output
};
using ProcessRunner = std::function<ProcessOutcome(const ProcessCall&)>;

// What is associated with what.
struct AssociationTarget {
    std::string dataFolder;   // the XDG data folder written into (per user: XDG_DATA_HOME)
    std::string programPath;  // the program file, full path
    std::string exeName;      // the program's name in capitals ("KESP")
    std::string extension;    // the project-file extension without its dot ("KSP")
};

// The data folder of the all-users association.
inline constexpr const char* SystemDataFolder = "/usr/local/share";

// "application/x-kesp-project" for "KESP".
std::string ProjectMimeType(const std::string& exeName);
// "kesp.desktop" for "KESP".
std::string DesktopFileName(const std::string& exeName);
// The MIME package: the type, its comment, the extension's glob and the first tag of the file.
std::string MimePackageText(const std::string& exeName, const std::string& extension);
// The desktop entry; its Exec line quotes the program path.
std::string DesktopEntryText(const std::string& exeName, const std::string& programPath);
// The program path as one quoted argument of a desktop entry's Exec key.
std::string QuoteExecArgument(const std::string& path);

// The files written, relative to the data folder.
std::string MimePackagePath(const AssociationTarget& t);
std::string DesktopEntryPath(const AssociationTarget& t);
// The programs run after the files are written, in order.
std::vector<ProcessCall> AssociationCommands(AssociationScope scope, const AssociationTarget& t);

// Why a target cannot be associated, or "" when it can.
std::string AssociationRefusal(const AssociationTarget& t);

// Writes both files and runs the commands, stopping at the first failure; returns what failed,
// or "" when every step succeeded.
std::string RegisterFileType(AssociationScope scope, const AssociationTarget& t, const ProcessRunner& run);

// The options dialog's commands: refuses a target that cannot be associated, asks for
// confirmation, registers, says how it went and logs the association. True when it was made.
bool CreateFileAssociation(AssociationScope scope, const AssociationTarget& t, Messages& messages,
                           const ProcessRunner& run);

}  // namespace kesp
