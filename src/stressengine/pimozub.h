// The stress engine's entry point, called by the multiple-seam run.
#pragma once

#include <cstdint>
#include <string>

namespace kesp {

// Runs the two-seam stress model on the engine input file at in2Path (the .in2 file) and writes
// the .pm1, .dat, .pm2 and .out files beside it, named after its base name. Any earlier result
// files of that name are removed first; where one cannot be removed nothing is solved. Returns 0
// on success, else the result code of stress::EngineResult. `detail`, when given, says what the
// code does not, as the log's result line does (empty on success): for code 41 each file that
// could not be written, removed or emptied and why, and that the log could not be written
// either; for codes 2 and 3 which item of the input is refused. Reentrant: it keeps no state
// between calls.
std::uint16_t PIMOZub(const std::string& in2Path, std::string* detail = nullptr);

}  // namespace kesp
