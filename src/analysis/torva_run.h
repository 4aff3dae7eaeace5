// The run controller of the TORVA parameter dialog: the Results command, the solve step and
// the single-seam run. Window-free, so that runs and sweeps can be driven headless.
#pragma once

#include <cstdint>
#include <functional>

namespace kesp {

struct Project;
struct Settings;
class Messages;
class TORVA_Engine;
class RunHost;
struct MultiSeamContext;

// The dialog's state that the Results command reads, with its validation and copy steps.
struct TorvaResultsCommand {
    bool pillarRecTicked = false;   // chkPillarRec
    bool multipleTicked = false;    // chkMultiple
    bool archAutomatic = true;      // chkArch
    bool breadthAutomatic = true;   // chkAMZ
    std::function<bool()> validateInputs;      // shows the first failing field; false stops
    std::function<void()> copyToWorking;
    std::function<bool()> validatePIMOInputs;
    std::function<void()> copyPIMOToWorking;
};

extern const char* const ArchFactorWarning;
extern const char* const BreadthWarning;

class TorvaRunController {
public:
    // Without a multiple-seam context a multiple-seam run says that it is not available.
    TorvaRunController(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                       RunHost& host, MultiSeamContext* multiSeam = nullptr);

    // The Results button. A click while a run is under way is ignored.
    void cmdResults_Click(const TorvaResultsCommand& cmd);
    // The Results command's steps after a dialog validated and copied its inputs itself:
    // the warnings on hand-entered values, then the solve step.
    void ResultsAfterValidation(bool archAutomatic, bool breadthAutomatic);
    // The solve step: also what the parametric sweeps call once per point.
    void TORVA_Solve();
    bool Running() const { return running_; }
    // True when the last solve wrote its pages and showed the results window.
    bool LastRunSucceeded() const { return lastRunOk_; }

private:
    // Clears the previous run's mining state, takes the dialog's inputs (false stops), warns on
    // hand-entered values and solves, all under the running flag.
    void RunResults(const std::function<bool()>& takeInputs, bool archAutomatic, bool breadthAutomatic);
    void Solve();
    bool TORVA_RunSingleSeam();
    bool TORVA_RunMultipleSeam();
    // The method's pages from `first` on: stability, pillar system, pillar parameters, and with
    // retreat mining the barrier and remnant pages.
    void WritePages(std::int16_t first);

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    TORVA_Engine& engine_;
    RunHost& host_;
    MultiSeamContext* multiSeam_;
    bool running_ = false;
    bool lastRunOk_ = false;
};

}  // namespace kesp
