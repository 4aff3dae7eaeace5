/*
 * Maps a plan view onto a device square and back, and derives the views the zoom commands and the
 * rubber band produce, plus the font-size steps. A PlanViewport holds a view and the largest
 * square that fits, centred, in a device rectangle; ToDevice and ToPlan are the two directions of
 * one linear map over that square. The view functions return a new PlanView and leave their
 * argument as it was.
 */
#include "forms/plan_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kesp {

// The side is the smaller of width and height, never below 0; an 800 by 600 rectangle gives side
// 600, left offset 100, top offset 0.
PlanViewport::PlanViewport(const PlanView& view, double left, double top, double width, double height)
    : view_(view), side_(std::max(0.0, std::min(width, height))) {
    left_ = left + (width - side_) / 2;
    top_ = top + (height - side_) / 2;
}

PlanViewport::DevicePoint PlanViewport::ToDevice(PlanPoint p) const {
    // An empty view would divide by zero, so every point then goes to the square's top-left
    // corner.
    if (view_.Empty()) return {left_, top_};
    // The view's negative height flips y: with top 100, height -100 and side 600, plan y 50 gives
    // (50 - 100) / -100 * 600 = 300 below the square's top.
    return {left_ + (p.x - view_.left) / view_.width * side_, top_ + (p.y - view_.top) / view_.height * side_};
}

PlanPoint PlanViewport::ToPlan(DevicePoint p) const {
    // A zero side would divide by zero, so every device point then maps to the view's top-left
    // corner.
    if (side_ <= 0) return {view_.left, view_.top};
    return {static_cast<float>(view_.left + (p.x - left_) / side_ * view_.width),
            static_cast<float>(view_.top + (p.y - top_) / side_ * view_.height)};
}

double PlanViewport::Scale() const { return view_.width != 0 ? side_ / std::fabs(view_.width) : 0.0; }

PlanView WholePlan(const PlanGeometry& g) { return {0, g.PlanHeight, g.PlanWidth, -g.PlanHeight}; }

PlanView ZoomIn(const PlanView& v) {
    PlanView z = v;
    // Width 90 becomes 60 and the pan is 15; the same pan moves the top down, which keeps the
    // centre of a square view.
    z.width = v.width / 1.5f;
    z.height = v.height / 1.5f;
    const float pan = (v.width - z.width) / 2;
    z.left += pan;
    z.top -= pan;
    return z;
}

PlanView ZoomOut(const PlanView& v) {
    PlanView z = v;
    z.width = v.width * 1.5f;
    z.height = v.height * 1.5f;
    // A sixth of the new size is a quarter of the old: width 60 becomes 90 and the left edge moves
    // 15 left; height -60 becomes -90 and the top rises 15.
    z.left -= z.width / 6;
    z.top -= z.height / 6;
    return z;
}

std::optional<PlanView> RubberBandView(const PlanView& current, PlanPoint press, PlanPoint release) {
    if (press == release) return std::nullopt;
    // Order the corners so that the press point is the top-left one.
    if (release.x < press.x) std::swap(press.x, release.x);
    if (release.y > press.y) std::swap(press.y, release.y);
    PlanView v = current;
    v.left = press.x;
    v.top = press.y;
    if (release.x != press.x) v.width = release.x - press.x;
    // Press (10, 50) and release (30, 20) give width 20 and height -30; the square below then
    // takes side 30 at (10, 50).
    if (release.y != press.y) v.height = -(press.y - release.y);
    const float side = std::max(std::fabs(v.width), std::fabs(v.height));
    v.width = std::copysign(side, v.width);
    v.height = std::copysign(side, v.height);
    return v;
}

int IncreasedFontSize(int size) { return size < PlanFontMax ? size + 1 : size; }

int DecreasedFontSize(int size) { return size > PlanFontMin ? size - 1 : size; }

}  // namespace kesp
