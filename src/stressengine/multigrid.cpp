/*
 * Builds a hierarchy of two-row operators by halving each row's cell count until a row has at most
 * 16 cells, and applies one V-cycle of that hierarchy to a residual. Reset builds the levels and
 * their kernels; SetDiagonal must follow before Apply, since it carries lambda down the levels,
 * inverts each cell's 2 x 2 block and factors the coarsest matrix. Apply recurses level by level:
 * damped block Jacobi from zero, residual restricted by summing cell pairs, coarse correction
 * copied back to both cells of each pair, then one more damped sweep. Level 0 borrows the caller's
 * operator and vectors; coarser levels own theirs.
 */
#include "stressengine/multigrid.h"

#include <cmath>

namespace kesp::stress {

namespace {

// Levels are halved until a row has at most this many cells; that level is solved directly.
constexpr std::size_t kCoarsestCells = 16;
// Damping of the block Jacobi smoother.
constexpr double kBlockJacobiDamping = 0.6;

// Counts halvings with rounding up, matching Reset's n = (n + 1) / 2. For example n = 100 gives
// 50, 25, 13: three coarse levels, four in all.
std::size_t CoarseLevels(std::size_t n) {
    std::size_t levels = 0;
    while (n > kCoarsestCells) {
        n = (n + 1) / 2;
        ++levels;
    }
    return levels;
}

// Galerkin kernel of pairwise aggregation: a_c(m) = a(2m-1) + 2 a(2m) + a(2m+1), a(-1) = a(1);
// in place (c(m) reads only entries from m on).
void CoarsenKernel(std::vector<double>& a) {
    // Each coarsening halves the kernel's length, so the input must be long enough for every level
    // below to keep at least its own n coefficients.
    const std::size_t count = a.size() / 2;
    for (std::size_t m = 0; m < count; ++m) {
        const double left = m == 0 ? a[1] : a[2 * m - 1];
        a[m] = left + 2.0 * a[2 * m] + a[2 * m + 1];
    }
    a.resize(count);
}

}  // namespace

// Adds room for the repeated halvings of the kernel. For example n = 100 has three coarse levels:
// 100 + 32 + 4 = 136.
std::size_t MultigridCycle::KernelLengthFor(std::size_t n) { return n + (std::size_t{4} << CoarseLevels(n)) + 4; }

MultigridCycle::MultigridCycle(const TwoRowOperator& fine, const std::vector<double>& sameExt,
                               const std::vector<double>& crossExt) {
    Reset(fine, sameExt, crossExt);
}

void MultigridCycle::Reset(const TwoRowOperator& fine, const std::vector<double>& sameExt,
                           const std::vector<double>& crossExt) {
    std::size_t n = fine.CellCount();
    const std::size_t coarse = CoarseLevels(n);
    // Existing levels are kept, so their owned operators and buffers are reused on a later Reset.
    levels_.resize(coarse + 1);
    same_.assign(sameExt.begin(), sameExt.end());
    cross_.assign(crossExt.begin(), crossExt.end());
    for (std::size_t l = 0; l <= coarse; ++l) {
        Level& level = levels_[l];
        level.n = n;
        if (l == 0) {
            level.op = &fine;
            level.owned.reset();
        } else {
            // The kernels are coarsened before each coarse level is set up, so level l uses
            // coefficients aggregated l times.
            CoarsenKernel(same_);
            CoarsenKernel(cross_);
            if (!level.owned) level.owned = std::make_unique<TwoRowOperator>();
            level.owned->Reset(n, same_, cross_);
            level.op = level.owned.get();
        }
        level.lambda.assign(2 * n, 0.0);
        level.inv00.assign(n, 0.0);
        level.inv01.assign(n, 0.0);
        level.inv11.assign(n, 0.0);
        if (l > 0) {  // the finest level works on the caller's vectors
            level.r.assign(2 * n, 0.0);
            level.x.assign(2 * n, 0.0);
        }
        level.work.assign(2 * n, 0.0);
        // With odd n the last coarse cell stands for one fine cell only.
        n = (n + 1) / 2;
    }
}

void MultigridCycle::SetDiagonal(const std::vector<double>& lambda) {
    levels_[0].lambda = lambda;
    for (std::size_t l = 0; l < levels_.size(); ++l) {
        Level& level = levels_[l];
        const std::size_t n = level.n;
        if (l > 0) {
            const Level& finer = levels_[l - 1];
            for (std::size_t row = 0; row < 2; ++row)
                for (std::size_t i = 0; i < n; ++i) {
                    const std::size_t f = 2 * i;
                    // The Galerkin diagonal of pairwise aggregation: the sum of the pair's
                    // lambdas, or the lone cell's own lambda at the end of an odd row.
                    double v = finer.lambda[row * finer.n + f];
                    if (f + 1 < finer.n) v += finer.lambda[row * finer.n + f + 1];
                    level.lambda[row * n + i] = v;
                }
        }
        // Each cell's block couples it with the cell of the other row at its place.
        const double diagonal = level.op->Diagonal(), coupling = level.op->Cross(0);
        for (std::size_t i = 0; i < n; ++i) {
            const double b00 = diagonal + level.lambda[i], b11 = diagonal + level.lambda[n + i];
            // The block [[b00, coupling], [coupling, b11]] is inverted by its explicit formula.
            // Each of the two rows gets its own lambda, but both share the operator's diagonal and
            // cross term at offset 0.
            const double det = b00 * b11 - coupling * coupling;
            level.inv00[i] = b11 / det;
            level.inv01[i] = -coupling / det;
            level.inv11[i] = b00 / det;
        }
    }
    // Cholesky factor of the coarsest level's matrix.
    const Level& last = levels_.back();
    const std::size_t n = last.n, m = 2 * n;
    coarseFactor_.assign(m * m, 0.0);
    auto entry = [&](std::size_t i, std::size_t j) {
        const std::size_t ri = i / n, ci = i % n, rj = j / n, cj = j % n;
        const std::size_t o = ci > cj ? ci - cj : cj - ci;
        double v = ri == rj ? last.op->Same(o) : last.op->Cross(o);
        if (i == j) v += last.lambda[i];
        return v;
    };
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            double s = entry(i, j);
            for (std::size_t k = 0; k < j; ++k) s -= coarseFactor_[i * m + k] * coarseFactor_[j * m + k];
            // A pivot that is not positive is replaced by 1e-300, so the factorisation still runs
            // to its end.
            if (i == j) coarseFactor_[i * m + i] = std::sqrt(s > 0 ? s : 1e-300);
            else coarseFactor_[i * m + j] = s / coarseFactor_[j * m + j];
        }
}

void MultigridCycle::Apply(const double* r, double* z) { Cycle(0, r, z); }

void MultigridCycle::Cycle(std::size_t l, const double* r, double* x) {
    Level& level = levels_[l];
    const std::size_t n = level.n, m = 2 * n;
    // Forward substitution with the factor L, then back substitution with its transpose, both in
    // place in x.
    if (l + 1 == levels_.size()) {
        for (std::size_t i = 0; i < m; ++i) {
            double s = r[i];
            for (std::size_t k = 0; k < i; ++k) s -= coarseFactor_[i * m + k] * x[k];
            x[i] = s / coarseFactor_[i * m + i];
        }
        for (std::size_t i = m; i-- > 0;) {
            double s = x[i];
            for (std::size_t k = i + 1; k < m; ++k) s -= coarseFactor_[k * m + i] * x[k];
            x[i] = s / coarseFactor_[i * m + i];
        }
        return;
    }
    const double* lambda = level.lambda.data();
    double* ax = level.work.data();
    const double *inv00 = level.inv00.data(), *inv01 = level.inv01.data(), *inv11 = level.inv11.data();
    // Pre-smoothing from zero (0 + the smoother's correction, as a sweep from x = 0 gives it).
    for (std::size_t i = 0; i < n; ++i) {
        const double r0 = r[i], r1 = r[n + i];
        x[i] = 0.0 + kBlockJacobiDamping * (inv00[i] * r0 + inv01[i] * r1);
        x[n + i] = 0.0 + kBlockJacobiDamping * (inv01[i] * r0 + inv11[i] * r1);
    }
    // The residual r - (A + lambda) x, summed over each pair of a row (restriction).
    level.op->Apply(x, ax);
    auto residual = [&](std::size_t k) { return r[k] - ax[k] - lambda[k] * x[k]; };
    Level& coarse = levels_[l + 1];
    const std::size_t nc = coarse.n;
    // Summing each pair is the transpose of the piecewise-constant prolongation below, which keeps
    // the coarse problem the Galerkin one.
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t i = 0; i < nc; ++i) {
            const std::size_t f = row * n + 2 * i;
            double v = residual(f);
            if (2 * i + 1 < n) v += residual(f + 1);
            coarse.r[row * nc + i] = v;
        }
    Cycle(l + 1, coarse.r.data(), coarse.x.data());
    // Prolongation: each coarse value back to both cells of its pair.
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t i = 0; i < n; ++i) x[row * n + i] += coarse.x[row * nc + i / 2];
    // Post-smoothing on the residual.
    level.op->Apply(x, ax);
    for (std::size_t i = 0; i < n; ++i) {
        const double r0 = residual(i), r1 = residual(n + i);
        x[i] += kBlockJacobiDamping * (inv00[i] * r0 + inv01[i] * r1);
        x[n + i] += kBlockJacobiDamping * (inv01[i] * r0 + inv11[i] * r1);
    }
}

}  // namespace kesp::stress
