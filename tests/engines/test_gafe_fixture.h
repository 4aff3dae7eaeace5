// Test harness of the GAFE engine: valid gate-road records in English and metric units, and an
// engine bound to a project holding one.
#pragma once

#include <random>

#include "core/records.h"
#include "engines/gafe_engine.h"
#include "engine_fixture.h"

namespace kesp::test {

// Three entries (two pillars) on 80 and 100 ft centres, 20 ft entries, 100 ft crosscuts at 90
// degrees, a 7 ft seam under 900 ft of cover, 900 psi coal, 162 pcf, a breadth of 150 ft
// (5 x sqrt(900)) and the arch factor set automatically; two 1000 ft panels at 21 degrees.
inline GAFE_Input GateRoadEnglish() {
    GAFE_Input r;
    r.EntryHeight = 7;
    r.DepthCover = 900;
    r.EntryWidth = 20;
    r.XcutSpacing = 100;
    r.XcutAngle = 90;
    r.NumberEntries = 3;
    r.EntryCenters[1] = 80;
    r.EntryCenters[2] = 100;
    for (int i = 1; i <= 5; ++i) {
        r.AdvXcutSpacing[i] = 100;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = 900;
    r.UnitWeight = 162;
    r.BreadthAMZ = 150;
    r.LoadingCondition = 3;
    r.AutoAMZ = 1;
    r.ArchFactor = 1;
    r.AutoArch = 1;
    r.RoofTULK = 55;
    r.SuggestedSF = 1.5f;
    r.ActiveGob = {0, 21};
    r.SideGob1 = {1000, 21, 0, 0};
    r.SideGob2 = {1000, 21, 0, 0};
    return r;
}

// A metric gate road: three entries on 24 and 30 m centres, 6 m entries, 30 m crosscuts at 90
// degrees, a 2.1 m seam under 250 m of cover, 6.21 MPa coal, 25.45 kN/m3, a breadth of 79 m;
// one 300 m panel at 21 degrees and no second panel.
inline GAFE_Input GateRoadMetric() {
    GAFE_Input r;
    r.EntryHeight = 2.1;
    r.DepthCover = 250;
    r.EntryWidth = 6;
    r.XcutSpacing = 30;
    r.XcutAngle = 90;
    r.NumberEntries = 3;
    r.EntryCenters[1] = 24;
    r.EntryCenters[2] = 30;
    for (int i = 1; i <= 5; ++i) {
        r.AdvXcutSpacing[i] = 30;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = 6.21;
    r.UnitWeight = 25.45;
    r.BreadthAMZ = 79;
    r.LoadingCondition = 3;
    r.AutoAMZ = 1;
    r.ArchFactor = 1;
    r.AutoArch = 1;
    r.RoofTULK = 45;
    r.SuggestedSF = 1.3f;
    r.ActiveGob = {0, 21};
    r.SideGob1 = {300, 21, 0, 0};
    r.SideGob2 = {0, 21, 0, 0};
    return r;
}

// A record drawn over wide ranges, many of them outside what the checks accept (negative or zero
// lengths, angles outside their limits, arch factors outside 0..1); a multiple-seam record half
// of the time. Lengths are scaled to metres when `units` is 1.
inline GAFE_Input RandomGateRoad(std::mt19937& rng, std::int16_t units) {
    auto uni = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const double len = units == 1 ? 1 / FtPerM : 1.0;
    GAFE_Input r;
    r.NumberEntries = static_cast<std::int16_t>(pick(2, 6));
    r.EntryHeight = uni(0.5, 25) * len;
    r.DepthCover = uni(1, 3500) * len;
    r.EntryWidth = uni(0.5, 30) * len;
    r.XcutSpacing = uni(-10, 250) * len;
    r.XcutAngle = uni(25, 95);
    r.Advanced = static_cast<std::int16_t>(pick(0, 1));
    for (int i = 1; i <= 5; ++i) {
        r.EntryCenters[i] = uni(-5, 200) * len;
        r.AdvXcutSpacing[i] = uni(-5, 250) * len;
        r.AdvXcutAngles[i] = uni(-5, 95);
    }
    r.CoalStrength = units == 1 ? uni(-1, 30) : uni(-100, 4000);
    r.UnitWeight = units == 1 ? uni(-1, 35) : uni(-10, 200);
    r.BreadthAMZ = uni(-10, 400) * len;
    r.AutoAMZ = static_cast<std::int16_t>(pick(0, 1));
    r.MultiSeam = static_cast<std::int16_t>(pick(0, 1));
    r.LoadingCondition = static_cast<std::int16_t>(r.MultiSeam ? 0 : pick(0, 3));
    r.AutoArch = static_cast<std::int16_t>(pick(0, 1));
    r.ArchFactor = static_cast<float>(uni(-0.1, 1.1));
    r.RoofTULK = static_cast<std::int16_t>(pick(0, 100));
    r.SuggestedSF = static_cast<float>(uni(0.5, 2.5));
    r.ActiveGob = {uni(-100, 100), uni(-10, 100)};
    r.SideGob1 = {pick(0, 4) == 0 ? 0.0 : uni(-50, 4000) * len, uni(-5, 95), 0, 0};
    r.SideGob2 = {pick(0, 4) == 0 ? 0.0 : uni(-50, 4000) * len, uni(-5, 95), 0, 0};
    return r;
}

inline constexpr EngineSteps<GAFE_Engine> GafeSteps{
    &GAFE_Engine::GAFE_SetInputs, &GAFE_Engine::GAFE_SolveSingleSeam, &GAFE_Engine::GAFE_SolveMultipleSeam, false};
using GafeHarness = EngineHarness<GAFE_Engine, GAFE_Input, &WorkingCopy::WorkGAFE, GafeSteps>;

}  // namespace kesp::test
