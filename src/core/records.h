// Project records: the header, the two method records and the multiple-seam record, each
// held as a project copy and a working copy, plus the application state of the open project.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kesp {

// Per-pillar arrays keep the 1-based indexing of the records: element 0 is unused.
template <typename T, int Last>
using Arr1 = std::array<T, Last + 1>;

constexpr std::uint8_t FlagSet = 255;
constexpr std::uint8_t FlagClear = 0;

// Unit conversion factors shared by the whole program.
constexpr double FtPerM = 3.280839895013123;
constexpr double PsiPerMPa = 145.0377;
constexpr double PcfPerKNm3 = 6.3663022639200495;
constexpr double KNPerLbf = 0.004448220489393218;

struct ProjectHeader {
    std::int16_t Mining = 0;      // 0 development / room-and-pillar (TORVA), 1 longwall gate (GAFE)
    std::int16_t PillarRec = 0;   // retreat mining
    std::int16_t MultiSeam = 0;   // multiple-seam analysis
    std::int16_t SetDefault = 0;  // description dialog's "Set As Default"; not stored in the file
    bool operator==(const ProjectHeader&) const = default;
};

struct ActiveGobInput {
    double Extent = 0;
    double AbutmentAngle = 0;
    bool operator==(const ActiveGobInput&) const = default;
};

struct SideGobInput {
    double Extent = 0;  // GAFE: width of the longwall panel on that side
    double AbutmentAngle = 0;
    double BarrierWidth = 0;
    double SlabCut = 0;
    bool operator==(const SideGobInput&) const = default;
};

struct TORVA_LeftPillars {
    std::int16_t RowA = 0;
    std::int16_t RowB = 0;
    float WidthA = 0;
    float WidthB = 0;
    Arr1<std::int16_t, 11> PillarLeft{};  // [1..11]
    bool operator==(const TORVA_LeftPillars&) const = default;
};

struct GAFE_LeftPillars {
    std::int16_t RowA = 0;
    std::int16_t RowB = 0;
    float WidthA = 0;
    float WidthB = 0;
    Arr1<std::int16_t, 6> PillarLeft{};  // [1..6]
    bool operator==(const GAFE_LeftPillars&) const = default;
};

struct TORVA_Input {
    double EntryHeight = 0;
    double DepthCover = 0;
    double EntryWidth = 0;
    double XcutSpacing = 0;
    double XcutAngle = 0;
    std::int16_t NumberEntries = 0;     // 2..11
    Arr1<double, 10> EntryCenters{};    // [1..10]
    Arr1<double, 10> AdvXcutSpacing{};  // [1..10]
    Arr1<double, 10> AdvXcutAngles{};   // [1..10]
    double CoalStrength = 0;
    double UnitWeight = 0;
    double BreadthAMZ = 0;
    std::int16_t LoadingCondition = 0;  // 0..3
    std::int16_t AutoAMZ = 0;
    float ArchFactor = 0;
    std::int16_t AutoArch = 0;
    std::int16_t Advanced = 0;
    std::int16_t PillarRec = 0;
    std::int16_t MultiSeam = 0;
    ActiveGobInput ActiveGob;
    SideGobInput SideGob1;
    SideGobInput SideGob2;
    TORVA_LeftPillars LeftPillars;
    bool operator==(const TORVA_Input&) const = default;
};

struct GAFE_Input {
    double EntryHeight = 0;
    double DepthCover = 0;
    double EntryWidth = 0;
    double XcutSpacing = 0;
    double XcutAngle = 0;
    std::int16_t NumberEntries = 0;    // 2..6
    Arr1<double, 5> EntryCenters{};    // [1..5]
    Arr1<double, 5> AdvXcutSpacing{};  // [1..5]
    Arr1<double, 5> AdvXcutAngles{};   // [1..5]
    double CoalStrength = 0;
    double UnitWeight = 0;
    double BreadthAMZ = 0;
    std::int16_t LoadingCondition = 0;
    std::int16_t AutoAMZ = 0;
    float ArchFactor = 0;
    std::int16_t AutoArch = 0;
    std::int16_t Advanced = 0;
    std::int16_t MultiSeam = 0;
    std::int16_t RoofTULK = 0;
    float SuggestedSF = 0;
    ActiveGobInput ActiveGob;
    SideGobInput SideGob1;
    SideGobInput SideGob2;
    GAFE_LeftPillars LeftPillars;
    bool operator==(const GAFE_Input&) const = default;
};

struct PIMO_Input {
    std::int16_t Method = 0;      // 1 TORVA case, 0 GAFE case; not stored in the project file
    std::int16_t PrevMining = 0;  // 0 gob-solid, 1 remnant pillar
    std::int16_t Vertical = 0;    // 0 active over previous, 1 under
    float Interburden = 0;
    float SeamThickness = 0;
    float GobWidth = 0;
    float RemnantWidth = 0;
    float GobWidth1 = 0;
    float GobWidth2 = 0;
    float TULK = 0;
    std::int16_t TULKRegion = 0;
    std::int16_t TULKOption = 0;
    std::int16_t TULKManual = 0;
    bool operator==(const PIMO_Input&) const = default;
};

// The project copy: what the project file stores, FileNew resets, the dialogs load and save.
struct ProjectCopy {
    ProjectHeader ProjHeader;
    TORVA_Input ProjTORVA;
    GAFE_Input ProjGAFE;
    PIMO_Input ProjPIMO1;  // TORVA case
    PIMO_Input ProjPIMO2;  // GAFE case
};

// The working copy: what the engines, drawings and report pages read.
struct WorkingCopy {
    ProjectHeader WorkHeader;
    TORVA_Input WorkTORVA;
    GAFE_Input WorkGAFE;
    PIMO_Input WorkPIMO1;
    PIMO_Input WorkPIMO2;
    // Crosscut spacing and angle per pillar as the last copy to the working copy left them
    // (the advanced value, or the uniform one when advanced geometry is off).
    Arr1<float, 11> TORVA_WorkXcutSpacing{};  // [1..11]
    Arr1<float, 11> TORVA_WorkXcutAngle{};    // [1..11]
    Arr1<float, 12> GAFE_WorkXcutSpacing{};   // [1..12]; a copy writes 1..NumberEntries - 1
    Arr1<float, 12> GAFE_WorkXcutAngle{};     // [1..12]
};

constexpr int OutBufPages = 7;  // pages 0..6

// Unit suffixes read as UnitLabels[Units][q]; only columns 0 (English) and 1 (metric) are filled.
using UnitLabelTable = std::array<std::array<std::string, 18>, 4>;
const UnitLabelTable& UnitLabels();

inline const std::array<std::string, 2> UnitSystemNames = {"ft, in, lbs, psi, pcf", "m, cm, kN, MPa, kN/m3"};
inline const std::array<std::string, 5> FileTokens = {"KESP_100", "KESP_101", "KESP_102", "KESP_103", "KESP_104"};
constexpr std::int16_t FileTokenIndex = 4;

// The state of the open project, owned by main and passed by reference.
struct Project {
    ProjectCopy proj;
    WorkingCopy work;

    std::string FileName = "Untitled";
    std::string PrevFileName;
    std::string ProjectTitle;
    std::string ProjectDesc;       // lines separated by CR LF
    std::int16_t Units = 0;        // 0 English, 1 metric
    std::uint8_t Saved = FlagSet;  // 255 clean, 0 modified
    std::uint8_t FileEmpty = FlagSet;
    std::uint8_t UnitsLocked = FlagClear;
    std::int16_t FileKind = 1;
    std::int16_t FileVersion = 0;  // 104/103/102 while reading a project file, 50 importing, 0 else

    std::array<std::string, OutBufPages> OutBuf;
    std::int16_t OutBufLast = 6;

    // Marks the project modified by a dialog storing its controls (Saved 0, FileEmpty 0, UnitsLocked 255).
    void MarkStoredByDialog() {
        Saved = FlagClear;
        FileEmpty = FlagClear;
        UnitsLocked = FlagSet;
    }
};

struct Settings;
class HistoryLog;
class MenuState;

// The defaults of a fresh project's records (English or metric by `units`).
TORVA_Input NewTORVAInput(std::int16_t units, const Settings& s);
GAFE_Input NewGAFEInput(std::int16_t units, const Settings& s);
PIMO_Input NewPIMOInput(const Settings& s);

// Observer of FileNew's step 3: the main window offers the parameter dialog of the default type.
class EditOptionsSink {
public:
    virtual ~EditOptionsSink() = default;
    virtual void SetEditOptions() = 0;
};

// Turns the project copies into a fresh project from the settings' defaults.
void FileNew(Project& p, const Settings& s, bool resetName, bool resetUnits, HistoryLog* history = nullptr,
             EditOptionsSink* menus = nullptr);

}  // namespace kesp
