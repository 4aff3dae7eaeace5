// The part of a plan a plan window shows, in plan units, and how its zoom commands and the
// rubber band change it.
#pragma once

#include <optional>

#include "forms/plan_geometry.h"

namespace kesp {

// Left and top edge, width and height; y grows upwards, so the height is negative.
struct PlanView {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const PlanView&) const = default;
    bool Empty() const { return width == 0 || height == 0; }
};

// A view shown in the largest square of a device rectangle, centred in it; device y grows
// downwards. The plan keeps its shape whatever the rectangle's proportions.
class PlanViewport {
public:
    PlanViewport(const PlanView& view, double left, double top, double width, double height);
    struct DevicePoint {
        double x;
        double y;
    };
    DevicePoint ToDevice(PlanPoint p) const;
    PlanPoint ToPlan(DevicePoint p) const;
    // Device units per plan unit.
    double Scale() const;
    double SquareLeft() const { return left_; }
    double SquareTop() const { return top_; }
    double Side() const { return side_; }

private:
    PlanView view_;
    double left_;
    double top_;
    double side_;
};

// The whole drawing area: x from 0 to its width, y from 0 at the bottom to its height at the top.
PlanView WholePlan(const PlanGeometry& g);

// A third smaller / half as large again, about the same centre.
PlanView ZoomIn(const PlanView& v);
PlanView ZoomOut(const PlanView& v);

// The view a rubber band dragged from `press` to `release` zooms to: a square anchored at the
// band's top-left corner, as large as the band's larger side. A side that did not move keeps the
// current view's size. Nothing when the button came up where it went down.
std::optional<PlanView> RubberBandView(const PlanView& current, PlanPoint press, PlanPoint release);

// Font sizes of the plan window's labels, in points: up to 12 by the menu, down to 1.
constexpr int PlanFontMax = 12;
constexpr int PlanFontMin = 1;
int IncreasedFontSize(int size);
int DecreasedFontSize(int size);

}  // namespace kesp
