// A file-viewer launcher for tests: records what it is asked to start or open and answers as
// scripted (both succeed unless told otherwise).
#pragma once

#include <string>
#include <vector>

#include "forms/engine_file_viewer.h"

namespace kesp::testing {

class RecordingLauncher : public FileViewerLauncher {
public:
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string& error) override {
        started.push_back({program, arguments});
        if (!startOk) error = "No such file or directory";
        return startOk;
    }
    // `desktopOk` false: no opener at all; `desktopFails`: the opener starts and then reports
    // that the file could not be opened.
    bool OpenWithDesktop(const std::string& path, std::function<void()> failed) override {
        opened.push_back(path);
        if (desktopOk && desktopFails && failed) failed();
        return desktopOk;
    }
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> started;
    std::vector<std::string> opened;
    bool startOk = true, desktopOk = true, desktopFails = false;
};

}  // namespace kesp::testing
