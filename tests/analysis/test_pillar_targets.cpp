// The stress engine's pillars as strong as the pillar model's report says, for the project's own
// coal strength and crosscut angle: an example project of the library run through the program's
// multiple-seam road (the model, the grid, the engine input file, the real engine), each pillar
// target of the engine's log against the strength of the pillar parameters page (page 4).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/multi_seam_run.h"
#include "analysis/run_host_support.h"
#include "analysis/torva_run.h"
#include "analysis/zub2d_files.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/engine_fixture.h"
#include "engines/torva_engine.h"
#include "stressengine/pimozub.h"
#include "support/library_example.h"

using namespace kesp;
using namespace kesp::test;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What one run gives: the report pages, the engine's log and the extraction fraction of the active
// row as the input file gives it to the engine.
struct ExampleRun {
    std::string page1, page4, log;
    double extraction = 0;
    double modelStrength = 0;  // the pillar model's strength of row 1 as page 4 prints it, unrounded
};

ExampleRun RunExample(const std::string& example, const std::string& variant,
                      const std::function<void(TORVA_Input&)>& change) {
    Settings settings;
    settings.app.MaxDisplaySize = 30000;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    Project p;
    EXPECT_TRUE(OpenLibraryExample(p, messages, "3", example)) << p.FileName;
    change(p.work.WorkTORVA);

    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "pillar_targets" / (example + " " + variant);
    fs::remove_all(dir);
    fs::create_directories(dir);
    UserFolders folders;
    folders.AppPath = folders.OrvalisFolder = folders.OrvalisTempFolder = folders.DataFolder =
        folders.DataTempFolder = folders.SysTempFolder = folders.PrivateTempFolder = dir.string() + "/";
    p.FileName = (dir / "example.ksp").string();
    MultiSeamContext ctx{folders, PIMOZub, {}};
    RecordingHost host;
    host.project = &p;
    TORVA_Engine engine(p, settings, messages);
    TorvaRunController run(p, settings, messages, engine, host, &ctx);
    run.ResultsAfterValidation(p.work.WorkTORVA.AutoArch == 1, p.work.WorkTORVA.AutoAMZ == 1);
    EXPECT_TRUE(run.LastRunSucceeded()) << (box.shown.empty() ? "" : box.shown[0].prompt);

    ExampleRun r;
    r.page1 = p.OutBuf[1];
    r.page4 = p.OutBuf[4];
    for (int i = 1; i <= p.OutBufLast; ++i)
        std::ofstream(dir / ("page" + std::to_string(i) + ".txt"), std::ios::binary) << p.OutBuf[i];
    const Zub2DFileSet files = EngineFileSet(p.FileName, settings, folders);
    r.log = ReadText(files.out);
    // Line 1 of the input file: item 2 or 3 is the active row's extraction fraction, item 11 the row.
    const std::string input = ReadText(files.in2);
    std::istringstream line1(input.substr(0, input.find('\r')));
    std::vector<double> items;
    for (std::string item; std::getline(line1, item, ',');) items.push_back(std::stod(item));
    EXPECT_EQ(items.size(), 11u);
    if (items.size() == 11) r.extraction = items[static_cast<std::size_t>(items[10])];
    r.modelStrength = engine.Pillar.PillarUnitStrength[1];
    return r;
}

// The targets of the engine's log, psi at seam level.
std::vector<double> Targets(const std::string& log) {
    std::vector<double> targets;
    const std::regex target(R"(target average strength ([-0-9.e+]+) psi)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), target); it != std::sregex_iterator(); ++it)
        targets.push_back(std::stod((*it)[1].str()));
    return targets;
}

// The strength column of page 4's second table, one value per pillar row.
std::vector<double> PageStrengths(const std::string& page4) {
    std::vector<double> strengths;
    std::istringstream lines(page4);
    bool table = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("STRENGTH") != std::string::npos) table = true;
        if (!table) continue;
        if (line.find("TOTAL") != std::string::npos) break;
        std::istringstream words(line);
        int pillar = 0;
        std::string area;
        double strength = 0;
        if (words >> pillar >> area >> strength) strengths.push_back(strength);
    }
    return strengths;
}

struct TargetCase {
    const char* name;
    const char* example;
    std::function<void(TORVA_Input&)> change;
    double pageStrength;  // page 4's strength of every pillar, in the project's unit
    double psiPerUnit;    // 1 for psi, psi per MPa for a metric project
    double printStep;     // the page's last digit
    const char* page1Line = nullptr;  // a line page 1 must hold
};

const TargetCase kTargetCases[] = {
    // MS-13's 60 x 60 ft pillars, 6 ft high: S1 (0.64 + 0.54 x 10 - 0.18 x 10).
    {"standard", "MS-13", [](TORVA_Input&) {}, 3816.00, 1, 0.01},
    {"1200 psi", "MS-13", [](TORVA_Input& w) { w.CoalStrength = 1200; }, 5088.00, 1, 0.01},
    // 80 ft centres and crosscuts, 20 ft entries at 60 degrees: 49.28 x 69.28 ft.
    {"60 degrees", "MS-13", [](TORVA_Input& w) { w.XcutAngle = 60; }, 3621.35, 1, 0.01},
    // Pillars narrower than their height, 5 ft wide and 6 ft high (25 ft centres, 20 ft entries),
    // 60 ft long: S1 (0.64 + 0.54 x 5 / 6 - 0.18 x 25 / 360), like any other pillar; the engine
    // takes (1 - e) = 0.2 of it, 193.95 psi.
    {"5 ft wide", "MS-13", [](TORVA_Input& w) { for (int i = 1; i < w.NumberEntries; ++i) w.EntryCenters[i] = 25; },
     969.75, 1, 0.01, "Development..................................  0.38"},
    // A metric project: its MPa reach the engine as psi.
    // A metric project (page 4 in kPa): its MPa, and its metres, reach the engine in psi and ft.
    {"metric standard", "MS-6", [](TORVA_Input&) {}, 0, PsiPerMPa / 1000, 0.01},
    {"metric 8.27 MPa", "MS-6", [](TORVA_Input& w) { w.CoalStrength = 8.27; }, 0, PsiPerMPa / 1000, 0.01},
};

TEST(PillarTargets, EachEnginePillarHasTheReportsStrengthTimesOneLessExtraction) {
    for (const TargetCase& c : kTargetCases) {
        const ExampleRun r = RunExample(c.example, c.name, c.change);
        const std::vector<double> strengths = PageStrengths(r.page4);
        ASSERT_FALSE(strengths.empty()) << c.name << "\n" << r.page4;
        for (double s : strengths) EXPECT_EQ(s, strengths[0]) << c.name << ": every row's pillars alike";
        if (c.pageStrength > 0) {
            EXPECT_EQ(strengths[0], c.pageStrength) << c.name;
        }
        if (c.page1Line) {
            EXPECT_NE(r.page1.find(c.page1Line), std::string::npos) << c.name << "\n" << r.page1;
        }
        const std::vector<double> targets = Targets(r.log);
        ASSERT_FALSE(targets.empty()) << c.name << "\n" << r.log;
        ASSERT_GT(r.extraction, 0) << c.name;
        for (double t : targets) {
            // As the page prints it, and as the model computes it (the log's and the input file's
            // seven digits).
            EXPECT_NEAR(t / (1 - r.extraction), strengths[0] * c.psiPerUnit, c.printStep / 2 * c.psiPerUnit) << c.name;
            if (c.psiPerUnit == 1) {
                EXPECT_NEAR(t / (1 - r.extraction), r.modelStrength, 1e-6 * t) << c.name;
            }
        }
    }
}

}  // namespace
