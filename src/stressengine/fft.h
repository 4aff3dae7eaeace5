// A complex fast Fourier transform of power-of-two size on split real and imaginary arrays.
#pragma once

#include <cstddef>
#include <vector>

namespace kesp::stress {

class Fft {
public:
    Fft() = default;
    explicit Fft(std::size_t size);   // size: a power of two, at least 1

    std::size_t Size() const { return size_; }
    // In place: X_k = sum_j x_j exp(-2 pi i j k / size).
    void Forward(double* re, double* im) const;
    // In place, unscaled: x_j = sum_k X_k exp(+2 pi i j k / size).
    void Inverse(double* re, double* im) const { Forward(im, re); }

private:
    std::size_t size_ = 0;
    std::vector<std::size_t> swaps_;        // pairs (i, j), i < j, of the bit-reversal permutation
    std::vector<double> cos_, sin_;         // twiddles of every stage, stage after stage
};

}  // namespace kesp::stress
