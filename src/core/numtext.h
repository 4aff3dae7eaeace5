// Number text, locale-free: every number the program writes to a file or a report, and every
// number it reads from text, goes through this module. Nothing here depends on the C or C++
// locale: the decimal point is always ".", digits are always 0-9.
//
// Significant digits: a 64-bit value is shown with at most 15, a 32-bit value with at most 7.
// Pass a float where the stored quantity is 32-bit: 0.85f shows as "0.85", while the same value
// widened to double would show its binary tail.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesp {

// The number at the start of a text: leading blanks skipped, reading stops at the first
// character that cannot continue a number ("12abc" -> 12, ".93" -> 0.93, "1E+15", "-2.5x").
// An empty or non-numeric text gives 0.
double LeadingNumber(std::string_view text);
// The value of a text as an input box reads it: blanks, tabs and line feeds are skipped wherever
// they stand ("1 234" -> 1234), "&H" and "&O" read the hexadecimal or octal digits after them as a
// whole number, otherwise the leading number as above. A text without a number gives 0.
double ValNumber(std::string_view text);

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);
// The same, to a 16-bit integer; values outside the 16-bit range saturate.
std::int16_t RoundHalfEven16(double v);
// Rounds to the given number of decimals (0..6), halves to the even neighbour, judged on the
// binary value: 0.125 -> 0.12, 0.375 -> 0.38, while 1.235f (held slightly above 1.235) -> 1.24.
double RoundHalfEven(double v, int decimals);

// General number text: plain decimal with at most 15 (double) or 7 (float) significant digits,
// trailing zeros and a trailing point dropped, "0" before the point of a fraction, "-" for a
// negative value. The exponent form (mantissa, "E", sign, at least two digits) is used when the
// decimal exponent is below -4, reaches the digit count, or the plain form would need more
// digits after the point than the digit count:
//   1.0/12 -> "8.33333333333333E-02", 1.0/3 -> "0.333333333333333", 1e15 -> "1E+15",
//   1e-5 -> "1E-05", 0.0001 -> "0.0001", 0.85f -> "0.85", 0.5 -> "0.5", -3 -> "-3".
std::string GeneralNumber(double v);
std::string GeneralNumber(float v);
std::string GeneralNumber(int v);

// The project file's "real" item: the general number text (no blanks, "." as the point).
std::string FormatNumberDot(double v);
std::string FormatNumberDot(float v);
std::string FormatNumberDot(int v);

// The printed form of a number: one blank before a value that is not negative ("-" before a
// negative one), no "0" before the point of a fraction: 0.93f -> " .93", -0.5 -> "-.5", 2 -> " 2".
std::string StrNumber(double v);
std::string StrNumber(float v);
std::string StrNumber(int v);

// The project file's integer and short-real items: the printed form followed by one blank.
// 2 -> " 2 ", -2 -> "-2 ", 0.93f -> " .93 ", 1.0f -> " 1 ".
std::string PrintItem(int v);
std::string PrintItem(float v);

// The engine input file's number form: no blanks, at most 7 significant digits, no "0" before
// the point of a fraction: 0.25 -> ".25", -0.5 -> "-.5", 450 -> "450", 7.5 -> "7.5".
std::string EngineInputNumber(double v);
std::string EngineInputNumber(int v);

// Formats a number through a format pattern: "0" a digit always shown, "#" a digit shown only when
// needed, "." the decimal point (always written when the pattern has one), "," in the integer part
// groups thousands, "E+00" / "E-00" the exponent (with "E+" the sign is always written). Halves are
// rounded away from zero on the value's decimal digits (15 for a double, 7 for a float); a negative
// value gets a leading "-" unless it rounds to zero. Characters before the first and after the last
// placeholder are copied as they stand.
//   ("##0.00", 1.5) -> "1.50"     ("##0", 812.5) -> "813"      ("#.00E+00", 0.0123) -> "1.23E-02"
//   ("#,000", 45) -> "045"        ("#,000", 1234567.8) -> "1,234,568"   ("#.##", 0.5) -> ".5"
std::string FormatPattern(double v, std::string_view pattern);
std::string FormatPattern(float v, std::string_view pattern);
std::string FormatPattern(int v, std::string_view pattern);

// A measured value in a message, at the report pages' precision: two decimals, rounded as the
// pages round them, trailing zeros and a bare point dropped. A computed 32-bit value loses its
// binary tail: 1.8000011f -> "1.8", 3651.504 -> "3651.5", 10000 -> "10000", 0.125 -> "0.13".
std::string MessageNumber(double v);
// The same beside the `bound` the message compares the value with: a value that differs from the
// bound but would read as it gets as many more decimals (up to 6) as tell the two apart, so that a
// message never calls 0.999 "1" against a bound of 1: (0.999, 1) -> "0.999", (10000.004, 10000) ->
// "10000.004", (1.8, 1) -> "1.8".
std::string MessageNumber(double v, double bound);

// Other integer types (16-bit fields promote to int; 64-bit and unsigned counts come here).
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, int>) std::string GeneralNumber(T v) {
    return GeneralNumber(static_cast<double>(v));
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, int>) std::string FormatNumberDot(T v) {
    return GeneralNumber(static_cast<double>(v));
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, int>) std::string FormatPattern(T v, std::string_view pattern) {
    return FormatPattern(static_cast<double>(v), pattern);
}

}  // namespace kesp
