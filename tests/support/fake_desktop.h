// A desktop whose folders a test names: start-up asks it where the user's documents, desktop,
// home, program and temporary folders are, so a test can run the program's start-up in a
// scratch folder.
#pragma once

#include <string>

#include "core/startup.h"

namespace kesp::testing {

class FakeDesktop : public DesktopServices {
public:
    std::string documents, desktop, home, program, programFile = "kesp", temp, priv;
    std::string DocumentsFolder() override { return documents; }
    std::string DesktopFolder() override { return desktop; }
    std::string HomeFolder() override { return home; }
    std::string ProgramFolder() override { return program; }
    std::string ProgramFileName() override { return programFile; }
    std::string SystemTempFolder() override { return temp; }
    std::string PrivateTempFolder() override { return priv; }
};

}  // namespace kesp::testing
