// The report printer's page arithmetic on a surface of fixed measures: no printer, no font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "forms/print_output.h"
#include "forms/report_layout.h"
#include "support/print_clock.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

std::tm FixedClock() { return kesp::testing::FixedPrintClock(); }

// A US Letter page in twips; every character 100 twips wide.
class FakeSurface : public ReportSurface {
public:
    explicit FakeSurface(int lineHeight, int pageHeight = 15840) : lineHeight_(lineHeight), pageHeight_(pageHeight) {}
    void Begin() override { active_ = true, ++sheets; }
    bool Active() const override { return active_; }
    void NewPage() override { ++sheets; }
    void End() override { active_ = false; }
    void ResetPrinterFont() override {}
    void SetItalic(bool) override {}
    void Draw(int, int, const std::string&) override {}
    int LineHeight() const override { return lineHeight_; }
    double TextWidth(const std::string& text) const override { return 100.0 * text.size(); }
    int PageWidth() const override { return 12240; }
    int PageHeight() const override { return pageHeight_; }
    int sheets = 0;

private:
    bool active_ = false;
    int lineHeight_;
    int pageHeight_;
};

std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace

// The sheets of a printout follow the line height and the page height alone. A page whose last
// line passes the bottom limit starts the next one at once, so a printout that exactly fills its
// pages ends on a sheet that holds only the header.
TEST(ReportLayout, SheetsFollowTheLineAndPageHeights) {
    struct Case {
        int lineHeight, pageHeight, lines;
        int perPage, sheets;
    };
    // Letter: room below the body's start 15840 - 1872 - 1152 = 12816 twips.
    const Case cases[] = {
        {200, 15840, 0, 65, 1},   {200, 15840, 64, 65, 1},  {200, 15840, 65, 65, 2},  {200, 15840, 130, 65, 3},
        {216, 15840, 120, 60, 3}, {240, 15840, 120, 54, 3}, {300, 15840, 120, 43, 3}, {180, 15840, 120, 72, 2},
        {200, 16838, 70, 70, 2},  {20000, 15840, 3, 1, 4},  // a line taller than the room: one line a sheet
        {200, 2000, 2, 1, 3},                               // a page shorter than the margins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.lineHeight) + ", page " + std::to_string(c.pageHeight) + ", " +
                     std::to_string(c.lines) + " lines");
        EXPECT_EQ(ReportLinesPerPage(c.pageHeight, c.lineHeight), c.perPage);
        EXPECT_EQ(ReportPageCount(c.lines, c.pageHeight, c.lineHeight), c.sheets);

        FakeSurface surface(c.lineHeight, c.pageHeight);
        ReportLayout layout(surface, "kesp", "4.6.03", FixedClock);
        layout.PrintReport(print_mode::Start);
        layout.PrintReport(print_mode::Lines, Lines(c.lines));
        layout.PrintReport(print_mode::End);
        EXPECT_EQ(surface.sheets, c.sheets);
        EXPECT_EQ(layout.Job().page, c.sheets);
        EXPECT_FALSE(surface.Active());
    }
}

TEST(ReportLayout, TheLineThatPassesTheLimitEndsItsPageAndTheNextGoesUnderTheHeader) {
    FakeSurface surface(200);
    ReportLayout layout(surface, "kesp", "4.6.03", FixedClock);
    layout.PrintReport(print_mode::Start);
    layout.PrintReport(print_mode::Lines, Lines(66));
    layout.PrintReport(print_mode::End);

    std::vector<PrintedText> body;
    for (const auto& p : layout.Printed())
        if (!p.italic) body.push_back(p);
    ASSERT_EQ(body.size(), 66u);
    EXPECT_EQ(body[0].page, 1);
    EXPECT_EQ(body[0].y, ReportLayout::BodyY);
    EXPECT_EQ(body[64].text, "line 65");
    EXPECT_EQ(body[64].page, 1);
    EXPECT_GT(body[64].y + 200, 15840 - ReportLayout::BottomReserve) << "this line passed the limit";
    EXPECT_LE(body[63].y + 200, 15840 - ReportLayout::BottomReserve);
    EXPECT_EQ(body[65].page, 2);
    EXPECT_EQ(body[65].y, ReportLayout::BodyY);
    EXPECT_EQ(body[65].x, ReportLayout::LeftMargin);

    // Page 2's header: the program line at the left margin, the page number ending near the
    // right margin (12240 - 1152 - 1.2 x 700 for "Page: 2").
    std::vector<PrintedText> headers;
    for (const auto& p : layout.Printed())
        if (p.italic && p.page == 2) headers.push_back(p);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].text, "KESP Version: 4.6.03, 3/7/2026, 14:05:09");
    EXPECT_EQ(headers[0].x, ReportLayout::LeftMargin);
    EXPECT_EQ(headers[0].y, ReportLayout::HeaderY);
    EXPECT_EQ(headers[1].text, "Page: 2");
    EXPECT_NEAR(headers[1].x, 12240 - 1152 - 840, 1);
    EXPECT_EQ(headers[1].y, ReportLayout::HeaderY);
}

// The file offered for a printout to file never names a file that is there.
TEST(NewPrintFileName, CountsOnWhileTheNameIsTaken) {
    const fs::path dir = fs::temp_directory_path() / ("kesp-print-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string base = (dir / "KESP-Print-20260307-140509").string();
    EXPECT_EQ(NewPrintFileName(dir.string(), FixedClock()), base + ".pdf");
    EXPECT_EQ(NewPrintFileName(dir.string() + "/", FixedClock()), base + ".pdf") << "a folder with its slash";

    std::ofstream(base + ".pdf") << "x";
    EXPECT_EQ(NewPrintFileName(dir.string(), FixedClock()), base + "-2.pdf");
    std::ofstream(base + "-2.pdf") << "x";
    fs::create_symlink(dir / "gone.pdf", base + "-3.pdf");  // a dangling link is taken too
    EXPECT_EQ(NewPrintFileName(dir.string(), FixedClock()), base + "-4.pdf");

    std::tm later = FixedClock();
    later.tm_sec = 10;
    EXPECT_EQ(NewPrintFileName(dir.string(), later), (dir / "KESP-Print-20260307-140510.pdf").string());
    fs::remove_all(dir);
}
