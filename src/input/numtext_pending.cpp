/*
 * Numbers are turned into text in a general format with a set count of significant digits: 15 for
 * double and 7 for float. E notation is used when the exponent is below -4 or at least the digit
 * count, and trailing zeros are dropped. FormatPattern instead rounds to as many decimals as its
 * pattern has after the dot, and gives "#.##" extra trimming.
 */
#include "input/numtext_pending.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kesp {
namespace {
std::string General(double v, int digits) {
    if (v == 0) return "0";
    char buf[64];
    int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // The value is rounded to the wanted significant digits first, and the exponent is then read
    // from the rounded text. So 9.99999 at 5 digits becomes 1.0000e+01 and takes exponent 1, not
    // 0.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    std::string s = buf;
    auto epos = s.find('e');
    std::string mant = s.substr(0, epos);
    e = std::stoi(s.substr(epos + 1));
    // For example, 0.00001 has exponent -5, so its mantissa "1.000000..." is trimmed to "1" and
    // "1E-05" comes back. A float 1234567 has exponent 6, below 7 digits, so it is printed in
    // fixed notation as "1234567".
    if (e < -4 || e >= digits) {
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        }
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return mant + eb;
    }
    // The decimals keep the significant-digit count. For example, 0.5 at 15 digits has exponent
    // -1, giving 15 decimals, which trim back to "0.5".
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - e), v);
    s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}
}  // namespace

std::string GeneralNumber(double v) { return General(v, 15); }
std::string GeneralNumber(float v) { return General(static_cast<double>(v), 7); }

std::string FormatPattern(double v, std::string_view pattern) {
    auto dot = pattern.find('.');
    int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // With this pattern, 0.50 becomes ".5" and -0.25 becomes "-.25": trailing zeros and the
    // leading zero before the dot are removed.
    if (pattern == "#.##") {
        while (s.back() == '0') s.pop_back();
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    }
    return s;
}
}  // namespace kesp
