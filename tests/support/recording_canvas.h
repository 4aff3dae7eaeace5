// A plan canvas that records what is drawn on it, with fixed text measures (6 plan units a
// character along the text, 10 across it), for the plan drawing tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "forms/plan_drawing.h"

namespace kesp::testing {

class RecordingCanvas : public PlanCanvas {
public:
    struct DrawnLine {
        PlanPoint from, to;
    };
    struct DrawnPolygon {
        std::vector<PlanPoint> points;
        std::optional<PlanColor> fill;
    };
    struct DrawnText {
        PlanPoint at;
        std::string text;
        PlanTextAngle angle;
    };

    void Line(PlanPoint from, PlanPoint to, PlanColor) override { lines.push_back({from, to}); }
    void Polygon(const std::vector<PlanPoint>& points, PlanColor, std::optional<PlanColor> fill) override {
        polygons.push_back({points, fill});
    }
    void Text(PlanPoint at, const std::string& text, PlanTextAngle angle, PlanColor) override {
        texts.push_back({at, text, angle});
    }
    float TextWidth(const std::string& text, PlanTextAngle) const override {
        return 6.0f * static_cast<float>(text.size());
    }
    float TextHeight(const std::string&, PlanTextAngle) const override { return 10.0f; }

    bool Empty() const { return lines.empty() && polygons.empty() && texts.empty(); }

    std::vector<DrawnText> TextsReading(const std::string& text) const {
        std::vector<DrawnText> out;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(out),
                     [&](const DrawnText& t) { return t.text == text; });
        return out;
    }
    // Lines running from a to b (either way round), within a tolerance.
    int LinesBetween(PlanPoint a, PlanPoint b, float tol = 0.01f) const {
        auto near = [tol](PlanPoint p, PlanPoint q) {
            return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
        };
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const DrawnLine& l) {
            return (near(l.from, a) && near(l.to, b)) || (near(l.from, b) && near(l.to, a));
        }));
    }

    std::vector<DrawnLine> lines;
    std::vector<DrawnPolygon> polygons;
    std::vector<DrawnText> texts;
};

}  // namespace kesp::testing
