/*
 * Converts numbers to and from text without using the locale. Each output path first turns a
 * finite magnitude into a Decimal (a digit string plus a decimal exponent, from std::to_chars in
 * scientific form at 15 or 7 significant digits). It then lays that out either by the general
 * rules (GeneralDigits) or through a parsed pattern (ParsePattern, then RoundDigits and
 * ApplyPattern). Sign and non-finite values are settled before the Decimal is built, so the layout
 * helpers only ever see non-negative values. The public wrappers differ only in digit count, in
 * whether a fraction gets a leading "0", and in the prefix placed before a value that is not
 * negative. Reading goes through LeadingNumber, with ValNumber first removing blanks and handling
 * the &H and &O prefixes.
 */
#include "core/numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kesp {
namespace {

// A finite non-negative value as decimal digits: value = d0.d1d2... x 10^exp. No trailing zeros
// (except the single "0" of zero).
struct Decimal {
    // The first digit is nonzero unless the value is zero; 812.5 is held as digits "8125" with exp
    // 2.
    std::string digits;
    int exp = 0;
    bool IsZero() const { return digits == "0"; }
};

// Rounds v to `significant` digits through to_chars's scientific form, keeps every digit before
// the 'e' (skipping the point) and reads the exponent after it; with 15 digits 1.0/12 prints
// "8.33333333333333e-02", giving digits "833333333333333" and exp -2.
template <typename F>
Decimal ToDecimal(F v, int significant) {
    Decimal d;
    if (v == 0) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = t.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] >= '0' && t[i] <= '9') d.digits.push_back(t[i]);
    int x = 0;
    // from_chars rejects a leading '+', so only a '+' is stepped over; a '-' is left for
    // from_chars to read.
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), x);
    d.exp = x;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Sign, then the magnitude padded with leading zeros to minDigits: (-2, 2, true) -> "-02", (15, 2,
// true) -> "+15", (3, 1, false) -> "3".
std::string ExponentText(int exp, int minDigits, bool alwaysSign) {
    std::string s;
    if (exp < 0) s.push_back('-');
    else if (alwaysSign) s.push_back('+');
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, exp < 0 ? -exp : exp);
    std::string n(buf, res.ptr);
    if (static_cast<int>(n.size()) < minDigits) s.append(static_cast<std::size_t>(minDigits) - n.size(), '0');
    return s + n;
}

// General text of |value| held in d, without sign.
std::string GeneralDigits(const Decimal& d, int maxDigits, bool zeroBeforePoint) {
    if (d.IsZero()) return "0";
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exp;
    // Traced: 1e15 has e 15 >= 15; 1e-5 has e -5 < -4; 1.0/12 has n 15 and e -2, needing 16 digits
    // after the point, one more than 15, while 1.0/3 needs exactly 15 and stays plain.
    const bool exponentForm = e < -4 || e >= maxDigits || (n - 1 - e) > maxDigits;
    std::string s;
    if (exponentForm) {
        s.push_back(d.digits[0]);
        if (n > 1) {
            s.push_back('.');
            s.append(d.digits, 1);
        }
        s.push_back('E');
        s += ExponentText(e, 2, true);
    } else if (e >= 0) {
        // When every digit lies left of the point, 1200 (digits "12", e 3) is padded with two
        // zeros; otherwise 1234.5 (digits "12345", e 3) splits after e + 1 = 4 digits.
        if (n <= e + 1) {
            s = d.digits;
            s.append(static_cast<std::size_t>(e + 1 - n), '0');
        } else {
            s = d.digits.substr(0, static_cast<std::size_t>(e + 1));
            s.push_back('.');
            s.append(d.digits, static_cast<std::size_t>(e + 1));
        }
    } else {
        // For a pure fraction, -e - 1 zeros go between the point and the digits: 0.0012 (digits
        // "12", e -3) gives ".0012", or "0.0012" with zeroBeforePoint.
        if (zeroBeforePoint) s.push_back('0');
        s.push_back('.');
        s.append(static_cast<std::size_t>(-e - 1), '0');
        s += d.digits;
    }
    return s;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

template <typename F>
std::string General(F v, int significant, bool zeroBeforePoint, const char* positivePrefix) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    // signbit also catches -0.0; the v != 0 test keeps negative zero from printing as "-0".
    const bool neg = std::signbit(v) && v != 0;
    const Decimal d = ToDecimal(neg ? -v : v, significant);
    return (neg ? "-" : positivePrefix) + GeneralDigits(d, significant, zeroBeforePoint);
}

std::string IntText(int v, const char* positivePrefix) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // to_chars already wrote the minus of a negative value, so the prefix goes only before a value
    // that is not negative.
    return v < 0 ? s : positivePrefix + s;
}

// Keeps the first `keep` digits of d (keep may be <= 0) and rounds half away from zero on the
// digit that follows. Returns the kept digits as an integer text (no leading zeros, "" for zero)
// and reports whether rounding carried into a new leading digit.
std::string RoundDigits(const Decimal& d, int keep, bool& carried) {
    carried = false;
    const int n = static_cast<int>(d.digits.size());
    // A negative keep means the value lies below a tenth of the last place to keep, so it rounds
    // to zero; keep 0 still rounds up through the carry below: 0.5 to no decimals (digits "5", exp
    // -1, keep 0) gives "1".
    if (d.IsZero() || keep < 0) return "";
    std::string kept;
    // Asking for more digits than exist pads zeros on the right, scaling the integer text: keeping
    // 3 of "15" gives "150".
    if (keep >= n) {
        kept = d.digits;
        kept.append(static_cast<std::size_t>(keep - n), '0');
        return kept;
    }
    kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    // Half up on the dropped digit, with nines turned to zero from the right: keeping 3 of "9995"
    // rolls "999" to "000", so a "1" is put in front and carried reports the extra digit.
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) ++kept[static_cast<std::size_t>(i)];
        else {
            kept.insert(kept.begin(), '1');
            carried = true;
        }
    }
    const std::size_t nz = kept.find_first_not_of('0');
    return nz == std::string::npos ? "" : kept.substr(nz);
}

struct Pattern {
    std::string prefix, suffix;
    int intZeros = 0;   // "0" placeholders before the point
    int intDigits = 0;  // all placeholders before the point
    bool grouping = false;
    bool point = false;
    int fracZeros = 0;   // "0" placeholders after the point (leading ones)
    int fracDigits = 0;  // all placeholders after the point
    bool scientific = false;
    bool expAlwaysSign = false;
    int expZeros = 0;
};

// The core runs from the first to the last '0', '#' or '.'; a comma is not a placeholder, so one
// standing before the first placeholder falls into the prefix.
Pattern ParsePattern(std::string_view p) {
    Pattern r;
    auto isPlaceholder = [](char c) { return c == '0' || c == '#'; };
    std::size_t first = p.size(), last = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (isPlaceholder(p[i]) || p[i] == '.') {
            if (first == p.size()) first = i;
            last = i;
        }
    }
    if (first == p.size()) {  // no placeholder at all: the pattern is literal text
        r.prefix = std::string(p);
        // An intDigits of -1 marks a literal pattern; ApplyPattern then returns the whole pattern
        // as it stands, whatever the value.
        r.intDigits = -1;
        return r;
    }
    // The exponent part, with its own placeholders, extends the core.
    std::size_t coreEnd = last + 1;
    for (std::size_t i = first; i + 1 < p.size(); ++i) {
        // An exponent needs 'E' or 'e' directly before '+' or '-', with at least one core
        // character ahead of it; only its '0' placeholders count, setting the minimum exponent
        // width.
        if ((p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-') && i > first) {
            r.scientific = true;
            r.expAlwaysSign = p[i + 1] == '+';
            std::size_t j = i + 2;
            while (j < p.size() && isPlaceholder(p[j])) {
                if (p[j] == '0') ++r.expZeros;
                ++j;
            }
            // The mantissa ends just before the 'E', and the suffix starts after the exponent's
            // placeholders.
            last = i - 1;
            coreEnd = j;
            break;
        }
    }
    r.prefix = std::string(p.substr(0, first));
    r.suffix = std::string(p.substr(coreEnd));
    bool afterPoint = false;
    bool fracOptional = false;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = p[i];
        if (c == '.') {
            afterPoint = true;
            r.point = true;
        } else if (c == ',' && !afterPoint) {
            r.grouping = true;
        } else if (isPlaceholder(c)) {
            if (!afterPoint) {
                ++r.intDigits;
                if (c == '0') ++r.intZeros;
            } else {
                ++r.fracDigits;
                // After the first '#', a later '0' no longer counts as required, so "0.0#0" has
                // fracZeros 1 and fracDigits 3.
                if (c == '0' && !fracOptional) ++r.fracZeros;
                if (c == '#') fracOptional = true;
            }
        }
    }
    return r;
}

// A comma goes where the count of remaining digits is a multiple of three: "1234567" ->
// "1,234,567"; three digits or fewer are left unchanged.
std::string GroupThousands(const std::string& digits) {
    std::string s;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) s.push_back(',');
        s.push_back(digits[i]);
    }
    return s;
}

// Trailing zeros are dropped only down to fracZeros, so "50" stays "50" under "0.00" but becomes
// "5" under "#.##".
std::string FractionText(std::string frac, const Pattern& p) {
    while (static_cast<int>(frac.size()) > p.fracZeros && frac.back() == '0') frac.pop_back();
    return frac;
}

std::string ApplyPattern(bool neg, const Decimal& d, const Pattern& p) {
    if (p.intDigits < 0) return p.prefix;
    std::string body;
    bool nonZero = false;
    if (p.scientific) {
        // A pattern with no placeholder before the point still shows one mantissa digit.
        const int lead = p.intDigits > 0 ? p.intDigits : 1;
        std::string mant;
        int exp = 0;
        if (!d.IsZero()) {
            bool carried = false;
            mant = RoundDigits(d, lead + p.fracDigits, carried);
            // The exponent drops by the extra leading digits and rises by one on a carry: 0.0123
            // under "#.00E+00" keeps "123" with exp -2 - 0 = -2, giving "1.23E-02".
            exp = d.exp + (carried ? 1 : 0) - (lead - 1);
            nonZero = true;
        }
        // This cuts off the digit a carry added, and fills the empty mantissa of zero with zeros,
        // so exactly lead + fracDigits digits remain.
        mant.resize(static_cast<std::size_t>(lead + p.fracDigits), '0');
        std::string intPart = mant.substr(0, static_cast<std::size_t>(lead));
        body = p.grouping ? GroupThousands(intPart) : intPart;
        if (p.point) body += '.' + FractionText(mant.substr(static_cast<std::size_t>(lead)), p);
        body += 'E' + ExponentText(exp, p.expZeros > 0 ? p.expZeros : 1, p.expAlwaysSign);
    } else {
        // The value is rounded to the pattern's last decimal as one integer text, then padded on
        // the left: 0.05 under "0.00" gives "5", padded to "05" and split into "" and "05"; the
        // integer part is padded to "0", giving "0.05".
        bool carried = false;
        // All digits down to the last decimal place of the pattern, as one integer text.
        std::string all = RoundDigits(d, d.exp + 1 + p.fracDigits, carried);
        nonZero = !all.empty();
        if (static_cast<int>(all.size()) < p.fracDigits)
            all.insert(0, static_cast<std::size_t>(p.fracDigits) - all.size(), '0');
        std::string intPart = all.substr(0, all.size() - static_cast<std::size_t>(p.fracDigits));
        const std::string frac = all.substr(intPart.size());
        if (static_cast<int>(intPart.size()) < p.intZeros)
            intPart.insert(0, static_cast<std::size_t>(p.intZeros) - intPart.size(), '0');
        body = p.grouping ? GroupThousands(intPart) : intPart;
        if (p.point) body += '.' + FractionText(frac, p);
    }
    // nonZero is false when everything rounded away, so -0.001 under "0.00" prints "0.00" without
    // a sign.
    return p.prefix + (neg && nonZero ? "-" : "") + body + p.suffix;
}

template <typename F>
std::string Patterned(F v, std::string_view pattern, int significant) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    const bool neg = std::signbit(v) && v != 0;
    return ApplyPattern(neg, ToDecimal(neg ? -v : v, significant), ParsePattern(pattern));
}

}  // namespace

double RoundHalfEven(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    // decimals is clamped into 0..6, and nearbyint rounds the scaled value: 0.125 to 2 decimals
    // scales to 12.5, rounds to 12 and divides back to 0.12.
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    long double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The extended product is exact for these scales, so a tie is a true tie of the binary value.
    const long double r = std::nearbyint(static_cast<long double>(v) * scale);
    return static_cast<double>(r / scale);
}

// An int goes through to_chars directly, so it never takes the exponent form.
std::string GeneralNumber(double v) { return General(v, 15, true, ""); }
std::string GeneralNumber(float v) { return General(v, 7, true, ""); }
std::string GeneralNumber(int v) { return IntText(v, ""); }

std::string FormatNumberDot(double v) { return GeneralNumber(v); }
std::string FormatNumberDot(float v) { return GeneralNumber(v); }
std::string FormatNumberDot(int v) { return GeneralNumber(v); }

// The printed form has no "0" before the point of a fraction, and a blank stands where the sign of
// a value that is not negative would be.
std::string StrNumber(double v) { return General(v, 15, false, " "); }
std::string StrNumber(float v) { return General(v, 7, false, " "); }
std::string StrNumber(int v) { return IntText(v, " "); }

std::string PrintItem(int v) { return StrNumber(v) + ' '; }
std::string PrintItem(float v) { return StrNumber(v) + ' '; }

// A double is cut to 7 significant digits here, the same as a float.
std::string EngineInputNumber(double v) { return General(v, 7, false, ""); }
std::string EngineInputNumber(int v) { return IntText(v, ""); }

std::string FormatPattern(double v, std::string_view pattern) { return Patterned(v, pattern, 15); }
std::string FormatPattern(float v, std::string_view pattern) { return Patterned(v, pattern, 7); }
// An int is formatted as a double at 15 digits, which holds every 32-bit int exactly.
std::string FormatPattern(int v, std::string_view pattern) { return Patterned(static_cast<double>(v), pattern, 15); }

namespace {
constexpr int MessageDecimals = 2;
constexpr int MaxMessageDecimals = 6;

// For 2 decimals the pattern is "0.##". When every decimal rounds away, FractionText leaves a bare
// point such as "10000.", which is removed.
std::string AtDecimals(double v, int decimals) {
    std::string text = FormatPattern(v, "0." + std::string(static_cast<std::size_t>(decimals), '#'));
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

std::string MessageNumber(double v) { return AtDecimals(v, MessageDecimals); }

std::string MessageNumber(double v, double bound) {
    // Decimals are added while the two texts read alike and the values differ, up to 6: (0.999, 1)
    // reads "1" against "1" at 2 decimals and "0.999" against "1" at 3, where it stops.
    int decimals = MessageDecimals;
    while (decimals < MaxMessageDecimals && v != bound && AtDecimals(v, decimals) == AtDecimals(bound, decimals))
        ++decimals;
    return AtDecimals(v, decimals);
}

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            digits = true;
        }
    }
    // A sign or a point with no digit, such as "-" or ".", gives 0.
    if (!digits) return 0.0;
    std::size_t end = i;
    // 'D' and 'd' mark an exponent like 'E'; a marker counts only when a digit follows its
    // optional sign, so "1E" reads as 1 and "2e+x" as 2.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            end = j;
        }
    }
    std::string s(text.substr(start, end - start));
    for (auto& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    // from_chars reads neither a leading '+' nor a 'D', so the text is rewritten before the
    // conversion.
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // When from_chars reports the value out of range, the largest finite double with the text's
    // sign is returned.
    if (ec == std::errc::result_out_of_range) {
        return (s[0] == '-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (ec != std::errc()) return 0.0;
    return v;
}

double ValNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    // The prefix is tested after blanks are removed, so "& H1F" also reads as hexadecimal 31.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        double v = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            // Reading stops at the first character that is not a digit of the base: "&O19" gives
            // 1, and "&H" alone gives 0.
            if (d < 0 || d >= base) break;
            v = v * base + d;
        }
        return v;
    }
    return LeadingNumber(s);
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);  // default rounding mode: to nearest, ties to even
}

std::int16_t RoundHalfEven16(double v) {
    const double r = RoundHalfEven(v);
    // NaN gives 0; infinities and values out of range clamp, so 40000.4 -> 32767 and -1e9 ->
    // -32768.
    if (std::isnan(r)) return 0;
    if (r > 32767) return 32767;
    if (r < -32768) return -32768;
    return static_cast<std::int16_t>(r);
}

}  // namespace kesp
