#include "forms/plan_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kesp {

namespace {

std::vector<PlanPoint> Corners(const PlanRect& r) {
    return {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
}

// Projections of an outline on an axis.
std::pair<float, float> Project(const std::vector<PlanPoint>& pts, float ax, float ay) {
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    for (const PlanPoint& p : pts) {
        const float d = p.x * ax + p.y * ay;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// True when one of the edge normals of `edges` separates the two outlines.
bool Separated(const std::vector<PlanPoint>& edges, const std::vector<PlanPoint>& a, const std::vector<PlanPoint>& b,
               float tolerance) {
    const std::size_t n = edges.size();
    const std::size_t count = n == 2 ? 1 : n;
    for (std::size_t i = 0; i < count; ++i) {
        const PlanPoint p = edges[i];
        const PlanPoint q = edges[(i + 1) % n];
        const float dx = q.x - p.x;
        const float dy = q.y - p.y;
        const float len = std::hypot(dx, dy);
        if (len == 0) continue;
        const float ax = -dy / len;
        const float ay = dx / len;
        const auto [aLo, aHi] = Project(a, ax, ay);
        const auto [bLo, bHi] = Project(b, ax, ay);
        if (aHi - bLo <= tolerance || bHi - aLo <= tolerance) return true;
    }
    return false;
}

bool Degenerate(const std::vector<PlanPoint>& pts) {
    return std::all_of(pts.begin(), pts.end(), [&](const PlanPoint& p) { return p == pts.front(); });
}

// Twice the area an outline encloses (shoelace).
float DoubleArea(const std::vector<PlanPoint>& pts) {
    float sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const PlanPoint& p = pts[i];
        const PlanPoint& q = pts[(i + 1) % pts.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum);
}

// The gap kept between two texts, as a share of a text's thickness.
constexpr float TextGap = 0.3f;

PlanRect Grown(const PlanRect& r, float by) { return {r.left - by, r.bottom - by, r.right + by, r.top + by}; }

// The point of a rectangle nearest to a point.
PlanPoint Nearest(const PlanRect& r, PlanPoint p) {
    return {std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.bottom, r.top)};
}

}  // namespace

PlanRect TextBounds(const PlanCanvas& canvas, PlanPoint at, const std::string& text, PlanTextAngle angle) {
    const float w = canvas.TextWidth(text, angle);
    const float h = canvas.TextHeight(text, angle);
    if (angle == PlanTextAngle::Up) return {at.x, at.y, at.x + h, at.y + w};
    return {at.x, at.y - h, at.x + w, at.y};
}

bool ConvexInside(const std::vector<PlanPoint>& outline, const PlanRect& r, float tolerance) {
    float turn = 0;  // the outline's direction: the sign of its area
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PlanPoint& p = outline[i];
        const PlanPoint& q = outline[(i + 1) % outline.size()];
        turn += p.x * q.y - q.x * p.y;
    }
    for (const PlanPoint& c : Corners(r))
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const PlanPoint& p = outline[i];
            const PlanPoint& q = outline[(i + 1) % outline.size()];
            const float len = std::hypot(q.x - p.x, q.y - p.y);
            if (len == 0) continue;
            const float side = ((q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x)) / len;
            if ((turn > 0 ? side : -side) < -tolerance) return false;
        }
    return true;
}

float TextGapOf(const PlanRect& bounds) {
    return TextGap * std::min(bounds.right - bounds.left, bounds.top - bounds.bottom);
}

bool ConvexOverlap(const std::vector<PlanPoint>& a, const std::vector<PlanPoint>& b, float tolerance) {
    if (a.size() < 2 || b.size() < 2 || Degenerate(a) || Degenerate(b)) return false;
    return !Separated(a, a, b, tolerance) && !Separated(b, a, b, tolerance);
}

PlanLabelLayout::PlanLabelLayout(PlanCanvas& canvas, PlanRect area)
    : canvas_(canvas), area_(area), tolerance_(std::max(area.right - area.left, area.top - area.bottom) * 1e-5f) {
    // A zoomed target shows only part of the area: a text cut at its edge could read as another
    // number, so texts stand inside the part shown.
    if (const std::optional<PlanRect> shown = canvas.Visible()) {
        area_.left = std::max(area_.left, shown->left);
        area_.bottom = std::max(area_.bottom, shown->bottom);
        area_.right = std::min(area_.right, shown->right);
        area_.top = std::min(area_.top, shown->top);
    }
}

bool PlanLabelLayout::Shows(const PlanRect& r) const { return area_.Contains(r, tolerance_); }

void PlanLabelLayout::AddPillar(const std::vector<PlanPoint>& outline, PlanOwner owner) {
    // A barrier of no width is only a line: nothing stands on it.
    if (outline.size() >= 3 && DoubleArea(outline) > 0) pillars_.push_back({outline, owner});
}

void PlanLabelLayout::AddLine(PlanPoint from, PlanPoint to) {
    if (!(from == to)) lines_.push_back({from, to});
}

void PlanLabelLayout::AddPlaces(PlanLabelKind kind, const std::string& text, PlanTextAngle angle,
                                std::vector<Place> places, std::vector<Place> leaderAnchors) {
    if (text.empty() || places.empty()) return;
    pending_.push_back({kind, text, angle, std::move(places), std::move(leaderAnchors)});
}

void PlanLabelLayout::Add(PlanLabelKind kind, const std::string& text, PlanTextAngle angle,
                          const std::vector<PlanPoint>& places, PlanOwner names) {
    std::vector<Place> named;
    for (PlanPoint at : places) named.push_back({at, names});
    AddPlaces(kind, text, angle, std::move(named), {});
}

bool PlanLabelLayout::OnItsPillar(const PlanRect& r, PlanOwner names) const {
    if (names.kind == PlanOwner::Kind::None) return false;
    const PlanRect spaced = Grown(r, TextGapOf(r));
    return std::any_of(pillars_.begin(), pillars_.end(), [&](const Pillar& p) {
        return p.owner == names && ConvexInside(p.outline, spaced, tolerance_);
    });
}

bool PlanLabelLayout::Free(const PlanRect& r, PlanOwner names) const {
    const float t = tolerance_;
    if (!Shows(r)) return false;
    // Texts keep a gap between them: two numbers that touch read as one.
    const PlanRect spaced = Grown(r, TextGapOf(r));
    for (const PlanRect& other : taken_)
        if (spaced.Intersects(other, t)) return false;
    // The same gap from the pillars, whose outlines would cut into a text: a text stands inside the
    // pillar it names or off every pillar.
    const auto spacedBox = Corners(spaced);
    const bool onItsPillar = OnItsPillar(r, names);
    for (const Pillar& p : pillars_) {
        if (onItsPillar && p.owner == names) continue;
        if (ConvexOverlap(spacedBox, p.outline, t)) return false;
    }
    // Leaders too: one that touches a text would seem to point at it.
    const bool nearLeader = std::any_of(leaders_.begin(), leaders_.end(), [&](const std::vector<PlanPoint>& leader) {
        return ConvexOverlap(spacedBox, leader, t);
    });
    if (nearLeader) return false;
    const auto box = Corners(r);
    return std::none_of(lines_.begin(), lines_.end(),
                        [&](const std::vector<PlanPoint>& line) { return ConvexOverlap(box, line, t); });
}

bool PlanLabelLayout::Put(const Pending& p, const Place& at, PlanTextAngle angle, std::optional<PlanPoint> leader) {
    const PlanRect r = TextBounds(canvas_, at.at, p.text, angle);
    // The caption stands where it is told, over whatever is there, but only when it is shown whole.
    const bool caption = p.kind == PlanLabelKind::Caption;
    if (caption ? !Shows(r) : !Free(r, at.names)) return false;
    taken_.push_back(r);
    canvas_.Text(at.at, p.text, angle, PlanInk);
    drawn_.push_back({at.at, p.text, angle, at.names, p.kind, leader});
    return true;
}

// The nearest free place around one of the anchors, the first shown first, reached by a leader
// that keeps the texts' gap from every text and neither crosses nor touches a pillar but the one
// the label names there, and if such a place exists, no line; later texts keep the gap from the
// leader. A place on the pillar the label names needs no leader.
bool PlanLabelLayout::PlaceWithLeader(const Pending& p) {
    const float w = canvas_.TextWidth(p.text, PlanTextAngle::Across);
    const float h = canvas_.TextHeight(p.text, PlanTextAngle::Across);
    if (!(w > 0) || !(h > 0)) return false;
    constexpr int Reach = 10;  // steps of half a text width across and a text height along
    const float stepX = w / 2;
    const float stepY = h;
    struct Offset {
        int i, j;
        float d;
    };
    std::vector<Offset> offsets;
    for (int j = -Reach; j <= Reach; ++j)
        for (int i = -Reach; i <= Reach; ++i)
            offsets.push_back({i, j, std::hypot(static_cast<float>(i) * stepX, static_cast<float>(j) * stepY)});
    std::stable_sort(offsets.begin(), offsets.end(), [](const Offset& x, const Offset& y) { return x.d < y.d; });
    auto tryAt = [&](const Place& anchor, const Offset& o, bool overLines) {
        const PlanPoint a = anchor.at;
        const PlanOwner names = anchor.names;
        const float cx = a.x + static_cast<float>(o.i) * stepX;
        const float cy = a.y + static_cast<float>(o.j) * stepY;
        const PlanRect r{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
        if (!Free(r, names)) return false;
        const PlanPoint end = Nearest(r, a);
        const std::vector<PlanPoint> leader = {a, end};
        const bool crossesText = std::any_of(taken_.begin(), taken_.end(), [&](const PlanRect& t) {
            return ConvexOverlap(leader, Corners(Grown(t, TextGapOf(t))), tolerance_);
        });
        if (crossesText) return false;
        const bool crossesPillar = std::any_of(pillars_.begin(), pillars_.end(), [&](const Pillar& q) {
            // Running along another pillar's edge, a leader would seem to point at that pillar.
            return q.owner != names && ConvexOverlap(leader, q.outline, -tolerance_);
        });
        if (crossesPillar) return false;
        const bool crossesLine = std::any_of(lines_.begin(), lines_.end(), [&](const std::vector<PlanPoint>& line) {
            return ConvexOverlap(leader, line, tolerance_);
        });
        if (crossesLine && !overLines) return false;
        const bool led = !(end == a) && !OnItsPillar(r, names);
        if (!Put(p, {{r.left, r.top}, names}, PlanTextAngle::Across, led ? std::optional(a) : std::nullopt))
            return false;
        if (led) {
            canvas_.Line(a, end, PlanInk);
            leaders_.push_back({a, end});
        }
        return true;
    };
    // A leader that crosses a line of the drawing is taken only when no place is reached without.
    for (const bool overLines : {false, true})
        for (const Place& anchor : p.anchors) {
            // A leader into the part not shown would point at nothing the reader sees.
            if (!Shows({anchor.at.x, anchor.at.y, anchor.at.x, anchor.at.y})) continue;
            if (std::any_of(offsets.begin(), offsets.end(),
                            [&](const Offset& o) { return tryAt(anchor, o, overLines); }))
                return true;
        }
    return false;
}

std::vector<DrawnPlanLabel> PlanLabelLayout::Draw() {
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.kind < b.kind; });
    std::vector<const Pending*> aside;
    for (const Pending& p : pending_) {
        const bool placed = std::any_of(p.places.begin(), p.places.end(),
                                        [&](const Place& at) { return Put(p, at, p.angle, std::nullopt); });
        if (!placed && !p.anchors.empty()) aside.push_back(&p);
    }
    for (const Pending* p : aside) PlaceWithLeader(*p);
    pending_.clear();
    return std::move(drawn_);
}

}  // namespace kesp
