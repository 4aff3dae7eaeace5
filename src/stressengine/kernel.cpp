#include "stressengine/kernel.h"

#include <algorithm>
#include <numbers>

namespace kesp::stress {

namespace {

// Below this many cells per row the product is summed directly.
constexpr std::size_t kDirectProductCells = 64;

// u (u^2 + 3 y^2) / (u^2 + y^2)^2: the vertical stress, up to the factor E' / (4 pi), at offset
// (u, y) from the end of a semi-infinite unit closure.
double EdgeTerm(double u, double y) {
    const double u2 = u * u;
    const double y2 = y * y;
    const double r2 = u2 + y2;
    return u * (u2 + 3.0 * y2) / (r2 * r2);
}

}  // namespace

double InfluenceCoefficient(double x, double y, double c, double ePrime) {
    const double a = 0.5 * c;
    const double scale = ePrime / (4.0 * std::numbers::pi);
    if (y == 0.0) return scale * 2.0 * a / (x * x - a * a);  // 1/(x - a) - 1/(x + a), without cancellation
    return scale * (EdgeTerm(x - a, y) - EdgeTerm(x + a, y));
}

std::vector<double> KernelRow(std::size_t count, double c, double y, double ePrime) {
    std::vector<double> k;
    KernelRow(count, c, y, ePrime, k);
    return k;
}

void KernelRow(std::size_t count, double c, double y, double ePrime, std::vector<double>& k) {
    k.resize(count);
    for (std::size_t j = 0; j < count; ++j) k[j] = InfluenceCoefficient(static_cast<double>(j) * c, y, c, ePrime);
}

TwoRowOperator::TwoRowOperator(std::size_t n, const std::vector<double>& sameRow, const std::vector<double>& crossRow) {
    Reset(n, sameRow, crossRow);
}

void TwoRowOperator::Reset(std::size_t n, const std::vector<double>& sameRow, const std::vector<double>& crossRow) {
    n_ = n;
    same_.assign(sameRow.begin(), sameRow.begin() + static_cast<std::ptrdiff_t>(n));
    cross_.assign(crossRow.begin(), crossRow.begin() + static_cast<std::ptrdiff_t>(n));
    useFft_ = n > kDirectProductCells;
    size_ = 0;
    sameSpectrum_.clear();
    crossSpectrum_.clear();
    sameMirror_.clear();
    crossMirror_.clear();
    if (!useFft_) {
        sameMirror_.resize(2 * n - 1);
        crossMirror_.resize(2 * n - 1);
        for (std::size_t j = 0; j < n; ++j) {
            sameMirror_[n - 1 + j] = sameMirror_[n - 1 - j] = same_[j];
            crossMirror_[n - 1 + j] = crossMirror_[n - 1 - j] = cross_[j];
        }
        return;
    }
    // A circulant of size P >= 2n - 1 embeds each symmetric Toeplitz block: c_j = c_{P-j} = a_j.
    size_ = Fft::GoodSize(2 * n - 1);
    fft_.Reset(size_);
    double* rows = fft_.Real();  // all zero after Reset
    for (std::size_t r = 0; r < 2; ++r) {
        const std::vector<double>& a = r == 0 ? same_ : cross_;
        double* c = rows + r * size_;
        for (std::size_t j = 0; j < n; ++j) c[j] = a[j];
        for (std::size_t j = 1; j < n; ++j) c[size_ - j] = a[j];
    }
    fft_.Forward();
    // The spectrum of an even sequence is real; 1 / P is the backward transform's scale.
    const std::size_t m = fft_.SpectrumSize();
    sameSpectrum_.resize(m);
    crossSpectrum_.resize(m);
    for (std::size_t f = 0; f < m; ++f) {
        sameSpectrum_[f] = fft_.Spectrum()[f].real() / static_cast<double>(size_);
        crossSpectrum_[f] = fft_.Spectrum()[m + f].real() / static_cast<double>(size_);
    }
    // From here on the input rows' padding stays zero: Apply writes only their first n values.
    std::fill(rows, rows + 2 * size_, 0.0);
}

void TwoRowOperator::Apply(const double* x, double* y) const {
    const std::size_t n = n_;
    const double* x0 = x;
    const double* x1 = x + n;
    if (!useFft_) {
        // Each output summed over j in ascending order, as (a x0_j + b x1_j) added to the sum so
        // far; the outputs are swept together for each j (a loop the compiler vectorizes).
        double* y0 = y;
        double* y1 = y + n;
        std::fill(y, y + 2 * n, 0.0);
        for (std::size_t j = 0; j < n; ++j) {
            const double* s = sameMirror_.data() + (n - 1 - j);  // s[i]: offset |i - j|
            const double* c = crossMirror_.data() + (n - 1 - j);
            const double u = x0[j], v = x1[j];
            std::size_t i = 0;
            for (; i + 2 <= n; i += 2) {
                const double sa = s[i], sb = s[i + 1], ca = c[i], cb = c[i + 1];
                const double ya = y0[i], yb = y0[i + 1], za = y1[i], zb = y1[i + 1];
                y0[i] = ya + (sa * u + ca * v);
                y0[i + 1] = yb + (sb * u + cb * v);
                y1[i] = za + (ca * u + sa * v);
                y1[i + 1] = zb + (cb * u + sb * v);
            }
            if (i < n) {
                y0[i] += s[i] * u + c[i] * v;
                y1[i] += c[i] * u + s[i] * v;
            }
        }
        return;
    }
    // Both rows zero padded to P, transformed; with S and C the real spectra of the same-row and
    // cross-row blocks, row 0 of the product is S X0 + C X1 and row 1 is C X0 + S X1.
    double* r0 = fft_.Real();
    double* r1 = r0 + size_;
    std::copy(x0, x0 + n, r0);
    std::copy(x1, x1 + n, r1);
    fft_.Forward();
    const std::size_t m = fft_.SpectrumSize();
    double* z0 = reinterpret_cast<double*>(fft_.Spectrum());
    double* z1 = z0 + 2 * m;
    const double* s = sameSpectrum_.data();
    const double* c = crossSpectrum_.data();
    for (std::size_t f = 0; f < m; ++f) {  // all loads before the stores: the compiler pairs the lanes
        const double a0 = z0[2 * f], b0 = z0[2 * f + 1], a1 = z1[2 * f], b1 = z1[2 * f + 1];
        const double sf = s[f], cf = c[f];
        const double real0 = sf * a0 + cf * a1, imag0 = sf * b0 + cf * b1;
        const double real1 = cf * a0 + sf * a1, imag1 = cf * b0 + sf * b1;
        z0[2 * f] = real0;
        z0[2 * f + 1] = imag0;
        z1[2 * f] = real1;
        z1[2 * f + 1] = imag1;
    }
    fft_.Backward();
    const double* out = fft_.Output();
    std::copy(out, out + n, y);
    std::copy(out + size_, out + size_ + n, y + n);
}

}  // namespace kesp::stress
