#include "core/settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/ini.h"
#include "core/messages.h"
#include "core/numtext.h"

namespace kesp {

namespace {

constexpr std::string_view SecVersion = "Version";
constexpr std::string_view SecSettings = "Settings";
constexpr std::string_view SecFileMenu = "FileMenu";
constexpr std::string_view SecTextBrowse = "TextBrowse";
constexpr std::string_view SecGraph = "Graph";
constexpr std::string_view SecOptions = "KESPOptions";

constexpr char PathSeparator = '/';
constexpr std::int16_t StoredTitles = 10;  // axis titles 0 to 9 are kept in the file

struct Range {
    double min;
    double max;
};
constexpr Range Flag{0, 1};
constexpr Range NegFlag{-1, 0};  // bold and italic: any value but 0 reads as -1

float ToFloat(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    if (v > top) return std::numeric_limits<float>::max();
    if (v < -top) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// Reads the keys of one section from a loaded file, with the read value rule.
class SectionReader {
public:
    SectionReader(const IniDocument& doc, std::string_view section) : doc_(doc), section_(section) {}

    std::string Text(std::string_view key, const std::string& absent = {}) const {
        std::string v = doc_.Get(section_, key);
        return v.empty() ? absent : v;
    }

    double Number(std::string_view key, double absent) const {
        const std::string v = doc_.Get(section_, key);
        return v.empty() ? absent : LeadingNumber(v);
    }

    std::int16_t Int(std::string_view key, double absent, std::optional<Range> range) const {
        double v = RoundHalfEven16(Number(key, absent));
        if (range) return ClampSetting(v, range->min, range->max);
        return static_cast<std::int16_t>(v);
    }

    // The value is held as the 32-bit key it is read into, and meets the range as such. Floats
    // with a range keep the rounded result; without one they keep the value read.
    float Float(std::string_view key, double absent, std::optional<Range> range) const {
        float v = ToFloat(Number(key, absent));
        if (range) return ClampSetting(v, range->min, range->max);
        return v;
    }

private:
    const IniDocument& doc_;
    std::string_view section_;
};

class SectionWriter {
public:
    SectionWriter(IniDocument& doc, std::string_view section) : doc_(doc), section_(section) {}
    void Put(std::string_view key, std::string_view v) { doc_.Set(section_, key, v); }
    void Put(std::string_view key, const std::string& v) { doc_.Set(section_, key, v); }
    void Put(std::string_view key, const char* v) { doc_.Set(section_, key, v); }
    void Put(std::string_view key, std::int16_t v) { doc_.Set(section_, key, IniValueText(v)); }
    void Put(std::string_view key, float v) { doc_.Set(section_, key, IniValueText(v)); }

private:
    IniDocument& doc_;
    std::string_view section_;
};

std::string Numbered(std::string_view stem, int i) { return std::string(stem) + std::to_string(i); }

bool DefaultPathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string ResolveDataPath(const std::string& read, const Settings& s, const PathExistsFn& exists) {
    if (read.empty() || read == "0") return s.DataFolder;
    std::string path = read;
    const std::string_view trimmed = TrimBlanks(read);
    if (trimmed.empty()) return s.DataFolder;
    if (trimmed.back() != PathSeparator) path = std::string(trimmed) + PathSeparator;
    const bool ok = exists ? exists(path) : DefaultPathExists(path);
    return ok ? path : s.DataFolder;
}

// ---- [Settings]

void ReadAppSettings(const IniDocument& doc, Settings& s, const PathExistsFn& exists) {
    const SectionReader r(doc, SecSettings);
    auto& a = s.app;
    a.DefaultUnits = r.Int("DefaultUnits", 0, Flag);
    a.DisplayHistoryWin = r.Int("DisplayHistoryWin", 0, Flag);
    a.MaxDisplaySize = r.Int("MaxDisplaySize", 4096, Range{4096, 16384});
    a.DisplayFontName = r.Text("DisplayFontName", s.DefaultScreenFont);
    a.DisplayFontSize = r.Float("DisplayFontSize", 7, Range{7, 24});
    a.DisplayFontBold = r.Int("DisplayFontBold", 0, NegFlag);
    a.DisplayFontItalic = r.Int("DisplayFontItalic", 0, NegFlag);
    a.KeepFileNames = r.Int("KeepFileNames", 0, Flag);
    a.ShowDisclaim = r.Int("ShowDisclaim", 0, Flag);
    a.MaxMainMenu = r.Int("MaxMainMenu", 0, Flag);
    a.EnableMainMenuToolbar = r.Int("EnableMainMenuToolbar", 0, Flag);
    a.ShortRecentFiles = r.Int("ShortRecentFiles", 0, Flag);
    a.LoadLastInputFile = r.Int("LoadLastInputFile", 0, Flag);
    a.RemindAnnualUpdates = r.Int("RemindAnnualUpdates", 0, Flag);
    a.CopyExampleFiles = r.Int("CopyExampleFiles", 1, Flag);
    a.ExternalEditor = r.Text("ExternalEditor");
    a.DataPath = ResolveDataPath(r.Text("DataPath"), s, exists);
    a.FileExtension = r.Text("FileExtension");
    if (a.FileExtension == "0") a.FileExtension = DefaultExtension;
}

void WriteAppSettings(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecSettings);
    const auto& a = s.app;
    w.Put("DefaultUnits", a.DefaultUnits);
    w.Put("DisplayHistoryWin", a.DisplayHistoryWin);
    w.Put("MaxDisplaySize", a.MaxDisplaySize);
    w.Put("DisplayFontName", a.DisplayFontName);
    w.Put("DisplayFontSize", a.DisplayFontSize);
    w.Put("DisplayFontBold", a.DisplayFontBold);
    w.Put("DisplayFontItalic", a.DisplayFontItalic);
    w.Put("KeepFileNames", a.KeepFileNames);
    w.Put("ShowDisclaim", a.ShowDisclaim);
    w.Put("MaxMainMenu", a.MaxMainMenu);
    w.Put("EnableMainMenuToolbar", a.EnableMainMenuToolbar);
    w.Put("ShortRecentFiles", a.ShortRecentFiles);
    w.Put("LoadLastInputFile", a.LoadLastInputFile);
    w.Put("RemindAnnualUpdates", a.RemindAnnualUpdates);
    w.Put("CopyExampleFiles", a.CopyExampleFiles);
    w.Put("DataPath", a.DataPath);
    w.Put("FileExtension", a.FileExtension);
    w.Put("ExternalEditor", a.ExternalEditor);
}

// ---- [FileMenu]

void ReadFileMenu(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecFileMenu);
    auto& m = s.recent;
    m.MaxLastFiles = r.Int("MaxLastFiles", 0, Range{0, MaxRecentFiles});
    for (int i = 1; i <= m.MaxLastFiles; ++i) {
        auto& e = m.Entries[static_cast<std::size_t>(i)];
        e.LastFile = r.Text(Numbered("LastFile", i));
        e.LastFileMode = r.Int(Numbered("LastFileMode", i), 0, std::nullopt);
        e.LastFileLong = r.Text(Numbered("LastFileLong", i));
    }
}

void WriteFileMenu(IniDocument& doc, Settings& s) {
    SectionWriter w(doc, SecFileMenu);
    auto& m = s.recent;
    w.Put("MaxLastFiles", m.MaxLastFiles);
    ClampSetting(m.MaxLastFiles, 0, MaxRecentFiles);
    for (int i = 1; i <= m.MaxLastFiles; ++i) {
        const auto& e = m.Entries[static_cast<std::size_t>(i)];
        w.Put(Numbered("LastFile", i), e.LastFile);
        w.Put(Numbered("LastFileMode", i), e.LastFileMode);
        w.Put(Numbered("LastFileLong", i), e.LastFileLong);
    }
}

// ---- [TextBrowse]

void ReadTextBrowse(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecTextBrowse);
    auto& b = s.browse;
    b.BrowseFontName = r.Text("BrowseFontName", s.DefaultScreenFont);
    b.BrowseFontSize = r.Float("BrowseFontSize", 7, Range{7, 24});
    b.BrowseFontBold = r.Int("BrowseFontBold", 0, NegFlag);
    b.BrowseFontItalic = r.Int("BrowseFontItalic", 0, NegFlag);
    b.BrowseDefaultFilter = r.Text("BrowseDefaultFilter");
    b.BrowseUseNotepad = r.Int("BrowseUseNotepad", 0, Flag);
}

void WriteTextBrowse(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecTextBrowse);
    const auto& b = s.browse;
    w.Put("BrowseFontName", b.BrowseFontName);
    w.Put("BrowseFontSize", b.BrowseFontSize);
    w.Put("BrowseFontBold", b.BrowseFontBold);
    w.Put("BrowseFontItalic", b.BrowseFontItalic);
    w.Put("BrowseDefaultFilter", b.BrowseDefaultFilter);
    w.Put("BrowseUseNotepad", b.BrowseUseNotepad);
}

// ---- [Graph]

void ReadGraph(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecGraph);
    auto& g = s.graph;
    g.GraphSetParams = r.Int("GraphSetParams", 0, Flag);
    g.GridStyle = r.Int("GridStyle", 0, Range{0, 3});
    g.GraphStyle = r.Int("GraphStyle", 1, Range{1, 3});
    g.CurveLegend = r.Int("CurveLegend", 0, Flag);
    g.SymbolSize = r.Int("SymbolSize", 3, Range{3, 20});
    g.GraphUnits = r.Int("GraphUnits", 0, Flag);
    g.GraphTitle = r.Text("GraphTitle");
    for (int i = 0; i < StoredTitles; ++i)
        g.XAxisTitle[static_cast<std::size_t>(i)] = r.Text(Numbered("XAxisTitle", i));
    for (int i = 0; i < StoredTitles; ++i)
        g.YAxisTitle[static_cast<std::size_t>(i)] = r.Text(Numbered("YAxisTitle", i));
}

void WriteGraph(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecGraph);
    const auto& g = s.graph;
    w.Put("GraphSetParams", g.GraphSetParams);
    w.Put("GridStyle", g.GridStyle);
    w.Put("GraphStyle", g.GraphStyle);
    w.Put("CurveLegend", g.CurveLegend);
    w.Put("SymbolSize", g.SymbolSize);
    w.Put("GraphUnits", g.GraphUnits);
    w.Put("GraphTitle", g.GraphTitle);
    for (int i = 0; i < StoredTitles; ++i)
        w.Put(Numbered("XAxisTitle", i), g.XAxisTitle[static_cast<std::size_t>(i)]);
    for (int i = 0; i < StoredTitles; ++i)
        w.Put(Numbered("YAxisTitle", i), g.YAxisTitle[static_cast<std::size_t>(i)]);
}

// ---- [KESPOptions]

void ReadOptions(const IniDocument& doc, Settings& s) {
    const SectionReader r(doc, SecOptions);
    auto& o = s.options;
    o.OutputStrUnits = r.Int("OutputStrUnits", 0, Flag);
    o.OutputStrGradUnits = r.Int("OutputStrGradUnits", 0, Flag);
    o.ShowInputScreenOnLoad = r.Int("ShowInputScreenOnLoad", 0, Flag);
    o.IssueWarningCancel = r.Int("IssueWarningCancel", 1, Flag);
    o.ViewChildWindow = r.Int("ViewChildWindow", 1, Flag);
    o.PrintModuleHeader = r.Int("PrintModuleHeader", 1, Flag);
    o.PlotEntryDims = r.Int("PlotEntryDims", 1, Flag);
    o.PlotXcutDims = r.Int("PlotXcutDims", 1, Flag);
    o.PlotGobDims = r.Int("PlotGobDims", 1, Flag);
    o.PlotSingleXcutDims = r.Int("PlotSingleXcutDims", 1, Flag);
    o.PlotGobExtLoose = r.Int("PlotGobExtLoose", 1, Flag);
    o.PlotRangeMin = r.Float("PlotRangeMin", 100, Range{0, 150});
    o.PlotRangeMax = r.Float("PlotRangeMax", 150, Range{0, 150});
    o.PrintPlotReminder = r.Int("PrintPlotReminder", 1, Flag);
    o.PlotGobLengthShort = r.Int("PlotGobLengthShort", 1, Flag);
    o.PlotBeltLWEntryOne = r.Int("PlotBeltLWEntryOne", 1, Flag);
    o.PlotSSstress = r.Int("PlotSSstress", 0, Flag);
    o.AskOfficeInstall = r.Int("AskOfficeInstall", 1, Flag);
    o.RoundKESPSF = r.Int("RoundKESPSF", 0, Range{0, 2});
    o.ProjectMining = r.Int("ProjectMining", 0, Flag);
    o.ProjectPillarRec = r.Int("ProjectPillarRec", 0, Flag);
    o.ProjectMultiSeam = r.Int("ProjectMultiSeam", 0, Flag);
    o.CellSizeEnglish = r.Int("CellSizeEnglish", 2, std::nullopt);
    if (o.CellSizeEnglish == 0) o.CellSizeEnglish = 2;
    o.CellSizeMetric = r.Float("CellSizeMetric", 0.5, std::nullopt);
    if (o.CellSizeMetric == 0) o.CellSizeMetric = 0.5f;
    o.Zub2DViewProgress = r.Int("Zub2DViewProgress", 0, Flag);
    o.Zub2DViewProgOutput = r.Int("Zub2DViewProgOutput", 0, Flag);
    o.Zub2DViewOutput = r.Int("Zub2DViewOutput", 0, Flag);
    o.iOptDir = r.Int("iOptDir", 1, Range{0, 3});
    o.DefaultTULK = r.Int("DefaultTULK", 35, Range{25, 75});
    // Six coalfield regions: the index must stay inside the region table.
    o.DefaultTULKRegion = r.Int("DefaultTULKRegion", 0, Range{0, TULKRegionCount - 1});
    o.DefaultTULKOption = r.Int("DefaultTULKOption", 0, Range{0, 6});
}

void WriteOptions(IniDocument& doc, const Settings& s) {
    SectionWriter w(doc, SecOptions);
    const auto& o = s.options;
    w.Put("OutputStrUnits", o.OutputStrUnits);
    w.Put("OutputStrGradUnits", o.OutputStrGradUnits);
    w.Put("ShowInputScreenOnLoad", o.ShowInputScreenOnLoad);
    w.Put("IssueWarningCancel", o.IssueWarningCancel);
    w.Put("ViewChildWindow", o.ViewChildWindow);
    w.Put("PrintModuleHeader", o.PrintModuleHeader);
    w.Put("PlotEntryDims", o.PlotEntryDims);
    w.Put("PlotXcutDims", o.PlotXcutDims);
    w.Put("PlotGobDims", o.PlotGobDims);
    w.Put("PlotSingleXcutDims", o.PlotSingleXcutDims);
    w.Put("PlotGobExtLoose", o.PlotGobExtLoose);
    w.Put("PlotRangeMin", o.PlotRangeMin);
    w.Put("PlotRangeMax", o.PlotRangeMax);
    w.Put("PrintPlotReminder", o.PrintPlotReminder);
    w.Put("PlotGobLengthShort", o.PlotGobLengthShort);
    w.Put("PlotBeltLWEntryOne", o.PlotBeltLWEntryOne);
    w.Put("PlotSSstress", o.PlotSSstress);
    w.Put("AskOfficeInstall", o.AskOfficeInstall);
    w.Put("RoundKESPSF", o.RoundKESPSF);
    w.Put("ProjectMining", o.ProjectMining);
    w.Put("ProjectPillarRec", o.ProjectPillarRec);
    w.Put("ProjectMultiSeam", o.ProjectMultiSeam);
    w.Put("CellSizeEnglish", o.CellSizeEnglish);
    w.Put("CellSizeMetric", o.CellSizeMetric);
    w.Put("Zub2DViewProgress", o.Zub2DViewProgress);
    w.Put("Zub2DViewProgOutput", o.Zub2DViewProgOutput);
    w.Put("Zub2DViewOutput", o.Zub2DViewOutput);
    w.Put("iOptDir", o.iOptDir);
    w.Put("DefaultTULK", o.DefaultTULK);
    w.Put("DefaultTULKRegion", o.DefaultTULKRegion);
    w.Put("DefaultTULKOption", o.DefaultTULKOption);
}

// Writes the sections that `section` names into the document; false when it names none.
bool WriteSections(IniDocument& doc, Settings& s, std::int16_t section) {
    const bool all = section == IniSection::All;
    bool any = false;
    if (all || section == IniSection::App) { WriteAppSettings(doc, s); any = true; }
    if (all || section == IniSection::FileMenu) { WriteFileMenu(doc, s); any = true; }
    if (all || section == IniSection::TextBrowse) { WriteTextBrowse(doc, s); any = true; }
    if (all || section == IniSection::Graph) { WriteGraph(doc, s); any = true; }
    if (all || section == IniSection::Options) { WriteOptions(doc, s); any = true; }
    return any;
}

}  // namespace

std::string ReadIni(std::string_view section, std::string_view key, const std::string& path,
                    const std::optional<std::string>& def) {
    std::string v = ReadIniValue(path, section, key);
    if (v.empty() && def) return *def;
    return v;
}

std::int16_t WriteIni(std::string_view section, std::string_view key, std::string_view value,
                      const std::string& path) {
    return WriteIniValue(path, section, key, value) ? 1 : 0;
}

std::int16_t WriteIni(std::string_view section, std::string_view key, std::int16_t value,
                      const std::string& path) {
    return WriteIni(section, key, std::string_view(IniValueText(value)), path);
}

std::int16_t WriteIni(std::string_view section, std::string_view key, int value,
                      const std::string& path) {
    return WriteIni(section, key, std::string_view(std::to_string(value)), path);
}

std::int16_t WriteIni(std::string_view section, std::string_view key, float value,
                      const std::string& path) {
    return WriteIni(section, key, std::string_view(IniValueText(value)), path);
}

std::string IniValueText(std::int16_t value) { return std::to_string(value); }

std::string IniValueText(float value) { return GeneralNumber(value); }

std::int16_t ClampSetting(double& value, double min, double max) {
    if (!(value >= min && value <= max)) value = min;
    return RoundHalfEven16(value);
}

std::int16_t ClampSetting(float& value, double min, double max) {
    if (!(value >= min && value <= max)) value = ToFloat(min);
    return RoundHalfEven16(value);
}

std::int16_t ClampSetting(std::int16_t& value, double min, double max) {
    if (value < min || value > max) value = RoundHalfEven16(min);
    return value;
}

std::string ReadIniVersion(Settings& s) {
    s.INIFileVersion = ReadIni(SecVersion, "INIFileVersion", s.IniFile);
    return s.INIFileVersion;
}

std::int16_t WriteIniVersion(const Settings& s) {
    return WriteIni(SecVersion, "INIFileVersion", std::string_view(s.INIFileVersion), s.IniFile);
}

void ReadIniSection(Settings& s, std::int16_t section, const PathExistsFn& pathExists) {
    if (section != IniSection::App && section != IniSection::FileMenu &&
        section != IniSection::TextBrowse)
        return;
    IniDocument doc;
    if (!LoadIniDocument(s.IniFile, doc)) doc = IniDocument();
    if (section == IniSection::App) ReadAppSettings(doc, s, pathExists);
    if (section == IniSection::FileMenu) ReadFileMenu(doc, s);
    if (section == IniSection::TextBrowse) ReadTextBrowse(doc, s);
}

bool WriteIniSection(Settings& s, std::int16_t section) {
    if (section != IniSection::App && section != IniSection::FileMenu &&
        section != IniSection::TextBrowse)
        return true;
    IniDocument doc;
    if (!LoadIniDocument(s.IniFile, doc)) return false;
    WriteSections(doc, s, section);
    return SaveIniDocument(s.IniFile, doc);
}

void ReadSettings(Settings& s, HistoryLog& history, const PathExistsFn& pathExists) {
    // An unreadable file reads as a file without keys.
    IniDocument doc;
    if (!LoadIniDocument(s.IniFile, doc)) doc = IniDocument();
    ReadAppSettings(doc, s, pathExists);
    ReadFileMenu(doc, s);
    ReadTextBrowse(doc, s);
    ReadGraph(doc, s);
    ReadOptions(doc, s);

    auto& o = s.options;
    if (o.PlotRangeMax == o.PlotRangeMin) {
        o.PlotRangeMin = 50;
        o.PlotRangeMax = 150;
        WriteSettings(s, IniSection::Options, history);
    }
}

bool WriteSettings(Settings& s, std::int16_t section, HistoryLog& history) {
    history.LogHistory("Saving default settings to file: " + s.IniFile);
    IniDocument doc;
    if (!LoadIniDocument(s.IniFile, doc)) {
        // Nothing is written over a file that could not be read, but [FileMenu] still limits
        // its count as a write would.
        if (section == IniSection::All || section == IniSection::FileMenu)
            ClampSetting(s.recent.MaxLastFiles, 0, MaxRecentFiles);
        return false;
    }
    if (!WriteSections(doc, s, section)) return true;
    return SaveIniDocument(s.IniFile, doc);
}

void InitGraphDefaults(Settings& s) {
    s.GraphColors = {0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5};
    s.graph.GraphTitle.clear();
    for (auto& t : s.graph.XAxisTitle) t.clear();
    for (auto& t : s.graph.YAxisTitle) t.clear();
}

void SetGraphDefaults(Settings& s, const std::string& programTitle) {
    auto& d = s.graphDefaults;
    d.DefaultGridStyle = 0;
    d.DefaultGraphStyle = 3;
    d.DefaultCurveLegend = 1;
    d.DefaultSymbolSize = 5;
    d.DefaultGraphTitle = programTitle;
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

void SetStartupValues(Settings& s, const std::string& dataFolder,
                      const std::string& defaultScreenFont, const std::string& programTitle) {
    s.DataFolder = dataFolder;
    s.DefaultScreenFont = defaultScreenFont;
    s.app.DisplayFontName = defaultScreenFont;
    s.app.DataPath = dataFolder;
    s.browse.BrowseFontName = defaultScreenFont;
    InitGraphDefaults(s);
    SetGraphDefaults(s, programTitle);
}

}  // namespace kesp
