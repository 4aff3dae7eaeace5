// Test harness shared by the pillar-engine tests: the recording message box and progress sink,
// and a project with settings, history and messages in which one engine runs on its working
// record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/pillar_model.h"

namespace kesp::test {

struct RecordedBox {
    std::string prompt;
    int buttons = -1;
    std::string title;
};

class RecordingBox : public MessageBoxService {
public:
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        shown.push_back({prompt, buttons, title});
        return mb::AnsOK;
    }
    std::vector<RecordedBox> shown;
};

class RecordingProgress : public ProgressSink {
public:
    void AppendProgressLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// The steps of an engine a harness runs: staging and checking its working record, the single-seam
// and the multiple-seam drivers, and the trace flag the harness gives the single-seam driver.
template <typename Engine>
struct EngineSteps {
    bool (Engine::*SetInputs)();
    void (Engine::*SolveSingleSeam)(bool trace);
    void (Engine::*SolveMultipleSeam)(bool trace);
    bool traceSingleSeam;
};

// An engine of type Engine bound to a project whose working record (`Record`) holds `record`.
template <typename Engine, typename Input, Input WorkingCopy::*Record, const EngineSteps<Engine>& Steps>
struct EngineHarness {
    Settings settings;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    RecordingProgress progress;
    Project project;
    std::unique_ptr<Engine> engine;

    explicit EngineHarness(const Input& record, std::int16_t units = 0) {
        settings.app.DisplayHistoryWin = 1;
        settings.app.MaxDisplaySize = 30000;
        project.Units = units;
        project.work.*Record = record;
        engine = std::make_unique<Engine>(project, settings, messages, &progress);
    }
    Input& Work() { return project.work.*Record; }
    Engine& E() { return *engine; }

    // Stages, checks and runs the single-seam driver; false when a check failed.
    bool SolveSingle() {
        if (!(E().*Steps.SetInputs)()) return false;
        (E().*Steps.SolveSingleSeam)(Steps.traceSingleSeam);
        return true;
    }
    // Stages, checks and runs the multiple-seam driver with the given stress of the other seam.
    bool SolveMultiple(float avgStress) {
        if (!(E().*Steps.SetInputs)()) return false;
        E().avgMultiSeamStress = avgStress;
        (E().*Steps.SolveMultipleSeam)(true);
        return true;
    }
};

}  // namespace kesp::test
