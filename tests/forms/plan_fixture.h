// Working records of the plan tests: panels of equal rows, as the parameter dialogs leave them.
#pragma once

#include "core/records.h"
#include "forms/plan_drawing.h"
#include "forms/plan_geometry.h"

namespace kesp::testing {

template <typename Rec>
Rec PlanPanel(int entries, double entryWidth, double centres, double spacing, double angle) {
    Rec r;
    r.NumberEntries = static_cast<std::int16_t>(entries);
    r.EntryWidth = entryWidth;
    r.XcutSpacing = spacing;
    r.XcutAngle = angle;
    for (int k = 1; k < entries && k < static_cast<int>(r.EntryCenters.size()); ++k) r.EntryCenters[k] = centres;
    return r;
}

inline TORVA_Input TorvaPanel(int entries = 5, double angle = 90) {
    return PlanPanel<TORVA_Input>(entries, 20, 100, 80, angle);
}

// Four entries between two side gobs: barriers 60 wide with slab cuts of 20, gobs 500 wide.
inline TORVA_Input TwoGobPanel() {
    TORVA_Input r = TorvaPanel(4);
    r.LoadingCondition = 3;
    r.SideGob1 = {500, 0, 60, 20};
    r.SideGob2 = {500, 0, 60, 20};
    return r;
}

// Options with every plan setting at its start-up value.
inline PlanOptions DefaultPlanOptions() { return PlanOptions{}; }

}  // namespace kesp::testing
