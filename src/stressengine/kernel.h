// Influence of a cell's closure on the vertical stress of the cells around it, and the fast
// product with the two-row operator it builds.
#pragma once

#include <cstddef>
#include <vector>

#include "stressengine/fft.h"

namespace kesp::stress {

// Vertical stress (psi, compression positive) at offset (x, y) ft from the centre of a horizontal
// cell of width c that closes by one ft, in a full plane of plane-strain modulus ePrime: the
// constant-element displacement-discontinuity solution. Closure relieves its own cell:
// InfluenceCoefficient(0, 0, c, E') = -E' / (pi c).
double InfluenceCoefficient(double x, double y, double c, double ePrime);

// InfluenceCoefficient(j c, y, c, ePrime) for j = 0 .. count - 1.
std::vector<double> KernelRow(std::size_t count, double c, double y, double ePrime);
// The same into k (its memory reused).
void KernelRow(std::size_t count, double c, double y, double ePrime, std::vector<double>& k);

// The symmetric two-row operator A = -K: (A d)_i is the stress relieved at cell i by the closures
// d of both rows (row 0 entries 0..n-1, row 1 entries n..2n-1). A depends only on the cell offset
// and on whether the two cells share a row, so it is applied with FFTs in O(n log n) time and
// O(n) memory; below a small size it is applied directly.
class TwoRowOperator {
public:
    // sameRow[j] and crossRow[j] are the coefficients of A at offset j (at least n of each).
    TwoRowOperator(std::size_t n, const std::vector<double>& sameRow, const std::vector<double>& crossRow);
    TwoRowOperator() = default;
    // Makes this the operator of n cells with the given coefficients, reusing its memory.
    void Reset(std::size_t n, const std::vector<double>& sameRow, const std::vector<double>& crossRow);

    std::size_t CellCount() const { return n_; }
    double Diagonal() const { return same_[0]; }
    double Same(std::size_t offset) const { return same_[offset]; }
    double Cross(std::size_t offset) const { return cross_[offset]; }
    // y := A x; x and y hold 2n values and must not overlap.
    void Apply(const double* x, double* y) const;

private:
    std::size_t n_ = 0;
    std::vector<double> same_, cross_;
    bool useFft_ = false;
    std::size_t size_ = 0;
    Fft fft_;  // its buffers are the work space of one product
    std::vector<double> sameSpectrum_,
        crossSpectrum_;  // frequencies 0 .. P/2, real (the kernels are even), scaled by 1 / P
    std::vector<double> sameMirror_, crossMirror_;  // summed directly: entry n - 1 + k is the coefficient at offset |k|
};

}  // namespace kesp::stress
