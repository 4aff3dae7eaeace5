#include <benchmark/benchmark.h>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/torva_engine.h"

using namespace kesp;

namespace {

class SilentBox : public MessageBoxService {
public:
    int Show(const std::string&, int, const std::string&) override { return mb::AnsOK; }
};

// One full single-seam solve: staging and checks, development and retreat phases, on a panel
// with both side gobs, barriers, a slab cut and a row left in each side gob.
void BM_TorvaSingleSeamSolve(benchmark::State& state) {
    Settings settings;
    HistoryLog history(settings.app);
    SilentBox box;
    Messages messages(history, &box);
    Project project;
    TORVA_Input& r = project.work.WorkTORVA;
    r.EntryHeight = 6;
    r.DepthCover = 800;
    r.EntryWidth = 20;
    r.XcutSpacing = 90;
    r.XcutAngle = 75;
    r.NumberEntries = 7;
    for (int i = 1; i <= 10; ++i) r.EntryCenters[i] = 80;
    r.CoalStrength = 900;
    r.UnitWeight = 162.5;
    r.BreadthAMZ = 160;
    r.LoadingCondition = 3;
    r.ArchFactor = 1;
    r.AutoArch = 1;
    r.ActiveGob = {2000, 21};
    r.SideGob1 = {1500, 21, 120, 40};
    r.SideGob2 = {1500, 21, 100, 0};
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 50;
    r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthB = 50;
    TORVA_Engine engine(project, settings, messages);
    for (auto _ : state) {
        const bool ok = engine.TORVA_SetInputs();
        engine.TORVA_SolveSingleSeam(true);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.TORVA_StabilityFactors);
    }
}
BENCHMARK(BM_TorvaSingleSeamSolve);

}  // namespace

BENCHMARK_MAIN();
