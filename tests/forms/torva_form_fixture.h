// A valid room-and-pillar form for the tests of the dialog's rules.
#pragma once

#include "forms/torva_form.h"

namespace kesp::test {

// Six entries, retreat with two side gobs and an active gob: every rule applies.
inline TorvaForm ValidForm() {
    TorvaForm f;
    f.txtEntryHeight = "6";
    f.txtDepthCover = "500";
    f.txtXcutAngle = "90";
    f.txtEntryWidth = "20";
    f.txtXcutSpacing = "80";
    f.txtNumberEntries = "7";
    for (int k = 1; k <= 6; ++k) {
        f.txtEntryCenters[k] = "60";
        f.txtAdvXcutSpacing[k] = "80";
        f.txtAdvXcutAngles[k] = "90";
    }
    f.txtCoalStrength = "900";
    f.txtUnitWeight = "162";
    f.txtBreadthAMZ = "112";
    f.txtArchFactor = "0.71";
    f.chkPillarRec = 1;
    f.optAnal = 3;
    f.txtExtentActiveGob = "300";
    f.txtAbutmentAngleActiveGob = "21";
    f.txtExtentFirstGob = "200";
    f.txtAbutmentAngleFirstGob = "21";
    f.txtBarrierFirstGob = "40";
    f.txtSlabcutFirstGob = "10";
    f.txtExtentSecondGob = "200";
    f.txtAbutmentAngleSecondGob = "21";
    f.txtBarrierSecondGob = "40";
    f.txtSlabcutSecondGob = "10";
    f.txtWidthA = "0";
    f.txtWidthB = "0";
    return f;
}

}  // namespace kesp::test
