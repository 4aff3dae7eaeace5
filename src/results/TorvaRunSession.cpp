#include "results/TorvaRunSession.h"

#include <QCheckBox>

#include "analysis/multi_seam_run.h"
#include "analysis/zub2d_files.h"
#include "core/records.h"
#include "engines/torva_engine.h"
#include "input/frmTORVAParm.h"

namespace kesp {

TorvaRunSession::TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                                 ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                                 EchoContext echo, MultiSeamContext* multiSeam)
    : ParmRunSession(ResultsMethod::TORVA, project, settings, messages, printing, dialog, mainWindow,
                     std::move(echo)),
      engine_(engine),
      multiSeam_(multiSeam),
      controller_(project, settings, messages, engine, *this, multiSeam) {
    engine_.SetProgressSink(&progress_);
    dialog.SetRunBusyCheck([this] { return controller_.Running(); });
    dialog.SetRunHandler([this](frmTORVAParm& d) {
        auto* arch = d.findChild<QCheckBox*>("chkArch");
        auto* amz = d.findChild<QCheckBox*>("chkAMZ");
        controller_.ResultsAfterValidation(!arch || arch->isChecked(), !amz || amz->isChecked());
    });
}

TorvaRunSession::~TorvaRunSession() { engine_.SetProgressSink(nullptr); }

void TorvaRunSession::LoadOutBuf0(int mode) { TORVA_LoadOutBuf0(project_, settings_, mode, echo_); }

void TorvaRunSession::PrepareResults(ResultsWindow& results) {
    results.SetPillarResults(&engine_.Pillar);
    results.SetPlotsShownHandler([this] { Dialog().SetPlotsFromResults(255); });
    results.SetRunViewServices(gridColors_, launcher_);
    // A multiple-seam run hands over its layout grid and engine files.
    if (multiSeam_ && project_.work.WorkTORVA.MultiSeam != 0)
        results.SetMultiSeamRun(multiSeam_->state.Grid,
                                EngineFileSet(project_.FileName, settings_, multiSeam_->folders));
}

}  // namespace kesp
