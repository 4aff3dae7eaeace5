// Window-free rules of the room-and-pillar Retreat tab: which frames and boxes the loading
// condition shows, when the leave-pillar boxes are cleared, the refusal of pillars left in the
// middle of the panel, the one-time warning for two side gobs and the illustration to show.
#pragma once

#include <string>
#include <vector>

#include "forms/torva_form.h"
#include "forms/retreat_picture.h"

namespace kesp {

// Loading conditions (the index of the loading-condition option group).
constexpr int LoadingDevelopment = 0;
constexpr int LoadingActive = 1;
constexpr int LoadingOneSideGob = 2;
constexpr int LoadingTwoSideGobs = 3;

inline constexpr const char* TwoGobWarningText =
    "Warning: In the KESP data base, of the 19 case histories of Active Retreat and Two Side Gobs under deep "
    "cover, only 7 were successful.  This extraction sequence should be accompanied by substantial side barrier "
    "pillars, or otherwise avoided.";
inline constexpr const char* InvalidLeavePillarText = "Invalid Leave Pillar";

// What the Retreat tab shows besides the loading-condition frame.
struct RetreatVisibility {
    bool fraActive = false;    // active gob parameters
    bool fraFirst = false;     // first side gob parameters
    bool fraSecond = false;    // second side gob parameters
    bool fraBleeder = false;   // pillars left in the side gob(s), with row A
    bool chkRowB = false;      // row B
    bool widthA = false;       // row A's width box and label
    bool widthB = false;       // row B's width box and label
    bool leaveBlocks = false;  // pillars left in the active panel
    bool slabcutFirst = false;
    bool slabcutSecond = false;
    bool operator==(const RetreatVisibility&) const = default;
};

// The loading condition of the form (0..3); anything else counts as development load.
int FormLoadingCondition(const TorvaForm& f);

// The visibility for the form's loading condition, active-gob extent and rows.
RetreatVisibility RetreatVisibilityFor(const TorvaForm& f);

// The leave-pillar boxes only apply with an active gob of some extent: otherwise the shown boxes
// (1..P) are unticked. True when a box changed.
bool ClearUnusedLeaveBoxes(TorvaForm& f);

// A row of pillars in a side gob can only be left behind a barrier of some width: the row box is
// enabled only then.
bool RowAEnabled(const TorvaForm& f);
bool RowBEnabled(const TorvaForm& f);

// The shown leave-pillar boxes (1..P) as the pattern check reads them.
std::vector<bool> LeaveBoxes(const TorvaForm& f);

// The leave-pillar check after a change on the tab: every box ticked in the middle of the panel
// while neither end box is ticked is refused and unticked in turn, lowest first, each with its
// own "Invalid Leave Pillar" message. `refused` lists those boxes in message order.
struct LeaveCascade {
    LeavePillarPattern pattern;
    std::vector<int> refused;
};
LeaveCascade RunLeavePillarCheck(TorvaForm& f);

// The illustration for the form's loading condition and rows and the given pattern.
int RetreatIllustrationIndex(const TorvaForm& f, const LeavePillarPattern& pattern);

// The two-side-gob warning is shown once per opening of the dialog, on a change of the tab that
// finds two side gobs chosen, never while the dialog fills its controls.
bool TwoGobWarningNow(int loadingCondition, bool loading, bool warningDue);

}  // namespace kesp
