/*
 * Checks the Multiple Seam tab's fixed choices: which sketch each pair of layout options selects
 * in the gate-road and room-and-pillar dialogs, and which width boxes each layout enables.
 */
#include <gtest/gtest.h>

#include "forms/pimo_tab.h"

using namespace kesp;

namespace {

TEST(PimoTab, SketchOfEachChoiceInBothDialogs) {
    const struct {
        PimoDialog dialog;
        int vertical, prev, k;
    } cases[] = {
        {PimoDialog::GateRoad, 0, 0, 0}, {PimoDialog::GateRoad, 1, 0, 1},      {PimoDialog::GateRoad, 0, 1, 2},
        {PimoDialog::GateRoad, 1, 1, 3}, {PimoDialog::RoomAndPillar, 0, 0, 4}, {PimoDialog::RoomAndPillar, 1, 1, 7},
    };
    for (const auto& c : cases) {
        // The table fits k = 4 for room and pillar, plus vertical, plus 2 × prev: room and pillar
        // with both set gives 4 + 1 + 2 = 7.
        const int k = PimoSketchIndex(c.dialog, c.vertical, c.prev);
        EXPECT_EQ(k, c.k);
        // Each sketch shows what selected it.
        const PimoSketchKind kind = PimoSketchOf(k);
        EXPECT_EQ(kind.roomAndPillar, c.dialog == PimoDialog::RoomAndPillar) << k;
        EXPECT_EQ(kind.activeUnder, c.vertical == 1) << k;
        EXPECT_EQ(kind.remnant, c.prev == 1) << k;
    }
}

TEST(PimoTab, WidthBoxesOfEachLayout) {
    const PimoWidthBoxes gob = PimoWidthsEnabled(0);
    EXPECT_TRUE(gob.gobWidth);
    EXPECT_FALSE(gob.remnant || gob.gobWidth1 || gob.gobWidth2);
    const PimoWidthBoxes remnant = PimoWidthsEnabled(1);
    EXPECT_FALSE(remnant.gobWidth);
    EXPECT_TRUE(remnant.remnant && remnant.gobWidth1 && remnant.gobWidth2);
}

}  // namespace
