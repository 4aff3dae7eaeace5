// Text rules of the main window and the form helpers that need no widget: the caption, the
// version text, the numeric key rule, window centring, the print header and the disclaimer text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesp {

// The program version; keep in step with the project version in the top-level CMakeLists.txt.
constexpr int VersionMajor = 4;
constexpr int VersionMinor = 6;
constexpr int VersionRevision = 3;
// The release date of this version (the update window and the About box show it).
constexpr int ReleaseYear = 2023;
constexpr int ReleaseMonth = 8;
constexpr int ReleaseDay = 1;

// The main window's tag text, the prefix of its caption.
inline constexpr const char* MainWindowTag = "KESP";

// "major.minor.rr" (long form, revision as at least two digits) or the same digits without dots.
std::string GetVersionString(bool longForm, int major, int minor, int revision);
std::string GetVersionString(bool longForm);

// The file name as the caption shows it: up to 50 characters whole, a longer one as its first
// 10 characters, "..." and its last 37.
std::string CaptionFileName(const std::string& fileName);
// tag ": " shown name, and "*" while the project is modified (saved is not 255).
std::string CaptionText(const std::string& tag, const std::string& fileName, std::uint8_t saved);

// True when the text is a number: optional blanks, sign, digits with at most one decimal point,
// an optional exponent (E or D, optional sign, digits), optional blanks.
bool IsNumericText(std::string_view text);

// The key filter of the numeric text boxes: the typed character is appended to the box's text
// (whatever the caret position) and the key passes when the result is a number, or when the code
// is one of the editing codes 8, 9, 12, 37, 38, 39, 40 or 46. A refused key's code becomes 0.
// Returns true when the key passes.
bool FilterNumericKey(std::int16_t& keyCode, const std::string& boxText);

// True when a stored value and a control's value are not equal. Numbers compare by value; a
// 4-byte stored value is compared at 4-byte precision (the control's value is rounded to a float
// first); texts compare exactly, letter case included.
bool ValuesDiffer(double stored, double control);
bool ValuesDiffer(float stored, double control);
bool ValuesDiffer(std::int16_t stored, double control);
bool ValuesDiffer(const std::string& stored, const std::string& control);

// The print header's pieces: "m/d/yyyy", "hh:mm:ss" and the header line
// "<EXENAME> Version: <version>, <date>, <time>".
std::string PrintDateText(int year, int month, int day);
std::string PrintTimeText(int hour, int minute, int second);
std::string PrintHeaderText(const std::string& exeName, const std::string& version, const std::string& date,
                            const std::string& time);
std::string PrintPageText(std::int32_t page);

// The lines of a multi-line print text: each piece ended by CR LF; a last piece without CR LF
// is not part of the result.
std::vector<std::string> CrLfLines(const std::string& text);

// Index of a font name in a device's font list, ignoring letter case; -1 when absent.
int FindFontIndex(const std::string& name, const std::vector<std::string>& fonts);
// The first of "Arial", "Courier New", "System", "Terminal" in the list, else the list's first font.
std::string GetDefaultScreenFont(const std::vector<std::string>& fonts);
// The first of "Courier New", "Courier", "Arial" in the list, else the list's first font.
std::string GetDefaultPrinterFont(const std::vector<std::string>& fonts);

// The disclaimer window's text and caption.
std::string DisclaimerText();
std::string DisclaimerCaption(const std::string& exeName);

// "Save changes to: <file>?", the close question of the main window.
std::string SaveChangesPrompt(const std::string& fileName);

// What F1 says while no help file is installed: the dialog by its caption and, when it is not 0,
// the help topic that F1 will open.
std::string HelpNotInstalledText(const std::string& dialogCaption, int topic);

}  // namespace kesp
