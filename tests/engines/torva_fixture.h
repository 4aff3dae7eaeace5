// Test harness of the TORVA engine: a valid English record and an engine bound to a project
// holding it.
#pragma once

#include "core/records.h"
#include "engines/torva_engine.h"
#include "engine_fixture.h"

namespace kesp::test {

// A small square-pillar panel: 4 entries 80 ft apart, 20 ft entries, 80 ft crosscuts at 90
// degrees, 6 ft seam under 500 ft of cover, 900 psi coal, 162.5 pcf, 150 ft breadth.
inline TORVA_Input BaseEnglishRecord() {
    TORVA_Input r;
    r.EntryHeight = 6;
    r.DepthCover = 500;
    r.EntryWidth = 20;
    r.XcutSpacing = 80;
    r.XcutAngle = 90;
    r.NumberEntries = 4;
    for (int i = 1; i <= 10; ++i) {
        r.EntryCenters[i] = 80;
        r.AdvXcutSpacing[i] = 80;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = 900;
    r.UnitWeight = 162.5;
    r.BreadthAMZ = 150;
    r.LoadingCondition = 0;
    r.ArchFactor = 1;
    r.AutoArch = 0;
    r.ActiveGob = {0, 45};
    r.SideGob1 = {0, 45, 0, 0};
    r.SideGob2 = {0, 45, 0, 0};
    return r;
}

// A multiple-seam retreat: an active gob and one side gob behind a 100 ft barrier, over the
// previous seam of GobSolidSeam.
inline TORVA_Input MultiSeamRetreatRecord() {
    TORVA_Input w = BaseEnglishRecord();
    w.MultiSeam = 1;
    w.PillarRec = 1;
    w.LoadingCondition = 2;
    w.ArchFactor = 0.85f;
    w.ActiveGob = {300, 21};
    w.SideGob1 = {500, 21, 100, 0};
    return w;
}

// A gob-solid layout 100 ft below: 6 ft seam, 600 ft gob, rating 50.
inline PIMO_Input GobSolidSeam() {
    PIMO_Input p;
    p.Vertical = 0;
    p.PrevMining = 0;
    p.Interburden = 100;
    p.SeamThickness = 6;
    p.GobWidth = 600;
    p.TULK = 50;
    return p;
}

inline constexpr EngineSteps<TORVA_Engine> TorvaSteps{
    &TORVA_Engine::TORVA_SetInputs, &TORVA_Engine::TORVA_SolveSingleSeam, &TORVA_Engine::TORVA_SolveMultipleSeam, true};
using Harness = EngineHarness<TORVA_Engine, TORVA_Input, &WorkingCopy::WorkTORVA, TorvaSteps>;

}  // namespace kesp::test
