// Where a printout goes: the file name offered for a printout to file, and the line that says
// where a printout went.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace kesp {

// A new file for a printout to file in the folder: "KESP-Print-<yyyymmdd>-<hhmmss>.pdf", with
// "-2", "-3", ... before the extension while that name is taken, so that two printouts in the
// same second never write over each other. Returns the full path.
std::string NewPrintFileName(const std::string& folder, const std::tm& now);

// "Printed to <where>": the history and status line of a finished printout.
std::string PrintedToText(const std::string& where);

// The refusal of File > Print and Print Preview for a project type (`Mining`) whose input echo
// the program cannot write yet.
std::string NoPrintEchoMessage(std::int16_t mining);

}  // namespace kesp
