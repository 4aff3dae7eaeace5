// Working records of the two example sections the layout-grid and engine-file tests share, and
// builders of expected grid rows.
#pragma once

#include <cstdint>
#include <functional>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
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
    // Builds the grid of `w` into `grid`.
    bool Build(const WorkingCopy& w, Zub2DGrid& grid) {
        return GenerateGrid(w, settings.options, messages, grid);
    }
};

// Gob-solid previous seam under the active one: interburden 100, gob 500, entry width 20, three
// pillars at 80 ft centres, crosscuts every 80 ft, depth 500, entry height 7, previous seam 5.
inline WorkingCopy GobSolidOverExample() {
    WorkingCopy w;
    w.WorkHeader.Mining = 0;
    auto& r = w.WorkTORVA;
    r.NumberEntries = 4;
    r.EntryWidth = 20;
    r.EntryHeight = 7;
    r.DepthCover = 500;
    r.XcutSpacing = 80;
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
// remnant, entry width 20, two pillars at 70 ft centres, crosscuts every 90 ft, depth 800, entry
// height 6, previous seam 5.
inline WorkingCopy RemnantUnderExample() {
    WorkingCopy w;
    w.WorkHeader.Mining = 0;
    auto& r = w.WorkTORVA;
    r.NumberEntries = 3;
    r.EntryWidth = 20;
    r.EntryHeight = 6;
    r.DepthCover = 800;
    r.XcutSpacing = 90;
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

// A .dat text of `count` cells per row: the header lines, the row-1 records, a blank line and the
// row-2 records.
inline std::string GoodDat(int count) {
    std::string text;
    for (int i = 0; i < DatHeaderLines; ++i) text += "header\r\n";
    for (int row = 1; row <= 2; ++row) {
        if (row == 2) text += "\r\n";
        for (int i = 1; i <= count; ++i) text += std::to_string(i) + " 1 1 500 20 480 0.01 2 300000\r\n";
    }
    return text;
}

// A .pm2 text of `count` stress pairs.
inline std::string GoodPm2(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "480 500\r\n";
    return text;
}

// A stand-in for the stress engine: it reads the cell count from the .in2 file it is given,
// writes the four result files beside it (the .pm1 file holding `pm1`) and answers `code`. It
// records the .in2 text of every call, and `during` runs inside the call.
struct FakeStressEngine {
    std::uint16_t code = 0;
    std::string pm1 = "1200,300,450\r\n";
    std::vector<std::string> inputs;
    std::function<void()> during;

    Zub2DEngine Engine() {
        return [this](const std::string& in2) -> std::uint16_t {
            std::ifstream in(in2, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            inputs.push_back(text.str());
            if (during) during();
            // Line 1: the eleven numbers; the fifth is the cell count.
            std::istringstream line(text.str().substr(0, text.str().find('\r')));
            std::string item;
            for (int i = 0; i < 5; ++i) std::getline(line, item, ',');
            const int cells = item.empty() ? 0 : std::stoi(item);
            const auto write = [&](const char* ext, const std::string& bytes) {
                std::ofstream(EngineOutputPath(in2, ext), std::ios::binary) << bytes;
            };
            write(Zub2DExtension::Averages, pm1);
            write(Zub2DExtension::CellRecords, GoodDat(cells));
            write(Zub2DExtension::StressPairs, GoodPm2(cells));
            write(Zub2DExtension::Log, "run complete\r\n");
            return code;
        };
    }
};

}  // namespace kesp::test
