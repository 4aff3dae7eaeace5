// Where the texts of a plan go. A plan drawn small has no room for every label: the layout keeps
// each text apart from the others (with a gap, so that two numbers never read as one), off every
// pillar it does not name and off the lines drawn, tries the label's other places
// in turn, may set a row's label aside with a leader line to its pillar, and otherwise leaves the
// text out (it shows once the plan is drawn larger or zoomed in). The measures come from the
// canvas, so the rule holds at every scale and on every target.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/plan_drawing.h"

namespace kesp {

// A rectangle in plan units (y up).
struct PlanRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Intersects(const PlanRect& o, float tolerance = 0) const;
};

// The rectangle a text covers when printed at `at` (see `PlanCanvas::Text`).
PlanRect TextBounds(const PlanCanvas& canvas, PlanPoint at, const std::string& text, PlanTextAngle angle);

// True when two convex outlines (a segment counts as one) overlap by more than `tolerance`;
// outlines that only touch do not.
bool ConvexOverlap(const std::vector<PlanPoint>& a, const std::vector<PlanPoint>& b, float tolerance);

class PlanLabelLayout {
public:
    // `area` is the drawing area; no label goes outside it.
    PlanLabelLayout(PlanCanvas& canvas, PlanRect area);

    // A pillar outline that texts must keep off unless they name it; one without area is ignored.
    void AddPillar(const std::vector<PlanPoint>& outline, PlanOwner owner);

    // A line of the drawing: no text crosses it (a text may touch it, as a dimension's text
    // touches its line).
    void AddLine(PlanPoint from, PlanPoint to);

    // A text with its places, best first, and what it names there. A label with a leader anchor
    // may, when none of its places is free, stand across in the nearest free place with a line to
    // the anchor; it then names what its first place names.
    struct Place {
        PlanPoint at;
        PlanOwner names;
    };
    void AddPlaces(PlanLabelKind kind, const std::string& text, PlanTextAngle angle, std::vector<Place> places,
                   std::optional<PlanPoint> leaderAnchor);
    // A text without a leader, every place naming the same thing.
    void Add(PlanLabelKind kind, const std::string& text, PlanTextAngle angle, const std::vector<PlanPoint>& places,
             PlanOwner names);

    // Chooses the places and prints the texts (and leader lines); returns what was printed.
    std::vector<DrawnPlanLabel> Draw();

private:
    struct Pending {
        PlanLabelKind kind;
        std::string text;
        PlanTextAngle angle;
        std::vector<Place> places;
        std::optional<PlanPoint> anchor;
    };
    struct Pillar {
        std::vector<PlanPoint> outline;
        PlanOwner owner;
    };

    bool Free(const PlanRect& r, PlanOwner names) const;
    bool Put(const Pending& p, const Place& at, PlanTextAngle angle, bool leader);
    bool PlaceWithLeader(const Pending& p);

    PlanCanvas& canvas_;
    PlanRect area_;
    float tolerance_;
    std::vector<Pillar> pillars_;
    std::vector<std::vector<PlanPoint>> lines_;
    std::vector<Pending> pending_;
    std::vector<PlanRect> taken_;
    std::vector<DrawnPlanLabel> drawn_;
};

}  // namespace kesp
