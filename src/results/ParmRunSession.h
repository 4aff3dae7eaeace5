// What a parameter dialog's run needs of the windows, shared by the two dialogs: the progress
// box, the pointer and enabled state of the dialog, and the results window of its method,
// parented as the program parents it (to the main window, its owner the dialog).
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

#include "analysis/run_host.h"
#include "engines/pillar_model.h"
#include "forms/echo_page.h"
#include "results/ResultsWindow.h"

namespace kesp {

class ParmDialogFrame;
struct GridColors;
class FileViewerLauncher;
struct MultiSeamContext;

// Appends progress lines to a dialog's progress box, keeping the newest line in view.
class ProgressBox : public ProgressSink {
public:
    explicit ProgressBox(QPlainTextEdit* box) : box_(box) {}
    void AppendProgressLine(const std::string& line) override;

private:
    QPointer<QPlainTextEdit> box_;
};

class ParmRunSession : public QObject, public RunHost {
    Q_OBJECT
public:
    ~ParmRunSession() override;

    ResultsWindow* Results() const { return results_; }
    // What the results window hands the layout grid and engine-file windows of a multiple-seam run.
    void SetRunViewServices(const GridColors* colors, FileViewerLauncher* launcher) {
        gridColors_ = colors;
        launcher_ = launcher;
    }
    // The graph window's services for the results windows (the sweep is the run controller's).
    void SetGraphServices(GraphWindowServices services);

    // RunHost
    void SetFormHeightSolve(bool showProgress) override;
    void SetBusy(bool busy) override;
    void SetDialogEnabled(bool enabled) override;
    void ShowResults() override;
    ProgressSink* Progress() override { return &progress_; }
    void StartProgress(const std::string& firstLine) override;
    void YieldToEvents() override;

protected:
    ParmRunSession(ResultsMethod method, Project& project, Settings& settings, Messages& messages,
                   ResultsPrinting& printing, ParmDialogFrame& dialog, QWidget* mainWindow, EchoContext echo,
                   MultiSeamContext* multiSeam = nullptr);

    // Called once on each results window the session makes, before it shows.
    virtual void PrepareResults(ResultsWindow& results) {}
    ParmDialogFrame& Dialog() { return dialog_; }

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    EchoContext echo_;
    ProgressBox progress_;

private:
    ResultsMethod method_;
    ResultsPrinting& printing_;
    ParmDialogFrame& dialog_;
    QPointer<QWidget> mainWindow_;
    QPointer<ResultsWindow> results_;
    MultiSeamContext* multiSeam_ = nullptr;
    const GridColors* gridColors_ = nullptr;
    FileViewerLauncher* launcher_ = nullptr;
    GraphWindowServices graphServices_;
};

}  // namespace kesp
