#include "stressengine/gob_calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>

#include "stressengine/solver.h"

namespace kesp::stress {

namespace {

// The other row of the single-panel problem lies this far below the gob, ft.
constexpr double kPanelRowOffset = 1000.0;
// Cells of the single-panel problem: the narrower of the gob and the two abutment zones
// (2 H tan b) is cut into this many cells, the gob into at most kMaxPanelGobCells, and never
// finer than the engine input's own cells.
constexpr double kPanelZoneCells = 48.0;
constexpr double kMaxPanelGobCells = 400.0;
// Solid coal on either side of the gob: half the larger of its width and depth, at most this many
// cells (a gob far narrower than its depth disturbs the coal only a few widths away).
constexpr double kPanelMarginShare = 0.5;
constexpr std::size_t kMaxPanelMarginCells = 400;
// The root search stops when the load not carried is within this share of the target ...
constexpr double kLoadTolerance = 0.005;
// ... or after this many single-panel solves (the closest one is then kept).
constexpr int kMaxPanelSolves = 12;
// The single-panel solves' tolerance (relative to the pre-mining stress): the load needs 4 digits.
constexpr double kPanelSolveTolerance = 1e-6;
// The search's first guess of eps_m: g(W / H) sigma0 H / (E' h), g = kGuessScale / (1 +
// kGuessSlope W / H), the fit of the solved table; and of d ln(load) / d ln(eps_m).
constexpr double kGuessScale = 0.66;
constexpr double kGuessSlope = 0.12;
constexpr double kGuessLogSlope = 0.8;
// One search step changes eps_m by at most this factor.
constexpr double kMaxStepFactor = 8.0;

double TanAbutmentAngle() { return std::tan(kAbutmentAngleDegrees * std::numbers::pi / 180.0); }

}  // namespace

double SideAbutmentLoads(double gradient, double depth, double width) {
    const double t = TanAbutmentAngle();
    if (width >= 2.0 * depth * t) return 2.0 * gradient * depth * depth * t / 2.0;
    return 2.0 * gradient * (depth * width / 2.0 - width * width / (8.0 * t));
}

std::vector<GobSpan> FindGobSpans(const SeamSection& section) {
    std::vector<GobSpan> spans;
    for (std::size_t r = 0; r < 2; ++r) {
        const std::vector<CellMaterial>& cells = section.rows[r].cells;
        for (std::size_t i = 0; i < cells.size();) {
            if (!IsMined(cells[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            bool gob = false;
            for (; j < cells.size() && IsMined(cells[j]); ++j)
                if (cells[j] == CellMaterial::Gob) gob = true;
            if (gob) {
                GobSpan span;
                span.row = r;
                span.first = i;
                span.last = j - 1;
                span.width = static_cast<double>(j - i) * section.cellSize;
                spans.push_back(span);
            }
            i = j;
        }
    }
    return spans;
}

SeamSection SinglePanelSection(const MaterialConstants& constants, double depth, double thickness, std::size_t gobCells,
                               std::size_t marginCells, double cellSize) {
    SeamSection s;
    s.cellSize = cellSize;
    s.constants = constants;
    const std::size_t n = gobCells + 2 * marginCells;
    s.rows[0] = {std::vector<CellMaterial>(n, CellMaterial::Coal), depth, thickness, 0.0};
    s.rows[1] = {std::vector<CellMaterial>(n, CellMaterial::Coal), depth + kPanelRowOffset, thickness, 0.0};
    for (std::size_t i = marginCells; i < marginCells + gobCells; ++i) s.rows[0].cells[i] = CellMaterial::Gob;
    return s;
}

double LoadNotCarried(const SeamSection& section, const std::vector<double>& stress, std::size_t first,
                      std::size_t last) {
    const double virgin = section.constants.stressGradient * section.rows[0].depth;
    double load = 0;
    for (std::size_t i = first; i <= last; ++i) load += (virgin - stress[i]) * section.cellSize;
    return load;
}

GobConstants GobLaw(double sigma0, double maxStrain) { return {kGobHalfStrainStress * sigma0 / maxStrain, maxStrain}; }

SolverSettings PanelSolverSettings(const SolverSettings& limits) {
    SolverSettings s;
    s.maxNewtonIterations = limits.maxNewtonIterations;
    s.stagnationSteps = limits.stagnationSteps;
    s.maxCgIterations = limits.maxCgIterations;
    s.tolerance = kPanelSolveTolerance;
    s.keepLog = false;
    return s;
}

bool CalibrateGobs(SeamSection& section, SectionSolver* panels, const SeamSection* known, const SolverSettings& limits,
                   GobCalibrationFailure* failure) {
    std::vector<GobSpan> spans = FindGobSpans(section);
    const MaterialConstants& k = section.constants;
    const double tanB = TanAbutmentAngle();
    // Gobs of one row and one width share their constants: found once. The constants depend on
    // nothing else of the section but its cell size, material constants and the row's coal
    // strength.
    std::map<std::pair<std::size_t, std::size_t>, const GobSpan*> solved;
    if (known && known->cellSize == section.cellSize && known->constants == section.constants)
        for (const GobSpan& g : known->gobs) {
            const SeamRow &mine = section.rows[g.row], &theirs = known->rows[g.row];
            if (mine.depth == theirs.depth && mine.thickness == theirs.thickness &&
                section.CoalStrength(g.row) == known->CoalStrength(g.row))
                solved.emplace(std::make_pair(g.row, g.last - g.first), &g);
        }
    std::unique_ptr<SectionSolver> own;
    if (!panels) panels = (own = std::make_unique<SectionSolver>()).get();
    SectionSolution panelSolution;
    for (GobSpan& span : spans) {
        const auto key = std::make_pair(span.row, span.last - span.first);
        if (const auto found = solved.find(key); found != solved.end()) {
            span.constants = found->second->constants;
            span.targetLoad = found->second->targetLoad;
            span.shedLoad = found->second->shedLoad;
            continue;
        }
        solved.emplace(key, &span);
        const SeamRow& row = section.rows[span.row];
        const double depth = row.depth, h = row.thickness, w = span.width;
        const double sigma0 = k.stressGradient * depth;
        span.targetLoad = SideAbutmentLoads(k.stressGradient, depth, w);
        if (!(sigma0 > 0) || !(span.targetLoad > 0)) continue;  // nothing to shed: the constants stay

        // The single-panel problem, at a resolution of its own.
        double cell =
            std::max({section.cellSize, std::min(w, 2.0 * depth * tanB) / kPanelZoneCells, w / kMaxPanelGobCells});
        const std::size_t gobCells = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(w / cell)));
        cell = w / static_cast<double>(gobCells);
        const std::size_t margin = std::min(
            kMaxPanelMarginCells, static_cast<std::size_t>(std::ceil(kPanelMarginShare * std::max(w, depth) / cell)));
        // The gob in solid coal of its own row's strength.
        MaterialConstants panelConstants = k;
        panelConstants.coalStrength = section.CoalStrength(span.row);
        SeamSection panel = SinglePanelSection(panelConstants, depth, h, gobCells, margin, cell);
        panel.gobs.push_back({0, margin, margin + gobCells - 1, {}, w, span.targetLoad, 0, 0});
        SectionSolver& solver = *panels;
        const SolverSettings settings = PanelSolverSettings(limits);

        // g(u) = ln(load not carried / target), u = ln(eps_m): increasing in u.
        bool failed = false;
        auto evaluate = [&](double u) {
            panel.gobs[0].constants = GobLaw(sigma0, std::exp(u));
            SectionSolution& sol = panelSolution;
            solver.Solve(panel, settings, sol);
            ++span.solves;
            if (!sol.report.converged) {
                failed = true;
                if (failure) {
                    failure->maxStrain = std::exp(u);
                    failure->solve = span.solves;
                    failure->report = sol.report;
                    // The solver's tolerance is relative to the panel's largest pre-mining stress,
                    // that of its lower row.
                    failure->tolerance = settings.tolerance * k.stressGradient * (depth + kPanelRowOffset);
                    failure->maxNewtonIterations = settings.maxNewtonIterations;
                    failure->stagnationSteps = settings.stagnationSteps;
                }
                return 0.0;
            }
            const double shed = LoadNotCarried(panel, sol.stress, margin, margin + gobCells - 1);
            return std::log(std::max(shed, 1e-12 * span.targetLoad) / span.targetLoad);
        };
        const double ratio = w / depth;
        double u = std::log(kGuessScale / (1.0 + kGuessSlope * ratio) * sigma0 * depth / (k.PlaneStrainModulus() * h));
        double g = evaluate(u);
        double bestU = u, bestG = g;
        constexpr double kInf = std::numeric_limits<double>::infinity();
        double lo = -kInf, hi = kInf;  // bracket: g(lo) < 0 < g(hi)
        double prevU = kInf, prevG = 0;
        const double maxStep = std::log(kMaxStepFactor);
        while (!failed && std::abs(g) > std::log1p(kLoadTolerance) && span.solves < kMaxPanelSolves) {
            if (g < 0) lo = std::max(lo, u);
            else hi = std::min(hi, u);
            double slope = kGuessLogSlope;
            if (std::isfinite(prevU) && u != prevU) slope = std::clamp((g - prevG) / (u - prevU), 0.1, 3.0);
            double next = u - std::clamp(g / slope, -maxStep, maxStep);
            if (std::isfinite(lo) && std::isfinite(hi) && !(next > lo && next < hi)) next = 0.5 * (lo + hi);
            prevU = u;
            prevG = g;
            u = next;
            g = evaluate(u);
            if (std::abs(g) < std::abs(bestG)) {
                bestU = u;
                bestG = g;
            }
        }
        if (failed) {
            const auto failedAt = static_cast<std::size_t>(&span - spans.data());
            if (failure) failure->gob = failedAt;
            spans.resize(failedAt + 1);
            section.gobs = std::move(spans);
            return false;
        }
        span.constants = GobLaw(sigma0, std::exp(bestU));
        span.shedLoad = span.targetLoad * std::exp(bestG);
    }
    section.gobs = std::move(spans);
    return true;
}

}  // namespace kesp::stress
