// Test harness of the GAFE engine: valid gate-road records in English and metric units, and an
// engine bound to a project holding one.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#pragma once

#include <random>

#include "core/records.h"
#include "engines/gafe_engine.h"
#include "engine_fixture.h"

namespace kesp::test {

// A valid gate road: three entries (two pillars), crosscuts at 90 degrees, the breadth and the
// arch factor set automatically, panels at 21 degrees (no second panel where its width is 0).
struct GateRoadValues {
    double height, cover, entryWidth, xcutSpacing, centre1, centre2;
    double coalStrength, unitWeight, breadth;
    std::int16_t roofTULK;
    float suggestedSF;
    double firstPanel, secondPanel;
};
inline GAFE_Input GateRoad(const GateRoadValues& v) {
    GAFE_Input r;
    r.EntryHeight = v.height;
    r.DepthCover = v.cover;
    r.EntryWidth = v.entryWidth;
    r.XcutSpacing = v.xcutSpacing;
    r.XcutAngle = 90;
    r.NumberEntries = 3;
    r.EntryCenters[1] = v.centre1;
    r.EntryCenters[2] = v.centre2;
    for (int i = 1; i <= 5; ++i) {
        r.AdvXcutSpacing[i] = v.xcutSpacing;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = v.coalStrength;
    r.UnitWeight = v.unitWeight;
    r.BreadthAMZ = v.breadth;
    r.LoadingCondition = 3;
    r.AutoAMZ = 1;
    r.ArchFactor = 1;
    r.AutoArch = 1;
    r.RoofTULK = v.roofTULK;
    r.SuggestedSF = v.suggestedSF;
    r.ActiveGob = {0, 21};
    r.SideGob1 = {v.firstPanel, 21, 0, 0};
    r.SideGob2 = {v.secondPanel, 21, 0, 0};
    return r;
}

// Entries on 80 and 100 ft centres, 20 ft wide, 100 ft crosscuts, a 7 ft seam under 900 ft of
// cover, 900 psi coal, 162 pcf, a breadth of 150 ft (5 x sqrt(900)); two 1000 ft panels.
inline GAFE_Input GateRoadEnglish() {
    return GateRoad({.height = 7, .cover = 900, .entryWidth = 20, .xcutSpacing = 100, .centre1 = 80,
                     .centre2 = 100, .coalStrength = 900, .unitWeight = 162, .breadth = 150, .roofTULK = 55,
                     .suggestedSF = 1.5f, .firstPanel = 1000, .secondPanel = 1000});
}

// Metric: entries on 24 and 30 m centres, 6 m wide, 30 m crosscuts, a 2.1 m seam under 250 m of
// cover, 6.21 MPa coal, 25.45 kN/m3, a breadth of 79 m; one 300 m panel and no second panel.
inline GAFE_Input GateRoadMetric() {
    return GateRoad({.height = 2.1, .cover = 250, .entryWidth = 6, .xcutSpacing = 30, .centre1 = 24,
                     .centre2 = 30, .coalStrength = 6.21, .unitWeight = 25.45, .breadth = 79, .roofTULK = 45,
                     .suggestedSF = 1.3f, .firstPanel = 300, .secondPanel = 0});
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
