// The readers of the stress engine's result files: the two average stresses of the .pm1 file and
// the per-cell records of the .dat and .pm2 files. Numbers are separated by blanks, a comma or
// line ends, wherever the lines break. A missing file, anything but a regular file or a file
// larger than MaxEngineFileBytes throws RuntimeError naming the path; a file with fewer numbers
// than the grid needs, a text where a number belongs, or more than the three stresses (.pm1) or
// the grid's cells (.dat and .pm2) need, throws FileFormatError naming the file and the line. The
// files are read line by line as the numbers are taken, so more is refused at its first line
// without reading on. Either way the results read before stay as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/pimo_results.h"
#include "core/records.h"

namespace kesp {

struct Zub2DGrid;
class ItemReader;
class ProgressSink;

// The most an engine result file may hold: a .dat of the largest grid the engine takes holds
// about 5 MB.
constexpr std::uint64_t MaxEngineFileBytes = std::uint64_t{64} << 20;

// Header lines of the .dat file before the row-1 records.
constexpr int DatHeaderLines = 32;
constexpr int DatValuesPerCell = 9;

// Per-cell results of the last engine run; each table holds CellCount + 1 entries, entry 0
// unused, and values 1..9 (or 1..2) of a cell at [1]..[9].
struct Zub2DResults {
    using DatRecord = Arr1<float, DatValuesPerCell>;
    using StressPair = Arr1<float, 2>;  // 1 single-seam stress, 2 vertical stress, psi
    std::vector<DatRecord> Seam1Records;
    std::vector<DatRecord> Seam2Records;
    std::vector<StressPair> StressPairs;
    std::vector<float> CellPositions;  // cell i at CellSize x i, ft
};

// The three numbers of a .pm1 text; nothing but blanks may follow them.
PIMO_StressResults ReadPm1(ItemReader& in);
// The row-1 and row-2 records of a .dat text for `cellCount` cells, and the cell positions;
// nothing but blanks may follow them.
void ReadDat(ItemReader& in, int cellCount, float cellSize, Zub2DResults& results);
// The stress pairs of a .pm2 text for `cellCount` cells, and the cell positions; nothing but
// blanks may follow them.
void ReadPm2(ItemReader& in, int cellCount, float cellSize, Zub2DResults& results);

// The same, read from the files. The grid gives the cell count and size.
PIMO_StressResults ReadPm1File(const std::string& path);
// The stresses of a run's .pm1 file as the pillar model takes them: a negative multiple-seam
// stress becomes 0, then, when the pillars' share of the section is above 0, the stress (which
// the engine averages at seam level) is divided by it to act on the pillars. The values go to
// `progress` (may be null) as they are read and adjusted.
PIMO_StressResults ReadMultiSeamStress(const std::string& pm1Path, float pillarFraction, ProgressSink* progress);
void LoadDatFile(const std::string& path, const Zub2DGrid& grid, Zub2DResults& results);
void LoadPm2File(const std::string& path, const Zub2DGrid& grid, Zub2DResults& results);

}  // namespace kesp
