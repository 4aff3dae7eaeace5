/*
 * Builds the texts of the main window and its dialogs: version and caption, print header, date and
 * time, prompts, and the disclaimer. It also holds the numeric key filter built on IsNumericText,
 * the change tests, and the choice of default screen and printer fonts. Every function computes
 * its result from its arguments and the version constants alone. The font pickers go through
 * FindFontFamily and InstalledFontFor, so a listed family that carries a foundry still matches.
 */
#include "forms/form_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "forms/font_match.h"

namespace kesp {

namespace {

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Pads a one-digit value with a leading zero: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The arguments 4, 6, 3 give "4.6.03" in the long form and "4603" in the short form.
std::string GetVersionString(bool longForm, int major, int minor, int revision) {
    const std::string sep = longForm ? "." : "";
    return std::to_string(major) + sep + std::to_string(minor) + sep + TwoDigits(revision);
}

std::string GetVersionString(bool longForm) {
    return GetVersionString(longForm, VersionMajor, VersionMinor, VersionRevision);
}

std::string CaptionFileName(const std::string& fileName) {
    // Counted in characters of the UTF-8 name, so that no character is cut in two.
    std::vector<std::size_t> starts;
    // Records the byte offset of each character's first byte, meaning every byte that is not a
    // 10xxxxxx continuation byte.
    for (std::size_t i = 0; i < fileName.size(); ++i)
        if ((static_cast<unsigned char>(fileName[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= 50) return fileName;
    // starts[10] ends the first ten characters, and starts[size-37] begins the last 37. A
    // 60-character name shows as 10 + 3 + 37 = 50 characters.
    return fileName.substr(0, starts[10]) + "..." + fileName.substr(starts[starts.size() - 37]);
}

std::string CaptionText(const std::string& tag, const std::string& fileName, std::uint8_t saved) {
    std::string caption = tag + ": " + CaptionFileName(fileName);
    // A saved value of 255 means saved; any other value adds the star.
    if (saved != 255) caption += "*";
    return caption;
}

// Unlike IsNumberText, only leading and trailing spaces and tabs are allowed here. The text may
// not be empty, and the "&H" / "&O" forms are not accepted.
bool IsNumericText(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && IsBlank(t[i])) ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    // Digits on either side of the point count toward this total, so "5." passes and "." fails.
    if (digits == 0) return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    while (i < n && IsBlank(t[i])) ++i;
    return i == n;
}

bool FilterNumericKey(std::int16_t& keyCode, const std::string& boxText) {
    // These codes pass whatever the box holds.
    static constexpr std::array<std::int16_t, 8> passing = {8, 9, 12, 37, 38, 39, 40, 46};
    if (std::find(passing.begin(), passing.end(), keyCode) != passing.end()) return true;
    // Codes outside 1..255 skip the test and are refused. For a box holding "12", the key '5'
    // gives "125" and passes, while 'a' gives "12a" and is cleared to 0.
    if (keyCode > 0 && keyCode < 256) {
        std::string candidate = boxText;
        candidate += static_cast<char>(keyCode);
        if (IsNumericText(candidate)) return true;
    }
    keyCode = 0;
    return false;
}

bool ValuesDiffer(double stored, double control) { return stored != control; }
// The control's value is rounded to float before comparing, so the test runs at the stored field's
// precision.
bool ValuesDiffer(float stored, double control) { return stored != static_cast<float>(control); }
bool ValuesDiffer(std::int16_t stored, double control) { return static_cast<double>(stored) != control; }
bool ValuesDiffer(const std::string& stored, const std::string& control) { return stored != control; }

std::string PrintDateText(int year, int month, int day) {
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

std::string PrintTimeText(int hour, int minute, int second) {
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

std::string PrintHeaderText(const std::string& exeName, const std::string& version, const std::string& date,
                            const std::string& time) {
    return Upper(exeName) + " Version: " + version + ", " + date + ", " + time;
}

std::string PrintPageText(std::int32_t page) { return "Page: " + std::to_string(page); }

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the previous CR LF. "a\r\nb" gives {"a"}, and a text with no CR
    // LF gives an empty list.
    for (std::size_t hit = text.find("\r\n"); hit != std::string::npos; hit = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, hit - start));
        start = hit + 2;
    }
    return lines;
}

// Matches whole names only after upper-casing both sides. Unlike FindFontFamily, a foundry suffix
// is not ignored.
int FindFontIndex(const std::string& name, const std::vector<std::string>& fonts) {
    const std::string wanted = Upper(name);
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (Upper(fonts[i]) == wanted) return static_cast<int>(i);
    return -1;
}

namespace {
// Returns the font list's own spelling of the first name found. names must not be empty, because
// its first element is read below.
std::string FirstOf(std::initializer_list<const char*> names, const std::vector<std::string>& fonts) {
    for (const char* n : names) {
        const int i = FindFontFamily(n, fonts);
        if (i >= 0) return fonts[static_cast<std::size_t>(i)];
    }
    // None of them installed: a font of the same kind as the first, before any font at all.
    if (std::string like = InstalledFontFor(*names.begin(), fonts); !like.empty()) return like;
    // An empty font list yields an empty name.
    return fonts.empty() ? std::string() : fonts.front();
}
}  // namespace

std::string GetDefaultScreenFont(const std::vector<std::string>& fonts) {
    return FirstOf({"Arial", "Courier New", "System", "Terminal"}, fonts);
}

std::string GetDefaultPrinterFont(const std::vector<std::string>& fonts) {
    return FirstOf({"Courier New", "Courier", "Arial"}, fonts);
}

std::string DisclaimerText() {
    // Every piece, including the last, ends with CR LF. CrLfLines therefore keeps all four: the
    // title, a blank line, the paragraph and a final blank line.
    return std::string("Disclaimer of Liability Clause\r\n\r\n") +
           "This software is provided 'AS IS' without warranty "
           "of any kind including express or implied warranties of merchantability "
           "or fitness for a particular purpose. By acceptance and use of this "
           "software, which is conveyed to the user without consideration by the authors, the "
           "user expressly waives any and all claims for damage and/or suits for personal "
           "injury or property damage resulting from any direct, indirect, incidental, special "
           "or consequential damages, or damages for loss of profits, revenue, data or "
           "property use, incurred by the user or any third party, whether in an action in contract "
           "or tort, arising from access to, or use of, this software in whole or in part. \r\n\r\n";
}

std::string DisclaimerCaption(const std::string& exeName) { return "Disclaimer for " + Upper(exeName); }

std::string SaveChangesPrompt(const std::string& fileName) { return "Save changes to: " + fileName + "?"; }

std::string HelpNotInstalledText(const std::string& dialogCaption, int topic) {
    std::string text = "Help for \"" + dialogCaption + "\" is not installed yet";
    // For ("Options", 12) the result is: Help for "Options" is not installed yet (help topic 12).
    if (topic != 0) text += " (help topic " + std::to_string(topic) + ")";
    return text + ".";
}

}  // namespace kesp
