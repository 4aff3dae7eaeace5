// Connects the TORVA parameter dialog's Results command to the run controller, and the run to
// the dialog (progress box, pointer, enabled state) and to the results window.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "analysis/run_host.h"
#include "analysis/torva_run.h"
#include "engines/pillar_model.h"
#include "forms/echo_torva.h"
#include "results/ResultsWindow.h"

#include <QPlainTextEdit>

namespace kesp {

class frmTORVAParm;
class TORVA_Engine;

// Appends progress lines to a dialog's progress box, keeping the newest line in view.
class ProgressBox : public ProgressSink {
public:
    explicit ProgressBox(QPlainTextEdit* box) : box_(box) {}
    void AppendProgressLine(const std::string& line) override;

private:
    QPointer<QPlainTextEdit> box_;
};

class TorvaRunSession : public QObject, public RunHost {
    Q_OBJECT
public:
    TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                    ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                    EchoContext echo);
    ~TorvaRunSession() override;

    ResultsWindow* Results() const { return results_; }
    // What the results window hands the layout grid and engine-file windows.
    void SetRunViewServices(const GridColors* colors, FileViewerLauncher* launcher) {
        gridColors_ = colors;
        launcher_ = launcher;
    }

    // RunHost
    void SetFormHeightSolve(bool showProgress) override;
    void SetBusy(bool busy) override;
    void SetDialogEnabled(bool enabled) override;
    void LoadOutBuf0(int mode) override;
    void ShowResults() override;
    ProgressSink* Progress() override { return &progress_; }
    void YieldToEvents() override;

private:
    Project& project_;
    Settings& settings_;
    Messages& messages_;
    TORVA_Engine& engine_;
    ResultsPrinting& printing_;
    frmTORVAParm& dialog_;
    QPointer<QWidget> mainWindow_;
    EchoContext echo_;
    ProgressBox progress_;
    TorvaRunController controller_;
    QPointer<ResultsWindow> results_;
    const GridColors* gridColors_ = nullptr;
    FileViewerLauncher* launcher_ = nullptr;
};

}  // namespace kesp
