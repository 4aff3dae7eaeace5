/*
 * Derives the Retreat tab's visible frames and boxes from the loading condition, the row boxes and
 * the active-gob extent. It also clears and checks the leave-pillar boxes and picks the
 * illustration. Every rule reads the loading condition through FormLoadingCondition, so an
 * out-of-range option index behaves as development load. RunLeavePillarCheck repeats
 * CheckLeavePillarBoxes, unticking each refused box, until no box is refused.
 */
#include "forms/torva_retreat.h"

#include "forms/form_numbers.h"

namespace kesp {

int FormLoadingCondition(const TorvaForm& f) {
    // For example, optAnal 5 or −1 gives 0.
    return f.optAnal >= LoadingDevelopment && f.optAnal <= LoadingTwoSideGobs ? f.optAnal : LoadingDevelopment;
}

RetreatVisibility RetreatVisibilityFor(const TorvaForm& f) {
    const int L = FormLoadingCondition(f);
    // The conditions nest, so each higher one also shows the lower ones' frames. Condition 2 shows
    // the active and first-gob frames but not the second.
    const bool active = L >= LoadingActive;
    const bool first = L >= LoadingOneSideGob;
    const bool second = L == LoadingTwoSideGobs;
    const bool extent = BoxValue(f.txtExtentActiveGob) > 0;
    RetreatVisibility v;
    v.fraActive = active;
    v.fraFirst = first;
    v.fraSecond = second;
    v.fraBleeder = first;
    v.chkRowB = second;
    v.widthA = first && f.chkRowA == 1;
    v.widthB = second && f.chkRowB == 1;
    v.leaveBlocks = active && extent;
    v.slabcutFirst = first && extent;
    v.slabcutSecond = second && extent;
    return v;
}

bool ClearUnusedLeaveBoxes(TorvaForm& f) {
    // Returns false at once when a non-development condition has an active gob of some extent.
    if (FormLoadingCondition(f) != LoadingDevelopment && BoxValue(f.txtExtentActiveGob) != 0) return false;
    bool changed = false;
    const int pillars = FormEntries(f) - 1;
    for (int k = 1; k <= pillars; ++k) {
        // Once set, changed stays true, while every shown box is still cleared.
        changed = changed || f.chkPillarLeft[k] != 0;
        f.chkPillarLeft[k] = 0;
    }
    return changed;
}

bool RowAEnabled(const TorvaForm& f) { return BoxValue(f.txtBarrierFirstGob) != 0; }
bool RowBEnabled(const TorvaForm& f) { return BoxValue(f.txtBarrierSecondGob) != 0; }

std::vector<bool> LeaveBoxes(const TorvaForm& f) {
    const int pillars = FormEntries(f) - 1;
    std::vector<bool> ticked(static_cast<std::size_t>(pillars));
    // Slot 0 holds pillar 1.
    for (int k = 1; k <= pillars; ++k) ticked[static_cast<std::size_t>(k - 1)] = f.chkPillarLeft[k] == 1;
    return ticked;
}

LeaveCascade RunLeavePillarCheck(TorvaForm& f) {
    LeaveCascade result;
    for (;;) {
        const LeavePillarCheck check = CheckLeavePillarBoxes(LeaveBoxes(f));
        result.pattern = check.pattern;
        // A reported box of 0 means nothing was refused. The pattern kept is the last check's.
        if (check.invalidBox == 0) break;
        result.refused.push_back(check.invalidBox);
        // Each refusal unticks that box and checks again, so later refusals see the earlier ones
        // cleared.
        f.chkPillarLeft[check.invalidBox] = 0;
    }
    return result;
}

int RetreatIllustrationIndex(const TorvaForm& f, const LeavePillarPattern& pattern) {
    return LoadingIllustrationIndex(FormLoadingCondition(f), f.chkRowA == 1, f.chkRowB == 1, pattern);
}

bool TwoGobWarningNow(int loadingCondition, bool loading, bool warningDue) {
    return loadingCondition == LoadingTwoSideGobs && !loading && warningDue;
}

}  // namespace kesp
