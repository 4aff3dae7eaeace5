// The run session of one method: it joins the method's parameter dialog, its run controller and
// its results window. The dialog's Results command takes its form into the project
// (forms/run_inputs.h) and hands the session that form; the session starts the controller's
// results entry with the form's switches. What differs between the methods is `Method` (see
// TorvaRunSession.h and GafeRunSession.h): the dialog, engine, controller and form types, the
// results window's method, the input echo, the graph sweep and the dialog's plots flag.
#pragma once

#include <cstdint>

#include "forms/run_inputs.h"
#include "results/ParmRunSession.h"

namespace kesp {

template <class Method>
class MethodRunSession final : public ParmRunSession {
public:
    MethodRunSession(Project& project, Settings& settings, Messages& messages, typename Method::Engine& engine,
                     ResultsPrinting& printing, typename Method::Dialog& dialog, QWidget* mainWindow, EchoContext echo,
                     MultiSeamContext* multiSeam = nullptr)
        : ParmRunSession(Method::Results, project, settings, messages, printing, dialog, mainWindow, std::move(echo),
                         multiSeam),
          engine_(engine),
          controller_(project, settings, messages, engine, *this, multiSeam) {
        engine_.SetProgressSink(&progress_);
        dialog.SetRunBusyCheck([this] { return controller_.Running(); });
        dialog.SetRunHandler([this](const typename Method::Form& f) { RunFormResults(controller_, f); });
    }
    ~MethodRunSession() override { engine_.SetProgressSink(nullptr); }

    void LoadOutBuf0(int mode) override { Method::LoadOutBuf0(project_, settings_, mode, echo_); }

protected:
    void PrepareResults(ResultsWindow& results) override {
        results.SetPillarResults(&engine_.Pillar);
        // The graph list runs the sweeps of this dialog's controller over the window.
        results.SetParametricGraph([this](int code, ResultsWindow& window) {
            (controller_.*Method::ParametricGraph)(static_cast<std::int16_t>(code), window);
        });
        results.SetPlotsShownHandler([this] { Dialog().SetPlotsFromResults(Method::PlotsShown); });
    }

private:
    typename Method::Engine& engine_;
    typename Method::Controller controller_;
};

}  // namespace kesp
