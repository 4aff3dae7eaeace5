// What the graph windows and their options dialog decide without a widget: the axis titles of
// every graph code in the project's units, the format defaults they return to, how many curves a
// graph shows, each curve's style, the grid switches, the point under the pointer and its
// readout, the read-back of a chart's format into the settings, and the options dialog's form.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/graph_table.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/results_logic.h"

namespace kesp {

// GraphSettings.GraphStyle as the settings file stores it.
enum class GraphLineStyle : std::int16_t { LinesOnly = 1, SymbolsOnly = 2, LinesAndSymbols = 3 };
// GraphSettings.GridStyle: the horizontal lines are the Y axis's major grid, the vertical ones
// the X axis's.
enum class GraphGridStyle : std::int16_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// The export behind the graph window's "Export to Excel": writes the curves of the graph on show
// to a workbook at `path`; returns "" on success, else the message to show.
using GraphExportFn =
    std::function<std::string(const GraphTable& table, int seriesCount, const std::string& chartTitle,
                              const std::string& xTitle, const std::string& yTitle, const std::string& path)>;

// The X and Y titles of every graph code built from the default texts with the suffixes of the
// unit system (lengths " (ft)" / " (m)", stresses " (psi)" / " (MPa)"; stability factors none).
void BuildGraphTitles(GraphSettings& g, const GraphDefaults& d, std::int16_t units);
// The titles as above, and header, grid, line style, legend, symbol size and units back to the
// defaults.
void SetDefaultGraphParms(GraphSettings& g, const GraphDefaults& d, std::int16_t units);
// The options dialog's reset, only while GraphSetParams is 0: the titles, header, line style,
// legend and symbol size back to the defaults; grid style and units stay.
void SetGraphParms(GraphSettings& g, const GraphDefaults& d, std::int16_t units);

// The first steps of drawing graph `code`: it becomes the current graph, and the defaults come
// back when its X title is empty or the titles were built for the other unit system.
void PrepareGraphSettings(GraphSettings& g, const GraphDefaults& d, int code, std::int16_t units);

// How many curves graph `code` of the method has, by the working record.
int GraphSeriesRule(ResultsMethod method, int code, const WorkingCopy& work);
// The curves the window draws: the rule's count, but never more than the request filled (when
// the table holds graph `code`) nor than the table has columns.
int GraphSeriesCount(ResultsMethod method, int code, const WorkingCopy& work, const GraphTable& table);

struct GraphGrid {
    bool horizontal = false;  // the Y axis's major grid
    bool vertical = false;    // the X axis's major grid
    bool operator==(const GraphGrid&) const = default;
};
GraphGrid GridOf(std::int16_t gridStyle);
std::int16_t GridStyleOf(GraphGrid grid);

struct CurveStyle {
    bool line = true;
    bool symbol = true;
    int red = 0, green = 0, blue = 0;  // line and symbol colour
    int lineWidth = 3;
    std::int16_t symbolSize = 5;
};
// The style of curve `curve` (1 to 4) by the settings and the curve colours.
CurveStyle CurveStyleOf(const GraphSettings& g, const std::array<std::uint32_t, 6>& colors, int curve);
// The symbol's diameter on the screen, in pixels, for a symbol size of 3 to 20, and back.
double SymbolPixels(std::int16_t symbolSize);
std::int16_t SymbolSizeOfPixels(double pixels);

// The legend text of curve `curve` (1 to 4): its series name without leading and trailing blanks.
std::string CurveLegendText(const GraphTable& table, int curve);

// A value the table holds for a point that has none (not drawn, never identified).
bool IsMissingGraphValue(double v);

struct GraphPoint {
    int point;  // 1-based point number in the table
    double x, y;
};
// The points of curve `curve` (1-based): x from column 0, y from column `curve`, points 1 to
// PointCount; a point whose x or y is missing is left out.
std::vector<GraphPoint> CurvePoints(const GraphTable& table, int curve);

// The readout of a coordinate in the "Point ID" frame: two decimals, no thousands separator.
std::string PointReadout(double v);

// The point nearest to the pointer among curves given in screen pixels (curves[i] is curve
// i + 1), when it lies within `maxPixels` of it in both directions together.
struct ScreenPoint {
    int point;
    double x, y;
};
struct PointHit {
    int curve;  // 1-based
    int point;  // 1-based point number in the table
    double distance;
};
std::optional<PointHit> NearestPoint(const std::vector<std::vector<ScreenPoint>>& curves, double x, double y,
                                     double maxPixels = 3.0);

// What a graph window's chart shows of the format, read back into the settings when the window
// loses the focus and before the options dialog opens.
struct GraphChartState {
    std::int16_t symbolSize = 5;  // of curve 1
    bool anyCurveLabel = false;
    std::string header;
    std::string xTitle;
    std::string yTitle;
    GraphGrid grid;
};
void ReadBackGraphSettings(GraphSettings& g, const GraphChartState& chart);

// "Exported 2 Curves".
std::string ExportedCurvesText(int curves);

// The controls of the graph options dialog as values.
struct GraphOptionsForm {
    std::string title;                             // Text1
    std::array<std::string, XTitleCount> xTitles;  // Text2(0..11)
    std::array<std::string, YTitleCount> yTitles;  // Text3(0..11)
    int gridIndex = 0;                             // Combo1
    int styleIndex = 2;                            // Combo2
    bool legend = true;                            // Check1
    int symbolSize = 5;                            // HScroll1
    int setParams = 0;                             // Option1
};
GraphOptionsForm LoadGraphOptionsForm(const GraphSettings& g);
// OK: the controls into the settings (every value kept within its range).
void StoreGraphOptionsForm(const GraphOptionsForm& f, GraphSettings& g);
// The symbol size's label and bar show for the styles with symbols.
bool SymbolSizeShown(int styleIndex);

inline constexpr std::array<const char*, 4> GridStyleNames = {"None", "Horizontal", "Vertical",
                                                              "Horizontal & Vertical"};
inline constexpr std::array<const char*, 3> GraphStyleNames = {"Lines Only", "Symbols Only", "Lines & Symbols"};

}  // namespace kesp
