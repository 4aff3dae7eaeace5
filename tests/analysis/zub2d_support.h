// Working records of the two example sections the layout-grid and engine-file tests share, and
// builders of expected grid rows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "analysis/fake_stress_engine.h"
#include "analysis/zub2d_grid.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/engine_fixture.h"

namespace kesp::test {

// Settings and message services whose boxes are recorded, titled "KESP".
struct MessageHarness {
    Settings settings;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};

    MessageHarness() { messages.ProgramTitle = "KESP"; }
    // Builds the grid of `w` into `grid`, messages giving lengths in `units`.
    bool Build(const WorkingCopy& w, Zub2DGrid& grid, std::int16_t units = 0) {
        return GenerateGrid(w, settings.options, messages, grid, units);
    }
};

// Gob-solid previous seam under the active one: interburden 100, gob 500, entry width 20, three
// pillars at 80 ft centres, square crosscuts every 80 ft, depth 500, entry height 7, previous seam
// 5, coal strength 900 psi.
inline WorkingCopy GobSolidOverExample() {
    WorkingCopy w;
    w.WorkHeader.Mining = 0;
    auto& r = w.WorkTORVA;
    r.NumberEntries = 4;
    r.EntryWidth = 20;
    r.EntryHeight = 7;
    r.DepthCover = 500;
    r.XcutSpacing = 80;
    r.XcutAngle = 90;
    r.CoalStrength = 900;
    for (int i = 1; i <= 3; ++i) r.EntryCenters[i] = 80;
    auto& p = w.WorkPIMO1;
    p.PrevMining = 0;
    p.Vertical = 0;
    p.Interburden = 100;
    p.GobWidth = 500;
    p.SeamThickness = 5;
    return w;
}

// Remnant-pillar previous seam over the active one: interburden 150, gobs of 300 around a 60 ft
// remnant, entry width 20, two pillars at 70 ft centres, square crosscuts every 90 ft, depth 800,
// entry height 6, previous seam 5, coal strength 900 psi.
inline WorkingCopy RemnantUnderExample() {
    WorkingCopy w;
    w.WorkHeader.Mining = 0;
    auto& r = w.WorkTORVA;
    r.NumberEntries = 3;
    r.EntryWidth = 20;
    r.EntryHeight = 6;
    r.DepthCover = 800;
    r.XcutSpacing = 90;
    r.XcutAngle = 90;
    r.CoalStrength = 900;
    r.EntryCenters[1] = r.EntryCenters[2] = 70;
    auto& p = w.WorkPIMO1;
    p.PrevMining = 1;
    p.Vertical = 1;
    p.Interburden = 150;
    p.GobWidth1 = p.GobWidth2 = 300;
    p.RemnantWidth = 60;
    p.SeamThickness = 5;
    return w;
}

// A row written as runs of one code: {{100, 'J'}, {1, '1'}, ...}.
inline std::string Runs(std::initializer_list<std::pair<int, char>> runs) {
    std::string row;
    for (const auto& [count, code] : runs) row.append(count, code);
    return row;
}

// An active-seam row of `count` cells: entries of `entry` cells start at `firstEntryCell` and
// every `entry + pillar` cells before and after it; pillar cells between.
inline std::string Alternating(int count, int firstEntryCell, int entry, int pillar) {
    std::string row;
    const int period = entry + pillar;
    for (int i = 1; i <= count; ++i) {
        const int offset = ((i - firstEntryCell) % period + period) % period;
        row += offset < entry ? Zub2DCellCode::Open : Zub2DCellCode::Pillar;
    }
    return row;
}

}  // namespace kesp::test
