/*
 * Maps a dialog and the previous seam's position and layout to one of eight sketch numbers and
 * back, and picks the width boxes each layout enables.
 */
#include "forms/pimo_tab.h"

namespace kesp {

int PimoSketchIndex(PimoDialog dialog, int vertical, int prevMining) {
    const int base = dialog == PimoDialog::RoomAndPillar ? 4 : 0;
    return base + (vertical != 0 ? 1 : 0) + 2 * (prevMining != 0 ? 1 : 0);
}

PimoSketchKind PimoSketchOf(int k) {
    // Folds any integer into 0..7, so -1 becomes 7.
    k = ((k % PimoSketchCount) + PimoSketchCount) % PimoSketchCount;
    return {k >= 4, (k & 2) != 0, (k & 1) != 0};
}

PimoWidthBoxes PimoWidthsEnabled(int prevMining) {
    const bool remnant = prevMining != 0;
    return {!remnant, remnant, remnant, remnant};
}

}  // namespace kesp
