// Starting a viewer program and opening a file with the desktop's default program.
#pragma once

#include "forms/engine_file_viewer.h"

namespace kesp {

class DesktopLauncher : public FileViewerLauncher {
public:
    // QProcess::startDetached with the argument list as it is: no shell, no quoting.
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string& error) override;
    // The desktop's opener (`opener`, by default xdg-open) with the path as its one argument, no
    // shell. It may wait for the program it starts, so it runs on: a non-zero exit status, or a
    // crash, calls `failed`. False when the opener is not installed.
    bool OpenWithDesktop(const std::string& path, std::function<void()> failed) override;

    std::string opener = "xdg-open";
};

}  // namespace kesp
