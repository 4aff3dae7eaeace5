/*
 * Builds the path of a new printout file, which is never an existing name, and the texts that
 * report or refuse a printout.
 */
#include "forms/print_output.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kesp {

namespace {

bool Taken(const std::filesystem::path& p) {
    // The error code keeps a failed check from throwing; the answer then comes from the status
    // returned.
    std::error_code ec;
    // A dangling link is taken too: writing through it would create its target.
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

std::string NewPrintFileName(const std::string& folder, const std::tm& now) {
    char stamp[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    const std::string base = std::string("KESP-Print-") + stamp;
    const std::filesystem::path dir(folder);
    std::filesystem::path candidate = dir / (base + ".pdf");
    // The numbering starts at 2, so the first clash gives "-2"; the loop ends at the first name
    // not taken.
    for (int n = 2; Taken(candidate); ++n) candidate = dir / (base + "-" + std::to_string(n) + ".pdf");
    return candidate.string();
}

std::string PrintedToText(const std::string& where) { return "Printed to " + where; }

std::string NoPrintEchoMessage(std::int16_t mining) {
    // A Mining value of 0 is TORVA; any other value is taken as GAFE.
    const char* type = mining == 0 ? "TORVA" : "GAFE";
    return std::string("The input data of a ") + type +
           " project cannot be printed or previewed yet. Nothing was printed.";
}

}  // namespace kesp
