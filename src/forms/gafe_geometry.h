// The Development and Defaults tabs of the longwall gate-entry dialog follow the same rules as
// those of the room-and-pillar dialog (extraction ratio, automatic breadth and arch factor,
// per-pillar fill, equal-value boxes). These steps run those rules on the gate-entry form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/gafe_form.h"
#include "forms/torva_geometry.h"

namespace kesp {

// Runs a rule of the room-and-pillar tabs on the gate-entry form's Development and Defaults
// fields; the other fields are left as they are.
void ApplyDevelopmentRule(GafeForm& f, const std::function<void(TorvaForm&)>& rule);

// The event rules, as for the room-and-pillar dialog.
void GafeBoxChanged(GafeForm& f, TorvaBox box, int k, std::int16_t units);
void GafeEntriesChosen(GafeForm& f, const std::string& itemText, bool loading, std::int16_t units);
void GafeAdvancedClicked(GafeForm& f);
void GafeEqualTicked(GafeForm& f, TorvaEqualBox which, bool loading, std::int16_t units);
void GafeRefreshBreadth(GafeForm& f, std::int16_t units);
void GafeRefreshArch(GafeForm& f, std::int16_t units);

// Copies box 1 of an equal-value box's array into boxes 2..n-1.
void GafeCopyEqualValues(GafeForm& f, TorvaEqualBox which);

// What the dialog's load step leaves in the form after the records are loaded: the extraction
// ratio, the advanced fill, the automatic arch factor and breadth, the suggested tailgate factor
// of the roof rating and the second panel closed while there is no first.
void GafeLoadStep(GafeForm& f, std::int16_t units);

}  // namespace kesp
