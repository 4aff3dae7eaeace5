/*
 * Holds the run frame that the method controllers share: the two warning texts on hand-set inputs,
 * a guard that keeps runs from overlapping, and the Results and solve entry points, which record
 * whether the run succeeded. It also holds the common ending of a single-seam run and the refusal
 * of a multiple-seam run.
 */
#include "analysis/run_controller.h"

#include <string>

#include "analysis/run_host.h"
#include "core/messages.h"
#include "core/records.h"

namespace kesp {

const char* const ArchFactorWarning =
    "The KESP case history data base was analyzed with the Pressure Arch Factor (Fpa) calculated "
    "automatically (Fpa = [1-0.28 times the natural log of the depth-to-pillar system-width ratio]).  "
    "Stability Factors (SF) obtained with a different Fpa may not be comparable to the suggested SF "
    "values obtained from KESP's analysis of the data base.  For more information, see Help/Project "
    "Input Parameters.";

const char* const BreadthWarning =
    "The KESP case history data base was analyzed with the breadth of the pillar system calculated "
    "automatically as 5 times the square root of the depth of cover.  Stability Factors (SF) obtained "
    "with a different value may not be comparable to the suggested SF values obtained from KESP's "
    "analysis of the data base.  For more information, see Help/Project Input Parameters.";

namespace {

// Clears the running flag however the run ends.
class RunningGuard {
public:
    // The flag is set on construction and cleared in the destructor, so an exception out of Solve
    // still leaves the controller able to run again.
    explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningGuard() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

RunController::RunController(Project& project, Settings& settings, Messages& messages, RunHost& host)
    : project_(project), settings_(settings), messages_(messages), host_(host) {}

void RunController::RunResults(std::int16_t mining, float& devAbutmentStress,
                               const std::vector<const char*>& warnings) {
    // A call during a run returns at once, without touching the last result.
    if (running_) return;
    RunningGuard guard(running_);
    project_.work.WorkHeader.Mining = mining;
    devAbutmentStress = 0;
    for (const char* text : warnings) messages_.ShowMessage(std::string("Warning: ") + text, mb::OKOnly, "");
    // The flag is cleared before Solve, so a Solve that throws leaves the last run marked as
    // failed.
    lastRunOk_ = false;
    lastRunOk_ = Solve();
}

void RunController::RunSolve() {
    if (running_) return;
    RunningGuard guard(running_);
    lastRunOk_ = false;
    lastRunOk_ = Solve();
}

bool RunController::FinishSingleSeamRun() {
    host_.SetDialogEnabled(false);
    host_.LoadOutBuf0(2);
    host_.ShowResults();
    return true;
}

// Returns false so that Solve reports the run as failed once the box is closed.
bool RunController::MultipleSeamUnavailable() {
    std::string title = messages_.TitleError;
    messages_.ShowMessage(
        "The multiple-seam analysis is not available in this version. Untick \"Multiple seam\" to run the "
        "single-seam analysis.",
        mb::OKOnly + mb::Exclamation, title);
    return false;
}

}  // namespace kesp
