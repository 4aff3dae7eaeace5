// The stress engine's entry point, called by the multiple-seam run.
#pragma once

#include <cstdint>
#include <string>

namespace kesp {

// Runs the two-seam stress model on the engine input file at in2Path (the .in2 file) and writes
// the .pm1, .dat, .pm2 and .out files beside it, named after its base name. Any earlier result
// files of that name are deleted first. Returns 0 on success, else the result code of
// stress::EngineResult. Reentrant: it keeps no state between calls.
std::uint16_t PIMOZub(const std::string& in2Path);

}  // namespace kesp
