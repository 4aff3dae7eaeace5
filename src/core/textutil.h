// Report text helpers: padding, dot leaders and paragraph wrapping for pages laid out in columns
// of characters. Widths count characters (bytes); no helper ever cuts a text that is too long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesp {

// Blanks, then the text: right-aligned in `width` characters.
std::string PadLeft(std::string_view text, std::int16_t width);
// The text, then blanks: left-aligned in `width` characters.
std::string PadRight(std::string_view text, std::int16_t width);
// The text, then dots up to `width` characters: a label with its dot leader.
std::string PadRightDots(std::string_view text, std::int16_t width);
// Blanks, then the already formatted value: right-aligned in `width` characters.
std::string PadLeftVar(std::string_view value, std::int16_t width);
// The text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);
// The label, dots and the value in exactly `width` characters; when the two do not leave room
// for at least one dot, the label directly followed by the value.
std::string FormatDotLeader(std::string_view label, std::string_view value, std::int16_t width);
// The paragraph broken at blanks into lines shorter than `width`, each followed by CR LF; a
// paragraph with no blank in its first `width` characters is shortened to "..." and its tail.
// A width of 20 or less returns the paragraph unchanged, without a line end.
std::string WrapText(std::string_view paragraph, std::int16_t width);

// The text with &, <, > and " written as XML / HTML entities.
std::string XmlEscaped(std::string_view text);

}  // namespace kesp
