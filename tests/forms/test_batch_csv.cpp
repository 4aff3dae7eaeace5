// The CSV batch: reading the case file, the record's project, the results file and the run.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/input_fields.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/batch_csv.h"
#include "forms/batch_run.h"
#include "support/path_shapes.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// A development record of 44 fields: a four-entry English panel, no retreat, single seam.
std::vector<std::string> DevRecord(const std::string& id, const std::string& mine) {
    std::vector<std::string> f(44, "0");
    f[0] = id;
    f[1] = mine;
    f[2] = "Title " + id;
    f[3] = "6";     // entry height
    f[4] = "500";   // depth
    f[5] = "20";    // entry width
    f[6] = "80";    // crosscut spacing
    f[7] = "90";    // crosscut angle
    f[8] = "4";     // entries
    f[9] = f[10] = f[11] = "80";
    f[18] = "1";    // loading condition 0
    f[26] = f[27] = f[28] = "21";
    f[29] = "900";  // coal strength
    f[30] = "162.5";
    f[36] = "Development";
    return f;
}

std::string Join(const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += (i > from ? "," : "") + f[i];
    return s;
}
std::string Line(const std::vector<std::string>& f) { return Join(f, 0, f.size()) + "\r\n"; }

std::vector<BatchRecord> ReadAll(const std::string& text, BatchCsvReader::Result* last = nullptr) {
    BatchCsvReader reader(text);
    std::vector<BatchRecord> out;
    BatchRecord r;
    for (;;) {
        const auto res = reader.Next(r);
        if (last) *last = res;
        if (res != BatchCsvReader::Result::Record) break;
        out.push_back(r);
    }
    return out;
}

class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("kesp-batch-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The batch over a case file with default settings, writing the results file only.
CsvBatchReport RunWithoutProjectFiles(const fs::path& cases) {
    Settings s;
    Project p;
    FileNew(p, s, true, true);
    HistoryLog history(s.app);
    CsvBatch batch(p, s, history);
    CsvBatchOptions o;
    o.saveProjects = false;
    return batch.Run(cases.string(), o);
}

}  // namespace

// ---- reader -------------------------------------------------------------------------------------

TEST(BatchCsvReader, FortyFourFieldsMakeARecordWhereverTheLinesBreak) {
    const auto f = DevRecord("7", "North");
    const std::string heading = "heading,line\r\n";
    // One record per line; one record spread over two lines; LF and lone CR line ends; blank lines.
    const std::string text = heading + Line(f) + Join(f, 0, 20) + "\n" + Join(f, 20, 44) + "\r\r\n" + Line(f);
    const auto records = ReadAll(text);
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        EXPECT_EQ(r.Column(1), "7");
        EXPECT_EQ(r.Column(20), "0");
        EXPECT_EQ(r.Column(44), "0");
    }
    EXPECT_EQ(records[0].line, 2);
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].line, 6);

    // A line of 45 fields gives its last field to the next record.
    auto g = f;
    g.push_back("8");
    BatchCsvReader::Result last;
    const auto shifted = ReadAll(heading + Line(g) + Join(f, 1, 44) + "\r\n", &last);
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_EQ(shifted[1].Column(1), "8");
    EXPECT_EQ(last, BatchCsvReader::Result::End);

    // A heading alone holds no record; a record cut short is reported as such.
    EXPECT_TRUE(ReadAll("ID,Mine\r\n").empty());
    EXPECT_TRUE(ReadAll("ID,Mine").empty());
    const auto cut = ReadAll(heading + Join(f, 0, 30) + "\r\n", &last);
    EXPECT_TRUE(cut.empty());
    EXPECT_EQ(last, BatchCsvReader::Result::Truncated);
}

// A field of more than 1 MB, quoted or not, stops the reader at the line the field begins on; a
// field of exactly 1 MB is still data.
TEST(BatchCsvReader, AFieldOverOneMegabyteIsRefusedWithItsLine) {
    const auto f = DevRecord("7", "North");
    const std::string heading = "ID,Mine\r\n";
    const std::string full(MaxBatchFieldBytes, 'x');
    const struct {
        const char* name;
        std::string field;
        bool refused;
    } cases[] = {
        {"plain at the limit", full, false},
        {"quoted at the limit", "\"" + full + "\"", false},
        {"plain over it", full + "x", true},
        {"quoted over it", "\"" + full + "x\"", true},
        {"quoted and never closed", "\"\r\n" + full + full, true},
    };
    for (const auto& c : cases) {
        auto g = f;
        g[2] = c.field;  // the title, on the third line of the file
        BatchCsvReader::Result last;
        const auto records = ReadAll(heading + Line(f) + Line(g) + Line(f), &last);
        if (!c.refused) {
            EXPECT_EQ(records.size(), 3u) << c.name;
            continue;
        }
        EXPECT_EQ(last, BatchCsvReader::Result::FieldTooLong) << c.name;
        ASSERT_EQ(records.size(), 1u) << c.name;
        const std::string alone = heading + Line(g);
        BatchCsvReader reader(alone);
        BatchRecord r;
        EXPECT_EQ(reader.Next(r), BatchCsvReader::Result::FieldTooLong) << c.name;
        EXPECT_EQ(r.line, 2) << c.name;
        EXPECT_EQ(reader.Next(r), BatchCsvReader::Result::End) << c.name << ": nothing more is read";
    }
}

TEST(BatchCsvReader, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    struct Case {
        std::string field;     // as the file holds it
        std::string expected;  // as read
    } cases[] = {
        {"\"Smith, Jones\"", "Smith, Jones"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"two\r\nlines\"", "two\r\nlines"},
        {"  padded  ", "padded"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto f = DevRecord("1", "x");
        f[1] = c.field;
        const auto records = ReadAll("h\r\n" + Line(f) + Line(DevRecord("2", "y")));
        ASSERT_EQ(records.size(), 2u) << c.field;
        EXPECT_EQ(records[0].Column(2), c.expected) << c.field;
        EXPECT_EQ(records[0].Column(3), "Title 1") << c.field;
        EXPECT_EQ(records[1].Column(1), "2") << c.field;
    }
    // A line ending in a comma ends with an empty field.
    auto f = DevRecord("3", "z");
    const auto records = ReadAll("h\n" + Join(f, 0, 43) + ",\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Column(44), "");
}

// ---- record to project ----------------------------------------------------------------------------

TEST(BatchRecord, FillsTheProjectFromItsColumns) {
    auto f = DevRecord("7.4", "North");
    f[8] = "11";
    for (int c = 10; c <= 18; ++c) f[static_cast<std::size_t>(c - 1)] = std::to_string(60 + c);
    f[18] = "3";     // loading condition code 3 -> 2
    f[19] = "300";   // active gob extent
    f[22] = "100";   // first barrier
    f[31] = "120";   // interburden
    f[32] = "1";     // vertical
    f[33] = "9";     // not read
    f[34] = "1";     // remnant pillars
    f[35] = "55";    // TULK
    f[37] = "1";     // retreat
    f[38] = "0";     // single seam
    f[43] = "5.5";   // seam thickness
    BatchRecord r;
    std::copy(f.begin(), f.end(), r.fields.begin());
    ASSERT_EQ(CheckBatchRecord(r), BatchSkip::None);

    // Options other than the record's flags: the header keeps the options', the run the record's.
    Settings s;
    s.options.ProjectPillarRec = 0;
    s.options.ProjectMultiSeam = 1;
    Project p;
    FileNew(p, s, true, false);
    FillProjectFromBatchRecord(r, p);
    EXPECT_EQ(p.ProjectDesc, "007-North");
    EXPECT_EQ(p.ProjectTitle, "Title 7.4");
    const TORVA_Input& t = p.proj.ProjTORVA;
    EXPECT_EQ(t.NumberEntries, 11);
    EXPECT_EQ(t.EntryCenters[1], 70);
    EXPECT_EQ(t.EntryCenters[9], 78);
    EXPECT_EQ(t.EntryCenters[10], 0) << "column 19 is the loading condition, not a centre distance";
    EXPECT_EQ(t.LoadingCondition, 2);
    EXPECT_EQ(t.ActiveGob.Extent, 300);
    EXPECT_EQ(t.SideGob1.BarrierWidth, 100);
    EXPECT_EQ(t.PillarRec, 1);
    EXPECT_EQ(t.MultiSeam, 0);
    EXPECT_EQ(p.proj.ProjHeader.Mining, 0);
    EXPECT_EQ(p.proj.ProjHeader.PillarRec, 0);
    EXPECT_EQ(p.proj.ProjHeader.MultiSeam, 1);
    EXPECT_EQ(t.AutoArch, 1);
    EXPECT_EQ(t.AutoAMZ, 1);
    EXPECT_EQ(t.BreadthAMZ, 0);
    const PIMO_Input& m = p.proj.ProjPIMO1;
    EXPECT_EQ(m.Interburden, 120.0f);
    EXPECT_EQ(m.Vertical, 1);
    EXPECT_EQ(m.PrevMining, 1);
    EXPECT_EQ(m.TULK, 55.0f);
    EXPECT_EQ(m.SeamThickness, 5.5f);
}

// The case file's layout: each real-valued column lands in its own field (the column's
// number and a quarter, so that two columns swapped or one read twice show).
TEST(BatchRecord, EachColumnLandsInItsField) {
    const std::pair<int, const char*> torva[] = {
        {4, "EntryHeight"},        {5, "DepthCover"},          {6, "EntryWidth"},
        {7, "XcutSpacing"},        {8, "XcutAngle"},           {20, "ActiveGob.Extent"},
        {21, "SideGob1.Extent"},   {22, "SideGob2.Extent"},    {23, "SideGob1.BarrierWidth"},
        {24, "SideGob2.BarrierWidth"}, {25, "SideGob1.SlabCut"}, {26, "SideGob2.SlabCut"},
        {27, "ActiveGob.AbutmentAngle"}, {28, "SideGob1.AbutmentAngle"}, {29, "SideGob2.AbutmentAngle"},
        {30, "CoalStrength"},      {31, "UnitWeight"},
    };
    const std::pair<int, const char*> pimo[] = {
        {32, "Interburden"}, {36, "TULK"},      {40, "GobWidth"},      {41, "RemnantWidth"},
        {42, "GobWidth1"},   {43, "GobWidth2"}, {44, "SeamThickness"},
    };
    auto f = DevRecord("7", "North");
    for (const auto& [c, member] : torva) f[static_cast<std::size_t>(c - 1)] = std::to_string(c) + ".25";
    for (const auto& [c, member] : pimo) f[static_cast<std::size_t>(c - 1)] = std::to_string(c) + ".25";
    for (int c = 10; c <= 18; ++c) f[static_cast<std::size_t>(c - 1)] = std::to_string(c) + ".25";
    BatchRecord r;
    std::copy(f.begin(), f.end(), r.fields.begin());
    Settings s;
    Project p;
    FileNew(p, s, true, false);
    FillProjectFromBatchRecord(r, p);

    const auto value = [](const auto& table, const auto& rec, std::string_view member, int i = 0) {
        return VisitField(FieldNamed(table, member), rec, i, [](const auto& v) { return static_cast<double>(v); });
    };
    for (const auto& [c, member] : torva)
        EXPECT_EQ(value(TorvaRecordFields, p.proj.ProjTORVA, member), c + 0.25) << member;
    for (const auto& [c, member] : pimo)
        EXPECT_EQ(value(PimoRecordFields, p.proj.ProjPIMO1, member), c + 0.25) << member;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(p.proj.ProjTORVA.EntryCenters[i], 9 + i + 0.25) << i;
}

TEST(BatchRecord, RecordsThatCannotBeAnalysedAreRecognisedBeforeTheProjectChanges) {
    struct Case {
        int column;
        std::string value;
        BatchSkip expected;
    } cases[] = {
        {37, "development", BatchSkip::NotDevelopment},
        {37, "", BatchSkip::NotDevelopment},
        {37, "Devel", BatchSkip::None},
        {9, "12", BatchSkip::BadValue},
        {9, "1", BatchSkip::BadValue},
        {19, "5", BatchSkip::BadValue},
        {19, "0", BatchSkip::BadValue},
        {38, "2", BatchSkip::BadValue},
        {1, "40000", BatchSkip::BadValue},
        {19, "4.4", BatchSkip::None},
    };
    for (const auto& c : cases) {
        auto f = DevRecord("1", "x");
        f[static_cast<std::size_t>(c.column - 1)] = c.value;
        BatchRecord r;
        std::copy(f.begin(), f.end(), r.fields.begin());
        std::string why;
        EXPECT_EQ(CheckBatchRecord(r, &why), c.expected) << c.column << " " << c.value;
        if (c.expected == BatchSkip::BadValue) {
            EXPECT_NE(why.find(std::to_string(c.column)), std::string::npos);
        }
    }
}

TEST(BatchNames, FileNamesFromCellsStayInTheirFolder) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"007-North", "007-North"},
        {"001-../../etc/passwd", "001-.._.._etc_passwd"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a:b*c?d\"e<f>g|h\\i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there", "tab_here"},
        {"trailing. ", "trailing__"},
        {"", "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.text), c.expected) << c.text;
    // Long names are cut at a character boundary.
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "\xC3\xA9";  // é
    const std::string cut = SafeFileName(longName);
    EXPECT_LE(cut.size(), 120u);
    EXPECT_EQ(cut.size() % 2, 0u);

    EXPECT_EQ(BatchResultsPath("/data/cases.v2.csv"), "/data/Results-cases.csv");
    EXPECT_EQ(BatchResultsPath("cases.csv"), "Results-cases.csv");
}

TEST(BatchResultsFile, ValuesAndFieldsAreWrittenAsTheFileExpectsThem) {
    struct Case {
        float v;
        std::string expected;
    } numbers[] = {
        {0.0f, "0"},      {1.5f, "1.5"},           {0.85f, "0.85"},           {-2.25f, "-2.25"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001234f, "1.234E-05"},
        {0.001234567f, "0.001234567"}, {2.0f / 3.0f, "0.6666667"},
    };
    for (const auto& c : numbers) EXPECT_EQ(BatchNumber(c.v), c.expected) << c.v;

    EXPECT_EQ(CsvField("North"), "North");
    EXPECT_EQ(CsvField("Smith, Jones"), "\"Smith, Jones\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField(" lead"), "\" lead\"");

    BatchRecord r;
    r.fields[0] = "7";
    r.fields[1] = "Smith, Jones";
    BatchResults results;
    results[BatchValue::SingleSeamSFDev] = 1.23f;
    results[BatchValue::ExtractionRatio] = 0.5f;
    results[BatchValue::RetreatCapacity] = 2.5e9f;
    results[BatchValue::ArchFactor] = 0.85f;
    results[BatchValue::DevAbutmentStress] = 12.5f;
    EXPECT_EQ(BatchResultsLine(r, results),
              "7,\"Smith, Jones\",0,0,0,0,0,0,0,0,0,0,0,1.23,0,0.5,2.5E+09,0.85, 12.5 \r\n");
    results[BatchValue::DevAbutmentStress] = -3;
    EXPECT_NE(BatchResultsLine(r, results).find(",0.85,-3 \r\n"), std::string::npos);
    EXPECT_EQ(BatchFailedLine(r), "7,\"Smith, Jones\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r\n");
}

// ---- the batch ---------------------------------------------------------------------------------

TEST(CsvBatch, RunsEveryDevelopmentCaseAndWritesTheResultsFile) {
    TempFolder dir;
    auto normal = DevRecord("7", "North");
    auto notDev = DevRecord("8", "South");
    notDev[36] = "Retreat";
    auto split = DevRecord("9", "East");
    auto quoted = DevRecord("10", "\"Smith, Jones\"");
    auto escape = DevRecord("11", "../../escape");
    auto refused = DevRecord("12", "West");
    refused[3] = "0";  // entry height
    auto retreat = DevRecord("13", "Retreat");
    retreat[37] = "1";   // retreat mining
    retreat[18] = "2";   // loading condition 1: active gob
    retreat[19] = "300"; // its extent
    const std::string text = "ID,Mine,...\r\n" + Line(normal) + Line(notDev) + Join(split, 0, 25) + "\r\n" +
                             Join(split, 25, 44) + "\r\n" + Line(quoted) + Line(escape) + Line(refused) + Line(retreat);
    WriteFile(dir / "cases.csv", text);

    Settings s;
    s.app.DisplayHistoryWin = 1;
    Project p;
    FileNew(p, s, true, true);
    p.Saved = FlagClear;
    HistoryLog history(s.app);
    CsvBatch batch(p, s, history);
    CsvBatchOptions o;
    o.projectFolder = (dir / "out" / "KESP").string();
    const CsvBatchReport report = batch.Run((dir / "cases.csv").string(), o);

    EXPECT_TRUE(report.started);
    EXPECT_EQ(report.records, 7);
    EXPECT_EQ(report.analysed, 5);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 1);
    const std::vector<std::string> problems = {
        "line 3 (ID 8): not a development case (column 37 does not begin with \"Devel\")",
        "line 8 (ID 12): Invalid entry height",
    };
    EXPECT_EQ(report.problems, problems);
    EXPECT_EQ(report.resultsPath, (dir / "Results-cases.csv").string());

    // Every analysed case of this panel has the same results; a record not analysed has zeros.
    const std::string values = ",0,0,0,0,0,0,0,0,0,0,0,4.82,0,0.4375,0,0.79, 0 \r\n";
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r\n";
    const std::string results = ReadFile(dir / "Results-cases.csv");
    const std::string expected = BatchResultsHeader() + "\r\n" + "7,North" + values + "8,South" + zeros +
                                 "9,East" + values + "10,\"Smith, Jones\"" + values + "11,../../escape" + values +
                                 "12,West" + zeros +
                                 "13,Retreat,0,0,0,0,0,0,0,0,0,0,0,4.82,3.48,0.4375,4154250,0.79, 0 \r\n";
    EXPECT_EQ(results, expected);

    // The summary and the history say which records were not analysed, and why.
    const std::string summary = report.Summary();
    const std::string& logged = history.Text();
    for (const std::string& problem : problems) {
        EXPECT_NE(summary.find(problem), std::string::npos) << problem;
        EXPECT_NE(logged.find("CSV batch: " + problem), std::string::npos) << problem;
    }

    // Project files: one per analysed or refused development case, all inside the folder.
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "out"))
        names.push_back(fs::relative(e.path(), dir.path() / "out").string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KESP", "KESP/007-North.ksp", "KESP/009-East.ksp",
                                               "KESP/010-Smith, Jones.ksp", "KESP/011-.._.._escape.ksp",
                                               "KESP/012-West.ksp", "KESP/013-Retreat.ksp"}));
    // The current project is the last case's, saved.
    EXPECT_EQ(p.FileName, (dir / "out" / "KESP" / "013-Retreat.ksp").string());
    EXPECT_EQ(p.ProjectTitle, "Title 13");
    EXPECT_EQ(p.Saved, FlagSet);
}

// The results file byte for byte, as spreadsheets and scripts that read it expect it: the
// header of 19 columns, a line of 19 columns per record, a record that fails its checks given
// its ID, its mine name and 17 zeros, CR LF line ends.
TEST(CsvBatch, TheResultsFileHasTheAgreedBytes) {
    TempFolder dir;
    auto failing = DevRecord("12", "West");
    failing[3] = "0";  // entry height
    WriteFile(dir / "cases.csv", "ID,Mine\r\n" + Line(DevRecord("7", "North")) + Line(failing));
    RunWithoutProjectFiles(dir / "cases.csv");

    const std::string golden =
        "ID,Mine,MULTIPLE SEAM PILLAR SF (Dev),MULTIPLE SEAM PILLAR SF (Retreat),Single seam development stress,"
        "Multiple seam stress,Total vertical stress (Dev),Retreat abutment stress,Total vertical stress (Retreat),"
        "Critical Interburden for Development,Critical Interburden for Development (with support),"
        "Critical Interburden for Retreat,Critical Interburden for Retreat (with support),SINGLE SEAM SF (Dev),"
        "SINGLE SEAM SF (Ret),Extraction Ratio within AMZ,TOTAL LOAD-BEARING CAPACITY OF PILLARS WITHIN AMZ,"
        " PFA, Dev Abut Stress\r\n"
        "7,North,0,0,0,0,0,0,0,0,0,0,0,4.82,0,0.4375,0,0.79, 0 \r\n"
        "12,West,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r\n";
    const std::string results = ReadFile(dir / "Results-cases.csv");
    EXPECT_EQ(results, golden);
    // Every line of the file as written, the header included, has 19 columns.
    for (std::size_t at = 0, end; (end = results.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = results.substr(at, end - at);
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 18) << line;
    }
}

// A case file with a field over 1 MB: the cases before it are run, the problem names its line,
// and the rest of the file is not read.
TEST(CsvBatch, AFieldOverOneMegabyteEndsTheBatchNamingItsLine) {
    TempFolder dir;
    auto huge = DevRecord("8", "South");
    huge[2] = "\"" + std::string(MaxBatchFieldBytes + 1, 'x') + "\"";
    WriteFile(dir / "cases.csv", "ID,Mine\r\n" + Line(DevRecord("7", "North")) + Line(huge) + Line(DevRecord("9", "East")));
    const CsvBatchReport report = RunWithoutProjectFiles(dir / "cases.csv");
    EXPECT_EQ(report.records, 1);
    EXPECT_EQ(report.analysed, 1);
    EXPECT_EQ(report.failed, 1);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "line 3: a field is longer than 1 MB; the case file is read no further");
    EXPECT_EQ(ReadFile(dir / "Results-cases.csv").find("9,East"), std::string::npos);
}

// A results file that cannot be written is found before the first record runs: the batch stops
// at once, naming the file and why, and nothing is computed or written that would then be lost.
TEST(CsvBatch, AResultsFileThatCannotBeWrittenStopsTheBatchBeforeItsFirstRecord) {
    TempFolder dir;
    WriteFile(dir / "cases.csv", "ID,Mine\r\n" + Line(DevRecord("7", "North")));
    const std::string results = (dir / "Results-cases.csv").string();
    fs::create_directory(results);

    Settings s;
    Project p;
    FileNew(p, s, true, true);
    p.ProjectTitle = "the user's project";
    HistoryLog history(s.app);
    CsvBatch batch(p, s, history);
    CsvBatchOptions o;
    o.projectFolder = (dir / "out").string();
    const CsvBatchReport report = batch.Run((dir / "cases.csv").string(), o);

    EXPECT_FALSE(report.started);
    EXPECT_EQ(report.records, 0);
    EXPECT_EQ(report.problems, std::vector<std::string>{"The results file " + results + " cannot be written: "
                                                        "Path/File access error: " + results + " is a folder"});
    EXPECT_TRUE(report.resultsPath.empty());
    EXPECT_NE(report.Summary().find(report.problems[0]), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out")) << "no project file is written";
    EXPECT_TRUE(fs::is_empty(results));
    EXPECT_EQ(p.ProjectTitle, "the user's project") << "the current project is not reset";
}

// ---- case files that are not regular files ------------------------------------------------------

// Refused at once with a problem naming the path and what it is, nothing run and no results file
// written.
namespace {

class CaseFileShapes : public ::testing::TestWithParam<kesp::testing::PathShapeCase> {};

TEST_P(CaseFileShapes, OnlyARegularFileIsRun) {
    const kesp::testing::PathShapeCase& c = GetParam();
    const TempFolder dir;
    const std::string path = kesp::testing::MakePathShape(c.shape, (dir / "cases.csv").string(), "ID,Mine\r\n");

    const CsvBatchReport report = RunWithoutProjectFiles(path);
    if (c.shape == kesp::testing::PathShape::Regular) {
        EXPECT_TRUE(report.started);
        EXPECT_TRUE(report.problems.empty());
    } else {
        EXPECT_FALSE(report.started);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0], "The case file could not be read: Path/File access error: " + path + " " + c.refusal);
        EXPECT_TRUE(report.resultsPath.empty());
        EXPECT_FALSE(fs::exists(dir / "Results-cases.csv"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFileShapes, ::testing::ValuesIn(kesp::testing::PathShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
