// Pillar mechanics shared by the TORVA and GAFE engines: strength, geometry of angled crosscuts,
// abutment loads, R-factors, barrier strength, the multiple-seam stage stress, the pressure arch
// factor and the display rounding of stability factors. Every formula works in 64-bit floating
// point except where a 32-bit step is written out.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "stressengine/pillar_strength.h"  // PillarStrength, the formula the stress engine shares

namespace kesp {

struct Settings;

constexpr double DegToRad = kDegreesToRadians;
// Abutment angles of 90 degrees or more are computed as 89.9 degrees so their tangent stays finite.
constexpr double MaxAbutmentAngleRad = 1.5690509975429008;

// In-situ coal strength in the model's stress unit: psi -> psf (English), MPa -> kPa (metric).
double InSituStrength(double coalStrength, std::int16_t units);

// Abutment angle in degrees to radians, limited to 89.9 degrees.
double AbutmentAngleToRad(double degrees);

// AngledPillar, AngledPillarGeometry, StrengthDims and StrengthDimensions, the plan geometry of a
// pillar between angled crosscuts, come with the strength formula (stressengine/pillar_strength.h).

// Plan length L' of a pillar between crosscuts of the given spacing and angle (degrees) across
// entries of the given width; a spacing too short for its angle gives 0 or less.
double PillarLengthFor(double xcutSpacing, double entryWidth, double angleDeg);

// Extent D of the abutment zone; the constant 9.3 applies to feet, so a metric depth is
// converted (through a 32-bit step) and the result converted back.
double AbutmentExtent(double depth, std::int16_t units);

// Cube-law R-factor 1 - ((D - x) / D)^3, never above 1.
double RFactor(double extentD, double x);

// Abutment load per unit length of a gob with extent P and abutment angle b (given as tan b).
double UnitAbutmentLoad(double unitWeight, double depth, double gobExtent, double tanAngle);

// Front-abutment load of the active gob on the active mining zone.
struct FrontAbutment {
    double Load = 0;
    double RemnantLength = 0;
    bool NarrowGob = false;  // the gob is wider than the zone's gob width: corner loads are half the load
};
FrontAbutment FrontAbutmentLoad(double amzGobWidth, double gobExtent, double depth, double tanAngle, double rFactor,
                                double unitWeight);

// Load a side gob puts on the pillar system across breadth B when no barrier stands between them:
// the gob's abutment load per unit length over the breadth, and with loading code 3 (one side gob)
// reduced by the R-factor of the panel width W (taken as a 32-bit float).
double UnbarrieredSideLoad(int loadingCode, double breadth, double unitAbutmentLoad, double extentD, double panelWidth);

// Share u of the pressure arch load that each side barrier takes, with arch factor Fpa: up to a
// depth-to-width ratio H / W of 2.7 (as a 32-bit float), (1 - Fpa) / 2 of the front abutment load
// and 0.37 x 0.139 x H / W of the tributary load; above it, (1 - Fpa) / 2 of both.
double PressureArchShare(double fpa, double depth, double panelWidth, double frontLoad, double tributaryLoad);

// Unit strength of a barrier or remnant of width wb (no length term); 0 when wb < h.
double BarrierUnitStrength(double s1, double height, double barrierWidth);

// Mean minimum pillar dimension over rows 1..rows, accumulated and divided as a 32-bit float.
float MeanMinDim(const Arr1<double, 10>& minDims, int rows);
float MeanMinDim(const Arr1<double, 5>& minDims, int rows);

// Multiple-seam stage stress (psi) of a stage with total load T on area A and extraction ratio e.
struct StageStress {
    float EquivLength = 0;
    float Stress = 0;
};
StageStress MultiSeamStageStress(float meanMinDim, double entryWidth, double extractionRatio, double totalLoad,
                                 double area);

// s / (Fpa x avgMultiSeamStress + s), as a 32-bit float (1 when both terms are 0).
float MultiSeamStressRatio(float stageStress, float archFactor, float avgMultiSeamStress);

// The pressure arch factor of a panel (shared by both engines). The depth and the entry centres
// are in the project's unit; the constants 25 and 80 are feet, so a metric geometry is compared
// in feet. entryCenters is 1-based with rows 1..numberEntries - 1 used.
float ArchFactorFromGeometry(std::int16_t autoArch, float archFactor, double depth, std::int16_t numberEntries,
                             const double* entryCenters1, std::int16_t units);

// The GAFE twin of the arch factor: the working GAFE record with the GAFE model's staged entry
// count and entry centres.
float GAFE_GetArchFactor(const GAFE_Input& work, std::int16_t numberEntriesM, const Arr1<double, 5>& rowEntryCenter,
                         std::int16_t units);

// A stability factor in the form in which it is printed: narrowed to a 32-bit float, then by the
// RoundKESPSF setting 0 rounded to 2 decimals (halves to even), 1 truncated to 2 decimals,
// otherwise unchanged.
float RoundStabilityFactor(double value, std::int16_t roundKESPSF);
float RoundStabilityFactor(double value, const Settings& settings);

}  // namespace kesp
