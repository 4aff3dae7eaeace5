/*
 * Tests ReportPrinter on a PDF QPrinter with a fixed clock, so header text is repeatable. Each
 * test checks both the recorded PrintedText list (page, text, position in twips, italic) and the
 * page count of the written PDF. PrintReport takes a mode. Mode 1 starts a printout with a header
 * and mode 4 ends it. Mode 3 prints each CR LF-ended line, mode 0 prints one line, and modes 2 and
 * 8 start a new page, with only mode 2 adding a header. The tests also cover QtResultsPrinting and
 * QtPrintService jobs, the default printer font and rotated text.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/messages.h"
#include "forms/form_text.h"
#include "shell/QtResultsPrinting.h"
#include "shell/ReportPrinter.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

// std::tm counts months from zero and years from 1900, so tm_mon 2 shows as month 3 in the header.
std::tm FixedClock() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

class ReportPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(dir.filePath("report.pdf"));
    }
    // Picks out the recorded texts of one page, in print order.
    std::vector<PrintedText> OnPage(const ReportPrinter& rp, int page) {
        std::vector<PrintedText> out;
        for (const auto& p : rp.Printed())
            if (p.page == page) out.push_back(p);
        return out;
    }
    QTemporaryDir dir;
    // Screen resolution keeps the page size in twips the same on every machine that runs the
    // tests.
    QPrinter printer{QPrinter::ScreenResolution};
};

}  // namespace

TEST_F(ReportPrinterTest, HeaderAndLinesOfOnePage) {
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    // Only CR LF-terminated pieces print, so three lines are recorded and the trailing "not ended"
    // is dropped.
    rp.PrintReport(3, "first\r\nsecond\r\nthird\r\nnot ended");
    rp.PrintReport(4);

    const auto& printed = rp.Printed();
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[0].text, "KESP Version: 4.6.03, 3/7/2026, 14:05:09");
    EXPECT_TRUE(printed[0].italic);
    EXPECT_EQ(printed[0].x, ReportPrinter::LeftMargin);
    EXPECT_EQ(printed[0].y, ReportPrinter::HeaderY);
    EXPECT_EQ(printed[1].text, "Page: 1");
    EXPECT_TRUE(printed[1].italic);
    EXPECT_EQ(printed[1].y, ReportPrinter::HeaderY);
    // The page number ends near the right margin.
    EXPECT_GT(printed[1].x, rp.PageWidthTwips() / 2);
    EXPECT_LT(printed[1].x, rp.PageWidthTwips() - ReportPrinter::LeftMargin);

    EXPECT_EQ(printed[2].text, "first");
    EXPECT_FALSE(printed[2].italic);
    EXPECT_EQ(printed[2].x, ReportPrinter::LeftMargin);
    EXPECT_EQ(printed[2].y, ReportPrinter::BodyY);
    EXPECT_EQ(printed[3].text, "second");
    EXPECT_GT(printed[3].y, printed[2].y);
    EXPECT_EQ(printed[4].text, "third");  // "not ended" has no CR LF and is not printed

    EXPECT_EQ(rp.Job().date, "3/7/2026");
    EXPECT_EQ(rp.Job().time, "14:05:09");
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), 1);
}

TEST_F(ReportPrinterTest, FullPageBreaksAfterTheLineThatPassesTheLimit) {
    // This printout stays in the test output folder for a look.
    printer.setOutputFileName(QStringLiteral(KESP_TEST_OUTPUT_DIR "/report_pages.pdf"));
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line " + std::to_string(i) + "\r\n";
    rp.PrintReport(3, text);
    rp.PrintReport(4);

    // A body line may start at any y up to this limit. The line that passes it is the last one on
    // its page.
    const int limit = rp.PageHeightTwips() - ReportPrinter::BottomReserve;
    const auto page1 = OnPage(rp, 1);
    const auto page2 = OnPage(rp, 2);
    ASSERT_GT(page1.size(), 3u);
    ASSERT_GE(page2.size(), 3u);
    // The last body line of page 1 starts above the limit and ends past it.
    const auto& last = page1.back();
    EXPECT_LE(last.y, limit);
    // The line height is taken as the step between the first two body lines, page1[2] and
    // page1[3]. The last line starts at or above the limit and its bottom passes it.
    EXPECT_GT(last.y + (page1[3].y - page1[2].y), limit);
    // Page 2 opens with its header and goes on with the next line at the body's top.
    EXPECT_EQ(page2[0].text, "KESP Version: 4.6.03, 3/7/2026, 14:05:09");
    EXPECT_EQ(page2[1].text, "Page: 2");
    // substr(5) skips the five characters of "line " to read the number.
    const int lastNumber = std::stoi(last.text.substr(5));
    EXPECT_EQ(page2[2].text, "line " + std::to_string(lastNumber + 1));
    EXPECT_EQ(page2[2].y, ReportPrinter::BodyY);
    // Every line printed once, in order.
    int expected = 1;
    for (const auto& p : rp.Printed())
        if (p.text.rfind("line ", 0) == 0) EXPECT_EQ(p.text, "line " + std::to_string(expected++));
    // 150 lines each matched once bring the counter to 151.
    EXPECT_EQ(expected, 151);
    const int pages = rp.Job().page;
    // 150 lines do not fit on two pages, so there are at least three.
    EXPECT_GE(pages, 3);
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), pages);
}

TEST_F(ReportPrinterTest, NewPageModesCountPagesAndOnlyModeTwoPrintsAHeader) {
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    rp.PrintReport(0, "on page one");
    rp.PrintReport(2);
    rp.PrintReport(0, "on page two");
    rp.PrintReport(8);
    rp.PrintReport(0, "on page three");
    rp.PrintReport(5, "mode 5 does nothing");
    rp.PrintReport(-1, "nor does -1");
    rp.PrintReport(4);

    std::vector<std::string> pageTexts;
    for (const auto& p : rp.Printed()) pageTexts.push_back(std::to_string(p.page) + ":" + p.text);
    const std::string header = "KESP Version: 4.6.03, 3/7/2026, 14:05:09";
    EXPECT_EQ(pageTexts, (std::vector<std::string>{"1:" + header, "1:Page: 1", "1:on page one", "2:" + header,
                                                   "2:Page: 2", "2:on page two", "3:on page three"}));
    // After mode 8 the line starts at the top of the page, at the left margin.
    EXPECT_EQ(rp.Printed().back().y, 0);
    EXPECT_EQ(rp.Printed().back().x, ReportPrinter::LeftMargin);
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), 3);
}

TEST_F(ReportPrinterTest, ANewPrintoutStartsAgainAtPageOne) {
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    rp.PrintReport(2);
    rp.PrintReport(4);
    // Mode 2 moved the printout to page 2. A new mode 1 below restarts the count at 1.
    EXPECT_EQ(rp.Job().page, 2);
    printer.setOutputFileName(dir.filePath("second.pdf"));
    rp.PrintReport(1);
    EXPECT_EQ(rp.Job().page, 1);
    rp.PrintReport(4);
    EXPECT_EQ(test::PdfPageCount(dir.filePath("second.pdf")), 1);
}

TEST_F(ReportPrinterTest, APrinterThatCannotStartIsAPrinterError) {
    // The output folder does not exist, so the printer cannot start.
    printer.setOutputFileName("/nonexistent-folder/sub/report.pdf");
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    try {
        rp.PrintReport(1);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
    // After the failed start the printer is not left active.
    EXPECT_FALSE(rp.Active());
}

TEST(PrinterFont, FixedPitchNinePoints) {
    const QFont f = DefaultPrinterQFont();
    EXPECT_EQ(f.pointSizeF(), 9.0);
    EXPECT_FALSE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_FALSE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    const QFontMetrics fm(f);
    // In a fixed-pitch font ten narrow and ten wide letters have the same advance.
    EXPECT_EQ(fm.horizontalAdvance("iiiiiiiiii"), fm.horizontalAdvance("WWWWWWWWWW"));
}

TEST(PrintRotatedText, NinetyDegreesRunsUpwards) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPointSize(10);
        p.setFont(f);
        // Draws at 90 degrees from an anchor near the bottom centre of the image.
        PrintRotatedText(p, "DejaVu Sans", "WWWWWW", 90, QPointF(100, 190));
    }
    // The ink lies in a tall narrow strip above the anchor, not to its right.
    int minX = 200, maxX = -1, minY = 200, maxY = -1;
    // Builds the bounding box of every dark pixel, grey below 128.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // An ink box more than twice as tall as it is wide means the text runs vertically. maxY at
    // most 191 puts it above the anchor at 190, with one pixel of slack.
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));
    EXPECT_LE(maxY, 191);
    image.save(QStringLiteral(KESP_TEST_OUTPUT_DIR "/rotated_text.png"));
}

namespace {
// A printout on a printer that cannot take it fails with the printer error.
void ExpectPrinterError(const std::function<void()>& print) {
    try {
        print();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
}
}  // namespace

TEST(QtResultsPrinting, PrintsTheTextAsOneDocument) {
    QTemporaryDir dir;
    test::PdfPrintService print(dir.path());
    QtResultsPrinting printing(print, FixedClock);
    EXPECT_TRUE(printing.PrinterSetupDialog(nullptr));
    std::string text;
    // 120 lines are expected to fill two PDF pages in a single job.
    for (int i = 0; i < 120; ++i) text += "report line\r\n";
    printing.PrintText(text);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_EQ(test::PdfPageCount(print.Printer().outputFileName()), 2);

    // Makes the service's output path fail, so the next printout must raise the printer error.
    print.failPath = true;
    ExpectPrinterError([&] { printing.PrintText(text); });
}

TEST(QtResultsPrinting, PrintsAWindowPictureOnOnePage) {
    QTemporaryDir dir;
    test::PdfPrintService print(dir.path());
    QtResultsPrinting printing(print, FixedClock);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    printing.PrintImage(picture);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_EQ(test::PdfPageCount(print.Printer().outputFileName()), 1);

    print.failPath = true;
    ExpectPrinterError([&] { printing.PrintImage(picture); });
}

TEST(QtPrintService, WithoutAPrinterThePrintoutGoesToAPdfFile) {
    // Runs only where there is no default printer, since that is when output falls back to a PDF
    // file.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this system has a printer";
    QTemporaryDir dir;
    QtPrintService print(dir.filePath("out"));
    // BeginJob returns the file the job writes to, under the given folder.
    const QString target = print.BeginJob();
    EXPECT_TRUE(target.startsWith(dir.filePath("out") + "/KESP-Print-")) << target.toStdString();
    EXPECT_TRUE(target.endsWith(".pdf"));
    ReportPrinter rp(print.Printer(), "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    rp.PrintReport(3, "one line\r\n");
    rp.PrintReport(4);
    EXPECT_EQ(test::PdfPageCount(target), 1);
}
