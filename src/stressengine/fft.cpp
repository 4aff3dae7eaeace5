#include "stressengine/fft.h"

#include <fftw3.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace kesp::stress {

namespace {

fftw_complex* Raw(std::complex<double>* p) { return reinterpret_cast<fftw_complex*>(p); }

struct PlanPair {
    fftw_plan forward = nullptr;   // two rows, real to half spectrum
    fftw_plan backward = nullptr;  // two half spectra back to real rows
};

// The plans of one size. FFTW's planner keeps shared tables and is not thread-safe, and making a
// plan costs more than a whole small solve, so every size is planned once per process under this
// lock and the plan is kept for good. Plans are applied with the new-array functions to each
// object's own buffers (fftw_malloc'd like the planning arrays, so of the same alignment). With
// FFTW_ESTIMATE a size always gets the same plan, so the numbers never depend on what ran before.
PlanPair PlansFor(std::size_t size) {
    static std::mutex lock;
    // Never destroyed: the plans stay valid until the process ends, whatever other static objects
    // still run transforms while they are destroyed.
    static auto* const plans = new std::map<std::size_t, PlanPair>;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = plans->find(size);
    if (found != plans->end()) return found->second;
    const int n = static_cast<int>(size), m = static_cast<int>(size / 2 + 1);
    double* real = static_cast<double*>(fftw_malloc(sizeof(double) * 2 * size));
    auto* spectrum = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * 2 * static_cast<std::size_t>(m)));
    PlanPair p;
    if (real && spectrum) {
        p.forward = fftw_plan_many_dft_r2c(1, &n, 2, real, nullptr, 1, n, spectrum, nullptr, 1, m, FFTW_ESTIMATE);
        p.backward = fftw_plan_many_dft_c2r(1, &n, 2, spectrum, nullptr, 1, m, real, nullptr, 1, n, FFTW_ESTIMATE);
    }
    fftw_free(real);
    fftw_free(spectrum);
    if (!p.forward || !p.backward) throw std::bad_alloc();
    plans->emplace(size, p);
    return p;
}

}  // namespace

Fft::Fft(std::size_t size) { Reset(size); }

void Fft::Reset(std::size_t size) {
    if (size < 2) {
        Release();
        return;
    }
    const PlanPair plans = PlansFor(size);
    if (size > capacity_) {
        Release();
        const std::size_t spectrum = size / 2 + 1;
        real_ = static_cast<double*>(fftw_malloc(sizeof(double) * 2 * size));
        spectrum_ = static_cast<std::complex<double>*>(fftw_malloc(sizeof(std::complex<double>) * 2 * spectrum));
        output_ = static_cast<double*>(fftw_malloc(sizeof(double) * 2 * size));
        if (!real_ || !spectrum_ || !output_) {
            Release();
            throw std::bad_alloc();
        }
        capacity_ = size;
    }
    size_ = size;
    forward_ = plans.forward;
    backward_ = plans.backward;
    std::fill(real_, real_ + 2 * size, 0.0);  // the spectrum and output are written before they are read
}

Fft::~Fft() { Release(); }

Fft::Fft(Fft&& other) noexcept
    : size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      real_(std::exchange(other.real_, nullptr)),
      spectrum_(std::exchange(other.spectrum_, nullptr)),
      output_(std::exchange(other.output_, nullptr)),
      forward_(std::exchange(other.forward_, nullptr)),
      backward_(std::exchange(other.backward_, nullptr)) {}

Fft& Fft::operator=(Fft&& other) noexcept {
    if (this != &other) {
        Release();
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        real_ = std::exchange(other.real_, nullptr);
        spectrum_ = std::exchange(other.spectrum_, nullptr);
        output_ = std::exchange(other.output_, nullptr);
        forward_ = std::exchange(other.forward_, nullptr);
        backward_ = std::exchange(other.backward_, nullptr);
    }
    return *this;
}

void Fft::Release() {
    forward_ = backward_ = nullptr;  // the plans are kept for the process
    if (real_) fftw_free(real_);
    if (spectrum_) fftw_free(spectrum_);
    if (output_) fftw_free(output_);
    real_ = nullptr;
    spectrum_ = nullptr;
    output_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

void Fft::Forward() const { fftw_execute_dft_r2c(static_cast<fftw_plan>(forward_), real_, Raw(spectrum_)); }

void Fft::Backward() const { fftw_execute_dft_c2r(static_cast<fftw_plan>(backward_), Raw(spectrum_), output_); }

std::size_t Fft::GoodSize(std::size_t n) {
    for (std::size_t m = n < 1 ? 1 : n;; ++m) {
        std::size_t r = m;
        for (std::size_t p : {2u, 3u, 5u, 7u})
            while (r % p == 0) r /= p;
        if (r == 1) return m;
    }
}

}  // namespace kesp::stress
