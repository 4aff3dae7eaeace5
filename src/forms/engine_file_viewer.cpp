/*
 * Opens one of a run's engine files in a text viewer. EngineFilePath picks the file from the run's
 * file set. OpenEngineFile refuses a missing file and a file that is no longer the run's own. It
 * then asks ViewerCommandFor to turn the viewer setting into either a program with arguments or
 * the desktop-default choice, and the launcher starts that. Each false return is preceded by a
 * message box, and a desktop opener can still report a failure later through the callback it was
 * given.
 */
#include "forms/engine_file_viewer.h"

#include <algorithm>
#include <cctype>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/settings.h"
#include "core/textutil.h"

namespace kesp {

namespace {

// Lowercases byte by byte through unsigned char, so tolower never receives a negative value; it is
// used to compare viewer names without regard to case.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Splits a command at blanks; double quotes group a part that holds blanks.
std::vector<std::string> SplitCommand(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    // Quotes toggle grouping and are themselves dropped. `any` records that a part was begun, so
    // an empty quoted pair still yields a part. For example, vi -R "a b" gives {"vi", "-R", "a
    // b"}, and an unclosed quote runs to the end of the text.
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            // A blank outside quotes ends a part only when one was begun, so runs of blanks
            // produce no empty parts.
            if (any) parts.push_back(part);
            part.clear();
            any = false;
        } else {
            part += c;
            any = true;
        }
    }
    // The last part has no blank after it to end it, so it is flushed here.
    if (any) parts.push_back(part);
    return parts;
}

// The viewers that stand for "the desktop's default program": the desktop's own opener and the
// Windows default of settings files brought from there.
bool IsDesktopDefaultViewer(const std::string& program) {
    // Only the name after the last '/' or '\' is compared, so full paths such as
    // "C:\Windows\Notepad.exe" or "/usr/bin/xdg-open" match too.
    std::string name =
        program.substr(program.find_last_of("/\\") == std::string::npos ? 0 : program.find_last_of("/\\") + 1);
    name = Lower(name);
    return name == "notepad.exe" || name == "notepad" || name == "xdg-open";
}

}  // namespace

std::string EngineFilePath(const Zub2DFileSet& files, EngineFile which) {
    switch (which) {
        case EngineFile::Progress: return files.out;
        case EngineFile::Input: return files.dat;
        case EngineFile::Results: return files.pm1;
    }
    // A value outside the enum gives "", which OpenEngineFile reports as "(no engine folder)".
    return {};
}

ViewerCommand ViewerCommandFor(const std::string& externalEditor, const std::string& path) {
    ViewerCommand cmd;
    const std::string setting(TrimBlanks(externalEditor));
    std::vector<std::string> parts;
    // A trimmed setting that names an existing file is taken whole as the program, so an unquoted
    // path with blanks still works. Otherwise it is split, so "gedit --new-window" gives the
    // program gedit with one argument.
    if (!setting.empty() && FileExists(setting)) parts.push_back(setting);
    else parts = SplitCommand(setting);
    if (parts.empty() || IsDesktopDefaultViewer(parts.front())) {
        cmd.desktopDefault = true;
        cmd.arguments = {path};
        return cmd;
    }
    cmd.program = parts.front();
    cmd.arguments.assign(parts.begin() + 1, parts.end());
    // The file always goes last, after the setting's own arguments.
    cmd.arguments.push_back(path);
    return cmd;
}

bool OpenEngineFile(const Zub2DFileSet& files, EngineFile which, const Settings& settings, Messages& messages,
                    FileViewerLauncher& launcher) {
    const std::string path = EngineFilePath(files, which);
    if (path.empty() || !FileExists(path)) {
        messages.ShowMessage("File not found: " + (path.empty() ? std::string("(no engine folder)") : path),
                             mb::OKOnly + mb::Exclamation, std::string());
        return false;
    }
    // Never another run's file shown as this project's.
    if (const std::string changed = EngineFileChangedSinceRun(files, path); !changed.empty()) {
        messages.ShowMessage(changed, mb::OKOnly + mb::Exclamation, std::string());
        return false;
    }
    const ViewerCommand cmd = ViewerCommandFor(settings.app.ExternalEditor, path);
    if (cmd.desktopDefault) {
        // The same lambda is the launcher's later failure callback and the immediate failure
        // report, so both say the same thing. Because it captures `messages` by reference, that
        // object must still exist when the launcher reports later.
        const auto noProgram = [&messages, path] {
            messages.ShowMessage("No program is set up on this desktop to open " + path +
                                     ". Choose a text viewer in the program settings.",
                                 mb::OKOnly + mb::Exclamation, std::string());
        };
        // A true result here only means an opener started; a later failure arrives through
        // noProgram while this function has already returned true.
        if (!launcher.OpenWithDesktop(path, noProgram)) {
            noProgram();
            return false;
        }
    } else {
        std::string error;
        if (!launcher.StartProgram(cmd.program, cmd.arguments, error)) {
            // The launcher's error text is added only when it supplied one.
            messages.ShowMessage("Cannot start the text viewer " + cmd.program + (error.empty() ? "" : ": " + error) +
                                     ". Check the viewer in the program settings.",
                                 mb::OKOnly + mb::Exclamation, std::string());
            return false;
        }
    }
    return true;
}

}  // namespace kesp
