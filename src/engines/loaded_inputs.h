// Which inputs of a record load the pillar system. This one table decides, for each engine, what
// its staging takes, what its input checks test and what the parameter dialog's validation tests:
// an input that does not load the system is staged as absent (0, or a flag cleared), skipped by
// the engine's checks and skipped by the dialog, so that the dialog never passes a record that the
// engine then refuses over a box the user cannot see.
//
// The answer depends on a few switches only. The engine reads them from the working record
// (TorvaLoadSwitchesOf, GafeLoadSwitchesOf); a dialog builds them from its controls the way its
// Results command writes them into the working record. Inputs not named in InputGroup (entry
// height, depth, entry width, coal strength, unit weight, breadth, arch factor, entry centres)
// always load the system.
#pragma once

#include <cstddef>

#include "core/records.h"

namespace kesp {

enum class InputGroup {
    UniformCrosscuts,  // XcutAngle, XcutSpacing
    RowCrosscuts,      // AdvXcutSpacing(i), AdvXcutAngles(i) of the pillars of the panel
    ActiveGob,         // extent and abutment angle of the active gob
    FirstGob,          // extent and abutment angle of the first side gob (panel), its barrier width
    SecondGob,         // the same for the second side gob (panel)
    FirstSlabCut,      // slab cut taken from the first side barrier
    SecondSlabCut,     // slab cut taken from the second side barrier
    RowA,              // row A left in the first side gob: its flag and width
    RowB,              // row B left in the second side gob: its flag and width
    PillarsLeft,       // pillars of the active panel left in place on retreat
};

// What decides which TORVA inputs load the system.
struct TorvaLoadSwitches {
    int loadingCondition = 0;  // 0..3 as the run sees it: 0 whenever retreat mining is off
    bool advanced = false;     // crosscuts given pillar by pillar
    double activeExtent = 0;   // extent of the active gob
};

// Retreat loads come with the loading condition: the active gob from 1, the first side gob and
// row A from 2, the second side gob and row B from 3. Slab cuts and pillars left in the panel
// need an active gob that reaches over the panel (extent above 0).
bool TorvaLoads(InputGroup group, const TorvaLoadSwitches& s);
TorvaLoadSwitches TorvaLoadSwitchesOf(const TORVA_Input& w);

// What decides which GAFE inputs load the system.
struct GafeLoadSwitches {
    int loadingCondition = 0;  // as the run sees it: the dialog stores 3, a multiple-seam run has 0
    bool advanced = false;
    bool multiSeam = false;  // a single-seam run computes every loading case
};

// A single-seam run loads both panels in its loading cases; a multiple-seam run loads the first
// panel from loading condition 2 and the second from 3. The active gob, barriers, slab cuts,
// side rows and pillars left never load a gate-road system.
bool GafeLoads(InputGroup group, const GafeLoadSwitches& s);
GafeLoadSwitches GafeLoadSwitchesOf(const GAFE_Input& w);

// True when crosscuts `spacing` apart at `angleDeg` degrees across entries `entryWidth` wide
// leave a pillar of some length between them.
bool CrosscutsLeavePillar(double spacing, double entryWidth, double angleDeg);

// True when an abutment angle of a loaded gob is usable: above 0 (the abutment load divides by
// its tangent) and at most 90 degrees.
bool LoadedAbutmentAngleValid(double degrees);

// True when every pillar 1..pillars of the panel is flagged as left in place: no pillar is
// extracted on retreat.
template <typename Flags>
bool AllPillarsLeft(const Flags& pillarLeft, int pillars) {
    if (pillars < 1 || static_cast<std::size_t>(pillars) >= pillarLeft.size()) return false;
    for (int i = 1; i <= pillars; ++i)
        if (pillarLeft[static_cast<std::size_t>(i)] != 1) return false;
    return true;
}

}  // namespace kesp
