/*
 * Ties a GAFE dialog, its engine and a run controller into one session. Construction points the
 * engine's progress at the session's own progress sink and gives the dialog a busy check and a run
 * handler; destruction detaches the sink again. PrepareResults hooks a results window to the
 * engine's pillar results, to the controller's parametric graphs and to the dialog's record of the
 * plots being shown.
 */
#include "results/GafeRunSession.h"

#include "core/records.h"
#include "forms/run_inputs.h"
#include "engines/gafe_engine.h"
#include "input/frmGAFEParm.h"

namespace kesp {

GafeRunSession::GafeRunSession(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine,
                               ResultsPrinting& printing, frmGAFEParm& dialog, QWidget* mainWindow,
                               EchoContext echo, MultiSeamContext* multiSeam)
    : ParmRunSession(ResultsMethod::GAFE, project, settings, messages, printing, dialog, mainWindow,
                     std::move(echo), multiSeam),
      engine_(engine),
      controller_(project, settings, messages, engine, *this, multiSeam) {
    // Paired with the destructor, which clears the sink so the engine is not left holding a
    // pointer to this session's `progress_`.
    engine_.SetProgressSink(&progress_);
    // The dialog asks this check, and the answer comes straight from the controller's Running
    // state.
    dialog.SetRunBusyCheck([this] { return controller_.Running(); });
    // The run takes the switches of the form the dialog read for it.
    dialog.SetRunHandler([this](const GafeForm& f) { RunFormResults(controller_, f); });
}

GafeRunSession::~GafeRunSession() { engine_.SetProgressSink(nullptr); }

void GafeRunSession::LoadOutBuf0(int mode) { GAFE_LoadOutBuf0(project_, settings_, mode, echo_); }

void GafeRunSession::PrepareResults(ResultsWindow& results) {
    results.SetPillarResults(&engine_.Pillar);
    // The graph list runs the sweeps of this dialog's controller over the window.
    results.SetParametricGraph([this](int code, ResultsWindow& window) {
        // The graph code is narrowed to std::int16_t, so only codes that fit that type reach the
        // controller unchanged.
        controller_.GAFE_ParametricGraph(static_cast<std::int16_t>(code), window);
    });
    // Passes the value 1, the same value GafeRunMethod names PlotsShown, once the window reports
    // its plots are on show.
    results.SetPlotsShownHandler([this] { Dialog().SetPlotsFromResults(1); });
}

}  // namespace kesp
