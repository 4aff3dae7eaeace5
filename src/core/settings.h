// User settings: the values of the settings file's sections, held by one object that main owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
    std::string ExternalEditor = "Notepad.exe";
};

// [FileMenu]
struct RecentFileEntry {
    std::string LastFile;      // file name alone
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
    std::array<std::string, XTitleCount> XAxisTitle{};
    std::array<std::string, YTitleCount> YAxisTitle{};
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
    AppSettings app;
    RecentFiles recent;
    BrowseSettings browse;
    GraphSettings graph;
    GraphDefaults graphDefaults;
    std::array<std::uint32_t, 6> GraphColors{0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5};
    ProgramOptions options;
};

}  // namespace kesp
