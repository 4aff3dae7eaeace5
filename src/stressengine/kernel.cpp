#include "stressengine/kernel.h"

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
    if (y == 0.0) return scale * 2.0 * a / (x * x - a * a);   // 1/(x - a) - 1/(x + a), without cancellation
    return scale * (EdgeTerm(x - a, y) - EdgeTerm(x + a, y));
}

std::vector<double> KernelRow(std::size_t count, double c, double y, double ePrime) {
    std::vector<double> k(count);
    for (std::size_t j = 0; j < count; ++j) k[j] = InfluenceCoefficient(static_cast<double>(j) * c, y, c, ePrime);
    return k;
}

TwoRowOperator::TwoRowOperator(std::size_t n, const std::vector<double>& sameRow, const std::vector<double>& crossRow)
    : n_(n), same_(sameRow.begin(), sameRow.begin() + static_cast<std::ptrdiff_t>(n)),
      cross_(crossRow.begin(), crossRow.begin() + static_cast<std::ptrdiff_t>(n)) {
    useFft_ = n > kDirectProductCells;
    if (!useFft_) return;
    size_ = 1;
    while (size_ < 2 * n) size_ <<= 1;
    fft_ = Fft(size_);
    re_.assign(size_, 0.0);
    im_.assign(size_, 0.0);
    // The circulant that embeds each symmetric Toeplitz block: c_j = c_{P-j} = a_j.
    auto spectrum = [&](const std::vector<double>& a) {
        std::vector<double> re(size_, 0.0), im(size_, 0.0);
        for (std::size_t j = 0; j < n; ++j) re[j] = a[j];
        for (std::size_t j = 1; j < n; ++j) re[size_ - j] = a[j];
        fft_.ForwardToBitReversed(re.data(), im.data());
        for (double& v : re) v /= static_cast<double>(size_);   // the inverse transform's scale
        return re;
    };
    sameSpectrum_ = spectrum(same_);
    crossSpectrum_ = spectrum(cross_);
    // Spectra stay in bit-reversed order: the partner of position p holds frequency P - f.
    partner_.resize(size_);
    for (std::size_t p = 0; p < size_; ++p)
        partner_[p] = static_cast<std::uint32_t>(fft_.Reversed((size_ - fft_.Reversed(p)) & (size_ - 1)));
}

void TwoRowOperator::Apply(const double* x, double* y) const {
    const std::size_t n = n_;
    const double* x0 = x;
    const double* x1 = x + n;
    if (!useFft_) {
        for (std::size_t i = 0; i < n; ++i) {
            double s0 = 0, s1 = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const std::size_t o = i > j ? i - j : j - i;
                s0 += same_[o] * x0[j] + cross_[o] * x1[j];
                s1 += cross_[o] * x0[j] + same_[o] * x1[j];
            }
            y[i] = s0;
            y[n + i] = s1;
        }
        return;
    }
    // z = x0 + i x1; with Z its transform, W_f = S_f Z_f + i C_f conj(Z_{P-f}) transforms back to
    // (A x)_0 + i (A x)_1, S and C the real spectra of the same-row and cross-row blocks.
    double* re = re_.data();
    double* im = im_.data();
    for (std::size_t j = 0; j < n; ++j) {
        re[j] = x0[j];
        im[j] = x1[j];
    }
    for (std::size_t j = n; j < size_; ++j) re[j] = im[j] = 0.0;
    fft_.ForwardToBitReversed(re, im);
    for (std::size_t f = 0; f < size_; ++f) {
        const std::size_t g = partner_[f];
        if (g < f) continue;   // done with its partner
        const double s = sameSpectrum_[f], c = crossSpectrum_[f];
        const double a = re[f], b = im[f];
        if (g == f) {
            re[f] = s * a + c * b;
            im[f] = s * b + c * a;
            continue;
        }
        const double cr = re[g], ci = im[g];
        re[f] = s * a + c * ci;
        im[f] = s * b + c * cr;
        re[g] = s * cr + c * b;
        im[g] = s * ci + c * a;
    }
    fft_.InverseFromBitReversed(re, im);
    for (std::size_t j = 0; j < n; ++j) {
        y[j] = re[j];
        y[n + j] = im[j];
    }
}

}  // namespace kesp::stress
