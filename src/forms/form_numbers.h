// Reading and showing the numbers of dialog text boxes: a box reads as its leading number and
// is stored at the width of its record field; a field shows in its general or pattern form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesp {

// The numeric value of a box's text: blanks, tabs and line feeds set aside wherever they stand,
// then its leading number ("&H" / "&O" read as hexadecimal / octal); 0 when it has none.
double BoxValue(std::string_view text);

// The value stored into a 4-byte real field: the nearest 4-byte real, kept within its range.
float ToR4(double v);
// The value stored into a 16-bit integer field: rounded half to even, kept within its range.
std::int16_t ToI2(double v);

// Text of a field in the general form of its width.
std::string ShowR8(double v);
std::string ShowR4(float v);
std::string ShowI2(std::int16_t v);
// Two-decimal form ("#.##"): 900 -> "900.", 6.2069 -> "6.21", 0.5 -> ".5".
std::string ShowTwoDecimals(double v);
// Rounds up to the given number of decimals (0..6): the least figure of that many decimals that is
// not below v (23.094 -> 23.1 at two), for a least value a message shows. A value above such a
// figure by no more than rounding error (a part in 10^12) counts as that figure, so a figure
// computed a hair above its true value stays it.
double RoundUp(double v, int decimals);

// The change test of a dialog: does the box's value differ from the stored field at the
// field's own width?
bool DiffR8(const std::string& text, double field);
bool DiffR4(const std::string& text, float field);
bool DiffI2(const std::string& text, std::int16_t field);

// True when the whole text is what the reader takes as a number, or empty, once blanks, tabs and
// line feeds are set aside: optional sign, digits with at most one ".", optional exponent (E or
// D), or "&H" / "&O" with hexadecimal / octal digits. "1,5" and "12abc" are not.
bool IsNumberText(std::string_view text);

}  // namespace kesp
