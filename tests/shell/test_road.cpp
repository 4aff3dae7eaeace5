// One whole road through the real windows: a new project, its description, the room-and-pillar
// dialog, typed inputs, Results, and the report in the results window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engines/torva_engine.h"
#include "engines/torva_pages.h"
#include "input/DescDialog.h"
#include "input/frmTORVAParm.h"
#include "results/ResultsWindow.h"
#include "plan/PlanWindow.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

using test::Visible;

// Fixture for one full run through the real windows: an engine is wired into the main window, and
// printing goes through a scripted print service that writes into a temporary directory.
class RoadTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        // The engine is made before the window because ConnectWindows takes its pointer.
        engine = std::make_unique<TORVA_Engine>(project, settings, messages);
        window = std::make_unique<MainWindow>(project, settings, messages);
        // Windows are connected before Load, and the settings-write hook is a no-op here, so no
        // write is recorded.
        window->SetWindows(ConnectWindows(*window, project, settings, messages, printing, engine.get(), [](int) {}));
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    void TearDown() override { test::CloseMainWindow(window); }

    void Type(frmTORVAParm& d, const char* name, const QString& text, int index = 0) {
        test::TypeInto(d, name, text, index);
    }

    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<TORVA_Engine> engine;
    std::unique_ptr<MainWindow> window;
};

TEST_F(RoadTest, NewProjectToTheStabilityPage) {
    // Input > Project Description: a title, then "Next Form".
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<DescDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("Text1")->setText("North mains development");
        d->Accept(true);
    });
    window->mnuEditItem_Click(0);
    // The parameter dialog opens only after the description dialog is gone and events have run.
    QApplication::processEvents();
    auto* dialog = Visible<frmTORVAParm>();
    ASSERT_NE(dialog, nullptr) << "Next Form opens the room-and-pillar dialog";
    // Makes the dialog the active window before Type drives its boxes.
    QApplication::setActiveWindow(dialog);

    // A 4-entry panel: 6 ft seam under 500 ft, 20 ft entries, 80 ft centres and crosscuts.
    auto* entries = qobject_cast<QComboBox*>(dialog->Control("Combo1"));
    ASSERT_NE(entries, nullptr);
    entries->setCurrentIndex(entries->findText("4"));
    Type(*dialog, "txtEntryHeight", "6");
    Type(*dialog, "txtDepthCover", "500");
    Type(*dialog, "txtEntryWidth", "20");
    Type(*dialog, "txtXcutSpacing", "80");
    // Four entries have three spaces between centres, so centre boxes 1 to 3 each get 80.
    for (int i = 1; i <= 3; ++i) Type(*dialog, "txtEntryCenters", "80", i);
    test::SaveSnapshot(*dialog, "road_parameter_dialog");

    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();
    // The run is expected to show no message box; any that appeared is reported with its prompt.
    for (const auto& m : box.shown) ADD_FAILURE() << "unexpected message: " << m.prompt;

    auto* results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr) << "Results opens the results window";
    EXPECT_FALSE(dialog->isEnabled()) << "the dialog waits for the results window";
    // OutBufLast 3 means report pages 0 to 3, which is why the clipboard check below joins four
    // buffers.
    EXPECT_EQ(project.OutBufLast, 3);
    EXPECT_EQ(results->CurrentPage(), 1);
    auto* text = results->findChild<QPlainTextEdit*>("RichTextBox1");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().startsWith("[KESP Output]"));
    EXPECT_TRUE(text->toPlainText().contains("[SINGLE SEAM PILLAR SYSTEM STABILITY FACTORS]"));
    test::SaveSnapshot(*results, "road_results_page1");

    // The page is the engine's own stability page for the typed mine.
    {
        // Recomputes page 1 from a copy of the same project with its own engine, then compares it
        // with what the window's run left in OutBuf[1].
        Project same = project;
        TORVA_Engine direct(same, settings, messages);
        ASSERT_TRUE(direct.TORVA_SetInputs());
        direct.TORVA_SolveSingleSeam(false);
        // A separate HistoryLog for this recomputation, so its entries do not land in the
        // fixture's history.
        HistoryLog quiet(settings.app);
        TORVA_Pages pages(same, direct, settings, quiet);
        std::int16_t page = 1;
        pages.TORVA_WriteStabilityPage(page);
        EXPECT_EQ(project.OutBuf[1], same.OutBuf[1]);
    }

    // Page 0 is the echo of the typed inputs.
    results->findChild<QPushButton*>("Command5")->click();
    EXPECT_TRUE(text->toPlainText().contains("North mains development"));
    EXPECT_NE(project.OutBuf[0].find("Depth of Cover"), std::string::npos);

    // Command7 copies every page to the clipboard as one string, pages in order with nothing
    // between them.
    results->findChild<QPushButton*>("Command7")->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              project.OutBuf[0] + project.OutBuf[1] + project.OutBuf[2] + project.OutBuf[3]);

    // Print All goes to the file chosen in the print dialog, and the history says where.
    const QString chosen = dir.filePath("road.pdf");
    // The scripted print dialog answers with this file, so Print All writes a PDF there after one
    // setup and one job.
    print.answers = {chosen};
    results->findChild<QPushButton*>("cmdPrintAll")->click();
    EXPECT_EQ(print.setups, 1);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_GE(test::PdfPageCount(chosen), 2);
    EXPECT_NE(history.Text().find("All pages printed\r\n"), std::string::npos);
    EXPECT_NE(history.Text().find("Printed to " + chosen.toStdString() + "\r\n"), std::string::npos);

    // View Plots: the plan of the run over the waiting results window, labelled with the run's values.
    results->findChild<QPushButton*>("Command9")->click();
    QApplication::processEvents();
    auto* plots = results->findChild<PlanWindow*>("frmPictureTORVA");
    ASSERT_NE(plots, nullptr);
    EXPECT_TRUE(plots->isEnabled());
    EXPECT_FALSE(results->isEnabled());
    EXPECT_EQ(dialog->PlotsFromResults(), 255);
    // Switching to the unit-strength plot needs the engine's pillar strengths; index 1 holds a
    // positive value after the run.
    plots->SetPlotType(PlanPlotType::UnitStrength);
    EXPECT_GT(engine->Pillar.PillarUnitStrength[1], 0);
    test::SaveSnapshot(*plots, "road_plots_unit_strength");
    // Closing the plots enables the results window again, and closing that enables the dialog.
    plots->close();
    QApplication::processEvents();
    EXPECT_TRUE(results->isEnabled());

    results->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isEnabled()) << "closing the results window gives the dialog back";
}

TEST_F(RoadTest, HandSetArchFactorAndBreadthWarnBeforeTheResults) {
    // Edit item 1 opens the parameter dialog directly, without the description dialog.
    window->mnuEditItem_Click(1);
    QApplication::processEvents();
    auto* dialog = Visible<frmTORVAParm>();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    Type(*dialog, "txtEntryHeight", "6");
    Type(*dialog, "txtDepthCover", "500");
    Type(*dialog, "txtEntryWidth", "20");
    Type(*dialog, "txtXcutSpacing", "80");
    Type(*dialog, "txtEntryCenters", "80", 1);
    Type(*dialog, "txtEntryCenters", "80", 2);
    // Clearing these two boxes leads to the two warnings checked below, one for the pressure arch
    // factor and one for breadth.
    for (const char* name : {"chkArch", "chkAMZ"}) {
        auto* box = dialog->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(false);
    }

    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
    QApplication::processEvents();
    // rfind(prefix, 0) == 0 tests that a prompt starts with the prefix; the arch warning must come
    // before the breadth one.
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].prompt.rfind("Warning: The KESP case history data base was analyzed with the Pressure "
                                        "Arch Factor (Fpa)",
                                        0),
              0u);
    EXPECT_EQ(box.shown[1].prompt.rfind("Warning: The KESP case history data base was analyzed with the breadth", 0),
              0u);
    EXPECT_NE(Visible<ResultsWindow>(), nullptr) << "the warnings do not stop the run";
}

}  // namespace
