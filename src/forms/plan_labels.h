// Where the texts of a plan go. A plan drawn small has no room for every label: the layout keeps
// each text apart from the others (with a gap, so that two numbers never read as one), clear of
// the pillars by the same gap (or inside the one it names) and off the lines drawn, tries the
// label's other places in turn, may set a row's label aside with a leader line to its pillar, and
// otherwise leaves the text out (it shows once the plan is drawn larger or zoomed in). A text
// stands whole inside the part of the plan the canvas shows or is left out: cut at the edge,
// "1000" could read as "0". The measures and the part shown come from the canvas, so the rule
// holds at every scale and on every target.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/plan_drawing.h"

namespace kesp {

// The rectangle a text covers when printed at `at` (see `PlanCanvas::Text`).
PlanRect TextBounds(const PlanCanvas& canvas, PlanPoint at, const std::string& text, PlanTextAngle angle);

// True when a rectangle lies inside a convex outline, give or take `tolerance`.
bool ConvexInside(const std::vector<PlanPoint>& outline, const PlanRect& r, float tolerance);

// The gap a text keeps from the other texts, the pillars and the leaders: a share of its thickness.
float TextGapOf(const PlanRect& bounds);

// True when two convex outlines (a segment counts as one) overlap by more than `tolerance`;
// outlines that only touch do not.
bool ConvexOverlap(const std::vector<PlanPoint>& a, const std::vector<PlanPoint>& b, float tolerance);

class PlanLabelLayout {
public:
    // `area` is the drawing area; no label goes outside it, nor outside the part of it the
    // canvas shows.
    PlanLabelLayout(PlanCanvas& canvas, PlanRect area);

    // Where texts may stand: the area, cut to the part shown.
    const PlanRect& Area() const { return area_; }
    // True when a text covering `r` would be shown whole.
    bool Shows(const PlanRect& r) const;

    // A pillar outline that texts keep a gap from unless they stand inside it and name it; one
    // without area is ignored.
    void AddPillar(const std::vector<PlanPoint>& outline, PlanOwner owner);

    // A line of the drawing: no text crosses it (a text may touch it, as a dimension's text
    // touches its line).
    void AddLine(PlanPoint from, PlanPoint to);

    // A text with its places, best first, and what it names there. A label with leader anchors
    // may, when none of its places is free, stand across in the nearest free place around one of
    // them, the first shown first, with a line to it; it then names what that anchor names.
    struct Place {
        PlanPoint at;
        PlanOwner names;
    };
    void AddPlaces(PlanLabelKind kind, const std::string& text, PlanTextAngle angle, std::vector<Place> places,
                   std::vector<Place> leaderAnchors);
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
        std::vector<Place> anchors;
    };
    struct Pillar {
        std::vector<PlanPoint> outline;
        PlanOwner owner;
    };

    bool Free(const PlanRect& r, PlanOwner names) const;
    // The text lies inside the pillar it names, clear of its edges.
    bool OnItsPillar(const PlanRect& r, PlanOwner names) const;
    bool Put(const Pending& p, const Place& at, PlanTextAngle angle, std::optional<PlanPoint> leader);
    bool PlaceWithLeader(const Pending& p);

    PlanCanvas& canvas_;
    PlanRect area_;
    float tolerance_;
    std::vector<Pillar> pillars_;
    std::vector<std::vector<PlanPoint>> lines_;
    std::vector<std::vector<PlanPoint>> leaders_;
    std::vector<Pending> pending_;
    std::vector<PlanRect> taken_;
    std::vector<DrawnPlanLabel> drawn_;
};

}  // namespace kesp
