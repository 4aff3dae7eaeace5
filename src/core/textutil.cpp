/*
 * Builds fixed-width report text. PadLeft, PadRight, PadRightDots and PadLeftVar all go through
 * Padded, which can only lengthen a text. WrapText uses TrimSpaces to drop the blanks at each
 * break it makes. TrimSpaces removes spaces only, while the exported TrimBlanks also removes tabs.
 */
#include "core/textutil.h"

namespace kesp {

namespace {

// A width of zero or less, or a text already at least `width` long, comes back unchanged. For
// example, "ab" with width 5 and fillBefore gives "   ab", with three fill characters.
std::string Padded(std::string_view text, std::int16_t width, char fill, bool fillBefore) {
    std::string s(text);
    if (width <= 0 || s.size() >= static_cast<std::size_t>(width)) return s;
    const std::size_t n = static_cast<std::size_t>(width) - s.size();
    if (fillBefore) s.insert(0, n, fill);
    else s.append(n, fill);
    return s;
}

// An empty or all-space input gives an empty view. The result points into `s`, so WrapText copies
// it into a new string before assigning it to `rest`.
std::string_view TrimSpaces(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string PadLeft(std::string_view text, std::int16_t width) { return Padded(text, width, ' ', true); }
std::string PadRight(std::string_view text, std::int16_t width) { return Padded(text, width, ' ', false); }
std::string PadRightDots(std::string_view text, std::int16_t width) { return Padded(text, width, '.', false); }
std::string PadLeftVar(std::string_view value, std::int16_t width) { return Padded(value, width, ' ', true); }

// The returned view points into the caller's text, which must outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Label "Depth" and value "120" with width 12 use 8 characters, so 4 dots are added, giving
// "Depth....120". When label and value already reach the width, nothing is cut or added.
std::string FormatDotLeader(std::string_view label, std::string_view value, std::int16_t width) {
    std::string s(label);
    const std::size_t used = label.size() + value.size();
    if (width > 0 && used < static_cast<std::size_t>(width)) s.append(static_cast<std::size_t>(width) - used, '.');
    s += value;
    return s;
}

// `scan` walks back from position `w` (counted from 1) looking for a blank. Each emitted line
// keeps the `scan - 1` characters before that blank, so a line is at most `w - 1` long. The index
// is only read while `rest` is longer than `w`, so it stays in range.
std::string WrapText(std::string_view paragraph, std::int16_t width) {
    if (width <= 20) return std::string(paragraph);
    const std::size_t w = static_cast<std::size_t>(width);
    std::string result;
    std::string rest(paragraph);
    std::size_t scan = w;  // counted from 1
    for (;;) {
        if (rest.size() <= w) {
            result += rest;
            result += "\r\n";
            break;
        }
        if (rest[scan - 1] == ' ') {
            result.append(rest, 0, scan - 1);
            result += "\r\n";
            rest = std::string(TrimSpaces(std::string_view(rest).substr(scan - 1)));
            scan = w;
            continue;
        }
        // No blank was found in the first `w` characters. With width 30 and a 50-character rest,
        // "..." plus the last 27 characters makes exactly 30, which fits, so the next pass emits
        // it and ends the loop.
        if (--scan == 0) {
            rest = "..." + rest.substr(rest.size() - (w - 3));
            scan = w;
        }
    }
    return result;
}

// Single quotes and every other character are copied as they are.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace kesp
