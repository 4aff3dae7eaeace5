// The graph window driven as a user would, over a hand-filled graph table: curves, titles,
// legend, the point under the pointer, print, copy, export, the read-back of its format, giving
// the main window back, the results window that opens it, and renders of each kind of graph.
#include <QClipboard>
#include <QGroupBox>
#include <QLegend>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>

#include "graph_window_fixture.h"
#include "support/escape_key.h"
#include "support/menu_texts.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Opens graph 0 over the sweep that FillSweep writes into the fixture's table, then checks the
// window's identity, the two curves, their colours and points, and the format drawn when no
// settings file exists.
TEST_F(GraphWindowFixture, DrawsTheSweepWithTitlesLegendAndTheDefaultFormat) {
    FillSweep();
    GraphWindow& w = Open(0);
    EXPECT_EQ(w.objectName(), "frmGraphTORVA");
    EXPECT_EQ(w.windowTitle(), "Graph");
    EXPECT_EQ(w.parentWidget(), nullptr) << "shown without an owner";
    EXPECT_EQ(settings.graph.CurrentGraph, 0);
    EXPECT_EQ(settings.graph.SeriesCount, 2);

    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 2);
    EXPECT_EQ(curves[0]->name(), "Development");
    EXPECT_EQ(curves[1]->name(), "Retreat") << "the legend text loses its blanks";
    EXPECT_EQ(curves[0]->color(), QColor(0, 0, 255));
    EXPECT_EQ(curves[1]->color(), QColor(205, 92, 92));
    ASSERT_EQ(curves[0]->count(), 6);
    // Both curves have six points here, so at(2) is the third point of Development and at(5) is
    // the last of Retreat; QPointF compares its coordinates fuzzily, so the float literals still
    // match.
    EXPECT_EQ(curves[0]->at(2), QPointF(585, 1.5f));
    EXPECT_EQ(curves[1]->at(5), QPointF(975, 0.9f));
    EXPECT_TRUE(w.Chart()->legend()->isVisible());

    // No settings file: the default header, titles, no grid, lines with symbols of size 5.
    EXPECT_EQ(w.Chart()->title(), "KESP");
    EXPECT_EQ(Axis(Qt::Horizontal)->titleText(), "Depth of Cover (ft)");
    EXPECT_EQ(Axis(Qt::Vertical)->titleText(), "Stability Factor");
    EXPECT_FALSE(Axis(Qt::Horizontal)->isGridLineVisible());
    EXPECT_FALSE(Axis(Qt::Vertical)->isGridLineVisible());
    auto* line = qobject_cast<QLineSeries*>(curves[0]);
    ASSERT_NE(line, nullptr);
    // Lines with their points shown are the default style; the symbol size is read from the
    // window's ChartState, not from the series.
    EXPECT_TRUE(line->pointsVisible());
    EXPECT_EQ(line->pen().width(), 3);
    EXPECT_EQ(w.ChartState().symbolSize, 5);

    // The same window draws the next graph; a development panel has its one curve.
    project.work.WorkTORVA.LoadingCondition = 0;
    // The table is refilled before GraphInit and DrawCurve, because DrawCurve rebuilds the curves
    // from the table and Curves() is read again afterwards.
    FillSweep(GraphCode::GraphSFvsEntryHeight, 1);
    w.GraphInit(1);
    w.DrawCurve();
    EXPECT_EQ(Curves().size(), 1);
    EXPECT_EQ(Axis(Qt::Horizontal)->titleText(), "Entry Height (ft)");

    // A metric project draws its titles in metres.
    project.Units = 1;
    // Only GraphInit is called again here, so the axis titles and their units come from GraphInit
    // and not from DrawCurve.
    w.GraphInit(1);
    EXPECT_EQ(Axis(Qt::Horizontal)->titleText(), "Entry Height (m)");
}

TEST_F(GraphWindowFixture, PointIdShowsThePointUnderThePointer) {
    FillSweep();
    GraphWindow& w = Open(0);
    // PointOnView counts from one: series 1, point 3 is the Development point at x 585 with value
    // 1.5, checked above as curves[0]->at(2).
    const auto at = w.PointOnView(1, 3);
    ASSERT_TRUE(at.has_value());
    // An offset of (1, 2) still finds the point, while (12, 0) below does not, so the pick
    // tolerates a few pixels but not twelve.
    MoveTo(*at + QPoint(1, 2));
    EXPECT_EQ(Label("lblSF"), "1.50");
    EXPECT_EQ(Label("lblX"), "585.00");
    EXPECT_EQ(Label("lblCurve"), "Development");
    EXPECT_EQ(w.ChartView()->viewport()->cursor().shape(), Qt::CrossCursor);

    // Away from every point, and outside the plot: the labels stay, the pointer is the default.
    MoveTo(*at + QPoint(12, 0));
    EXPECT_EQ(Label("lblSF"), "1.50");
    EXPECT_EQ(w.ChartView()->viewport()->cursor().shape(), Qt::ArrowCursor);
    MoveTo(QPoint(2, 2));
    EXPECT_EQ(Label("lblX"), "585.00");

    // With "Point ID" unchecked the frame hides, the chart stays where it was and the labels
    // still follow the pointer.
    const QRect chartPlace = w.ChartView()->geometry();
    // GraphOptionsItem_0 is the first Options entry, "Point ID"; triggering it a second time shows
    // the frame again.
    Trigger("GraphOptionsItem_0");
    EXPECT_FALSE(w.findChild<QGroupBox*>("Frame1")->isVisible());
    // The events are run first so that any relayout caused by hiding the frame has happened before
    // the chart's geometry is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ChartView()->geometry(), chartPlace);
    // Series 2, point 6 is the last Retreat point, with value 0.90.
    MoveTo(*w.PointOnView(2, 6));
    EXPECT_EQ(Label("lblCurve"), "Retreat");
    EXPECT_EQ(Label("lblSF"), "0.90");
    Trigger("GraphOptionsItem_0");
    EXPECT_TRUE(w.findChild<QGroupBox*>("Frame1")->isVisible());
}

TEST_F(GraphWindowFixture, PrintCopyAndExportGoThroughTheirServices) {
    FillSweep();
    GraphWindow& w = Open(0);

    // A false dialogOk answers the print dialog with Cancel.
    printing.dialogOk = false;
    Trigger("GraphFileItem_0");
    EXPECT_TRUE(printing.images.empty()) << "Cancel prints nothing";
    EXPECT_FALSE(HistoryHas("Printing Graph"));
    printing.dialogOk = true;
    Trigger("GraphFileItem_0");
    ASSERT_EQ(printing.images.size(), 1u);
    // The printed image is taken at device pixels; for example, an 800 x 600 view with a device
    // pixel ratio of 2 gives a 1600 x 1200 image.
    EXPECT_EQ(printing.images[0].size(), w.ChartView()->size() * w.ChartView()->devicePixelRatio());
    EXPECT_TRUE(HistoryHas("Printing Graph"));
    EXPECT_TRUE(HistoryHas("Printed to /home/user/KESP/graph.pdf"));
    // A printer failure is reported, not swallowed.
    printing.failures = 1;
    box.answers = {mb::AnsCancel};
    Trigger("GraphFileItem_0");
    ASSERT_FALSE(box.shown.empty());
    EXPECT_NE(box.shown.back().prompt.find("Printer error"), std::string::npos);
    EXPECT_EQ(printing.images.size(), 1u);

    QApplication::clipboard()->clear();
    Trigger("GraphEditItem_0");
    // Copy puts an image of the same size as the printed one on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image().size(), printing.images[0].size());

    // Export: the file dialog names the workbook; Cancel exports nothing.
    box.shown.clear();
    // An empty answer from the file dialog is the Cancel case.
    files.answers = {""};
    // GraphFileItem_2 is "Export to Excel", because the separator after Print takes index 1 in the
    // File menu.
    Trigger("GraphFileItem_2");
    EXPECT_TRUE(exports.empty());
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].mode, FileDialogService::SaveAs);
    EXPECT_EQ(files.requests[0].defaultExtension, "xlsx");
    EXPECT_TRUE(files.requests[0].confirmOverwrite);
    EXPECT_TRUE(box.shown.empty());

    files.answers = {"/home/user/KESP/sweep.xlsx"};
    Trigger("GraphFileItem_2");
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].seriesCount, 2);
    EXPECT_EQ(exports[0].chartTitle, "KESP");
    EXPECT_EQ(exports[0].xTitle, "Depth of Cover (ft)");
    EXPECT_EQ(exports[0].yTitle, "Stability Factor");
    EXPECT_EQ(exports[0].path, "/home/user/KESP/sweep.xlsx");
    // The first exported column is compared with the fixture's own table, the one the window was
    // opened over.
    EXPECT_EQ(exports[0].firstColumn, table.Values[0]) << "the run's own table";
    ASSERT_EQ(box.shown.size(), 1u);
    // The confirmation names the series count, here two.
    EXPECT_EQ(box.shown[0].prompt, "Exported 2 Curves");

    // A non-empty exportError makes the export fail; the same text must reach both the message box
    // and the history.
    exportError = "The workbook /home/user/KESP/sweep.xlsx could not be written: disk full";
    files.answers = {"/home/user/KESP/sweep.xlsx"};
    Trigger("GraphFileItem_2");
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].prompt, exportError);
    EXPECT_TRUE(HistoryHas(exportError));
}

TEST_F(GraphWindowFixture, ReadBackKeepsTheFormatAcrossActivations) {
    FillSweep();
    settings.graph.GraphUnits = 0;
    // The default parameters are set first and GridStyle is set after, so the default does not
    // overwrite it.
    SetDefaultGraphParms(settings.graph, settings.graphDefaults, 0);
    settings.graph.GridStyle = 1;
    GraphWindow& w = Open(0);
    EXPECT_TRUE(Axis(Qt::Vertical)->isGridLineVisible()) << "grid style 1 draws horizontal lines";
    EXPECT_FALSE(Axis(Qt::Horizontal)->isGridLineVisible());

    QWidget other;
    other.show();
    // Three rounds of losing and regaining focus, each followed by ReadBack and ApplyFormat, must
    // leave the grid style unchanged and not drift on a round trip.
    for (int i = 0; i < 3; ++i) {
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        w.ReadBack();
        w.ApplyFormat();
    }
    EXPECT_EQ(settings.graph.GridStyle, 1);
    EXPECT_TRUE(Axis(Qt::Vertical)->isGridLineVisible());

    // What the chart shows is what the settings keep: an axis title set on the chart.
    Axis(Qt::Horizontal)->setTitleText("Cover over the panel (ft)");
    // ReadBack copies what the chart shows into the settings, including a title edited directly on
    // the axis.
    w.ReadBack();
    EXPECT_EQ(settings.graph.XAxisTitle[0], "Cover over the panel (ft)");
    EXPECT_EQ(settings.graph.CurveLegend, 1);
    EXPECT_EQ(settings.graph.SymbolSize, 5);
}

TEST_F(GraphWindowFixture, ClosingGivesTheMainWindowBackUnlessTheInputDialogHoldsIt) {
    FillSweep();
    QWidget dialog;
    dialog.show();
    mainWindow.setEnabled(false);
    // The visible dialog passed to Open is the input dialog; while it is shown, closing the graph
    // window leaves the main window disabled.
    Open(0, &dialog).close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(mainWindow.isEnabled()) << "the input dialog still holds the main window";

    dialog.hide();
    Open(0, &dialog);
    // GraphFileItem_4 is E&xit, counting both separators; with the dialog hidden it enables the
    // main window again.
    Trigger("GraphFileItem_4");  // E&xit
    EXPECT_TRUE(mainWindow.isEnabled());
    // The fixture's window is a guarded pointer, so it reads null once the window has been
    // deleted.
    EXPECT_EQ(window, nullptr) << "the window is unloaded";
}

TEST_F(GraphWindowFixture, EscClosesTheWindowAlsoAfterAMenu) {
    FillSweep();
    // Each pass opens a fresh window, because the pass before it has unloaded its own.
    for (const bool menuFirst : {false, true}) {
        GraphWindow& w = Open();
        QApplication::setActiveWindow(&w);
        if (menuFirst) {
            ASSERT_TRUE(OpenAndCloseFirstMenu(w));
        }
        PressEscape(w);
        EXPECT_EQ(window, nullptr) << (menuFirst ? "after its File menu" : "at once");
        EXPECT_TRUE(mainWindow.isEnabled());
    }
}

TEST_F(GraphWindowFixture, TheGafeWindowIsTheTwinWithItsOwnCurveRule) {
    project.work.WorkGAFE.LoadingCondition = 3;
    project.work.WorkGAFE.SideGob1.Extent = 1000;
    FillSweep(GraphCode::GraphCIBvsDepth, 4);
    // Graph 5 is opened with the GAFE method, and the window's object name follows that method.
    GraphWindow& w = Open(5, nullptr, ResultsMethod::GAFE);
    EXPECT_EQ(w.objectName(), "frmGraphGAFE");
    EXPECT_EQ(Curves().size(), 2) << "the gate-road critical interburden has two curves";
    // Setting MultiSeam changes the curve rule; the GAFE-specific init and draw calls redraw the
    // same window.
    project.work.WorkGAFE.MultiSeam = 1;
    FillSweep(GraphCode::GraphSFvsDepth, 2);
    w.GAFE_GraphInit(0);
    w.GAFE_DrawCurve();
    EXPECT_EQ(Curves().size(), 1) << "a multiple-seam gate road has one stability-factor curve";
}

TEST_F(GraphWindowFixture, TheWindowKeepsItsSmallestSize) {
    FillSweep();
    GraphWindow& w = Open(0);
    // A resize below the minimum is held at 267 in each direction.
    w.resize(100, 100);
    EXPECT_GE(w.width(), 267);
    EXPECT_GE(w.height(), 267);
}

TEST_F(GraphWindowFixture, RendersOfEachKindOfGraph) {
    // Each kind gives the graph code, the curve argument passed to FillSweep, the loading
    // condition, the grid and graph styles, and the curve count expected.
    struct Kind {
        const char* name;
        GraphCode code;
        int filled;
        std::int16_t loading;
        std::int16_t gridStyle;
        std::int16_t graphStyle;
        int curves;
    };
    // The first two rows differ only in loading and grid style: the same code gives one curve with
    // loading 0 and two curves with loading 1.
    const Kind kinds[] = {
        {"graph_sweep_1_series", GraphCode::GraphSFvsDepth, 2, 0, 0, 3, 1},
        {"graph_sweep_2_series", GraphCode::GraphSFvsDepth, 2, 1, 3, 3, 2},
        {"graph_sweep_4_series", GraphCode::GraphCIBvsDepth, 4, 1, 1, 3, 4},
        {"graph_sweep_symbols_only", GraphCode::GraphSFvsCrosscutSpacing, 2, 1, 2, 2, 2},
    };
    for (const Kind& k : kinds) {
        FillSweep(k.code, k.filled);
        project.work.WorkTORVA.LoadingCondition = k.loading;
        SetDefaultGraphParms(settings.graph, settings.graphDefaults, 0);
        settings.graph.GridStyle = k.gridStyle;
        settings.graph.GraphStyle = k.graphStyle;
        // The graph number passed to Open is the integer value of the GraphCode.
        GraphWindow& w = Open(static_cast<int>(k.code));
        ASSERT_EQ(Curves().size(), k.curves) << k.name;
        // Graph style 2 draws symbols only, as scatter series.
        if (k.graphStyle == 2) {
            EXPECT_NE(qobject_cast<QScatterSeries*>(Curves()[0]), nullptr);
        }
        SaveSnapshot(w, k.name);
        // Deleting the window before the next Open leaves one graph window at a time, and the
        // guarded pointer reads null afterwards.
        delete window.data();
    }
    FillProfile();
    SetDefaultGraphParms(settings.graph, settings.graphDefaults, 0);
    settings.graph.GraphStyle = 1;
    GraphWindow& w = Open(static_cast<int>(GraphCode::GraphStressProfile));
    ASSERT_EQ(Curves().size(), 2);
    // Each profile curve from FillProfile has 120 points.
    EXPECT_EQ(Curves()[0]->count(), 120);
    EXPECT_EQ(Axis(Qt::Vertical)->titleText(), "Vertical Stress (psi)");
    SaveSnapshot(w, "graph_profile");
}

// ---- the results window that opens the graph window

struct ResultsGraphFixture : GraphWindowFixture {
    // The owner widget passed to every ResultsWindow this fixture opens.
    QWidget owner;
    // The graph codes handed to the sweep, in the order they were picked.
    std::vector<int> swept;

    std::unique_ptr<ResultsWindow> OpenResults(QWidget* parent = nullptr) {
        // Seven output buffers with the first four filled, and OutBufLast set to 3, the index of
        // the last filled one.
        project.OutBuf = {"echo\r\n", "stability\r\n", "system\r\n", "parameters\r\n", "", "", ""};
        project.OutBufLast = 3;
        auto r = std::make_unique<ResultsWindow>(ResultsMethod::TORVA, project, settings, messages, printing, &owner,
                                                 &mainWindow, parent);
        r->show();
        return r;
    }
    // Shows the graph list and emits the click for the chosen row; setting the current row alone
    // does not run the sweep.
    void PickGraph(ResultsWindow& r, int row) {
        r.findChild<QPushButton*>("cmdGraph")->click();
        auto* list = r.findChild<QListWidget*>("lstGraphs");
        ASSERT_TRUE(list->isVisible());
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
        QCoreApplication::processEvents();
    }
};

TEST_F(ResultsGraphFixture, GenerateGraphsOpensAndReusesTheGraphWindow) {
    auto results = OpenResults();
    auto* cmdGraph = results->findChild<QPushButton*>("cmdGraph");
    // Generate stays disabled until a parametric graph handler is set.
    EXPECT_FALSE(cmdGraph->isEnabled()) << "no sweep yet";

    // The sweep arrives after the window was made, as the run session gives it.
    results->SetGraphServices(Services());
    // The handler records the code, fills two curves for it, and hands the table back to the
    // window through ShowGraph.
    results->SetParametricGraph([this](int code, ResultsWindow& r) {
        swept.push_back(code);
        FillSweep(static_cast<GraphCode>(code), 2);
        r.ShowGraph(static_cast<GraphCode>(code), table);
    });
    EXPECT_TRUE(cmdGraph->isEnabled());

    PickGraph(*results, 0);
    ASSERT_EQ(swept, std::vector<int>{0});
    // Guarded, so that deletion of the graph window by the results window can be seen afterwards.
    QPointer<GraphWindow> graph = results->Graph();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->parentWidget(), nullptr);
    EXPECT_EQ(graph->SeriesShown(), 2);

    // Row 2 gives code 2, crosscut spacing, drawn in the window already loaded.
    PickGraph(*results, 2);
    EXPECT_EQ(swept, (std::vector<int>{0, 2}));
    EXPECT_EQ(results->Graph(), graph.data()) << "the loaded window is reused";
    EXPECT_EQ(qobject_cast<QValueAxis*>(graph->Chart()->axes(Qt::Horizontal).first())->titleText(),
              "Crosscut Spacing (ft)");

    results->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph, nullptr) << "closing the results window unloads its graph window";
}

TEST_F(ResultsGraphFixture, AResultsWindowStaysUsableWhenItsLoadDisablesTheMainWindow) {
    // The main window enabled (as a closed graph window used to leave it) and the results
    // window its child: disabling the main window must not disable the results window.
    mainWindow.show();
    // The results window is a child of the main window, which its loading disables; the results
    // window must still answer its own buttons.
    auto results = OpenResults(&mainWindow);
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(results->isEnabled());
    // Command4 still responds and moves the window to page 2.
    results->findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(results->CurrentPage(), 2);
}

}  // namespace

namespace {

// Menu captions in order, with "-" for each separator; the trailing blank in "Copy " is part of
// the expected caption.
TEST_F(GraphWindowFixture, MenusCarryTheirCaptions) {
    GraphWindow& w = Open();
    const QStringList expected = {"&File",
                                  "&File > &Print",
                                  "&File > -",
                                  "&File > Export to Excel",
                                  "&File > -",
                                  "&File > E&xit",
                                  "&Edit",
                                  "&Edit > Copy ",
                                  "&Options",
                                  "&Options > Point ID",
                                  "&Options > Basic &Options"};
    EXPECT_EQ(kesp::testing::MenuTexts(*w.menuBar()), expected);
}

}  // namespace
