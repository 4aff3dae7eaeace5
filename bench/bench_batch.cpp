#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/batch_run.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// A case file of `n` development records: four- to eleven-entry English panels, a third of
// them with retreat mining against an active gob.
std::string CaseFile(int n) {
    std::string text = "ID,Mine,Title\r\n";
    for (int i = 0; i < n; ++i) {
        const int entries = 4 + i % 8;
        const bool retreat = i % 3 == 0;
        std::string f[44];
        for (auto& s : f) s = "0";
        f[0] = std::to_string(i);
        f[1] = "Mine " + std::to_string(i);
        f[2] = "Case";
        f[3] = "6";
        f[4] = std::to_string(400 + i % 600);
        f[5] = "20";
        f[6] = "80";
        f[7] = "90";
        f[8] = std::to_string(entries);
        for (int c = 0; c < 9; ++c) f[9 + c] = "80";
        f[18] = retreat ? "2" : "1";
        f[19] = retreat ? "300" : "0";
        f[26] = f[27] = f[28] = "21";
        f[29] = "900";
        f[30] = "162.5";
        f[36] = "Development";
        f[37] = retreat ? "1" : "0";
        for (int c = 0; c < 44; ++c) text += (c ? "," : "") + f[c];
        text += "\r\n";
    }
    return text;
}

// The whole batch over 10,000 records: read, check, fill, solve, results file. With the
// argument 1 every record's project file is written as well.
void BM_CsvBatch10000(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("kesp-bench-batch-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path cases = dir / "cases.csv";
    {
        std::ofstream out(cases, std::ios::binary);
        out << CaseFile(10000);
    }
    Settings settings;
    Project project;
    FileNew(project, settings, true, true);
    HistoryLog history(settings.app);
    CsvBatch batch(project, settings, history);
    CsvBatchOptions options;
    options.projectFolder = (dir / "KESP").string();
    options.saveProjects = state.range(0) == 1;
    for (auto _ : state) {
        const CsvBatchReport report = batch.Run(cases.string(), options);
        if (report.analysed != 10000) state.SkipWithError("not every record was analysed");
        benchmark::DoNotOptimize(report);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_CsvBatch10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
