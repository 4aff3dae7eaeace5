// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include "forms/unit_conversions.h"

#include <array>
#include <cmath>

#include "core/numtext.h"
#include "forms/form_numbers.h"

namespace kesp {

namespace {

using Formula = double (*)(double);

// Constants of the calculator, exactly these decimal values.
constexpr double InPerFt = 12;
// Together with InPerFt this makes the foot 12 * 2.54 = 30.48 cm; 10 ft in cm is computed as 10 *
// 12 * 2.54 = 304.8.
constexpr double CmPerIn = 2.54;
constexpr double CmPerM = 100;
constexpr double LbfPerTon = 2000;
// One lbsF in kN, so 1 kN is about 224.809 lbsF. A kip is 1000 lbsF and a short ton 2000 lbsF,
// which KnPerKip and KnPerTon give in kN.
constexpr double KnPerLbf = 0.004448220489393218;       // K
constexpr double KnPerKip = 4.448220489393218;
constexpr double KnPerTon = 8.896440978786435;
constexpr double Thousand = 1000;                        // lbsF per kip, kN per MN, psi per ksi
// One inch in feet, 1/12 written out. Formulas divide by it to go from per-foot to per-inch units
// the other way round, so 2 lbsF/in becomes about 24 lbsF/ft.
constexpr double FtPerIn = 0.08333333333333333;          // T
// kN/m per lbsF/ft: KnPerLbf divided by the 0.3048 m of a foot.
constexpr double KnmPerLbfFt = 0.01459389924341607;      // G
// One psf in psi, which is 1/144; psi to psf divides by it, so 1 psi gives 144 psf.
constexpr double PsiPerPsf = 0.006944444444444444;       // F
constexpr double PaPerPsi = 6894.757293;                 // P
constexpr double PaPerMPa = 1000000;
// Pa/m per psi/in: PaPerPsi divided by the 0.0254 m of an inch.
constexpr double PamPerPsiIn = 271447.137519685;         // S

// Each table: row = input unit, column = result unit; every formula reads left to right.
const std::array<std::array<Formula, 4>, 4> Length = {{
    {[](double x) { return x; }, [](double x) { return x / InPerFt; }, [](double x) { return x * CmPerIn; },
     [](double x) { return x * CmPerIn / CmPerM; }},
    {[](double x) { return x * InPerFt; }, [](double x) { return x; }, [](double x) { return x * InPerFt * CmPerIn; },
     [](double x) { return x * InPerFt * CmPerIn / CmPerM; }},
    {[](double x) { return x / CmPerIn; }, [](double x) { return x / CmPerIn / InPerFt; }, [](double x) { return x; },
     [](double x) { return x / CmPerM; }},
    {[](double x) { return x * CmPerM / CmPerIn; }, [](double x) { return x * CmPerM / CmPerIn / InPerFt; },
     [](double x) { return x * CmPerM; }, [](double x) { return x; }},
}};

// Rows and columns run lbsF, tonsF (short), kN, MN, kips, the order UnitTabs lists. From kips to
// tons is x / 2000 * 1000, so 4 kips give 2 tons.
const std::array<std::array<Formula, 5>, 5> Load = {{
    {[](double x) { return x; }, [](double x) { return x / LbfPerTon; }, [](double x) { return x * KnPerLbf; },
     [](double x) { return x * KnPerLbf / Thousand; }, [](double x) { return x / Thousand; }},
    {[](double x) { return x * LbfPerTon; }, [](double x) { return x; },
     [](double x) { return x * LbfPerTon * KnPerLbf; }, [](double x) { return x * LbfPerTon * KnPerLbf / Thousand; },
     [](double x) { return x * LbfPerTon / Thousand; }},
    {[](double x) { return x / KnPerLbf; }, [](double x) { return x / KnPerTon; }, [](double x) { return x; },
     [](double x) { return x / Thousand; }, [](double x) { return x / KnPerKip; }},
    {[](double x) { return x * Thousand / KnPerLbf; }, [](double x) { return x * Thousand / KnPerLbf / LbfPerTon; },
     [](double x) { return x * Thousand; }, [](double x) { return x; },
     [](double x) { return x * Thousand / KnPerKip; }},
    {[](double x) { return x * Thousand; }, [](double x) { return x / LbfPerTon * Thousand; },
     [](double x) { return x * KnPerLbf * Thousand; }, [](double x) { return x * KnPerLbf / Thousand * Thousand; },
     [](double x) { return x; }},
}};

// Units in the order lbsF/in, lbsF/ft, kN/m, MN/m. Each metric column goes through lbsF/ft first.
const std::array<std::array<Formula, 4>, 4> LoadGradient = {{
    {[](double x) { return x; }, [](double x) { return x / FtPerIn; }, [](double x) { return x / FtPerIn * KnmPerLbfFt; },
     [](double x) { return x / FtPerIn * KnmPerLbfFt / Thousand; }},
    {[](double x) { return x * FtPerIn; }, [](double x) { return x; }, [](double x) { return x * KnmPerLbfFt; },
     [](double x) { return x * KnmPerLbfFt / Thousand; }},
    {[](double x) { return x / KnmPerLbfFt * FtPerIn; }, [](double x) { return x / KnmPerLbfFt; },
     [](double x) { return x; }, [](double x) { return x / Thousand; }},
    {[](double x) { return x * Thousand / KnmPerLbfFt * FtPerIn; }, [](double x) { return x * Thousand / KnmPerLbfFt; },
     [](double x) { return x * Thousand; }, [](double x) { return x; }},
}};

// Units in the order psi, ksi, psf, Pa, MPa. 1 ksi in Pa is 1000 * 6894.757293 = 6894757.293.
const std::array<std::array<Formula, 5>, 5> Stress = {{
    {[](double x) { return x; }, [](double x) { return x / Thousand; }, [](double x) { return x / PsiPerPsf; },
     [](double x) { return x * PaPerPsi; }, [](double x) { return x * PaPerPsi / PaPerMPa; }},
    {[](double x) { return x * Thousand; }, [](double x) { return x; },
     [](double x) { return x / PsiPerPsf * Thousand; }, [](double x) { return x * PaPerPsi * Thousand; },
     [](double x) { return x * PaPerPsi / PaPerMPa * Thousand; }},
    {[](double x) { return x * PsiPerPsf; }, [](double x) { return x * PsiPerPsf / Thousand; },
     [](double x) { return x; }, [](double x) { return x * PsiPerPsf * PaPerPsi; },
     [](double x) { return x * PsiPerPsf * PaPerPsi / PaPerMPa; }},
    {[](double x) { return x / PaPerPsi; }, [](double x) { return x / PaPerPsi / Thousand; },
     [](double x) { return x / PaPerPsi / PsiPerPsf; }, [](double x) { return x; },
     [](double x) { return x / PaPerMPa; }},
    {[](double x) { return x * PaPerMPa / PaPerPsi; }, [](double x) { return x * PaPerMPa / PaPerPsi / Thousand; },
     [](double x) { return x * PaPerMPa / PaPerPsi / PsiPerPsf; }, [](double x) { return x * PaPerMPa; },
     [](double x) { return x; }},
}};

// Units in the order psi/in, psi/ft, Pa/m, MPa/m. The per-foot rows and columns reach Pa/m through
// psi/in.
const std::array<std::array<Formula, 4>, 4> StressGradient = {{
    {[](double x) { return x; }, [](double x) { return x / FtPerIn; }, [](double x) { return x * PamPerPsiIn; },
     [](double x) { return x * PamPerPsiIn / PaPerMPa; }},
    {[](double x) { return x * FtPerIn; }, [](double x) { return x; }, [](double x) { return x * FtPerIn * PamPerPsiIn; },
     [](double x) { return x * FtPerIn * PamPerPsiIn / PaPerMPa; }},
    {[](double x) { return x / PamPerPsiIn; }, [](double x) { return x / PamPerPsiIn / FtPerIn; },
     [](double x) { return x; }, [](double x) { return x / PaPerMPa; }},
    {[](double x) { return x * PaPerMPa / PamPerPsiIn; }, [](double x) { return x * PaPerMPa / PamPerPsiIn / FtPerIn; },
     [](double x) { return x * PaPerMPa; }, [](double x) { return x; }},
}};

// An index outside 0 to N-1 returns x unchanged instead of reading past the table. Equal indexes
// pick the identity formula on the diagonal.
template <std::size_t N>
double Apply(const std::array<std::array<Formula, N>, N>& table, int from, int to, double x) {
    if (from < 0 || to < 0 || from >= static_cast<int>(N) || to >= static_cast<int>(N)) return x;
    return table[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)](x);
}

}  // namespace

// Built once on the first call and kept from then on. Entries are in UnitQuantity order, which
// ConvertUnitText relies on when it indexes by the quantity's number.
const std::vector<UnitTab>& UnitTabs() {
    static const std::vector<UnitTab> tabs = {
        {UnitQuantity::Length, "Length", "Length units", "txtLength", "Option2", {"in", "ft", "cm", "m"},
         {"Text7", "Text8", "Text9", "Text10"}},
        {UnitQuantity::Load, "Load", "Load units", "txtLoad", "Option5", {"lbsF", "tonsF (short)", "kN", "MN", "kips"},
         {"Text21", "Text22", "Text23", "Text24", "Text25"}},
        {UnitQuantity::LoadGradient, "Load Grad", "Load gradient units", "txtLoadGrad", "Option4",
         {"lbsF/in", "lbsF/ft", "kN/m", "MN/m"}, {"Text17", "Text18", "Text19", "Text20"}},
        {UnitQuantity::Stress, "Stress", "Pressure/stress units", "txtStress", "Option1", {"psi", "ksi", "psf", "Pa", "MPa"},
         {"Text2", "Text3", "Text4", "Text5", "Text6"}},
        {UnitQuantity::StressGradient, "Stress Grad", "Pressure/stress gradient units", "txtStressGrad", "Option3",
         {"psi/in", "psi/ft", "Pa/m", "MPa/m"}, {"Text12", "Text13", "Text14", "Text15"}},
    };
    return tabs;
}

double ConvertUnit(UnitQuantity q, int from, int to, double x) {
    switch (q) {
        case UnitQuantity::Length: return Apply(Length, from, to, x);
        case UnitQuantity::Load: return Apply(Load, from, to, x);
        case UnitQuantity::LoadGradient: return Apply(LoadGradient, from, to, x);
        case UnitQuantity::Stress: return Apply(Stress, from, to, x);
        case UnitQuantity::StressGradient: return Apply(StressGradient, from, to, x);
    }
    // Reached only for a value outside the enumerators, which comes back unconverted.
    return x;
}

std::string UnitResultText(double v) {
    // isfinite is false for NaN as well as for infinities, so both show as Overflow, for example a
    // huge input multiplied past the double range by PaPerMPa.
    if (!std::isfinite(v)) return "Overflow";
    return GeneralNumber(v);
}

std::vector<std::string> ConvertUnitText(UnitQuantity q, int from, std::string_view input) {
    // Indexing by the quantity's number needs a valid UnitQuantity. The unit list sets how many
    // texts come back: 5 for Load and Stress, 4 for the others.
    const UnitTab& tab = UnitTabs()[static_cast<std::size_t>(q)];
    const int units = static_cast<int>(tab.units.size());
    if (from < 0 || from >= units) from = 0;
    std::vector<std::string> out;
    // The input is parsed once per unit, always to the same value. The entry at `from` is the
    // input itself in result form, because the diagonal is the identity.
    for (int to = 0; to < units; ++to) out.push_back(UnitResultText(ConvertUnit(q, from, to, BoxValue(input))));
    return out;
}

}  // namespace kesp
