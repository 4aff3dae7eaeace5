#include "results/TorvaRunSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/records.h"
#include "engines/torva_engine.h"
#include "input/frmTORVAParm.h"

namespace kesp {

void ProgressBox::AppendProgressLine(const std::string& line) {
    if (!box_) return;
    QString text = box_->toPlainText();
    text += QString::fromStdString(line) + "\n";
    box_->setPlainText(text);
    box_->verticalScrollBar()->setValue(box_->verticalScrollBar()->maximum());
}

TorvaRunSession::TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                                 ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                                 EchoContext echo)
    : QObject(&dialog),
      project_(project),
      settings_(settings),
      messages_(messages),
      engine_(engine),
      printing_(printing),
      dialog_(dialog),
      mainWindow_(mainWindow),
      echo_(echo),
      progress_(dialog.txtProgress()),
      controller_(project, settings, messages, engine, *this) {
    engine_.SetProgressSink(&progress_);
    dialog_.SetRunBusyCheck([this] { return controller_.Running(); });
    dialog_.SetRunHandler([this](frmTORVAParm& d) {
        auto* arch = d.findChild<QCheckBox*>("chkArch");
        auto* amz = d.findChild<QCheckBox*>("chkAMZ");
        controller_.ResultsAfterValidation(!arch || arch->isChecked(), !amz || amz->isChecked());
    });
}

TorvaRunSession::~TorvaRunSession() {
    engine_.SetProgressSink(nullptr);
    if (results_) results_->deleteLater();
}

void TorvaRunSession::SetFormHeightSolve(bool showProgress) {
    if (auto* box = dialog_.txtProgress()) box->setVisible(showProgress);
}

void TorvaRunSession::SetBusy(bool busy) {
    if (busy)
        dialog_.setCursor(Qt::WaitCursor);
    else
        dialog_.unsetCursor();
}

void TorvaRunSession::SetDialogEnabled(bool enabled) { dialog_.setEnabled(enabled); }

void TorvaRunSession::LoadOutBuf0(int mode) { TORVA_LoadOutBuf0(project_, settings_, mode, echo_); }

void TorvaRunSession::ShowResults() {
    if (!results_) {
        results_ = new ResultsWindow(ResultsMethod::TORVA, project_, settings_, messages_, printing_, &dialog_,
                                     mainWindow_, mainWindow_);
        results_->setAttribute(Qt::WA_DeleteOnClose);
        results_->SetRunViewServices(gridColors_, launcher_);
    }
    results_->show();
    results_->raise();
    results_->activateWindow();
}

void TorvaRunSession::YieldToEvents() { QApplication::processEvents(); }

}  // namespace kesp
