// The two-seam section the stress engine solves: two horizontal rows of equal cells in a
// homogeneous elastic rock mass (plane strain), one unknown per cell, the cell's closure
// (normal displacement discontinuity, ft, positive when roof and floor converge). Stresses are
// vertical, in psi, compression positive. Every constant is explained in docs/STRESS_ENGINE.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stressengine/pillar_strength.h"

namespace kesp::stress {

// Rock mass.
inline constexpr double kRockModulus = 2.0e6;     // E, psi
inline constexpr double kPoissonRatio = 0.25;     // nu
inline constexpr double kStressGradient = 1.125;  // pre-mining vertical stress, psi per ft of depth
// Coal.
inline constexpr double kCoalModulus = 3.0e5;   // Ec, psi
// S1, psi (in-situ strength of a cubical specimen): the strength of a row's coal unless the input
// gives the active seam's own.
inline constexpr double kCoalStrength = 900.0;
// The strip strength S1 (0.64 + 2.16 x / h) at x from the rib: averaged over a strip w wide it is
// the pillar strength's S1 (0.64 + 0.54 w / h), so the slope is four times the width factor.
using kesp::kRibStrengthFactor;                                           // at the rib, fraction of S1
inline constexpr double kCoreStrengthSlope = 4.0 * kWidthStrengthFactor;  // gain per unit x / h, fraction of S1
// Gob: sigma = E0 eps / (1 - eps / eps_m). Every gob of an engine input gets constants of its own
// (gob_calibration.h); these are the constants of a gob in a section built by hand.
inline constexpr double kGobModulus = 20000.0;  // E0, psi
inline constexpr double kGobMaxStrain = 0.015;  // eps_m
// A rigid cell: a spring this many times stiffer than the rock's own self-stiffness E'/(pi c).
inline constexpr double kRigidStiffnessFactor = 1.0e6;

struct MaterialConstants {
    double rockModulus = kRockModulus;
    double poissonRatio = kPoissonRatio;
    double stressGradient = kStressGradient;
    double coalModulus = kCoalModulus;
    double coalStrength = kCoalStrength;
    double gobModulus = kGobModulus;
    double gobMaxStrain = kGobMaxStrain;

    // E' = E / (1 - nu^2), the plane-strain modulus.
    double PlaneStrainModulus() const { return rockModulus / (1.0 - poissonRatio * poissonRatio); }
    bool operator==(const MaterialConstants&) const = default;
};

// What a cell is made of. Coal and PillarCoal behave alike (the file keeps them apart);
// Rigid is for model studies only (the engine file has no code for it).
enum class CellMaterial : std::uint8_t { Coal, PillarCoal, Gob, Open, Rigid };

// A cell mined out (an opening or gob): the coal's strength grows with the distance from one.
inline bool IsMined(CellMaterial m) { return m == CellMaterial::Gob || m == CellMaterial::Open; }
// A cell of coal, in a pillar or solid.
inline bool IsCoal(CellMaterial m) { return m == CellMaterial::Coal || m == CellMaterial::PillarCoal; }

// The constants of one gob's hyperbolic law.
struct GobConstants {
    double modulus = kGobModulus;      // E0, psi
    double maxStrain = kGobMaxStrain;  // eps_m
};

// One gob of a row: a run of gob and opening cells that holds gob cells, bounded by coal or by the
// ends of the row, with the constants of its law and how they were found.
struct GobSpan {
    std::size_t row = 0;
    std::size_t first = 0, last = 0;  // 0-based cells of the span, openings included
    GobConstants constants;
    double width = 0;       // ft
    double targetLoad = 0;  // the load the gob should not carry, psi x ft
    double shedLoad = 0;    // the load it does not carry in its single-panel problem, psi x ft
    int solves = 0;         // single-panel solves spent on the constants
};

// One pillar of a row: a run of pillar coal cells with an opening or gob cell on either side. Its
// cells keep the strip law's shape, scaled so that their average strength is (1 - e) times the
// pillar model's strength of a pillar w wide and l long (pillar_calibration.h).
struct PillarSpan {
    std::size_t row = 0;
    std::size_t first = 0, last = 0;  // 0-based cells of the pillar
    double width = 0;                 // w, the smaller of its width across the section and its length in it, ft
    double length = 0;                // l, the larger of the two, ft
    double targetStrength = 0;        // (1 - e) times the pillar model's strength, seam level, psi
    double factor = 1;                // applied to the strip strength of each of its cells
};

struct SeamRow {
    std::vector<CellMaterial> cells;
    double depth = 0;       // ft
    double thickness = 1;   // mining height, ft
    double extraction = 0;  // fraction of the seam mined out by crosscuts and entries, smeared in
    // Width across the section of the row's pillars (the entries' pillars the extraction smears),
    // ft; 0 when it is not known, and the row's pillars then keep the strip law.
    double pillarWidth = 0;
    // In-situ strength S1 of the row's coal, psi; 0: the section's constants.coalStrength.
    double coalStrength = 0;
    // The crosscuts between the row's pillars: their angle to the entries, degrees, their width
    // and their spacing along the entries, ft. Unless given (spacing 0) they are square and of no
    // width, and a pillar is its width across the section by its length in it.
    double crosscutAngle = 90;
    double crosscutWidth = 0;
    double crosscutSpacing = 0;
};

struct SeamSection {
    double cellSize = 2;          // ft
    std::array<SeamRow, 2> rows;  // row 0 the upper seam, row 1 the lower one
    MaterialConstants constants;
    // Gobs with constants of their own; a gob cell outside every span takes constants.gobModulus
    // and constants.gobMaxStrain.
    std::vector<GobSpan> gobs;
    // Pillars whose strength is matched to the pillar model's; every other coal cell keeps the
    // strip law.
    std::vector<PillarSpan> pillars;

    std::size_t CellCount() const { return rows[0].cells.size(); }
    // The in-situ coal strength of row r, psi.
    double CoalStrength(std::size_t r) const {
        return rows[r].coalStrength > 0 ? rows[r].coalStrength : constants.coalStrength;
    }
    double Interburden() const { return rows[1].depth - rows[0].depth; }
};

// The stress-closure law of one cell, ready for the solvers.
enum class LawKind : std::uint8_t { Open, Coal, Gob, Rigid };

struct CellLaw {
    LawKind kind = LawKind::Open;
    double virginStress = 0;  // pre-mining stress at seam level, psi
    double stiffness = 0;     // psi/ft: coal (1 - e) Ec / h, rigid spring, gob E0 / h
    double peak = 0;          // coal strength at seam level, psi (infinite without an opening in the row)
    double maxClosure = 0;    // gob: eps_m h, ft
};

// The law of every cell, row 0 first, from the section's materials and rows.
std::vector<CellLaw> BuildCellLaws(const SeamSection& section);
// The same into laws, whose memory is reused.
void BuildCellLaws(const SeamSection& section, std::vector<CellLaw>& laws);

// Stress carried by the cell at closure d (psi, seam level).
double LawStress(const CellLaw& law, double d);
// d stress / d closure.
double LawTangent(const CellLaw& law, double d);
// Work stored in the cell, the integral of LawStress from 0 to d.
double LawEnergy(const CellLaw& law, double d);
// The closure d at which LawStress(d) + kappa d = rhs (kappa > 0): one cell's equation with every
// other cell held fixed.
double LawSolveLocal(const CellLaw& law, double rhs, double kappa);
// Strength of a coal strip at seam level: (1 - e) S1 (0.64 + 2.16 x / h), S1 the row's coal
// strength (psi), x the distance of the cell centre from the nearest opening or gob cell of its
// row. A pillar of section.pillars has this times its factor.
double CoalPeakStrength(double coalStrength, double extraction, double thickness, double x);

}  // namespace kesp::stress
