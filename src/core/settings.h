// User settings: the values of the settings file's sections, held by one object that main owns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kesp {

constexpr const char* IniVersionCurrent = "181201";
constexpr const char* DefaultExtension = "KSP";
constexpr int XTitleCount = 12;
constexpr int YTitleCount = 12;

// [Settings]
struct AppSettings {
    std::int16_t DefaultUnits = 0;
    std::int16_t DisplayHistoryWin = 0;
    std::int16_t MaxDisplaySize = 4096;
    std::string DisplayFontName;
    float DisplayFontSize = 10;
    std::int16_t DisplayFontBold = 0;    // -1 or 0
    std::int16_t DisplayFontItalic = 0;  // -1 or 0
    std::int16_t KeepFileNames = 1;
    std::int16_t ShowDisclaim = 1;
    std::int16_t MaxMainMenu = 0;
    std::int16_t EnableMainMenuToolbar = 1;
    std::int16_t ShortRecentFiles = 0;
    std::int16_t LoadLastInputFile = 0;
    std::int16_t RemindAnnualUpdates = 1;
    std::int16_t CopyExampleFiles = 1;
    std::string DataPath;
    std::string FileExtension = "KSP";
    // The desktop's own opener: a first start and the settings dialog's "Reset Default" both
    // give it. A terminal editor would show nothing when started without a terminal.
    std::string ExternalEditor = "xdg-open";
    // The Ed25519 public key that signs the update information: base64 of its 32 raw bytes.
    // Empty (and absent from the file) while the program's built-in key is used.
    std::string UpdatePublicKey;
};

// [FileMenu]
struct RecentFileEntry {
    std::string LastFile;  // file name alone
    std::int16_t LastFileMode = 0;
    std::string LastFileLong;  // full path
};

struct RecentFiles {
    std::int16_t MaxLastFiles = 0;
    std::array<RecentFileEntry, 5> Entries{};  // [1..4]; element 0 unused
};

// [TextBrowse]
struct BrowseSettings {
    std::string BrowseFontName;
    float BrowseFontSize = 10;
    std::int16_t BrowseFontBold = 0;
    std::int16_t BrowseFontItalic = 0;
    std::string BrowseDefaultFilter;
    std::int16_t BrowseUseNotepad = 0;
};

// [Graph]
struct GraphSettings {
    std::int16_t GraphSetParams = 0;
    std::int16_t GridStyle = 0;
    std::int16_t GraphStyle = 3;
    std::int16_t CurveLegend = 1;
    std::int16_t SymbolSize = 5;
    std::int16_t GraphUnits = 0;
    std::string GraphTitle;
    std::array<std::string, XTitleCount> XAxisTitle{};  // one per graph code, all kept in the file
    std::array<std::string, YTitleCount> YAxisTitle{};
    // Not kept in the file: the graph code a graph window last prepared, and the number of
    // curves it shows (0 at start-up).
    std::int16_t CurrentGraph = 0;
    std::int16_t SeriesCount = 0;
};

// Graph defaults, held in memory only.
struct GraphDefaults {
    std::int16_t DefaultGridStyle = 0;
    std::int16_t DefaultGraphStyle = 3;
    std::int16_t DefaultCurveLegend = 1;
    std::int16_t DefaultSymbolSize = 5;
    std::string DefaultGraphTitle;
    std::array<std::string, XTitleCount> DefaultXAxisTitles{};
    std::array<std::string, YTitleCount> DefaultYAxisTitles{};
};

// [KESPOptions]
struct ProgramOptions {
    std::int16_t OutputStrUnits = 0;
    std::int16_t OutputStrGradUnits = 1;
    std::int16_t ShowInputScreenOnLoad = 1;
    std::int16_t IssueWarningCancel = 1;
    std::int16_t ViewChildWindow = 1;
    std::int16_t PrintModuleHeader = 1;
    std::int16_t PlotEntryDims = 1;
    std::int16_t PlotXcutDims = 1;
    std::int16_t PlotGobDims = 1;
    std::int16_t PlotSingleXcutDims = 1;
    std::int16_t PlotGobExtLoose = 1;
    float PlotRangeMin = 50;
    float PlotRangeMax = 150;
    std::int16_t PrintPlotReminder = 1;
    std::int16_t PlotGobLengthShort = 1;
    std::int16_t PlotBeltLWEntryOne = 1;
    std::int16_t PlotSSstress = 0;
    std::int16_t AskOfficeInstall = 1;
    std::int16_t RoundKESPSF = 0;
    std::int16_t ProjectMining = 0;
    std::int16_t ProjectPillarRec = 0;
    std::int16_t ProjectMultiSeam = 0;
    std::int16_t CellSizeEnglish = 2;
    float CellSizeMetric = 0.5f;
    std::int16_t Zub2DViewProgress = 0;
    std::int16_t Zub2DViewProgOutput = 0;
    std::int16_t Zub2DViewOutput = 0;
    std::int16_t iOptDir = 1;
    std::int16_t DefaultTULK = 35;
    std::int16_t DefaultTULKRegion = 0;
    std::int16_t DefaultTULKOption = 0;
};

// Every setting of the program, with the start-up values of each key.
struct Settings {
    std::string INIFileVersion;
    std::string IniFile;  // full path of KESP.INI
    // Set at start-up when KESP.INI exists but cannot be read: the settings then live in memory
    // alone for the rest of the run, and the file is neither read nor written.
    bool IniInMemoryOnly = false;

    // Set at start-up before the file is read.
    std::string DataFolder;         // first-run DataPath, and where a missing DataPath falls back to
    std::string DefaultScreenFont;  // what an empty font name stands for

    AppSettings app;
    RecentFiles recent;
    BrowseSettings browse;
    GraphSettings graph;
    GraphDefaults graphDefaults;
    std::array<std::uint32_t, 6> GraphColors{0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5};
    ProgramOptions options;
};

class HistoryLog;
class Messages;

// Section numbers of ReadIniSection, WriteIniSection and WriteSettings.
namespace IniSection {
constexpr std::int16_t All = 1;
constexpr std::int16_t App = 2;         // [Settings]
constexpr std::int16_t FileMenu = 3;    // [FileMenu]
constexpr std::int16_t TextBrowse = 4;  // [TextBrowse]
constexpr std::int16_t Graph = 5;       // [Graph]
constexpr std::int16_t Options = 6;     // [KESPOptions]
}  // namespace IniSection

constexpr std::int16_t MaxRecentFiles = 4;
constexpr std::int16_t TULKRegionCount = 6;

// Default axis titles by graph code.
inline constexpr std::array<std::string_view, XTitleCount> DefaultXAxisTitleTable = {
    "Depth of Cover",          "Entry Height",    "Crosscut Spacing",      "Width of First Barrier",
    "Width of Second Barrier", "Depth of Cover",  "Pillar Location",       "Pillar Location",
    "Pillar Location",         "Pillar Location", "Interburden Thickness", "Remnant Pillar Width"};
inline constexpr std::array<std::string_view, YTitleCount> DefaultYAxisTitleTable = {
    "Stability Factor",         "Stability Factor",     "Stability Factor",        "Barrier Stability Factor",
    "Barrier Stability Factor", "Critical Interburden", "Average Vertical Stress", "Average Vertical Stress",
    "Vertical Stress",          "Vertical Stress",      "Multiple Seam Stress",    "Multiple Seam Stress"};

// Tells whether a folder or file exists (the data-path check of the [Settings] reader).
using PathExistsFn = std::function<bool(const std::string&)>;

// One key of the settings file: the text of its value (no length limit); when that text is
// empty and a default is given, the default.
std::string ReadIni(std::string_view section, std::string_view key, const std::string& path,
                    const std::optional<std::string>& def = std::nullopt);
// Writes one key; non-zero on success. Integers in decimal, floats in their shortest form with
// "." (10, 0.5), texts unchanged.
std::int16_t WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& path);
std::int16_t WriteIni(std::string_view section, std::string_view key, std::int16_t value, const std::string& path);
std::int16_t WriteIni(std::string_view section, std::string_view key, int value, const std::string& path);
std::int16_t WriteIni(std::string_view section, std::string_view key, float value, const std::string& path);
std::string IniValueText(std::int16_t value);
std::string IniValueText(float value);

// A value outside [min, max] becomes min in the caller's variable; returns the value rounded
// to a 16-bit integer, halves to even.
std::int16_t ClampSetting(double& value, double min, double max);
std::int16_t ClampSetting(float& value, double min, double max);
std::int16_t ClampSetting(std::int16_t& value, double min, double max);

// [Version] INIFileVersion, read into / written from `s.INIFileVersion`. `why` (may be null) gets
// the reason of a failed write, naming the file or folder.
std::string ReadIniVersion(Settings& s);
std::int16_t WriteIniVersion(const Settings& s, std::string* why = nullptr);

// The writers below do nothing (false) while `IniInMemoryOnly` is set, and change the file
// under a FolderLock, so that two programs writing it at once lose none of each other's keys.

// Sections 2 [Settings], 3 [FileMenu] and 4 [TextBrowse]; other numbers do nothing.
// Without a `pathExists`, the data path is checked on the file system.
void ReadIniSection(Settings& s, std::int16_t section, const PathExistsFn& pathExists = {});
bool WriteIniSection(Settings& s, std::int16_t section);

// Reads every section but [Version] (nothing while IniInMemoryOnly), then repairs an empty sweep range (writing [KESPOptions]
// again through WriteSettings). `why` (may be null) gets the reason when that write failed.
void ReadSettings(Settings& s, HistoryLog& history, const PathExistsFn& pathExists = {}, std::string* why = nullptr);
// Logs "Saving default settings to file: " and the file, then writes the sections of `section`
// (1 all, 2 to 6 one each; other numbers nothing). False when the file could not be written;
// it is then left as it was.
// `why` (may be null) gets the reason of a failure, naming the file; it stays empty when nothing
// was tried because the run keeps its settings in memory (the user was told at start-up).
bool WriteSettings(Settings& s, std::int16_t section, HistoryLog& history, std::string* why = nullptr);

// WriteSettings for the windows: a failure is told to the user in a message box naming the file
// and the reason, so that changed settings are never lost without a word (the old file stays as
// it was). False when the file was not written.
bool WriteSettingsOrTell(Settings& s, std::int16_t section, Messages& messages);
// That message box, for a write that failed for the reason `why`.
void TellSettingsNotSaved(const Settings& s, Messages& messages, const std::string& why);

// Graph colours, empty live titles and no curves shown.
void InitGraphDefaults(Settings& s);
// Fills GraphDefaults and copies them into the live graph settings (the axis titles excepted).
void SetGraphDefaults(Settings& s, const std::string& programTitle);

// The start-up values that depend on the machine: folders, screen font, program title.
void SetStartupValues(Settings& s, const std::string& dataFolder, const std::string& defaultScreenFont,
                      const std::string& programTitle);

}  // namespace kesp
