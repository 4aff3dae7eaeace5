/*
 * Drives the main window through ConnectWindows with no engine and a recording writeSettings hook.
 * It checks that "Next Form" in the project description leads to the room-and-pillar dialog over a
 * disabled main window, and that closing that dialog gives the window back. It also checks that
 * print preview and print show the input echo of the project copy without touching the run's
 * records or report. Modal windows are answered by a zero-delay timer queued before the menu call
 * that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "input/DescDialog.h"
#include "input/frmTORVAParm.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

// Builds the window in SetUp with its windows connected before Load, then starts a new project.
// TearDown closes any window the test left open before the main window is destroyed.
class ShellWiringTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(project, settings, messages);
        // No engine is passed, so these tests reach only the windows that need none; every
        // settings write is recorded in sections.
        window->SetWindows(ConnectWindows(*window, project, settings, messages, printing, nullptr,
                                          [this](int s) { sections.push_back(s); }));
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    void TearDown() override {
        // Closes leftover dialogs first, while the main window they sit over still exists.
        test::CloseOtherWindows(window.get());
        window.reset();
    }
    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<MainWindow> window;
    std::vector<int> sections;
};

}  // namespace

TEST_F(ShellWiringTest, NextFormOfTheDescriptionOpensTheParameterDialog) {
    QString shown;
    // Queued before the menu call, which blocks while the description dialog is modal; the
    // callback records which dialog it found and leaves by "Next Form".
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<DescDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = d->objectName();
        d->Accept(true);  // "Next Form"
    });
    window->mnuEditItem_Click(0);
    EXPECT_EQ(shown, QStringLiteral("frmKESPDesc"));
    // Lets the main window's activation run, which is what opens the parameter dialog once the
    // description dialog has closed.
    QApplication::processEvents();

    // The main window's activation opened the room-and-pillar dialog over the disabled main window.
    EXPECT_FALSE(window->OpenParmFormOnActivate);
    QWidget* parm = test::Visible<frmTORVAParm>();
    ASSERT_NE(parm, nullptr);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(parm->isEnabled()) << "the dialog stays usable over the disabled main window";
    test::SaveSnapshot(*parm, "parameter_dialog_from_main_window");

    // Closing it gives the main window back.
    parm->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ShellWiringTest, PrintPreviewShowsTheInputEcho) {
    // Marks the project as not empty so the preview is produced.
    project.FileEmpty = FlagClear;
    project.proj.ProjTORVA.DepthCover = 812.5;
    // The project copy and the work record hold different depths (812.5 and 400), so the echo text
    // shows which one the preview read.
    project.work.WorkTORVA.DepthCover = 400;
    project.OutBuf[0] = "echo of the last run";
    QString shownName, shownText;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        shownName = w->objectName();
        if (auto* box = w->findChild<QPlainTextEdit*>("RichTextBox1")) shownText = box->toPlainText();
        // Accepting ends the preview's modal loop so mnuFileItem_Click returns.
        qobject_cast<QDialog*>(w)->accept();
    });
    window->mnuFileItem_Click(11);
    EXPECT_EQ(shownName, QStringLiteral("frmPreview"));
    // The echo of the project copy is shown; the run's records and report stay as they were.
    EXPECT_TRUE(shownText.contains("812.5")) << shownText.toStdString();
    EXPECT_EQ(project.work.WorkTORVA.DepthCover, 400);
    EXPECT_EQ(project.OutBuf[0], "echo of the last run");
}

TEST_F(ShellWiringTest, PrintWritesTheInputEchoToThePrinter) {
    // Sends print jobs to the scripted service, whose printer writes a PDF that can be counted.
    window->SetPrintService(&print);
    project.FileEmpty = FlagClear;
    // File item 10 prints where item 11 previews; it needs the non-empty project set above.
    window->mnuFileItem_Click(10);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_GE(test::PdfPageCount(print.Printer().outputFileName()), 1);
}
