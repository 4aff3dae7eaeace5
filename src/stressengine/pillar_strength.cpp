/*
 * Computes a pillar's unit strength and the plan geometry of a pillar between angled crosscuts;
 * StrengthDimensions picks which sides of that geometry PillarStrength takes as width and length.
 */
#include "stressengine/pillar_strength.h"

#include <cmath>

namespace kesp {

double PillarStrength(double s1, double height, double minDim, double maxDim) {
    if (minDim == 0) return 0;
    return s1 * (kRibStrengthFactor + kWidthStrengthFactor * minDim / height -
                 kShapeStrengthFactor * std::pow(minDim, 2) / (height * maxDim));
}

AngledPillar AngledPillarGeometry(double xcutSpacing, double entryCenter, double entryWidth, double xcutAngleRad) {
    const double s = std::sin(xcutAngleRad);
    AngledPillar a;
    a.LengthA = (xcutSpacing - entryWidth / s) * s;
    a.WidthA = (entryCenter - entryWidth) * (1 / s);
    a.Area = a.WidthA * a.LengthA;
    return a;
}

StrengthDims StrengthDimensions(double rowPillarWidth, const AngledPillar& pillar, double xcutAngleRad) {
    StrengthDims d;
    d.Min = rowPillarWidth;
    d.Max = pillar.LengthA / std::sin(xcutAngleRad);
    // When L' does not exceed the row's pillar width, the crosscuts leave the pillar shorter than
    // it is wide, so L' becomes the width and w' the length.
    if (!(pillar.LengthA > rowPillarWidth)) {
        d.Min = pillar.LengthA;
        d.Max = pillar.WidthA;
    }
    return d;
}

}  // namespace kesp
