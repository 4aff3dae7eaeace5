/*
 * Tests how the retreat-mining picture is chosen and drawn. IllustrationBase gives a base from the
 * loading condition and the row flags. IllustrationVariant gives 1 to 9 from the leave-pillar
 * pattern. LoadingIllustrationIndex adds the two into a picture number. CheckLeavePillarBoxes
 * turns the dialog's ticked boxes into a pattern or names a box to refuse. RetreatSceneFor
 * rebuilds the scene a picture number stands for. The round-trip test ties these together: each
 * picture's scene, turned back into boxes and a pattern, must select the same picture again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/retreat_picture.h"

using namespace kesp;

namespace {

// Boxes ticked, 1-based, among P.
std::vector<bool> Boxes(int P, std::initializer_list<int> ticked) {
    // Every box starts unticked. Each ticked number must lie in 1..P, because j - 1 is used as the
    // index.
    std::vector<bool> b(static_cast<std::size_t>(P), false);
    for (int j : ticked) b[static_cast<std::size_t>(j - 1)] = true;
    return b;
}

LeavePillarPattern Pattern(bool left, bool right, bool twoLeft, bool twoRight) {
    // Arguments in LeavePillarPattern's field order: left end, right end, two at the left, two at
    // the right.
    return {left, right, twoLeft, twoRight};
}

}  // namespace

TEST(RetreatPicture, BaseByLoadingConditionAndRows) {
    struct Case {
        int L;
        bool rowA, rowB;
        int base;
    };
    // Bases step by 9, one step for each variant. L = 2 gives 9, or 18 with row A. L = 3 gives 27,
    // plus 9 for row A, 18 for row B, or 27 for both. Conditions outside 1..3 give -1.
    const Case cases[] = {
        {0, false, false, -1},  {0, true, true, -1},  {4, false, false, -1},
        {-1, false, false, -1}, {1, false, false, 0}, {1, true, true, 0},  // rows do not count without a side gob
        {2, false, false, 9},   {2, false, true, 9},                       // row B needs the second side gob
        {2, true, false, 18},   {2, true, true, 18},  {3, false, false, 27},
        {3, true, false, 36},   {3, false, true, 45}, {3, true, true, 54},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IllustrationBase(c.L, c.rowA, c.rowB), c.base) << "L=" << c.L << " A=" << c.rowA << " B=" << c.rowB;
}

TEST(RetreatPicture, VariantByBlocksAtTheBarriers) {
    struct Case {
        LeavePillarPattern p;
        int k;
    };
    // Variants 1 to 4 are nothing, left end, right end and both ends. Variants 5 to 9 add the
    // pairs.
    const Case cases[] = {
        {Pattern(false, false, false, false), 1},
        {Pattern(true, false, false, false), 2},
        {Pattern(false, true, false, false), 3},
        {Pattern(true, true, false, false), 4},
        {Pattern(true, false, true, false), 5},
        {Pattern(false, true, false, true), 6},
        {Pattern(true, true, true, false), 7},
        {Pattern(true, true, false, true), 8},
        {Pattern(true, true, true, true), 9},
        // A pair flag without its end flag matches no row.
        {Pattern(false, false, true, false), 0},
        {Pattern(false, true, true, false), 0},
        {Pattern(true, false, false, true), 0},
        {Pattern(false, false, true, true), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IllustrationVariant(c.p), c.k) << c.p.LeaveAtLeftBarrier << c.p.LeaveAtRightBarrier
                                                 << c.p.LeaveTwoAtLeftBarrier << c.p.LeaveTwoAtRightBarrier;
    }
}

TEST(RetreatPicture, IndexCombinesConditionRowsAndPattern) {
    struct Case {
        int L;
        bool rowA, rowB;
        LeavePillarPattern p;
        int index;
    };
    // The index is base plus variant. For example, L = 2 with row A is 18, and no pillars left is
    // variant 1, giving 19. L = 3 with both rows is 54, plus variant 9, giving 63. A variant of 0
    // or a base of -1 gives picture 0.
    const Case cases[] = {
        {0, false, false, Pattern(true, true, true, true), 0},  // development load shows picture 0
        {1, false, false, Pattern(false, false, false, false), 1},
        {1, true, false, Pattern(true, true, true, true), 9},
        {2, true, false, Pattern(false, false, false, false), 19},
        {2, false, false, Pattern(false, false, false, false), 10},
        {2, false, true, Pattern(true, false, false, false), 11},
        {2, true, false, Pattern(true, true, false, true), 26},
        {3, false, false, Pattern(false, true, false, false), 30},
        {3, true, false, Pattern(true, true, false, false), 40},
        {3, false, true, Pattern(true, false, true, false), 50},
        {3, true, true, Pattern(true, true, true, true), 63},
        {3, true, true, Pattern(false, false, false, false), 55},
        {2, true, false, Pattern(false, false, true, false), 0},  // no combination: picture 0
        {5, true, true, Pattern(false, false, false, false), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadingIllustrationIndex(c.L, c.rowA, c.rowB, c.p), c.index) << "expected " << c.index;
}

TEST(RetreatPicture, LeaveBoxesGiveThePatternAndVariant) {
    struct Case {
        const char* what;
        std::vector<bool> boxes;
        LeavePillarPattern pattern;
        int k;
    };
    // Ticking every box, like ticking none, gives the empty pattern and variant 1. The "break"
    // cases show a ticked box past the end block dropping that side's pair flag: with P = 5, boxes
    // {1, 2, 4} give left only, which is variant 2.
    const Case cases[] = {
        {"no pillars", {}, {}, 1},
        {"P=1 nothing left", Boxes(1, {}), {}, 1},
        {"P=1 the only pillar left is all pillars", Boxes(1, {1}), {}, 1},
        {"P=2 box 1", Boxes(2, {1}), Pattern(true, false, false, false), 2},
        {"P=2 box 2", Boxes(2, {2}), Pattern(false, true, false, false), 3},
        {"P=2 both is all", Boxes(2, {1, 2}), {}, 1},
        {"P=3 two at the left", Boxes(3, {1, 2}), Pattern(true, false, true, false), 5},
        {"P=3 both ends", Boxes(3, {1, 3}), Pattern(true, true, false, false), 4},
        {"P=3 two at the right", Boxes(3, {2, 3}), Pattern(false, true, false, true), 6},
        {"P=4 two and one", Boxes(4, {1, 2, 4}), Pattern(true, true, true, false), 7},
        {"P=4 one and two", Boxes(4, {1, 3, 4}), Pattern(true, true, false, true), 8},
        {"P=5 boxes 1 2 5", Boxes(5, {1, 2, 5}), Pattern(true, true, true, false), 7},
        {"P=5 boxes 1 2 4 5", Boxes(5, {1, 2, 4, 5}), Pattern(true, true, true, true), 9},
        {"P=5 boxes 1 3: break at the left", Boxes(5, {1, 3}), Pattern(true, false, false, false), 2},
        {"P=5 boxes 1 2 4: break at the left", Boxes(5, {1, 2, 4}), Pattern(true, false, false, false), 2},
        {"P=5 boxes 2 5: break at the right", Boxes(5, {2, 5}), Pattern(false, true, false, false), 3},
        {"P=5 boxes 4 5", Boxes(5, {4, 5}), Pattern(false, true, false, true), 6},
        {"P=6 lone middle box with both ends", Boxes(6, {1, 3, 6}), Pattern(true, true, false, false), 4},
        // Only a lone box counts as a break when both ends are left; the pair flags decide the rest.
        {"P=6 middle pair with both ends", Boxes(6, {1, 3, 4, 6}), Pattern(true, true, false, false), 4},
        {"P=10 two at each end", Boxes(10, {1, 2, 9, 10}), Pattern(true, true, true, true), 9},
        {"P=10 all but one", Boxes(10, {1, 2, 3, 4, 5, 7, 8, 9, 10}), Pattern(true, true, true, true), 9},
        {"P=10 all", Boxes(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {}, 1},
    };
    for (const auto& c : cases) {
        const LeavePillarCheck got = CheckLeavePillarBoxes(c.boxes);
        EXPECT_EQ(got.pattern, c.pattern) << c.what;
        // None of these box sets is refused, because each one that ticks any box ticks an end box.
        EXPECT_EQ(got.invalidBox, 0) << c.what;
        EXPECT_EQ(IllustrationVariant(got.pattern), c.k) << c.what;
    }
}

TEST(RetreatPicture, MiddleBoxesWithoutAnEndAreRefusedLowestFirst) {
    // The dialog unticks the refused box and checks again, so each middle box is refused in turn.
    std::vector<bool> boxes = Boxes(6, {2, 4, 5});
    std::vector<int> refused;
    // The guard caps the loop at ten passes, so a check that kept naming a box could not spin
    // forever.
    for (int guard = 0; guard < 10; ++guard) {
        const LeavePillarCheck c = CheckLeavePillarBoxes(boxes);
        EXPECT_EQ(c.pattern, LeavePillarPattern{});
        if (c.invalidBox == 0) break;
        refused.push_back(c.invalidBox);
        // invalidBox is 1-based, like the box numbers, and 0 means nothing was refused.
        boxes[static_cast<std::size_t>(c.invalidBox - 1)] = false;
    }
    EXPECT_EQ(refused, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(boxes, Boxes(6, {}));

    EXPECT_EQ(CheckLeavePillarBoxes(Boxes(5, {3})).invalidBox, 3);
    EXPECT_EQ(CheckLeavePillarBoxes(Boxes(5, {})).invalidBox, 0);
    // With an end box ticked, the middle box 3 is accepted.
    EXPECT_EQ(CheckLeavePillarBoxes(Boxes(5, {1, 3})).invalidBox, 0);  // an end box is ticked
}

TEST(RetreatPicture, SceneDepictsWhatSelectsIt) {
    struct Case {
        int picture;
        int L;
        PanelSide left, right;
        bool rowA, rowB;
        int leftBlock, rightBlock;
    };
    // Each picture splits back into its base and variant. Picture 12 is 9 + 3, which is L = 2 with
    // the right end only, so rightBlock is 1. Picture 43 is 36 + 7, which is L = 3 with row A, two
    // at the left and one at the right.
    const Case cases[] = {
        {1, 1, PanelSide::SolidCoal, PanelSide::SolidCoal, false, false, 0, 0},
        {5, 1, PanelSide::SolidCoal, PanelSide::SolidCoal, false, false, 2, 0},
        {12, 2, PanelSide::SideGob, PanelSide::SolidCoal, false, false, 0, 1},
        {22, 2, PanelSide::SideGob, PanelSide::SolidCoal, true, false, 1, 1},
        {36, 3, PanelSide::SideGob, PanelSide::SideGob, false, false, 2, 2},
        {43, 3, PanelSide::SideGob, PanelSide::SideGob, true, false, 2, 1},
        {48, 3, PanelSide::SideGob, PanelSide::SideGob, false, true, 0, 1},
        {62, 3, PanelSide::SideGob, PanelSide::SideGob, true, true, 1, 2},
    };
    for (const auto& c : cases) {
        // Six entries give five pillars across, one fewer than the entries.
        const RetreatScene s = RetreatSceneFor(c.picture, 6);
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(s.picture, c.picture);
        EXPECT_EQ(s.loadingCondition, c.L);
        EXPECT_TRUE(s.activeGob);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.right, c.right);
        // The barrier and its slab cut are drawn on a side exactly when that side is a side gob.
        EXPECT_EQ(s.leftBarrier && s.leftSlabCut, c.left == PanelSide::SideGob);
        EXPECT_EQ(s.rightBarrier && s.rightSlabCut, c.right == PanelSide::SideGob);
        EXPECT_EQ(s.rowA, c.rowA);
        EXPECT_EQ(s.rowB, c.rowB);
        EXPECT_EQ(s.leftBlock, c.leftBlock);
        EXPECT_EQ(s.rightBlock, c.rightBlock);
        EXPECT_EQ(s.entries, 6);
        ASSERT_EQ(s.pillarsAcross, 5);
        // The pillars are stored row by row: Rows() times pillarsAcross, and read through At(row,
        // column).
        ASSERT_EQ(s.pillars.size(), static_cast<std::size_t>(s.Rows() * 5));
        EXPECT_FALSE(s.caption.empty());
        for (int r = 0; r < s.Rows(); ++r) {
            for (int col = 0; col < 5; ++col) {
                // Rows from gobRows onward are still standing. In the gob rows, columns inside an
                // end block are left and the rest are extracted.
                const bool inBlock = col < c.leftBlock || col >= 5 - c.rightBlock;
                const PillarState want = r >= s.gobRows ? PillarState::Standing
                                         : inBlock      ? PillarState::Left
                                                        : PillarState::Extracted;
                EXPECT_EQ(s.At(r, col), want) << "row " << r << " pillar " << col + 1;
            }
        }
    }
}

TEST(RetreatPicture, EveryPictureDepictsTheCombinationThatSelectsIt) {
    // Picture 0 is the development picture, so the round trip starts at 1.
    for (int picture = 1; picture < LoadingIllustrationCount; ++picture) {
        const RetreatScene s = RetreatSceneFor(picture, 11);
        // A block of 1 or 2 becomes that side's end flag, and only a block of 2 sets its pair
        // flag.
        const LeavePillarPattern p{s.leftBlock >= 1, s.rightBlock >= 1, s.leftBlock == 2, s.rightBlock == 2};
        EXPECT_EQ(LoadingIllustrationIndex(s.loadingCondition, s.rowA, s.rowB, p), picture);
        // The same pillars ticked in the dialog lead back to the same picture.
        std::vector<bool> boxes(10, false);
        for (int j = 0; j < s.leftBlock; ++j) boxes[static_cast<std::size_t>(j)] = true;
        for (int j = 0; j < s.rightBlock; ++j) boxes[static_cast<std::size_t>(9 - j)] = true;
        EXPECT_EQ(CheckLeavePillarBoxes(boxes).pattern, p) << picture;
    }
}

TEST(RetreatPicture, DevelopmentAndOutOfRangeScenes) {
    // Picture 0 and numbers out of range, negative or too high, all fall back to the development
    // scene. Here four entries give three standing pillars.
    for (int picture : {0, -1, 64, 1000}) {
        const RetreatScene s = RetreatSceneFor(picture, 4);
        EXPECT_EQ(s.picture, 0);
        EXPECT_EQ(s.loadingCondition, 0);
        EXPECT_FALSE(s.activeGob);
        EXPECT_EQ(s.left, PanelSide::SolidCoal);
        EXPECT_EQ(s.right, PanelSide::SolidCoal);
        EXPECT_FALSE(s.leftBarrier || s.rightBarrier || s.rowA || s.rowB);
        EXPECT_EQ(s.gobRows, 0);
        EXPECT_EQ(s.pillarsAcross, 3);
        for (PillarState st : s.pillars) EXPECT_EQ(st, PillarState::Standing);
    }
}

TEST(RetreatPicture, PanelWidthFollowsTheEntries) {
    struct Case {
        int picture, entries, pillarsAcross;
    };
    const Case cases[] = {
        {0, 1, 1}, {0, 2, 1},   {0, 11, 10}, {0, 40, 10},  // entries taken into 2..11
        {1, 2, 1}, {4, 11, 10}, {9, 11, 10}, {9, 6, 5},    // two at each barrier fits with one extracted between
        {9, 3, 5}, {7, 3, 4},   {4, 2, 3},                 // widened so that a pillar between the blocks is extracted
    };
    for (const auto& c : cases) {
        const RetreatScene s = RetreatSceneFor(c.picture, c.entries);
        EXPECT_EQ(s.pillarsAcross, c.pillarsAcross) << c.picture << " with " << c.entries << " entries";
        // The entry count is recomputed from the width, so a clamped or widened scene reports the
        // entries it actually draws.
        EXPECT_EQ(s.entries, s.pillarsAcross + 1);
    }
}
