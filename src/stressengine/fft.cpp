#include "stressengine/fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace kesp::stress {

Fft::Fft(std::size_t size) : size_(size) {
    if (size == 0 || (size & (size - 1)) != 0) throw std::invalid_argument("FFT size must be a power of two");
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < size) ++bits;
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
        if (i < r) {
            swaps_.push_back(i);
            swaps_.push_back(r);
        }
    }
    // Stage with half-length h uses exp(-2 pi i k / (2h)), k < h, stored from offset h - 1.
    cos_.resize(size > 1 ? size - 1 : 0);
    sin_.resize(cos_.size());
    for (std::size_t h = 1; h < size; h <<= 1)
        for (std::size_t k = 0; k < h; ++k) {
            const double angle = -std::numbers::pi * static_cast<double>(k) / static_cast<double>(h);
            cos_[h - 1 + k] = std::cos(angle);
            sin_[h - 1 + k] = std::sin(angle);
        }
}

void Fft::Forward(double* re, double* im) const {
    for (std::size_t s = 0; s < swaps_.size(); s += 2) {
        std::swap(re[swaps_[s]], re[swaps_[s + 1]]);
        std::swap(im[swaps_[s]], im[swaps_[s + 1]]);
    }
    if (size_ >= 2) {
        for (std::size_t i = 0; i < size_; i += 2) {
            const double ar = re[i], ai = im[i], br = re[i + 1], bi = im[i + 1];
            re[i] = ar + br;
            im[i] = ai + bi;
            re[i + 1] = ar - br;
            im[i + 1] = ai - bi;
        }
    }
    for (std::size_t h = 2; h < size_; h <<= 1) {
        const double* wc = &cos_[h - 1];
        const double* ws = &sin_[h - 1];
        for (std::size_t start = 0; start < size_; start += 2 * h) {
            double* ar = re + start;
            double* ai = im + start;
            double* br = ar + h;
            double* bi = ai + h;
            for (std::size_t k = 0; k < h; ++k) {
                const double tr = br[k] * wc[k] - bi[k] * ws[k];
                const double ti = br[k] * ws[k] + bi[k] * wc[k];
                br[k] = ar[k] - tr;
                bi[k] = ai[k] - ti;
                ar[k] += tr;
                ai[k] += ti;
            }
        }
    }
}

}  // namespace kesp::stress
