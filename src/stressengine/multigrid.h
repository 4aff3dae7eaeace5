// Multigrid V-cycle for A + diag(lambda), A the two-row operator: cells are aggregated in pairs
// within each row, so the Galerkin coarse operator of a Toeplitz block is again Toeplitz (kernel
// a(2m-1) + 2 a(2m) + a(2m+1)) and every level is applied with FFTs. Damped 2 x 2 point-block
// Jacobi smoothing (each cell together with the cell of the other row at its place), a Cholesky
// solve on the coarsest level. The cycle is symmetric and positive definite, so it
// serves as the conjugate-gradient preconditioner.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "stressengine/kernel.h"

namespace kesp::stress {

class MultigridCycle {
public:
    // fine is the level-0 operator on n cells per row; sameExt and crossExt its coefficients,
    // computed far enough past n for the coarse kernels (see KernelLengthFor).
    MultigridCycle(const TwoRowOperator& fine, const std::vector<double>& sameExt, const std::vector<double>& crossExt);
    // Makes this the cycle of another fine operator, reusing the levels' memory.
    void Reset(const TwoRowOperator& fine, const std::vector<double>& sameExt, const std::vector<double>& crossExt);

    // How many coefficients past offset 0 the constructor needs for n cells per row.
    static std::size_t KernelLengthFor(std::size_t n);

    // The nonnegative diagonal added to A on the finest level (2n values).
    void SetDiagonal(const std::vector<double>& lambda);
    // z := M^-1 r (2n values each).
    void Apply(const double* r, double* z);

    std::size_t LevelCount() const { return levels_.size(); }

private:
    struct Level {
        std::size_t n = 0;
        const TwoRowOperator* op = nullptr;
        std::unique_ptr<TwoRowOperator> owned;
        std::vector<double> lambda, r, x, work;   // r, x: coarse levels only
        std::vector<double> inv00, inv01, inv11;  // inverse of each cell's 2 x 2 block
    };
    // x := the cycle of level l applied to r (x, r: 2 n values of the level, not overlapping).
    void Cycle(std::size_t l, const double* r, double* x);

    std::vector<Level> levels_;
    std::vector<double> same_, cross_;  // the kernels of the level being built
    std::vector<double> coarseFactor_;  // Cholesky factor of the coarsest level, row-major lower triangle
};

}  // namespace kesp::stress
