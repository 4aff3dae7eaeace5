/*
 * Reads and writes the program's settings file section by section, between its keys and the
 * Settings object. Each section has one templated key list. It runs with a SectionReader to load
 * keys from a parsed IniDocument, applying defaults and ranges, or with a SectionWriter to put
 * them back, so both directions share key names and order. The section writers load the whole file
 * under a FolderLock, change only the chosen sections in the parsed document and save it.
 * ReadSettings, ReadIniSection and those writers leave the file alone while IniInMemoryOnly is
 * set. SetStartupValues must run before reading, since the readers fall back on DataFolder and
 * DefaultScreenFont.
 */
#include "core/settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "core/ini.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/safefile.h"
#include "core/textutil.h"

namespace kesp {

namespace {

// Section names as they appear in brackets in the file.
constexpr std::string_view SecVersion = "Version";
constexpr std::string_view SecSettings = "Settings";
constexpr std::string_view SecFileMenu = "FileMenu";
constexpr std::string_view SecTextBrowse = "TextBrowse";
constexpr std::string_view SecGraph = "Graph";
constexpr std::string_view SecOptions = "KESPOptions";

constexpr std::int16_t StoredTitles = XTitleCount;  // the axis titles of every graph code

// Inclusive bounds a read value must fall within; a value outside them becomes min (see
// ClampSetting).
struct Range {
    double min;
    double max;
};
// On/off keys stored as 0 or 1; any other value, such as 2, reads as 0.
constexpr Range Flag{0, 1};
constexpr Range NegFlag{-1, 0};  // bold and italic: any value but 0 reads as -1

// Narrows to float while keeping the result inside the float range: 1e300 gives the largest float
// and -1e300 its negative, instead of converting a value float cannot hold. NaN passes through as
// NaN.
float ToFloat(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    if (v > top) return std::numeric_limits<float>::max();
    if (v < -top) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// Reads the keys of one section from a loaded file, with the read value rule. Its Key calls
// match those of SectionWriter, so that one key list serves both directions.
class SectionReader {
public:
    // Holds references only: the document must outlive the reader.
    SectionReader(const IniDocument& doc, std::string_view section) : doc_(doc), section_(section) {}

    // An empty value counts as absent, so a key stored with no text reads back as the default.
    std::string Text(std::string_view key, const std::string& absent = {}) const {
        std::string v = doc_.Get(section_, key);
        return v.empty() ? absent : v;
    }

    // Only a non-empty value is parsed; an absent key gives the default as it stands.
    double Number(std::string_view key, double absent) const {
        const std::string v = doc_.Get(section_, key);
        return v.empty() ? absent : LeadingNumber(v);
    }

    // Rounds half to even before the range check. With a range of 7 to 24, 12.5 reads as 12 and
    // 24.5 as 24, while 30 falls outside and becomes 7. Without a range the rounded value is kept,
    // so 2.5 becomes 2.
    std::int16_t Int(std::string_view key, double absent, std::optional<Range> range) const {
        double v = RoundHalfEven16(Number(key, absent));
        if (range) return ClampSetting(v, range->min, range->max);
        return static_cast<std::int16_t>(v);
    }

    // The value is held as the 32-bit key it is read into, and meets the range as such. Floats
    // with a range keep the rounded result; without one they keep the value read.
    float Float(std::string_view key, double absent, std::optional<Range> range) const {
        // Example: DisplayFontSize stored as 10.5 with range 7 to 24 reads as 10; a stored 30
        // reads as 7.
        float v = ToFloat(Number(key, absent));
        if (range) return ClampSetting(v, range->min, range->max);
        return v;
    }

    // These overloads let one key list assign every field type; the const reader changes only the
    // target field.
    void Key(std::string_view key, std::int16_t& v, double absent, std::optional<Range> range) const {
        v = Int(key, absent, range);
    }
    void Key(std::string_view key, float& v, double absent, std::optional<Range> range) const {
        v = Float(key, absent, range);
    }
    void Key(std::string_view key, std::string& v, const std::string& absent = {}) const { v = Text(key, absent); }

private:
    const IniDocument& doc_;
    std::string_view section_;
};

// Puts values into an already loaded document, so only the keys put change and everything else the
// document held is saved back with it.
class SectionWriter {
public:
    SectionWriter(IniDocument& doc, std::string_view section) : doc_(doc), section_(section) {}
    void Put(std::string_view key, const std::string& v) { doc_.Set(section_, key, v); }
    void Put(std::string_view key, std::int16_t v) { doc_.Set(section_, key, IniValueText(v)); }
    void Put(std::string_view key, float v) { doc_.Set(section_, key, IniValueText(v)); }

    // The read-side default and range play no part in writing.
    void Key(std::string_view key, std::int16_t v, double, std::optional<Range>) { Put(key, v); }
    void Key(std::string_view key, float v, double, std::optional<Range>) { Put(key, v); }
    void Key(std::string_view key, const std::string& v, const std::string& = {}) { Put(key, v); }

private:
    IniDocument& doc_;
    std::string_view section_;
};

// Builds numbered key names: Numbered("LastFile", 3) gives "LastFile3".
std::string Numbered(std::string_view stem, int i) { return std::string(stem) + std::to_string(i); }

// Uses the error_code overload, so a path that cannot be checked counts as missing instead of
// throwing.
bool DefaultPathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// An empty value, "0" or only blanks fall back to DataFolder. Otherwise the trimmed path gets a
// trailing separator when it lacks one. It is kept only if it exists, checked through the given
// function or the file system when none is given. A missing folder also falls back to DataFolder.
std::string ResolveDataPath(const std::string& read, const Settings& s, const PathExistsFn& exists) {
    if (read.empty() || read == "0") return s.DataFolder;
    std::string path = read;
    const std::string_view trimmed = TrimBlanks(read);
    if (trimmed.empty()) return s.DataFolder;
    if (trimmed.back() != PathSeparator) path = std::string(trimmed) + PathSeparator;
    const bool ok = exists ? exists(path) : DefaultPathExists(path);
    return ok ? path : s.DataFolder;
}

// Each *Keys function lists a section's keys in writing order, for a SectionReader (with a
// mutable section) or a SectionWriter (with a const one).

// ---- [Settings]

template <typename Io, typename A>
void AppKeys(Io& io, A& a, const std::string& screenFont) {
    io.Key("DefaultUnits", a.DefaultUnits, 0, Flag);
    io.Key("DisplayHistoryWin", a.DisplayHistoryWin, 0, Flag);
    // Absent reads as 4096, and anything outside 4096 to 16384 also becomes 4096.
    io.Key("MaxDisplaySize", a.MaxDisplaySize, 4096, Range{4096, 16384});
    // An absent or empty font name reads as the machine's screen font.
    io.Key("DisplayFontName", a.DisplayFontName, screenFont);
    io.Key("DisplayFontSize", a.DisplayFontSize, 7, Range{7, 24});
    io.Key("DisplayFontBold", a.DisplayFontBold, 0, NegFlag);
    io.Key("DisplayFontItalic", a.DisplayFontItalic, 0, NegFlag);
    io.Key("KeepFileNames", a.KeepFileNames, 0, Flag);
    io.Key("ShowDisclaim", a.ShowDisclaim, 0, Flag);
    io.Key("MaxMainMenu", a.MaxMainMenu, 0, Flag);
    io.Key("EnableMainMenuToolbar", a.EnableMainMenuToolbar, 0, Flag);
    io.Key("ShortRecentFiles", a.ShortRecentFiles, 0, Flag);
    io.Key("LoadLastInputFile", a.LoadLastInputFile, 0, Flag);
    io.Key("RemindAnnualUpdates", a.RemindAnnualUpdates, 0, Flag);
    // The only on/off key in this list that reads as on when absent.
    io.Key("CopyExampleFiles", a.CopyExampleFiles, 1, Flag);
}

// The four keys after AppKeys are read on their own because each needs handling beyond the key
// list's rule.
void ReadAppSettings(const IniDocument& doc, Settings& s, const PathExistsFn& exists) {
    const SectionReader r(doc, SecSettings);
    auto& a = s.app;
    AppKeys(r, a, s.DefaultScreenFont);
    a.ExternalEditor = r.Text("ExternalEditor");
    a.DataPath = ResolveDataPath(r.Text("DataPath"), s, exists);
    a.FileExtension = r.Text("FileExtension");
    // A stored "0" stands for the default extension.
    if (a.FileExtension == "0") a.FileExtension = DefaultExtension;
    // Blanks around the key text are dropped, so a blank-only value reads as empty.
    a.UpdatePublicKey = std::string(TrimBlanks(r.Text("UpdatePublicKey")));
}

// Writes the keys in AppKeys order, then the four handled separately.
void WriteAppSettings(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecSettings);
    const auto& a = s.app;
    AppKeys(w, a, s.DefaultScreenFont);
    w.Put("DataPath", a.DataPath);
    w.Put("FileExtension", a.FileExtension);
    w.Put("ExternalEditor", a.ExternalEditor);
    if (!a.UpdatePublicKey.empty()) w.Put("UpdatePublicKey", a.UpdatePublicKey);
}

// ---- [FileMenu]

template <typename Io, typename E>
void RecentEntryKeys(Io& io, E& e, int i) {
    // Entry keys are numbered from 1, matching Entries[1..4]; LastFileMode has no range.
    io.Key(Numbered("LastFile", i), e.LastFile);
    io.Key(Numbered("LastFileMode", i), e.LastFileMode, 0, std::nullopt);
    io.Key(Numbered("LastFileLong", i), e.LastFileLong);
}

void ReadFileMenu(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecFileMenu);
    auto& m = s.recent;
    // The count is limited to 0 through MaxRecentFiles before it bounds the loop, so Entries is
    // never indexed past 4. Entries above the count keep their previous contents.
    m.MaxLastFiles = r.Int("MaxLastFiles", 0, Range{0, MaxRecentFiles});
    for (int i = 1; i <= m.MaxLastFiles; ++i) RecentEntryKeys(r, m.Entries[static_cast<std::size_t>(i)], i);
}

// Takes a non-const Settings because it limits the count in place.
void WriteFileMenu(IniDocument& doc, Settings& s) {
    SectionWriter w(doc, SecFileMenu);
    auto& m = s.recent;
    w.Put("MaxLastFiles", m.MaxLastFiles);
    // Limited in place before the loop, so no entry past MaxRecentFiles is indexed; an
    // out-of-range count becomes 0 and no entries are written.
    ClampSetting(m.MaxLastFiles, 0, MaxRecentFiles);
    // as_const makes E deduce as const, so the key list cannot change the entry while writing it.
    for (int i = 1; i <= m.MaxLastFiles; ++i)
        RecentEntryKeys(w, std::as_const(m.Entries[static_cast<std::size_t>(i)]), i);
}

// ---- [TextBrowse]

template <typename Io, typename B>
void BrowseKeys(Io& io, B& b, const std::string& screenFont) {
    // Same font rules as [Settings]: an empty name reads as the screen font, and a size outside 7
    // to 24 reads as 7.
    io.Key("BrowseFontName", b.BrowseFontName, screenFont);
    io.Key("BrowseFontSize", b.BrowseFontSize, 7, Range{7, 24});
    io.Key("BrowseFontBold", b.BrowseFontBold, 0, NegFlag);
    io.Key("BrowseFontItalic", b.BrowseFontItalic, 0, NegFlag);
    // The filter has no default; absent, it reads as empty.
    io.Key("BrowseDefaultFilter", b.BrowseDefaultFilter);
    io.Key("BrowseUseNotepad", b.BrowseUseNotepad, 0, Flag);
}

void ReadTextBrowse(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecTextBrowse);
    BrowseKeys(r, s.browse, s.DefaultScreenFont);
}

void WriteTextBrowse(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecTextBrowse);
    BrowseKeys(w, s.browse, s.DefaultScreenFont);
}

// ---- [Graph]

template <typename Io, typename G>
void GraphKeys(Io& io, G& g) {
    io.Key("GraphSetParams", g.GraphSetParams, 0, Flag);
    io.Key("GridStyle", g.GridStyle, 0, Range{0, 3});
    // Absent or outside 1 to 3 reads as 1.
    io.Key("GraphStyle", g.GraphStyle, 1, Range{1, 3});
    io.Key("CurveLegend", g.CurveLegend, 0, Flag);
    io.Key("SymbolSize", g.SymbolSize, 3, Range{3, 20});
    io.Key("GraphUnits", g.GraphUnits, 0, Flag);
    io.Key("GraphTitle", g.GraphTitle);
    // Keys run XAxisTitle0 through XAxisTitle11; an absent title reads as empty.
    for (int i = 0; i < StoredTitles; ++i) io.Key(Numbered("XAxisTitle", i), g.XAxisTitle[static_cast<std::size_t>(i)]);
    for (int i = 0; i < StoredTitles; ++i) io.Key(Numbered("YAxisTitle", i), g.YAxisTitle[static_cast<std::size_t>(i)]);
}

// CurrentGraph and SeriesCount are not in the key list and keep their values.
void ReadGraph(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecGraph);
    GraphKeys(r, s.graph);
}

void WriteGraph(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecGraph);
    GraphKeys(w, s.graph);
}

// ---- [KESPOptions]

template <typename Io, typename O>
void OptionKeys(Io& io, O& o) {
    io.Key("OutputStrUnits", o.OutputStrUnits, 0, Flag);
    io.Key("OutputStrGradUnits", o.OutputStrGradUnits, 0, Flag);
    io.Key("ShowInputScreenOnLoad", o.ShowInputScreenOnLoad, 0, Flag);
    io.Key("IssueWarningCancel", o.IssueWarningCancel, 1, Flag);
    io.Key("ViewChildWindow", o.ViewChildWindow, 1, Flag);
    io.Key("PrintModuleHeader", o.PrintModuleHeader, 1, Flag);
    io.Key("PlotEntryDims", o.PlotEntryDims, 1, Flag);
    io.Key("PlotXcutDims", o.PlotXcutDims, 1, Flag);
    io.Key("PlotGobDims", o.PlotGobDims, 1, Flag);
    io.Key("PlotSingleXcutDims", o.PlotSingleXcutDims, 1, Flag);
    io.Key("PlotGobExtLoose", o.PlotGobExtLoose, 1, Flag);
    // Absent, PlotRangeMin reads as 100 and PlotRangeMax as 150; both are limited to 0 through
    // 150, and ReadSettings repairs them when equal.
    io.Key("PlotRangeMin", o.PlotRangeMin, 100, Range{0, 150});
    io.Key("PlotRangeMax", o.PlotRangeMax, 150, Range{0, 150});
    io.Key("PrintPlotReminder", o.PrintPlotReminder, 1, Flag);
    io.Key("PlotGobLengthShort", o.PlotGobLengthShort, 1, Flag);
    io.Key("PlotBeltLWEntryOne", o.PlotBeltLWEntryOne, 1, Flag);
    io.Key("PlotSSstress", o.PlotSSstress, 0, Flag);
    io.Key("AskOfficeInstall", o.AskOfficeInstall, 1, Flag);
    io.Key("RoundKESPSF", o.RoundKESPSF, 0, Range{0, 2});
    io.Key("ProjectMining", o.ProjectMining, 0, Flag);
    io.Key("ProjectPillarRec", o.ProjectPillarRec, 0, Flag);
    io.Key("ProjectMultiSeam", o.ProjectMultiSeam, 0, Flag);
    // The cell sizes take no range; a zero is replaced in ReadOptions.
    io.Key("CellSizeEnglish", o.CellSizeEnglish, 2, std::nullopt);
    io.Key("CellSizeMetric", o.CellSizeMetric, 0.5, std::nullopt);
    io.Key("Zub2DViewProgress", o.Zub2DViewProgress, 0, Flag);
    io.Key("Zub2DViewProgOutput", o.Zub2DViewProgOutput, 0, Flag);
    io.Key("Zub2DViewOutput", o.Zub2DViewOutput, 0, Flag);
    io.Key("iOptDir", o.iOptDir, 1, Range{0, 3});
    // Absent reads as 35, but a stored 80 falls outside the range and becomes 25, its minimum.
    io.Key("DefaultTULK", o.DefaultTULK, 35, Range{25, 75});
    // Six coalfield regions: the index must stay inside the region table.
    io.Key("DefaultTULKRegion", o.DefaultTULKRegion, 0, Range{0, TULKRegionCount - 1});
    io.Key("DefaultTULKOption", o.DefaultTULKOption, 0, Range{0, 6});
}

void ReadOptions(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecOptions);
    auto& o = s.options;
    OptionKeys(r, o);
    // A zero cell size is replaced by the same value an absent key gives.
    if (o.CellSizeEnglish == 0) o.CellSizeEnglish = 2;
    if (o.CellSizeMetric == 0) o.CellSizeMetric = 0.5f;
}

void WriteOptions(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecOptions);
    OptionKeys(w, s.options);
}

// Writes the sections that `section` names into the document; false when it names none.
bool WriteSections(IniDocument& doc, Settings& s, std::int16_t section) {
    // All runs every writer in section order, a single section number runs one, and any other
    // number runs none and returns false.
    const bool all = section == IniSection::All;
    bool any = false;
    if (all || section == IniSection::App) {
        WriteAppSettings(doc, s);
        any = true;
    }
    if (all || section == IniSection::FileMenu) {
        WriteFileMenu(doc, s);
        any = true;
    }
    if (all || section == IniSection::TextBrowse) {
        WriteTextBrowse(doc, s);
        any = true;
    }
    if (all || section == IniSection::Graph) {
        WriteGraph(doc, s);
        any = true;
    }
    if (all || section == IniSection::Options) {
        WriteOptions(doc, s);
        any = true;
    }
    return any;
}

// The sections ReadIniSection and WriteIniSection handle one at a time.
bool IsSingleSection(std::int16_t section) {
    // Graph and Options are left out: ReadIniSection and WriteIniSection handle only these three.
    return section == IniSection::App || section == IniSection::FileMenu || section == IniSection::TextBrowse;
}

// An unreadable file reads as a file without keys.
IniDocument LoadOrEmpty(const std::string& path) {
    // A failed load returns a fresh document rather than whatever doc holds, so every key then
    // reads as its default.
    IniDocument doc;
    if (!LoadIniDocument(path, doc)) return IniDocument();
    return doc;
}

}  // namespace

// Without a default, an absent or empty key gives an empty string.
std::string ReadIni(std::string_view section, std::string_view key, const std::string& path,
                    const std::optional<std::string>& def) {
    std::string v = ReadIniValue(path, section, key);
    if (v.empty() && def) return *def;
    return v;
}

// Turns WriteIniValue's success into 1 or 0.
std::int16_t WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& path) {
    return WriteIniValue(path, section, key, value) ? 1 : 0;
}

std::int16_t WriteIni(std::string_view section, std::string_view key, std::int16_t value, const std::string& path) {
    return WriteIni(section, key, std::string_view(IniValueText(value)), path);
}

// Plain ints are written in decimal with std::to_string, like the 16-bit overload.
std::int16_t WriteIni(std::string_view section, std::string_view key, int value, const std::string& path) {
    return WriteIni(section, key, std::string_view(std::to_string(value)), path);
}

std::int16_t WriteIni(std::string_view section, std::string_view key, float value, const std::string& path) {
    return WriteIni(section, key, std::string_view(IniValueText(value)), path);
}

std::string IniValueText(std::int16_t value) { return std::to_string(value); }

std::string IniValueText(float value) { return GeneralNumber(value); }

// The negated test also catches NaN, which fails both comparisons and so becomes min. With a range
// of 7 to 24, 30 becomes 7 and returns 7; 10.5 stays as it is and returns 10.
std::int16_t ClampSetting(double& value, double min, double max) {
    if (!(value >= min && value <= max)) value = min;
    return RoundHalfEven16(value);
}

std::int16_t ClampSetting(float& value, double min, double max) {
    // min is narrowed through ToFloat before it is stored.
    if (!(value >= min && value <= max)) value = ToFloat(min);
    return RoundHalfEven16(value);
}

// The value is already whole, so only min needs rounding.
std::int16_t ClampSetting(std::int16_t& value, double min, double max) {
    if (value < min || value > max) value = RoundHalfEven16(min);
    return value;
}

// Does not check IniInMemoryOnly; an absent key leaves the version empty.
std::string ReadIniVersion(Settings& s) {
    s.INIFileVersion = ReadIni(SecVersion, "INIFileVersion", s.IniFile);
    return s.INIFileVersion;
}

std::int16_t WriteIniVersion(const Settings& s, std::string* why) {
    // A memory-only run returns 0 without setting why.
    if (s.IniInMemoryOnly) return 0;
    return WriteIniValue(s.IniFile, SecVersion, "INIFileVersion", s.INIFileVersion, why) ? 1 : 0;
}

void ReadIniSection(Settings& s, std::int16_t section, const PathExistsFn& pathExists) {
    // Any section other than 2 to 4, or a memory-only run, leaves the settings untouched.
    if (!IsSingleSection(section) || s.IniInMemoryOnly) return;
    // An unreadable file reads as empty, so each key of the section takes its default.
    const IniDocument doc = LoadOrEmpty(s.IniFile);
    if (section == IniSection::App) ReadAppSettings(doc, s, pathExists);
    if (section == IniSection::FileMenu) ReadFileMenu(doc, s);
    if (section == IniSection::TextBrowse) ReadTextBrowse(doc, s);
}

bool WriteIniSection(Settings& s, std::int16_t section) {
    // A section outside 2 to 4 writes nothing yet returns true, while a memory-only run returns
    // false.
    if (!IsSingleSection(section)) return true;
    if (s.IniInMemoryOnly) return false;
    // The lock is held from the load through the save, so no other writer's keys are lost between
    // them.
    const FolderLock lock(s.IniFile);
    IniDocument doc;
    // If the current file cannot be read, nothing is saved, so the file is never replaced by one
    // holding only this section.
    if (!LoadIniDocument(s.IniFile, doc)) return false;
    // The result is not needed: each of these sections always writes.
    WriteSections(doc, s, section);
    return SaveIniDocument(s.IniFile, doc);
}

void ReadSettings(Settings& s, HistoryLog& history, const PathExistsFn& pathExists, std::string* why) {
    if (s.IniInMemoryOnly) return;
    const IniDocument doc = LoadOrEmpty(s.IniFile);
    ReadAppSettings(doc, s, pathExists);
    ReadFileMenu(doc, s);
    ReadTextBrowse(doc, s);
    ReadGraph(doc, s);
    ReadOptions(doc, s);

    auto& o = s.options;
    // An empty sweep range resets to 50 through 150 and is saved at once as [KESPOptions]. This
    // happens when both are stored as 150, or when both are out of range and both become 0. A
    // failure of that save reaches only why.
    if (o.PlotRangeMax == o.PlotRangeMin) {
        o.PlotRangeMin = 50;
        o.PlotRangeMax = 150;
        WriteSettings(s, IniSection::Options, history, why);
    }
}

bool WriteSettings(Settings& s, std::int16_t section, HistoryLog& history, std::string* why) {
    // Logged before any check, so even a memory-only run logs the line.
    history.LogHistory("Saving default settings to file: " + s.IniFile);
    // The lock covers the load as well, since the save below writes back what was read.
    const FolderLock lock(s.IniFile);
    IniDocument doc;
    if (s.IniInMemoryOnly || !LoadIniDocument(s.IniFile, doc, why)) {
        // Nothing is written over a file that could not be read, but [FileMenu] still limits
        // its count as a write would.
        if (section == IniSection::All || section == IniSection::FileMenu)
            ClampSetting(s.recent.MaxLastFiles, 0, MaxRecentFiles);
        return false;
    }
    // An unknown section number writes nothing and counts as success.
    if (!WriteSections(doc, s, section)) return true;
    return SaveIniDocument(s.IniFile, doc, why);
}

void TellSettingsNotSaved(const Settings& s, Messages& messages, const std::string& why) {
    messages.ShowMessage("The settings could not be saved to " + s.IniFile + " (" + why +
                             "). The file was left as it was; settings changed in this run last only "
                             "until the program ends.",
                         mb::OKOnly | mb::Exclamation, messages.TitleError);
}

bool WriteSettingsOrTell(Settings& s, std::int16_t section, Messages& messages) {
    std::string why;
    if (WriteSettings(s, section, messages.History(), &why)) return true;
    // A failure with an empty why comes from a memory-only run, whose user was told at start-up,
    // so no message is shown.
    if (!why.empty()) TellSettingsNotSaved(s, messages, why);
    return false;
}

void InitGraphDefaults(Settings& s) {
    // Resets the colours to the same six values the Settings initializer gives.
    s.GraphColors = {0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5};
    s.graph.GraphTitle.clear();
    for (auto& t : s.graph.XAxisTitle) t.clear();
    for (auto& t : s.graph.YAxisTitle) t.clear();
    // No curves are shown after this.
    s.graph.SeriesCount = 0;
}

// GraphSetParams, GraphUnits and the live axis titles are left alone; the default titles come from
// the built-in tables by graph code.
void SetGraphDefaults(Settings& s, const std::string& programTitle) {
    auto& d = s.graphDefaults;
    d.DefaultGridStyle = 0;
    d.DefaultGraphStyle = 3;
    d.DefaultCurveLegend = 1;
    d.DefaultSymbolSize = 5;
    d.DefaultGraphTitle = programTitle;
    // Both arrays share their size with the tables, XTitleCount and YTitleCount entries, so each
    // index is in range.
    for (std::size_t i = 0; i < d.DefaultXAxisTitles.size(); ++i)
        d.DefaultXAxisTitles[i] = std::string(DefaultXAxisTitleTable[i]);
    for (std::size_t i = 0; i < d.DefaultYAxisTitles.size(); ++i)
        d.DefaultYAxisTitles[i] = std::string(DefaultYAxisTitleTable[i]);

    auto& g = s.graph;
    g.GridStyle = d.DefaultGridStyle;
    g.CurveLegend = d.DefaultCurveLegend;
    g.SymbolSize = d.DefaultSymbolSize;
    g.GraphStyle = d.DefaultGraphStyle;
    g.GraphTitle = d.DefaultGraphTitle;
}

// Must run before ReadSettings: the [Settings] and [TextBrowse] readers fall back on DataFolder
// and DefaultScreenFont.
void SetStartupValues(Settings& s, const std::string& dataFolder, const std::string& defaultScreenFont,
                      const std::string& programTitle) {
    s.DataFolder = dataFolder;
    s.DefaultScreenFont = defaultScreenFont;
    s.app.DisplayFontName = defaultScreenFont;
    s.app.DataPath = dataFolder;
    s.browse.BrowseFontName = defaultScreenFont;
    // InitGraphDefaults runs first because it clears GraphTitle, which SetGraphDefaults then sets
    // to the program title.
    InitGraphDefaults(s);
    SetGraphDefaults(s, programTitle);
}

}  // namespace kesp
