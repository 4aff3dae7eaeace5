// Report page 0 of a TORVA project: the input echo of the working records.
#pragma once

#include <string>

#include "forms/echo_page.h"

namespace kesp {

struct Project;
struct Settings;

// Builds the TORVA input echo text from the working records. The stored project description
// is left as it is: the echo normalises a copy of it.
std::string BuildTORVAEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

// Writes the echo into OutBuf(0).
void TORVA_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

}  // namespace kesp
