#include "analysis/zub2d_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "analysis/zub2d_files.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/records.h"
#include "core/settings.h"
#include "stressengine/engine_files.h"
#include "stressengine/engine_limits.h"

namespace kesp {

namespace {

constexpr const char* InvalidWidthMessage = "Grid Generation Error: Invalid width of grid. Check the input data.";

// Every sum and quotient of the grid is kept as a 32-bit float.
float F(double v) { return static_cast<float>(v); }

std::int16_t Rounded(double v) { return RoundHalfEven16(v); }

template <typename Record>
bool Averages(const Record& r, PillarAverages& out) {
    const int n = r.NumberEntries - 1;
    const int pillarsHeld = static_cast<int>(r.EntryCenters.size()) - 1;
    if (n < 1 || n > pillarsHeld) return false;
    float sumCenters = 0;
    float weighted = 0;
    float weightedAngle = 0;
    for (int i = 1; i <= n; ++i) {
        const double spacing = r.Advanced != 0 ? r.AdvXcutSpacing[i] : r.XcutSpacing;
        sumCenters = F(sumCenters + r.EntryCenters[i]);
        weighted = F(weighted + spacing * r.EntryCenters[i]);
        if (r.Advanced != 0) weightedAngle = F(weightedAngle + r.AdvXcutAngles[i] * r.EntryCenters[i]);
    }
    if (sumCenters == 0 || !std::isfinite(sumCenters)) return false;
    out.SumCenters = sumCenters;
    out.AvgSpacing = F(double(weighted) / sumCenters);
    out.AvgCenter = F(double(sumCenters) / n);
    out.PillarLength = F(out.AvgSpacing - r.EntryWidth);
    out.AvgAngle = r.Advanced != 0 ? F(double(weightedAngle) / sumCenters) : F(r.XcutAngle);
    return true;
}

// True when every value is a finite 32-bit float.
bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(F(v))) return false;
    }
    return true;
}

void ShowGridError(Messages& messages, const std::string& prompt) { messages.ShowMessage(prompt, mb::OKOnly, ""); }

// Cell `c` of a row gets `code`; cells outside 1..row length are left alone.
void SetCell(std::string& row, int c, char code) {
    if (c >= 1 && c <= static_cast<int>(row.size())) row[c - 1] = code;
}

void FillRange(std::string& row, int first, int last, char code) {
    for (int c = first; c <= last; ++c) SetCell(row, c, code);
}

// The previous seam: solid coal with the gob (or the two gobs around the remnant pillar).
void FillPreviousRow(Zub2DGrid& g, bool remnant, std::string& row) {
    using namespace Zub2DCellCode;
    const int count = g.CellCount;
    const int m = g.MarginCells;
    row.assign(count, Coal);
    FillRange(row, m + 1, count - m, Gob);
    if (remnant) {
        const int g1 = g.Gob1Cells;
        const int rc = g.RemnantCells;
        FillRange(row, m + g1 + 1, m + g1 + rc, Coal);
        for (int c : {m + 1, m + g1, m + g1 + rc + 1, count - m}) SetCell(row, c, Open);
    } else {
        for (int c : {m + 1, count - m}) SetCell(row, c, Open);
    }
}

// The active seam: entries and pillars alternate outwards from the critical edge cell.
void FillActiveRow(const Zub2DGrid& g, std::string& row) {
    using namespace Zub2DCellCode;
    const int count = g.CellCount;
    const int entries = g.EntryCells;
    const int pillars = g.PillarCells;
    row.assign(count, ' ');

    int c = g.CriticalEdgeCell;
    auto right = [&](int times, char code) {
        for (int k = 0; k < times; ++k) {
            if (c + 1 > count) return false;
            SetCell(row, ++c, code);
        }
        return true;
    };
    while (c < count) {
        if (!right(entries, Open) || !right(pillars, Pillar)) break;
    }

    c = g.CriticalEdgeCell + 1;
    auto left = [&](int times, char code) {
        for (int k = 0; k < times; ++k) {
            if (c - 1 < 1) return false;
            SetCell(row, --c, code);
        }
        return true;
    };
    while (c >= 2) {
        if (!left(pillars, Pillar) || !left(entries, Open)) break;
    }
}

// A length of the grid (ft) in the project's units, at the report's precision; beside a bound
// (ft) the message compares it with, as many more decimals as tell the two apart.
std::string LengthText(double ft, std::int16_t units) {
    return units == 1 ? MessageNumber(ft / FtPerM) + " m" : MessageNumber(ft) + " ft";
}
std::string LengthText(double ft, std::int16_t units, double boundFt) {
    return units == 1 ? MessageNumber(ft / FtPerM, boundFt / FtPerM) + " m" : MessageNumber(ft, boundFt) + " ft";
}

// `name` of `ft` refused by the engine: above its limit, or not above 0.
std::string LengthRefusal(const std::string& name, double ft, std::int16_t units) {
    if (ft > 0)
        return name + ", " + LengthText(ft, units, stress::kMaxLengthFt) + ", is more than the " +
               MaxEngineLengthText(units) + " the stress engine takes. Check the input data.";
    return name + ", " + LengthText(ft, units, 0) + ", is not above 0. Check the input data.";
}

// The refusal of line 4 of the input file `in` (the active seam's pillars, as written) in the
// project's terms, lengths in `units`: a pillar narrower than one cell is none,
// a coal strength or crosscut angle out of the engine's range is not usable, and the crosscuts
// must leave the pillars a length.
std::string PillarRefusal(stress::InputItem item, const stress::EngineInput& in, std::int16_t units) {
    using stress::InputItem;
    const double width = in.pillarWidth;
    // The width, told apart from the length it is compared with.
    auto pillars = [&](double bound) {
        return "The pillars are " + LengthText(width, units, bound) + " wide between the entries";
    };
    switch (item) {
        case InputItem::PillarWidth:
            if (!stress::UsableLength(width))
                return LengthRefusal("The width of the pillars (average entry spacing less entry width)", width, units);
            return pillars(in.cellSize) + ", narrower than one cell of " + LengthText(in.cellSize, units) +
                   ". Check the entry centres and entry width, or reduce the cell size (Program Options).";
        case InputItem::CoalStrength: {
            // The limit as the engine holds it (100000 psi is 689.4757 MPa); the strength refused at
            // the report's precision, told apart from the bound it passed.
            const bool metric = units == 1;
            const double scale = metric ? PsiPerMPa : 1;
            const std::string unit = metric ? " MPa" : " psi";
            const double bound = in.coalStrength > 0 ? stress::kMaxCoalStrengthPsi : 0;
            return "The in situ coal strength of " + MessageNumber(in.coalStrength / scale, F(bound / scale)) + unit +
                   " is outside what the stress model takes, above 0 and at most " +
                   GeneralNumber(F(stress::kMaxCoalStrengthPsi / scale)) + unit + ". Check the input data.";
        }
        case InputItem::CrosscutAngle:
            return "Invalid crosscut angle of " +
                   MessageNumber(in.crosscutAngle, in.crosscutAngle > 0 ? stress::kSquareCrosscutDegrees : 0) +
                   " degrees. Check the input data.";
        default:
            return "Crosscuts at " + MessageNumber(in.crosscutAngle) + " degrees, " +
                   LengthText(in.crosscutWidth, units) + " wide and " + LengthText(in.crosscutSpacing, units) +
                   " apart leave the pillars no length. Check the crosscut spacing and angle.";
    }
}

// Why the stress engine would refuse the input file of the built grid `g`, named in the terms of
// the records it was built from; "" when the engine reads it.
template <typename Record>
std::string EngineRefusalMessage(const Record& r, const Zub2DGrid& g, const PillarAverages& avg, std::int16_t units) {
    const stress::EngineInput in = EngineInputAsWritten(g);
    const auto refused = stress::RefusedInputItem(in);
    if (!refused) return {};
    const bool active = refused->row == g.ActiveRow;
    const int row = refused->row - 1;
    using stress::InputItem;
    switch (refused->item) {
        case InputItem::Depth:
            return LengthRefusal(active ? "The depth of cover"
                                 : g.ActiveRow == 1
                                     ? "The depth of the previous seam (depth of cover plus interburden thickness)"
                                     : "The depth of the previous seam (depth of cover less interburden thickness)",
                                 in.depth[row], units);
        case InputItem::Thickness:
            return LengthRefusal(active ? "The entry height" : "The seam thickness of the previous seam",
                                 in.thickness[row], units);
        case InputItem::PillarWidth:
        case InputItem::CoalStrength:
        case InputItem::CrosscutAngle:
        case InputItem::CrosscutWidth:
        case InputItem::CrosscutSpacing:
        case InputItem::PillarLength: return PillarRefusal(refused->item, in, units);
        case InputItem::DepthOrder:
            return "The interburden thickness is too small to set the two seams apart at a depth of cover of " +
                   LengthText(r.DepthCover, units) + ". Check the input data.";
        case InputItem::Fraction:
            return "The entry spacing is so close to the entry width of " + LengthText(r.EntryWidth, units) +
                   " that the entries leave no coal between them. Check the input data.";
        case InputItem::CriticalEdgeCell:
            return "The entry width of " + LengthText(r.EntryWidth, units) +
                   " is too wide for the solid coal beside the gob. Check the input data.";
        case InputItem::CriticalEdgeCoal:
            return "The pillars between the crosscuts, " + LengthText(avg.PillarLength, units, g.CellSize / 2.0) +
                   " (crosscut spacing less entry width), are narrower than half a cell of " +
                   LengthText(g.CellSize, units) + ". Check the input data or the cell size.";
        default: return EngineInputRefusal(g) + ". Check the input data.";
    }
}

template <typename Record>
bool Build(const Record& r, const PIMO_Input& p, bool gafe, ProgramOptions& options, Messages& messages, Zub2DGrid& g,
           std::int16_t units) {
    // Section width.
    const bool remnant = p.PrevMining != 0;
    if (remnant) {
        g.Gob1Width = p.GobWidth1;
        g.Gob2Width = p.GobWidth2;
        g.RemnantWidth = p.RemnantWidth;
        g.RemnantMargin = p.Interburden < MinMarginFt ? MinMarginFt : p.Interburden;
        g.SectionWidth = F(2.0 * g.RemnantMargin + g.Gob1Width + g.RemnantWidth + g.Gob2Width);
    } else {
        g.GobWidth = p.GobWidth;
        g.SolidMargin = F(2.0 * p.Interburden);
        if (g.SolidMargin < MinMarginFt) g.SolidMargin = MinMarginFt;
        g.SectionWidth = F(2.0 * g.SolidMargin + g.GobWidth);
    }

    // Cell size.
    if (options.CellSizeEnglish == 0) options.CellSizeEnglish = 2;
    const double setting = options.CellSizeEnglish;
    if (setting < MinCellSizeFt || setting > MaxCellSizeFt) {
        ShowGridError(messages, "Grid Generation Error: Invalid cell size of " + GeneralNumber(setting) +
                                    " ft. The cell size for English units must lie between " +
                                    GeneralNumber(MinCellSizeFt) + " and " + GeneralNumber(MaxCellSizeFt) +
                                    " ft (Program Options).");
        return false;
    }
    g.CellSize = g.SectionWidth >= WideSectionFt ? F(2 * setting) : F(setting);

    // Cell count. Widths that cannot be negative are refused with the width message.
    const bool widthsValid =
        Finite({p.Interburden, p.GobWidth, p.GobWidth1, p.GobWidth2, p.RemnantWidth, r.EntryWidth}) &&
        (remnant ? p.GobWidth1 >= 0 && p.GobWidth2 >= 0 && p.RemnantWidth >= 0 : p.GobWidth >= 0) &&
        p.Interburden >= 0 && r.EntryWidth >= 0;
    const double cells = RoundHalfEven(double(F(double(g.SectionWidth) / g.CellSize)));
    if (!widthsValid || !(g.SectionWidth > 0) || !std::isfinite(cells) || cells == 0) {
        ShowGridError(messages, InvalidWidthMessage);
        return false;
    }
    if (cells > MaxZub2DCells) {
        ShowGridError(messages, "Grid Generation Error: The section of " + MessageNumber(g.SectionWidth) +
                                    " ft would need " + GeneralNumber(cells) + " cells of " +
                                    MessageNumber(g.CellSize) + " ft in each row; at most " +
                                    std::to_string(MaxZub2DCells) +
                                    " are possible. Increase the cell size or check the input data.");
        return false;
    }
    g.CellCount = static_cast<std::int16_t>(cells);

    // Averages over the pillars.
    PillarAverages avg;
    const bool averaged = AveragePillarGeometry(r, avg);
    if (!averaged || F(double(avg.AvgSpacing) * avg.AvgCenter) == 0 ||
        !Finite({avg.AvgSpacing, avg.AvgCenter, avg.PillarLength})) {
        ShowGridError(messages, std::string("Grid Generation Error: (") + (gafe ? "GAFE" : "TORVA") +
                                    ") Invalid Crosscut Spacing or Center-to-Center Distance.");
        return false;
    }

    // Entry fraction.
    const int n = r.NumberEntries - 1;
    g.EntryFraction = F(n * r.EntryWidth / avg.SumCenters);
    g.PillarWidth = F(avg.AvgCenter - r.EntryWidth);
    g.CoalStrength = F(r.CoalStrength);
    g.CrosscutAngle = avg.AvgAngle;
    g.CrosscutWidth = F(r.EntryWidth);
    g.CrosscutSpacing = avg.AvgSpacing;

    // Seam rows.
    if (p.Vertical == 0) {
        g.ActiveRow = 1;
        g.PreviousRow = 2;
        g.Seam1Fraction = g.EntryFraction;
        g.Seam1Depth = F(r.DepthCover);
        g.Seam2Depth = F(r.DepthCover + p.Interburden);
        g.Seam1Thickness = F(r.EntryHeight);
        g.Seam2Thickness = p.SeamThickness;
    } else {
        g.ActiveRow = 2;
        g.PreviousRow = 1;
        g.Seam2Fraction = g.EntryFraction;
        g.Seam2Depth = F(r.DepthCover);
        g.Seam1Depth = F(r.DepthCover - p.Interburden);
        g.Seam2Thickness = F(r.EntryHeight);
        g.Seam1Thickness = p.SeamThickness;
    }
    if (!Finite({g.EntryFraction, g.Seam1Depth, g.Seam2Depth, g.Seam1Thickness, g.Seam2Thickness})) {
        ShowGridError(messages,
                      "Grid Generation Error: Invalid depth or thickness of the seams. Check the input data.");
        return false;
    }

    // Counts of the previous seam and the critical edge cell.
    const double cs = g.CellSize;
    g.HalfEntryCells = Rounded(double(F(r.EntryWidth / cs)) / 2);
    if (remnant) {
        g.MarginCells = Rounded(double(F(g.RemnantMargin / cs)));
        g.Gob1Cells = Rounded(double(F(g.Gob1Width / cs)));
        g.RemnantCells = Rounded(double(F(g.RemnantWidth / cs)));
        g.CriticalEdgeCell = static_cast<std::int16_t>(g.Gob1Cells + g.MarginCells + g.RemnantCells - g.HalfEntryCells);
    } else {
        g.MarginCells = Rounded(double(F(g.SolidMargin / cs)));
        g.CriticalEdgeCell = static_cast<std::int16_t>(g.MarginCells - g.HalfEntryCells);
    }

    // The previous seam's gobs are cells of their own, not a smeared extraction; the pillars' share.
    (p.Vertical == 0 ? g.Seam2Fraction : g.Seam1Fraction) = 0;
    g.PillarFraction = F(1.0 - g.EntryFraction);

    // Cells of an entry and of a pillar; the fill needs at least one cell per period.
    g.EntryCells = Rounded(double(F(r.EntryWidth / cs)));
    g.PillarCells = Rounded(double(F(avg.PillarLength / cs)));
    if (std::max<int>(g.EntryCells, 0) + std::max<int>(g.PillarCells, 0) < 1) {
        ShowGridError(messages, "Grid Generation Error: The entries and pillars are narrower than one cell of " +
                                    MessageNumber(g.CellSize) + " ft. Check the input data or the cell size.");
        return false;
    }

    // The rows.
    const int prev = g.PreviousRow - 1;
    const int active = g.ActiveRow - 1;
    FillPreviousRow(g, remnant, g.GridCells[prev]);
    FillActiveRow(g, g.GridCells[active]);

    // Nothing is written that the stress engine refuses: a value beyond its limits is named here,
    // before the engine files are written.
    if (const std::string refusal = EngineRefusalMessage(r, g, avg, units); !refusal.empty()) {
        ShowGridError(messages, "Grid Generation Error: " + refusal);
        return false;
    }
    return true;
}

}  // namespace

double MaxEngineLength(std::int16_t units) {
    return units == 1 ? F(stress::kMaxLengthFt / FtPerM) : stress::kMaxLengthFt;
}

std::string MaxEngineLengthText(std::int16_t units) { return LengthText(stress::kMaxLengthFt, units); }

bool AveragePillarGeometry(const TORVA_Input& r, PillarAverages& out) { return Averages(r, out); }
bool AveragePillarGeometry(const GAFE_Input& r, PillarAverages& out) { return Averages(r, out); }

bool GenerateGrid(const WorkingCopy& work, ProgramOptions& options, Messages& messages, Zub2DGrid& grid,
                  std::int16_t units) {
    Zub2DGrid built;
    const bool gafe = work.WorkHeader.Mining != 0;
    const bool ok = gafe ? Build(work.WorkGAFE, work.WorkPIMO2, true, options, messages, built, units)
                         : Build(work.WorkTORVA, work.WorkPIMO1, false, options, messages, built, units);
    if (ok) grid = std::move(built);
    return ok;
}

}  // namespace kesp
