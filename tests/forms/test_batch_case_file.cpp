// The CSV batch's case file over paths that are not regular files: refused at once with a problem
// naming the path and what it is, nothing run and no results file written.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/batch_run.h"
#include "support/path_shapes.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

namespace fs = std::filesystem;

class CaseFileShapes : public ::testing::TestWithParam<PathShapeCase> {};

TEST_P(CaseFileShapes, OnlyARegularFileIsRun) {
    const PathShapeCase& c = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("kesp-batch-shapes-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string path = MakePathShape(c.shape, (dir / "cases.csv").string(), "ID,Mine\r\n");

    Settings s;
    Project p;
    FileNew(p, s, true, true);
    HistoryLog history(s.app);
    CsvBatch batch(p, s, history);
    CsvBatchOptions o;
    o.saveProjects = false;
    const CsvBatchReport report = batch.Run(path, o);
    if (c.shape == PathShape::Regular) {
        EXPECT_TRUE(report.started);
        EXPECT_TRUE(report.problems.empty());
    } else {
        EXPECT_FALSE(report.started);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0], "The case file could not be read: Path/File access error: " + path + " " + c.refusal);
        EXPECT_TRUE(report.resultsPath.empty());
        EXPECT_FALSE(fs::exists(dir / "Results-cases.csv"));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFileShapes, ::testing::ValuesIn(PathShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
