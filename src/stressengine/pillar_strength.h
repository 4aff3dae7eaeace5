// The strength of a coal pillar: the one formula the pillar models (TORVA, GAFE) and the stress
// engine share, with the plan geometry of a pillar between angled crosscuts that decides which of
// its dimensions enter it. It lives beside the stress engine, at the bottom of the layers, so that
// the engines above may include it; it uses nothing but the standard library.
#pragma once

namespace kesp {

// Strength at the rib of a pillar, a share of the in-situ coal strength S1.
inline constexpr double kRibStrengthFactor = 0.64;
// Strength gained per unit width-to-height ratio w / h, a share of S1.
inline constexpr double kWidthStrengthFactor = 0.54;
// Strength lost per unit w^2 / (l h): a pillar shorter than a strip is weaker.
inline constexpr double kShapeStrengthFactor = 0.18;
// Degrees to radians as the pillar models convert a crosscut angle.
inline constexpr double kDegreesToRadians = 0.017453292519943278;

// Unit strength of a pillar minDim (w) wide and maxDim (l) long, of height h, in the unit of s1:
// S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)); 0 when w is 0.
double PillarStrength(double s1, double height, double minDim, double maxDim);

// Plan geometry of one row's pillar between angled crosscuts.
struct AngledPillar {
    double LengthA = 0;  // L' = (Cc - We / s) x s
    double WidthA = 0;   // w' = (Wc - We) x (1 / s)
    double Area = 0;     // w' x L'
};
// Cc crosscut spacing, Wc entry centres, We entry width, t crosscut angle (radians).
AngledPillar AngledPillarGeometry(double xcutSpacing, double entryCenter, double entryWidth, double xcutAngleRad);

// Plan dimensions used by the strength formula: the pillar's width between the entries and its
// length along them, or, when the crosscuts leave it shorter (L' at most that width), L' and w'.
struct StrengthDims {
    double Min = 0;
    double Max = 0;
};
StrengthDims StrengthDimensions(double rowPillarWidth, const AngledPillar& pillar, double xcutAngleRad);

}  // namespace kesp
