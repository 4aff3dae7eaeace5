#include "stressengine/fft.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kesp::stress {

namespace {

// The 2-point transform of positions 0 and 1, in place.
void TwoPoint(double* re, double* im) {
    const double ar = re[0], ai = im[0];
    re[0] = ar + re[1];
    im[0] = ai + im[1];
    re[1] = ar - re[1];
    im[1] = ai - im[1];
}

// The 4-point transform of the samples x_k at positions in[k], X_k written to positions out[k].
void FourPoint(double* re, double* im, const std::array<int, 4>& in, const std::array<int, 4>& out) {
    const double x0r = re[in[0]], x0i = im[in[0]], x1r = re[in[1]], x1i = im[in[1]];
    const double x2r = re[in[2]], x2i = im[in[2]], x3r = re[in[3]], x3i = im[in[3]];
    const double s02r = x0r + x2r, s02i = x0i + x2i, d02r = x0r - x2r, d02i = x0i - x2i;
    const double s13r = x1r + x3r, s13i = x1i + x3i, d13r = x1r - x3r, d13i = x1i - x3i;
    re[out[0]] = s02r + s13r;
    im[out[0]] = s02i + s13i;
    re[out[2]] = s02r - s13r;
    im[out[2]] = s02i - s13i;
    re[out[1]] = d02r + d13i;   // d02 - i d13
    im[out[1]] = d02i - d13r;
    re[out[3]] = d02r - d13i;   // d02 + i d13
    im[out[3]] = d02i + d13r;
}

}  // namespace

Fft::Fft(std::size_t size) : size_(size) {
    if (size == 0 || (size & (size - 1)) != 0) throw std::invalid_argument("FFT size must be a power of two");
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < size) ++bits;
    reversed_.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
        reversed_[i] = static_cast<std::uint32_t>(r);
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

void Fft::Butterflies(double* re, double* im) const {
    std::size_t h = 1;
    if (size_ >= 4) {
        // The first two stages as one 4-point pass on samples in bit-reversed order.
        for (std::size_t i = 0; i < size_; i += 4) FourPoint(re + i, im + i, {0, 2, 1, 3}, {0, 1, 2, 3});
        h = 4;
    } else if (size_ == 2) {
        TwoPoint(re, im);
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

void Fft::ForwardToBitReversed(double* re, double* im) const {
    // Decimation in frequency: stages of half-length size/2 down to 1, two per pass where it can.
    std::size_t half = size_ / 2;
    for (; half >= 8; half >>= 2) {
        const std::size_t h = half / 2;   // the pair (2h, h)
        const double* c2 = &cos_[2 * h - 1];
        const double* s2 = &sin_[2 * h - 1];
        const double* c1 = &cos_[h - 1];
        const double* s1 = &sin_[h - 1];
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
                // Stage 2h: (0, 2) with W(k), (1, 3) with W(k + h).
                const double y0r = r0[k] + r2[k], y0i = i0[k] + i2[k];
                const double d2r = r0[k] - r2[k], d2i = i0[k] - i2[k];
                const double y1r = r1[k] + r3[k], y1i = i1[k] + i3[k];
                const double d3r = r1[k] - r3[k], d3i = i1[k] - i3[k];
                const double y2r = d2r * c2[k] - d2i * s2[k], y2i = d2r * s2[k] + d2i * c2[k];
                const double y3r = d3r * c2[k + h] - d3i * s2[k + h], y3i = d3r * s2[k + h] + d3i * c2[k + h];
                // Stage h: (0, 1) and (2, 3) with w(k).
                const double e1r = y0r - y1r, e1i = y0i - y1i;
                const double e3r = y2r - y3r, e3i = y2i - y3i;
                r0[k] = y0r + y1r;
                i0[k] = y0i + y1i;
                r1[k] = e1r * c1[k] - e1i * s1[k];
                i1[k] = e1r * s1[k] + e1i * c1[k];
                r2[k] = y2r + y3r;
                i2[k] = y2i + y3i;
                r3[k] = e3r * c1[k] - e3i * s1[k];
                i3[k] = e3r * s1[k] + e3i * c1[k];
            }
        }
    }
    if (half == 4) {   // one stage of half-length 4 left before the last two
        for (std::size_t start = 0; start < size_; start += 8)
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t a = start + k, b = a + 4;
                const double dr = re[a] - re[b], di = im[a] - im[b];
                re[a] += re[b];
                im[a] += im[b];
                re[b] = dr * cos_[3 + k] - di * sin_[3 + k];
                im[b] = dr * sin_[3 + k] + di * cos_[3 + k];
            }
        half = 2;
    }
    if (half == 2) {   // the last two stages as one 4-point pass, results in bit-reversed order
        for (std::size_t i = 0; i < size_; i += 4) FourPoint(re + i, im + i, {0, 1, 2, 3}, {0, 2, 1, 3});
    } else if (half == 1) {
        TwoPoint(re, im);
    }
}

}  // namespace kesp::stress
