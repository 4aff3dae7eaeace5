#include <benchmark/benchmark.h>

#include "torva_fixture.h"

using namespace kesp;

namespace {

// One full single-seam solve: staging and checks, development and retreat phases, on a panel
// with both side gobs, barriers, a slab cut and a row left in each side gob.
void BM_TorvaSingleSeamSolve(benchmark::State& state) {
    TORVA_Input r = test::BaseEnglishRecord();
    r.DepthCover = 800;
    r.XcutSpacing = 90;
    r.XcutAngle = 75;
    r.NumberEntries = 7;
    r.BreadthAMZ = 160;
    r.LoadingCondition = 3;
    r.AutoArch = 1;
    r.ActiveGob = {2000, 21};
    r.SideGob1 = {1500, 21, 120, 40};
    r.SideGob2 = {1500, 21, 100, 0};
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 50;
    r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthB = 50;
    test::Harness h(r);
    for (auto _ : state) {
        const bool ok = h.SolveSingle();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(h.E().TORVA_StabilityFactors);
    }
}
BENCHMARK(BM_TorvaSingleSeamSolve);

}  // namespace

BENCHMARK_MAIN();
