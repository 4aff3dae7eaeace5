// Runs a program with an argument list (never through a shell) and waits for it.
#pragma once

#include "forms/file_association.h"

namespace kesp {

// The process runner of the program: QProcess with the program and its arguments; a program that
// does not start, crashes or outlasts `timeoutMs` is reported as failed.
ProcessOutcome RunProcess(const ProcessCall& call, int timeoutMs = 60000);

// The per-user XDG data folder (XDG_DATA_HOME, else ~/.local/share).
std::string UserDataFolder();

}  // namespace kesp
