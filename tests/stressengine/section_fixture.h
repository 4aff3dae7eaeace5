// Layout grids and engine files for the stress-engine tests.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stressengine/engine_files.h"

namespace kesp::stress::test {

inline int Cells(double feet, double cellSize) { return static_cast<int>(std::nearbyint(feet / cellSize)); }

// The active seam's entries and pillars, filled both ways from the critical edge cell (1-based).
inline std::string EntriesAndPillars(int n, int edge, int entryCells, int pillarCells) {
    std::string row(n, 'A');
    int c = edge;
    while (c < n) {
        for (int k = 0; k < entryCells && c < n; ++k) row[c++] = '1';
        for (int k = 0; k < pillarCells && c < n; ++k) row[c++] = 'A';
    }
    c = edge + 1;
    while (c >= 2) {
        for (int k = 0; k < pillarCells && c >= 2; ++k) row[--c - 1] = 'A';
        for (int k = 0; k < entryCells && c >= 2; ++k) row[--c - 1] = '1';
    }
    return row;
}

// A room-and-pillar section (20-ft entries on 80-ft centres, so pillars 60 ft wide across the
// section, the width the program writes on line 4; 80-ft crosscuts, 7 ft high, 500 ft deep) over
// or under a 500-ft gob of a 5-ft seam: the layout the program builds for a gob-solid previous seam.
inline EngineInput GobSolidInput(double interburden, double cellSize = 2, bool activeOver = true, double depth = 500) {
    const double margin = std::max(200.0, 2 * interburden), gob = 500, entry = 20, pillarLength = 60;
    EngineInput in;
    in.cellSize = cellSize;
    in.cellCount = Cells(2 * margin + gob, cellSize);
    const int marginCells = Cells(margin, cellSize);
    in.criticalEdgeCell = marginCells - static_cast<int>(std::nearbyint(entry / cellSize / 2));
    const int active = activeOver ? 0 : 1;
    in.activeRow = active + 1;
    in.fraction[active] = 0.25;
    in.depth[active] = depth;
    in.depth[1 - active] = activeOver ? depth + interburden : depth - interburden;
    in.thickness[active] = 7;
    in.thickness[1 - active] = 5;
    std::string prev(in.cellCount, 'J');
    for (int i = marginCells + 1; i <= in.cellCount - marginCells; ++i) prev[i - 1] = 'S';
    prev[marginCells] = '1';
    prev[in.cellCount - marginCells - 1] = '1';
    in.codes[1 - active] = prev;
    in.codes[active] =
        EntriesAndPillars(in.cellCount, in.criticalEdgeCell, Cells(entry, cellSize), Cells(pillarLength, cellSize));
    in.pillarWidth = 80 - entry;
    return in;
}

// Two 300-ft gobs with a 60-ft remnant pillar between them in the upper seam, worked 150 ft
// above a room-and-pillar section at 600 ft (20-ft entries on 70-ft centres, 90-ft crosscuts; the
// program writes the pillars' width across the section, 50 ft, on line 4).
inline EngineInput RemnantInput(double cellSize = 2) {
    const double margin = 200, gob = 300, remnant = 60, entry = 20, pillarLength = 70;
    EngineInput in;
    in.cellSize = cellSize;
    in.cellCount = Cells(2 * margin + 2 * gob + remnant, cellSize);
    const int m = Cells(margin, cellSize), g = Cells(gob, cellSize), r = Cells(remnant, cellSize);
    in.criticalEdgeCell = g + m + r - static_cast<int>(std::nearbyint(entry / cellSize / 2));
    in.activeRow = 2;
    in.fraction = {0, 20.0 / 70.0};
    in.depth = {450, 600};
    in.thickness = {5, 7};
    std::string prev(in.cellCount, 'J');
    for (int i = m + 1; i <= in.cellCount - m; ++i) prev[i - 1] = 'S';
    for (int i = m + g + 1; i <= m + g + r; ++i) prev[i - 1] = 'J';
    for (int i : {m + 1, m + g, m + g + r + 1, in.cellCount - m}) prev[i - 1] = '1';
    in.codes[0] = prev;
    in.codes[1] =
        EntriesAndPillars(in.cellCount, in.criticalEdgeCell, Cells(entry, cellSize), Cells(pillarLength, cellSize));
    in.pillarWidth = 70 - entry;
    return in;
}

inline std::string In2Text(const EngineInput& in) {
    std::ostringstream s;
    s << in.format << ',' << FormatNumber(in.fraction[0]) << ',' << FormatNumber(in.fraction[1]) << ','
      << FormatNumber(in.cellSize) << ',' << in.cellCount << ',' << FormatNumber(in.depth[0]) << ','
      << FormatNumber(in.depth[1]) << ',' << FormatNumber(in.thickness[0]) << ',' << FormatNumber(in.thickness[1])
      << ',' << in.criticalEdgeCell << ',' << in.activeRow << "\r\n"
      << in.codes[0] << "\r\n"
      << in.codes[1] << "\r\n";
    if (in.pillarWidth > 0) s << FormatNumber(in.pillarWidth);
    if (in.pillarLine == PillarLine::Full)
        s << ',' << FormatNumber(in.coalStrength) << ',' << FormatNumber(in.crosscutAngle) << ','
          << FormatNumber(in.crosscutWidth) << ',' << FormatNumber(in.crosscutSpacing);
    s << "\r\n";
    return s.str();
}

#ifdef KESP_TEST_OUTPUT_DIR
// A fresh folder under the test output folder.
inline std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path p = std::filesystem::path(KESP_TEST_OUTPUT_DIR) / "stressengine" / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
#endif

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary);
    f << text;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The numbers of a text separated by blanks, commas or line ends.
inline std::vector<double> Numbers(const std::string& text) {
    std::vector<double> v;
    std::string token;
    auto flush = [&] {
        if (!token.empty()) v.push_back(std::stod(token));
        token.clear();
    };
    for (char ch : text) {
        if (ch == ' ' || ch == ',' || ch == '\r' || ch == '\n') flush();
        else token += ch;
    }
    flush();
    return v;
}

}  // namespace kesp::stress::test
