#include <benchmark/benchmark.h>

#include <string>

#include "core/projectfile.h"
#include "core/records.h"

using namespace kesp;

namespace {

// A project whose description is `bytes` of lines of `length` characters, each ended by LF alone
// (as another editor leaves them) or by CR LF.
Project LargeProject(std::size_t bytes, std::size_t length, bool lfOnly) {
    Project p;
    p.ProjectTitle = "Large";
    const std::string line = std::string(length, 'x') + (lfOnly ? "\n" : "\r\n");
    p.ProjectDesc.reserve(bytes + line.size());
    while (p.ProjectDesc.size() < bytes) p.ProjectDesc += line;
    return p;
}

// The text of a save: the description normalised, the file measured and built. Its cost per
// byte stays the same whatever the size and the line ends, so the time grows with the file.
void BM_ProjectSaveText(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
    const auto length = static_cast<std::size_t>(state.range(1));
    const bool lfOnly = state.range(2) != 0;
    const Project large = LargeProject(bytes, length, lfOnly);
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Project p = large;
        state.ResumeTiming();
        const std::string text = ProjectSaveText(p);
        written = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["written"] = static_cast<double>(written);
}

}  // namespace

// Sizes in MiB, line length, LF alone (1) or CR LF (0).
BENCHMARK(BM_ProjectSaveText)
    ->ArgsProduct({{1, 4, 16}, {1, 30}, {1}})
    ->Args({16, 30, 0})
    ->Args({16, 100, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
