// The checks of the gate-entry dialog, tried in a fixed order; the first failing rule names its
// message, its title, its tab and the control to focus.
#pragma once

#include <optional>

#include "forms/gafe_form.h"
#include "forms/torva_validation.h"

namespace kesp {

// True when the two longwall panels load the gate-road system: a single-seam run computes every
// loading case, the headgate and tailgate ones with both panels; a multiple-seam run sees no
// panel (their widths go to the run as 0).
bool GafePanelsLoadTheSystem(const GafeForm& f);

// Checks the Development and Defaults tabs and, while the panels load the system, their widths
// (not negative) and abutment angles (above 0, at most 90) on the Longwall Retreat tab. The rating
// box has its own rule while it is typed into. A box that holds text that is not a number fails
// with the Invalid Character title.
std::optional<ValidationFailure> GafeValidateInputs(const GafeForm& f);

// Checks the Multiple Seam tab (interburden, seam, rating 20 < TULK <= 100, and the widths of the
// chosen layout of the previous seam) and the stress engine's limits (PimoValidateInputs), lengths
// in the project's `units`.
std::optional<ValidationFailure> GafeValidatePIMOInputs(const GafeForm& f, std::int16_t units);

}  // namespace kesp
