#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "stressengine/engine_files.h"
#include "stressengine/pimozub.h"
#include "stressengine/solver.h"
#include "stressengine/section_fixture.h"  // tests/stressengine

using namespace kesp;
using namespace kesp::stress;

namespace {

// The engine input of the gob-solid example (500-ft gob 100 ft below a room-and-pillar
// section at 500 ft) with its 900-ft section cut into the given number of cells per row; with
// the pillars on line 4 as the program writes them (width, coal strength, square crosscuts 20 ft
// wide and 80 ft apart), or without (the file's first form, whose pillars keep the strip law).
std::string InputFile(int cells, bool pillarWidth = true) {
    const auto folder = std::filesystem::temp_directory_path() / "kesp_bench_stressengine";
    std::filesystem::create_directories(folder);
    const auto path = folder / ("section" + std::to_string(cells) + (pillarWidth ? "" : "_strip") + ".in2");
    EngineInput in = test::GobSolidInput(100, 900.0 / cells);
    if (pillarWidth) {
        in.pillarLine = PillarLine::Full;
        in.coalStrength = kCoalStrength;
        in.crosscutAngle = 90;
        in.crosscutWidth = 20;
        in.crosscutSpacing = 80;
    } else {
        in.pillarWidth = 0;
    }
    test::WriteFile(path, test::In2Text(in));
    return path.string();
}

// Cells per row, and the Newton steps and conjugate-gradient iterations of the fast solver's
// single- and multiple-seam solves of the section (the larger of the two).
void Report(benchmark::State& state, const std::string& in2) {
    EngineInput in;
    ReadEngineInput(in2, in);
    state.counters["cells"] = in.cellCount;
    int newton = 0, cg = 0;
    for (bool single : {true, false}) {
        const SectionSolution s = SolveSection(SectionFromInput(in, single));
        newton = std::max(newton, s.report.newtonIterations);
        cg = std::max(cg, s.report.cgIterations);
    }
    state.counters["newton_per_solve"] = newton;
    state.counters["cg_per_solve"] = cg;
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

// The same call on a file without the pillar width: no pillar is calibrated, so the difference
// from BM_EngineCall is what the pillars' calibration costs (and any solver step it adds).
void BM_EngineCallStripLawPillars(benchmark::State& state) {
    const std::string in2 = InputFile(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        const std::uint16_t code = PIMOZub(in2);
        if (code != 0) state.SkipWithError("engine call failed");
        benchmark::DoNotOptimize(code);
    }
    Report(state, in2);
}
BENCHMARK(BM_EngineCallStripLawPillars)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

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
