/*
 * Turns the graph settings and a graph's table into what a graph window and its options dialog
 * show. Titles are the default texts plus unit suffixes. PrepareGraphSettings rebuilds them when
 * the current graph has no X title or the units changed. The curve count comes from the method's
 * working inputs and is then capped by the table. ReadBackGraphSettings and the options form write
 * edits back into GraphSettings, clamping each field to its range.
 */
#include "forms/graph_format.h"

#include <algorithm>
#include <cmath>

#include "core/numtext.h"
#include "core/textutil.h"

namespace kesp {

namespace {

// Quantities of the unit-suffix table the titles use.
constexpr int LengthQuantity = 0;
constexpr int StressQuantity = 1;

enum class TitleSuffix { None, Length, Stress };

// The Y suffix of each graph code: stability factors none, critical interburden a length, the
// stress graphs a stress.
TitleSuffix YSuffix(int code) {
    // Codes up to the second-barrier-width graph get no Y suffix, which depends on those codes
    // coming first.
    if (code <= static_cast<int>(GraphCode::GraphSFvsSecondBarrierWidth)) return TitleSuffix::None;
    if (code == static_cast<int>(GraphCode::GraphCIBvsDepth)) return TitleSuffix::Length;
    return TitleSuffix::Stress;
}

std::string Suffix(TitleSuffix s, std::int16_t units) {
    if (s == TitleSuffix::None) return {};
    // Any units value other than 1 takes row 0 of the label table.
    const int u = units == 1 ? 1 : 0;
    return UnitLabels()[static_cast<std::size_t>(u)]
                       [static_cast<std::size_t>(s == TitleSuffix::Length ? LengthQuantity : StressQuantity)];
}

// The clamp is done in int before narrowing, so 40000 becomes hi rather than wrapping.
std::int16_t Clamp16(int v, int lo, int hi) { return static_cast<std::int16_t>(std::clamp(v, lo, hi)); }

}  // namespace

void BuildGraphTitles(GraphSettings& g, const GraphDefaults& d, std::int16_t units) {
    for (int code = 0; code < kGraphCodeCount; ++code) {
        const auto i = static_cast<std::size_t>(code);
        // Every X axis gets a length suffix, whatever the graph.
        g.XAxisTitle[i] = d.DefaultXAxisTitles[i] + Suffix(TitleSuffix::Length, units);
        g.YAxisTitle[i] = d.DefaultYAxisTitles[i] + Suffix(YSuffix(code), units);
    }
}

void SetDefaultGraphParms(GraphSettings& g, const GraphDefaults& d, std::int16_t units) {
    BuildGraphTitles(g, d, units);
    g.GraphTitle = d.DefaultGraphTitle;
    g.GraphStyle = d.DefaultGraphStyle;
    g.GraphUnits = units;
    g.GridStyle = d.DefaultGridStyle;
    g.CurveLegend = d.DefaultCurveLegend;
    g.SymbolSize = d.DefaultSymbolSize;
}

void SetGraphParms(GraphSettings& g, const GraphDefaults& d, std::int16_t units) {
    // A nonzero GraphSetParams keeps the user's format, and the reset does nothing.
    if (g.GraphSetParams != 0) return;
    g.GraphTitle = d.DefaultGraphTitle;
    BuildGraphTitles(g, d, units);
    g.GraphStyle = d.DefaultGraphStyle;
    g.CurveLegend = d.DefaultCurveLegend;
    g.SymbolSize = d.DefaultSymbolSize;
}

void PrepareGraphSettings(GraphSettings& g, const GraphDefaults& d, int code, std::int16_t units) {
    // An out-of-range code is clamped, so -1 becomes graph 0 and stays inside the title arrays.
    code = std::clamp(code, 0, kGraphCodeCount - 1);
    g.CurrentGraph = static_cast<std::int16_t>(code);
    // GraphUnits holds the units the titles were built for. A mismatch rebuilds every title and
    // resets the format.
    if (g.XAxisTitle[static_cast<std::size_t>(code)].empty() || g.GraphUnits != units)
        SetDefaultGraphParms(g, d, units);
}

int GraphSeriesRule(ResultsMethod method, int code, const WorkingCopy& work) {
    if (code == static_cast<int>(GraphCode::GraphCIBvsDepth)) return method == ResultsMethod::TORVA ? 4 : 2;
    if (code >= static_cast<int>(GraphCode::GraphAvgStressProfile) &&
        code <= static_cast<int>(GraphCode::GraphStressProfileDetail))
        return 2;
    // Any remaining code from the multiple-seam stress graph upward has one curve.
    if (code >= static_cast<int>(GraphCode::GraphMSStressvsInterburden)) return 1;
    // The stability-factor graphs: a retreat curve only where there is a retreat loading.
    if (method == ResultsMethod::TORVA) {
        const TORVA_Input& t = work.WorkTORVA;
        return t.ActiveGob.Extent == 0 || t.LoadingCondition == 0 ? 1 : 2;
    }
    const GAFE_Input& gf = work.WorkGAFE;
    const bool single =
        gf.MultiSeam == 1 || (gf.SideGob1.Extent == 0 && gf.SideGob2.Extent == 0) || gf.LoadingCondition == 0;
    return single ? 1 : 2;
}

int GraphSeriesCount(ResultsMethod method, int code, const WorkingCopy& work, const GraphTable& table) {
    int n = GraphSeriesRule(method, code, work);
    // The sweep count caps only when the table holds this code. A rule of 2 with a sweep of 1
    // gives 1.
    if (static_cast<int>(table.Code) == code && table.SweepSeriesCount > 0)
        n = std::min(n, static_cast<int>(table.SweepSeriesCount));
    // Column 0 holds x, so 3 columns allow at most 2 curves and an empty table allows 0.
    return std::clamp(n, 0, std::max(0, table.ColumnCount() - 1));
}

GraphGrid GridOf(std::int16_t gridStyle) {
    // Each flag is on for its own style or for Both. Any other value gives neither.
    return {gridStyle == static_cast<std::int16_t>(GraphGridStyle::Horizontal) ||
                gridStyle == static_cast<std::int16_t>(GraphGridStyle::Both),
            gridStyle == static_cast<std::int16_t>(GraphGridStyle::Vertical) ||
                gridStyle == static_cast<std::int16_t>(GraphGridStyle::Both)};
}

std::int16_t GridStyleOf(GraphGrid grid) {
    // Horizontal adds 1 and vertical adds 2, so both give 3, the inverse of GridOf.
    return static_cast<std::int16_t>((grid.horizontal ? 1 : 0) + (grid.vertical ? 2 : 0));
}

CurveStyle CurveStyleOf(const GraphSettings& g, const std::array<std::uint32_t, 6>& colors, int curve) {
    CurveStyle s;
    const auto style = static_cast<GraphLineStyle>(g.GraphStyle);
    // Any style value other than the two single ones draws both line and symbol.
    s.line = style != GraphLineStyle::SymbolsOnly;
    s.symbol = style != GraphLineStyle::LinesOnly;
    // Curves past 6 reuse the sixth colour, and curve 0 or below uses the first.
    const std::uint32_t c = colors[static_cast<std::size_t>(std::clamp(curve - 1, 0, 5))];
    // Red sits in the low byte, then green, then blue, so 0x0000FF is pure red.
    s.red = static_cast<int>(c & 0xFF);
    s.green = static_cast<int>((c >> 8) & 0xFF);
    s.blue = static_cast<int>((c >> 16) & 0xFF);
    s.symbolSize = Clamp16(g.SymbolSize, 3, 20);
    return s;
}

// A size of 5 gives 10 pixels. Sizes outside 3 to 20 are clamped first.
double SymbolPixels(std::int16_t symbolSize) { return 2.0 * std::clamp<int>(symbolSize, 3, 20); }

// 11 pixels gives 5.5, which rounds to 6.
std::int16_t SymbolSizeOfPixels(double pixels) { return Clamp16(static_cast<int>(std::lround(pixels / 2.0)), 3, 20); }

std::string CurveLegendText(const GraphTable& table, int curve) {
    if (curve < 1 || curve > static_cast<int>(table.SeriesNames.size())) return {};
    return std::string(TrimBlanks(table.SeriesNames[static_cast<std::size_t>(curve - 1)]));
}

// NaN, infinity and magnitudes of 1e308 or more count as missing.
bool IsMissingGraphValue(double v) { return !std::isfinite(v) || std::fabs(v) >= 1e308; }

std::vector<GraphPoint> CurvePoints(const GraphTable& table, int curve) {
    std::vector<GraphPoint> points;
    if (curve < 1 || curve >= table.ColumnCount()) return points;
    // Rows run from 1, and PointCount never reads past the table's capacity.
    const int last = std::min<int>(table.PointCount, table.PointCapacity());
    for (int j = 1; j <= last; ++j) {
        const double x = table.At(0, j);
        const double y = table.At(curve, j);
        if (IsMissingGraphValue(x) || IsMissingGraphValue(y)) continue;
        points.push_back({j, x, y});
    }
    return points;
}

std::string PointReadout(double v) { return FormatPattern(v, "##0.00"); }

std::optional<PointHit> NearestPoint(const std::vector<std::vector<ScreenPoint>>& curves, double x, double y,
                                     double maxPixels) {
    std::optional<PointHit> best;
    for (std::size_t c = 0; c < curves.size(); ++c)
        for (const ScreenPoint& p : curves[c]) {
            const double d = std::hypot(p.x - x, p.y - y);
            // Strict less-than keeps the earliest point of the lowest curve on a tie.
            if (!best || d < best->distance) best = PointHit{static_cast<int>(c) + 1, p.point, d};
        }
    // The nearest point is found first and then dropped if too far, so no farther point takes its
    // place.
    if (best && best->distance > maxPixels) return std::nullopt;
    return best;
}

void ReadBackGraphSettings(GraphSettings& g, const GraphChartState& chart) {
    g.SymbolSize = Clamp16(chart.symbolSize, 3, 20);
    g.CurveLegend = chart.anyCurveLabel ? 1 : 0;
    g.GraphTitle = chart.header;
    // The titles go to the current graph's slot, clamped as in PrepareGraphSettings.
    const auto code = static_cast<std::size_t>(std::clamp<int>(g.CurrentGraph, 0, kGraphCodeCount - 1));
    g.XAxisTitle[code] = chart.xTitle;
    g.YAxisTitle[code] = chart.yTitle;
    g.GridStyle = GridStyleOf(chart.grid);
}

std::string ExportedCurvesText(int curves) { return "Exported " + std::to_string(curves) + " Curves"; }

GraphOptionsForm LoadGraphOptionsForm(const GraphSettings& g) {
    GraphOptionsForm f;
    f.title = g.GraphTitle;
    f.xTitles = g.XAxisTitle;
    f.yTitles = g.YAxisTitle;
    f.gridIndex = std::clamp<int>(g.GridStyle, 0, 3);
    // Styles 1 to 3 map to list indexes 0 to 2, and StoreGraphOptionsForm adds the 1 back.
    f.styleIndex = std::clamp<int>(g.GraphStyle - 1, 0, 2);
    f.legend = g.CurveLegend == 1;
    f.symbolSize = std::clamp<int>(g.SymbolSize, 3, 20);
    f.setParams = g.GraphSetParams == 1 ? 1 : 0;
    return f;
}

void StoreGraphOptionsForm(const GraphOptionsForm& f, GraphSettings& g) {
    g.GraphTitle = f.title;
    g.XAxisTitle = f.xTitles;
    g.YAxisTitle = f.yTitles;
    g.GridStyle = Clamp16(f.gridIndex, 0, 3);
    g.GraphStyle = Clamp16(f.styleIndex + 1, 1, 3);
    g.CurveLegend = f.legend ? 1 : 0;
    g.SymbolSize = Clamp16(f.symbolSize, 3, 20);
    g.GraphSetParams = Clamp16(f.setParams, 0, 1);
}

// Index 0 is Lines Only, the one style without symbols.
bool SymbolSizeShown(int styleIndex) { return styleIndex > 0; }

}  // namespace kesp
