#include <benchmark/benchmark.h>

#include <filesystem>

#include "stressengine/engine_files.h"
#include "stressengine/pimozub.h"
#include "stressengine/section_fixture.h"  // tests/stressengine

using namespace kesp;
using namespace kesp::stress;

namespace {

// The engine input of the gob-solid example (500-ft gob 100 ft below a room-and-pillar
// section at 500 ft) with its 900-ft section cut into the given number of cells per row.
std::string InputFile(int cells) {
    const auto folder = std::filesystem::temp_directory_path() / "kesp_bench_stressengine";
    std::filesystem::create_directories(folder);
    const auto path = folder / ("section" + std::to_string(cells) + ".in2");
    test::WriteFile(path, test::In2Text(test::GobSolidInput(100, 900.0 / cells)));
    return path.string();
}

void Report(benchmark::State& state, const std::string& in2) {
    EngineInput in;
    ReadEngineInput(in2, in);
    state.counters["cells"] = in.cellCount;
}

// One engine call as the program makes it: read, two solves, write the four files.
void BM_EngineCall(benchmark::State& state) {
    const std::string in2 = InputFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::uint16_t code = PIMOZub(in2);
        if (code != 0) state.SkipWithError("engine call failed");
        benchmark::DoNotOptimize(code);
    }
    Report(state, in2);
}
BENCHMARK(BM_EngineCall)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The same call with the dense Gauss-Seidel / SOR solver in place of the fast one.
void BM_EngineCallDenseOracle(benchmark::State& state) {
    const std::string in2 = InputFile(static_cast<int>(state.range(0)));
    SolverSettings oracle;
    oracle.denseOracle = true;
    for (auto _ : state) {
        const std::uint16_t code = RunEngine(in2, oracle);
        if (code != 0) state.SkipWithError("engine call failed");
        benchmark::DoNotOptimize(code);
    }
    Report(state, in2);
}
BENCHMARK(BM_EngineCallDenseOracle)->Arg(1000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
