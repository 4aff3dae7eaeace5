/*
 * Checks ResultsWindow in its TORVA and GAFE forms, together with PreviewWindow. It covers paging
 * through project.OutBuf, copying to the clipboard, printing through RecordingPrinting, help and
 * Esc, and which windows get disabled or enabled again. The fixture loads four report pages
 * (indexes 0 to 3, with OutBufLast at 3) and disables owner, so that a test can see the window
 * give it back. Pages are indexed from 0 to OutBufLast, and the TORVA window opens on page 1. The
 * prev and next buttons are enabled only while a page exists on that side. Printing and message
 * boxes are scripted through the recording printing and box, so each failure or cancel path can be
 * driven without a printer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/records.h"
#include "core/settings.h"
#include "support/gui_support.h"
#include "results/PreviewWindow.h"
#include "results/ResultsWindow.h"
#include "support/recording_printing.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

struct ResultsFixture : ::testing::Test, WindowState {
    kesp::testing::RecordingPrinting printing;
    QWidget owner;
    QWidget mainWindow;

    void SetUp() override {
        GuiApp();
        settings.app.DisplayHistoryWin = 1;
        // The last three entries lie past OutBufLast, so they are never shown or copied.
        project.OutBuf = {"echo\r\n", "stability\r\n", "system\r\n", "parameters\r\n", "", "", ""};
        project.OutBufLast = 3;
        // owner stands for the dialog that started the run, and it is disabled while the results
        // are up.
        owner.setEnabled(false);
    }

    // Open does not show the window; tests that check visibility or focus call show() themselves.
    std::unique_ptr<ResultsWindow> Open(ResultsMethod m = ResultsMethod::TORVA) {
        return std::make_unique<ResultsWindow>(m, project, settings, messages, printing, &owner, &mainWindow);
    }
    // Find reports the missing control's name as a test failure and then returns nullptr.
    template <typename T>
    T* Find(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(ResultsFixture, OpensOnPageOneAndPagesThroughTheReport) {
    auto w = Open();
    w->show();
    auto* text = Find<QPlainTextEdit>(*w, "RichTextBox1");
    auto* prev = Find<QPushButton>(*w, "Command5");
    auto* next = Find<QPushButton>(*w, "Command4");
    auto* label = Find<QLabel>(*w, "Label1");
    EXPECT_EQ(w->windowTitle(), "Calculation Results");
    // The window opens on page 1, not page 0; the stored CR LF comes back as a single line break.
    EXPECT_EQ(text->toPlainText(), "stability\n");
    EXPECT_EQ(label->text(), "1");
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_FALSE(mainWindow.isEnabled()) << "the TORVA window disables the main window";
    EXPECT_TRUE(HistoryHas("Results displayed"));
    SaveSnapshot(*w, "results_window_page1");

    // Moving to page 0 disables prev, because no page lies before it.
    prev->click();
    EXPECT_EQ(text->toPlainText(), "echo\n");
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    // Three clicks go 0→1→2→3. At page 3, which equals OutBufLast, next is disabled and the label
    // reads 3.
    next->click();
    next->click();
    next->click();
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(text->toPlainText(), "parameters\n");
    EXPECT_FALSE(next->isEnabled());
    // click() on a disabled button does nothing in Qt, so the page stays at 3.
    next->click();
    EXPECT_EQ(w->CurrentPage(), 3);
}

TEST_F(ResultsFixture, CopyPageAndCopyAllPutTheReportOnTheClipboard) {
    auto w = Open();
    // Copy Page copies the raw page text with its CR LF, not the displayed text.
    Find<QPushButton>(*w, "Command4")->click();  // page 2
    Find<QPushButton>(*w, "Command2")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "system\r\n");
    EXPECT_TRUE(HistoryHas("Output page # 2copied to clipboard"));

    Find<QPushButton>(*w, "Command7")->click();
    // Copy All joins pages 0 to OutBufLast and skips the empty entries beyond them.
    EXPECT_EQ(QApplication::clipboard()->text(), "echo\r\nstability\r\nsystem\r\nparameters\r\n");
    EXPECT_TRUE(HistoryHas("Output copied to clipboard"));
}

TEST_F(ResultsFixture, PrintAllPrintsEveryPageAsOneText) {
    auto w = Open();
    // Print All sends one job with all pages joined, after the setup dialog and then the print
    // dialog, each shown once.
    Find<QPushButton>(*w, "cmdPrintAll")->click();
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0], "echo\r\nstability\r\nsystem\r\nparameters\r\n");
    EXPECT_EQ(printing.setupShown, 1);
    EXPECT_EQ(printing.printShown, 1);
    EXPECT_TRUE(HistoryHas("All pages printed\r\n"));
    EXPECT_TRUE(HistoryHas("Printed to /home/user/KESP/report.pdf\r\n"));

    // Print Page prints the current page, which is still page 1 after opening.
    Find<QPushButton>(*w, "cmdPrintPage")->click();
    ASSERT_EQ(printing.printed.size(), 2u);
    EXPECT_EQ(printing.printed[1], "stability\r\n");
    EXPECT_TRUE(HistoryHas("Current page printed"));
}

TEST_F(ResultsFixture, CancelInAPrinterDialogAbortsWithoutPrinting) {
    auto w = Open();
    // A cancelled setup dialog stops everything before the print dialog appears.
    printing.setupOk = false;
    Find<QPushButton>(*w, "cmdPrintPage")->click();
    EXPECT_EQ(printing.printShown, 0);
    EXPECT_TRUE(printing.printed.empty());
    EXPECT_TRUE(HistoryHas("Printing aborted"));
    EXPECT_TRUE(box.shown.empty()) << "a cancel shows no message";

    // The history is cleared so that the checks below only see the second attempt.
    history.SetText("");
    printing.setupOk = true;
    // A cancelled print dialog prints nothing and logs neither success line.
    printing.printOk = false;
    Find<QPushButton>(*w, "cmdPrintAll")->click();
    EXPECT_TRUE(printing.printed.empty());
    EXPECT_TRUE(HistoryHas("Printing aborted"));
    EXPECT_FALSE(HistoryHas("All pages printed"));
    EXPECT_FALSE(HistoryHas("Printed to"));
}

TEST_F(ResultsFixture, APrinterErrorOffersRetry) {
    auto w = Open();
    // The first print attempt fails. The scripted Retry answer makes the second attempt succeed,
    // which leaves exactly one printed page and one message box.
    printing.failures = 1;
    box.answers = {mb::AnsRetry};
    Find<QPushButton>(*w, "cmdPrintPage")->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].prompt.find("Printer error"), std::string::npos);
    EXPECT_EQ(printing.printed.size(), 1u) << "retry prints the page";
}

TEST_F(ResultsFixture, ClosingEnablesTheDialogThatStartedTheRun) {
    auto w = Open();
    w->show();
    w->close();
    // Closing gives owner back its enabled state, which the fixture had taken away.
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ResultsFixture, EscClosesTheWindowLikeOK) {
    auto w = Open();
    w->show();
    // Command9 is the default button, so Enter triggers it. Esc must still act like OK.
    EXPECT_TRUE(Find<QPushButton>(*w, "Command9")->isDefault()) << "View Plots is the default button";
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdOK")->isDefault());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(owner.isEnabled()) << "Esc gives the dialog that started the run back";
}

TEST_F(ResultsFixture, HelpButtonsShowTheContextHelpHint) {
    const std::string hint = "Position the cursor on any item on the form and press F1 for context-sensitive Help";
    auto torva = Open();
    auto gafe = Open(ResultsMethod::GAFE);
    PreviewWindow preview(project.OutBuf[0], messages, printing);
    // The initializer_list of QWidget* lets the two ResultsWindow objects and the PreviewWindow
    // share one loop.
    for (QWidget* w : std::initializer_list<QWidget*>{torva.get(), gafe.get(), &preview}) {
        // The box and history are reset on each pass so that every window is checked on its own.
        box.shown.clear();
        history.SetText("");
        Find<QPushButton>(*w, "Command8")->click();
        ASSERT_EQ(box.shown.size(), 1u) << w->objectName().toStdString();
        EXPECT_EQ(box.shown[0].prompt, hint);
        EXPECT_EQ(box.shown[0].title, "Help");
        EXPECT_EQ(box.shown[0].buttons, mb::Exclamation);
        EXPECT_TRUE(HistoryHas("Help: " + hint));
    }
}

TEST_F(ResultsFixture, SingleSeamRunHidesTheMultipleSeamButtons) {
    project.work.WorkTORVA.MultiSeam = 0;
    auto w = Open();
    w->show();
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdViewGrid")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdViewRes")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdZub2DRes")->isVisible());
    // In a single-seam run the graph list keeps three entries, and each item carries its graph
    // number in UserRole.
    auto* list = Find<QListWidget>(*w, "lstGraphs");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "Stability Factor vs Crosscut Spacing");
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 2);
}

TEST_F(ResultsFixture, GafeWindowIsTheTwin) {
    // owner starts enabled here, so that the GAFE window's disabling of it can be seen.
    owner.setEnabled(true);
    auto w = Open(ResultsMethod::GAFE);
    EXPECT_FALSE(owner.isEnabled()) << "the GAFE window disables the dialog that started the run";
    EXPECT_EQ(w->objectName(), "frmResTxtPltGAFE");
    EXPECT_EQ(w->windowTitle(), "Calculate stability factors");
    EXPECT_NE(w->findChild<QPushButton*>("Command1"), nullptr);
    EXPECT_TRUE(mainWindow.isEnabled()) << "the GAFE window leaves the main window as it is";
}

TEST_F(ResultsFixture, PreviewShowsPageZeroCopiesAndPrintsIt) {
    // The preview shows only the text it is given, here page 0.
    PreviewWindow w(project.OutBuf[0], messages, printing);
    w.show();
    auto* text = Find<QPlainTextEdit>(w, "RichTextBox1");
    EXPECT_EQ(text->toPlainText(), "echo\n");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(HistoryHas("Preview displayed"));
    SaveSnapshot(w, "print_preview");

    Find<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "echo\r\n");
    Find<QPushButton>(w, "Command3")->click();
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0], "echo\r\n");
    // The preview's print goes straight to the print dialog and skips the setup dialog.
    EXPECT_EQ(printing.printShown, 1) << "the print dialog chooses the printer or the file";
    EXPECT_EQ(printing.setupShown, 0);
    EXPECT_TRUE(HistoryHas("Printed to /home/user/KESP/report.pdf"));

    // Cancel in the print dialog prints nothing and says so.
    history.SetText("");
    // After a cancel, the count of printed pages stays at the one from the first print.
    printing.printOk = false;
    Find<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(printing.printed.size(), 1u);
    EXPECT_TRUE(HistoryHas("Printing aborted"));
    EXPECT_FALSE(HistoryHas("Printed to"));
}

TEST_F(ResultsFixture, PreviewPrintsAgainAfterACancelledPrint) {
    PreviewWindow w(project.OutBuf[0], messages, printing);
    // The first Print fails and the Cancel answer gives it up. The second Print then succeeds, so
    // one page is printed in all.
    printing.failures = 1;
    box.answers = {mb::AnsCancel};  // printer error: Cancel means go on with the next step
    w.Print();
    w.Print();
    EXPECT_EQ(printing.printed.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ResultsFixture, GafeWindowGivesTheRunItsInputsBackAfterThePlanView) {
    project.work.WorkGAFE.EntryHeight = 7;
    project.work.WorkGAFE.RoofTULK = 45;
    project.work.WorkGAFE.SideGob1.Extent = 1000;
    auto w = Open(ResultsMethod::GAFE);
    w->show();
    EXPECT_EQ(w->objectName(), "frmResTxtPltGAFE");
    EXPECT_EQ(w->windowTitle(), "Calculate stability factors");
    EXPECT_NE(w->findChild<QPushButton*>("Command1"), nullptr) << "the GAFE window's OK button";
    // ViewPlots marks the window as returning from the plots, and the flag is checked right after.
    w->ViewPlots();
    EXPECT_TRUE(w->ReturningFromPlots());

    // Meanwhile the main window's print copies the project record into the working one.
    QWidget other;
    other.show();
    // Activating another window first makes the later activation of w a real change of active
    // window.
    QApplication::setActiveWindow(&other);
    project.work.WorkGAFE.EntryHeight = 9;
    project.work.WorkGAFE.RoofTULK = 60;
    project.work.WorkGAFE.SideGob1.Extent = 500;

    QApplication::setActiveWindow(w.get());
    // processEvents delivers the activation. The window then clears the flag and restores the
    // entry height and TULK value it held before the plots.
    QApplication::processEvents();
    EXPECT_FALSE(w->ReturningFromPlots());
    EXPECT_EQ(project.work.WorkGAFE.EntryHeight, 7);
    EXPECT_EQ(project.work.WorkGAFE.RoofTULK, 45);
    // The side gob extent keeps the 500 written while the window was inactive.
    EXPECT_EQ(project.work.WorkGAFE.SideGob1.Extent, 500) << "the gob records keep what they hold";
}

}  // namespace
