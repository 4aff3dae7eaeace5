/*
 * Keeps the Longwall Retreat tab's rating box, its Multiple Seam mirror and both manual boxes in
 * step, and shows the suggested tailgate factor.
 */
#include "forms/gafe_retreat.h"

#include "forms/form_numbers.h"

namespace kesp {

// A rating of 50 gives 2 - 0.8 = 1.2, and 100 gives 0.4.
float SuggestedTailgateSF(double tulk) { return ToR4(2.0 - 0.016 * tulk); }

bool GafeUpdateSuggestedSF(GafeForm& f) {
    f.txtTULK2 = f.txtTULK1;
    const double t = BoxValue(f.txtTULK1);
    const bool refused = t < 0 || t > 100;
    if (refused) f.txtTULK1 = f.txtTULK2 = "";
    // A refused rating is shown as 0, so the factor reads 2.
    f.txtSF = ShowR4(SuggestedTailgateSF(refused ? 0.0 : t));
    return refused;
}

bool GafeTULK2Changed(GafeForm& f) {
    f.txtTULK1 = f.txtTULK2;
    return GafeUpdateSuggestedSF(f);
}

bool GafeSecondPanelOpen(const GafeForm& f) { return BoxValue(f.txtExtentFirstGob) > 0; }

void GafeUpdateSecondPanel(GafeForm& f) {
    if (!GafeSecondPanelOpen(f)) f.txtExtentSecondGob = "0";
}

void GafeTULKManualClicked(GafeForm& f, bool secondBox) {
    if (secondBox) f.chkTULKManual1 = f.chkTULKManual2;
    else f.chkTULKManual2 = f.chkTULKManual1;
}

}  // namespace kesp
