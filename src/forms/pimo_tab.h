// The Multiple Seam tab of both parameter dialogs without its widgets: which sketch it shows,
// which width boxes the previous seam's layout uses, and what the tab shares with the estimator
// and the large view.
#pragma once

#include <cstdint>

#include "forms/roof_rock_table.h"

namespace kesp {

// The dialog a tab belongs to; its sketches are the second four for room and pillar.
enum class PimoDialog { GateRoad, RoomAndPillar };

// The eight sketches: the gate-road ones 0..3, the room-and-pillar ones 4..7.
constexpr int PimoSketchCount = 8;

// What sketch `k` shows.
struct PimoSketchKind {
    bool roomAndPillar = false;  // else longwall gate entries
    bool remnant = false;        // previous seam: remnant pillar, else gob-solid layout
    bool activeUnder = false;    // active seam under the previous one, else over it
};

// The sketch of the chosen vertical position (0 over, 1 under) and previous layout (0 gob-solid,
// 1 remnant pillar).
int PimoSketchIndex(PimoDialog dialog, int vertical, int prevMining);
// The kind of sketch `k` (0..7; other values are taken modulo 8).
PimoSketchKind PimoSketchOf(int k);

// The width boxes the previous seam's layout uses: the gob width for the gob-solid layout, the
// remnant and both gob widths for the remnant pillar.
struct PimoWidthBoxes {
    bool gobWidth = false;
    bool remnant = false;
    bool gobWidth1 = false;
    bool gobWidth2 = false;
};
PimoWidthBoxes PimoWidthsEnabled(int prevMining);

// What the tabs of both dialogs, the options dialog and the estimator share for the program's
// run: the estimator's exchange record and the sketch the large view shows. Owned by main.
struct PimoTabShared {
    TULKEstimate Tulk;
    std::int16_t LargeViewIndex = 0;
};

}  // namespace kesp
