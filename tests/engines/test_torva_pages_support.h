// Shared set-up of the TORVA report-page tests: a project with a working TORVA record, the
// settings, the history log and an engine, plus the helpers that read golden pages.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/torva_engine.h"
#include "engines/torva_pages.h"

namespace kesp::testing {

class OkBox : public MessageBoxService {
public:
    int Show(const std::string& prompt, int, const std::string&) override {
        shown += prompt + "\n";
        return mb::AnsOK;
    }
    std::string shown;
};

// One project and one engine. Fixtures edit `work()` and the settings, then call Solve().
struct PageBench {
    Settings settings;
    Project project;
    HistoryLog history{settings.app};
    OkBox box;
    Messages messages{history, &box};
    TORVA_Engine engine{project, settings, messages};
    TORVA_Pages pages{project, engine, settings, history};

    explicit PageBench(std::int16_t units = 0) {
        settings.app.DisplayHistoryWin = 1;
        project.Units = units;
        FileNew(project, settings, true, false);
        project.work.WorkHeader = project.proj.ProjHeader;
        project.work.WorkTORVA = project.proj.ProjTORVA;
        project.work.WorkPIMO1 = project.proj.ProjPIMO1;
    }
    TORVA_Input& work() { return project.work.WorkTORVA; }

    // Stages and solves; false when a check refused the record.
    bool Solve() {
        if (!engine.TORVA_SetInputs()) return false;
        engine.TORVA_SolveSingleSeam(false);
        return true;
    }

    // The pages in the run controller's order; the barrier and remnant pages only with retreat.
    void WriteAllPages() {
        std::int16_t first = work().MultiSeam == 1 ? 2 : 1;
        std::int16_t i = first;
        pages.TORVA_WriteStabilityPage(i);
        i = static_cast<std::int16_t>(first + 1);
        pages.TORVA_WritePillarSystemPage(i);
        i = static_cast<std::int16_t>(first + 2);
        pages.TORVA_WritePillarParametersPage(i);
        if (work().PillarRec == 1) {
            i = static_cast<std::int16_t>(first + 3);
            pages.TORVA_WriteBarrierPage(i);
            i = static_cast<std::int16_t>(first + 4);
            pages.TORVA_WriteRemnantPage(i);
        }
    }

    // Every page written, each after a separator line naming its index.
    std::string Report() const {
        std::string all;
        for (int i = 0; i < OutBufPages; ++i) {
            if (project.OutBuf[i].empty()) continue;
            all += "----- OutBuf(" + std::to_string(i) + ") -----\r\n";
            all += project.OutBuf[i];
        }
        return all;
    }
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string GoldenPath(const std::string& name) {
    return std::string(KESP_SOURCE_DIR) + "/tests/engines/golden/" + name;
}

inline void WriteActual(const std::string& name, const std::string& text) {
    std::ofstream out(std::string(KESP_TEST_OUTPUT_DIR) + "/" + name, std::ios::binary);
    out << text;
}

}  // namespace kesp::testing
