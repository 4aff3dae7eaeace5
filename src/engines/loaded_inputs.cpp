/*
 * Decides from a few switches whether an input group loads the pillar system for TORVA or GAFE.
 * The Of functions read those switches from a working record. Two predicates test crosscut
 * geometry and abutment angles for the checks that use these answers.
 */
#include "engines/loaded_inputs.h"

#include "engines/pillar_mechanics.h"

namespace kesp {

bool TorvaLoads(InputGroup group, const TorvaLoadSwitches& s) {
    const int lc = s.loadingCondition;
    // For example, loading condition 2 with an active extent of 0 loads the first gob and row A
    // but neither slab cut nor the pillars left.
    const bool panelUnderGob = lc >= 1 && s.activeExtent > 0;
    switch (group) {
        case InputGroup::UniformCrosscuts: return !s.advanced;
        case InputGroup::RowCrosscuts: return s.advanced;
        case InputGroup::ActiveGob: return lc >= 1;
        case InputGroup::FirstGob:
        case InputGroup::RowA: return lc >= 2;
        case InputGroup::SecondGob:
        case InputGroup::RowB: return lc >= 3;
        case InputGroup::FirstSlabCut: return lc >= 2 && panelUnderGob;
        case InputGroup::SecondSlabCut: return lc >= 3 && panelUnderGob;
        case InputGroup::PillarsLeft: return panelUnderGob;
    }
    // Reached only for a value outside the enumerators; such a group counts as loading.
    return true;
}

TorvaLoadSwitches TorvaLoadSwitchesOf(const TORVA_Input& w) {
    return {w.LoadingCondition, w.Advanced != 0, w.ActiveGob.Extent};
}

bool GafeLoads(InputGroup group, const GafeLoadSwitches& s) {
    switch (group) {
        case InputGroup::UniformCrosscuts: return !s.advanced;
        case InputGroup::RowCrosscuts: return s.advanced;
        // A single-seam run loads both side gobs whatever its loading condition.
        case InputGroup::FirstGob: return !s.multiSeam || s.loadingCondition >= 2;
        case InputGroup::SecondGob: return !s.multiSeam || s.loadingCondition >= 3;
        case InputGroup::ActiveGob:
        case InputGroup::FirstSlabCut:
        case InputGroup::SecondSlabCut:
        case InputGroup::RowA:
        case InputGroup::RowB:
        case InputGroup::PillarsLeft: return false;
    }
    return true;
}

GafeLoadSwitches GafeLoadSwitchesOf(const GAFE_Input& w) {
    return {w.LoadingCondition, w.Advanced != 0, w.MultiSeam != 0};
}

bool CrosscutsLeavePillar(double spacing, double entryWidth, double angleDeg) {
    // A spacing of 0 or less is rejected before any geometry is computed.
    return spacing > 0 && PillarLengthFor(spacing, entryWidth, angleDeg) > 0;
}

// Accepts the range above 0 up to and including 90.
bool LoadedAbutmentAngleValid(double degrees) { return degrees > 0 && degrees <= 90; }

}  // namespace kesp
