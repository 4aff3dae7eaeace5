// The strength of a coal pillar: the one formula the pillar models (TORVA, GAFE) and the stress
// engine share. It lives beside the stress engine, at the bottom of the layers, so that the
// engines above may include it; it uses nothing but the standard library.
#pragma once

namespace kesp {

// Strength at the rib of a pillar, a share of the in-situ coal strength S1.
inline constexpr double kRibStrengthFactor = 0.64;
// Strength gained per unit width-to-height ratio w / h, a share of S1.
inline constexpr double kWidthStrengthFactor = 0.54;
// Strength lost per unit w^2 / (l h): a pillar shorter than a strip is weaker.
inline constexpr double kShapeStrengthFactor = 0.18;

// Unit strength of a pillar minDim (w) wide and maxDim (l) long, of height h, in the unit of s1:
// S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)); 0 when w is 0.
double PillarStrength(double s1, double height, double minDim, double maxDim);

}  // namespace kesp
