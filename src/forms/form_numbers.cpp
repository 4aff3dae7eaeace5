/*
 * Moves numbers between dialog text boxes and record fields. BoxValue reads a box through
 * ValNumber, ToR4 and ToI2 narrow that value to a field's width, and the Show functions turn a
 * field back into text. The Diff functions chain reading and narrowing to tell whether a box still
 * matches its field. IsNumberText checks the text's form on its own, without calling the reader.
 */
#include "forms/form_numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/numtext.h"

namespace kesp {

double BoxValue(std::string_view text) { return ValNumber(text); }

// NaN becomes 0. A finite or infinite value beyond the float range is pinned to the largest float
// of its sign, so a field never receives an infinity.
float ToR4(double v) {
    constexpr double maxF = std::numeric_limits<float>::max();
    if (std::isnan(v)) return 0.0f;
    if (v > maxF) return std::numeric_limits<float>::max();
    if (v < -maxF) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// NaN is caught here as 0 before RoundHalfEven16 sees it.
std::int16_t ToI2(double v) {
    if (std::isnan(v)) return 0;
    return RoundHalfEven16(v);
}

std::string ShowR8(double v) { return GeneralNumber(v); }
std::string ShowR4(float v) { return GeneralNumber(v); }
std::string ShowI2(std::int16_t v) { return std::to_string(v); }
std::string ShowTwoDecimals(double v) { return FormatPattern(v, "#.##"); }

// Non-finite values pass through unchanged, and decimals outside 0..6 are clamped. For 23.094 at
// two decimals: the scale is 100, scaled is 2309.4, the ceiling is 2310, and the result is 23.1.
double RoundUp(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    decimals = std::clamp(decimals, 0, 6);
    long double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long double scaled = static_cast<long double>(v) * scale;
    // The slack is relative, a part in 10^12 of the scaled size but never below 1e-12. A scaled
    // 2310.0000000001 therefore rounds up to 2310 rather than 2311.
    const long double error = 1e-12L * std::max(1.0L, std::fabs(scaled));
    return static_cast<double>(std::ceil(scaled - error) / scale);
}

bool DiffR8(const std::string& text, double field) { return BoxValue(text) != field; }
// The comparison is done at float precision. A box holding "0.1" matches a stored 0.1f, even
// though 0.1 and 0.1f differ as doubles.
bool DiffR4(const std::string& text, float field) { return ToR4(BoxValue(text)) != field; }
// The unrounded box value is compared, so "3.4" against a stored 3 counts as changed.
bool DiffI2(const std::string& text, std::int16_t field) { return BoxValue(text) != static_cast<double>(field); }

bool IsNumberText(std::string_view text) {
    // The same characters the reader skips are set aside here.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    // A text that is empty, or made only of blanks, tabs and line feeds, counts as a number.
    if (s.empty()) return true;
    auto digitOf = [](char c, int base) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        return d >= 0 && d < base;
    };
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (kind != 'H' && kind != 'O') return false;
        const int base = kind == 'H' ? 16 : 8;
        // A bare "&H" or "&O" with no digits after it is refused.
        if (s.size() == 2) return false;
        for (std::size_t i = 2; i < s.size(); ++i)
            if (!digitOf(s[i], base)) return false;
        return true;
    }
    std::size_t i = 0;
    auto digit = [&](std::size_t k) { return k < s.size() && digitOf(s[k], 10); };
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    // The count covers digits on both sides of the point, so "5." and ".5" pass while ".", "+" and
    // "-" fail.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // The exponent needs at least one digit: "1E" and "1E+" fail, "1E+5" passes.
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == s.size();
}

}  // namespace kesp
