// A project file run to its report without a window: the parameter dialog's load rules and checks,
// the engines (a multiple-seam project through the stress engine) and the input echo, as the
// Results command runs them, with the settings a first start of the program has. The help's worked
// examples are built from it, so the figures they quote are the figures the program gives.
#pragma once

#include <string>
#include <vector>

namespace kesp {

struct ProjectReport {
    // Report pages 0 (the input echo) to the last page, CR LF line ends, as the results window
    // shows them; empty when the run failed.
    std::vector<std::string> pages;
    // Why the run gave no pages (the first message it would have shown); empty on success.
    std::string failure;
};

// Runs the project file `projectPath`. The stress engine's work files go to `workFolder`, which
// is created when missing. The input echo names the project file as `shownName`.
ProjectReport RunProjectReport(const std::string& projectPath, const std::string& workFolder,
                               const std::string& shownName);

}  // namespace kesp
