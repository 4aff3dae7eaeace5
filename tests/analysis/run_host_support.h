// A parameter dialog as a run sees it, recording what the run asks of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/run_host.h"
#include "core/records.h"

namespace kesp::test {

// Records the same tags as the host without progress, but also acts as the run's progress sink. It
// keeps the latest dialog state in `enabled` and `busy` and the progress text in `lines`.
class RecordingHost : public RunHost, public ProgressSink {
public:
    void SetFormHeightSolve(bool showProgress) override { calls.push_back(showProgress ? "height+" : "height"); }
    void SetBusy(bool busy) override {
        this->busy = busy;
        calls.push_back(busy ? "busy" : "idle");
    }
    void SetDialogEnabled(bool enabled) override {
        this->enabled = enabled;
        calls.push_back(enabled ? "enable" : "disable");
    }
    void LoadOutBuf0(int mode) override {
        calls.push_back("echo" + std::to_string(mode));
        if (project) project->OutBuf[0] = "echo page";
    }
    void ShowResults() override {
        calls.push_back("results");
        if (onResults) onResults();
    }
    ProgressSink* Progress() override { return this; }
    // Starting progress drops the lines of any earlier run.
    void StartProgress(const std::string& firstLine) override { lines = {firstLine}; }
    void AppendProgressLine(const std::string& line) override { lines.push_back(line); }
    void YieldToEvents() override {
        // The hook lets a test act at the points where the run yields to events.
        if (onYield) onYield();
    }

    // The calls without the pointer changes.
    std::vector<std::string> WindowCalls() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c != "busy" && c != "idle") out.push_back(c);
        return out;
    }

    Project* project = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> lines;
    // The dialog starts enabled and not busy, matching a dialog that no run has touched.
    bool enabled = true;
    bool busy = false;
    std::function<void()> onResults;
    std::function<void()> onYield;
};

}  // namespace kesp::test
