// The files of one stress-engine run and the engine call. The program writes the layout grid
// (.grid) and the engine input (.in2); the engine reads the .in2 file and writes .pm1, .dat, .pm2
// and .out beside it, named after the same base name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kesp {

namespace stress {
struct EngineInput;
}

struct Settings;
struct UserFolders;
struct Zub2DGrid;
class Messages;
class RunHost;

// The extensions of the engine files.
namespace Zub2DExtension {
constexpr const char* Grid = ".grid";
constexpr const char* Input = ".in2";
constexpr const char* Averages = ".pm1";
constexpr const char* CellRecords = ".dat";
constexpr const char* StressPairs = ".pm2";
constexpr const char* Log = ".out";
}  // namespace Zub2DExtension

// What one file of a run held when the run read it: its size and a 64-bit digest of its bytes.
struct Zub2DFileDigest {
    std::uint64_t size = 0, hash = 0;
    bool operator==(const Zub2DFileDigest&) const = default;
};

// The paths of one run's files.
struct Zub2DFileSet {
    std::string grid, in2, pm1, dat, pm2, out;
    // The lock file that a run holds while it writes, solves and reads the set (OwnLockFileName),
    // so that two runs of one name never share their files.
    std::string lock;
    // What the engine's files held when the run that made them had read its results (pm1, dat,
    // pm2, out in that order: the files later readers read). Empty for a set named but not run.
    std::vector<Zub2DFileDigest> digests;
};

// The files of the project `fileName` (its base name, letters, digits, "-" and "_" kept) in the
// engine folder the settings choose. Empty paths when the folder setting names no folder.
Zub2DFileSet EngineFileSet(const std::string& fileName, const Settings& settings, const UserFolders& folders);

// The digest of what `path` holds now; nothing when it cannot be read.
std::optional<Zub2DFileDigest> EngineFileDigest(const std::string& path);
// Takes the digests of the engine's files of the set as they are now (a file that cannot be read counts as
// changed later).
void RecordEngineFileDigests(Zub2DFileSet& set);
// "" when `path`, one of the engine's files of the set, holds what its run left there, or when the
// set was not run (or `path` is the program's .grid or .in2, which no later reader checks); otherwise why it is no longer that run's file: removed, or written by another run since.
std::string EngineFileChangedSinceRun(const Zub2DFileSet& set, const std::string& path);
// Removes the set's files (the lock file aside); what could not be removed stays.
void RemoveEngineFiles(const Zub2DFileSet& set);
// The result file the engine writes beside `in2Path`: same folder and base name, `extension`.
std::string EngineOutputPath(const std::string& in2Path, const std::string& extension);

// The .grid text: the codes of row 1 and of row 2, each line ended by CR LF.
std::string GridFileText(const Zub2DGrid& grid);
// Writes the .grid file; throws RuntimeError and leaves an earlier file intact on failure.
void WriteGridFile(const std::string& path, const Zub2DGrid& grid);

// The .in2 text: the eleven numbers of the run, the codes of row 1 and of row 2, and line 4: the
// width across the section of the active seam's pillars (an empty line when it is not above 0),
// with the active seam's coal strength and the crosscuts' angle, width and spacing when the grid
// has a coal strength; every line ended by CR LF.
std::string WriteInputData(const Zub2DGrid& grid);
// The values of the .in2 file of `grid` as the engine reads them: every number as it is written
// (seven significant digits), 0 for an empty line 4.
stress::EngineInput EngineInputAsWritten(const Zub2DGrid& grid);
// Why the engine would refuse the .in2 file of `grid` (the item, its row and value); "" when it
// reads it.
std::string EngineInputRefusal(const Zub2DGrid& grid);
// Writes the .in2 file; false on any failure, an earlier file then left intact. A grid whose file
// the engine would refuse is never written: false, and `problem` (when given) says why.
bool SaveInputFile(const std::string& path, const Zub2DGrid& grid, std::string* problem = nullptr);

// The engine: given the path of the .in2 file it computes the run and answers a result code.
// `detail` (never null) is empty when called; an engine that knows more than its code of a
// failure says it there (the file and the reason of code 41, for example; see PIMOZub).
using Zub2DEngine = std::function<std::uint16_t(const std::string& in2Path, std::string* detail)>;

// The engine's result codes that have a message.
namespace SolutionModuleResult {
constexpr std::uint16_t Success = 0;
constexpr std::uint16_t CannotOpenInput = 1;
constexpr std::uint16_t CannotReadInput = 2;
constexpr std::uint16_t NoMemory = 3;
constexpr std::uint16_t BadSeam1Codes = 4;
constexpr std::uint16_t BadSeam2Codes = 5;
constexpr std::uint16_t StressMaterialCode = 11;
constexpr std::uint16_t MaxIterations = 12;
constexpr std::uint16_t SafetyFactorMaterialCode = 21;
constexpr std::uint16_t ModulusMaterialCode = 31;
constexpr std::uint16_t CannotWriteResults = 41;
}  // namespace SolutionModuleResult

// The message of a result code ("Error in Solution Module: ..."); "" for success and for codes
// without a message of their own.
std::string SolutionModuleMessage(std::uint16_t code);

// Runs the engine on `in2Path` for `grid`. The results of an earlier run are removed first, so
// that they can never be taken for this run's; where one cannot be removed (it is emptied where
// it can be) the engine is not called, and the message of code 41 names the file and says why.
// The calling dialog (`caller`, may be null) is disabled for the call; the window system may
// repaint before and after it. True when the engine answered success and its four result files
// are there and readable for the grid, with finite numbers. A known failure code shows its
// message, with what the engine said of it beyond the code after ": "; any other failure code a
// message that names it; missing or damaged results and an engine that throws show what went
// wrong. Messages go out with the OK button and an empty title.
bool InvokeZub2D(const std::string& in2Path, const Zub2DGrid& grid, const Zub2DEngine& engine, RunHost* caller,
                 Messages& messages);

}  // namespace kesp
