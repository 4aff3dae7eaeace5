// Shared test harness for the TORVA engine: a project with a valid English record, recording
// message box and progress sink, and an engine bound to them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/pillar_model.h"
#include "engines/torva_engine.h"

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

// A small square-pillar panel: 4 entries 80 ft apart, 20 ft entries, 80 ft crosscuts at 90
// degrees, 6 ft seam under 500 ft of cover, 900 psi coal, 162.5 pcf, 150 ft breadth.
inline TORVA_Input BaseEnglishRecord() {
    TORVA_Input r;
    r.EntryHeight = 6;
    r.DepthCover = 500;
    r.EntryWidth = 20;
    r.XcutSpacing = 80;
    r.XcutAngle = 90;
    r.NumberEntries = 4;
    for (int i = 1; i <= 10; ++i) {
        r.EntryCenters[i] = 80;
        r.AdvXcutSpacing[i] = 80;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = 900;
    r.UnitWeight = 162.5;
    r.BreadthAMZ = 150;
    r.LoadingCondition = 0;
    r.ArchFactor = 1;
    r.AutoArch = 0;
    r.ActiveGob = {0, 45};
    r.SideGob1 = {0, 45, 0, 0};
    r.SideGob2 = {0, 45, 0, 0};
    return r;
}

struct Harness {
    Settings settings;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    RecordingProgress progress;
    Project project;
    std::unique_ptr<TORVA_Engine> engine;

    explicit Harness(const TORVA_Input& record, std::int16_t units = 0) {
        settings.app.DisplayHistoryWin = 1;
        settings.app.MaxDisplaySize = 30000;
        project.Units = units;
        project.work.WorkTORVA = record;
        engine = std::make_unique<TORVA_Engine>(project, settings, messages, &progress);
    }
    TORVA_Input& Work() { return project.work.WorkTORVA; }
    TORVA_Engine& E() { return *engine; }

    // Stages, checks and runs the single-seam driver; false when a check failed.
    bool SolveSingle() {
        if (!engine->TORVA_SetInputs()) return false;
        engine->TORVA_SolveSingleSeam(true);
        return true;
    }
    bool SolveMultiple(float avgStress) {
        if (!engine->TORVA_SetInputs()) return false;
        engine->avgMultiSeamStress = avgStress;
        engine->TORVA_SolveMultipleSeam(true);
        return true;
    }
};

}  // namespace kesp::test
