// The longwall gate-entry run session: the GAFE dialog's Results command to its run controller,
// and the run to the dialog (progress box, pointer, enabled state) and to the GAFE results window.
#pragma once

#include <cstdint>

#include "analysis/gafe_run.h"
#include "engines/gafe_engine.h"
#include "forms/echo_gafe.h"
#include "forms/gafe_form.h"
#include "input/frmGAFEParm.h"
#include "results/MethodRunSession.h"

namespace kesp {

struct GafeRunMethod {
    using Dialog = frmGAFEParm;
    using Engine = GAFE_Engine;
    using Controller = GafeRunController;
    using Form = GafeForm;
    static constexpr ResultsMethod Results = ResultsMethod::GAFE;
    static constexpr auto LoadOutBuf0 = &GAFE_LoadOutBuf0;
    static constexpr auto ParametricGraph = &GafeRunController::GAFE_ParametricGraph;
    // What the dialog remembers once a results window of its own has shown the plots.
    static constexpr std::uint8_t PlotsShown = 1;
};

using GafeRunSession = MethodRunSession<GafeRunMethod>;

}  // namespace kesp
