// Window-free rules of the loading illustration on the room-and-pillar Retreat tab: which of the
// 64 illustrations fits the loading condition, the side-gob rows and the pillars left in the active
// panel, and a plain description of what that illustration shows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kesp {

// The pillars left in the active panel, by where they touch the panel's two barriers (pillar 1
// stands next to the left barrier, pillar P next to the right one).
struct LeavePillarPattern {
    bool LeaveAtLeftBarrier = false;      // pillar 1 left
    bool LeaveAtRightBarrier = false;     // pillar P left
    bool LeaveTwoAtLeftBarrier = false;   // pillars 1 and 2 left (P >= 3 only)
    bool LeaveTwoAtRightBarrier = false;  // pillars P - 1 and P left (P >= 3 only)
    bool operator==(const LeavePillarPattern&) const = default;
};

// What the leave-pillar boxes of the active panel amount to.
struct LeavePillarCheck {
    LeavePillarPattern pattern;
    // A box ticked in the middle of the panel while neither end box is ticked: the dialog refuses
    // it ("Invalid Leave Pillar") and unticks it, which runs the check again. 0 when there is none;
    // otherwise the lowest such box (1-based) and the pattern is all false.
    int invalidBox = 0;
};

// Reads the leave-pillar boxes; ticked[i] is box i + 1 and the size is the number of pillars P.
// All boxes ticked leaves the pattern all false. A break in the block at a barrier ends the scan
// with the end flags set and both pair flags false.
LeavePillarCheck CheckLeavePillarBoxes(const std::vector<bool>& ticked);

constexpr int LoadingIllustrationCount = 64;
constexpr int LoadingIllustrationVariants = 9;

// First index - 1 of the nine illustrations of a loading condition and its side-gob rows: 0 for
// one active section, 9 / 18 for one side gob without / with row A, 27 / 36 / 45 / 54 for two side
// gobs with no row, row A only, row B only, both rows. -1 for development load (or an unknown
// condition). Row A counts from one side gob on, row B with two side gobs only.
int IllustrationBase(int loadingCondition, bool rowA, bool rowB);

// The block left at one barrier: 0 none, 1 the end pillar, 2 the end pillar and its neighbour.
// -1 when the pair flag is set without the end flag.
int LeftBlockAtLeft(const LeavePillarPattern& p);
int LeftBlockAtRight(const LeavePillarPattern& p);

// k = 1..9 from the blocks at the two barriers; 0 when no combination matches.
int IllustrationVariant(const LeavePillarPattern& p);

// The illustration to show, 0..63: 0 for development load and whenever no combination matches.
int LoadingIllustrationIndex(int loadingCondition, bool rowA, bool rowB, const LeavePillarPattern& p);

// ---------------------------------------------------------------------------------------------
// What an illustration shows. A plan view: the panel's entries run up and down, the active gob
// lies inby (top) of the pillar line, the first side gob lies to the left of the panel behind its
// barrier, the second side gob to the right.

enum class PillarState : unsigned char {
    Standing,   // not yet reached by the retreat
    Extracted,  // mined out, now gob
    Left,       // inside the active gob but left in place
};

enum class PanelSide : unsigned char {
    SolidCoal,  // unmined coal next to the panel
    SideGob,    // a mined-out panel behind a barrier pillar
};

struct RetreatScene {
    int picture = 0;           // 0..63
    int loadingCondition = 0;  // 0..3
    int entries = 5;           // entries drawn across the panel (2..11)
    int pillarsAcross = 4;     // entries - 1
    int gobRows = 0;           // rows of pillars inby the pillar line
    int standingRows = 4;      // rows outby it
    // Row-major, row 0 the innermost (top) row, gobRows + standingRows rows of pillarsAcross.
    std::vector<PillarState> pillars;

    bool activeGob = false;
    PanelSide left = PanelSide::SolidCoal;   // first side gob side
    PanelSide right = PanelSide::SolidCoal;  // second side gob side
    // The barrier pillar between the panel and a side gob; its slab cut faces the active gob.
    bool leftBarrier = false;
    bool rightBarrier = false;
    bool leftSlabCut = false;
    bool rightSlabCut = false;
    bool rowA = false;   // a row of pillars left in the first side gob, along its barrier
    bool rowB = false;   // the same in the second side gob
    int leftBlock = 0;   // pillars left in the active gob at the left barrier (0..2)
    int rightBlock = 0;  // ... at the right barrier

    std::string caption;  // one line naming the configuration

    int Rows() const { return gobRows + standingRows; }
    PillarState At(int row, int col) const { return pillars[static_cast<std::size_t>(row * pillarsAcross + col)]; }
};

// The description of illustration `picture` (out of range counts as 0) drawn over a panel of
// `entries` entries (taken into 2..11). A panel too narrow to show the illustration's blocks with
// at least one pillar extracted between them is widened for the drawing.
RetreatScene RetreatSceneFor(int picture, int entries);

}  // namespace kesp
