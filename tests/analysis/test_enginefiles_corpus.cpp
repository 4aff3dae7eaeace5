// The seed files of the engine result-file readers' fuzz corpus read as the engine writes them.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"

namespace {

namespace fs = std::filesystem;

// The seed files of the corpus are read as the engine writes them.
TEST(FuzzCorpus, SeedsReadAsResults) {
    const fs::path dir = fs::path(KESP_SOURCE_DIR) / "fuzz/corpus/enginefiles";
    kesp::Zub2DGrid grid;
    grid.CellCount = 3;
    grid.CellSize = 2;
    kesp::Zub2DResults r;
    kesp::LoadDatFile((dir / "three_cells.dat").string(), grid, r);
    EXPECT_FLOAT_EQ(r.Seam2Records[3][4], 503);
    EXPECT_FLOAT_EQ(r.Seam2Records[3][9], 300000);
    kesp::LoadPm2File((dir / "three_cells.pm2").string(), grid, r);
    EXPECT_FLOAT_EQ(r.StressPairs[2][2], 501.25f);
    EXPECT_FLOAT_EQ(kesp::ReadPm1File((dir / "lines.pm1").string()).avgMultiSeamStress, -20.25f);
}

}  // namespace
