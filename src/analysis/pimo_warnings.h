// The warning messages of the multiple-seam page: where the project lies outside the range of the
// multiple-seam case histories, where an ultra-close interaction or subsidence fracturing is
// possible, and (room-and-pillar page) that the barrier pillars are taken as undamaged.
#pragma once

#include <string>

#include "analysis/pimo_interaction.h"

namespace kesp {

// The warnings that hold for the model's values, each as its lines with CR LF and one empty line
// after it, in their fixed order. `metricRun` chooses the limits and texts that are stated in
// metric units; the quantities tested are in ft and psi either way.
std::string PIMO_Warnings(const PIMO_Interaction& m, bool metricRun);

}  // namespace kesp
