/*
 * Maps help context numbers to pages, reads the contents list and each page's keywords meta tag,
 * and builds the index from those keywords; the About and missing-file messages are plain string
 * builders. HelpIndexEntries expects HelpIndexPage values whose keywords came from
 * HelpPageKeywords, and HelpPageFor searches the table that HelpContextTable builds. That table is
 * the only state kept between calls.
 */
#include "forms/help_topics.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "core/textutil.h"

namespace kesp {

namespace {
// The program's release: shown as the About box's revision date.
constexpr const char* ReleaseDate = "01-Aug-2023";

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127; each character
    // stays one byte, so positions in the result match those of the input.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

const std::vector<HelpContextTopic>& HelpContextTable() {
    namespace hc = help_context;
    // Built once on the first call and shared by reference; several contexts open the same page,
    // such as the two multiple-seam contexts.
    static const std::vector<HelpContextTopic> table = {
        {hc::About, "about.html"},
        {hc::HelpWindow, "index.html#help"},
        {hc::MainWindow, "main_window.html"},
        {hc::ProjectDescription, "project_description.html"},
        {hc::Settings, "settings.html"},
        {hc::Options, "options.html"},
        {hc::OptionsEditPrint, "options.html#editprint"},
        {hc::OptionsViewPlot, "options.html#viewplot"},
        {hc::OptionsOutput, "options.html#output"},
        {hc::OptionsMultipleSeam, "options.html#multiple"},
        {hc::FileConversion, "file_conversion.html"},
        {hc::TextBrowser, "text_browser.html"},
        {hc::Disclaimer, "disclaimer.html"},
        {hc::TorvaDialog, "room_and_pillar.html"},
        {hc::TorvaDevelopment, "room_and_pillar.html#development"},
        {hc::TorvaDefaults, "room_and_pillar.html#defaults"},
        {hc::TorvaRetreat, "room_and_pillar.html#retreat"},
        {hc::TorvaMultipleSeam, "multiple_seam.html"},
        {hc::GafeDialog, "longwall_gate.html"},
        {hc::GafeDevelopment, "longwall_gate.html#development"},
        {hc::GafeDefaults, "longwall_gate.html#defaults"},
        {hc::GafeRetreat, "longwall_gate.html#retreat"},
        {hc::GafeMultipleSeam, "multiple_seam.html"},
        {hc::TulkEstimator, "roof_rating.html"},
        {hc::PlanView, "plan_views.html"},
        {hc::LargeView, "multiple_seam.html#largeview"},
        {hc::TorvaResults, "results.html"},
        {hc::GafeResults, "results.html#longwall"},
        {hc::PrintPreview, "printing.html"},
        {hc::EngineFiles, "engine_files.html"},
        {hc::LayoutGrid, "layout_grid.html"},
        {hc::GridColors, "layout_grid.html#colours"},
        {hc::CriticalInterburden, "multiple_seam.html#interburden"},
        {hc::GraphWindow, "graphs.html"},
        {hc::GraphOptions, "graphs.html#options"},
        {hc::UnitCalculator, "units.html#calculator"},
        {hc::Examples, "examples.html"},
        {hc::ReferenceDocuments, "reference_documents.html"},
        {hc::UpdateWindow, "updates.html"},
    };
    return table;
}

std::string HelpPageFor(int context) {
    // A linear search that returns the first match; 0 is not in the table, so it and any unknown
    // number fall through to HelpHomePage.
    for (const HelpContextTopic& t : HelpContextTable())
        if (t.context == context) return t.page;
    return HelpHomePage;
}

std::vector<HelpContentsEntry> ParseHelpContents(std::string_view text) {
    std::vector<HelpContentsEntry> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; after it start passes the end and the loop stops, as
        // it also does when the text ends in '\n'.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimBlanks(text.substr(start, end - start));
        // Strips the '\r' of CRLF text so that it never ends up in a title.
        if (!line.empty() && line.back() == '\r') line = TrimBlanks(line.substr(0, line.size() - 1));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t a = line.find(' ');
        if (a == std::string_view::npos) continue;
        const std::string_view level = line.substr(0, a);
        std::string_view rest = TrimBlanks(line.substr(a + 1));
        const std::size_t b = rest.find(' ');
        // The level must be one digit from 1 to 9, so "10 a.html Title" is skipped; "2
        // settings.html  Settings" gives level 2, page settings.html and title Settings.
        if (b == std::string_view::npos || level.size() != 1 || level[0] < '1' || level[0] > '9') continue;
        HelpContentsEntry e;
        e.level = level[0] - '0';
        e.page = std::string(rest.substr(0, b));
        e.title = std::string(TrimBlanks(rest.substr(b + 1)));
        if (!e.title.empty()) out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> HelpPageKeywords(std::string_view html) {
    const std::string lower = Lower(html);
    // The lower-case copy lets the attribute match in any case, while the words are cut from the
    // original text so their case is kept.
    const std::size_t meta = lower.find("name=\"keywords\"");
    if (meta == std::string::npos) return {};
    const std::size_t tagStart = lower.rfind('<', meta);
    const std::size_t tagEnd = lower.find('>', meta);
    // The search starts at the tag's '<' so content may come before name; a content found past the
    // tag's '>' belongs to another tag and gives no words.
    const std::size_t content = lower.find("content=\"", tagStart == std::string::npos ? meta : tagStart);
    if (content == std::string::npos || (tagEnd != std::string::npos && content > tagEnd)) return {};
    // 9 is the length of content=" ; the value ends at the next double quote.
    const std::size_t from = content + 9;
    const std::size_t to = html.find('"', from);
    if (to == std::string_view::npos) return {};
    std::vector<std::string> words;
    std::string_view list = html.substr(from, to - from);
    while (!list.empty()) {
        const std::size_t semi = list.find(';');
        // With no ';' left, substr takes the rest; "a; b;;c" gives a, b and c.
        const std::string_view word = TrimBlanks(list.substr(0, semi));
        if (!word.empty()) words.emplace_back(word);
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return words;
}

std::vector<HelpIndexEntry> HelpIndexEntries(const std::vector<HelpIndexPage>& pages) {
    struct Word {
        std::string key;  // the word in lower case
        HelpIndexEntry entry;
        const std::string* title;
    };
    std::vector<Word> words;
    std::set<std::pair<std::string, std::string>> listed;  // (key, target) already in `words`
    for (const HelpIndexPage& p : pages) {
        for (const std::string& k : p.keywords) {
            // The title is held by pointer; pages outlives words, since words lives only within
            // this call.
            Word w{{}, {k, p.file}, &p.title};
            // "interburden=ib" on glossary.html shows "interburden" and opens glossary.html#ib; a
            // leading '=' (eq 0) keeps the whole keyword as the text, with the page as the target.
            if (const std::size_t eq = k.find('='); eq != std::string::npos && eq > 0) {
                w.entry.text = k.substr(0, eq);
                w.entry.target = p.file + '#' + k.substr(eq + 1);
            }
            w.key = Lower(w.entry.text);
            // A (lower-case key, target) pair seen before is dropped, so the words that remain
            // with one key all open different places.
            if (listed.emplace(w.key, w.entry.target).second) words.push_back(std::move(w));
        }
    }
    // A stable sort keeps the page order among equal keys.
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.key < b.key; });
    std::vector<HelpIndexEntry> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Equal keys sit next to each other after the sort, so checking both neighbours finds
        // every shared word; "Gob" on two pages yields "Gob (title one)" and "Gob (title two)".
        const bool shared =
            (i > 0 && words[i - 1].key == words[i].key) || (i + 1 < words.size() && words[i + 1].key == words[i].key);
        HelpIndexEntry e = words[i].entry;
        if (shared) e.text += " (" + *words[i].title + ")";
        out.push_back(std::move(e));
    }
    return out;
}

std::string AboutTitle(const std::string& exeName) { return "About the " + exeName + " Program"; }

std::string AboutText(const std::string& exeName, const std::string& longVersion) {
    std::string t = exeName + "\r\n\n";
    t += "Version: " + longVersion + "\r\n\n";
    t += std::string("Revision Date: ") + ReleaseDate + "\r\n\n";
    t += "This program was originally created by:\r\n   The KESP pillar design group\r\n\r\n";
    t += "Development of windows version:\r\n   The KESP desktop team\r\n\r\n";
    t += "Development of Zub2D routines:\r\n   The KESP stress engine team\r\n";
    return t;
}

std::string ManualMissingText(const std::string& fileName) { return "Help file (" + fileName + ") not available"; }

std::string ResourceMissingText(const std::string& path) { return "Resource file (" + path + ") not available"; }

}  // namespace kesp
