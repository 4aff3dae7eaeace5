/*
 * Runs one call of the two-seam stress engine. RunEngine first clears an earlier call's results,
 * then hands a per-thread workspace to Run. Run reads the input, builds and calibrates the
 * sections, solves the single seam and then both seams, and writes the three result files. Every
 * step appends to an in-memory log, which RunEngine writes as the .out file whatever the outcome.
 * On any failure RunEngine removes the result files, and it returns the numeric result code.
 */
#include "stressengine/pimozub.h"

#include <unistd.h>

#include <cmath>
#include <locale>
#include <new>
#include <sstream>
#include <system_error>

#include "stressengine/classic_numbers.h"
#include "stressengine/engine_files.h"
#include "stressengine/result_file.h"

namespace kesp {

namespace {

using stress::EngineResult;

// Every line of the log ends in CR LF.
constexpr const char* kEol = "\r\n";

// Written only for a failure the program has no code for.
constexpr std::uint16_t kUnexpectedFailure = 99;

// Maps each result code to a sentence; a value outside the enumerators falls through the switch to
// the generic "Failure".
const char* Explain(EngineResult r) {
    switch (r) {
        case EngineResult::Success: return "Success";
        case EngineResult::CannotOpenInput: return "Could not open the input file";
        case EngineResult::MalformedInput: return "A line of the input file could not be read or is not usable";
        case EngineResult::GridTooLarge: return "The grid has more cells per row than the engine takes";
        case EngineResult::BadRow1Codes:
            return "Row 1 of cell codes is missing, of the wrong length or holds an invalid character";
        case EngineResult::BadRow2Codes:
            return "Row 2 of cell codes is missing, of the wrong length or holds an invalid character";
        case EngineResult::UnknownMaterial: return "A cell code has no material";
        case EngineResult::NoConvergence: return "The solution did not converge";
        case EngineResult::CannotWriteResults: return "A result file could not be written";
    }
    return "Failure";
}

// A report with a positive sweep count came from the Gauss-Seidel solver; any other report gives
// Newton and CG counts instead. The residual and the convergence state end the same line.
void LogSolve(std::ostringstream& out, const char* title, const stress::SolveReport& r) {
    out << title << kEol;
    for (const std::string& line : r.log) out << "  " << line << kEol;
    if (r.sweeps > 0) out << "  Gauss-Seidel sweeps " << r.sweeps;
    else
        out << "  Newton iterations " << r.newtonIterations << ", CG iterations " << r.cgIterations << " (at most "
            << r.maxCgPerStep << " per step)";
    out << ", residual " << stress::FormatNumber(r.residual) << " psi, "
        << (r.converged ? "converged" : "NOT converged") << kEol;
}

// Why a gob's single-panel solve failed, from its report.
std::string FailureReason(const stress::GobCalibrationFailure& f) {
    // The causes are tested in order: a non-finite residual first, then a stall, then reaching the
    // Newton limit. What is left, a finite residual that neither stalled nor hit the limit, can
    // only be a non-finite closure or stress.
    const stress::SolveReport& r = f.report;
    const std::string steps = std::to_string(r.newtonIterations) + " Newton iterations";
    const std::string residual = "the residual at " + stress::FormatNumber(r.residual) + " psi (tolerance " +
                                 stress::FormatNumber(f.tolerance) + " psi)";
    if (!std::isfinite(r.residual)) return "a stress out of balance became infinite or undefined after " + steps;
    if (r.stalled)
        return "it stalled after " + steps + " with " + residual + ": the residual had not halved in " +
               std::to_string(f.stagnationSteps) + " steps, or no step lowered the energy";
    if (r.newtonIterations >= f.maxNewtonIterations) return "it reached the limit of " + steps + " with " + residual;
    return "a closure or stress became infinite or undefined after " + steps;
}

// Each gob's constants; failure, when given, is why the last gob's were not found.
void LogGobs(std::ostringstream& out, const stress::SeamSection& section,
             const stress::GobCalibrationFailure* failure = nullptr) {
    // Gobs, rows and cells are numbered from 1 in the log but from 0 in the section.
    for (std::size_t i = 0; i < section.gobs.size(); ++i) {
        const stress::GobSpan& g = section.gobs[i];
        out << "Gob " << i + 1 << ": row " << g.row + 1 << ", cells " << g.first + 1 << " to " << g.last + 1
            << ", width " << stress::FormatNumber(g.width) << " ft";
        // The failed gob gets its reason and skips the constants line, since its constants were
        // never found.
        if (failure && failure->gob == i) {
            out << ": its calibration failed, so its constants are not known" << kEol << "  its single-panel solve "
                << failure->solve << " (eps_m " << stress::FormatNumber(failure->maxStrain)
                << ") did not converge: " << FailureReason(*failure) << kEol;
            continue;
        }
        out << "; E0 " << stress::FormatNumber(g.constants.modulus) << " psi, eps_m "
            << stress::FormatNumber(g.constants.maxStrain) << kEol;
        out << "  load not carried in its single-panel problem " << stress::FormatNumber(g.shedLoad)
            << " psi x ft, side abutment loads " << stress::FormatNumber(g.targetLoad) << " psi x ft (" << g.solves
            << " solves)" << kEol;
    }
}

// Where the pillars' strength comes from: line 4 of the input file and each pillar's calibration,
// or the strip law of a file without a pillar width.
void LogPillars(std::ostringstream& out, const stress::EngineInput& in, const stress::SeamSection& section) {
    using stress::PillarLine;
    // Without a pillar width there is no calibrated pillar to list, so the function returns before
    // the pillar loop.
    if (in.pillarLine == PillarLine::Missing || in.pillarLine == PillarLine::Empty) {
        out << "Pillar width: not given (line 4 of the input file is "
            << (in.pillarLine == PillarLine::Missing ? "missing" : "empty")
            << "), so the pillars keep the strip strength (1 - e) S1 (0.64 + 2.16 x / h)" << kEol;
        return;
    }
    // activeRow counts from 1, so active is its 0-based index and 1 - active is the other row,
    // printed as 2 - active (active 0 gives row 2, active 1 gives row 1).
    const std::size_t active = static_cast<std::size_t>(in.activeRow - 1);
    out << "Pillar width across the section " << stress::FormatNumber(in.pillarWidth) << " ft (row " << in.activeRow;
    if (in.pillarLine == PillarLine::Full)
        out << "), coal strength S1 " << stress::FormatNumber(section.CoalStrength(active)) << " psi (row "
            << in.activeRow << ", its solid coal too; row " << 2 - active << " "
            << stress::FormatNumber(section.CoalStrength(1 - active)) << " psi), crosscuts at "
            << stress::FormatNumber(in.crosscutAngle) << " deg, " << stress::FormatNumber(in.crosscutWidth)
            << " ft wide, " << stress::FormatNumber(in.crosscutSpacing)
            << " ft apart (w and l the pillar model's plan dimensions of a pillar between them";
    out << "): each pillar's cells take the strip strength times its factor, so that their average is the target, "
           "(1 - e) S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)) at seam level"
        << kEol;
    // Each pillar's height is the mining height of its own row.
    for (std::size_t i = 0; i < section.pillars.size(); ++i) {
        const stress::PillarSpan& p = section.pillars[i];
        out << "Pillar " << i + 1 << ": row " << p.row + 1 << ", cells " << p.first + 1 << " to " << p.last + 1
            << ", w " << stress::FormatNumber(p.width) << " ft, l " << stress::FormatNumber(p.length) << " ft, h "
            << stress::FormatNumber(section.rows[p.row].thickness) << " ft; target average strength "
            << stress::FormatNumber(p.targetStrength) << " psi, factor " << stress::FormatNumber(p.factor) << kEol;
    }
}

// Compares closure and stress at the same index, over the length of the closure vector.
bool AllFinite(const stress::SectionSolution& s) {
    for (std::size_t i = 0; i < s.closure.size(); ++i)
        if (!std::isfinite(s.closure[i]) || !std::isfinite(s.stress[i])) return false;
    return true;
}

// One engine call's work; `problem` says more than the result's code where the reading knows more.
EngineResult Run(const std::filesystem::path& in2, const std::filesystem::path& base,
                 const stress::SolverSettings& settings, std::ostringstream& log, stress::EngineWorkspace& work,
                 std::string& problem) {
    stress::EngineRun& run = work.run;
    // A refused input returns here, so the log holds only its header and the result line.
    EngineResult r = stress::ReadEngineInput(in2, run.input, &problem);
    if (r != EngineResult::Success) return r;
    const stress::EngineInput& in = run.input;
    log << "Cells per row " << in.cellCount << ", cell size " << stress::FormatNumber(in.cellSize) << " ft" << kEol;
    for (int row = 0; row < 2; ++row)
        log << "Row " << row + 1 << ": depth " << stress::FormatNumber(in.depth[row]) << " ft, mining height "
            << stress::FormatNumber(in.thickness[row]) << " ft, extraction " << stress::FormatNumber(in.fraction[row])
            << kEol;
    log << "Active row " << in.activeRow << ", critical edge cell " << in.criticalEdgeCell << kEol;

    bool calibrated = true;
    stress::GobCalibrationFailure failure;
    // The two-seam section is built first, and calibration reports through calibrated and failure.
    // Pillars and gobs are logged before the calibration check, so a failed gob's reason still
    // reaches the log.
    run.section = stress::SectionFromInput(in, false, &calibrated, &work.panels, nullptr, settings, &failure);
    LogPillars(log, in, run.section);
    LogGobs(log, run.section, calibrated ? nullptr : &failure);
    if (!calibrated) return EngineResult::NoConvergence;
    // The active row's gobs are the same in both sections: their constants are found once, so
    // this calibration solves nothing.
    const stress::SeamSection single =
        stress::SectionFromInput(in, true, &calibrated, &work.panels, &run.section, settings);
    if (!calibrated) return EngineResult::NoConvergence;
    stress::SectionSolver& fast = work.solver;
    // With denseOracle the dense solver returns a fresh solution; otherwise the workspace's solver
    // fills out in place.
    auto solve = [&](const stress::SeamSection& s, stress::SectionSolution& out) {
        if (settings.denseOracle) out = stress::SolveSectionDense(s, settings);
        else fast.Solve(s, settings, out);
    };
    // The single-seam solve runs first, and a failure there returns before the two-seam solve is
    // attempted.
    solve(single, run.single);
    LogSolve(log, "Single-seam solve", run.single.report);
    if (!run.single.report.converged || !AllFinite(run.single)) return EngineResult::NoConvergence;
    solve(run.section, run.multiple);
    LogSolve(log, "Multiple-seam solve", run.multiple.report);
    if (!run.multiple.report.converged || !AllFinite(run.multiple)) return EngineResult::NoConvergence;

    // Entries 0, 1 and 2 are the single-seam stress, the stress added by the previous seam and the
    // peak; a non-finite one counts as no convergence.
    const auto summary = stress::PillarSummary(run);
    for (double v : summary)
        if (!std::isfinite(v)) return EngineResult::NoConvergence;
    log << "Critical pillar: single-seam stress " << stress::FormatNumber(summary[0])
        << " psi, added by the previous seam " << stress::FormatNumber(summary[1]) << " psi (seam level), peak "
        << stress::FormatNumber(summary[2]) << " psi" << kEol;

    // Each call copies base, so base keeps its own extension: for "run/x.in2", with(".pm1") gives
    // "run/x.pm1".
    auto with = [&](const char* ext) {
        std::filesystem::path p = base;
        return p.replace_extension(ext);
    };
    // The laws are built once into the workspace, and the .dat and .pm2 writers both use them.
    stress::BuildCellLaws(run.section, work.laws);
    // The && chain stops at the first failed write, leaving problem describing that file. Files
    // already written are then removed by RunEngine, because the result is not Success.
    const bool written =
        stress::WritePm1File(with(".pm1"), run, work.buffer, &problem) &&
        stress::WriteDatFile(with(".dat"), run, work.laws, in2.filename().string(), work.buffer, &problem) &&
        stress::WritePm2File(with(".pm2"), run, work.laws, work.buffer, &problem);
    return written ? EngineResult::Success : EngineResult::CannotWriteResults;
}

// The log's result line: the code and its meaning, or what the reading said of a refused input;
// a file that could not be written is named after the meaning.
std::string ResultLine(EngineResult r, const std::string& problem) {
    // Example: a write failure with problem "run/x.pm1 (the disk is full)" gives "Result <code>: A
    // result file could not be written: run/x.pm1 (the disk is full)".
    std::string text = "Result " + std::to_string(static_cast<int>(r)) + ": ";
    if (problem.empty()) return text + Explain(r);
    if (r == EngineResult::CannotWriteResults) return text + Explain(r) + ": " + problem;
    return text + problem;
}

}  // namespace

namespace stress {

// Uses the calling thread's workspace.
std::uint16_t RunEngine(const std::string& in2Path, const SolverSettings& settings, std::string* detail) {
    // The calling thread's workspace: reentrant (one per thread), and a thread's calls reuse the
    // memory of its earlier ones.
    thread_local EngineWorkspace workspace;
    return RunEngine(in2Path, settings, workspace, detail);
}

std::uint16_t RunEngine(const std::string& in2Path, const SolverSettings& settings, EngineWorkspace& workspace,
                        std::string* detail) {
    // An exception other than the bad_alloc caught around Run ends here with kUnexpectedFailure.
    // No log is written and detail is left untouched.
    try {
        // The log's numbers read with "." whatever locale the caller runs under.
        const stress::ClassicNumbers classic;
        const std::filesystem::path in2(in2Path);
        const std::filesystem::path base = in2;
        // "run/x.in2" gives the log "run/x.out".
        const std::filesystem::path logPath = std::filesystem::path(base).replace_extension(".out");
        std::ostringstream log;
        // Imbuing the stream keeps its own numbers classic as well.
        log.imbue(std::locale::classic());
        log << "Two-seam stress model run" << kEol << "Input file: " << in2.string() << kEol;
        EngineResult r;
        std::string problem;
        // Nothing is solved while an earlier call's results stay where this call's would go.
        if (!RemoveEarlierResults(in2, problem)) {
            r = EngineResult::CannotWriteResults;
        } else {
            try {
                r = Run(in2, base, settings, log, workspace, problem);
            } catch (const std::bad_alloc&) {
                // Running out of memory while solving is reported as a grid too large for the
                // engine.
                r = EngineResult::GridTooLarge;
            }
        }
        log << ResultLine(r, problem) << kEol;
        std::string logProblem;
        // The log is written after the result line is added, whatever the result.
        const bool logged = stress::WriteResultFile(logPath, log.str(), &logProblem);
        if (!logged) {
            // A run that solved and wrote everything becomes a failure when its log cannot be
            // written.
            if (r == EngineResult::Success) {
                r = EngineResult::CannotWriteResults;
                problem = "the log " + logProblem;
            } else if (problem.find(logPath.string()) == std::string::npos) {
                // A problem that names the log already says why it was not written.
                problem +=
                    (problem.empty() ? "the log could not be written: " : "; the log could not be written either: ") +
                    logProblem;
            }
        }
        // On failure the results are unlinked, with errors ignored; the log is kept.
        if (r != EngineResult::Success)
            for (const char* ext : {".pm1", ".dat", ".pm2"})
                ::unlink(std::filesystem::path(base).replace_extension(ext).c_str());
        if (detail) *detail = problem;
        return static_cast<std::uint16_t>(r);
    } catch (...) {
        return kUnexpectedFailure;
    }
}

}  // namespace stress

// Runs with default solver settings on the calling thread's workspace.
std::uint16_t PIMOZub(const std::string& in2Path, std::string* detail) {
    return stress::RunEngine(in2Path, stress::SolverSettings{}, detail);
}

}  // namespace kesp
