// A room-and-pillar project with its dialog and run controller over a stand-in stress engine,
// in a test's own folder: what the multiple-seam run tests and the graph tests share.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "analysis/fake_stress_engine.h"
#include "analysis/multi_seam_run.h"
#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "core/startup.h"
#include "engines/convert.h"
#include "engines/torva_fixture.h"

namespace kesp::test {

namespace fs = std::filesystem;

inline UserFolders FoldersIn(const fs::path& dir) {
    UserFolders f;
    f.AppPath = f.OrvalisFolder = f.OrvalisTempFolder = f.DataFolder = f.DataTempFolder = f.SysTempFolder =
        f.PrivateTempFolder = dir.string() + "/";
    return f;
}

inline fs::path TestFolder(const char* group) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / group / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One room-and-pillar project, its dialog and the run controller over a stand-in engine.
struct TorvaRun {
    fs::path dir;
    Harness h{MultiSeamRetreatRecord()};
    RecordingHost host;
    UserFolders folders;
    FakeStressEngine engine;
    MultiSeamContext ctx{folders, engine.Engine(), {}};
    TorvaRunController run{h.project, h.settings, h.messages, *h.engine, host, &ctx};
    bool workFileDuringEngine = false;

    explicit TorvaRun(const fs::path& folder, std::int16_t units = 0) : dir(folder), folders(FoldersIn(folder)) {
        fs::create_directories(dir);
        host.project = &h.project;
        h.project.FileName = (dir / "Panel 7.KSP").string();
        h.project.work.WorkPIMO1 = GobSolidSeam();
        h.settings.options.Zub2DViewProgress = 1;
        for (auto& page : h.project.OutBuf) page = "stale";
        if (units == 1) {
            // The same project entered in metric units.
            TORVA_Engine scratch(h.project, h.settings, h.messages);
            h.project.Units = 1;
            TORVA_ConvertToMetric(h.project.work, scratch);
        }
        engine.during = [this] { workFileDuringEngine = fs::exists(folders.WorkTempFile()); };
    }
    std::string File(const char* ext) const { return (dir / ("Panel7" + std::string(ext))).string(); }
};

}  // namespace kesp::test
