// libFuzzer entry point: the stress engine's reader of its input file (.in2), the pillar width of
// its line 4 among the rest, and the pillars it calibrates.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_targets.h"
#include "stressengine/engine_files.h"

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
    if (!(in.pillarWidth == 0 || (in.pillarWidth > 0 && in.pillarWidth <= kMaxLengthFt)))
        kesp::fuzz::Broken("pillar width");
    // The section's cells and pillars, without the gobs' single-panel solves.
    const SeamSection s = SectionCells(in, false);
    for (const PillarSpan& p : s.pillars)
        if (!std::isfinite(p.factor) || !(p.factor > 0) || !std::isfinite(p.targetStrength) || p.last >= s.CellCount())
            kesp::fuzz::Broken("pillar calibration");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EngineInputFile(data, size);
    return 0;
}
