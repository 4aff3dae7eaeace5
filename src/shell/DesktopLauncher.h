// Starting a viewer program and opening a file with the desktop's default program.
#pragma once

#include "forms/engine_file_viewer.h"

namespace kesp {

class DesktopLauncher : public FileViewerLauncher {
public:
    // QProcess::startDetached with the argument list as it is: no shell, no quoting.
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string& error) override;
    // QDesktopServices::openUrl on the file's URL.
    bool OpenWithDesktop(const std::string& path) override;
};

}  // namespace kesp
