// libFuzzer entry point: the stress engine's reader of its input file (.in2), its line 4 (the
// pillar width, the coal strength, the crosscuts) among the rest, and the pillars it calibrates.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_targets.h"
#include "stressengine/engine_files.h"
#include "stressengine/pillar_calibration.h"

namespace {

using namespace kesp::stress;

// Any input, written to a file and read as the engine's input: it is refused with a code, or read
// into values the engine can use; its pillars then get finite factors and targets.
void EngineInputFile(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kesp_fuzz_engineinput_" + std::to_string(::getpid()) + ".in2");
    // The file lives only while its input is read: a run leaves nothing behind.
    struct Removed {
        ~Removed() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } removed;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    EngineInput in;
    if (ReadEngineInput(path, in) != EngineResult::Success) return;
    if (in.cellCount < 1 || in.cellCount > kMaxCellsPerRow) kesp::fuzz::Broken("cell count");
    for (const std::string& row : in.codes)
        if (static_cast<int>(row.size()) != in.cellCount) kesp::fuzz::Broken("row length");
    // A pillar width is one a pillar can have: at least one cell (narrower than its height is a
    // pillar like any other).
    const bool given = in.pillarLine == PillarLine::Width || in.pillarLine == PillarLine::Full;
    if (given != (in.pillarWidth > 0)) kesp::fuzz::Broken("pillar line");
    if (given && !(in.pillarWidth >= in.cellSize && in.pillarWidth <= kMaxLengthFt))
        kesp::fuzz::Broken("pillar width");
    // The rest of a full line 4 lies in the engine's ranges; otherwise the standard strength between
    // square crosscuts.
    if (in.pillarLine == PillarLine::Full
            ? !(in.coalStrength > 0 && in.coalStrength <= kMaxCoalStrengthPsi && in.crosscutAngle > 0 &&
                in.crosscutAngle <= kSquareCrosscutDegrees && in.crosscutWidth >= 0 &&
                in.crosscutWidth <= kMaxLengthFt && in.crosscutSpacing > 0 && in.crosscutSpacing <= kMaxLengthFt)
            : !(in.coalStrength == 0 && in.crosscutAngle == kSquareCrosscutDegrees && in.crosscutWidth == 0 &&
                in.crosscutSpacing == 0))
        kesp::fuzz::Broken("coal strength or crosscuts");
    // The section's cells and pillars, without the gobs' single-panel solves.
    const SeamSection s = SectionCells(in, false);
    for (const PillarSpan& p : s.pillars)
        if (!std::isfinite(p.factor) || !(p.factor > 0) || !std::isfinite(p.targetStrength) || p.last >= s.CellCount() ||
            !(p.width > 0) || !(p.width <= p.length))
            kesp::fuzz::Broken("pillar calibration");
    // Every pillar of the active row is calibrated: none is left without a length by its crosscuts.
    if (given && FindPillarRuns(s.rows[in.activeRow - 1].cells).size() != s.pillars.size())
        kesp::fuzz::Broken("uncalibrated pillar");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EngineInputFile(data, size);
    return 0;
}
