// The whole road of a longwall gate-entry project through the real windows, parented as in the
// program: a new project typed as longwall gate, the gate-entry dialog, typed inputs, Results,
// the report in the results window, Copy All, printing, saving and opening the project again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engines/gafe_engine.h"
#include "engines/gafe_pages.h"
#include "engines/torva_engine.h"
#include "input/DescDialog.h"
#include "input/frmGAFEParm.h"
#include "results/PreviewWindow.h"
#include "results/ResultsWindow.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

using test::Visible;

// Builds the real shell on the ShellFixture's shared project, settings and messages. Both engines
// are owned here and handed to ConnectWindows as raw pointers. Members are destroyed in reverse
// order (rig, window, GAFE, TORVA), so the window goes before the engines it was wired to.
class GafeRoadTest : public ::testing::Test, protected test::ShellFixture {
protected:
    // The window is built before the FileRig because the rig takes it by reference. File commands,
    // the print service and the windows are all set before Load. FileNew(true, true) then starts a
    // fresh project before the window is shown.
    void SetUp() override {
        torva = std::make_unique<TORVA_Engine>(project, settings, messages);
        gafe = std::make_unique<GAFE_Engine>(project, settings, messages);
        window = std::make_unique<MainWindow>(project, settings, messages);
        rig = std::make_unique<test::FileRig>(project, settings, messages, *window);
        window->SetFileCommands(&rig->commands, &rig->recent);
        window->SetPrintService(&print);
        window->SetWindows(ConnectWindows(
            *window, project, settings, messages, printing, torva.get(), [](int) {}, gafe.get()));
        // An ASSERT in SetUp ends the test here if Load fails, before any window is driven.
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    // The shared helper closes the main window before the members are destroyed.
    void TearDown() override { test::CloseMainWindow(window); }

    // Replaces a field's text as a user would: focus, select all, Delete, then keystrokes, so the
    // dialog gets real key events. `index` picks one element of a control array, as in
    // txtEntryCenters 1 and 2. The ASSERTs only leave this helper, so the caller goes on after a
    // missing or disabled control.
    void Type(frmGAFEParm& d, const char* name, const QString& text, int index = 0) {
        auto* e = qobject_cast<QLineEdit*>(d.Control(name, index));
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->isEnabled()) << name;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }

    // The fixture: a 7 ft seam under 900 ft, three 20 ft entries on 80 and 100 ft centres, 100 ft
    // crosscuts, two 1000 ft panels at 21 degrees, a roof rating of 45 set by hand.
    void TypeGateRoad(frmGAFEParm& d) {
        // The entry count is set first, because Type then asserts that the centre fields at
        // indexes 1 and 2 are enabled.
        auto* entries = qobject_cast<QComboBox*>(d.Control("Combo1"));
        ASSERT_NE(entries, nullptr);
        entries->setCurrentIndex(entries->findText("3"));
        Type(d, "txtEntryHeight", "7");
        Type(d, "txtDepthCover", "900");
        Type(d, "txtEntryWidth", "20");
        Type(d, "txtXcutSpacing", "100");
        Type(d, "txtEntryCenters", "80", 1);
        Type(d, "txtEntryCenters", "100", 2);
        // Turns to the third tab (index 2) before the panel fields are typed.
        d.SSTab1()->setCurrentIndex(2);
        Type(d, "txtExtentFirstGob", "1000");
        Type(d, "txtAbutmentAngleFirstGob", "21");
        Type(d, "txtExtentSecondGob", "1000");
        Type(d, "txtAbutmentAngleSecondGob", "21");
        auto* manual = qobject_cast<QCheckBox*>(d.Control("chkTULKManual1"));
        ASSERT_NE(manual, nullptr);
        // Clicks only when unchecked, so the box ends checked whatever its starting state;
        // clicking a checked box would clear it. Type then requires txtTULK1 to be enabled.
        if (!manual->isChecked()) manual->click();
        Type(d, "txtTULK1", "45");
    }

    // Declaration order is initialisation order: the temporary folder exists before the print
    // service takes its path, and `printing` wraps `print` after it is built.
    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<TORVA_Engine> torva;
    std::unique_ptr<GAFE_Engine> gafe;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::FileRig> rig;
};

TEST_F(GafeRoadTest, NewLongwallProjectToItsReportAndBack) {
    // Input > Project Description: a longwall gate project with a title, then "Next Form".
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<DescDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QRadioButton*>("optMining_1")->click();
        d->findChild<QLineEdit*>("Text1")->setText("Gate road 7");
        d->Accept(true);
    });
    // Returns once the description dialog is accepted; processEvents lets the gate-entry dialog
    // that follows it appear.
    window->mnuEditItem_Click(0);
    QApplication::processEvents();
    auto* dialog = Visible<frmGAFEParm>();
    ASSERT_NE(dialog, nullptr) << "Next Form opens the gate-entry dialog for a longwall project";
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_FALSE(window->isEnabled()) << "the main window waits for the dialog";
    // Makes the dialog the active window so the key clicks typed by Type reach it.
    QApplication::setActiveWindow(dialog);

    TypeGateRoad(*dialog);
    // The 1.28 shown here is checked again in the report, in the stored input and in the reopened
    // dialog.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->Control("txtSF"))->text(), "1.28");
    test::SaveSnapshot(*dialog, "gafe_road_parameter_dialog");

    // Clears the recorded messages so any box the Results run shows is reported as a failure.
    box.shown.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();
    for (const auto& m : box.shown) ADD_FAILURE() << "unexpected message: " << m.prompt;

    auto* results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr) << "Results opens the results window";
    EXPECT_EQ(results->objectName(), "frmResTxtPltGAFE");
    EXPECT_EQ(results->windowTitle(), "Calculate stability factors");
    EXPECT_EQ(results->parentWidget(), window.get());
    EXPECT_FALSE(dialog->isEnabled()) << "the dialog waits for the results window";
    EXPECT_EQ(project.work.WorkHeader.Mining, 1);
    // OutBufLast 3 means the report has pages 0 to 3, which is why Copy All joins four buffers.
    EXPECT_EQ(project.OutBufLast, 3);
    EXPECT_EQ(results->CurrentPage(), 1);
    auto* text = results->findChild<QPlainTextEdit*>("RichTextBox1");
    ASSERT_NE(text, nullptr);
    test::SaveSnapshot(*results, "gafe_road_results_page1");

    // Page 1 is the engine's own stability page for the fixture's gate road.
    {
        // A copy of the project and a separate engine recompute page 1 independently, so the
        // shell's page can be compared with the engine's own.
        Project same = project;
        GAFE_Engine direct(same, settings, messages);
        ASSERT_TRUE(direct.GAFE_SetInputs());
        direct.GAFE_SolveSingleSeam(false);
        HistoryLog quiet(settings.app);
        GAFE_Pages pages(same, direct, settings, quiet);
        std::int16_t page = 1;
        pages.GAFE_WriteStabilityPage(page);
        EXPECT_EQ(project.OutBuf[1], same.OutBuf[1]);
        QString shown = QString::fromStdString(same.OutBuf[1]);
        // OutBuf uses CRLF line ends and QPlainTextEdit returns LF, so the line ends are made the
        // same before comparing.
        shown.replace("\r\n", "\n");
        EXPECT_EQ(text->toPlainText(), shown);
        EXPECT_TRUE(shown.contains("Suggested TAILGATE SF based on the TULK=45")) << "the typed rating";
        EXPECT_TRUE(shown.contains("1.28"));
        EXPECT_GT(direct.GAFE_StabilityFactors[CaseDevelopment], 0);
        EXPECT_GT(direct.GAFE_StabilityFactors[CaseTailgate], 0);
    }

    // Page 0 is the echo of the typed inputs.
    results->findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(results->CurrentPage(), 0);
    EXPECT_TRUE(text->toPlainText().contains("Gate road 7"));
    EXPECT_TRUE(text->toPlainText().contains("[LONGWALL MINING PARAMETERS]"));
    EXPECT_NE(project.OutBuf[0].find("Width of First Panel"), std::string::npos);

    // Command7 copies all pages: the clipboard must equal buffers 0 to 3 joined with nothing
    // between them, line ends included.
    results->findChild<QPushButton*>("Command7")->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              project.OutBuf[0] + project.OutBuf[1] + project.OutBuf[2] + project.OutBuf[3]);

    // One job for Print All, and the PDF has at least two pages.
    results->findChild<QPushButton*>("cmdPrintAll")->click();
    EXPECT_EQ(print.jobs, 1);
    EXPECT_GE(test::PdfPageCount(print.Printer().outputFileName()), 2);

    results->findChild<QPushButton*>("Command1")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isEnabled()) << "closing the results window gives the dialog back";

    // OK keeps the typed values in the project.
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
    const GAFE_Input typed = project.proj.ProjGAFE;
    EXPECT_EQ(typed.DepthCover, 900);
    EXPECT_EQ(typed.RoofTULK, 45);
    EXPECT_EQ(typed.SuggestedSF, 1.28f);

    // File > Print and Print Preview of a longwall project give the gate-entry echo.
    box.shown.clear();
    // Item 10 is Print; this is the second job. Item 11 opens a modal preview, so the timer reads
    // its text and closes it inside that loop.
    window->mnuFileItem_Click(10);
    EXPECT_EQ(print.jobs, 2);
    EXPECT_GE(test::PdfPageCount(print.Printer().outputFileName()), 1);
    QString previewed;
    QTimer::singleShot(0, [&previewed] {
        auto* p = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        previewed = p->findChild<QPlainTextEdit*>()->toPlainText();
        p->close();
    });
    window->mnuFileItem_Click(11);
    EXPECT_TRUE(previewed.contains("[LONGWALL MINING PARAMETERS]")) << previewed.toStdString();
    EXPECT_TRUE(previewed.contains("Width of First Panel")) << previewed.toStdString();

    // Save, a new project, and open the saved one: the gate-entry dialog shows what was typed.
    const std::string path = rig->Path("gate7.KSP");
    // Save As (item 3) to a scripted path. FileNew(true, false) then resets the input (DepthCover
    // is no longer 900), and Open (item 1) reads the file back. The whole GAFE record must compare
    // equal to `typed`.
    rig->dialogs.answers = {path};
    window->mnuFileItem_Click(3);
    ASSERT_EQ(project.FileName, path);
    window->FileNew(true, false);
    EXPECT_NE(project.proj.ProjGAFE.DepthCover, 900);
    rig->dialogs.answers = {path};
    window->mnuFileItem_Click(1);
    ASSERT_EQ(project.FileName, path);
    EXPECT_EQ(project.proj.ProjHeader.Mining, 1);
    EXPECT_EQ(project.proj.ProjGAFE, typed);

    // Input item 2 reopens the longwall dialog. Its fields are loaded from the reopened project,
    // and Cancel closes it without changes.
    window->mnuEditItem_Click(2);
    QApplication::processEvents();
    auto* again = Visible<frmGAFEParm>();
    ASSERT_NE(again, nullptr) << "Input > Longwall Gate Entry Parameters opens the dialog";
    EXPECT_EQ(qobject_cast<QLineEdit*>(again->Control("txtDepthCover"))->text(), "900");
    EXPECT_EQ(qobject_cast<QLineEdit*>(again->Control("txtEntryCenters", 2))->text(), "100");
    EXPECT_EQ(qobject_cast<QLineEdit*>(again->Control("txtTULK1"))->text(), "45");
    EXPECT_EQ(qobject_cast<QLineEdit*>(again->Control("txtSF"))->text(), "1.28");
    QTest::mouseClick(again->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(GafeRoadTest, ToolbarOpensTheGateEntryDialogOfALongwallProject) {
    project.proj.ProjHeader.Mining = 1;
    // Applies the longwall type to the enabled commands before toolbar button 5 is checked and
    // triggered.
    window->SetEditOptionsProject();
    ASSERT_TRUE(window->ToolbarButtons[5]->isEnabled());
    window->ToolbarButtons[5]->trigger();
    QApplication::processEvents();
    EXPECT_NE(Visible<frmGAFEParm>(), nullptr);
}

}  // namespace
