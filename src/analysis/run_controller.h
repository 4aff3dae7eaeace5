// What the run controllers of the two parameter dialogs share: the running flag, the Results
// command's frame (project type, cleared abutment stress, the warnings on hand-entered values,
// the solve step), the end of a single-seam run and the refusal of the multiple-seam run this
// build does not carry.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/graph_table.h"

namespace kesp {

struct Project;
struct Settings;
class Messages;
class RunHost;

extern const char* const ArchFactorWarning;
extern const char* const BreadthWarning;

class RunController {
public:
    bool Running() const { return running_; }
    // True when the last solve wrote its pages and showed the results window.
    bool LastRunSucceeded() const { return lastRunOk_; }
    // The data of the graph last requested from this method's results window: every request
    // overwrites it, the graph window draws from it and reads its legend texts later.
    GraphTable& Graph() { return graph_; }
    const GraphTable& Graph() const { return graph_; }

protected:
    RunController(Project& project, Settings& settings, Messages& messages, RunHost& host);
    virtual ~RunController() = default;

    // The Results command under the running flag, on the inputs the dialog took into the working
    // copy: WorkHeader's project type := `mining`, the development abutment stress := 0, a
    // "Warning: " box for each text of `warnings`, then the solve step.
    void RunResults(std::int16_t mining, float& devAbutmentStress, const std::vector<const char*>& warnings);
    // The solve step under the running flag; a call while a run is under way is ignored.
    void RunSolve();
    // The method's solve step: true when the pages were written and the results window shown.
    virtual bool Solve() = 0;

    // The end of a successful single-seam run, once the model pages are written: the dialog is
    // disabled, page 0 written and the results window shown.
    bool FinishSingleSeamRun();
    // The two-seam analysis needs the stress engine, which this build does not carry yet.
    bool MultipleSeamUnavailable();

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    RunHost& host_;

private:
    bool running_ = false;
    bool lastRunOk_ = false;
    GraphTable graph_;
};

}  // namespace kesp
