/*
 * Provides the pillar-mechanics formulas the engines share: strength scaling, abutment angles,
 * extents and loads, the pressure arch share, barrier strength, multiple-seam stage stress, the
 * automatic arch factor, and stability-factor rounding. Every function computes from its arguments
 * alone, except the rounding overload that reads the settings. Several intermediate values are
 * narrowed to float before use, so results carry float precision at those steps.
 */
#include "engines/pillar_mechanics.h"

#include <cmath>

#include "core/numtext.h"
#include "core/settings.h"

namespace kesp {

double InSituStrength(double coalStrength, std::int16_t units) {
    return units == 1 ? coalStrength * 1000 : coalStrength * 144;
}

// An angle of 90 or more is clamped to MaxAbutmentAngleRad so that its tangent stays finite.
double AbutmentAngleToRad(double degrees) { return degrees >= 90 ? MaxAbutmentAngleRad : degrees * DegToRad; }

double PillarLengthFor(double xcutSpacing, double entryWidth, double angleDeg) {
    // The entry width serves for both entries of the angled pillar.
    return AngledPillarGeometry(xcutSpacing, entryWidth, entryWidth, angleDeg * DegToRad).LengthA;
}

double AbutmentExtent(double depth, std::int16_t units) {
    if (units == 1) {
        // A metric depth goes to feet through a float, the root is taken in feet, and the result
        // returns to metres.
        const float depthFt = static_cast<float>(depth * FtPerM);
        return 9.3 * std::sqrt(static_cast<double>(depthFt)) / FtPerM;
    }
    return 9.3 * std::sqrt(depth);
}

double RFactor(double extentD, double x) {
    // For example, D 100 and x 50 give 1 − 0.5³ = 0.875. Past x = 2D the cube turns negative, r
    // exceeds 1, and it is capped at 1.
    const double r = 1 - std::pow((extentD - x) / extentD, 3);
    return r > 1 ? 1.0 : r;
}

double UnitAbutmentLoad(double unitWeight, double depth, double gobExtent, double tanAngle) {
    // A gob wider than 2·depth·tan gives the full load γd²tan/2. Otherwise the load is the partial
    // form, which equals the full form at that boundary. For example, depth 100, tan 0.5 and
    // extent 300 take the first branch, giving 2500γ.
    if (gobExtent / 2 > depth * tanAngle) return unitWeight * std::pow(depth, 2) * tanAngle / 2;
    return unitWeight * (depth * gobExtent / 2 - std::pow(gobExtent, 2) / (8 * tanAngle));
}

FrontAbutment FrontAbutmentLoad(double wg, double p, double h, double tanAngle, double r, double g) {
    FrontAbutment f;
    const double t = h * tanAngle;
    // Three shapes: both widths reach twice h·tan; the gob is at least as wide as the panel; or
    // the narrow-gob case, which sets NarrowGob.
    if (wg / 2 >= t && p / 2 >= t) {
        const double middle = (wg - 2 * t) * h * t / 2 * g;
        const double corner = t * h * t / 3 * g;
        f.Load = (2 * corner + middle) * r;
        f.RemnantLength = t;
    } else if (wg >= p) {
        // The half panel width limits how far the abutment reaches; hb is the height below that
        // reach.
        const double hb = h - (p / 2) * (1 / tanAngle);
        const double hw = h - hb;
        const double block = (wg - p) * hb * (p / 2) * g;
        const double middle = (wg - p) * hw * (p / 2) / 2 * g;
        const double side = (p / 2) * hb * (p / 2) / 2 * g;
        const double corner = (p / 2) * hw * (p / 2) / 3 * g;
        f.Load = (2 * (side + corner) + block + middle) * r;
        f.RemnantLength = p / 2;
    } else {
        const double hb = h - (wg / 2) * (1 / tanAngle);
        const double hw = h - hb;
        const double side = (wg / 2) * hb * (wg / 2) / 2 * g;
        const double corner = (wg / 2) * hw * (wg / 2) / 3 * g;
        f.Load = 2 * (side + corner) * r;
        f.RemnantLength = wg / 2;
        f.NarrowGob = true;
    }
    return f;
}

double UnbarrieredSideLoad(int loadingCode, double breadth, double unitAbutmentLoad, double extentD,
                           double panelWidth) {
    if (loadingCode == 3) {
        // Loading code 3 scales the side load by the float-narrowed R-factor at the panel width;
        // every other code takes the full load.
        const float rw = static_cast<float>(RFactor(extentD, panelWidth));
        return breadth * unitAbutmentLoad * rw;
    }
    return breadth * unitAbutmentLoad;
}

double PressureArchShare(double fpa, double depth, double panelWidth, double frontLoad, double tributaryLoad) {
    // The ratio is narrowed to float before it is compared with 2.7.
    const float ratio = static_cast<float>(depth / panelWidth);
    if (ratio <= 2.7f) return (1 - fpa) / 2 * frontLoad + depth * 0.37 / panelWidth * 0.139 * tributaryLoad;
    return (1 - fpa) / 2 * (frontLoad + tributaryLoad);
}

double BarrierUnitStrength(double s1, double height, double barrierWidth) {
    // A barrier narrower than the seam height is given zero strength.
    if (barrierWidth < height) return 0;
    return s1 * (kRibStrengthFactor + kWidthStrengthFactor * barrierWidth / height);
}

namespace {
template <std::size_t N>
float MeanMinDimOf(const std::array<double, N>& minDims, int rows) {
    // No rows give 0; otherwise rows 1..rows are summed in float.
    if (rows <= 0) return 0;
    float sum = 0;
    for (int r = 1; r <= rows; ++r)
        sum = static_cast<float>(static_cast<double>(sum) + minDims[static_cast<std::size_t>(r)]);
    return static_cast<float>(static_cast<double>(sum) / rows);
}
}  // namespace

float MeanMinDim(const Arr1<double, 10>& minDims, int rows) { return MeanMinDimOf(minDims, rows); }
float MeanMinDim(const Arr1<double, 5>& minDims, int rows) { return MeanMinDimOf(minDims, rows); }

StageStress MultiSeamStageStress(float meanMinDim, double entryWidth, double extractionRatio, double totalLoad,
                                 double area) {
    StageStress st;
    const double wbar = meanMinDim;
    // When k is 1 the equivalent length divides by zero and is not finite, so EquivLength becomes
    // 0 and the fallback branch sets the stress.
    const double k = (wbar + entryWidth) * (1 - extractionRatio) / wbar;
    const double l = static_cast<float>(entryWidth * k / (1 - k));
    st.EquivLength = std::isfinite(l) ? static_cast<float>(l) : 0.0f;
    if (std::isfinite(l) && l != 0 && area != 0) {
        st.Stress = static_cast<float>((l + entryWidth) * (wbar + entryWidth) * (totalLoad / area) / (l * wbar) / 144);
    } else if (area != 0 && extractionRatio != 1) {
        // The equivalent length runs off to infinity exactly when the layout is a rectangle of
        // endless pillars; the stress is then the mean pillar stress of the stage.
        st.Stress = static_cast<float>(totalLoad / area / (1 - extractionRatio) / 144);
    }
    return st;
}

float MultiSeamStressRatio(float stageStress, float archFactor, float avgMultiSeamStress) {
    const double denom = static_cast<double>(archFactor) * avgMultiSeamStress + stageStress;
    // A zero denominator gives a ratio of 1.
    if (denom == 0) return 1;
    return static_cast<float>(stageStress / denom);
}

float ArchFactorFromGeometry(std::int16_t autoArch, float archFactor, double depth, std::int16_t numberEntries,
                             const double* entryCenters1, std::int16_t units) {
    // With automatic arch off, the entered factor is returned unchanged.
    if (autoArch == 0) return archFactor;
    float w = 0;
    // The panel width is the sum of entry centres 1..numberEntries−1; a width of 0 gives a factor
    // of 1.
    for (int r = 1; r <= numberEntries - 1; ++r) w = static_cast<float>(static_cast<double>(w) + entryCenters1[r]);
    if (w == 0) return 1;
    double h = depth;
    if (units == 1) {
        // The constants are feet: compare a metric panel in feet.
        h = depth * FtPerM;
        w = static_cast<float>(static_cast<double>(w) * FtPerM);
    }
    float f = 0;
    // For example, h 1000 and w 200 give 1 − 0.28·ln 5 ≈ 0.549, which rounds to 0.55. At a depth
    // of 25 or less f stays 0 and is raised to 0.28, unless w exceeds h − 80, which sets 1.
    if (h > 25) f = static_cast<float>(1 - 0.28 * std::log(h / w));
    if (w > static_cast<float>(h - 80)) f = 1;
    if (f < 0.28f) f = 0.28f;
    return static_cast<float>(RoundHalfEven(static_cast<double>(f) * 100) / 100);
}

float GAFE_GetArchFactor(const GAFE_Input& work, std::int16_t numberEntriesM, const Arr1<double, 5>& rowEntryCenter,
                         std::int16_t units) {
    // Capped at 6 entries, so at most five centres are read.
    const std::int16_t n = numberEntriesM > 6 ? std::int16_t{6} : numberEntriesM;
    return ArchFactorFromGeometry(work.AutoArch, work.ArchFactor, work.DepthCover, n, rowEntryCenter.data(), units);
}

float RoundStabilityFactor(double value, std::int16_t roundKESPSF) {
    const float x = static_cast<float>(value);
    // Mode 0 rounds half-even and mode 1 truncates, both to two decimals: 1.239 gives 1.24 or
    // 1.23. Any other mode leaves the value as a float.
    if (roundKESPSF == 0) return static_cast<float>(RoundHalfEven(static_cast<double>(x) * 100) / 100);
    if (roundKESPSF == 1) return static_cast<float>(std::trunc(static_cast<double>(x) * 100) / 100);
    return x;
}

float RoundStabilityFactor(double value, const Settings& settings) {
    return RoundStabilityFactor(value, settings.options.RoundKESPSF);
}

}  // namespace kesp
