#include <benchmark/benchmark.h>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/gafe_engine.h"

using namespace kesp;

namespace {

class SilentBox : public MessageBoxService {
public:
    int Show(const std::string&, int, const std::string&) override { return mb::AnsOK; }
};

// One full GAFE single-seam solve: staging and checks, then the five loading cases, on a
// six-entry gate road with angled crosscuts between two longwall panels.
void BM_GafeSingleSeamSolve(benchmark::State& state) {
    Settings settings;
    HistoryLog history(settings.app);
    SilentBox box;
    Messages messages(history, &box);
    Project project;
    GAFE_Input& r = project.work.WorkGAFE;
    r.EntryHeight = 7;
    r.DepthCover = 1100;
    r.EntryWidth = 20;
    r.XcutSpacing = 120;
    r.XcutAngle = 75;
    r.NumberEntries = 6;
    for (int i = 1; i <= 5; ++i) r.EntryCenters[i] = 90 + 10 * i;
    r.CoalStrength = 900;
    r.UnitWeight = 162;
    r.BreadthAMZ = 166;
    r.LoadingCondition = 3;
    r.ArchFactor = 1;
    r.AutoArch = 1;
    r.ActiveGob = {0, 21};
    r.SideGob1 = {1200, 21, 0, 0};
    r.SideGob2 = {1000, 21, 0, 0};
    GAFE_Engine engine(project, settings, messages);
    for (auto _ : state) {
        const bool ok = engine.GAFE_SetInputs();
        engine.GAFE_SolveSingleSeam(false);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.GAFE_StabilityFactors);
    }
}
BENCHMARK(BM_GafeSingleSeamSolve);

}  // namespace

BENCHMARK_MAIN();
