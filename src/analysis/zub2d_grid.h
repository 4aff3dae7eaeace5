// The two-seam layout grid of the 2-D stress model: a vertical section across the panel, one row
// of equal cells per seam (row 1 the upper seam, row 2 the lower one), each cell holding a
// one-letter material code. Built from the working records for every multiple-seam run, in feet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kesp {

struct WorkingCopy;
struct TORVA_Input;
struct GAFE_Input;
struct ProgramOptions;
class Messages;

// The material codes the builder places.
namespace Zub2DCellCode {
constexpr char Coal = 'J';    // previous seam: unmined coal (solid margins, remnant pillar)
constexpr char Gob = 'S';     // previous seam: mined-out cells of a gob
constexpr char Open = '1';    // previous seam: first and last cell of a gob; active seam: entries
constexpr char Pillar = 'A';  // active seam: pillar cells
}  // namespace Zub2DCellCode

// Limits of the grid: the English cell size setting (ft) and the cells of one row.
constexpr double MinCellSizeFt = 0.5;
constexpr double MaxCellSizeFt = 20;
constexpr std::int16_t MaxZub2DCells = 16000;
// A section at least this wide (ft) is built with twice the cell size.
constexpr float WideSectionFt = 2000;
// The narrowest solid margin (ft) beside the gobs.
constexpr float MinMarginFt = 200;

// The longest length the stress engine takes (a depth, a mining height, the pillars' width) in a
// project's units (0 English, 1 metric): 10000 ft, 3048 m.
double MaxEngineLength(std::int16_t units);
// That length with its unit: "10000 ft", "3048 m".
std::string MaxEngineLengthText(std::int16_t units);

struct Zub2DGrid {
    float CellSize = 0;                 // ft
    std::int16_t CellCount = 0;         // cells in each row
    float PillarFraction = 0;           // 1 - EntryFraction
    std::int16_t CriticalEdgeCell = 0;  // active-seam cell anchoring the entry-and-pillar pattern
    std::int16_t ActiveRow = 0;         // 1 or 2
    float SectionWidth = 0;             // ft
    float SolidMargin = 0;              // gob-solid layout, ft
    float RemnantMargin = 0;            // remnant-pillar layout, ft
    float GobWidth = 0;                 // gob-solid layout, ft
    float Gob1Width = 0;                // remnant-pillar layout, ft
    float Gob2Width = 0;
    float RemnantWidth = 0;
    std::int16_t EntryCells = 0;
    std::int16_t PillarCells = 0;
    std::int16_t HalfEntryCells = 0;
    std::int16_t MarginCells = 0;
    std::int16_t Gob1Cells = 0;
    std::int16_t RemnantCells = 0;
    std::int16_t PreviousRow = 0;  // the other of 1 and 2
    float Seam1Fraction = 0;       // extraction fraction of the seam in row 1
    float Seam2Fraction = 0;
    float EntryFraction = 0;  // entries' share of the active pillar system's width
    // Width across the section of the active seam's pillars, the averaged entry centres less the
    // entry width, ft, and the rest of their plan: the active seam's in-situ coal strength (psi),
    // the crosscut angle (degrees; advanced geometry's angles averaged as the spacing), the
    // crosscuts' width (the entry width, ft) and their averaged spacing (ft). The engine gives its
    // pillars the pillar model's strength of that pillar (line 4 of its input file).
    float PillarWidth = 0;
    float CoalStrength = 0;
    float CrosscutAngle = 0;
    float CrosscutWidth = 0;
    float CrosscutSpacing = 0;
    float Seam1Depth = 0;  // ft
    float Seam2Depth = 0;
    float Seam1Thickness = 0;  // ft
    float Seam2Thickness = 0;
    // The codes of rows 1 and 2 at [0] and [1], cell i of a row at [i - 1]; CellCount each.
    std::array<std::string, 2> GridCells;

    // Code of cell `cell` (1..CellCount) of row `row` (1 or 2).
    char Cell(int row, int cell) const { return GridCells[row - 1][cell - 1]; }
    const std::string& Row(int row) const { return GridCells[row - 1]; }
};

// The crosscut spacing and centre distances of a pillar system averaged over its pillars.
struct PillarAverages {
    float SumCenters = 0;  // sum of the centre distances
    float AvgSpacing = 0;  // crosscut spacing weighted by the centre distances
    float AvgCenter = 0;
    float PillarLength = 0;  // AvgSpacing - entry width
    float AvgAngle = 0;      // crosscut angle weighted by the centre distances, degrees
};

// The averages over the NumberEntries - 1 pillars; false (nothing computed) when the pillar
// count lies outside the record's arrays or the centre distances add up to 0.
bool AveragePillarGeometry(const TORVA_Input& r, PillarAverages& out);
bool AveragePillarGeometry(const GAFE_Input& r, PillarAverages& out);

// Builds the grid of the working records (TORVA with its multiple-seam record when Mining is 0,
// else GAFE). A cell size setting of 0 becomes 2. An input the grid cannot be built from shows
// "Grid Generation Error: ..." (OK button, empty title) and gives false; `grid` then keeps the
// last grid that was built. So does a grid whose engine input file the stress engine would refuse
// (a depth, a height or the pillars' width beyond the engine's limits; pillars narrower than one
// cell, or left no length by their crosscuts; a coal strength above the
// engine's bound): its message names the value and the limit, lengths in `units` (0 English,
// 1 metric: the project's units of the run).
bool GenerateGrid(const WorkingCopy& work, ProgramOptions& options, Messages& messages, Zub2DGrid& grid,
                  std::int16_t units);

}  // namespace kesp
