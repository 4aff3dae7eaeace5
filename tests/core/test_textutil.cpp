/*
 * Checks the report text helpers against literal outputs. Padding and dot leaders widen text to a
 * width but never shorten it. WrapText breaks a paragraph into CRLF-ended lines at the last blank
 * inside the width. TrimBlanks strips spaces and tabs at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/textutil.h"

using namespace kesp;

namespace {

// A padding case: a failure label, the string the helper already returned when the table was
// built, and the string it must equal.
struct PadCase {
    const char* what;
    std::string result;
    std::string expected;
};

TEST(ReportPadding, FillsOnTheGivenSideAndNeverCuts) {
    // Every call runs while the array is built, so a failure is found by its label.
    // FormatDotLeader fills width minus label and value length with dots: 10 plus 5 characters at
    // width 16 leave one dot, at width 15 none, and Depth with 500 at width 12 take four.
    const PadCase cases[] = {
        {"PadLeft shorter", PadLeft("1.50", 8), "    1.50"},
        {"PadLeft longer", PadLeft("1234567890", 8), "1234567890"},
        {"PadLeft exact", PadLeft("12345678", 8), "12345678"},
        {"PadLeft empty", PadLeft("", 3), "   "},
        {"PadLeft zero width", PadLeft("ab", 0), "ab"},
        {"PadLeft negative width", PadLeft("ab", -5), "ab"},
        {"PadRight shorter", PadRight("Row", 6), "Row   "},
        {"PadRight longer", PadRight("Remnant barrier", 6), "Remnant barrier"},
        {"PadRightDots label", PadRightDots("Entry height A", 20), "Entry height A......"},
        {"PadRightDots exact", PadRightDots("Development", 11), "Development"},
        {"PadRightDots longer", PadRightDots("Development phase", 11), "Development phase"},
        {"PadLeftVar value", PadLeftVar("1.50", 6), "  1.50"},
        {"PadLeftVar longer", PadLeftVar("12,345", 5), "12,345"},
        {"leader no room", FormatDotLeader("LabelLabel", "12345", 15), "LabelLabel12345"},
        {"leader one dot", FormatDotLeader("LabelLabel", "12345", 16), "LabelLabel.12345"},
        {"leader fills", FormatDotLeader("Depth", "500", 12), "Depth....500"},
        {"leader too long", FormatDotLeader("A long label", "9", 5), "A long label9"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// Widths 20, 0 and -3 return the paragraph untouched and add no line end, even for an empty
// string, while width 21 in the next test already wraps.
TEST(WrapText, NarrowWidthReturnsTheParagraphAsItIs) {
    const std::string p = "A paragraph that is much longer than twenty characters.";
    EXPECT_EQ(WrapText(p, 20), p);
    EXPECT_EQ(WrapText(p, 0), p);
    EXPECT_EQ(WrapText(p, -3), p);
    EXPECT_EQ(WrapText("", 20), "");
}

TEST(WrapText, ShortAndEmptyParagraphsGetOneLineEnd) {
    EXPECT_EQ(WrapText("Fits on one line.", 70), "Fits on one line.\r\n");
    EXPECT_EQ(WrapText("", 70), "\r\n");
    const std::string exact(30, 'x');
    EXPECT_EQ(WrapText(exact, 30), exact + "\r\n");
}

TEST(WrapText, BreaksAtTheLastBlankWithinTheWidth) {
    // Width 21: the 21st character of the first line is a blank, so 20 characters go out.
    EXPECT_EQ(WrapText("aaaa bbbb cccc dddd eeee ffff", 21), "aaaa bbbb cccc dddd\r\neeee ffff\r\n");
    // Blanks after a break are dropped, blanks before it stay.
    EXPECT_EQ(WrapText("one two three four five   six seven", 21), "one two three four\r\nfive   six seven\r\n");
    // Several lines; no line that breaks at a blank reaches the width.
    const std::string p =
        "Analysis of the case history data base suggests that the risk of pillar failure is increased "
        "when the stability factor is less than 1.5.";
    const std::string w = WrapText(p, 30);
    EXPECT_EQ(w,
              "Analysis of the case history\r\n"
              "data base suggests that the\r\n"
              "risk of pillar failure is\r\n"
              "increased when the stability\r\n"
              "factor is less than 1.5.\r\n");
}

TEST(WrapText, BreakOnABlankAtTheWidthPosition) {
    // The character at the width position is a blank: width - 1 characters go out.
    const std::string p = std::string(24, 'a') + " " + std::string(10, 'b');
    EXPECT_EQ(WrapText(p, 25), std::string(24, 'a') + "\r\n" + std::string(10, 'b') + "\r\n");
}

// No blank lies in the first 25 characters, so the rest becomes one line: three dots and the last
// 22 of the 45 characters, exactly the width. The blank inside that tail gives no further break.
TEST(WrapText, NoBlankInTheFirstWidthCharactersKeepsTheTail) {
    const std::string p = std::string(30, 'a') + "0123456789 tail";  // 45 characters
    const std::string w = WrapText(p, 25);
    const std::string expected = "..." + p.substr(p.size() - 22) + "\r\n";
    EXPECT_EQ(w, expected);
    EXPECT_EQ(w.size(), 25u + 2);
}

// The leading blank is the only one within 25 characters, so the first line is empty. The other 34
// characters shrink to three dots, 18 x and ' end'.
TEST(WrapText, LeadingBlankWithoutOtherBlankGivesAnEmptyFirstLine) {
    // The rest has no blank within the width either, so it is shortened to its tail.
    const std::string p = " " + std::string(30, 'x') + " end";
    EXPECT_EQ(WrapText(p, 25), "\r\n..." + std::string(18, 'x') + " end\r\n");
    EXPECT_EQ(WrapText(" " + std::string(30, 'x'), 40), " " + std::string(30, 'x') + "\r\n");
    EXPECT_EQ(WrapText(" " + std::string(30, 'y') + " z", 25).substr(0, 2), "\r\n");
}

// The last blank within 25 characters is the 25th, so the first line holds 22 letters and two
// blanks. The four blanks left after the break give an empty second line.
TEST(WrapText, BlanksBeforeTheBreakStayAndOnlyBlanksAfterItGiveAnEmptyLine) {
    const std::string p = std::string(22, 'a') + std::string(7, ' ');  // 29 characters
    EXPECT_EQ(WrapText(p, 25), std::string(22, 'a') + "  \r\n\r\n");
}

}  // namespace

TEST(TextUtil, TrimBlanksDropsBlanksAndTabsAtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks(" \t a b \t "), "a b");
    EXPECT_EQ(TrimBlanks("a\tb"), "a\tb");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks("\r\nx"), "\r\nx");  // line ends are not blanks
}
