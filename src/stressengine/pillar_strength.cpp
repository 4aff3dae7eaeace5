#include "stressengine/pillar_strength.h"

#include <cmath>

namespace kesp {

double PillarStrength(double s1, double height, double minDim, double maxDim) {
    if (minDim == 0) return 0;
    return s1 * (kRibStrengthFactor + kWidthStrengthFactor * minDim / height -
                 kShapeStrengthFactor * std::pow(minDim, 2) / (height * maxDim));
}

}  // namespace kesp
