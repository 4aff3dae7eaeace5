// Real-to-complex discrete Fourier transforms of two rows at once, forward and backward, on
// buffers of their own, computed by FFTW. The forward transform reads Real() and leaves it as it
// was; the backward one writes Output(), so samples that stay zero (padding) are written once. Each size is planned once per process (FFTW_ESTIMATE,
// under a lock: FFTW's planner is not thread-safe) and the plan kept; transforms of different
// objects run on any threads at once.
#pragma once

#include <complex>
#include <cstddef>

namespace kesp::stress {

class Fft {
public:
    Fft() = default;
    explicit Fft(std::size_t size);  // points per row, at least 2; sizes of the factors 2, 3, 5 and 7 are fastest
    ~Fft();
    Fft(Fft&& other) noexcept;
    Fft& operator=(Fft&& other) noexcept;
    Fft(const Fft&) = delete;
    Fft& operator=(const Fft&) = delete;

    std::size_t Size() const { return size_; }
    std::size_t SpectrumSize() const { return size_ / 2 + 1; }
    // Row r's samples: Real() + r Size(), Size() values each.
    double* Real() const { return real_; }
    // Row r's spectrum: Spectrum() + r SpectrumSize(), frequencies 0 .. Size() / 2.
    std::complex<double>* Spectrum() const { return spectrum_; }
    // Row r's samples of the backward transform: Output() + r Size().
    const double* Output() const { return output_; }
    // Real() to Spectrum(): X_k = sum_j x_j exp(-2 pi i j k / size) for both rows; Real() is kept.
    void Forward() const;
    // Spectrum() to Output(), unscaled (size times the inverse transform); overwrites Spectrum().
    void Backward() const;

    // Makes this a transform of the given size with Real() all zero, keeping the buffers when
    // they are large enough (a smaller size uses the front of each).
    void Reset(std::size_t size);

    // The smallest size at least n whose only prime factors are 2, 3, 5 and 7.
    static std::size_t GoodSize(std::size_t n);

private:
    void Release();

    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // points per row the buffers hold
    double* real_ = nullptr;
    std::complex<double>* spectrum_ = nullptr;
    double* output_ = nullptr;
    void* forward_ = nullptr;   // fftw_plan, shared by every object of this size
    void* backward_ = nullptr;  // fftw_plan
};

}  // namespace kesp::stress
