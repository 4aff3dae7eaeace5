// Window-free rules of the room-and-pillar Retreat tab.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "forms/torva_retreat.h"

using namespace kesp;

namespace {

// Builds a bare form from a loading condition, the active-gob extent text and an entry count. The
// default of six entries makes five pillars.
TorvaForm Form(int loading, const std::string& extent, int entries = 6) {
    TorvaForm f;
    f.optAnal = static_cast<std::int16_t>(loading);
    f.txtExtentActiveGob = extent;
    f.txtNumberEntries = std::to_string(entries);
    return f;
}

void Tick(TorvaForm& f, std::initializer_list<int> boxes) {
    for (int k : boxes) f.chkPillarLeft[k] = 1;
}

// Lists the ticked pillar-left boxes in ascending order over all TorvaMaxPillars boxes, including
// those beyond the panel.
std::vector<int> Ticked(const TorvaForm& f) {
    std::vector<int> out;
    for (int k = 1; k <= TorvaMaxPillars; ++k)
        if (f.chkPillarLeft[k] == 1) out.push_back(k);
    return out;
}

}  // namespace

// Loading 0 and an unknown 7 show nothing. From 1 up the active frame shows, and from 2 up the
// first-gob and bleeder frames and, when row A is ticked, its width. Only 3 shows the second
// frame, the row B box and its width. The leave boxes and slab cuts also need an extent above
// zero, and blank, zero or non-numeric text hides them.
TEST(TorvaRetreatRules, VisibilityFollowsLoadingConditionExtentAndRows) {
    struct Case {
        int loading;
        const char* extent;
        bool rowA, rowB;
        RetreatVisibility expected;
    };
    // fraActive, fraFirst, fraSecond, fraBleeder, chkRowB, widthA, widthB, leaveBlocks, slabFirst, slabSecond
    const Case cases[] = {
        {0, "100", true, true, {false, false, false, false, false, false, false, false, false, false}},
        {1, "0", false, false, {true, false, false, false, false, false, false, false, false, false}},
        {1, "", false, false, {true, false, false, false, false, false, false, false, false, false}},
        {1, "abc", false, false, {true, false, false, false, false, false, false, false, false, false}},
        {1, "100", true, true, {true, false, false, false, false, false, false, true, false, false}},
        {2, "0", false, false, {true, true, false, true, false, false, false, false, false, false}},
        {2, "100", false, false, {true, true, false, true, false, false, false, true, true, false}},
        {2, "100", true, true, {true, true, false, true, false, true, false, true, true, false}},
        {3, "0", true, false, {true, true, true, true, true, true, false, false, false, false}},
        {3, "100", false, true, {true, true, true, true, true, false, true, true, true, true}},
        // A negative extent hides the leave boxes and slab cuts (without clearing the boxes).
        {3, "-5", true, true, {true, true, true, true, true, true, true, false, false, false}},
        {7, "100", true, true, {false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh form, so no tick carries over from the case before.
        TorvaForm f = Form(c.loading, c.extent);
        f.chkRowA = c.rowA ? 1 : 0;
        f.chkRowB = c.rowB ? 1 : 0;
        EXPECT_EQ(RetreatVisibilityFor(f), c.expected)
            << "L=" << c.loading << " E=" << c.extent << " A=" << c.rowA << " B=" << c.rowB;
    }
}

// Loading 0 clears whatever the extent, and so does a blank, zero or non-numeric extent. A
// negative extent and a fractional 0.5 keep the ticks. Box 5 lies beyond the three pillars and is
// never cleared. The result tells whether any box changed.
TEST(TorvaRetreatRules, LeaveBoxesClearedWithoutActiveGobExtent) {
    struct Case {
        int loading;
        const char* extent;
        bool cleared;
    };
    const Case cases[] = {
        {0, "100", true},  {1, "0", true},    {1, "", true},    {2, "x", true},
        {1, "100", false}, {3, "0.5", false}, {2, "-1", false},
    };
    for (const Case& c : cases) {
        TorvaForm f = Form(c.loading, c.extent, 4);  // three pillars shown
        Tick(f, {1, 3, 5});                          // box 5 is beyond the panel
        EXPECT_EQ(ClearUnusedLeaveBoxes(f), c.cleared) << c.loading << " " << c.extent;
        EXPECT_EQ(Ticked(f), c.cleared ? std::vector<int>{5} : std::vector<int>({1, 3, 5}))
            << c.loading << " " << c.extent;
    }
    TorvaForm none = Form(0, "");
    EXPECT_FALSE(ClearUnusedLeaveBoxes(none));  // nothing ticked: nothing changes
}

// A row is enabled when its barrier text reads as a number other than zero; blanks around it and
// letters after it are ignored, and a negative width counts as well. Swapping the two texts checks
// that each row reads only its own barrier.
TEST(TorvaRetreatRules, RowsNeedABarrierWidth) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},  {"0", false}, {"0.0", false}, {"abc", false},  {" 0 ", false},
        {"30", true}, {".5", true}, {"-2", true},   {"12abc", true},
    };
    for (const auto& [text, enabled] : cases) {
        TorvaForm f;
        f.txtBarrierFirstGob = text;
        f.txtBarrierSecondGob = "0";
        EXPECT_EQ(RowAEnabled(f), enabled) << text;
        EXPECT_FALSE(RowBEnabled(f));
        std::swap(f.txtBarrierFirstGob, f.txtBarrierSecondGob);
        EXPECT_EQ(RowBEnabled(f), enabled) << text;
        EXPECT_FALSE(RowAEnabled(f));
    }
}

// Ticked middle boxes are refused one at a time, lowest first, unless an end box is ticked, and
// refused boxes come back unticked. The pattern flags read in order: left end, right end, two at
// the left, two at the right. For example, 1, 2 and 5 of five pillars set the first three. When
// every pillar is left, the pattern stays empty.
TEST(TorvaRetreatRules, MiddleBoxesWithoutEndsAreRefusedLowestFirst) {
    struct Case {
        int entries;
        std::vector<int> ticked;
        std::vector<int> refused;
        std::vector<int> left;
        LeavePillarPattern pattern;
    };
    const Case cases[] = {
        // Neither end: every ticked box is refused in turn.
        {7, {2, 4, 5}, {2, 4, 5}, {}, {}},
        {6, {3}, {3}, {}, {}},
        // An end box makes the others acceptable here (the validation judges them later).
        {6, {1, 3}, {}, {1, 3}, {true, false, false, false}},
        {6, {1, 2, 5}, {}, {1, 2, 5}, {true, true, true, false}},
        {6, {1, 2, 4, 5}, {}, {1, 2, 4, 5}, {true, true, true, true}},
        {6, {4, 5}, {}, {4, 5}, {false, true, false, true}},
        // Every pillar left: nothing refused, no block at a barrier.
        {4, {1, 2, 3}, {}, {1, 2, 3}, {}},
        {2, {1}, {}, {1}, {}},
        // Two pillars: each end alone, no pair flags.
        {3, {1}, {}, {1}, {true, false, false, false}},
        {3, {2}, {}, {2}, {false, true, false, false}},
        // Boxes beyond the panel count for nothing.
        {4, {7}, {}, {7}, {}},
    };
    for (const Case& c : cases) {
        TorvaForm f = Form(1, "100", c.entries);
        for (int k : c.ticked) f.chkPillarLeft[k] = 1;
        const LeaveCascade out = RunLeavePillarCheck(f);
        EXPECT_EQ(out.refused, c.refused) << "entries " << c.entries;
        EXPECT_EQ(Ticked(f), c.left) << "entries " << c.entries;
        EXPECT_EQ(out.pattern, c.pattern) << "entries " << c.entries;
    }
}

// The picture depends on the loading condition, the rows that count at it, and the pattern from
// RunLeavePillarCheck; loading 0 gives picture 0. Ticking 1 and 3 sets only the left-end flag and
// so matches box 1 alone. Ticking both of two pillars gives 1, the picture for none left.
TEST(TorvaRetreatRules, IllustrationFromConditionRowsAndLeftPillars) {
    struct Case {
        int loading;
        bool rowA, rowB;
        int entries;
        std::vector<int> ticked;
        int picture;
    };
    const Case cases[] = {
        {0, true, true, 6, {1, 2}, 0},
        {1, false, false, 6, {}, 1},
        {1, true, true, 6, {1, 2, 5}, 7},  // rows count only with side gobs
        {1, false, false, 6, {1, 2, 4, 5}, 9},
        {1, false, false, 6, {1, 3}, 2},  // the scan stops at the gap: left end only
        {2, false, false, 6, {}, 10},
        {2, true, false, 6, {}, 19},
        {2, true, false, 6, {1, 2, 5}, 25},
        {2, false, true, 6, {5}, 12},  // row B needs two side gobs
        {3, false, false, 6, {1}, 29},
        {3, true, false, 6, {5}, 39},
        {3, false, true, 6, {1, 2, 4, 5}, 54},
        {3, true, true, 6, {1, 4, 5}, 62},
        {3, true, true, 2, {1}, 55},  // one pillar, left: all pillars left
        {1, false, false, 3, {1}, 2},
        {1, false, false, 3, {2}, 3},
        {1, false, false, 3, {1, 2}, 1},
    };
    for (const Case& c : cases) {
        TorvaForm f = Form(c.loading, "100", c.entries);
        f.chkRowA = c.rowA ? 1 : 0;
        f.chkRowB = c.rowB ? 1 : 0;
        for (int k : c.ticked) f.chkPillarLeft[k] = 1;
        const LeaveCascade out = RunLeavePillarCheck(f);
        EXPECT_EQ(RetreatIllustrationIndex(f, out.pattern), c.picture)
            << "L=" << c.loading << " A=" << c.rowA << " B=" << c.rowB << " entries " << c.entries;
    }
    // A pair flag without its end flag matches no illustration.
    LeavePillarPattern odd;
    odd.LeaveTwoAtLeftBarrier = true;
    EXPECT_EQ(RetreatIllustrationIndex(Form(2, "100"), odd), 0);
}

// The warning shows only at loading 3, only when it is due, and never while the form is being
// loaded. The text check looks for one fixed phrase within it.
TEST(TorvaRetreatRules, TwoGobWarningOnlyForTwoSideGobsOnceAndNotWhileLoading) {
    struct Case {
        int loading;
        bool isLoading, due, shown;
    };
    const Case cases[] = {
        {3, false, true, true},  {3, true, true, false},  {3, false, false, false},
        {2, false, true, false}, {1, false, true, false}, {0, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoGobWarningNow(c.loading, c.isLoading, c.due), c.shown)
            << c.loading << " " << c.isLoading << " " << c.due;
    EXPECT_NE(std::string(TwoGobWarningText).find("only 7 were successful.  This extraction"), std::string::npos);
}
