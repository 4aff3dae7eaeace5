// Drawing of a computed plan: the panel pillars with their labels and dimension lines, the
// pillars beside the side gobs, the side gobs and barriers with their dimensions, the active-gob
// dimension and the caption. Everything goes to a `PlanCanvas` in plan units, so a window paints
// it and a test records it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/plan_geometry.h"

namespace kesp {

struct PlanColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const PlanColor&) const = default;
};

constexpr PlanColor PlanInk{0, 0, 0};

// Horizontal text, or text turned to read upwards.
enum class PlanTextAngle { Across, Up };

// A rectangle in plan units (y up).
struct PlanRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Intersects(const PlanRect& o, float tolerance = 0) const;
    // `o` lies inside this one, give or take `tolerance`.
    bool Contains(const PlanRect& o, float tolerance = 0) const;
};

// A drawing surface in plan units, y up. The caller has scaled it to the plan's area.
class PlanCanvas {
public:
    virtual ~PlanCanvas() = default;
    virtual void Line(PlanPoint from, PlanPoint to, PlanColor color) = 0;
    // A closed outline through the points in order; filled when a fill colour is given.
    virtual void Polygon(const std::vector<PlanPoint>& points, PlanColor outline, std::optional<PlanColor> fill) = 0;
    // Text whose first character's top corner is `at`: across, the text runs right and hangs
    // below; turned up, it runs upwards with its glyphs right of `at`. Turned text uses a face
    // half as large again as the canvas font.
    virtual void Text(PlanPoint at, const std::string& text, PlanTextAngle angle, PlanColor color) = 0;
    // Extent of a text along its reading direction and across it, in plan units (positive).
    virtual float TextWidth(const std::string& text, PlanTextAngle angle) const = 0;
    virtual float TextHeight(const std::string& text, PlanTextAngle angle) const = 0;
    // The part of the plan the target shows, in plan units: a zoomed window shows less than the
    // whole area, and a text that crosses the edge would be cut. Nothing when it shows all.
    virtual std::optional<PlanRect> Visible() const { return std::nullopt; }
};

// What a label of the plan names: a pillar of a panel row or of a side row (1 row A, 2 row B), a
// side object (1 to 4), or nothing in particular. A text may stand only on the one pillar it
// names: a row's label lying along the row would hide its other pillars.
struct PlanOwner {
    enum class Kind { None, Row, SideRow, Object };
    Kind kind = Kind::None;
    int index = 0;
    int pillar = 0;  // position in the row (1 to 6); 0 for a side object and for none
    bool operator==(const PlanOwner&) const = default;
};

// The texts of a plan, in the order in which they claim their places: the earlier kind wins a
// contested place.
enum class PlanLabelKind { Caption, RowLabel, GobDimension, ActiveGob, EntryDimension, XcutDimension };

// A text the drawing printed, where it printed it and what it names (for a row label, the pillar
// of the place it took); `leader`, where its line to its pillar starts, when it stands aside.
struct DrawnPlanLabel {
    PlanPoint at;
    std::string text;
    PlanTextAngle angle = PlanTextAngle::Across;
    PlanOwner names;
    PlanLabelKind kind = PlanLabelKind::Caption;
    std::optional<PlanPoint> leader;
};

// What the pillar labels and the caption show.
enum class PlanPlotType { PillarDimensions = 1, UnitStrength = 2, LoadBearingCapacity = 3 };

// Who draws: the parameter dialog's own small preview, the plan window of the parameter dialogs,
// or the plan window of a results window.
enum class PlanTarget { DialogPreview, PlanWindow, ResultsWindow };

// Per-row results of the last run, in the output units (plot types 2 and 3).
struct PlanRowResults {
    Arr1<double, PlanMaxRows> unitStrength{};
    Arr1<double, PlanMaxRows> loadBearing{};
};

struct PlanDrawing {
    PlanTarget target = PlanTarget::PlanWindow;
    PlanPlotType plotType = PlanPlotType::PillarDimensions;
    // Dimension lines, row labels and the caption; without it only outlines (and the labels of
    // the side rows) are drawn.
    bool annotate = true;
    PlanRowResults results;
};

// The annotation rule: every plan window annotates; the dialog's preview does once a results
// window of the dialog has shown its plan.
bool Annotates(PlanTarget target, bool plotsFromResults);

// The geometry steps a target runs. An annotated preview places the dimension lines as the plan
// windows do, so that they stand on its own layout.
PlanSteps StepsFor(PlanTarget target, bool annotate);

// Computes the plan for a drawing; false when it has no extent and must not be drawn.
bool ComputePlanFor(const PlanInput& in, const PlanOptions& o, const PlanDrawing& d, PlanGeometry& g);

// Draws a computed plan in the order every caller follows: the panel pillars, the active-gob
// dimension, and with side gobs the side-row pillars and the gobs. The texts go last, each where it
// covers no other text and no pillar it does not name (see `PlanLabelLayout`); a text with no such
// place at the canvas's scale is left out. A geometry without extent draws nothing. Returns the
// texts printed.
std::vector<DrawnPlanLabel> DrawPlan(const PlanGeometry& g, const PlanInput& in, const PlanOptions& o,
                                     const PlanDrawing& d, PlanCanvas& canvas);

// Rib width and length printed on a pillar of an angled row: the width across the entries and the
// length along them, or, when the width is the larger, the square distance between the crosscuts
// and the extent along the crosscut, marked as swapped.
struct RhomboidSides {
    float width;
    float length;
    bool swapped;
};
RhomboidSides CalcRhomboidSides(const PlanInput& in, int row);

// "Actual Pillar Dimensions (width*length, ft)" and the other plot titles.
std::string PlanPlotTitle(PlanPlotType type, const PlanOptions& o);
// The full caption: method prefix, plot title, ".  Entries shown from left to right.".
std::string PlanCaption(PlanMethod method, PlanPlotType type, const PlanOptions& o);

}  // namespace kesp
