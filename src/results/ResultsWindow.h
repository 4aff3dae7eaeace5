// The results window of a run: pages through the report, copies and prints it, offers the graphs.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "analysis/graph_sweeps.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "forms/results_logic.h"
#include "results/GraphWindow.h"
#include "widgets/ResultsPrinting.h"
#include "widgets/WindowPlacement.h"

class QImage;
class QLabel;

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kesp {

struct GridColors;
struct Project;
struct Settings;
class FileViewerLauncher;
class FileDialogService;
class Messages;
struct MultiSeamRunState;
class CriticalInterburdenPlot;
struct PillarModel;

// The results window is also the host of its graph requests: it is disabled with the hourglass
// while a sweep runs, and hands the filled table to its graph display.
class ResultsWindow : public QDialog, public GraphRequestHost {
    Q_OBJECT
public:
    ResultsWindow(ResultsMethod method, Project& project, Settings& settings, Messages& messages,
                  ResultsPrinting& printing, QWidget* ownerForm, QWidget* mainWindow, QWidget* parent = nullptr);

    // Shows OutBuf(CurrentPage) in the report box.
    void Loadbuffer();
    int CurrentPage() const { return currentPage_; }
    void NextPage();
    void PreviousPage();
    void CopyPage();
    void CopyAll();
    void PrintPage();
    void PrintAll();
    bool ReturningFromPlots() const { return returningFromPlots_; }
    // Unload: gives the dialog that started the run back, however the window is closed.
    void done(int r) override;

    ~ResultsWindow() override;

    // The sweep behind the graph list (code, this window); "Generate Graphs" is enabled while
    // there is one. The sweep fills the run's graph table and then calls ShowGraph.
    void SetParametricGraph(std::function<void(int, ResultsWindow&)> sweep);
    // The graph window's services (printer, file dialog, workbook export, settings writer).
    void SetGraphServices(GraphWindowServices services) { graphServices_ = std::move(services); }
    // Where a graph request's table is shown instead of the graph window (tests watch requests).
    void SetGraphDisplay(std::function<void(GraphCode, const GraphTable&)> display) {
        graphDisplay_ = std::move(display);
    }
    // GraphRequestHost
    void SetResultsWindowBusy(bool busy) override;
    // Shows the request's table: the graph window (or the display set above).
    void ShowGraph(GraphCode code, const GraphTable& table) override;
    void ResetMainWindowPointer() override;
    // Loads the graph window of the method (the loaded one is reused), prepares and draws graph
    // `code` from `table` and shows it modeless without an owner.
    GraphWindow* ShowGraphWindow(int code, const GraphTable& table);
    GraphWindow* Graph() const { return graph_; }

    // View Plots: the plan of the run over this window, which is disabled meanwhile. The plots
    // label the rows with the run's pillar values; the handler hears that the plots were shown.
    // The GAFE window keeps the leading fields of the working record until it is active again.
    void ViewPlots();
    void SetPillarResults(const PillarModel* pillar) { pillar_ = pillar; }
    void SetPlotsShownHandler(std::function<void()> handler) { plotsShown_ = std::move(handler); }
    // The program's grid colours and file launcher, which the layout grid and the engine-file
    // window of a multiple-seam run use.
    void SetRunViewServices(const GridColors* colors, FileViewerLauncher* launcher);
    // The layout grid and the engine files of the multiple-seam run whose report is shown: "View
    // Grid" and "Zub2D Output" open them.
    void SetMultiSeamRun(const Zub2DGrid& grid, const Zub2DFileSet& files);
    // "View Grid" and "Zub2D Output": the modal windows over this one.
    void ViewGrid();
    void ViewEngineFiles();
    // The last multiple-seam run's critical interburdens, the data folder and the file dialog
    // (null: the window's own) of "View Critical Interburden".
    void SetCriticalInterburdenRun(const MultiSeamRunState* run, std::string dataFolder, FileDialogService* files);
    // "View Critical Interburden": the plot, modeless, placed under or beside this window and
    // never over it; an open plot is brought forward and placed again. The pair is placed again
    // once the window manager has framed both and when it first moves one of them.
    void ViewCriticalInterburden();
    CriticalInterburdenPlot* CriticalInterburdenWindow() const;
    // How the windows' frames are read (the window system's by default).
    void SetFrameReader(FrameReader read) { readFrame_ = std::move(read); }
    // The placement of the open plot and this window, while the plot is open.
    const PairPlacer* CriticalInterburdenPlacer() const { return critPlacer_; }

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdatePaging();
    void PrintRange(int first, int last, const char* doneLine);
    // Reports a cancelled print or printer dialog; true when printing stops there.
    bool PrintDialogCancelled(bool accepted);
    bool PrintPages(int first, int last);
    void GraphClicked();
    void PlaceGraphList();
    void UpdateRunButtons();

    ResultsMethod method_;
    Project& project_;
    Settings& settings_;
    Messages& messages_;
    ResultsPrinting& printing_;
    QPointer<QWidget> ownerForm_;
    QPointer<QWidget> mainWindow_;
    std::function<void(int, ResultsWindow&)> sweep_;
    std::function<void(GraphCode, const GraphTable&)> graphDisplay_;
    const MultiSeamRunState* critRun_ = nullptr;
    std::string dataFolder_;
    FileDialogService* files_ = nullptr;
    QPointer<CriticalInterburdenPlot> critPlot_;  // while it is open
    QPointer<PairPlacer> critPlacer_;             // belongs to the plot
    FrameReader readFrame_ = ReportedFrame;
    GraphWindowServices graphServices_;
    QPointer<GraphWindow> graph_;
    const PillarModel* pillar_ = nullptr;
    std::function<void()> plotsShown_;
    const GridColors* gridColors_ = nullptr;
    FileViewerLauncher* launcher_ = nullptr;
    std::optional<Zub2DGrid> runGrid_;
    Zub2DFileSet runFiles_;

    int currentPage_ = 0;
    bool printCancelled_ = false;
    std::string printedTo_;  // where the last finished printout went
    bool returningFromPlots_ = false;
    SavedGafeInput SavedGafeInput_;

    QPlainTextEdit* RichTextBox1_ = nullptr;
    QPushButton* cmdPrev_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QLabel* Label1_ = nullptr;
    QListWidget* lstGraphs_ = nullptr;
    QPushButton* cmdZub_ = nullptr;
    QPushButton* cmdGrid_ = nullptr;
    QPushButton* cmdGraph_ = nullptr;
    QPushButton* cmdCrit_ = nullptr;
};

}  // namespace kesp
