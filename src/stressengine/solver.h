// Solvers of the two-seam section. Every cell balances the stress its material carries at its
// closure against the pre-mining stress less the stress relieved by the closures of all cells:
//     m_i(d_i) = sigma0_i - (A d)_i,
// A the two-row operator of kernel.h. The equations are the gradient of a convex energy, so the
// solution is unique. SolveSection is the engine's solver (Newton's method, conjugate gradients
// preconditioned by an aggregation multigrid cycle, FFT products); SolveSectionDense is a plain
// nonlinear Gauss-Seidel / SOR solver of the same equations with O(n^2) sweeps, kept as the
// reference for small sections.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stressengine/section_model.h"

namespace kesp::stress {

struct SolverSettings {
    double tolerance = 1e-7;  // largest stress out of balance, relative to the largest pre-mining stress
    int maxNewtonIterations = 60;
    int stagnationSteps = 8;    // Newton steps (dense solver: hundreds of sweeps) without halving the residual
    int maxCgIterations = 100;  // per Newton step
    bool multigrid = true;      // false: a diagonal (Jacobi) preconditioner
    int maxSweeps = 200000;     // dense solver
    double relaxation = 1.5;    // dense solver's over-relaxation factor
    bool keepLog = true;
    bool denseOracle = false;  // RunEngine solves with SolveSectionDense (comparisons only)
};

struct SolveReport {
    bool converged = false;
    bool stalled = false;  // stopped because the residual no longer fell
    int newtonIterations = 0;
    int cgIterations = 0;  // summed over the Newton steps
    int maxCgPerStep = 0;
    int sweeps = 0;       // dense solver
    double residual = 0;  // largest stress out of balance at the end, psi
    std::vector<std::string> log;
};

struct SectionSolution {
    std::vector<double> closure;  // ft, row 0 cells then row 1 cells
    std::vector<double> stress;   // psi at seam level, the stress each cell's material carries
    SolveReport report;
};

SectionSolution SolveSection(const SeamSection& section, const SolverSettings& settings = {});

// The fast solver with its operators kept for further sections of the same geometry (cell
// count and size, interburden, rock modulus), as the single- and multiple-seam solves of one
// engine call are. Solve falls back to a fresh solver for a section of another geometry. The
// operators and the work vectors of a solve are kept between solves and Reset reuses their
// memory for another geometry, so a solver kept from call to call (EngineWorkspace) stops
// allocating once it has met its largest section.
class SectionSolver {
public:
    SectionSolver();  // no geometry yet: Reset it before solving
    SectionSolver(const SeamSection& geometry, bool multigrid = true);
    ~SectionSolver();
    SectionSolver(const SectionSolver&) = delete;
    SectionSolver& operator=(const SectionSolver&) = delete;
    // Rebuilds the operators for the geometry of another section.
    void Reset(const SeamSection& geometry, bool multigrid = true);
    SectionSolution Solve(const SeamSection& section, const SolverSettings& settings = {});
    // The same into out, whose vectors' memory is reused; a section of other dimensions than the
    // last rebuilds the operators first.
    void Solve(const SeamSection& section, const SolverSettings& settings, SectionSolution& out);

private:
    struct Operators;
    bool Fits(const SeamSection& s, const SolverSettings& settings) const;
    bool ready_ = false;
    std::size_t cellCount_ = 0;
    double cellSize_ = 0, interburden_ = 0, planeStrainModulus_ = 0;
    std::unique_ptr<Operators> operators_;
};
SectionSolution SolveSectionDense(const SeamSection& section, const SolverSettings& settings = {});

}  // namespace kesp::stress
