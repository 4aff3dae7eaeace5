// Report page 0 of a TORVA project: the input echo of the working records.
#pragma once

#include <cstdint>
#include <string>

namespace kesp {

struct Project;
struct Settings;

// Echo modes: 0 printing or previewing from the File menu, 1 after a multiple-seam run,
// 2 after a single-seam run.
namespace EchoMode {
constexpr int Print = 0;
constexpr int MultiSeamRun = 1;
constexpr int SingleSeamRun = 2;
}  // namespace EchoMode

// What the echo needs besides the project and the settings.
struct EchoContext {
    std::string versionLong;        // "4.6.03": the build line of the header block
    float* batchArchFactor = nullptr;  // receives the arch factor when the batch tools listen
};

// Builds the TORVA input echo text from the working records. The stored project description
// is left as it is: the echo normalises a copy of it.
std::string BuildTORVAEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

// Writes the echo into OutBuf(0).
void TORVA_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

}  // namespace kesp
