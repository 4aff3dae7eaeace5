#include <benchmark/benchmark.h>

#include "test_gafe_fixture.h"

using namespace kesp;

namespace {

// One full GAFE single-seam solve: staging and checks, then the five loading cases, on a
// six-entry gate road with angled crosscuts between two longwall panels.
void BM_GafeSingleSeamSolve(benchmark::State& state) {
    GAFE_Input r = test::GateRoadEnglish();
    r.DepthCover = 1100;
    r.XcutSpacing = 120;
    r.XcutAngle = 75;
    r.NumberEntries = 6;
    for (int i = 1; i <= 5; ++i) r.EntryCenters[i] = 90 + 10 * i;
    r.BreadthAMZ = 166;
    r.AutoAMZ = 0;
    r.SideGob1 = {1200, 21, 0, 0};
    test::GafeHarness h(r);
    for (auto _ : state) {
        const bool ok = h.SolveSingle();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(h.E().GAFE_StabilityFactors);
    }
}
BENCHMARK(BM_GafeSingleSeamSolve);

}  // namespace

BENCHMARK_MAIN();
