// The room-and-pillar run session: the TORVA dialog's Results command to its run controller, and
// the run to the dialog (progress box, pointer, enabled state) and to the results window.
#pragma once

#include <cstdint>

#include "analysis/torva_run.h"
#include "engines/torva_engine.h"
#include "forms/echo_torva.h"
#include "forms/torva_form.h"
#include "input/frmTORVAParm.h"
#include "results/MethodRunSession.h"

namespace kesp {

struct TorvaRunMethod {
    using Dialog = frmTORVAParm;
    using Engine = TORVA_Engine;
    using Controller = TorvaRunController;
    using Form = TorvaForm;
    static constexpr ResultsMethod Results = ResultsMethod::TORVA;
    static constexpr auto LoadOutBuf0 = &TORVA_LoadOutBuf0;
    static constexpr auto ParametricGraph = &TorvaRunController::TORVA_ParametricGraph;
    // What the dialog remembers once a results window of its own has shown the plots.
    static constexpr std::uint8_t PlotsShown = 255;
};

using TorvaRunSession = MethodRunSession<TorvaRunMethod>;

}  // namespace kesp
