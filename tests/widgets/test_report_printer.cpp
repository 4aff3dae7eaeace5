/*
 * Tests report printing to PDF files, so no physical printer is used. ReportPrinter is driven by
 * PrintReport calls whose first argument picks a mode: 1 starts a printout with a header, 3 prints
 * CR LF-ended lines, 4 ends it, and other modes add pages or print single lines. Each drawn string
 * is recorded with its page, position and italic flag. QtResultsPrinting asks a print service
 * where to print, then prints text or a picture there, and QtPrintService offers timestamped file
 * names. A fixed clock makes headers and offered names the same on every run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/messages.h"
#include "forms/form_text.h"
#include "widgets/QtResultsPrinting.h"
#include "widgets/ReportPrinter.h"
#include "support/gui_environment.h"
#include "support/print_support.h"
#include "support/print_clock.h"

using namespace kesp;

namespace {

// Passed as a function wherever a clock is taken, so the header date and time and the timestamp in
// offered file names never change between runs.
std::tm FixedClock() { return kesp::testing::FixedPrintClock(); }

class ReportPrinterTest : public ::testing::Test {
protected:
    // PDF output into the temporary folder plus a fixed Letter page makes page height, and so page
    // breaks, the same on every machine; the failed assertion stops the test before anything is
    // printed if the folder could not be made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(dir.filePath("report.pdf"));
    }
    // Keeps only the recorded entries of one page, in the order they were printed.
    std::vector<PrintedText> OnPage(const ReportPrinter& rp, int page) {
        std::vector<PrintedText> out;
        for (const auto& p : rp.Printed())
            if (p.page == page) out.push_back(p);
        return out;
    }
    QTemporaryDir dir;
    QPrinter printer{QPrinter::ScreenResolution};
};

}  // namespace

// Mode 1 prints two italic header entries, mode 3 prints each CR LF-ended line, and mode 4 ends
// the printout, so five entries are expected in all.
TEST_F(ReportPrinterTest, HeaderAndLinesOfOnePage) {
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    rp.PrintReport(3, "first\r\nsecond\r\nthird\r\nnot ended");
    rp.PrintReport(4);

    const auto& printed = rp.Printed();
    ASSERT_EQ(printed.size(), 5u);
    // The header carries the given name in capitals, the version, then the fixed clock's date and
    // time.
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

    // The job keeps the date and time strings it printed in the header.
    EXPECT_EQ(rp.Job().date, "3/7/2026");
    EXPECT_EQ(rp.Job().time, "14:05:09");
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), 1);
}

// 150 lines overflow at least two Letter pages, so the break and the header of the following page
// can be checked.
TEST_F(ReportPrinterTest, FullPageBreaksAfterTheLineThatPassesTheLimit) {
    // This printout stays in the test output folder for a look.
    printer.setOutputFileName(QStringLiteral(KESP_TEST_OUTPUT_DIR "/report_pages.pdf"));
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line " + std::to_string(i) + "\r\n";
    rp.PrintReport(3, text);
    rp.PrintReport(4);

    // A body line may start at any y up to this limit; the break comes only after the line that
    // crosses it.
    const int limit = rp.PageHeightTwips() - ReportPrinter::BottomReserve;
    const auto page1 = OnPage(rp, 1);
    const auto page2 = OnPage(rp, 2);
    // Page 1 needs two header entries plus at least two body lines, because the line height below
    // is the gap between the first two body lines.
    ASSERT_GT(page1.size(), 3u);
    ASSERT_GE(page2.size(), 3u);
    // The last body line of page 1 starts above the limit and ends past it.
    const auto& last = page1.back();
    EXPECT_LE(last.y, limit);
    // last.y plus one line height is where the last line ends; it must pass the limit, or another
    // line would have fitted on the page.
    EXPECT_GT(last.y + (page1[3].y - page1[2].y), limit);
    // Page 2 opens with its header and goes on with the next line at the body's top.
    EXPECT_EQ(page2[0].text, "KESP Version: 4.6.03, 3/7/2026, 14:05:09");
    EXPECT_EQ(page2[1].text, "Page: 2");
    // substr(5) skips the "line " prefix, leaving the number of the last line on page 1.
    const int lastNumber = std::stoi(last.text.substr(5));
    EXPECT_EQ(page2[2].text, "line " + std::to_string(lastNumber + 1));
    EXPECT_EQ(page2[2].y, ReportPrinter::BodyY);
    // Every line printed once, in order.
    int expected = 1;
    for (const auto& p : rp.Printed())
        if (p.text.rfind("line ", 0) == 0) {
            EXPECT_EQ(p.text, "line " + std::to_string(expected++));
        }
    EXPECT_EQ(expected, 151);
    // The job's page number is the last page used, and the PDF must have exactly that many sheets.
    const int pages = rp.Job().page;
    EXPECT_GE(pages, 3);
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), pages);
}

// Mode 0 prints one line without a CR LF; 2 opens a new page with a header; 8 opens one without; 5
// and -1 draw nothing.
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

// Mode 2 raised the page number to 2; mode 1 must reset it to 1 and write to the printer's new
// file name.
TEST_F(ReportPrinterTest, ANewPrintoutStartsAgainAtPageOne) {
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    rp.PrintReport(1);
    rp.PrintReport(2);
    rp.PrintReport(4);
    EXPECT_EQ(rp.Job().page, 2);
    printer.setOutputFileName(dir.filePath("second.pdf"));
    rp.PrintReport(1);
    EXPECT_EQ(rp.Job().page, 1);
    rp.PrintReport(4);
    EXPECT_EQ(test::PdfPageCount(dir.filePath("second.pdf")), 1);
}

// The folder does not exist, so the PDF cannot be opened and starting the printout throws.
TEST_F(ReportPrinterTest, APrinterThatCannotStartIsAPrinterError) {
    printer.setOutputFileName("/nonexistent-folder/sub/report.pdf");
    ReportPrinter rp(printer, "kesp", "4.6.03", FixedClock);
    try {
        rp.PrintReport(1);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
    // After the failed start the printer is left inactive, so no later line is drawn into a
    // half-open job.
    EXPECT_FALSE(rp.Active());
}

// The equal widths of ten narrow and ten wide letters show that the font is fixed pitch.
TEST(PrinterFont, FixedPitchNinePoints) {
    const QFont f = DefaultPrinterQFont();
    EXPECT_EQ(f.pointSizeF(), 9.0);
    EXPECT_FALSE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_FALSE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    const QFontMetrics fm(f);
    EXPECT_EQ(fm.horizontalAdvance("iiiiiiiiii"), fm.horizontalAdvance("WWWWWWWWWW"));
}

// Draws a 90 degree string at an anchor near the bottom and measures the box around the dark
// pixels.
TEST(PrintRotatedText, NinetyDegreesRunsUpwards) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished drawing before the pixels are
        // read.
        QPainter p(&image);
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPointSize(10);
        p.setFont(f);
        PrintRotatedText(p, "DejaVu Sans", "WWWWWW", 90, QPointF(100, 190));
    }
    // The ink lies in a tall narrow strip above the anchor, not to its right.
    int minX = 200, maxX = -1, minY = 200, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // Upward text gives a box more than twice as tall as it is wide; a maximum y of 191 keeps the
    // ink no more than one pixel below the anchor at 190.
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));
    EXPECT_LE(maxY, 191);
    image.save(QStringLiteral(KESP_TEST_OUTPUT_DIR "/rotated_text.png"));
}

// The scripted service answers the dialog with a chosen file; PrintText returns that path and
// sends one status line.
TEST(QtResultsPrinting, PrintsTheTextAsOneDocumentWhereTheDialogChose) {
    QTemporaryDir dir;
    test::ScriptedPrintService print(dir.path(), FixedClock);
    QtResultsPrinting printing(print, FixedClock);
    std::vector<std::string> status;
    printing.SetStatusSink([&status](const std::string& line) { status.push_back(line); });
    const QString chosen = dir.filePath("chosen.pdf");
    print.answers = {chosen};
    ASSERT_TRUE(printing.PrintDialog(nullptr));
    std::string text;
    for (int i = 0; i < 120; ++i) text += "report line\r\n";
    EXPECT_EQ(printing.PrintText(text), chosen.toStdString());
    EXPECT_EQ(status, std::vector<std::string>{"Printed to " + chosen.toStdString()});

    // One document of as many sheets as the printer font's lines fill (the sheet arithmetic
    // itself is tested without a font).
    const ReportPrinter probe(print.Printer(), "kesp", "4.6.03");
    // 120 lines at the font's line height must fill at least two sheets, and the PDF must have the
    // same count.
    const int sheets = ReportPageCount(120, probe.PageHeightTwips(), probe.LineHeightTwips());
    EXPECT_GE(sheets, 2);
    EXPECT_EQ(test::PdfPageCount(chosen), sheets);

    // A file below a plain file cannot be written, whoever runs the test.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    print.answers = {dir.filePath("plain/print.pdf")};
    ASSERT_TRUE(printing.PrintDialog(nullptr));
    try {
        printing.PrintText(text);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
    // The single status line is still the first printout's.
    EXPECT_EQ(status.size(), 1u) << "a failed printout is not announced";

    // Cancelling now shows what is offered: the data folder's timestamped name, not the failed
    // folder.
    print.answers = {test::CancelPrint};
    EXPECT_FALSE(printing.PrintDialog(nullptr));
    EXPECT_EQ(print.offered.back().toStdString(), dir.filePath("KESP-Print-20260307-140509.pdf").toStdString())
        << "after a file that could not be written the data folder is offered again";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain/print.pdf")));
}

// A picture is printed on one sheet at the chosen file; a file below a plain file fails with the
// same error number as text.
TEST(QtResultsPrinting, PrintsAWindowPictureOnOnePageWhereTheDialogChose) {
    QTemporaryDir dir;
    test::ScriptedPrintService print(dir.path());
    QtResultsPrinting printing(print);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString chosen = dir.filePath("plan.pdf");
    print.answers = {chosen};
    ASSERT_TRUE(printing.PrintDialog(nullptr));
    EXPECT_EQ(printing.PrintImage(picture), chosen.toStdString());
    EXPECT_EQ(test::PdfPageCount(chosen), 1);

    // A file below a plain file cannot be written, whoever runs the test.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    print.answers = {dir.filePath("plain/plan.pdf")};
    ASSERT_TRUE(printing.PrintDialog(nullptr));
    try {
        printing.PrintImage(picture);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
}

// The print service offers a new file in the data folder, honours the file the user chooses and
// offers the next file beside it; a cancelled dialog chooses nothing.
TEST(QtPrintService, OffersANewFileAndHonoursTheChosenOne) {
    // Points the service at a data folder that does not yet exist.
    QTemporaryDir dir;
    test::ScriptedPrintService print(dir.filePath("data"), FixedClock);
    const QString offered = dir.filePath("data/KESP-Print-20260307-140509.pdf");

    // An empty answer accepts the offered file name as it stands.
    print.answers = {QString()};  // accept the offer
    EXPECT_EQ(print.ChooseOutput(nullptr), offered);
    EXPECT_TRUE(QFileInfo(dir.filePath("data")).isDir()) << "the data folder is made when missing";

    ASSERT_TRUE(QDir(dir.path()).mkpath("mine"));
    const QString mine = dir.filePath("mine/report.pdf");
    print.answers = {mine};
    EXPECT_EQ(print.ChooseOutput(nullptr), mine);
    EXPECT_EQ(print.Printer().outputFileName(), mine);
    EXPECT_EQ(print.Printer().outputFormat(), QPrinter::PdfFormat);

    print.answers = {test::CancelPrint};
    EXPECT_FALSE(print.ChooseOutput(nullptr).has_value());
    ASSERT_EQ(print.offered.size(), 3u);
    EXPECT_EQ(print.offered[0], offered);
    // The same name is offered again because nothing was written to it.
    EXPECT_EQ(print.offered[1], offered) << "nothing was written, so the name is still free";
    // After a file in "mine" was chosen, the next offer sits beside it with the timestamped name.
    EXPECT_EQ(print.offered[2], dir.filePath("mine/KESP-Print-20260307-140509.pdf"));
    EXPECT_TRUE(QDir(dir.filePath("mine")).entryList(QDir::Files).isEmpty()) << "nothing printed";

    // A chosen folder that has gone since is not made again: the data folder is offered.
    print.answers = {dir.filePath("gone/report.pdf"), test::CancelPrint};
    EXPECT_EQ(print.ChooseOutput(nullptr), dir.filePath("gone/report.pdf"));
    EXPECT_FALSE(print.ChooseOutput(nullptr).has_value());
    EXPECT_EQ(print.offered.back(), offered);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
}

// Both printouts get the same clock time, so once the first file exists the second one is offered
// with a "-2" suffix.
TEST(QtPrintService, TwoPrintoutsInOneSecondGoToTwoFiles) {
    QTemporaryDir dir;
    test::ScriptedPrintService print(dir.path(), FixedClock);
    QStringList written;
    for (const char* line : {"first printout\r\n", "second printout\r\n"}) {
        const auto where = print.ChooseOutput(nullptr);
        ASSERT_TRUE(where.has_value());
        ReportPrinter rp(print.Printer(), "kesp", "4.6.03", FixedClock);
        rp.PrintReport(print_mode::Start);
        rp.PrintReport(print_mode::Lines, line);
        rp.PrintReport(print_mode::End);
        written << *where;
    }
    EXPECT_EQ(written, (QStringList{dir.filePath("KESP-Print-20260307-140509.pdf"),
                                    dir.filePath("KESP-Print-20260307-140509-2.pdf")}));
    for (const QString& f : written) EXPECT_EQ(test::PdfPageCount(f), 1) << f.toStdString();
}

// The system's own print dialog keeps the file it is offered, and a file the user types in
// becomes the printout's file.
TEST(QtPrintService, TheSystemPrintDialogHonoursTheFileChoice) {
    QTemporaryDir dir;
    // The system's dialogs are told that no printer exists.
    PrintDialogs dialogs = PrintDialogs::System();
    dialogs.hasPrinter = [] { return false; };
    QtPrintService print(dir.path(), dialogs, FixedClock);
    QWidget parent;

    QString title;
    // ChooseOutput blocks in the dialog's event loop, so a zero-delay timer runs once the dialog
    // is shown and acts on the active modal widget.
    QTimer::singleShot(0, [&title] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        d->accept();
    });
    EXPECT_EQ(print.ChooseOutput(&parent), dir.filePath("KESP-Print-20260307-140509.pdf"));
    EXPECT_FALSE(title.isEmpty());

    const QString typed = dir.filePath("typed.pdf");
    QTimer::singleShot(0, [&typed] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The test relies on the dialog's file name field being a line edit named "filename";
        // typing into it replaces the offered file.
        auto* file = d->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(typed);
        d->accept();
    });
    EXPECT_EQ(print.ChooseOutput(&parent), typed);
    EXPECT_EQ(print.Printer().outputFileName(), typed);

    // The dialog is rejected only if one is shown, and cancelling must yield no file.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_FALSE(print.ChooseOutput(&parent).has_value());
}
