// The readability check of a drawn plan, for the plan tests: no text over another or against it,
// none over or against a pillar but inside the one it names, none across a line of the drawing or
// against a leader, none outside the plan's area or the part of it the canvas shows. `TeeCanvas` records what a real canvas draws, measured by that canvas.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/plan_labels.h"
#include "support/recording_canvas.h"

namespace kesp::testing {

// Draws on `inner` and records the same, with `inner`'s text measures.
class TeeCanvas : public RecordingCanvas {
public:
    explicit TeeCanvas(PlanCanvas& inner) : inner_(inner) {}
    void Line(PlanPoint from, PlanPoint to, PlanColor color) override {
        RecordingCanvas::Line(from, to, color);
        inner_.Line(from, to, color);
    }
    void Polygon(const std::vector<PlanPoint>& points, PlanColor outline, std::optional<PlanColor> fill) override {
        RecordingCanvas::Polygon(points, outline, fill);
        inner_.Polygon(points, outline, fill);
    }
    void Text(PlanPoint at, const std::string& text, PlanTextAngle angle, PlanColor color) override {
        RecordingCanvas::Text(at, text, angle, color);
        inner_.Text(at, text, angle, color);
    }
    float TextWidth(const std::string& text, PlanTextAngle angle) const override {
        return inner_.TextWidth(text, angle);
    }
    float TextHeight(const std::string& text, PlanTextAngle angle) const override {
        return inner_.TextHeight(text, angle);
    }
    std::optional<PlanRect> Visible() const override { return inner_.Visible(); }

private:
    PlanCanvas& inner_;
};

inline std::vector<PlanPoint> BoxOf(const PlanRect& r) {
    return {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
}

struct OwnedOutline {
    std::vector<PlanPoint> points;
    PlanOwner owner;
};

// Every pillar the plan drew, each with the pillar it is: panel rows, side rows and the barriers.
inline std::vector<OwnedOutline> PillarsOf(const PlanGeometry& g, const RecordingCanvas& c) {
    std::vector<OwnedOutline> out;
    for (int r = 1; r <= g.rows; ++r)
        for (int p = 1; p <= PlanPositions; ++p)
            if (g.PillarDrawn[r][p]) {
                const PillarCorners& k = g.PillarCorner[r][p];
                out.push_back({{k[1], k[4], k[3], k[2]}, {PlanOwner::Kind::Row, r, p}});
            }
    // Side-row pillars and barriers: the polygons drawn after the panel's, matched by their points.
    for (int side = 1; side <= 2; ++side)
        for (int p = 1; p <= PlanPositions; ++p) {
            const PillarCorners& k = g.SidePillarCorner[side][p];
            const std::vector<PlanPoint> pts = {k[1], k[4], k[3], k[2]};
            const bool drawn = std::any_of(c.polygons.begin(), c.polygons.end(),
                                           [&](const RecordingCanvas::DrawnPolygon& d) { return d.points == pts; });
            if (drawn) out.push_back({pts, {PlanOwner::Kind::SideRow, side, p}});
        }
    for (int k : {PlanObject::FirstBarrier, PlanObject::SecondBarrier}) {
        if (!g.GobPresent[k]) continue;
        PlanRect r{g.GobVertex[k][1].x, g.GobVertex[k][1].y, g.GobVertex[k][1].x, g.GobVertex[k][1].y};
        for (int v = 1; v <= 6; ++v) {
            r.left = std::min(r.left, g.GobVertex[k][v].x);
            r.right = std::max(r.right, g.GobVertex[k][v].x);
            r.bottom = std::min(r.bottom, g.GobVertex[k][v].y);
            r.top = std::max(r.top, g.GobVertex[k][v].y);
        }
        if (r.right > r.left) out.push_back({BoxOf(r), {PlanOwner::Kind::Object, k}});
    }
    return out;
}

// The lines a text must not cross: every line drawn and every edge of an outline that is not a
// pillar (the gobs and barriers). A text may touch a line, as a dimension's text touches its line.
inline std::vector<std::vector<PlanPoint>> LinesOf(const RecordingCanvas& c, const std::vector<OwnedOutline>& pillars) {
    std::vector<std::vector<PlanPoint>> out;
    for (const auto& l : c.lines) out.push_back({l.from, l.to});
    for (const auto& poly : c.polygons) {
        const bool pillar =
            std::any_of(pillars.begin(), pillars.end(), [&](const OwnedOutline& p) { return p.points == poly.points; });
        if (pillar) continue;
        for (std::size_t i = 0; i < poly.points.size(); ++i)
            out.push_back({poly.points[i], poly.points[(i + 1) % poly.points.size()]});
    }
    return out;
}

// Checks one drawing; returns the panel rows whose label stands on the row itself.
inline std::set<int> ExpectReadable(const PlanGeometry& g, const RecordingCanvas& c,
                                    const std::vector<DrawnPlanLabel>& labels, const std::string& what) {
    EXPECT_EQ(labels.size(), c.texts.size()) << what;
    const float tol = std::max(g.PlanWidth, g.PlanHeight) * 1e-5f;
    auto bounds = [&](const DrawnPlanLabel& l) { return TextBounds(c, l.at, l.text, l.angle); };
    // Apart, and not touching: a fifth of the thinner text's thickness between any two, but for the
    // caption's lines, which stand one under the other.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const PlanRect a = bounds(labels[i]);
            const PlanRect b = bounds(labels[j]);
            const bool caption = labels[i].kind == PlanLabelKind::Caption && labels[j].kind == PlanLabelKind::Caption;
            const float gap = caption ? 0.0f
                                      : 0.2f * std::min(std::min(a.right - a.left, a.top - a.bottom),
                                                        std::min(b.right - b.left, b.top - b.bottom));
            const PlanRect spaced{a.left - gap, a.bottom - gap, a.right + gap, a.top + gap};
            EXPECT_FALSE(spaced.Intersects(b, tol))
                << what << ": \"" << labels[i].text << "\" over or against \"" << labels[j].text << "\"";
        }
    const std::vector<OwnedOutline> pillars = PillarsOf(g, c);
    const std::vector<std::vector<PlanPoint>> lines = LinesOf(c, pillars);
    std::set<int> rowsLabelled;
    // Whole inside the plan's area and the part of it the canvas shows: cut at the edge, a number
    // reads as another.
    PlanRect shown{0, 0, g.PlanWidth, g.PlanHeight};
    if (const auto visible = c.Visible())
        shown = {std::max(shown.left, visible->left), std::max(shown.bottom, visible->bottom),
                 std::min(shown.right, visible->right), std::min(shown.top, visible->top)};
    for (const DrawnPlanLabel& l : labels) {
        const PlanRect r = bounds(l);
        EXPECT_TRUE(shown.Contains(r, tol))
            << what << ": \"" << l.text << "\" drawn in part, at (" << r.left << ", " << r.bottom << ") to (" << r.right
            << ", " << r.top << ") of (" << shown.left << ", " << shown.bottom << ") to (" << shown.right << ", "
            << shown.top << ")";
        // Inside the pillar it names and clear of its edges, or clear of every pillar: an outline
        // that touches a text cuts into it. The caption only keeps off them.
        const float gap = l.kind == PlanLabelKind::Caption ? 0.0f : 0.2f * std::min(r.right - r.left, r.top - r.bottom);
        const PlanRect spaced{r.left - gap, r.bottom - gap, r.right + gap, r.top + gap};
        for (const OwnedOutline& p : pillars) {
            if (p.owner == l.names && ConvexInside(p.points, spaced, tol)) continue;
            EXPECT_FALSE(ConvexOverlap(BoxOf(spaced), p.points, tol))
                << what << ": \"" << l.text << "\" over or against a pillar (row " << p.owner.index << ", pillar "
                << p.owner.pillar << ")";
        }
        if (l.kind != PlanLabelKind::Caption) {
            const auto crossed = std::count_if(lines.begin(), lines.end(), [&](const std::vector<PlanPoint>& line) {
                return ConvexOverlap(BoxOf(r), line, tol);
            });
            EXPECT_EQ(crossed, 0) << what << ": \"" << l.text << "\" crossed by a line";
        }
        if (l.kind == PlanLabelKind::RowLabel && l.names.kind == PlanOwner::Kind::Row && !l.leader)
            rowsLabelled.insert(l.names.index);
    }
    // A leader runs from its pillar to the nearest point of its text and stays clear of every other
    // text: one that touches a text would seem to point at it.
    for (const DrawnPlanLabel& l : labels) {
        if (!l.leader) continue;
        const PlanRect own = bounds(l);
        const PlanPoint from = *l.leader;
        const PlanPoint to{std::clamp(from.x, own.left, own.right), std::clamp(from.y, own.bottom, own.top)};
        EXPECT_EQ(c.LinesBetween(from, to, tol), 1) << what << ": the leader of \"" << l.text << "\"";
        for (const DrawnPlanLabel& other : labels) {
            if (&other == &l) continue;
            const PlanRect r = bounds(other);
            const float gap = 0.2f * std::min(r.right - r.left, r.top - r.bottom);
            const PlanRect spaced{r.left - gap, r.bottom - gap, r.right + gap, r.top + gap};
            EXPECT_FALSE(ConvexOverlap({from, to}, BoxOf(spaced), tol))
                << what << ": the leader of \"" << l.text << "\" against \"" << other.text << "\"";
        }
    }
    return rowsLabelled;
}

}  // namespace kesp::testing
