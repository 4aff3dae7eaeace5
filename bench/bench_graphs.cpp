#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis/graph_sweeps.h"
#include "analysis/multi_seam_run.h"
#include "analysis/run_host_support.h"  // tests/
#include "analysis/torva_run.h"
#include "analysis/zub2d_files.h"
#include "core/startup.h"
#include "stressengine/pimozub.h"
#include "torva_fixture.h"  // tests/engines

using namespace kesp;

namespace {

namespace fs = std::filesystem;

// A graph request that shows nothing.
class NoWindows : public GraphRequestHost {
public:
    void SetResultsWindowBusy(bool) override {}
    void ShowGraph(GraphCode, const GraphTable&) override {}
    void ResetMainWindowPointer() override {}
};

// A multiple-seam retreat panel over a 600-ft gob 100 ft below; with 1-ft cells its 1000-ft
// section has 1000 cells per row.
struct MultiSeamProject {
    fs::path dir = fs::temp_directory_path() / "kesp_bench_graphs";
    test::Harness h{test::MultiSeamRetreatRecord()};
    test::RecordingHost host;
    UserFolders folders;
    MultiSeamContext ctx{folders, PIMOZub, {}};
    TorvaRunController run{h.project, h.settings, h.messages, *h.engine, host, &ctx};

    MultiSeamProject() {
        fs::create_directories(dir);
        folders.DataFolder = folders.PrivateTempFolder = folders.SysTempFolder = folders.DataTempFolder =
            folders.OrvalisTempFolder = folders.OrvalisFolder = folders.AppPath = dir.string() + "/";
        h.project.FileName = (dir / "Bench.KSP").string();
        h.project.work.WorkPIMO1 = test::GobSolidSeam();
        h.settings.options.CellSizeEnglish = 1;
        host.project = &h.project;
    }
};

// One graph: the critical interburden against the depth of cover, six engine runs for the points
// and one for the final solve, each with the model's passes and the pages.
void BM_ParametricGraphMultiSeam(benchmark::State& state) {
    MultiSeamProject p;
    NoWindows windows;
    for (auto _ : state) {
        p.run.TORVA_ParametricGraph(static_cast<std::int16_t>(GraphCode::GraphCIBvsDepth), windows);
        if (p.run.Graph().PointCount != 6 || !p.run.LastRunSucceeded()) state.SkipWithError("the graph failed");
    }
    state.counters["cells"] = p.ctx.state.Grid.CellCount;
}
BENCHMARK(BM_ParametricGraphMultiSeam)->Unit(benchmark::kMillisecond);

// One engine call on the same project's input file.
void BM_EngineCallOfTheProject(benchmark::State& state) {
    MultiSeamProject p;
    p.run.TORVA_Solve();
    if (!p.run.LastRunSucceeded()) state.SkipWithError("the run failed");
    const std::string in2 = EngineFileSet(p.h.project.FileName, p.h.settings, p.folders).in2;
    for (auto _ : state) {
        const std::uint16_t code = PIMOZub(in2);
        if (code != 0) state.SkipWithError("engine call failed");
        benchmark::DoNotOptimize(code);
    }
    state.counters["cells"] = p.ctx.state.Grid.CellCount;
}
BENCHMARK(BM_EngineCallOfTheProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
