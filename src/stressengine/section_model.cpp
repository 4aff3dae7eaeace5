/*
 * Turns a two-row seam section into one constitutive law per cell and evaluates those laws. Open
 * cells carry nothing, rigid cells are linear, coal is linear up to a peak that grows with
 * distance from the nearest mined cell, and gob stiffens without bound toward its maximum closure.
 * The stress, tangent, energy and local-solve functions give a solver each law's response.
 */
#include "stressengine/section_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kesp::stress {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

double CoalPeakStrength(double coalStrength, double extraction, double thickness, double x) {
    return (1.0 - extraction) * coalStrength * (kRibStrengthFactor + kCoreStrengthSlope * x / thickness);
}

std::vector<CellLaw> BuildCellLaws(const SeamSection& section) {
    std::vector<CellLaw> laws;
    BuildCellLaws(section, laws);
    return laws;
}

void BuildCellLaws(const SeamSection& section, std::vector<CellLaw>& laws) {
    const MaterialConstants& c = section.constants;
    // Rigid cells take the plane-strain modulus over pi times the cell size, scaled by
    // kRigidStiffnessFactor.
    const double rigid = kRigidStiffnessFactor * c.PlaneStrainModulus() / (std::numbers::pi * section.cellSize);
    const std::size_t n = section.CellCount();
    // The laws are laid out row by row: row r's cell i is at laws[r * n + i].
    laws.resize(2 * n);
    for (std::size_t r = 0; r < 2; ++r) {
        const SeamRow& row = section.rows[r];
        CellLaw* const out = laws.data() + r * n;
        // Cells from the nearest opening or gob cell of the row to the left (kept in peak for
        // now), then to the right: the coal's strength grows with the distance from that edge.
        double last = -kInfinity;
        // In the first pass, peak temporarily holds each cell's distance in cells from the last
        // mined cell to its left. Example: mined at 2 gives cell 5 a distance of 3. With no mined
        // cell to the left, last is -infinity, so the distance is +infinity.
        for (std::size_t i = 0; i < n; ++i) {
            if (IsMined(row.cells[i])) last = static_cast<double>(i);
            out[i].peak = static_cast<double>(i) - last;
        }
        const double virgin = c.stressGradient * row.depth;
        const double s1 = section.CoalStrength(r);
        last = kInfinity;
        // Iterates i from n - 1 down to 0. cellsAway is the nearer of the two distances. A coal
        // cell next to a mined cell has cellsAway 1, so x is half a cell, its centre. Coal with no
        // mined cell on either side gets an infinite x and an infinite peak.
        for (std::size_t i = n; i-- > 0;) {
            if (IsMined(row.cells[i])) last = static_cast<double>(i);
            const double cellsAway = std::min(out[i].peak, last - static_cast<double>(i));
            const double x = (cellsAway - 0.5) * section.cellSize;  // ft from the edge to the cell centre
            CellLaw law;
            switch (row.cells[i]) {
                case CellMaterial::Coal:
                case CellMaterial::PillarCoal:
                    law.kind = LawKind::Coal;
                    law.virginStress = virgin;
                    law.stiffness = (1.0 - row.extraction) * c.coalModulus / row.thickness;
                    law.peak = std::isinf(x) ? kInfinity : CoalPeakStrength(s1, row.extraction, row.thickness, x);
                    break;
                case CellMaterial::Gob:  // a gob cell outside every span keeps the section's constants
                    law.kind = LawKind::Gob;
                    law.stiffness = c.gobModulus / row.thickness;
                    law.maxClosure = c.gobMaxStrain * row.thickness;
                    break;
                case CellMaterial::Open: law.kind = LawKind::Open; break;
                case CellMaterial::Rigid:
                    law.kind = LawKind::Rigid;
                    law.virginStress = virgin;
                    law.stiffness = rigid;
                    break;
            }
            // Overwriting out[i] is possible because its stored distance was read above, and later
            // steps read only lower indices.
            out[i] = law;
        }
        // The pillars' strength matched to the pillar model's.
        for (const PillarSpan& pillar : section.pillars)
            if (pillar.row == r)
                for (std::size_t i = pillar.first; i <= pillar.last && i < n; ++i)
                    if (out[i].kind == LawKind::Coal) out[i].peak *= pillar.factor;
        // The gobs' own constants (a later span wins where spans overlap).
        for (const GobSpan& span : section.gobs)
            if (span.row == r)
                for (std::size_t i = span.first; i <= span.last && i < n; ++i)
                    if (row.cells[i] == CellMaterial::Gob) {
                        out[i].stiffness = span.constants.modulus / row.thickness;
                        out[i].maxClosure = span.constants.maxStrain * row.thickness;
                    }
    }
}

// Coal is elastic from its virgin stress and capped at its peak. Gob carries nothing at
// non-positive closure and grows as s d / (1 - d / m), which is infinite at m. Example: d = m / 2
// gives s m.
double LawStress(const CellLaw& law, double d) {
    switch (law.kind) {
        case LawKind::Open: return 0.0;
        case LawKind::Rigid: return law.virginStress + law.stiffness * d;
        case LawKind::Coal: return std::min(law.virginStress + law.stiffness * d, law.peak);
        case LawKind::Gob:
            if (d <= 0) return 0.0;
            if (d >= law.maxClosure) return kInfinity;
            return law.stiffness * d / (1.0 - d / law.maxClosure);
    }
    return 0.0;
}

double LawTangent(const CellLaw& law, double d) {
    switch (law.kind) {
        case LawKind::Open: return 0.0;
        case LawKind::Rigid: return law.stiffness;
        // The coal tangent drops to 0 once the elastic stress reaches the peak.
        case LawKind::Coal: return law.virginStress + law.stiffness * d < law.peak ? law.stiffness : 0.0;
        case LawKind::Gob: {
            // At exactly zero closure, gob returns its initial stiffness s rather than 0.
            if (d < 0) return 0.0;
            if (d >= law.maxClosure) return kInfinity;
            const double g = 1.0 - d / law.maxClosure;
            return law.stiffness / (g * g);
        }
    }
    return 0.0;
}

// Gives the integral of LawStress from 0 to d. Past the yield closure, coal adds peak times the
// extra closure. For gob, the derivative of s m^2 (-t - ln(1 - t)) is s d / (1 - d / m); log1p
// keeps small t accurate.
double LawEnergy(const CellLaw& law, double d) {
    switch (law.kind) {
        case LawKind::Open: return 0.0;
        case LawKind::Rigid: return law.virginStress * d + 0.5 * law.stiffness * d * d;
        case LawKind::Coal: {
            const double yieldClosure = (law.peak - law.virginStress) / law.stiffness;
            if (d <= yieldClosure) return law.virginStress * d + 0.5 * law.stiffness * d * d;
            return law.virginStress * yieldClosure + 0.5 * law.stiffness * yieldClosure * yieldClosure +
                   law.peak * (d - yieldClosure);
        }
        case LawKind::Gob: {
            if (d <= 0) return 0.0;
            if (d >= law.maxClosure) return kInfinity;
            const double t = d / law.maxClosure;
            return law.stiffness * law.maxClosure * law.maxClosure * (-t - std::log1p(-t));
        }
    }
    return 0.0;
}

// Solves LawStress(d) + kappa d = rhs for d. Coal first tries the elastic branch and falls back to
// stress at peak when that trial exceeds the peak. Gob with non-positive rhs carries no stress, so
// d = rhs / kappa.
double LawSolveLocal(const CellLaw& law, double rhs, double kappa) {
    switch (law.kind) {
        case LawKind::Open: return rhs / kappa;
        case LawKind::Rigid: return (rhs - law.virginStress) / (law.stiffness + kappa);
        case LawKind::Coal: {
            const double d = (rhs - law.virginStress) / (law.stiffness + kappa);
            if (law.virginStress + law.stiffness * d <= law.peak) return d;
            return (rhs - law.peak) / kappa;
        }
        case LawKind::Gob: {
            if (rhs <= 0) return rhs / kappa;
            // s d / (1 - d / m) + kappa d = rhs, the root below m of
            // (kappa / m) d^2 - (s + kappa + rhs / m) d + rhs = 0.
            const double m = law.maxClosure;
            const double b = law.stiffness + kappa + rhs / m;
            const double disc = b * b - 4.0 * kappa * rhs / m;
            // This is the smaller root, written as 2 rhs / (b + sqrt(disc)) to avoid cancellation.
            // The discriminant is clamped at 0 against rounding.
            return 2.0 * rhs / (b + std::sqrt(std::max(disc, 0.0)));
        }
    }
    return 0.0;
}

}  // namespace kesp::stress
