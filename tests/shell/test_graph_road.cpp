// The graphs through the real windows, parented as the program parents them: the main window,
// the room-and-pillar dialog over it, the results window of a run, the graph window of a sweep;
// "Generate Graphs", the windows' enabled states as graph windows come and go, and the path the
// report's page 3 names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "engines/torva_engine.h"
#include "input/frmTORVAParm.h"
#include "plan/PlanWindow.h"
#include "results/GraphWindow.h"
#include "results/ResultsWindow.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

using test::Visible;

class GraphRoadTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        InitGraphDefaults(settings);
        SetGraphDefaults(settings, "KESP");
        engine = std::make_unique<TORVA_Engine>(project, settings, messages);
        window = std::make_unique<MainWindow>(project, settings, messages);
        GraphWiring graphs;
        graphs.files = &files;
        graphs.exportWorkbook = [](const GraphTable&, int, const std::string&, const std::string&, const std::string&,
                                   const std::string&) { return std::string(); };
        window->SetWindows(ConnectWindows(
            *window, project, settings, messages, printing, engine.get(),
            [this](int section) { written.push_back(section); }, nullptr, {}, graphs));
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    void TearDown() override { test::CloseMainWindow(window); }

    // Input > Room and Pillar Parameters, a 4-entry development panel, Results.
    frmTORVAParm* OpenDialogAndRun() {
        window->mnuEditItem_Click(1);
        QApplication::processEvents();
        auto* dialog = Visible<frmTORVAParm>();
        if (!dialog) return nullptr;
        QApplication::setActiveWindow(dialog);
        auto* entries = qobject_cast<QComboBox*>(dialog->Control("Combo1"));
        entries->setCurrentIndex(entries->findText("4"));
        test::TypeInto(*dialog, "txtEntryHeight", "6");
        test::TypeInto(*dialog, "txtDepthCover", "500");
        test::TypeInto(*dialog, "txtEntryWidth", "20");
        test::TypeInto(*dialog, "txtXcutSpacing", "80");
        for (int i = 1; i <= 3; ++i) test::TypeInto(*dialog, "txtEntryCenters", "80", i);
        Run(*dialog);
        return dialog;
    }
    static void Run(frmTORVAParm& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
        QApplication::processEvents();
    }
    // "Generate Graphs", then the list's entry `row`.
    static void PickGraph(ResultsWindow& results, int row) {
        auto* cmdGraph = results.findChild<QPushButton*>("cmdGraph");
        ASSERT_TRUE(cmdGraph->isEnabled()) << "Generate Graphs";
        QTest::mouseClick(cmdGraph, Qt::LeftButton);
        auto* list = results.findChild<QListWidget*>("lstGraphs");
        ASSERT_TRUE(list->isVisible());
        const QRect item = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QApplication::processEvents();
    }
    // The window can be worked: a click on its next- or previous-page button turns the page.
    static bool TakesInput(ResultsWindow& results) {
        const int page = results.CurrentPage();
        auto* button = results.findChild<QPushButton*>(page > 1 ? "Command5" : "Command4");
        QTest::mouseClick(button, Qt::LeftButton);
        const bool turned = results.CurrentPage() != page;
        if (turned)
            QTest::mouseClick(results.findChild<QPushButton*>(page > 1 ? "Command4" : "Command5"), Qt::LeftButton);
        return turned && results.isEnabled();
    }

    std::vector<int> written;
    test::ScriptedDialogs files;
    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<TORVA_Engine> engine;
    std::unique_ptr<MainWindow> window;
};

TEST_F(GraphRoadTest, GraphWindowsComeAndGoWithoutDeadWindows) {
    frmTORVAParm* dialog = OpenDialogAndRun();
    ASSERT_NE(dialog, nullptr);
    QPointer<ResultsWindow> results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_EQ(results->parentWidget(), window.get());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(dialog->isEnabled()) << "the dialog waits for its results window";

    // "Generate Graphs" is offered although the sweep reached the window after it was made; the
    // dialog's run controller sweeps the depth of cover through six runs.
    PickGraph(*results, 0);
    QPointer<GraphWindow> graph = Visible<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->objectName(), "frmGraphTORVA");
    EXPECT_EQ(graph->parentWidget(), nullptr);
    EXPECT_EQ(graph->SeriesShown(), 1) << "a development panel: one curve";
    EXPECT_EQ(graph->Table().Code, GraphCode::GraphSFvsDepth);
    EXPECT_EQ(graph->Table().PointCount, 6);
    EXPECT_FLOAT_EQ(graph->Table().At(0, 1), 250.0f) << "half the depth of cover";
    EXPECT_TRUE(graph->isEnabled());
    test::SaveSnapshot(*graph, "road_graph_window");

    // Closing the graph window: the dialog still holds the main window; the results window
    // takes input and offers the next graph.
    graph->close();
    QApplication::processEvents();
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_TRUE(TakesInput(*results));
    PickGraph(*results, 1);
    graph = Visible<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Table().Code, GraphCode::GraphSFvsEntryHeight);

    // Closing the results window unloads the graph window and gives the dialog back.
    results->close();
    QApplication::processEvents();
    EXPECT_EQ(graph, nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(window->isEnabled()) << "the main window waits for the dialog";

    // A second run: its results window takes input, and so does the dialog afterwards.
    QApplication::setActiveWindow(dialog);
    Run(*dialog);
    results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(TakesInput(*results));
    PickGraph(*results, 0);
    graph = Visible<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    graph->close();
    QApplication::processEvents();
    EXPECT_TRUE(TakesInput(*results));
    results->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->findChild<QPushButton*>("cmdResults")->isEnabled());
}

TEST_F(GraphRoadTest, ThePathPageThreeNamesShowsTheLoadBearingCapacity) {
    ASSERT_EQ(settings.options.PrintPlotReminder, 1);
    frmTORVAParm* dialog = OpenDialogAndRun();
    ASSERT_NE(dialog, nullptr);
    ResultsWindow* results = Visible<ResultsWindow>();
    ASSERT_NE(results, nullptr);

    // Page 3 names the path.
    const QString page3 = QString::fromStdString(project.OutBuf[3]);
    const auto m = QRegularExpression("select '([^']+)'").match(page3);
    ASSERT_TRUE(m.hasMatch()) << project.OutBuf[3];
    const QStringList path = m.captured(1).split("->");
    ASSERT_EQ(path.size(), 3);
    auto plain = [](QString caption) { return caption.remove('&'); };

    // A graph window came and went first, as on the user's way.
    PickGraph(*results, 0);
    ASSERT_NE(Visible<GraphWindow>(), nullptr);
    Visible<GraphWindow>()->close();
    QApplication::processEvents();

    // The button of the first step, the menu of the second, the item of the third.
    QPushButton* button = nullptr;
    for (auto* b : results->findChildren<QPushButton*>())
        if (b->isVisible() && plain(b->text()) == path[0]) button = b;
    ASSERT_NE(button, nullptr) << path[0].toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    auto* plots = results->findChild<PlanWindow*>("frmPictureTORVA");
    ASSERT_NE(plots, nullptr);
    ASSERT_TRUE(plots->isEnabled());
    QAction* item = nullptr;
    for (QAction* menu : plots->menuBar()->actions())
        if (menu->menu() && plain(menu->text()) == path[1])
            for (QAction* a : menu->menu()->actions())
                if (plain(a->text()) == path[2]) item = a;
    ASSERT_NE(item, nullptr) << m.captured(1).toStdString();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(plots->PlotType(), PlanPlotType::LoadBearingCapacity);
    EXPECT_TRUE(item->isChecked());
    EXPECT_GT(engine->Pillar.PillarLBC[1], 0);
    test::SaveSnapshot(*plots, "road_plots_load_bearing_capacity");
    plots->close();
    QApplication::processEvents();
    EXPECT_TRUE(TakesInput(*results));
}

}  // namespace
