#include "stressengine/section_model.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kesp::stress {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsOpening(CellMaterial m) { return m == CellMaterial::Open || m == CellMaterial::Gob; }

// Distance (ft) of each cell centre of a row from the nearest edge of an opening or gob cell of the
// same row; infinite when the row has none.
std::vector<double> DistanceFromOpenings(const std::vector<CellMaterial>& cells, double cellSize) {
    const std::size_t n = cells.size();
    std::vector<double> cellsAway(n, kInfinity);
    double last = -kInfinity;
    for (std::size_t i = 0; i < n; ++i) {
        if (IsOpening(cells[i])) last = static_cast<double>(i);
        cellsAway[i] = static_cast<double>(i) - last;
    }
    last = kInfinity;
    for (std::size_t i = n; i-- > 0;) {
        if (IsOpening(cells[i])) last = static_cast<double>(i);
        cellsAway[i] = std::min(cellsAway[i], last - static_cast<double>(i));
    }
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = (cellsAway[i] - 0.5) * cellSize;
    return x;
}

}  // namespace

double CoalPeakStrength(const MaterialConstants& c, double extraction, double thickness, double x) {
    return (1.0 - extraction) * c.coalStrength * (kRibStrengthFactor + kCoreStrengthSlope * x / thickness);
}

std::vector<CellLaw> BuildCellLaws(const SeamSection& section) {
    const MaterialConstants& c = section.constants;
    const double rigid = kRigidStiffnessFactor * c.PlaneStrainModulus() / (std::numbers::pi * section.cellSize);
    std::vector<CellLaw> laws;
    laws.reserve(2 * section.CellCount());
    for (std::size_t r = 0; r < 2; ++r) {
        const SeamRow& row = section.rows[r];
        const std::vector<double> x = DistanceFromOpenings(row.cells, section.cellSize);
        std::vector<GobConstants> gob(row.cells.size(), GobConstants{c.gobModulus, c.gobMaxStrain});
        for (const GobSpan& span : section.gobs)
            if (span.row == r)
                for (std::size_t i = span.first; i <= span.last && i < gob.size(); ++i) gob[i] = span.constants;
        const double virgin = c.stressGradient * row.depth;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            CellLaw law;
            switch (row.cells[i]) {
            case CellMaterial::Coal:
            case CellMaterial::PillarCoal:
                law.kind = LawKind::Coal;
                law.virginStress = virgin;
                law.stiffness = (1.0 - row.extraction) * c.coalModulus / row.thickness;
                law.peak = std::isinf(x[i]) ? kInfinity : CoalPeakStrength(c, row.extraction, row.thickness, x[i]);
                break;
            case CellMaterial::Gob:
                law.kind = LawKind::Gob;
                law.stiffness = gob[i].modulus / row.thickness;
                law.maxClosure = gob[i].maxStrain * row.thickness;
                break;
            case CellMaterial::Open:
                law.kind = LawKind::Open;
                break;
            case CellMaterial::Rigid:
                law.kind = LawKind::Rigid;
                law.virginStress = virgin;
                law.stiffness = rigid;
                break;
            }
            laws.push_back(law);
        }
    }
    return laws;
}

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
    case LawKind::Coal: return law.virginStress + law.stiffness * d < law.peak ? law.stiffness : 0.0;
    case LawKind::Gob: {
        if (d < 0) return 0.0;
        if (d >= law.maxClosure) return kInfinity;
        const double g = 1.0 - d / law.maxClosure;
        return law.stiffness / (g * g);
    }
    }
    return 0.0;
}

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
        return 2.0 * rhs / (b + std::sqrt(std::max(disc, 0.0)));
    }
    }
    return 0.0;
}

}  // namespace kesp::stress
