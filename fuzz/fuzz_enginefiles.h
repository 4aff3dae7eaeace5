// The fuzz target of the stress engine's result-file readers, shared by the libFuzzer entry point
// and the corpus replay that runs with the unit tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/zub2d_results.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "fuzz_targets.h"

namespace kesp::fuzz {

inline void CheckFinite(float v) {
    if (!std::isfinite(v)) Broken("a value that is not finite was read");
}

// Any input, read as a .pm1, a .dat and a .pm2 file for a few grid sizes: each reader refuses it
// with RuntimeError, or gives tables of the grid's size holding finite numbers only.
inline void EngineFileInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ItemReader in(text, "fuzz.pm1");
        const PIMO_StressResults r = ReadPm1(in);
        CheckFinite(r.avgSingleSeamStress);
        CheckFinite(r.avgMultiSeamStress);
        CheckFinite(r.peakMultiSeamStress);
    } catch (const RuntimeError&) {
    }
    for (int cells : {0, 1, 3}) {
        const auto rows = static_cast<std::size_t>(cells) + 1;
        Zub2DResults r;
        try {
            ItemReader in(text, "fuzz.dat");
            ReadDat(in, cells, 2, r);
            if (r.Seam1Records.size() != rows || r.Seam2Records.size() != rows || r.CellPositions.size() != rows)
                Broken("dat tables of the wrong size");
            for (std::size_t i = 1; i < rows; ++i) {
                for (int j = 1; j <= DatValuesPerCell; ++j) {
                    CheckFinite(r.Seam1Records[i][j]);
                    CheckFinite(r.Seam2Records[i][j]);
                }
            }
        } catch (const RuntimeError&) {
        }
        try {
            ItemReader in(text, "fuzz.pm2");
            ReadPm2(in, cells, 2, r);
            if (r.StressPairs.size() != rows) Broken("pm2 table of the wrong size");
            for (std::size_t i = 1; i < rows; ++i) {
                CheckFinite(r.StressPairs[i][1]);
                CheckFinite(r.StressPairs[i][2]);
            }
        } catch (const RuntimeError&) {
        }
    }
}

}  // namespace kesp::fuzz
