/*
 * Wires the room-and-pillar dialog, engine and run controller together for one session. The
 * constructor sends the engine's progress to the session's sink and gives the dialog a busy check
 * and a run handler, both going through the controller. The destructor clears the sink again.
 * PrepareResults links a results window to the engine's pillar results, the controller's graph
 * sweeps and the dialog's plots flag.
 */
#include "results/TorvaRunSession.h"

#include "core/records.h"
#include "forms/run_inputs.h"
#include "engines/torva_engine.h"
#include "input/frmTORVAParm.h"

namespace kesp {

TorvaRunSession::TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                                 ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                                 EchoContext echo, MultiSeamContext* multiSeam)
    : ParmRunSession(ResultsMethod::TORVA, project, settings, messages, printing, dialog, mainWindow,
                     std::move(echo), multiSeam),
      engine_(engine),
      controller_(project, settings, messages, engine, *this, multiSeam) {
    engine_.SetProgressSink(&progress_);
    // The busy check reads the controller's running state each time the dialog asks.
    dialog.SetRunBusyCheck([this] { return controller_.Running(); });
    // The run takes the switches of the form the dialog read for it.
    dialog.SetRunHandler([this](const TorvaForm& f) { RunFormResults(controller_, f); });
}

TorvaRunSession::~TorvaRunSession() { engine_.SetProgressSink(nullptr); }

void TorvaRunSession::LoadOutBuf0(int mode) { TORVA_LoadOutBuf0(project_, settings_, mode, echo_); }

void TorvaRunSession::PrepareResults(ResultsWindow& results) {
    results.SetPillarResults(&engine_.Pillar);
    // The graph list runs the sweeps of this dialog's controller over the window.
    results.SetParametricGraph([this](int code, ResultsWindow& window) {
        // The list's int code is narrowed to the int16_t that the controller's sweep takes.
        controller_.TORVA_ParametricGraph(static_cast<std::int16_t>(code), window);
    });
    // 255 is the same value as TorvaRunMethod::PlotsShown.
    results.SetPlotsShownHandler([this] { Dialog().SetPlotsFromResults(255); });
}

}  // namespace kesp
