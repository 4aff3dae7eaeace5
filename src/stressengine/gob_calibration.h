// The constants of each gob's hyperbolic law, chosen gob by gob so that the gob sheds onto its two
// side abutments the load the pillar model puts there.
//
// A gob of width W at depth H sheds, in the pillar model, the overburden of two wedges bounded by
// the abutment angle b = 21 deg from the vertical over its edges: 2 x g H^2 tan b / 2 when
// W >= 2 H tan b (supercritical), 2 x g (H W / 2 - W^2 / (8 tan b)) when narrower, g the stress
// gradient. Under those wedges the gob carries g x / tan b at x from its edge, nothing at the edge
// and the cover stress from H tan b on.
//
// Each gob gets the law sigma = E0 eps / (1 - eps / eps_m) with E0 eps_m = kGobHalfStrainStress x
// sigma0 (sigma0 the pre-mining stress of its row): at half its limiting strain the gob carries
// that share of the cover stress, so it takes almost nothing until the roof has come down most of
// the way and then stiffens, as the rising stress of the wedge picture. eps_m is then found by a
// root search over the gob's single-panel problem: the gob alone in solid coal of its row (its
// width, depth and mining height, the other row unmined 1,000 ft away), solved by the engine
// itself, until the load the gob does not carry equals the pillar model's two side abutment
// loads. docs/STRESS_ENGINE.md gives the figures.
#pragma once

#include <cstddef>
#include <vector>

#include "stressengine/section_model.h"
#include "stressengine/solver.h"

namespace kesp::stress {

inline constexpr double kAbutmentAngleDegrees = 21.0;
// The gob's stress at half its limiting strain, as a share of the pre-mining stress of its row.
inline constexpr double kGobHalfStrainStress = 0.05;

// The pillar model's two side abutment loads of a gob of the given width at the given depth,
// psi x ft (gradient in psi per ft).
double SideAbutmentLoads(double gradient, double depth, double width);

// The gobs of the section's two rows, in row order and from left to right; constants not yet set.
std::vector<GobSpan> FindGobSpans(const SeamSection& section);

// The single-panel problem of a gob: row 0 holds marginCells of coal, gobCells of gob and
// marginCells of coal at the given depth and mining height; row 1 is unmined coal 1,000 ft below.
SeamSection SinglePanelSection(const MaterialConstants& constants, double depth, double thickness, std::size_t gobCells,
                               std::size_t marginCells, double cellSize);

// The load cells first..last of row 0 do not carry, sum of (sigma0 - stress) x cell size, psi x ft.
double LoadNotCarried(const SeamSection& section, const std::vector<double>& stress, std::size_t first,
                      std::size_t last);

// The law of a gob of a row whose pre-mining stress is sigma0, with limiting strain maxStrain.
GobConstants GobLaw(double sigma0, double maxStrain);

// Why a gob's constants were not found: the single-panel solve that failed and what it had to meet.
struct GobCalibrationFailure {
    std::size_t gob = 0;   // the gob's index in section.gobs (its last entry)
    double maxStrain = 0;  // eps_m of the failed solve
    int solve = 0;         // which of the gob's single-panel solves it was (1-based)
    SolveReport report;    // its report (residual, Newton iterations, stalled)
    double tolerance = 0;  // the residual it had to reach, psi
    int maxNewtonIterations = 0;
    int stagnationSteps = 0;
};

// The single-panel solves' settings: the limits of `limits` (Newton and CG iterations, stagnation)
// with the tolerance the load needs, the multigrid cycle and no log.
SolverSettings PanelSolverSettings(const SolverSettings& limits = {});

// Finds the constants of every gob of the section and stores them in section.gobs. False when a
// single-panel solve does not converge (the engine then stops with its no-convergence code):
// section.gobs then holds the gobs calibrated before it and, last, the failed one (its constants
// not set), and failure, when given, says why. panels, when given, is reset to each single-panel
// problem and solves it. known, when given, is a section whose gobs are calibrated already: a gob
// of the same width in a row of the same depth and mining height (same cell size and constants)
// takes its constants from there. limits are the solver limits of the single-panel solves.
bool CalibrateGobs(SeamSection& section, SectionSolver* panels = nullptr, const SeamSection* known = nullptr,
                   const SolverSettings& limits = {}, GobCalibrationFailure* failure = nullptr);

}  // namespace kesp::stress
