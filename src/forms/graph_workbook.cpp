#include "forms/graph_workbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/messages.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "stressengine/classic_numbers.h"

namespace kesp {

namespace {

constexpr const char* SheetName = "Graph";

// The shortest decimal that reads back as `v`, so that a 32-bit 0.2 is 0.2 in the sheet.
double Decimal(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = v;
    std::from_chars(text, end, d);
    return d;
}

// The most characters a cell holds: a spreadsheet takes no longer text, and the library leaves
// such a cell out of the sheet.
constexpr std::size_t MaxCellCharacters = 32767;

// Characters of a UTF-8 text: its bytes but the continuation bytes.
std::size_t Characters(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The texts of row 1: the x title, then the legend text of each series.
std::vector<std::string> HeaderTexts(const GraphTable& table, int series, const std::string& xTitle) {
    std::vector<std::string> header{xTitle};
    for (int i = 1; i <= series; ++i)
        header.emplace_back(TrimBlanks(table.SeriesNames[static_cast<std::size_t>(i - 1)]));
    return header;
}

// A title as plain text: the library reads a leading "=" as a formula.
std::string PlainTitle(const std::string& s) { return !s.empty() && s[0] == '=' ? " " + s : s; }

// A private file in the system's temporary folder for the library to write; removed with this.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kesp-graph-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
        }
    }
    ~ScratchFile() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Builds the workbook at `scratch`; "" or what went wrong.
std::string BuildWorkbook(const GraphTable& table, int series, const std::vector<std::string>& header,
                          const std::string& chartTitle, const std::string& xTitle, const std::string& yTitle,
                          const std::string& scratch) {
    // The library prints the cell values with the C library: a comma-decimal locale would turn
    // 450.5 into "450,5", which the spreadsheet reads as 450.
    const stress::ClassicNumbers classic;
    lxw_workbook* book = workbook_new(scratch.c_str());
    if (!book) return "The workbook could not be created.";
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName);
    const int points = std::max(0, table.PointCount);
    for (std::size_t c = 0; c < header.size(); ++c)
        if (worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), header[c].c_str(), nullptr) != LXW_NO_ERROR) {
            workbook_close(book);
            return "The workbook could not be written: a heading could not be put in its cell.";
        }
    for (int j = 1; j <= points; ++j)
        for (int c = 0; c <= series; ++c)
            worksheet_write_number(sheet, static_cast<lxw_row_t>(j), static_cast<lxw_col_t>(c), Decimal(table.At(c, j)),
                                   nullptr);

    if (series > 0 && points > 0) {
        lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
        for (int i = 1; i <= series; ++i) {
            lxw_chart_series* s = chart_add_series(chart, nullptr, nullptr);
            const auto col = static_cast<lxw_col_t>(i);
            chart_series_set_categories(s, SheetName, 1, 0, static_cast<lxw_row_t>(points), 0);
            chart_series_set_values(s, SheetName, 1, col, static_cast<lxw_row_t>(points), col);
            chart_series_set_name_range(s, SheetName, 0, col);
        }
        if (!chartTitle.empty()) chart_title_set_name(chart, PlainTitle(chartTitle).c_str());
        if (!xTitle.empty()) chart_axis_set_name(chart->x_axis, PlainTitle(xTitle).c_str());
        if (!yTitle.empty()) chart_axis_set_name(chart->y_axis, PlainTitle(yTitle).c_str());
        worksheet_insert_chart(sheet, 1, static_cast<lxw_col_t>(series + 2), chart);
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) return std::string("The workbook could not be written: ") + lxw_strerror(error);
    return "";
}

}  // namespace

std::string WriteGraphWorkbook(const kesp::GraphTable& table, int seriesCount, const std::string& chartTitle,
                               const std::string& xTitle, const std::string& yTitle, const std::string& path) {
    const int series = std::clamp(seriesCount, 0, std::min(4, std::max(0, table.ColumnCount() - 1)));
    // A heading a spreadsheet would not take is refused before anything is written.
    const std::vector<std::string> header = HeaderTexts(table, series, xTitle);
    for (std::size_t c = 0; c < header.size(); ++c)
        if (const std::size_t n = Characters(header[c]); n > MaxCellCharacters)
            return "The workbook could not be written: " + path + " would hold a heading of " + std::to_string(n) +
                   " characters in its cell " + static_cast<char>('A' + c) + "1, more than the " +
                   std::to_string(MaxCellCharacters) + " a cell holds.";
    ScratchFile scratch;
    if (scratch.Path().empty()) return "The workbook could not be written: no temporary file could be made.";
    if (std::string e = BuildWorkbook(table, series, header, chartTitle, xTitle, yTitle, scratch.Path()); !e.empty())
        return e;
    std::ifstream in(scratch.Path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return "The workbook could not be written: its temporary file could not be read.";
    try {
        WriteFileReplacing(path, bytes);
    } catch (const RuntimeError& e) {
        return "The workbook could not be written: " + e.Description();
    } catch (const std::exception& e) {
        return std::string("The workbook could not be written: ") + e.what();
    }
    return "";
}

}  // namespace kesp
