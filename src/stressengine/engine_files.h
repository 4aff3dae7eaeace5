// The stress engine's files: the input file it reads (extension .in2) and the result files it
// writes beside it (.pm1, .dat, .pm2, .out). All are CR LF text with "." decimals; lengths in
// feet, stresses in psi (compression positive). docs/STRESS_ENGINE.md describes every format.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "stressengine/gob_calibration.h"
#include "stressengine/section_model.h"
#include "stressengine/solver.h"

namespace kesp::stress {

// Result codes of one engine call; the program maps the listed ones to its messages.
enum class EngineResult : std::uint16_t {
    Success = 0,
    CannotOpenInput = 1,      // the input file cannot be opened
    MalformedInput = 2,       // line 1 or line 4 unreadable or not usable
    GridTooLarge = 3,         // more than kMaxCellsPerRow cells per row
    BadRow1Codes = 4,         // row 1 missing, of the wrong length, or with a character outside A-Z, 0, 1
    BadRow2Codes = 5,         // the same for row 2
    UnknownMaterial = 11,     // a valid code with no material ("B", "0", ...)
    NoConvergence = 12,       // the solver did not converge, stalled, or produced a non-finite value
    CannotWriteResults = 41,  // a result file could not be written (not one of the program's messages)
};

inline constexpr int kMaxCellsPerRow = 16000;
// Depths, mining heights and the cell size above this many ft are refused as not usable.
inline constexpr double kMaxLengthFt = 10000.0;
// A coal strength of line 4 above this many psi is refused as not usable.
inline constexpr double kMaxCoalStrengthPsi = 100000.0;
// A crosscut angle of line 4 lies above 0 and at most this many degrees (square crosscuts).
inline constexpr double kSquareCrosscutDegrees = 90.0;

// What line 4 of the input file holds.
enum class PillarLine : std::uint8_t {
    Missing,  // no line 4 (a file of the first form): the pillars keep the strip law
    Empty,    // an empty line 4 (a file of the first form, as the program wrote it): the same
    Width,    // the pillar width alone: square crosscuts, the standard coal strength
    Full,     // the pillar width, the active seam's coal strength, the crosscuts' angle, width, spacing
};

// Line 1 of the input file and the two rows of cell codes.
struct EngineInput {
    int format = 1;                    // item 1, always 1
    std::array<double, 2> fraction{};  // extraction fraction of row 1 and row 2
    double cellSize = 0;               // ft
    int cellCount = 0;
    std::array<double, 2> depth{};      // ft
    std::array<double, 2> thickness{};  // ft
    int criticalEdgeCell = 0;           // 1-based, in the active row
    int activeRow = 1;                  // 1 or 2
    std::array<std::string, 2> codes;   // the cell codes of row 1 and row 2
    // Line 4: the width across the section of the active row's pillars, ft; 0 when the line is
    // empty or missing (a file of the first form), and the pillars then keep the strip law.
    PillarLine pillarLine = PillarLine::Missing;
    double pillarWidth = 0;
    // The rest of a full line 4: the in-situ strength of the active row's coal, psi (0 when not
    // given: the standard kCoalStrength), and the crosscuts between its pillars, their angle to
    // the entries (degrees), width and spacing along the entries (ft; 0 when not given).
    double coalStrength = 0;
    double crosscutAngle = kSquareCrosscutDegrees;
    double crosscutWidth = 0;
    double crosscutSpacing = 0;
};

// Reads the input file at `path` into `input`. A file larger than the widest grid's input is
// refused unread past its line 1: code 3 when that line claims more than kMaxCellsPerRow cells
// per row, as in a file of an input's size, else code 2. `problem`, when given, says more exactly
// than the code why a file is refused: that it is too large (and what its line 1 claims), or for
// code 2 and 3 which line and item is not usable, its value quoted, and why.
EngineResult ReadEngineInput(const std::filesystem::path& path, EngineInput& input, std::string* problem = nullptr);

// The material of a cell code: "J" coal, "A" pillar coal, "S" gob, "1" opening; false for others.
bool MaterialOfCode(char code, CellMaterial& material);
// The number the .dat file gives a material: 1 "J", 2 "A", 3 "S", 4 "1".
int MaterialNumber(CellMaterial material);

// The cells of the section of the input and, when the input gives the pillar width, each pillar
// of the active row with the pillar model's strength (pillar_calibration.h); the gobs keep the
// section's constants. singleSeam: the previously mined seam's row is unmined coal.
SeamSection SectionCells(const EngineInput& input, bool singleSeam);

// The section of the input (SectionCells), each gob with its own constants (gob_calibration.h).
// calibrated, when given, is set false when a gob's single-panel solve did not converge, and
// failure, when given, then says why. panels, when given, solves the single-panel problems;
// known, when given, lends the constants of its gobs; limits are the single-panel solves' solver
// limits (CalibrateGobs).
SeamSection SectionFromInput(const EngineInput& input, bool singleSeam, bool* calibrated = nullptr,
                             SectionSolver* panels = nullptr, const SeamSection* known = nullptr,
                             const SolverSettings& limits = {}, GobCalibrationFailure* failure = nullptr);

// Both solves of one engine call and what the result files report.
struct EngineRun {
    EngineInput input;
    SeamSection section;       // the multiple-seam section
    SectionSolution single;    // previous seam unmined
    SectionSolution multiple;  // the real grid
};

// The critical pillar: the run of coal cells of the active row that ends at the critical edge
// cell; 0-based first and last cell. False when the critical edge cell is not coal.
bool CriticalPillar(const EngineInput& input, std::size_t& first, std::size_t& last);

// The three numbers of the .pm1 file: the critical pillar's average single-seam stress at pillar
// level, the average stress the previous seam adds at seam level, its peak multiple-seam stress
// at pillar level.
std::array<double, 3> PillarSummary(const EngineRun& run);

// The result files (CR LF line ends), streamed to the file through buffer, whose memory is
// reused; laws are the cell laws of run.section. False when the file cannot be written, and
// `problem` (when given) then names the file and says why.
bool WritePm1File(const std::filesystem::path& path, const EngineRun& run, std::string& buffer,
                  std::string* problem = nullptr);
bool WriteDatFile(const std::filesystem::path& path, const EngineRun& run, const std::vector<CellLaw>& laws,
                  const std::string& inputName, std::string& buffer, std::string* problem = nullptr);
bool WritePm2File(const std::filesystem::path& path, const EngineRun& run, const std::vector<CellLaw>& laws,
                  std::string& buffer, std::string* problem = nullptr);

// What an engine call leaves to the next one on the same thread: the solvers with their
// operators and work vectors, the solutions, the cell laws and the file buffer. It keeps the
// memory of the largest section it has met, so repeated calls no longer allocate (and fault in)
// fresh pages; no result is carried from one call to the next.
struct EngineWorkspace {
    SectionSolver solver;  // the section's two solves
    SectionSolver panels;  // the gobs' single-panel problems
    EngineRun run;
    std::vector<CellLaw> laws;
    std::string buffer;  // a result file's next piece
};

// One engine call with the given solver settings; PIMOZub runs it with the defaults. The first
// form uses a workspace of the calling thread (kept until the thread ends). `detail`, when given,
// says what the code does not (PIMOZub).
std::uint16_t RunEngine(const std::string& in2Path, const SolverSettings& settings, std::string* detail = nullptr);
std::uint16_t RunEngine(const std::string& in2Path, const SolverSettings& settings, EngineWorkspace& workspace,
                        std::string* detail = nullptr);

// A number in the files' form: up to seven significant digits, "." decimal point.
std::string FormatNumber(double v);

}  // namespace kesp::stress
