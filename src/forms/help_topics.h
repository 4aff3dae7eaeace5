// The help system's model: the help context numbers the windows carry, the help page of each,
// the contents list of the help, the keywords of a page, the About box's text and the Help
// menu's codes. The pages themselves are HTML files under help/ (built into the program as Qt
// resources and into the PDF manual).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesp {

// Help context numbers: a window, tab or control with one opens that topic on F1.
namespace help_context {
constexpr int About = 1000;
constexpr int HelpWindow = 1050;
constexpr int MainWindow = 1100;
constexpr int ProjectDescription = 1200;
constexpr int Settings = 1300;
constexpr int Options = 1400;
constexpr int OptionsEditPrint = 1401;
constexpr int OptionsViewPlot = 1402;
constexpr int OptionsOutput = 1403;
constexpr int OptionsMultipleSeam = 1404;
constexpr int FileConversion = 1500;
constexpr int TextBrowser = 1600;
constexpr int Disclaimer = 1700;
constexpr int TorvaDialog = 2200;
constexpr int TorvaDevelopment = 2201;
constexpr int TorvaDefaults = 2202;
constexpr int TorvaRetreat = 2203;
constexpr int TorvaMultipleSeam = 2204;
constexpr int GafeDialog = 2300;
constexpr int GafeDevelopment = 2301;
constexpr int GafeDefaults = 2302;
constexpr int GafeRetreat = 2303;
constexpr int GafeMultipleSeam = 2304;
constexpr int TulkEstimator = 2400;
constexpr int PlanView = 2500;
constexpr int LargeView = 2600;
constexpr int TorvaResults = 3100;
constexpr int GafeResults = 3200;
constexpr int PrintPreview = 3300;
constexpr int EngineFiles = 3400;
constexpr int LayoutGrid = 3500;
constexpr int GridColors = 3600;
constexpr int CriticalInterburden = 3700;
constexpr int GraphWindow = 3800;
constexpr int GraphOptions = 3900;
constexpr int UnitCalculator = 4500;
constexpr int Examples = 5100;
constexpr int ReferenceDocuments = 5200;
constexpr int UpdateWindow = 5400;
}  // namespace help_context

// One help context and the page (with an optional "#anchor") it opens.
struct HelpContextTopic {
    int context;
    const char* page;
};

// Every help context number of the program with its page.
const std::vector<HelpContextTopic>& HelpContextTable();

// The page of a context number; the contents page for 0 or an unknown number.
std::string HelpPageFor(int context);

// The page the help opens on and the file of the contents list, both in the help folder.
constexpr const char* HelpHomePage = "index.html";
constexpr const char* HelpContentsFile = "contents.txt";

// One line of the contents list: its level (1 is the top), page and title.
struct HelpContentsEntry {
    int level = 1;
    std::string page;
    std::string title;
    bool operator==(const HelpContentsEntry&) const = default;
};

// Reads the contents list: one entry a line, "<level> <page> <title>"; blank lines and lines
// starting with "#" are skipped, and so is a line without a level, page and title.
std::vector<HelpContentsEntry> ParseHelpContents(std::string_view text);

// The index words of a page: the entries of its <meta name="keywords" content="a; b; c">,
// separated by ";", blanks trimmed, empty ones left out.
std::vector<std::string> HelpPageKeywords(std::string_view html);

// One page of the help as its index sees it: the file, its title in the contents list and its
// index words (HelpPageKeywords).
struct HelpIndexPage {
    std::string file;
    std::string title;
    std::vector<std::string> keywords;
};

// One line of the help's index: the text it shows and the place it opens, "page" or "page#anchor".
struct HelpIndexEntry {
    std::string text;
    std::string target;
    bool operator==(const HelpIndexEntry&) const = default;
};

// The help's index: every index word of every page, a "word=anchor" opening that place of its
// page, sorted by word whatever its case (pages in the order given for one word). A word that
// opens more than one place, written alike or in another case, is followed by the title of its
// page, "interburden (Glossary)", so that no two lines read alike but open different places; a
// word that a page lists twice for the same place is listed once.
std::vector<HelpIndexEntry> HelpIndexEntries(const std::vector<HelpIndexPage>& pages);

// The Help menu's items by their place in the menu (the separators have no code here).
enum class HelpMenuCode {
    Contents = 0,
    Index = 1,
    Manual = 2,
    Examples = 4,
    ResourceFiles = 6,
    Disclaimer = 8,
    ProgramUpdates = 10,
    About = 12,
};

// The About box: its title and text.
std::string AboutTitle(const std::string& exeName);
std::string AboutText(const std::string& exeName, const std::string& longVersion);

// The message of a manual or reference document that is not installed.
std::string ManualMissingText(const std::string& fileName);
std::string ResourceMissingText(const std::string& path);

}  // namespace kesp
