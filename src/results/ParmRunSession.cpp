/*
 * Links a parameter dialog's run to its windows. ProgressBox writes progress lines into the
 * dialog's progress box, and the busy, enabled and progress calls act on that same dialog.
 * ShowResults makes the method's results window on first use and fits it with the services handed
 * in earlier. The session is a child of the dialog, so it is destroyed along with the dialog.
 */
#include "results/ParmRunSession.h"

#include <QApplication>
#include <QScrollBar>

#include "analysis/multi_seam_run.h"
#include "analysis/zub2d_files.h"
#include "core/records.h"
#include "core/startup.h"
#include "input/ParmDialogFrame.h"

namespace kesp {

// A box that has already been destroyed makes this a no-op, because the QPointer then reads null.
// The whole text is set again and the view is scrolled to the maximum, which keeps the newest line
// in view.
void ProgressBox::AppendProgressLine(const std::string& line) {
    if (!box_) return;
    QString text = box_->toPlainText();
    text += QString::fromStdString(line) + "\n";
    box_->setPlainText(text);
    box_->verticalScrollBar()->setValue(box_->verticalScrollBar()->maximum());
}

ParmRunSession::ParmRunSession(ResultsMethod method, Project& project, Settings& settings, Messages& messages,
                               ResultsPrinting& printing, ParmDialogFrame& dialog, QWidget* mainWindow,
                               EchoContext echo, MultiSeamContext* multiSeam)
    : QObject(&dialog),
      project_(project),
      settings_(settings),
      messages_(messages),
      echo_(std::move(echo)),
      progress_(dialog.txtProgress()),
      method_(method),
      printing_(printing),
      dialog_(dialog),
      mainWindow_(mainWindow),
      multiSeam_(multiSeam) {}

// Results windows delete themselves on close, so this only reaches a window that is still open.
ParmRunSession::~ParmRunSession() {
    if (results_) results_->deleteLater();
}

void ParmRunSession::StartProgress(const std::string& firstLine) {
    // The box is cleared first, so each run's progress starts with `firstLine` alone.
    if (auto* box = dialog_.txtProgress()) box->clear();
    progress_.AppendProgressLine(firstLine);
}

void ParmRunSession::SetFormHeightSolve(bool showProgress) {
    if (auto* box = dialog_.txtProgress()) box->setVisible(showProgress);
}

void ParmRunSession::SetBusy(bool busy) {
    if (busy) dialog_.setCursor(Qt::WaitCursor);
    else dialog_.unsetCursor();
}

void ParmRunSession::SetDialogEnabled(bool enabled) { dialog_.setEnabled(enabled); }

void ParmRunSession::ShowResults() {
    if (!results_) {
        // The main window is its parent and the dialog is its owner form. WA_DeleteOnClose empties
        // results_ on close, so the next call builds a new window.
        results_ =
            new ResultsWindow(method_, project_, settings_, messages_, printing_, &dialog_, mainWindow_, mainWindow_);
        results_->setAttribute(Qt::WA_DeleteOnClose);
        // PrepareResults runs before the services are set and before the window first shows.
        PrepareResults(*results_);
        results_->SetRunViewServices(gridColors_, launcher_);
        results_->SetGraphServices(graphServices_);
        // A multiple-seam run hands over its layout grid and engine files.
        const bool multi = method_ == ResultsMethod::TORVA ? project_.work.WorkTORVA.MultiSeam != 0
                                                           : project_.work.WorkGAFE.MultiSeam != 0;
        // Both the context and the method's MultiSeam flag in the project must be set; otherwise
        // the grid and critical-interburden views get no run.
        if (multiSeam_ && multi) {
            results_->SetMultiSeamRun(multiSeam_->state.Grid, multiSeam_->state.Files);
            results_->SetCriticalInterburdenRun(&multiSeam_->state, multiSeam_->folders.DataFolder,
                                                graphServices_.files);
        }
    }
    results_->show();
    results_->raise();
    results_->activateWindow();
}

void ParmRunSession::SetGraphServices(GraphWindowServices services) {
    // The services are kept for windows made later and are also passed to the window already open.
    graphServices_ = std::move(services);
    if (results_) results_->SetGraphServices(graphServices_);
}

void ParmRunSession::YieldToEvents() { QApplication::processEvents(); }

}  // namespace kesp
