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
    std::size_t h = 1;
    if (size_ >= 4) {
        // The first two stages as one radix-4 pass: twiddles 1 and -i.
        for (std::size_t i = 0; i < size_; i += 4) {
            const double a0r = re[i] + re[i + 1], a0i = im[i] + im[i + 1];
            const double a1r = re[i] - re[i + 1], a1i = im[i] - im[i + 1];
            const double a2r = re[i + 2] + re[i + 3], a2i = im[i + 2] + im[i + 3];
            const double a3r = re[i + 2] - re[i + 3], a3i = im[i + 2] - im[i + 3];
            re[i] = a0r + a2r;
            im[i] = a0i + a2i;
            re[i + 2] = a0r - a2r;
            im[i + 2] = a0i - a2i;
            re[i + 1] = a1r + a3i;
            im[i + 1] = a1i - a3r;
            re[i + 3] = a1r - a3i;
            im[i + 3] = a1i + a3r;
        }
        h = 4;
    } else if (size_ == 2) {
        const double ar = re[0], ai = im[0];
        re[0] = ar + re[1];
        im[0] = ai + im[1];
        re[1] = ar - re[1];
        im[1] = ai - im[1];
        h = 2;
    }
    // Later stages two at a time (half-lengths h and 2h), so that each pass over the data does
    // the work of two.
    for (; 4 * h <= size_; h <<= 2) {
        const double* c1 = &cos_[h - 1];
        const double* s1 = &sin_[h - 1];
        const double* c2 = &cos_[2 * h - 1];
        const double* s2 = &sin_[2 * h - 1];
        for (std::size_t start = 0; start < size_; start += 4 * h) {
            double* __restrict r0 = re + start;
            double* __restrict r1 = re + start + h;
            double* __restrict r2 = re + start + 2 * h;
            double* __restrict r3 = re + start + 3 * h;
            double* __restrict i0 = im + start;
            double* __restrict i1 = im + start + h;
            double* __restrict i2 = im + start + 2 * h;
            double* __restrict i3 = im + start + 3 * h;
            for (std::size_t k = 0; k < h; ++k) {
                // Stage h: (0, 1) and (2, 3) with w1.
                const double t1r = r1[k] * c1[k] - i1[k] * s1[k], t1i = r1[k] * s1[k] + i1[k] * c1[k];
                const double t3r = r3[k] * c1[k] - i3[k] * s1[k], t3i = r3[k] * s1[k] + i3[k] * c1[k];
                const double y0r = r0[k] + t1r, y0i = i0[k] + t1i;
                const double y1r = r0[k] - t1r, y1i = i0[k] - t1i;
                const double y2r = r2[k] + t3r, y2i = i2[k] + t3i;
                const double y3r = r2[k] - t3r, y3i = i2[k] - t3i;
                // Stage 2h: (0, 2) with w2 = W(k), (1, 3) with W(k + h) = -i w2.
                const double u2r = y2r * c2[k] - y2i * s2[k], u2i = y2r * s2[k] + y2i * c2[k];
                const double w3r = c2[k + h], w3i = s2[k + h];
                const double u3r = y3r * w3r - y3i * w3i, u3i = y3r * w3i + y3i * w3r;
                r0[k] = y0r + u2r;
                i0[k] = y0i + u2i;
                r2[k] = y0r - u2r;
                i2[k] = y0i - u2i;
                r1[k] = y1r + u3r;
                i1[k] = y1i + u3i;
                r3[k] = y1r - u3r;
                i3[k] = y1i - u3i;
            }
        }
    }
    // A last single stage when the count of stages left is odd.
    if (h < size_) {
        const double* wc = &cos_[h - 1];
        const double* ws = &sin_[h - 1];
        double* __restrict ar = re;
        double* __restrict ai = im;
        double* __restrict br = re + h;
        double* __restrict bi = im + h;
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

}  // namespace kesp::stress
