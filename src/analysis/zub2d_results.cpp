/*
 * Reads the stress engine's result texts into PIMO_StressResults and Zub2DResults. The file
 * loaders open a reader capped at MaxEngineFileBytes and pass it to the text readers. Those
 * readers take the numbers in order and then call ExpectEnd, so anything after the last number
 * throws. ReadDat and ReadPm2 build their tables in locals and move them into `results` only after
 * ExpectEnd succeeds.
 */
#include "analysis/zub2d_results.h"

#include <string>
#include <utility>

#include "analysis/zub2d_grid.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/projectfile.h"
#include "engines/pillar_model.h"

namespace kesp {

namespace {

// Opens an engine file; a failure names the path. The file is read as the readers need its
// lines, so one that goes on past the grid is refused at the first line too many.
ItemReader OpenResultFile(const std::string& path) { return ItemReader::FromFile(path, MaxEngineFileBytes); }

// Entry 0 stays 0 and cell i sits at cellSize × i; for example, 3 cells of 10 ft give {0, 10, 20,
// 30}.
std::vector<float> Positions(int cellCount, float cellSize) {
    std::vector<float> positions(static_cast<std::size_t>(cellCount) + 1, 0.0f);
    for (int i = 1; i <= cellCount; ++i) positions[i] = cellSize * static_cast<float>(i);
    return positions;
}

// Takes DatValuesPerCell numbers per cell, cell after cell, filling [1]..[9] of entries
// 1..cellCount and leaving entry 0 default.
std::vector<Zub2DResults::DatRecord> ReadRecords(ItemReader& in, int cellCount) {
    std::vector<Zub2DResults::DatRecord> records(static_cast<std::size_t>(cellCount) + 1);
    for (int i = 1; i <= cellCount; ++i) {
        for (int j = 1; j <= DatValuesPerCell; ++j) records[i][j] = in.ReadFloat();
    }
    return records;
}

// A negative count reads as no cells, so each table holds only entry 0 and the size_t cast of n +
// 1 cannot wrap; for example, -5 gives tables of size 1.
int CountOrNone(int cellCount) { return cellCount > 0 ? cellCount : 0; }

}  // namespace

PIMO_StressResults ReadPm1(ItemReader& in) {
    PIMO_StressResults r;
    r.avgSingleSeamStress = in.ReadFloat();
    r.avgMultiSeamStress = in.ReadFloat();
    r.peakMultiSeamStress = in.ReadFloat();
    in.ExpectEnd("the three stresses of a run");
    return r;
}

void ReadDat(ItemReader& in, int cellCount, float cellSize, Zub2DResults& results) {
    const int n = CountOrNone(cellCount);
    // The header lines are skipped without checking what they hold.
    for (int i = 0; i < DatHeaderLines; ++i) in.ReadLine();
    auto seam1 = ReadRecords(in, n);
    in.ReadLine();  // the line between the two seams
    auto seam2 = ReadRecords(in, n);
    in.ExpectEnd("the records of the grid's " + std::to_string(n) + " cells");
    // Assigned only here, after ExpectEnd, so a short or overlong text throws before `results` is
    // touched.
    results.Seam1Records = std::move(seam1);
    results.Seam2Records = std::move(seam2);
    results.CellPositions = Positions(n, cellSize);
}

void ReadPm2(ItemReader& in, int cellCount, float cellSize, Zub2DResults& results) {
    const int n = CountOrNone(cellCount);
    std::vector<Zub2DResults::StressPair> pairs(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        pairs[i][1] = in.ReadFloat();
        pairs[i][2] = in.ReadFloat();
    }
    in.ExpectEnd("the stresses of the grid's " + std::to_string(n) + " cells");
    results.StressPairs = std::move(pairs);
    // Both ReadDat and ReadPm2 overwrite CellPositions, so the positions follow the last file
    // loaded.
    results.CellPositions = Positions(n, cellSize);
}

PIMO_StressResults ReadPm1File(const std::string& path) {
    ItemReader in = OpenResultFile(path);
    return ReadPm1(in);
}

PIMO_StressResults ReadMultiSeamStress(const std::string& pm1Path, float pillarFraction, ProgressSink* progress) {
    PIMO_StressResults r = ReadPm1File(pm1Path);
    // The clamp comes before the progress lines and the division, so a negative value is never
    // printed or divided.
    if (r.avgMultiSeamStress < 0) r.avgMultiSeamStress = 0;
    auto line = [&](const std::string& text) {
        if (progress) progress->AppendProgressLine(text);
    };
    line("avgSingleSeamStress = " + GeneralNumber(r.avgSingleSeamStress));
    line("avgMultiSeamStress = " + GeneralNumber(r.avgMultiSeamStress));
    if (pillarFraction > 0) {
        // For example, 500 psi with a pillar fraction of 0.25 becomes 2000 psi; a fraction of 0 or
        // below leaves the clamped value as it is.
        const float adjusted = r.avgMultiSeamStress / pillarFraction;
        line("avgMultiSeamStress adjusted= " + GeneralNumber(adjusted));
        r.avgMultiSeamStress = adjusted;
    }
    return r;
}

void LoadDatFile(const std::string& path, const Zub2DGrid& grid, Zub2DResults& results) {
    ItemReader in = OpenResultFile(path);
    ReadDat(in, grid.CellCount, grid.CellSize, results);
}

void LoadPm2File(const std::string& path, const Zub2DGrid& grid, Zub2DResults& results) {
    ItemReader in = OpenResultFile(path);
    ReadPm2(in, grid.CellCount, grid.CellSize, results);
}

}  // namespace kesp
