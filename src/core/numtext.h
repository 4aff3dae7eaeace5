// Number text, locale-free: every number the program writes to a file or a report, and every
// number it reads from text, goes through this module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesp {

// The number at the start of a text: leading blanks skipped, reading stops at the first
// character that cannot continue a number ("12abc" -> 12, ".93" -> 0.93, "1E+15", "-2.5x").
// An empty or non-numeric text gives 0.
double LeadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);
// The same, to a 16-bit integer; values outside the 16-bit range saturate.
std::int16_t RoundHalfEven16(double v);

}  // namespace kesp
