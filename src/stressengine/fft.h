// A complex fast Fourier transform of power-of-two size on split real and imaginary arrays. The
// forward transform leaves the spectrum in bit-reversed order and the inverse takes it so, which
// spares both permutations when a spectrum is only multiplied pointwise between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesp::stress {

class Fft {
public:
    Fft() = default;
    explicit Fft(std::size_t size);   // size: a power of two, at least 1

    std::size_t Size() const { return size_; }
    // In place: X_k = sum_j x_j exp(-2 pi i j k / size), X_k left at position Reversed(k).
    void ForwardToBitReversed(double* re, double* im) const;
    // In place, unscaled, from a spectrum in bit-reversed order: x_j = sum_k X_k exp(+2 pi i j k / size).
    void InverseFromBitReversed(double* re, double* im) const { Butterflies(im, re); }
    // The position of index i in bit-reversed order (and back).
    std::size_t Reversed(std::size_t i) const { return reversed_[i]; }

private:
    // Decimation-in-time stages on bit-reversed input (natural output), forward direction.
    void Butterflies(double* re, double* im) const;

    std::size_t size_ = 0;
    std::vector<std::uint32_t> reversed_;
    std::vector<double> cos_, sin_;   // twiddles of every stage, stage after stage
};

}  // namespace kesp::stress
