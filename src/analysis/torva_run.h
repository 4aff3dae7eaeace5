// The run controller of the TORVA parameter dialog: the Results command, the solve step and
// the single-seam run. Window-free, so that runs and sweeps can be driven headless.
#pragma once

#include <cstdint>

#include "analysis/run_controller.h"

namespace kesp {

class TORVA_Engine;
class GraphRequestHost;
struct MultiSeamContext;

class TorvaRunController : public RunController {
public:
    // Without a multiple-seam context a multiple-seam run says that it is not available.
    TorvaRunController(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine, RunHost& host,
                       MultiSeamContext* multiSeam = nullptr);

    // The Results command once the form is in the working copy (forms/run_inputs.h): the
    // warnings on hand-entered values, then the solve step. A call while a run is under way is
    // ignored.
    void ResultsAfterValidation(bool archAutomatic, bool breadthAutomatic);
    // The solve step: also what the parametric sweeps call once per point.
    void TORVA_Solve() { RunSolve(); }
    // A graph of the results window's list (a GraphCode value) into Graph(): a sweep of one
    // input, solving at every point and once more at the user's value, or a stress profile of
    // the last multiple-seam run; then the graph window through `resultsWindow`.
    void TORVA_ParametricGraph(std::int16_t code, GraphRequestHost& resultsWindow);

private:
    bool Solve() override;
    bool TORVA_RunSingleSeam();
    bool TORVA_RunMultipleSeam();
    // The method's pages from `first` on: stability, pillar system, pillar parameters, and with
    // retreat mining the barrier and remnant pages.
    void WritePages(std::int16_t first);

    TORVA_Engine& engine_;
    MultiSeamContext* multiSeam_;
};

}  // namespace kesp
