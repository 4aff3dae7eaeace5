// Opening the stress engine's work files of a run in a text viewer: the viewer setting's command
// with the file as one more argument, or the desktop's default program for the file when the
// setting names no viewer of this system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/zub2d_files.h"

namespace kesp {

struct Settings;
class Messages;

// Starts programs and opens files for the windows; tests pass a recorder.
class FileViewerLauncher {
public:
    virtual ~FileViewerLauncher() = default;
    // Starts `program` with `arguments` (each passed as it is, blanks included) without waiting;
    // false with `error` set when it cannot be started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              std::string& error) = 0;
    // Opens the file in the desktop's default program for its type; false when no opener could be
    // started. The opener may wait for the program it starts, so its verdict can come later:
    // `failed` is called, on the window thread, when it reports that the file was not opened (no
    // program for the type, or the program failed).
    virtual bool OpenWithDesktop(const std::string& path, std::function<void()> failed) = 0;
};

// The three files the engine-file window opens.
enum class EngineFile { Progress, Input, Results };

// Paths of the run's files: the progress log (.out), the engine's generated input and cell
// records (.dat) and the result averages (.pm1).
std::string EngineFilePath(const Zub2DFileSet& files, EngineFile which);

// How a file is opened.
struct ViewerCommand {
    bool desktopDefault = false;         // open with the desktop's default program
    std::string program;                 // else: this program ...
    std::vector<std::string> arguments;  // ... with these arguments, the file the last one
    bool operator==(const ViewerCommand&) const = default;
};

// The command of the viewer setting for `path`. The setting is a program, optionally followed by
// arguments; double quotes group a program or argument that holds blanks, and a setting that as a
// whole names an existing file is that program. An empty setting, the desktop's opener
// "xdg-open" (the default) or the Windows default "Notepad.exe" opens with the desktop's default
// program.
ViewerCommand ViewerCommandFor(const std::string& externalEditor, const std::string& path);

// Opens one of the run's files in the viewer of the settings. A missing file, a file that no
// longer holds what the run of `files` left there (another run has written it since), a viewer
// that cannot be started and a file the desktop has no program for are each told in a message
// box; true when the viewer was started.
bool OpenEngineFile(const Zub2DFileSet& files, EngineFile which, const Settings& settings, Messages& messages,
                    FileViewerLauncher& launcher);

}  // namespace kesp
