/*
 * Converts between text-box strings and stored numbers. BoxValue reads the leading number of a
 * text, ToR4 and ToI2 narrow a double into float and 16-bit storage, the Show functions turn
 * values back into text, and IsNumberText checks that a whole text is one number.
 */
#include "input/FormNumbers.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "core/numtext.h"

namespace kesp {

double BoxValue(std::string_view text) { return LeadingNumber(text); }

// A value outside the float range clamps to the largest float of the same sign instead of becoming
// infinity, and NaN becomes 0; e.g. 1e39 gives about 3.4e38.
float ToR4(double v) {
    constexpr double maxF = std::numeric_limits<float>::max();
    if (std::isnan(v)) return 0.0f;
    if (v > maxF) return std::numeric_limits<float>::max();
    if (v < -maxF) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// NaN maps to 0 before rounding, and the rounding itself is left to RoundHalfEven16.
std::int16_t ToI2(double v) {
    if (std::isnan(v)) return 0;
    return RoundHalfEven16(v);
}

std::string ShowR8(double v) { return GeneralNumber(v); }
std::string ShowR4(float v) { return GeneralNumber(v); }
std::string ShowI2(std::int16_t v) { return std::to_string(v); }
std::string ShowTwoDecimals(double v) { return FormatPattern(v, "#.##"); }

// Surrounding spaces, tabs and line breaks are ignored, and a blank text counts as a number.
// Otherwise the text needs an optional sign, digits with an optional point, and an optional
// exponent marked E or D with at least one digit; e.g. " -1.5D+3 " passes, while "." and "1e"
// fail.
bool IsNumberText(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    const std::string_view s = text.substr(b, e - b);
    if (s.empty()) return true;
    std::size_t i = 0;
    auto digit = [&](std::size_t k) {
        return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])) != 0;
    };
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    // A lone sign or point has no digits, so "+" and "-." are rejected here.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == s.size();
}

}  // namespace kesp
