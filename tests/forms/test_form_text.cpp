/*
 * Checks the pure text helpers behind dialog captions, number boxes, printing and message prompts.
 * Each test calls a helper with fixed inputs and compares the exact string, flag or list it
 * returns. No test shares state with another, and the only global value read is the default
 * version used when GetVersionString gets no numbers.
 */
#include <gtest/gtest.h>

#include "forms/form_text.h"

using namespace kesp;

// Saved value 255 shows the name plainly, and 0 appends "*".
TEST(CaptionText, ShowsNameAndModifiedMark) {
    struct Case {
        std::string name;
        std::uint8_t saved;
        std::string expected;
    };
    const std::string fifty(50, 'a');
    // The name is 10 digits, 4 x's and 37 letters, digits and a dot, 51 characters in all.
    // Shortened, it keeps the first 10, adds "..." and keeps the last 37, which is 50 characters
    // with the x's gone.
    std::string fiftyOne = "0123456789" + std::string(4, 'x') + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
    ASSERT_EQ(fiftyOne.size(), 51u);
    const Case cases[] = {
        {"Untitled", 255, "KESP: Untitled"},
        {"Untitled", 0, "KESP: Untitled*"},
        {fifty, 255, "KESP: " + fifty},
        {fiftyOne, 255, "KESP: 0123456789...ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789."},
        {fiftyOne, 0, "KESP: 0123456789...ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.*"},
        {"", 255, "KESP: "},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptionText("KESP", c.name, c.saved), c.expected) << c.name;
    EXPECT_EQ(CaptionFileName(fiftyOne).size(), 50u);
}

TEST(GetVersionString, LongAndShortForms) {
    // The long form pads the last number to two digits ("07"). The short form joins the numbers
    // without points, so 2, 1, 7 gives "2107".
    EXPECT_EQ(GetVersionString(true, 2, 1, 7), "2.1.07");
    EXPECT_EQ(GetVersionString(false, 2, 1, 7), "2107");
    EXPECT_EQ(GetVersionString(true, 2, 1, 12), "2.1.12");
    EXPECT_EQ(GetVersionString(true, 10, 0, 123), "10.0.123");
    EXPECT_EQ(GetVersionString(true), "4.6.03");
}

// The key code is passed by reference and set to 0 when rejected. A key passes when the text with
// it appended is still numeric text, so "1" + 'E' fails but "1E" + '5' passes. A '.' is always let
// through, even after "1e5".
TEST(FilterNumericKey, AppendsTheKeyAndKeepsNumbersAndEditingKeys) {
    struct Case {
        std::string text;
        char key;
        bool passes;
    };
    const Case cases[] = {
        {"12", '5', true}, {"12", 'a', false}, {"12.5", '.', true},  // "." always passes
        {"", '-', false},  {"", '5', true},    {"1", 'E', false},    // "1E" is not yet a number
        {"1E", '5', true}, {"1D+", '2', true}, {" 12", '3', true},  {"12 ", ' ', true},
        {"-", '4', true},  {"+1", '+', false}, {"1e5", '.', true},  {"3", ',', false},
    };
    for (const auto& c : cases) {
        std::int16_t code = c.key;
        EXPECT_EQ(FilterNumericKey(code, c.text), c.passes) << "'" << c.text << "' + " << c.key;
        EXPECT_EQ(code, c.passes ? c.key : 0) << "'" << c.text << "' + " << c.key;
    }
    // These codes pass unchanged even after non-numeric text.
    for (std::int16_t editing : {8, 9, 12, 37, 38, 39, 40, 46}) {
        std::int16_t code = editing;
        EXPECT_TRUE(FilterNumericKey(code, "abc")) << editing;
        EXPECT_EQ(code, editing);
    }
}

// Unlike the key filter's partial forms, a lone sign, point or exponent letter fails here. Empty
// text, a space between digits and a second sign fail too.
TEST(IsNumericText, AcceptsTheNumberForms) {
    for (const char* yes : {"0", "-3", "+3", ".5", "5.", "1.5E+10", "2d-3", "  7  ", "\t8"})
        EXPECT_TRUE(IsNumericText(yes)) << yes;
    for (const char* no : {"", " ", ".", "-", "1.2.3", "1E", "E5", "1 2", "12a", "1,5", "--1"})
        EXPECT_FALSE(IsNumericText(no)) << no;
}

TEST(PrintHeader, DateTimeAndHeaderLine) {
    // The date is month/day/year without padding, while the time pads each part to two digits.
    EXPECT_EQ(PrintDateText(2026, 3, 7), "3/7/2026");
    EXPECT_EQ(PrintDateText(2026, 12, 14), "12/14/2026");
    EXPECT_EQ(PrintTimeText(14, 5, 9), "14:05:09");
    EXPECT_EQ(PrintTimeText(0, 0, 0), "00:00:00");
    // The program name is upper-cased in the header.
    EXPECT_EQ(PrintHeaderText("kesp", "4.6.03", "3/7/2026", "14:05:09"), "KESP Version: 4.6.03, 3/7/2026, 14:05:09");
    EXPECT_EQ(PrintPageText(12), "Page: 12");
}

// Only CR LF ends a line: trailing text without it is dropped, and a bare LF stays inside the
// line.
TEST(CrLfLines, OnlyLinesEndedByCrLf) {
    EXPECT_EQ(CrLfLines("a\r\nb\r\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(CrLfLines("a\r\nb\r\nlast"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CrLfLines("\r\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(CrLfLines("no line end").empty());
    EXPECT_EQ(CrLfLines("bare\nfeed\r\n"), (std::vector<std::string>{"bare\nfeed"}));
}

// The index lookup matches whole names regardless of case and returns -1 when nothing matches.
// Arial is chosen for the screen and courier new for the printer when present. Otherwise the
// screen takes the first font and the printer a fixed-width one, and an empty list gives "".
TEST(Fonts, IndexAndDefaultChoices) {
    const std::vector<std::string> fonts = {"DejaVu Sans", "courier new", "Arial", "Terminal"};
    EXPECT_EQ(FindFontIndex("COURIER NEW", fonts), 1);
    EXPECT_EQ(FindFontIndex("Courier", fonts), -1);
    EXPECT_EQ(GetDefaultScreenFont(fonts), "Arial");
    EXPECT_EQ(GetDefaultPrinterFont(fonts), "courier new");
    const std::vector<std::string> none = {"DejaVu Sans", "Liberation Mono"};
    EXPECT_EQ(GetDefaultScreenFont(none), "DejaVu Sans");
    EXPECT_EQ(GetDefaultPrinterFont(none), "Liberation Mono");  // a fixed font for the printer
    EXPECT_EQ(GetDefaultPrinterFont({}), "");
}

TEST(Disclaimer, TextAndCaption) {
    const std::string t = DisclaimerText();
    EXPECT_EQ(t.rfind("Disclaimer of Liability Clause\r\n\r\nThis software is provided 'AS IS' without warranty of", 0),
              0u);
    EXPECT_NE(t.find("the user expressly waives"), std::string::npos);
    EXPECT_NE(t.find("contract or tort, arising"), std::string::npos);
    // The text must end with exactly these 13 characters, two CR LF pairs included.
    EXPECT_EQ(t.substr(t.size() - 13), "in part. \r\n\r\n");
    EXPECT_EQ(DisclaimerCaption("kesp"), "Disclaimer for KESP");
    EXPECT_EQ(SaveChangesPrompt("C:/p/x.KSP"), "Save changes to: C:/p/x.KSP?");
}

// A 4-byte value compared with an 8-byte one counts as equal when they agree at float precision,
// so 0.85f matches 0.85. Strings compare case-sensitively.
TEST(ValuesDiffer, ByValueAndAtTheStoredPrecision) {
    EXPECT_FALSE(ValuesDiffer(0.85, 0.85));
    EXPECT_TRUE(ValuesDiffer(0.85, 0.8500001));
    // A 4-byte value against the 8-byte text value it came from.
    EXPECT_FALSE(ValuesDiffer(0.85f, 0.85));
    EXPECT_TRUE(ValuesDiffer(0.85f, 0.86));
    EXPECT_FALSE(ValuesDiffer(static_cast<std::int16_t>(3), 3.0));
    EXPECT_TRUE(ValuesDiffer(static_cast<std::int16_t>(3), 3.5));
    EXPECT_FALSE(ValuesDiffer(std::string("Mine A"), std::string("Mine A")));
    EXPECT_TRUE(ValuesDiffer(std::string("Mine A"), std::string("mine A")));
}

TEST(HelpText, NamesTheDialogAndTheTopicWhenThereIsOne) {
    // Topic 0 leaves out the bracketed topic number.
    EXPECT_EQ(HelpNotInstalledText("Project Description", 0), "Help for \"Project Description\" is not installed yet.");
    EXPECT_EQ(HelpNotInstalledText("Input Longwall Gate Parameters", 2204),
              "Help for \"Input Longwall Gate Parameters\" is not installed yet (help topic 2204).");
}
