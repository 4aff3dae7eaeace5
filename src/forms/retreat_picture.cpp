/*
 * Turns the ticked leave-pillar boxes of the active panel into a barrier pattern, then maps that
 * pattern, with the loading condition and side-gob rows, to one of 64 illustration indices.
 * LoadingIllustrationIndex adds a base from IllustrationBase to a variant k from
 * IllustrationVariant. RetreatSceneFor runs that numbering backwards through Configurations and
 * VariantBlocks to describe the picture as a plan view. VariantTable and VariantBlocks must
 * therefore stay inverse to each other.
 */
#include "forms/retreat_picture.h"

#include <algorithm>

namespace kesp {

LeavePillarCheck CheckLeavePillarBoxes(const std::vector<bool>& ticked) {
    LeavePillarCheck out;
    const int P = static_cast<int>(ticked.size());
    // With no boxes, the pattern stays all false and no box is invalid.
    if (P == 0) return out;
    auto box = [&](int j) { return ticked[static_cast<std::size_t>(j - 1)]; };

    const auto count = std::count(ticked.begin(), ticked.end(), true);
    if (count == P) return out;  // every pillar left: nothing is extracted, no block at a barrier

    auto& p = out.pattern;
    p.LeaveAtLeftBarrier = box(1);
    p.LeaveAtRightBarrier = box(P);

    // Each branch checks that the ticks form an unbroken block from the end that is left. With
    // only box 1 left among four, ticking box 3 ends the scan before the pair flags are set.
    if (p.LeaveAtLeftBarrier && !p.LeaveAtRightBarrier) {
        for (int j = 2; j <= P; ++j)
            if (box(j) && !box(j - 1)) return out;
    } else if (p.LeaveAtRightBarrier && !p.LeaveAtLeftBarrier) {
        // Stopping at P - 2 is enough, because box P is ticked and so box P - 1 never lacks a
        // ticked right neighbour.
        for (int j = 1; j <= P - 2; ++j)
            if (box(j) && !box(j + 1)) return out;
    } else if (p.LeaveAtLeftBarrier && p.LeaveAtRightBarrier) {
        for (int j = 2; j <= P - 2; ++j)
            if (box(j) && !box(j - 1) && !box(j + 1)) return out;
    } else {
        // With neither end ticked, any middle tick is invalid. The lowest one is reported, and
        // both end flags read false.
        for (int j = 2; j <= P - 1; ++j) {
            if (box(j)) {
                out.invalidBox = j;
                return out;
            }
        }
    }

    // For P below 3 the pair flags stay false. With P = 5 and boxes 1, 2 and 5 ticked, the left
    // pair is true and the right pair false.
    if (P >= 3) {
        p.LeaveTwoAtLeftBarrier = box(1) && box(2);
        p.LeaveTwoAtRightBarrier = box(P - 1) && box(P);
    }
    return out;
}

int IllustrationBase(int loadingCondition, bool rowA, bool rowB) {
    switch (loadingCondition) {
        case 1: return 0;
        case 2: return rowA ? 18 : 9;
        case 3:
            if (rowA && rowB) return 54;
            if (rowB) return 45;
            if (rowA) return 36;
            return 27;
        default: return -1;
    }
}

namespace {

// Gives the block size 0..2. A pair without its end pillar gives -1, which IllustrationVariant
// turns into k = 0.
int Block(bool end, bool pair) {
    if (pair) return end ? 2 : -1;
    return end ? 1 : 0;
}

// k by [left block][right block].
constexpr int VariantTable[3][3] = {
    {1, 3, 6},
    {2, 4, 8},
    {5, 7, 9},
};

}  // namespace

int LeftBlockAtLeft(const LeavePillarPattern& p) { return Block(p.LeaveAtLeftBarrier, p.LeaveTwoAtLeftBarrier); }

int LeftBlockAtRight(const LeavePillarPattern& p) { return Block(p.LeaveAtRightBarrier, p.LeaveTwoAtRightBarrier); }

int IllustrationVariant(const LeavePillarPattern& p) {
    const int l = LeftBlockAtLeft(p);
    const int r = LeftBlockAtRight(p);
    if (l < 0 || r < 0) return 0;
    // One pillar at the left barrier and two at the right give l = 1, r = 2, so k = 8.
    return VariantTable[l][r];
}

int LoadingIllustrationIndex(int loadingCondition, bool rowA, bool rowB, const LeavePillarPattern& p) {
    const int base = IllustrationBase(loadingCondition, rowA, rowB);
    if (base < 0) return 0;
    const int k = IllustrationVariant(p);
    // Any pattern with no matching k falls back to index 0, the development picture. Two side gobs
    // with row B only (base 45) and k = 8 give 53.
    return k == 0 ? 0 : base + k;
}

namespace {

struct Configuration {
    int loadingCondition;
    bool rowA;
    bool rowB;
    const char* caption;
};

// The seven configurations in index order, nine illustrations each.
constexpr Configuration Configurations[7] = {
    {1, false, false, "One active section"},
    {2, false, false, "Active section and one side gob"},
    {2, true, false, "Active section and one side gob, row A left"},
    {3, false, false, "Active section and two side gobs"},
    {3, true, false, "Active section and two side gobs, row A left"},
    {3, false, true, "Active section and two side gobs, row B left"},
    {3, true, true, "Active section and two side gobs, rows A and B left"},
};

// The blocks at the left and right barrier for k = 1..9.
constexpr int VariantBlocks[10][2] = {
    {0, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 1}, {1, 2}, {2, 2},
};

std::string PillarCount(int n) { return n == 1 ? "one pillar" : "two pillars"; }

std::string BlocksCaption(int leftBlock, int rightBlock) {
    if (leftBlock == 0 && rightBlock == 0) return "no pillars left in the active gob";
    std::string s = "left in the active gob: ";
    if (leftBlock > 0) s += PillarCount(leftBlock) + " at the left barrier";
    if (leftBlock > 0 && rightBlock > 0) s += ", ";
    if (rightBlock > 0) s += PillarCount(rightBlock) + " at the right barrier";
    return s;
}

}  // namespace

RetreatScene RetreatSceneFor(int picture, int entries) {
    RetreatScene s;
    // An index outside 0..63 draws the development picture. The entry count is held to 2..11
    // before any widening.
    if (picture < 0 || picture >= LoadingIllustrationCount) picture = 0;
    entries = std::clamp(entries, 2, 11);
    s.picture = picture;

    if (picture == 0) {
        s.loadingCondition = 0;
        s.entries = entries;
        s.pillarsAcross = entries - 1;
        s.gobRows = 0;
        s.standingRows = 4;
        s.pillars.assign(static_cast<std::size_t>(s.Rows() * s.pillarsAcross), PillarState::Standing);
        s.caption = "Development load, no nearby gob";
        return s;
    }

    // Index 53 gives configuration (53 - 1) / 9 = 5, which is row B left, and k = 52 % 9 + 1 = 8,
    // which means blocks 1 and 2.
    const Configuration& c = Configurations[(picture - 1) / LoadingIllustrationVariants];
    const int k = (picture - 1) % LoadingIllustrationVariants + 1;
    s.loadingCondition = c.loadingCondition;
    s.activeGob = true;
    s.leftBlock = VariantBlocks[k][0];
    s.rightBlock = VariantBlocks[k][1];
    if (c.loadingCondition >= 2) {
        s.left = PanelSide::SideGob;
        s.leftBarrier = s.leftSlabCut = true;
        s.rowA = c.rowA;
    }
    if (c.loadingCondition == 3) {
        s.right = PanelSide::SideGob;
        s.rightBarrier = s.rightSlabCut = true;
        s.rowB = c.rowB;
    }

    // At least one pillar between the two blocks is extracted, or the blocks could not be told apart.
    s.pillarsAcross = std::max(entries - 1, s.leftBlock + s.rightBlock + 1);
    // Three entries with blocks 2 and 2 need five pillars across, so six entries are drawn.
    s.entries = s.pillarsAcross + 1;
    s.gobRows = 2;
    s.standingRows = 2;
    s.pillars.assign(static_cast<std::size_t>(s.Rows() * s.pillarsAcross), PillarState::Standing);
    // Only the gob rows are filled in: block columns become Left and the rest Extracted. The
    // standing rows keep Standing.
    for (int row = 0; row < s.gobRows; ++row) {
        for (int col = 0; col < s.pillarsAcross; ++col) {
            const bool left = col < s.leftBlock || col >= s.pillarsAcross - s.rightBlock;
            s.pillars[static_cast<std::size_t>(row * s.pillarsAcross + col)] =
                left ? PillarState::Left : PillarState::Extracted;
        }
    }
    s.caption = std::string(c.caption) + "; " + BlocksCaption(s.leftBlock, s.rightBlock);
    return s;
}

}  // namespace kesp
