// The run controller of the GAFE (longwall gate entry) parameter dialog: the Results command,
// the solve step and the single-seam run. Window-free, so that runs and sweeps can be driven
// headless.
#pragma once

#include <cstdint>
#include <functional>

#include "analysis/run_controller.h"

namespace kesp {

class GAFE_Engine;
class GraphRequestHost;
struct MultiSeamContext;

// The dialog's state that the Results command reads, with its validation and copy steps.
struct GafeResultsCommand {
    bool multipleTicked = false;  // chkMultiple
    bool archAutomatic = true;    // chkArch
    std::function<bool()> validateInputs;  // shows the first failing field; false stops
    std::function<void()> copyToWorking;
    std::function<bool()> validatePIMOInputs;
    std::function<void()> copyPIMOToWorking;
};

class GafeRunController : public RunController {
public:
    // Without a multiple-seam context a multiple-seam run says that it is not available.
    GafeRunController(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine,
                      RunHost& host, MultiSeamContext* multiSeam = nullptr);

    // The Results button. A click while a run is under way is ignored.
    void cmdResults_Click(const GafeResultsCommand& cmd);
    // The Results command's steps after the dialog validated and copied its inputs itself:
    // the warning on a hand-entered arch factor, then the solve step.
    void ResultsAfterValidation(bool archAutomatic);
    // The solve step: also what the parametric sweeps call once per point.
    void GAFE_Solve() { RunSolve(); }
    // The twin of TorvaRunController::TORVA_ParametricGraph; the barrier-width codes 3 and 4
    // give a graph without points.
    void GAFE_ParametricGraph(std::int16_t code, GraphRequestHost& resultsWindow);

private:
    void RunGafeResults(const std::function<bool()>& takeInputs, bool archAutomatic);
    bool Solve() override;
    bool GAFE_RunSingleSeam();

    GAFE_Engine& engine_;
    MultiSeamContext* multiSeam_;
};

}  // namespace kesp
