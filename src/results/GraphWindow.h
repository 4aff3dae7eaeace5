// The graph window of either method (frmGraphTORVA, frmGraphGAFE): one parametric graph drawn
// from the run's GraphTable with the format of the graph settings, the point under the pointer,
// print, copy, export of the curves to a workbook and the graph options dialog.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/graph_format.h"
#include "forms/results_logic.h"

class QAction;
class QChart;
class QChartView;
class QGroupBox;
class QLabel;
class QValueAxis;

namespace kesp {

class FileDialogService;
class Messages;
class ResultsPrinting;
struct Project;
struct Settings;

// What a graph window needs besides the program's state. Print and export stay disabled while
// their service is missing.
struct GraphWindowServices {
    ResultsPrinting* printing = nullptr;             // "&Print": the print dialog and the printout
    FileDialogService* files = nullptr;              // "Export to Excel": the workbook's file name
    GraphExportFn exportWorkbook;                    // "Export to Excel": writes the workbook
    std::function<void(int section)> writeSettings;  // the options dialog's OK writes [Graph]
};

class GraphWindow : public QMainWindow {
    Q_OBJECT
public:
    // `table` is the run's graph data, read again by every DrawCurve. `mainWindow` is enabled
    // when the window closes, unless `mainHolder` (the input dialog that holds the main window
    // disabled) is still open.
    GraphWindow(ResultsMethod method, const GraphTable& table, Project& project, Settings& settings, Messages& messages,
                GraphWindowServices services, QWidget* mainWindow, QWidget* mainHolder);

    // Prepares the titles, grid and header of graph `code` (0 to 11) and the number of curves.
    void GraphInit(std::int16_t code);
    // Draws the curves of the table with the styles and legend of the settings.
    void DrawCurve();
    // Removes every curve.
    void ClearGraph();
    // The members under the names each method's window offers.
    void TORVA_GraphInit(std::int16_t code) { GraphInit(code); }
    void TORVA_DrawCurve() { DrawCurve(); }
    void GAFE_GraphInit(std::int16_t code) { GraphInit(code); }
    void GAFE_DrawCurve() { DrawCurve(); }
    void GAFE_ClearGraph() { ClearGraph(); }

    ResultsMethod Method() const { return method_; }
    int SeriesShown() const { return seriesCount_; }
    // The table the window draws from.
    const GraphTable& Table() const { return table_; }

    // The menu commands.
    void PrintGraph();
    void CopyGraph();
    void ExportToExcel();
    void BasicOptions();
    void SetPointIdShown(bool shown);

    // Applies the settings' titles, header, grid, curve styles and legend to the chart (the
    // curves' points stay).
    void ApplyFormat();
    // The chart's format as it stands, and its read-back into the settings.
    GraphChartState ChartState() const;
    void ReadBack();

    // Point identification for the pointer at `pos` in the chart's view: true when a point was
    // found and shown in the "Point ID" frame.
    bool IdentifyPoint(const QPoint& pos);
    // Where point `point` (1-based table point) of curve `curve` lies in the chart's view.
    std::optional<QPoint> PointOnView(int curve, int point) const;

    QChartView* ChartView() const { return graph1_; }
    QChart* Chart() const { return chart_; }
    QImage Picture() const;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void ApplyAxesAndHeader();
    void BuildSeries();
    void FitAxes();

    ResultsMethod method_;
    const GraphTable& table_;
    Project& project_;
    Settings& settings_;
    Messages& messages_;
    GraphWindowServices services_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> mainHolder_;

    bool prepared_ = false;  // GraphInit has run
    int seriesCount_ = 0;
    std::vector<std::vector<GraphPoint>> drawn_;  // the points of each curve drawn
    std::vector<std::string> curveNames_;         // each drawn curve's series name

    QChartView* graph1_ = nullptr;
    QChart* chart_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QLabel* lblX_ = nullptr;
    QLabel* lblSF_ = nullptr;
    QLabel* lblCurve_ = nullptr;
    QAction* pointId_ = nullptr;
};

}  // namespace kesp
