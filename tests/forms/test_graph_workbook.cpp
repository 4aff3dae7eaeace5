// The graph's spreadsheet export, opened back with a zip reader: the sheet's header and values,
// the chart part, and a failed export that leaves the earlier file alone.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "forms/graph_workbook.h"
#include "support/comma_locale.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// One part of a zip file; nothing when it is not there.
std::optional<std::string> Part(const std::string& path, const char* name) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) return std::nullopt;
    std::optional<std::string> out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            std::string bytes(static_cast<std::size_t>(st.size), '\0');
            if (zip_fread(f, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size)) out = bytes;
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// The cells of sheet 1 by reference ("B2"), strings resolved through the shared strings.
std::map<std::string, std::string> Cells(const std::string& path) {
    std::vector<std::string> strings;
    const std::string shared = Part(path, "xl/sharedStrings.xml").value_or("");
    const std::regex si("<si><t[^>]*>([^<]*)</t></si>");
    for (auto it = std::sregex_iterator(shared.begin(), shared.end(), si); it != std::sregex_iterator(); ++it)
        strings.push_back((*it)[1]);
    std::map<std::string, std::string> cells;
    const std::string sheet = Part(path, "xl/worksheets/sheet1.xml").value_or("");
    const std::regex c("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>");
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), c); it != std::sregex_iterator(); ++it) {
        const std::string value = (*it)[3];
        cells[(*it)[1]] = std::string((*it)[2]).find("t=\"s\"") != std::string::npos
                              ? strings.at(static_cast<std::size_t>(std::stoi(value)))
                              : value;
    }
    return cells;
}

GraphTable TwoSeriesTable() {
    GraphTable t;
    t.Redim(6, 7);
    t.PointCount = 3;
    t.SeriesNames = {" Development ", "Retreat", "unused", "unused"};
    const float xs[] = {325, 455, 585}, dev[] = {2.5f, 1.5f, 0.2f}, ret[] = {2, 1.25f, 0.75f};
    for (int j = 1; j <= 3; ++j) {
        t.Values[0][j] = xs[j - 1];
        t.Values[1][j] = dev[j - 1];
        t.Values[2][j] = ret[j - 1];
        t.Values[3][j] = 99;  // a column the graph does not draw
    }
    return t;
}

fs::path Folder() {
    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "graph_workbook" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(GraphWorkbook, SheetAndChartReadBack) {
    const std::string path = (Folder() / "Stability Factor.xlsx").string();
    ASSERT_EQ(WriteGraphWorkbook(TwoSeriesTable(), 2, "Stability Factor vs Depth", "Depth of Cover (ft)",
                                 "Stability Factor", path),
              "");
    const auto cells = Cells(path);
    const std::map<std::string, std::string> expected = {
        {"A1", "Depth of Cover (ft)"},
        {"B1", "Development"},
        {"C1", "Retreat"},
        {"A2", "325"},
        {"B2", "2.5"},
        {"C2", "2"},
        {"A3", "455"},
        {"B3", "1.5"},
        {"C3", "1.25"},
        {"A4", "585"},
        {"B4", "0.2"},
        {"C4", "0.75"},
    };
    EXPECT_EQ(cells, expected);

    const std::string chart = Part(path, "xl/charts/chart1.xml").value_or("");
    ASSERT_FALSE(chart.empty()) << "no chart part";
    EXPECT_NE(chart.find("<c:scatterChart>"), std::string::npos);
    EXPECT_NE(chart.find("Stability Factor vs Depth"), std::string::npos);
    EXPECT_NE(chart.find("Depth of Cover (ft)"), std::string::npos);
    EXPECT_NE(chart.find("Graph!$B$2:$B$4"), std::string::npos);
    EXPECT_NE(chart.find("Graph!$C$2:$C$4"), std::string::npos);
    std::size_t series = 0;
    for (auto p = chart.find("<c:ser>"); p != std::string::npos; p = chart.find("<c:ser>", p + 1)) ++series;
    EXPECT_EQ(series, 2u);
}

// A user whose decimal symbol is a comma gets every number whole, not cut at its point.
TEST(GraphWorkbook, NumbersKeepTheirFractionsUnderACommaDecimalLocale) {
    GraphTable t = TwoSeriesTable();
    t.Values[0][1] = 450.5f;
    t.Values[1][2] = 1.0e-5f;
    const std::string path = (Folder() / "comma.xlsx").string();
    {
        const test::CommaLocale comma;
        if (comma.Expected()) {
            ASSERT_TRUE(comma.HasCommaCLocale());
        }
        ASSERT_EQ(WriteGraphWorkbook(t, 2, "t", "x", "y", path), "");
    }
    const auto cells = Cells(path);
    EXPECT_EQ(cells.at("A2"), "450.5");
    EXPECT_EQ(cells.at("B2"), "2.5");
    EXPECT_EQ(std::stod(cells.at("B3")), 1.0e-5) << cells.at("B3");
    EXPECT_EQ(cells.at("C3"), "1.25");
}

TEST(GraphWorkbook, AGraphWithoutPointsIsAHeaderWithoutAChart) {
    GraphTable t;
    t.SeriesNames = {"Multiple Seam Stress", "", "", ""};
    const std::string path = (Folder() / "empty.xlsx").string();
    ASSERT_EQ(WriteGraphWorkbook(t, 1, "", "Interburden", "", path), "");
    EXPECT_EQ(Cells(path), (std::map<std::string, std::string>{{"A1", "Interburden"}}));
    EXPECT_FALSE(Part(path, "xl/charts/chart1.xml"));
}

// A heading longer than a cell holds would be left out of the sheet: the export is refused,
// naming the file and the cell, and the earlier file stays. A heading of the most a cell holds
// is written whole.
TEST(GraphWorkbook, AHeadingLongerThanACellHoldsIsRefused) {
    const fs::path dir = Folder();
    const std::string path = (dir / "long.xlsx").string();
    std::ofstream(path) << "earlier";
    GraphTable t = TwoSeriesTable();
    t.SeriesNames[1] = std::string(32768, 'r');
    EXPECT_EQ(WriteGraphWorkbook(t, 2, "t", "x", "y", path),
              "The workbook could not be written: " + path +
                  " would hold a heading of 32768 characters in its cell C1, more than the 32767 a cell holds.");
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "earlier");

    // Characters, not bytes: 32767 of two bytes each fill a cell exactly.
    std::string umlauts;
    for (int i = 0; i < 32767; ++i) umlauts += "\xC3\xBC";
    ASSERT_EQ(WriteGraphWorkbook(TwoSeriesTable(), 2, "t", umlauts, "y", path), "");
    // Looked up whole in the shared strings: a pattern over a text this long would exhaust the stack.
    EXPECT_NE(Part(path, "xl/sharedStrings.xml").value_or("").find("<t>" + umlauts + "</t>"), std::string::npos);
}

// The target cannot be replaced (a folder holds its name): the message says so, and nothing of
// the export is left behind.
TEST(GraphWorkbook, AFailedExportLeavesWhatWasThere) {
    const fs::path dir = Folder();
    const fs::path target = dir / "graph.xlsx";
    fs::create_directories(target);
    std::ofstream(target / "keep") << "earlier";
    const std::string message = WriteGraphWorkbook(TwoSeriesTable(), 2, "t", "x", "y", target.string());
    EXPECT_EQ(message.rfind("The workbook could not be written: ", 0), 0u) << message;
    std::ifstream in(target / "keep");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    EXPECT_NE(WriteGraphWorkbook(TwoSeriesTable(), 2, "t", "x", "y", (dir / "no folder" / "g.xlsx").string()), "");
}

}  // namespace
