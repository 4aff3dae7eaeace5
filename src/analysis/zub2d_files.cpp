#include "analysis/zub2d_files.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "analysis/run_host.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/startup.h"
#include "stressengine/engine_files.h"
#include "stressengine/engine_limits.h"
#include "stressengine/result_file.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

constexpr const char* MessagePrefix = "Error in Solution Module: ";

struct CodeMessage {
    std::uint16_t code;
    const char* text;
};

constexpr std::array<CodeMessage, 10> CodeMessages{{
    {SolutionModuleResult::CannotOpenInput, "ReadInput-> Could not open the PIMOZub2D input file"},
    {SolutionModuleResult::CannotReadInput, "ReadInput-> Could not accurately read the PIMOZub2D input file"},
    {SolutionModuleResult::NoMemory, "ReadInput-> Unable to allocate memory for grid matrices"},
    {SolutionModuleResult::BadSeam1Codes, "ReadInput-> Could not read Seam 1 material character codes"},
    {SolutionModuleResult::BadSeam2Codes, "ReadInput-> Could not read Seam 2 material character codes"},
    {SolutionModuleResult::StressMaterialCode, "SOR-> Material Code Out of Range in Element Stress Routine"},
    {SolutionModuleResult::MaxIterations, "SOR-> Maximum Number of Iterations Reached"},
    {SolutionModuleResult::SafetyFactorMaterialCode,
     "Strain_Safety_Factor-> Material Code Out of Range in Safety Factor Routine"},
    {SolutionModuleResult::ModulusMaterialCode,
     "Pillar_Average_Modulus-> Material Code Out of Range in Pillar Average Modulus Routine"},
    {SolutionModuleResult::CannotWriteResults, "WriteResults-> Could not write the result files"},
}};

void ShowEngineMessage(Messages& messages, const std::string& text) {
    messages.ShowMessage(MessagePrefix + text, mb::OKOnly, "");
}

// Reads back every result file of the run; throws RuntimeError naming what is missing or damaged.
void CheckResults(const std::string& in2Path, const Zub2DGrid& grid) {
    const std::string log = EngineOutputPath(in2Path, Zub2DExtension::Log);
    if (!FileExists(log)) throw RuntimeError(53, ErrorDescription(53) + ": " + log);
    ReadPm1File(EngineOutputPath(in2Path, Zub2DExtension::Averages));
    Zub2DResults scratch;
    LoadDatFile(EngineOutputPath(in2Path, Zub2DExtension::CellRecords), grid, scratch);
    LoadPm2File(EngineOutputPath(in2Path, Zub2DExtension::StressPairs), grid, scratch);
}

}  // namespace

Zub2DFileSet EngineFileSet(const std::string& fileName, const Settings& settings, const UserFolders& folders) {
    auto path = [&](const char* ext) { return GetTempFilePath(fileName, ext, settings, folders); };
    Zub2DFileSet set{path(Zub2DExtension::Grid),
                     path(Zub2DExtension::Input),
                     path(Zub2DExtension::Averages),
                     path(Zub2DExtension::CellRecords),
                     path(Zub2DExtension::StressPairs),
                     path(Zub2DExtension::Log),
                     {},
                     {}};
    if (!set.in2.empty()) {
        const fs::path in2(set.in2);
        set.lock = (in2.parent_path() / OwnLockFileName(in2.stem().string())).string();
    }
    return set;
}

namespace {

std::array<const std::string*, 6> FilesOf(const Zub2DFileSet& set) {
    return {&set.grid, &set.in2, &set.pm1, &set.dat, &set.pm2, &set.out};
}

// The files the engine writes, in the order of the set's digests.
std::array<const std::string*, 4> EngineWrittenFilesOf(const Zub2DFileSet& set) {
    return {&set.pm1, &set.dat, &set.pm2, &set.out};
}

}  // namespace

std::optional<Zub2DFileDigest> EngineFileDigest(const std::string& path) {
    // 64-bit FNV-1a over the bytes: a file written by another run differs in some byte.
    Zub2DFileDigest d;
    d.hash = 14695981039346656037ull;
    try {
        ReadableFile file(path, std::numeric_limits<std::uint64_t>::max());
        std::array<char, 65536> buffer;
        for (std::size_t n; (n = file.Read(buffer.data(), buffer.size())) > 0;) {
            d.size += n;
            for (std::size_t i = 0; i < n; ++i) {
                d.hash ^= static_cast<unsigned char>(buffer[i]);
                d.hash *= 1099511628211ull;
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return d;
}

void RecordEngineFileDigests(Zub2DFileSet& set) {
    set.digests.clear();
    for (const std::string* path : EngineWrittenFilesOf(set)) {
        // A file that cannot be read has no digest any later reading could match.
        const auto d = EngineFileDigest(*path);
        set.digests.push_back(d ? *d : Zub2DFileDigest{0, 0});
    }
}

std::string EngineFileChangedSinceRun(const Zub2DFileSet& set, const std::string& path) {
    const auto files = EngineWrittenFilesOf(set);
    for (std::size_t i = 0; i < files.size() && i < set.digests.size(); ++i) {
        if (*files[i] != path) continue;
        const auto now = EngineFileDigest(path);
        if (!now)
            return "The engine file " + path +
                   " of this analysis is no longer there: another run of a project of the same name, or a later "
                   "run of this one, has removed it. Run the analysis again to see its files.";
        if (*now != set.digests[i])
            return "The engine file " + path +
                   " no longer holds the results of this analysis: another run of a project of the same name, or a "
                   "later run of this one, has written it since. Run the analysis again to see its files.";
        return {};
    }
    return {};
}

void RemoveEngineFiles(const Zub2DFileSet& set) {
    for (const std::string* path : FilesOf(set)) {
        std::error_code ignored;
        if (!path->empty()) fs::remove(*path, ignored);
    }
}

std::string EngineOutputPath(const std::string& in2Path, const std::string& extension) {
    fs::path p(in2Path);
    p.replace_extension(extension);
    return p.string();
}

std::string GridFileText(const Zub2DGrid& grid) { return grid.Row(1) + CrLf + grid.Row(2) + CrLf; }

// The engine's files are scratch files, written again by every run and read straight away: they
// are written whole but not synced to disk. Their names are the program's, so a link under one
// is replaced, never followed.
void WriteGridFile(const std::string& path, const Zub2DGrid& grid) {
    WriteFileReplacing(path, GridFileText(grid), FileSync::Deferred, NameOrigin::ProgramMade);
}

namespace {

// The .in2 file's form of a real item of the grid.
std::string RealItem(float v) { return EngineInputNumber(static_cast<double>(v)); }

// A real item of the .in2 file as the engine reads it back; not a number when its text is none.
double EngineInputValue(float v) {
    const std::string text = RealItem(v);
    double read = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    return ec == std::errc() && end == text.data() + text.size() ? read : std::numeric_limits<double>::quiet_NaN();
}

// Line 4 holds the pillars' width only when there is one to give, and the rest of their plan
// only with a coal strength.
bool WritesPillarWidth(const Zub2DGrid& g) { return g.PillarWidth > 0 && std::isfinite(g.PillarWidth); }
bool WritesPillarPlan(const Zub2DGrid& g) {
    return WritesPillarWidth(g) && g.CoalStrength > 0 && std::isfinite(g.CoalStrength);
}

const char* ItemName(stress::InputItem item) {
    using stress::InputItem;
    switch (item) {
        case InputItem::CellCount: return "the number of cells";
        case InputItem::Format: return "the form of the file";
        case InputItem::CellSize: return "the cell size";
        case InputItem::Fraction: return "the extraction fraction";
        case InputItem::Thickness: return "the mining height";
        case InputItem::Depth: return "the depth";
        case InputItem::DepthOrder: return "the order of the depths (row 2 must lie deeper than row 1)";
        case InputItem::ActiveRow: return "the active row";
        case InputItem::CriticalEdgeCell: return "the critical edge cell";
        case InputItem::Codes: return "the cell codes";
        case InputItem::PillarWidth: return "the pillar width of line 4";
        case InputItem::CoalStrength: return "the coal strength of line 4";
        case InputItem::CrosscutAngle: return "the crosscut angle of line 4";
        case InputItem::CrosscutWidth: return "the crosscut width of line 4";
        case InputItem::CrosscutSpacing: return "the crosscut spacing of line 4";
        case InputItem::PillarLength: return "the crosscuts of line 4, which leave the pillars no length";
        case InputItem::Material: return "a cell code without material";
        case InputItem::CriticalEdgeCoal: return "the critical edge cell";
    }
    return "an item";
}

}  // namespace

stress::EngineInput EngineInputAsWritten(const Zub2DGrid& g) {
    stress::EngineInput in;
    in.format = 1;
    in.fraction = {EngineInputValue(g.Seam1Fraction), EngineInputValue(g.Seam2Fraction)};
    in.cellSize = EngineInputValue(g.CellSize);
    in.cellCount = g.CellCount;
    in.depth = {EngineInputValue(g.Seam1Depth), EngineInputValue(g.Seam2Depth)};
    in.thickness = {EngineInputValue(g.Seam1Thickness), EngineInputValue(g.Seam2Thickness)};
    in.criticalEdgeCell = g.CriticalEdgeCell;
    in.activeRow = g.ActiveRow;
    in.codes = g.GridCells;
    if (WritesPillarWidth(g)) {
        in.pillarLine = stress::PillarLine::Width;
        in.pillarWidth = EngineInputValue(g.PillarWidth);
    }
    if (WritesPillarPlan(g)) {
        in.pillarLine = stress::PillarLine::Full;
        in.coalStrength = EngineInputValue(g.CoalStrength);
        in.crosscutAngle = EngineInputValue(g.CrosscutAngle);
        in.crosscutWidth = EngineInputValue(g.CrosscutWidth);
        in.crosscutSpacing = EngineInputValue(g.CrosscutSpacing);
    }
    return in;
}

std::string EngineInputRefusal(const Zub2DGrid& grid) {
    const stress::EngineInput in = EngineInputAsWritten(grid);
    const auto refused = stress::RefusedInputItem(in);
    if (!refused) return {};
    std::string text = std::string("The stress engine would refuse ") + ItemName(refused->item);
    if (refused->row != 0) text += " of row " + std::to_string(refused->row);
    if (refused->item == stress::InputItem::CriticalEdgeCoal) text += ", which is not coal";
    text += " (result code " + std::to_string(static_cast<int>(refused->code)) + ")";
    return text;
}

std::string WriteInputData(const Zub2DGrid& g) {
    const auto real = RealItem;
    auto whole = [](int v) { return EngineInputNumber(v); };
    const std::array<std::string, 11> items{whole(1),
                                            real(g.Seam1Fraction),
                                            real(g.Seam2Fraction),
                                            real(g.CellSize),
                                            whole(g.CellCount),
                                            real(g.Seam1Depth),
                                            real(g.Seam2Depth),
                                            real(g.Seam1Thickness),
                                            real(g.Seam2Thickness),
                                            whole(g.CriticalEdgeCell),
                                            whole(g.ActiveRow)};
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += items[i];
    }
    text += CrLf;
    text += GridFileText(g);
    // Line 4: the pillars' width across the section, then the active seam's coal strength and the
    // crosscuts' angle, width and spacing (empty when there is no width to give, and the engine
    // then keeps the strip strength of its pillars; the width alone without a coal strength).
    if (WritesPillarWidth(g)) {
        text += real(g.PillarWidth);
        if (WritesPillarPlan(g))
            text += ',' + real(g.CoalStrength) + ',' + real(g.CrosscutAngle) + ',' + real(g.CrosscutWidth) + ',' +
                    real(g.CrosscutSpacing);
    }
    text += CrLf;
    return text;
}

// The grids the program builds are grids the engine reads: no row longer than the engine takes,
// so an .in2 file never grows past the engine's input bound either.
static_assert(MaxZub2DCells <= stress::kMaxCellsPerRow);

bool SaveInputFile(const std::string& path, const Zub2DGrid& grid, std::string* problem) {
    // Never a file the engine refuses: its reader would answer with a message about a file the
    // program has just written itself.
    if (std::string refusal = EngineInputRefusal(grid); !refusal.empty()) {
        if (problem) *problem = std::move(refusal);
        return false;
    }
    try {
        WriteFileReplacing(path, WriteInputData(grid), FileSync::Deferred, NameOrigin::ProgramMade);
        return true;
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
        return false;
    }
}

std::string SolutionModuleMessage(std::uint16_t code) {
    for (const auto& m : CodeMessages) {
        if (m.code == code) return std::string(MessagePrefix) + m.text;
    }
    return {};
}

bool InvokeZub2D(const std::string& in2Path, const Zub2DGrid& grid, const Zub2DEngine& engine, RunHost* caller,
                 Messages& messages) {
    if (in2Path.empty()) {
        messages.ShowMessage(SolutionModuleMessage(SolutionModuleResult::CannotOpenInput), mb::OKOnly, "");
        return false;
    }
    // The engine's own clearing, so that a fake or failing engine cannot leave an earlier run's
    // results to be read as this run's either.
    std::string problem;
    if (!stress::RemoveEarlierResults(in2Path, problem)) {
        messages.ShowMessage(SolutionModuleMessage(SolutionModuleResult::CannotWriteResults) + ": " + problem,
                             mb::OKOnly, "");
        return false;
    }

    if (caller) {
        caller->YieldToEvents();
        caller->SetDialogEnabled(false);
    }
    std::uint16_t code = SolutionModuleResult::Success;
    std::string detail;
    bool threw = false;
    try {
        code = engine ? engine(in2Path, &detail) : SolutionModuleResult::CannotOpenInput;
    } catch (const std::exception& e) {
        threw = true;
        problem = e.what();
    } catch (...) {
        threw = true;
        problem = "The calculation stopped with an unknown error.";
    }
    if (caller) caller->YieldToEvents();

    if (threw) {
        ShowEngineMessage(messages, problem);
        return false;
    }
    if (code != SolutionModuleResult::Success) {
        // A failure never passes in silence: a code without a message of its own is named.
        std::string text = SolutionModuleMessage(code);
        if (text.empty()) text = MessagePrefix + ("The calculation failed (result code " + std::to_string(code) + ").");
        else if (!detail.empty()) text += ": " + detail;
        messages.ShowMessage(text, mb::OKOnly, "");
        return false;
    }
    try {
        CheckResults(in2Path, grid);
    } catch (const RuntimeError& e) {
        ShowEngineMessage(messages, "The results of the run are missing or damaged. " + e.Description());
        return false;
    }
    return true;
}

}  // namespace kesp
