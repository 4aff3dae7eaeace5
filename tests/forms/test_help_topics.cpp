// The help model: the contents list, page keywords, context pages, the About text, and the
// text browser's paths and patterns.
#include <gtest/gtest.h>

#include <set>

#include "forms/help_topics.h"
#include "forms/text_browse.h"

namespace kesp {
namespace {

// Lines opening with '#', blank lines, a level that is not a number, a line without a title and
// the level-12 line are all dropped. Both CRLF and LF endings are read, and so is a last line with
// no newline. Titles lose their surrounding spaces, and anchors stay part of the page.
TEST(HelpContents, ReadsLevelsPagesAndTitlesSkippingCommentsAndBadLines) {
    const std::string text =
        "# comment line\r\n"
        "1 index.html Welcome to KESP\r\n"
        "\n"
        "2 room.html#retreat   Retreat tab  \n"
        "x page.html No level\n"
        "1 lonely.html\n"
        "12 two.html Level of two digits\n"
        "3 deep.html Deep";
    const std::vector<HelpContentsEntry> expected = {
        {1, "index.html", "Welcome to KESP"},
        {2, "room.html#retreat", "Retreat tab"},
        {3, "deep.html", "Deep"},
    };
    EXPECT_EQ(ParseHelpContents(text), expected);
}

// Only the meta named keywords counts, in any case and with its attributes in either order. Its
// content splits at ';', and each piece is trimmed, with empty pieces dropped.
TEST(HelpKeywords, ReadsTheKeywordsMetaOnly) {
    struct Case {
        std::string html;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {R"(<meta name="keywords" content="stability factor; SF ;; load">)", {"stability factor", "SF", "load"}},
        {R"(<META NAME="KEYWORDS" CONTENT="Gob">)", {"Gob"}},
        {R"(<meta content="first; second" name="keywords">)", {"first", "second"}},
        {R"(<meta name="description" content="not this"><p>keywords</p>)", {}},
        {"<p>no meta</p>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpPageKeywords(c.html), c.words) << c.html;
}

// The index sorts the words of all pages regardless of case; a word that opens more than one
// place, in any case, names each place's page, and a word listed twice for one place shows once.
TEST(HelpIndex, AWordOfSeveralPlacesNamesEachPage) {
    const std::vector<HelpIndexPage> pages = {
        {"seam.html", "The Multiple Seam tab", {"interburden", "TULK", "seam=top"}},
        {"glossary.html", "Glossary", {"interburden=ib", "Gob", "tulk=tulk", "seam=top"}},
        {"report.html", "Report: the echo (page 0)", {"gob", "Gob", "echo"}},
        {"method.html", "Method", {"interburden", "interburden"}},
    };
    // A word found on one page only, like "echo", carries no title. A word on several pages gets
    // the page title in brackets, in page order within the word. "word=anchor" adds "#anchor" to
    // the page. Report's "gob" and "Gob" show as one entry, kept as first listed, and Method's
    // repeated "interburden" shows once.
    const std::vector<HelpIndexEntry> expected = {
        {"echo", "report.html"},
        {"Gob (Glossary)", "glossary.html"},
        {"gob (Report: the echo (page 0))", "report.html"},
        {"interburden (The Multiple Seam tab)", "seam.html"},
        {"interburden (Glossary)", "glossary.html#ib"},
        {"interburden (Method)", "method.html"},
        {"seam (The Multiple Seam tab)", "seam.html#top"},
        {"seam (Glossary)", "glossary.html#top"},
        {"TULK (The Multiple Seam tab)", "seam.html"},
        {"tulk (Glossary)", "glossary.html#tulk"},
    };
    EXPECT_EQ(HelpIndexEntries(pages), expected);
}

// Context 0 and a number missing from the table both fall back to the home page.
TEST(HelpContexts, NumbersAreUniqueAndUnknownOnesOpenTheContents) {
    std::set<int> seen;
    for (const HelpContextTopic& t : HelpContextTable()) {
        EXPECT_TRUE(seen.insert(t.context).second) << "context " << t.context << " twice";
        EXPECT_EQ(HelpPageFor(t.context), t.page);
    }
    EXPECT_EQ(HelpPageFor(0), HelpHomePage);
    EXPECT_EQ(HelpPageFor(99999), HelpHomePage);
    EXPECT_EQ(HelpPageFor(help_context::About), "about.html");
    EXPECT_EQ(HelpPageFor(help_context::GafeRetreat), "longwall_gate.html#retreat");
}

TEST(AboutBox, TitleAndTextLineByLine) {
    EXPECT_EQ(AboutTitle("KESP"), "About the KESP Program");
    const std::string t = AboutText("KESP", "4.6.03");
    // The text opens with the name and the version line, each followed by "\r\n\n".
    EXPECT_EQ(t.rfind("KESP\r\n\nVersion: 4.6.03\r\n\nRevision Date: 01-Aug-2023\r\n\n", 0), 0u) << t;
    for (const char* heading :
         {"This program was originally created by:\r\n   ", "\r\n\r\nDevelopment of windows version:\r\n   ",
          "\r\n\r\nDevelopment of Zub2D routines:\r\n   "})
        EXPECT_NE(t.find(heading), std::string::npos) << heading;
    // The text ends in a single "\r\n", with no blank line after the last credit.
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
    EXPECT_EQ(t.find("\r\n\r\n", t.find("Zub2D")), std::string::npos) << "nothing after the last credit";
}

TEST(TextBrowse, StartFolderPatternAndFullPath) {
    // A blank or all-space pattern falls back to "*." plus the given extension.
    EXPECT_EQ(BrowseStartPattern("", "KSP"), "*.KSP");
    EXPECT_EQ(BrowseStartPattern("   ", "KSP"), "*.KSP");
    EXPECT_EQ(BrowseStartPattern("*.in2", "KSP"), "*.in2");

    TextBrowseSession session;
    EXPECT_EQ(BrowseStartFolder(session, "/data/"), "/data/");
    // A remembered last folder takes precedence over the default folder passed in.
    session.BrowseLastFolder = "/data/old runs";
    EXPECT_EQ(BrowseStartFolder(session, "/data/"), "/data/old runs");

    // A separator is added only when the folder does not already end in '/'.
    EXPECT_EQ(BrowseFullPath("/", "a.KSP"), "/a.KSP");
    EXPECT_EQ(BrowseFullPath("/home/me/My Projects", "b c.KSP"), "/home/me/My Projects/b c.KSP");
    EXPECT_EQ(BrowseFullPath("/home/me/", "b.KSP"), "/home/me/b.KSP");
    EXPECT_EQ(BrowseViewerCopy("/tmp/Orvalis Temp/"), "/tmp/Orvalis Temp/~tmpbr.tmp");
}

// The text splits at its last '/': the part before is the folder, and the root stays "/". The rest
// is trimmed, "*.*" becomes "*", and the patterns are rejoined with ';' and no spaces, dropping an
// empty trailing one. Empty text gives "*".
TEST(TextBrowse, PatternBoxTextSplitsIntoFolderAndPatterns) {
    struct Case {
        const char* text;
        const char* folder;
        const char* patterns;
    };
    const Case cases[] = {
        {"*.KSP", "", "*.KSP"},
        {" *.in2 ", "", "*.in2"},
        {"*.*", "", "*"},
        {"*.out; *.dat;", "", "*.out;*.dat"},
        {"", "", "*"},
        {"runs/*.in2", "runs", "*.in2"},
        {"/home/me/My Runs/*.out", "/home/me/My Runs", "*.out"},
        {"/*.KSP", "/", "*.KSP"},
    };
    for (const Case& c : cases) {
        const BrowsePattern p = SplitBrowsePattern(c.text);
        EXPECT_EQ(p.folder, c.folder) << c.text;
        EXPECT_EQ(p.patterns, c.patterns) << c.text;
    }
}

}  // namespace
}  // namespace kesp
