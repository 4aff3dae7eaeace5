// The one road from a parameter dialog's form to a run. The dialogs' Results command, the CSV
// batch and the report run all take a form into the project here, then start the run
// controller's results entry with the form's switches, so that they judge and copy a form alike.
#pragma once

#include <optional>

#include "forms/torva_validation.h"

namespace kesp {

struct Project;
struct TorvaForm;
struct GafeForm;
class TorvaRunController;
class GafeRunController;

// Takes a room-and-pillar form into the working copy for a run: WorkHeader's project type, the
// checks of the Development, Defaults and Retreat tabs, the copy into WorkTORVA (loading
// condition 0 without retreat mining) and, with Multiple seam ticked, the checks of the Multiple
// Seam tab and its copy into WorkPIMO1. Returns the first failing check, which the dialog shows
// on its tab and control and the batch writes as the record's status; what comes after it is
// not copied. `ends` gets where the pillars left in the active panel touch the barriers.
std::optional<ValidationFailure> TorvaTakeInputs(const TorvaForm& f, Project& p, LeaveBarrierFlags* ends = nullptr);

// The gate-entry twin: the copy into WorkGAFE and, with Multiple seam ticked, loading condition 0
// (a multiple-seam run sees no longwall panel) before the Multiple Seam tab is checked and copied
// into WorkPIMO2.
std::optional<ValidationFailure> GafeTakeInputs(const GafeForm& f, Project& p);

// The run of a taken form: the controller's results entry, warning on the arch factor (and the
// breadth) the form does not set automatically.
void RunFormResults(TorvaRunController& run, const TorvaForm& f);
void RunFormResults(GafeRunController& run, const GafeForm& f);

}  // namespace kesp
