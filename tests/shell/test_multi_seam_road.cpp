// A multiple-seam analysis through the real windows: the room-and-pillar or the gate-road dialog
// with "Multiple seam" ticked and its Multiple Seam tab filled, Results, the stress engine (a
// stand-in that writes plausible result files) and the results window; and a run whose engine
// fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "analysis/multi_seam_run.h"
#include "analysis/fake_stress_engine.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"
#include "forms/grid_colors.h"
#include "forms/pimo_tab.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "results/ResultsWindow.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

using test::Visible;

// Drives a multiple-seam run through the real main window and parameter dialogs. Each test starts
// from a new project with the window shown, and the engines and windows are wired together in
// SetUp.
class MultiSeamRoad : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        // All three folders point into the temporary directory with a trailing "/", so file names
        // appended to them land there and vanish with the directory.
        folders.OrvalisTempFolder = folders.PrivateTempFolder = folders.AppPath = dir.path().toStdString() + "/";
        engine = std::make_unique<TORVA_Engine>(project, settings, messages);
        gafe = std::make_unique<GAFE_Engine>(project, settings, messages);
        window = std::make_unique<MainWindow>(project, settings, messages);
        // The int callback is a no-op. The braced list hands over the run context, shared tab
        // state, print service and grid colours, so the dialogs use these members rather than real
        // ones.
        window->SetWindows(ConnectWindows(*window, project, settings, messages, printing, engine.get(), [](int) {},
                                          gafe.get(), {&run, &tabs, &print, &colors, nullptr}));
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    // The window is closed before the members go away. Members are destroyed in reverse
    // declaration order, so the window, declared last, also goes before the engines it points to.
    void TearDown() override { test::CloseMainWindow(window); }

    // Types text into a line edit as a user would: it focuses the field, selects and deletes what
    // was there, then sends key clicks. The dialog's own edit handlers see the change, and any
    // default value is replaced rather than added to.
    void Type(ParmDialogFrame& d, const char* name, const QString& text, int index = 0) {
        // Control takes an index for arrayed fields; a missing name or a non-QLineEdit gives
        // nullptr, and the ASSERT names the field.
        auto* e = qobject_cast<QLineEdit*>(d.Control(name, index));
        ASSERT_NE(e, nullptr) << name;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }

    // Opens the dialog and types a 4-entry panel 100 units over a gob-solid layout (feet, or
    // the same in metres for a metric project).
    frmTORVAParm* OpenAndFill(bool metric) {
        // Menu index 1 brings up the room-and-pillar dialog, which Visible then finds as the shown
        // frmTORVAParm.
        window->mnuEditItem_Click(1);
        QApplication::processEvents();
        auto* d = Visible<frmTORVAParm>();
        if (!d) return nullptr;
        QApplication::setActiveWindow(d);
        // Converts feet to metres for a metric project with ten significant digits. For example,
        // 500 ft gives 152.4 and 6 ft gives 1.8288.
        const auto len = [metric](double ft) { return QString::number(metric ? ft * 0.3048 : ft, 'g', 10); };
        auto* entries = qobject_cast<QComboBox*>(d->Control("Combo1"));
        entries->setCurrentIndex(entries->findText("4"));
        Type(*d, "txtEntryHeight", len(6));
        Type(*d, "txtDepthCover", len(500));
        Type(*d, "txtEntryWidth", len(20));
        Type(*d, "txtXcutSpacing", len(80));
        // Indices 1 to 3 hold one center each, the three gaps between the four entries chosen
        // above.
        for (int i = 1; i <= 3; ++i) Type(*d, "txtEntryCenters", len(80), i);
        // The standard in situ coal strength in the project's unit (the engine input carries it).
        Type(*d, "txtCoalStrength", metric ? "6.21" : "900");
        // A real click, unlike setChecked, runs the box's click handling, which is what opens the
        // Multiple Seam inputs.
        QTest::mouseClick(d->findChild<QCheckBox*>("chkMultiple"), Qt::LeftButton);
        d->findChild<QCheckBox*>("chkTULKManual1")->setChecked(true);
        Type(*d, "txtTULK", "50");
        Type(*d, "txtInter", len(100));
        Type(*d, "txtSeam", len(6));
        Type(*d, "txtGobWidth", len(600));
        return d;
    }

    // Declared first, so it exists before print is built from its path and outlives every member
    // that writes into it.
    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    UserFolders folders;
    test::FakeStressEngine fake;
    // Built from folders and the engine that fake returns, both declared above it, as member
    // initialisation follows declaration order.
    MultiSeamContext run{folders, fake.Engine(), {}};
    PimoTabShared tabs;
    GridColors colors;
    std::unique_ptr<TORVA_Engine> engine;
    std::unique_ptr<GAFE_Engine> gafe;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MultiSeamRoad, ResultsRunsTheEngineAndOpensTheMultipleSeamPage) {
    frmTORVAParm* d = OpenAndFill(false);
    ASSERT_NE(d, nullptr);
    // Clears the box's record, so only messages raised by Results are counted below.
    box.shown.clear();
    QTest::mouseClick(d->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();
    // Any message at all fails the test, and each one is reported with its prompt.
    for (const auto& m : box.shown) ADD_FAILURE() << "unexpected message: " << m.prompt;

    auto* results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(fake.inputs.size(), 1u);
    EXPECT_EQ(project.OutBufLast, 4);
    EXPECT_EQ(results->CurrentPage(), 1);
    auto* text = results->findChild<QPlainTextEdit*>("RichTextBox1");
    EXPECT_TRUE(text->toPlainText().contains("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"));
    // The dialog stays disabled while its results window is open. It is enabled again once that
    // window closes.
    EXPECT_FALSE(d->isEnabled());
    const QString progress = d->txtProgress()->toPlainText();
    EXPECT_TRUE(progress.startsWith("Checking parameters ...\n")) << progress.toStdString();
    EXPECT_TRUE(progress.contains("Invoking Multiple Seam Calculations ..."));
    // The run's working temp file is removed once the run has finished.
    EXPECT_FALSE(std::filesystem::exists(folders.WorkTempFile()));
    // The run's layout grid reaches the results window.
    auto* viewGrid = results->findChild<QPushButton*>("cmdViewGrid");
    ASSERT_NE(viewGrid, nullptr);
    EXPECT_TRUE(viewGrid->isVisible() && viewGrid->isEnabled());
    test::SaveSnapshot(*results, "multi_seam_results_page1");

    results->close();
    QApplication::processEvents();
    EXPECT_TRUE(d->isEnabled());
}

TEST_F(MultiSeamRoad, AFailingEngineGivesTheMetricDialogBack) {
    // Makes the project metric before the dialog opens, so OpenAndFill types metre values.
    project.Units = 1;
    frmTORVAParm* d = OpenAndFill(true);
    ASSERT_NE(d, nullptr);
    // Makes the engine's run fail. The test then expects exactly one message box and no results
    // window.
    fake.code = 12;
    box.shown.clear();
    QTest::mouseClick(d->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Error in Solution Module: SOR-> Maximum Number of Iterations Reached");
    EXPECT_EQ(Visible<ResultsWindow>(), nullptr);
    EXPECT_TRUE(d->isEnabled());
    // The failed run leaves the project metric and keeps the typed values in metres. For example,
    // 500 ft is stored as 152.4 and 100 ft as 30.48.
    EXPECT_EQ(project.Units, 1);
    EXPECT_NEAR(project.work.WorkTORVA.DepthCover, 500 * 0.3048, 1e-6);
    EXPECT_NEAR(project.work.WorkPIMO1.Interburden, 100 * 0.3048, 1e-4);
    EXPECT_TRUE(d->txtProgress()->toPlainText().contains("Calculations aborted ..."));
    EXPECT_FALSE(std::filesystem::exists(folders.WorkTempFile()));
    // The engine saw the panel in feet.
    ASSERT_EQ(fake.inputs.size(), 1u);
    // The engine input holds 500, the depth in feet, although the project holds 152.4 m. The run
    // converts lengths before it calls the engine.
    EXPECT_NE(fake.inputs[0].find(",500,"), std::string::npos) << fake.inputs[0];
    // ... and the project's 6.21 MPa as psi on line 4, after the pillars' width.
    EXPECT_NE(fake.inputs[0].find(",900.6841,90,"), std::string::npos);
}

// The gate-road dialog: its Multiple Seam tab opens once "Multiple seam" is ticked, and Results
// runs the multiple-seam analysis into the gate-road results window.
TEST_F(MultiSeamRoad, GateRoadDialogRunsTheMultipleSeamAnalysis) {
    // Both the saved and the working header get the same value, so the two copies agree before the
    // dialog opens.
    project.proj.ProjHeader.Mining = project.work.WorkHeader.Mining = 1;
    // Menu index 2 brings up the gate-road dialog, frmGAFEParm.
    window->mnuEditItem_Click(2);
    QApplication::processEvents();
    auto* d = Visible<frmGAFEParm>();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    auto* entries = qobject_cast<QComboBox*>(d->Control("Combo1"));
    // Three entries take two centers, typed at indices 1 and 2.
    entries->setCurrentIndex(entries->findText("3"));
    Type(*d, "txtEntryHeight", "7");
    Type(*d, "txtDepthCover", "900");
    Type(*d, "txtEntryWidth", "20");
    Type(*d, "txtXcutSpacing", "100");
    Type(*d, "txtEntryCenters", "80", 1);
    Type(*d, "txtEntryCenters", "100", 2);
    // Tab 3, the Multiple Seam tab, stays disabled until "Multiple seam" is ticked.
    EXPECT_FALSE(d->SSTab1()->isTabEnabled(3));
    QTest::mouseClick(d->findChild<QCheckBox*>("chkMultiple"), Qt::LeftButton);
    ASSERT_TRUE(d->SSTab1()->isTabEnabled(3));
    d->SSTab1()->setCurrentIndex(3);
    auto* manual = d->findChild<QCheckBox*>("chkTULKManual2");
    // Clicks only when the box is unchecked, because a click toggles and would otherwise clear a
    // box that was already set.
    if (!manual->isChecked()) QTest::mouseClick(manual, Qt::LeftButton);
    Type(*d, "txtTULK2", "50");
    Type(*d, "txtInter", "100");
    Type(*d, "txtSeam", "6");
    Type(*d, "txtGobWidth", "600");
    EXPECT_EQ(tabs.LargeViewIndex, 0) << "the gate-road sketch of the active seam over a gob-solid layout";
    test::SaveSnapshot(*d, "gafe_multi_seam_tab");

    box.shown.clear();
    QTest::mouseClick(d->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();
    for (const auto& m : box.shown) ADD_FAILURE() << "unexpected message: " << m.prompt;

    auto* results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->objectName(), "frmResTxtPltGAFE");
    EXPECT_EQ(fake.inputs.size(), 1u);
    EXPECT_EQ(project.OutBufLast, 4);
    // This project is in feet, so the typed 100 and 50 are stored unchanged.
    EXPECT_EQ(project.work.WorkPIMO2.Interburden, 100);
    EXPECT_EQ(project.work.WorkPIMO2.TULK, 50);
    EXPECT_EQ(results->CurrentPage(), 1);
    auto* text = results->findChild<QPlainTextEdit*>("RichTextBox1");
    EXPECT_TRUE(text->toPlainText().contains("[MULTIPLE SEAM PILLAR STABILITY FACTORS]"));
    EXPECT_FALSE(d->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(folders.WorkTempFile()));
    EXPECT_TRUE(results->findChild<QPushButton*>("cmdViewGrid")->isEnabled()) << "the run's layout grid is handed over";
    test::SaveSnapshot(*results, "gafe_multi_seam_results_page1");

    results->close();
    QApplication::processEvents();
    EXPECT_TRUE(d->isEnabled());
}

}  // namespace
