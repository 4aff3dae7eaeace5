// Files the program writes under names it makes itself: a symbolic link found under such a name
// (left beside a case file by an archive, put in the data folder by someone else) is replaced by
// the new file and never followed, so the file it points at, here a project of the user's, stays
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/batch_run.h"
#include "forms/example_library.h"
#include "forms/file_association.h"
#include "forms/workbook_import.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the \r\n endings stay as written and the exact
// comparison with the user's project text holds.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream flushes and closes at the end of the statement, before the caller reads or
// links the file.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// One row of the worksheet "Cases" (row 3): case 7 of the mine North, four entries.
class OneRowSheet : public CasesSheet {
public:
    // Cells are keyed by column alone: column 3 holds the mine's name as text and the listed
    // columns hold numbers; any other column gives an empty cell.
    OneRowSheet() {
        const std::map<int, double> numbers = {{1, 7},   {4, 6},   {5, 500}, {6, 20}, {7, 80},   {8, 90},    {9, 4},
                                               {10, 80}, {11, 80}, {12, 80}, {21, 1}, {32, 900}, {33, 162.5}};
        for (const auto& [column, v] : numbers) cells_[column] = {WorkbookCell::Kind::Number, v, {}};
        cells_[3] = {WorkbookCell::Kind::Text, 0, "North"};
    }
    // The import reads up to this row, and Cell answers only for row 3, so exactly one row carries
    // data.
    int LastRow() const override { return 3; }
    WorkbookCell Cell(int row, int column) const override {
        const auto it = cells_.find(column);
        return row == 3 && it != cells_.end() ? it->second : WorkbookCell{};
    }

private:
    std::map<int, WorkbookCell> cells_;
};

// A small grid whose input file the stress engine reads: the input writer writes no other.
Zub2DGrid ReadableGrid() {
    Zub2DGrid g;
    g.CellSize = 2;
    g.CellCount = 4;
    g.CriticalEdgeCell = 1;
    g.ActiveRow = 1;
    g.Seam1Fraction = 0.25f;
    g.Seam1Depth = 500;
    g.Seam2Depth = 600;
    g.Seam1Thickness = 7;
    g.Seam2Thickness = 5;
    g.GridCells = {"A11A", "JSSJ"};
    return g;
}

// Everything a writer needs, in a folder of its own.
struct Bench {
    // A random number in the folder name keeps runs apart under the shared temp folder; Documents
    // holds the user's project that each link points at. FileNew gives a fresh project before any
    // writer runs.
    Bench() : dir(fs::temp_directory_path() / ("kesp-named-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir / "Documents");
        FileNew(project, settings, true, true);
    }
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    ~Bench() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    Settings settings;
    Project project;
    // Members start in declaration order, so settings exists before history reads settings.app,
    // and history before messages takes it.
    HistoryLog history{settings.app};
    Messages messages{history, nullptr};
};

struct WriterCase {
    const char* name;
    // The name the writer makes, in `b.dir`.
    const char* file;
    // Runs the writer; false when it reports a failure.
    std::function<bool(Bench& b)> write;
};

// Each writer gets a name under the bench folder; the test puts a link there before calling the
// writer.
const WriterCase kWriters[] = {
    {"CsvBatchResultsFile", "cases/Results-cases.csv",
     [](Bench& b) {
         // A header-only input has no cases; the case expects a results file named after the input
         // beside it, and no projects are saved.
         fs::create_directories(b.dir / "cases");
         WriteFile(b.dir / "cases/cases.csv", "ID,Mine\r\n");
         CsvBatch batch(b.project, b.settings, b.history);
         CsvBatchOptions o;
         o.saveProjects = false;
         return batch.Run((b.dir / "cases/cases.csv").string(), o).problems.empty();
     }},
    {"CsvBatchProjectFile", "data/KESP/007-North.ksp",
     [](Bench& b) {
         // A four-entry development panel.
         const std::map<int, std::string> given = {
             {1, "7"},   {2, "North"}, {3, "Title"}, {4, "6"},      {5, "500"},         {6, "20"}, {7, "80"},
             {8, "90"},  {9, "4"},     {10, "80"},   {11, "80"},    {12, "80"},         {19, "1"}, {27, "21"},
             {28, "21"}, {29, "21"},   {30, "900"},  {31, "162.5"}, {37, "Development"}};
         // Builds one 44-column record: each column missing from `given` becomes "0", and every
         // column after the first starts with a comma.
         std::string record;
         for (int column = 1; column <= 44; ++column) {
             const auto it = given.find(column);
             record += (column > 1 ? "," : "") + (it == given.end() ? std::string("0") : it->second);
         }
         WriteFile(b.dir / "cases.csv", "ID,Mine\r\n" + record + "\r\n");
         CsvBatch batch(b.project, b.settings, b.history);
         CsvBatchOptions o;
         o.projectFolder = (b.dir / "data/KESP").string();
         const CsvBatchReport report = batch.Run((b.dir / "cases.csv").string(), o);
         // Success needs exactly one analysed case and no problems, so a case that failed to read
         // cannot pass.
         return report.analysed == 1 && report.problems.empty();
     }},
    {"WorkbookImportProjectFile", "data/007-North.KSP",
     [](Bench& b) {
         fs::create_directories(b.dir / "data");
         const WorkbookImportResult r =
             ImportWorkbookRows(OneRowSheet(), "0", b.project, b.settings, (b.dir / "data").string());
         return r.message.empty();
     }},
    {"ExampleCopy", "data/examples/1C/LW-1.ksp",
     [](Bench& b) {
         fs::create_directories(b.dir / "program");
         // CopyExampleFile returns nothing, so the writer counts as succeeding and the checks on
         // the file decide.
         WriteFile(b.dir / "program/LW-1.ksp", "KESP_104\r\n");
         CopyExampleFile((b.dir / "program/LW-1.ksp").string(), (b.dir / "data/examples/1C/LW-1.ksp").string(),
                         b.messages);
         return true;
     }},
    {"EngineGridFile", "temp/Mine.grid",
     [](Bench& b) {
         fs::create_directories(b.dir / "temp");
         // Also returns no result; the file checks after the call decide.
         WriteGridFile((b.dir / "temp/Mine.grid").string(), Zub2DGrid{});
         return true;
     }},
    {"EngineInputFile", "temp/Mine.in2",
     [](Bench& b) {
         fs::create_directories(b.dir / "temp");
         return SaveInputFile((b.dir / "temp/Mine.in2").string(), ReadableGrid());
     }},
    {"FileTypeDesktopEntry", "share/applications/kesp.desktop",
     [](Bench& b) {
         // The process runner reports success without running anything; an empty result from
         // RegisterFileType means no error.
         const AssociationTarget t{(b.dir / "share").string(), "/opt/kesp/kesp", "KESP", "KSP"};
         const ProcessRunner succeeds = [](const ProcessCall&) { return ProcessOutcome{true, 0, ""}; };
         return RegisterFileType(AssociationScope::CurrentUser, t, succeeds).empty();
     }},
    {"TemporaryWorkFile", "temp/~tmpwork.KSP",
     [](Bench& b) {
         fs::create_directories(b.dir / "temp");
         return WriteTempWorkFile(b.project, (b.dir / "temp/~tmpwork.KSP").string());
     }},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes, which include a
// std::function.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class ProgramNamedFiles : public ::testing::TestWithParam<WriterCase> {};

// The link is made before the writer runs; afterwards the target's text must be unchanged and the
// name must hold a real, non-empty file.
TEST_P(ProgramNamedFiles, ALinkUnderTheNameIsReplacedAndItsTargetKept) {
    const WriterCase& c = GetParam();
    Bench b;
    const fs::path important = b.dir / "Documents/important.KSP";
    WriteFile(important, "KESP_104\r\nthe user's project\r\n");
    const fs::path name = b.dir / c.file;
    // The link needs its folder first; writers that create the same folders again meet no error,
    // since create_directories accepts existing ones.
    fs::create_directories(name.parent_path());
    fs::create_symlink(important, name);

    ASSERT_TRUE(c.write(b));
    EXPECT_EQ(ReadFile(important), "KESP_104\r\nthe user's project\r\n");
    // is_symlink looks at the name itself, not what it points at; only once that is false does
    // is_regular_file show that a real file stands there.
    EXPECT_FALSE(fs::is_symlink(name));
    ASSERT_TRUE(fs::is_regular_file(name));
    EXPECT_FALSE(ReadFile(name).empty());
}

// Test names come from each case's name field, so every writer reports under its own name.
INSTANTIATE_TEST_SUITE_P(Writers, ProgramNamedFiles, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
