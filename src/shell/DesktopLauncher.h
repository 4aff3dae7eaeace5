// Starting a viewer program and opening a file with the desktop's default program.
#pragma once

#include <string>

#include "forms/engine_file_viewer.h"

namespace kesp {

// The program that hands a file to the desktop's default program for its type.
constexpr const char* DesktopOpener = "xdg-open";

// Opens `path` with the desktop's default program through `opener` (xdg-open unless a test
// passes another program), started without a shell with the path as its one argument, and
// reports whether that worked: false when the opener cannot be started, crashes or ends with a
// non-zero exit status (no program for the file's type, a file it cannot open). The opener ends
// once it has handed the file over; one still running after `waitMs` (a handler that keeps it
// waiting) counts as success and is left to finish on its own.
bool OpenWithDesktopProgram(const std::string& path, const std::string& opener = DesktopOpener,
                            int waitMs = 15000);

class DesktopLauncher : public FileViewerLauncher {
public:
    // QProcess::startDetached with the argument list as it is: no shell, no quoting.
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string& error) override;
    // OpenWithDesktopProgram with xdg-open.
    bool OpenWithDesktop(const std::string& path) override;
};

}  // namespace kesp
