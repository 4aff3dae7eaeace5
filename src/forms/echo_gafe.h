// Report page 0 of a GAFE (longwall gate entry) project: the input echo of the working records.
#pragma once

#include <string>

#include "forms/echo_page.h"

namespace kesp {

struct Project;
struct Settings;

// Builds the GAFE input echo text from the working records (WorkGAFE, WorkPIMO2). The stored
// project description is left as it is: the echo normalises a copy of it. Nothing else of the
// project changes.
std::string BuildGAFEEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

// Writes the echo into OutBuf(0).
void GAFE_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx);

}  // namespace kesp
