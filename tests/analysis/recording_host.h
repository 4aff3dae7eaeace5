// A run host that records what a run asks of its dialog, for the run-controller tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/run_host.h"
#include "core/records.h"

namespace kesp::test {

// Records each run request as a short tag in `calls`, in order, so a test can compare the
// sequence; no progress sink is offered.
class RecordingHost : public RunHost {
public:
    void SetFormHeightSolve(bool showProgress) override { calls.push_back(showProgress ? "height+" : "height"); }
    void SetBusy(bool busy) override { calls.push_back(busy ? "busy" : "idle"); }
    void SetDialogEnabled(bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    void LoadOutBuf0(int mode) override {
        calls.push_back("echo" + std::to_string(mode));
        // Overwrites the first output page, so tests can see that the stale page was replaced.
        if (project) project->OutBuf[0] = "echo page";
    }
    void ShowResults() override {
        calls.push_back("results");
        if (onResults) onResults();
    }
    // A null sink gives the run nowhere to write progress lines.
    ProgressSink* Progress() override { return nullptr; }
    void YieldToEvents() override {}

    Project* project = nullptr;
    std::vector<std::string> calls;
    std::function<void()> onResults;
};

}  // namespace kesp::test
