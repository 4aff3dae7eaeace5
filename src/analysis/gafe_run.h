// The run controller of the GAFE (longwall gate entry) parameter dialog: the Results command,
// the solve step and the single-seam run. Window-free, so that runs and sweeps can be driven
// headless.
#pragma once

#include <cstdint>

#include "analysis/run_controller.h"

namespace kesp {

class GAFE_Engine;
class GraphRequestHost;
struct MultiSeamContext;

class GafeRunController : public RunController {
public:
    // Without a multiple-seam context a multiple-seam run says that it is not available.
    GafeRunController(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine, RunHost& host,
                      MultiSeamContext* multiSeam = nullptr);

    // The Results command once the form is in the working copy (forms/run_inputs.h): the
    // warning on a hand-entered arch factor, then the solve step. A call while a run is under way
    // is ignored.
    void ResultsAfterValidation(bool archAutomatic);
    // The solve step: also what the parametric sweeps call once per point.
    void GAFE_Solve() { RunSolve(); }
    // The twin of TorvaRunController::TORVA_ParametricGraph; the barrier-width codes 3 and 4
    // give a graph without points.
    void GAFE_ParametricGraph(std::int16_t code, GraphRequestHost& resultsWindow);

private:
    bool Solve() override;
    bool GAFE_RunSingleSeam();

    GAFE_Engine& engine_;
    MultiSeamContext* multiSeam_;
};

}  // namespace kesp
