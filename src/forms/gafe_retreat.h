// The rules of the gate-entry dialog's Longwall Retreat tab: the second panel that only exists
// beside a first one, and the roof rating TULK with the suggested tailgate stability factor it
// gives. The rating box mirrors the one of the Multiple Seam tab, as do the two manual boxes.
#pragma once

#include "forms/gafe_form.h"

namespace kesp {

inline constexpr const char* InvalidTULKText = "Invalid TULK";
inline constexpr const char* OnlyOnePanelText =
    "If only one longwall panel is extracted, the KESP algorithm requires that it be Panel 1";

// The suggested tailgate stability factor for a roof rating: 2 - 0.016 x TULK, single precision.
float SuggestedTailgateSF(double tulk);

// A change of the Longwall Retreat tab's rating box: the mirror box follows and the suggested
// factor is shown. A rating outside 0..100 empties both boxes (the factor then shows 2) and
// returns true: the dialog says "Invalid TULK".
bool GafeUpdateSuggestedSF(GafeForm& f);
// A change of the Multiple Seam tab's rating box: copied into the Longwall Retreat tab's box,
// whose rule then runs.
bool GafeTULK2Changed(GafeForm& f);

// True while the first panel width is above 0: only then can a second panel be entered.
bool GafeSecondPanelOpen(const GafeForm& f);
// A change of the first panel width: without a first panel the second width becomes "0".
void GafeUpdateSecondPanel(GafeForm& f);

// A click of either manual-rating box: the other follows.
void GafeTULKManualClicked(GafeForm& f, bool secondBox);

}  // namespace kesp
