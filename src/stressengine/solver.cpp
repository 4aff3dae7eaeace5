#include "stressengine/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "stressengine/kernel.h"
#include "stressengine/multigrid.h"

namespace kesp::stress {

namespace {

// Armijo constant of the line search on the energy.
constexpr double kSufficientDecrease = 1e-4;
// A Newton step stops this fraction of the way to a gob cell's limiting closure.
constexpr double kFractionToLimit = 0.99;
// Forcing term of the inexact Newton steps: the linear residual is cut at least this much.
constexpr double kMaxForcing = 0.1;
// The dense solver judges its progress once per this many sweeps.
constexpr int kSweepsPerCheck = 500;

// Rows closer than this many cell widths are taken this far apart: below it the constant-element
// kernel no longer resolves the interburden (two rows at one place would close against each other
// without any stress, and the equations would lose their stiffness).
constexpr double kMinRowOffsetCells = 1.0;

// Coefficients of A = -K at offsets 0 .. count-1 within a row and between the rows.
void OperatorKernels(const SeamSection& s, std::size_t count, std::vector<double>& same, std::vector<double>& cross) {
    const double ePrime = s.constants.PlaneStrainModulus();
    KernelRow(count, s.cellSize, 0.0, ePrime, same);
    KernelRow(count, s.cellSize, std::max(s.Interburden(), kMinRowOffsetCells * s.cellSize), ePrime, cross);
    for (double& v : same) v = -v;
    for (double& v : cross) v = -v;
}

void VirginStress(const SeamSection& s, std::vector<double>& v) {
    const std::size_t n = s.CellCount();
    v.resize(2 * n);
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t i = 0; i < n; ++i) v[r * n + i] = s.constants.stressGradient * s.rows[r].depth;
}

double StressScale(const std::vector<double>& virgin) {
    double m = 0;
    for (double v : virgin) m = std::max(m, std::abs(v));
    return m > 0 ? m : 1.0;
}

// Start: intact cells unmoved, gob cells at the closure where they carry the pre-mining stress.
void InitialClosure(const std::vector<CellLaw>& laws, const std::vector<double>& virgin, std::vector<double>& d) {
    d.assign(laws.size(), 0.0);
    for (std::size_t i = 0; i < laws.size(); ++i)
        if (laws[i].kind == LawKind::Gob) d[i] = LawSolveLocal(laws[i], virgin[i], 0.0);
}

// The reductions stay functions of their own: inlined into the solver, whose sums live across
// calls, the compiler kept their running sums in memory (a store and a load per element).
[[gnu::noinline]] double MaxAbs(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

[[gnu::noinline]] double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// q += lambda p; returns p.q, summed in order as it is formed.
[[gnu::noinline]] double AddDiagonalAndDot(const std::vector<double>& lambda, const std::vector<double>& p,
                                           std::vector<double>& q) {
    double pq = 0;
    for (std::size_t k = 0; k < q.size(); ++k) {
        q[k] += lambda[k] * p[k];
        pq += p[k] * q[k];
    }
    return pq;
}

// x += alpha p, r -= alpha q; returns r.r, summed in order as it is formed.
[[gnu::noinline]] double StepAndNorm(double alpha, const std::vector<double>& p, const std::vector<double>& q,
                                     std::vector<double>& x, std::vector<double>& r) {
    double rr = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        x[k] += alpha * p[k];
        r[k] -= alpha * q[k];
        rr += r[k] * r[k];
    }
    return rr;
}

void Log(SolveReport& report, const SolverSettings& settings, const char* format, double a, double b, double c,
         double d = 0) {
    if (!settings.keepLog) return;
    char line[200];
    std::snprintf(line, sizeof line, format, a, b, c, d);
    report.log.emplace_back(line);
}

void Finish(const std::vector<CellLaw>& laws, const std::vector<double>& closure, SolveReport report,
            SectionSolution& out) {
    out.stress.resize(closure.size());
    for (std::size_t i = 0; i < closure.size(); ++i) out.stress[i] = LawStress(laws[i], closure[i]);
    out.closure.assign(closure.begin(), closure.end());
    out.report = std::move(report);
    for (std::size_t i = 0; i < out.closure.size(); ++i)
        if (!std::isfinite(out.closure[i]) || !std::isfinite(out.stress[i])) out.report.converged = false;
}

SectionSolution Finish(const std::vector<CellLaw>& laws, const std::vector<double>& closure, SolveReport report) {
    SectionSolution out;
    Finish(laws, closure, std::move(report), out);
    return out;
}

// Work vectors of the conjugate-gradient solver (each solve sizes them).
struct CgWork {
    std::vector<double> r, z, p, q;
};

// Preconditioned conjugate gradients for (A + diag(lambda)) x = b from x = 0.
int ConjugateGradients(const TwoRowOperator& a, const std::vector<double>& lambda, MultigridCycle* mg,
                       const std::vector<double>& b, std::vector<double>& x, double target, int maxIterations,
                       CgWork& w) {
    const std::size_t m = b.size();
    std::vector<double>&r = w.r, &z = w.z, &p = w.p, &q = w.q;
    r = b;
    x.assign(m, 0.0);
    auto precondition = [&]() {
        if (mg) mg->Apply(r.data(), z.data());
        else
            for (std::size_t k = 0; k < m; ++k) z[k] = r[k] / (a.Diagonal() + lambda[k]);
    };
    if (std::sqrt(Dot(r, r)) <= target) return 0;
    precondition();
    p = z;
    double rz = Dot(r, z);
    int it = 0;
    while (it < maxIterations) {
        ++it;
        a.Apply(p.data(), q.data());
        const double pq = AddDiagonalAndDot(lambda, p, q);
        if (!(pq > 0)) break;
        const double alpha = rz / pq;
        if (std::sqrt(StepAndNorm(alpha, p, q, x, r)) <= target) break;
        precondition();
        const double rzNew = Dot(r, z);
        const double beta = rzNew / rz;
        rz = rzNew;
        for (std::size_t k = 0; k < m; ++k) p[k] = z[k] + beta * p[k];
    }
    return it;
}

}  // namespace

// The operators of one geometry and the work vectors of a solve, kept from solve to solve.
struct SectionSolver::Operators {
    void Reset(const SeamSection& s, bool multigrid) {
        const std::size_t n = s.CellCount();
        OperatorKernels(s, MultigridCycle::KernelLengthFor(n), same, cross);
        a.Reset(n, same, cross);
        if (!multigrid) mg.reset();
        else if (mg) mg->Reset(a, same, cross);
        else mg = std::make_unique<MultigridCycle>(a, same, cross);
    }
    std::vector<double> same, cross;
    TwoRowOperator a;
    std::unique_ptr<MultigridCycle> mg;  // refers to a
    std::vector<CellLaw> laws;
    std::vector<double> virgin, d, ad, f, lambda, step, aStep, rhs, trial;
    std::vector<double> energy, trialEnergy;  // each cell's stored work at d and at the trial step
    CgWork cg;
};

SectionSolver::SectionSolver() : operators_(std::make_unique<Operators>()) {}

SectionSolver::SectionSolver(const SeamSection& geometry, bool multigrid) : SectionSolver() {
    Reset(geometry, multigrid);
}

SectionSolver::~SectionSolver() = default;

void SectionSolver::Reset(const SeamSection& geometry, bool multigrid) {
    ready_ = false;
    cellCount_ = geometry.CellCount();
    cellSize_ = geometry.cellSize;
    interburden_ = geometry.Interburden();
    planeStrainModulus_ = geometry.constants.PlaneStrainModulus();
    operators_->Reset(geometry, multigrid);
    ready_ = true;
}

bool SectionSolver::Fits(const SeamSection& s, const SolverSettings& settings) const {
    return ready_ && s.CellCount() == cellCount_ && s.cellSize == cellSize_ && s.Interburden() == interburden_ &&
           s.constants.PlaneStrainModulus() == planeStrainModulus_ && (operators_->mg != nullptr) == settings.multigrid;
}

SectionSolution SolveSection(const SeamSection& section, const SolverSettings& settings) {
    SectionSolver solver(section, settings.multigrid);
    return solver.Solve(section, settings);
}

SectionSolution SectionSolver::Solve(const SeamSection& section, const SolverSettings& settings) {
    SectionSolution out;
    Solve(section, settings, out);
    return out;
}

void SectionSolver::Solve(const SeamSection& section, const SolverSettings& settings, SectionSolution& out) {
    // A section of other dimensions rebuilds the operators in the memory they had.
    if (!Fits(section, settings)) Reset(section, settings.multigrid);
    const std::size_t n = section.CellCount();
    const std::size_t m = 2 * n;
    Operators& w = *operators_;
    std::vector<CellLaw>& laws = w.laws;
    BuildCellLaws(section, laws);
    std::vector<double>& virgin = w.virgin;
    VirginStress(section, virgin);
    const double scale = StressScale(virgin);
    const double tolerance = settings.tolerance * scale;
    const TwoRowOperator& a = w.a;
    MultigridCycle* const mg = w.mg.get();

    SolveReport report;
    std::vector<double>& d = w.d;
    InitialClosure(laws, virgin, d);
    std::vector<double>&ad = w.ad, &f = w.f, &lambda = w.lambda, &step = w.step, &aStep = w.aStep, &rhs = w.rhs,
    &trial = w.trial;
    // Sized only: every one of them is written in full before it is read.
    for (std::vector<double>* v : {&ad, &f, &lambda, &step, &aStep, &rhs, &trial, &w.cg.r, &w.cg.z, &w.cg.p, &w.cg.q})
        v->resize(m);
    CgWork& work = w.cg;
    std::vector<double>&energy = w.energy, &trialEnergy = w.trialEnergy;
    energy.resize(m);
    trialEnergy.resize(m);
    for (std::size_t k = 0; k < m; ++k) energy[k] = LawEnergy(laws[k], d[k]);
    auto residual = [&](const std::vector<double>& dd, const std::vector<double>& add, std::vector<double>& out) {
        for (std::size_t k = 0; k < m; ++k) out[k] = LawStress(laws[k], dd[k]) + add[k] - virgin[k];
    };
    a.Apply(d.data(), ad.data());
    residual(d, ad, f);
    const double firstNorm = std::sqrt(Dot(f, f));
    bool fresh = true;  // ad is A d computed afresh, not updated step by step
    double progressMark =
        std::numeric_limits<double>::infinity();  // the residual must fall below half of this to count as progress
    int sinceProgress = 0;
    for (int it = 0;; ++it) {
        const double res = MaxAbs(f);
        report.residual = res;
        if (!std::isfinite(res)) break;
        if (res < 0.5 * progressMark) {
            progressMark = res;
            sinceProgress = 0;
        } else if (++sinceProgress >= settings.stagnationSteps && res > tolerance) {
            Log(report, settings, "Newton stalled: %g steps without halving the residual %.6g psi", sinceProgress, res,
                0);
            report.stalled = true;
            break;
        }
        if (res <= tolerance) {
            // The products were updated step by step; confirm with a fresh one.
            if (!fresh) {
                a.Apply(d.data(), ad.data());
                residual(d, ad, f);
                fresh = true;
                --it;
                continue;
            }
            report.converged = true;
            break;
        }
        if (it >= settings.maxNewtonIterations) {
            Log(report, settings, "Newton iterations exhausted (%g), residual %.6g psi", it, res, 0);
            break;
        }
        for (std::size_t k = 0; k < m; ++k) {
            lambda[k] = LawTangent(laws[k], d[k]);
            rhs[k] = -f[k];
        }
        if (mg) mg->SetDiagonal(lambda);
        const double norm = std::sqrt(Dot(f, f));
        const double forcing = std::min(kMaxForcing, norm / firstNorm);
        const double target = std::max(forcing * norm, 0.3 * tolerance);
        const int cg = ConjugateGradients(a, lambda, mg, rhs, step, target, settings.maxCgIterations, work);
        report.cgIterations += cg;
        report.maxCgPerStep = std::max(report.maxCgPerStep, cg);
        ++report.newtonIterations;

        // Line search on the energy 1/2 d.A d + sum M_i(d_i) - sigma0.d along the step.
        a.Apply(step.data(), aStep.data());
        double alpha = 1.0;
        for (std::size_t k = 0; k < m; ++k)
            if (laws[k].kind == LawKind::Gob && step[k] > 0 && d[k] + step[k] >= laws[k].maxClosure)
                alpha = std::min(alpha, kFractionToLimit * (laws[k].maxClosure - d[k]) / step[k]);
        const double slope = Dot(f, step);
        const double linear = Dot(step, ad) - Dot(step, virgin);
        const double quadratic = Dot(step, aStep);
        double accepted = 0;
        for (int tries = 0; tries < 60; ++tries, alpha *= 0.5) {
            double change = alpha * linear + 0.5 * alpha * alpha * quadratic;
            for (std::size_t k = 0; k < m; ++k) {
                trial[k] = d[k] + alpha * step[k];
                trialEnergy[k] = LawEnergy(laws[k], trial[k]);
                change += trialEnergy[k] - energy[k];
            }
            if (change <= kSufficientDecrease * alpha * slope) {
                accepted = alpha;
                break;
            }
            // Near the solution the energy change drowns in rounding: a step that cuts the
            // residual is taken all the same.
            std::vector<double>& tf = rhs;
            for (std::size_t k = 0; k < m; ++k) ad[k] += alpha * aStep[k];
            residual(trial, ad, tf);
            for (std::size_t k = 0; k < m; ++k) ad[k] -= alpha * aStep[k];
            if (MaxAbs(tf) < 0.5 * res) {
                accepted = alpha;
                break;
            }
        }
        Log(report, settings, "Newton %3.0f: residual %.6g psi, CG %g, step %g", it + 1, res, cg, accepted);
        if (accepted == 0) {
            Log(report, settings, "Newton stalled: no step lowers the energy (residual %.6g psi)", res, 0, 0);
            report.stalled = true;
            break;
        }
        for (std::size_t k = 0; k < m; ++k) {
            d[k] += accepted * step[k];  // the accepted trial, bit for bit
            ad[k] += accepted * aStep[k];
        }
        std::swap(energy, trialEnergy);
        residual(d, ad, f);
        fresh = false;
    }
    Finish(laws, d, std::move(report), out);
}

SectionSolution SolveSectionDense(const SeamSection& section, const SolverSettings& settings) {
    const std::size_t n = section.CellCount();
    const std::size_t m = 2 * n;
    const std::vector<CellLaw> laws = BuildCellLaws(section);
    std::vector<double> virgin;
    VirginStress(section, virgin);
    const double tolerance = settings.tolerance * StressScale(virgin);
    std::vector<double> same, cross;
    OperatorKernels(section, n, same, cross);
    const double kappa = same[0];

    // (A d)_i summed directly.
    auto product = [&](const std::vector<double>& d, std::size_t i) {
        const std::size_t row = i / n, p = i % n;
        const double* own = d.data() + row * n;
        const double* other = d.data() + (1 - row) * n;
        double s = 0;
        for (std::size_t q = 0; q < p; ++q) s += same[p - q] * own[q] + cross[p - q] * other[q];
        for (std::size_t q = p; q < n; ++q) s += same[q - p] * own[q] + cross[q - p] * other[q];
        return s;
    };

    SolveReport report;
    std::vector<double> d;
    InitialClosure(laws, virgin, d);
    double progressMark = std::numeric_limits<double>::infinity();
    int sinceProgress = 0;
    for (int sweep = 1; sweep <= settings.maxSweeps; ++sweep) {
        double largest = 0;
        for (std::size_t i = 0; i < m; ++i) {
            const double elastic = virgin[i] - product(d, i);  // stress the rock puts on the cell
            const double res = LawStress(laws[i], d[i]) - elastic;
            largest = std::max(largest, std::abs(res));
            // The cell's own equation with the others held: m(x) = elastic + kappa (d_i - x).
            const double local = LawSolveLocal(laws[i], elastic + kappa * d[i], kappa);
            double next = d[i] + settings.relaxation * (local - d[i]);
            if (laws[i].kind == LawKind::Gob && next >= laws[i].maxClosure) next = local;
            d[i] = next;
        }
        report.sweeps = sweep;
        report.residual = largest;
        if (!std::isfinite(largest)) break;
        if (settings.keepLog && (sweep % 100 == 0 || largest <= tolerance))
            Log(report, settings, "Sweep %6.0f: residual %.6g psi", sweep, largest, 0);
        if (largest <= tolerance) {
            report.converged = true;
            break;
        }
        // Stagnation is judged every kSweepsPerCheck sweeps: SOR on these equations halves its residual
        // within a few hundred sweeps while it converges.
        if (sweep % kSweepsPerCheck != 0) continue;
        if (largest < 0.5 * progressMark) {
            progressMark = largest;
            sinceProgress = 0;
        } else if (++sinceProgress >= settings.stagnationSteps) {
            Log(report, settings, "Sweeps stalled at %g: residual %.6g psi", sweep, largest, 0);
            report.stalled = true;
            break;
        }
    }
    // The residual of the final closures.
    double largest = 0;
    for (std::size_t i = 0; i < m; ++i)
        largest = std::max(largest, std::abs(LawStress(laws[i], d[i]) - virgin[i] + product(d, i)));
    report.residual = largest;
    if (!(largest <= 10 * tolerance)) report.converged = false;
    return Finish(laws, d, std::move(report));
}

}  // namespace kesp::stress
