#include "forms/plan_drawing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "core/records.h"
#include "forms/plan_labels.h"

namespace kesp {

namespace {

// What a target draws after the panel pillars.
struct TargetRules {
    bool activeGobDimension;
    bool sidePillars;
    int rowBMinLoading;  // row B needs this loading condition
};

TargetRules RulesFor(PlanTarget target, PlanMethod method) {
    const bool torva = method == PlanMethod::TORVA;
    switch (target) {
        case PlanTarget::DialogPreview: return {true, true, 2};
        case PlanTarget::PlanWindow: return {torva, torva, 3};
        case PlanTarget::ResultsWindow: return {true, torva, 3};
    }
    return {true, true, 3};
}

// Where a text `length` long, starting at `at` on a line from `lo` to `hi`, goes when the part
// shown (`shownLo` to `shownHi`) cuts it: along the line no further than it must to stand whole
// in the part of the line shown, `margin` clear of the line's ends and of the edge. Nothing when
// the text is not cut or that part is too short for it.
std::optional<float> SlideInside(float at, float length, float lo, float hi, float shownLo, float shownHi,
                                 float margin) {
    if (at >= shownLo && at + length <= shownHi) return std::nullopt;
    const float from = std::max(lo, shownLo) + margin;
    const float to = std::min(hi, shownHi) - margin;
    if (to - from < length) return std::nullopt;
    return std::clamp(at, from, to - length);
}

std::string Whole(float v) { return FormatPattern(v, "#0"); }
std::string Whole(double v) { return FormatPattern(v, "#0"); }

class Painter {
public:
    Painter(const PlanGeometry& g, const PlanInput& in, const PlanOptions& o, const PlanDrawing& d, PlanCanvas& c)
        : g_(g),
          in_(in),
          o_(o),
          d_(d),
          c_(c),
          labels_(c, {0, 0, g.PlanWidth, g.PlanHeight}),
          tick_(g.PlanWidth / 75),
          split_(MiddleRow(in, o)) {}

    void Pillar(int r, int p) {
        const PillarCorners& k = g_.PillarCorner[r][p];
        const PlanOwner row{PlanOwner::Kind::Row, r, p};
        Outline(k, row);
        if (!d_.annotate) return;
        const float we = in_.entryWidth;
        const float cs = in_.rowSpacing[r];
        if (o_.entryDims && p == 1) EntryDimension(k, k[1].y - cs / 2, row);
        if (o_.xcutDims && g_.XcutDimOn[r]) {
            const float x = g_.XcutDimX[r];
            const float y1 = k[1].y - we / 2;
            const float y2 = y1 + cs;
            Line({x, y1}, {x, y2});
            Line({x - tick_, y1}, {x + tick_, y1});
            Line({x - tick_, y2}, {x + tick_, y2});
            const std::string text = Whole(y2 - y1);
            const float w = c_.TextWidth(text, PlanTextAngle::Up);
            // The text stands right of its line, in the entry's width towards the pillars; when it is
            // thicker than that (a small window), it goes to the line's outer side instead.
            const float thick = c_.TextHeight(text, PlanTextAngle::Up);
            const float textX = thick > we ? x - thick : x;
            labels_.Add(PlanLabelKind::XcutDimension, text, PlanTextAngle::Up,
                        AlongUpright(textX, (y1 + y2) / 2 - w / 2, w, y1, y2), row);
        }
        const int carrier = in_.pillarLeft[r] ? 6 : 4;
        if (p == carrier) RowLabelAt(r, p, RowLabel(r, k));
    }

    void SidePillar(int side, int p) {
        const PillarCorners& k = g_.SidePillarCorner[side][p];
        const PlanOwner owner{PlanOwner::Kind::SideRow, side, p};
        Outline(k, owner);
        const bool flag = side == 1 ? in_.rowA : in_.rowB;
        if (!flag) return;
        if (d_.annotate && o_.entryDims && p == 1) {
            const bool uniform = RulesOf(in_.method).sideSpacingFromRecord && in_.squareRow[side];
            EntryDimension(k, k[1].y - (uniform ? in_.xcutSpacing : in_.rowSpacing[side]) / 2, owner);
        }
        if (p == PlanPositions && d_.plotType == PlanPlotType::PillarDimensions)
            Label(side, {{k, owner}}, Whole(k[2].x - k[1].x) + "x" + Whole(k[4].y - k[1].y));
    }

    void ActiveGobDimension() {
        if (!d_.annotate || !(in_.activeGobExtent > 0)) return;
        // The row beside the middle entry; a layout too narrow for it takes its last row.
        const int q = split_ == 1 ? 1 : in_.entries / 2 + RulesOf(in_.method).activeGobRowOffset;
        const PlanPoint top = g_.PillarCorner[std::clamp(q, 1, g_.rows)][PlanPositions][3];
        float yTop = 0;
        for (int k = 1; k <= 4; ++k)
            if (g_.GobPresent[k]) yTop = std::max(yTop, g_.GobVertex[k][6].y);
        if (yTop == 0) yTop = 2 * in_.xcutSpacing + top.y;
        yTop = std::max(top.y, std::min(yTop, BelowCaption()));
        const float x = top.x + in_.entryWidth / 2;
        const std::string text = Whole(in_.activeGobExtent);
        const float w = c_.TextWidth(text, PlanTextAngle::Up);
        Line({x, top.y}, {x, yTop});
        Line({x - tick_, top.y}, {x + tick_, top.y});
        Line({x - tick_, yTop}, {x + tick_, yTop});
        const float y = yTop - 1.2f * w;
        const float thick = c_.TextHeight(text, PlanTextAngle::Up);
        // Right of the line, else left of it.
        const std::vector<PlanPoint> right = AlongUpright(x, y, w, top.y, yTop);
        std::vector<PlanPoint> places = right;
        for (const PlanPoint& p : right) places.push_back({p.x - thick, p.y});
        labels_.Add(PlanLabelKind::ActiveGob, text, PlanTextAngle::Up, places, PlanOwner{});
    }

    void Gobs() {
        const auto& v = g_.GobVertex;
        for (int k = 1; k <= 4; ++k) {
            if (!g_.GobPresent[k]) continue;
            const std::vector<PlanPoint> outline = {v[k][1], v[k][6], v[k][5], v[k][4], v[k][3], v[k][2]};
            c_.Polygon(outline, PlanInk, std::nullopt);
            for (std::size_t i = 0; i < outline.size(); ++i)
                labels_.AddLine(outline[i], outline[(i + 1) % outline.size()]);
            // The barriers are pillars: texts of the rows keep off them. A slab cut makes the outline
            // concave, so it counts as its bounding box.
            if (k == PlanObject::FirstBarrier || k == PlanObject::SecondBarrier)
                labels_.AddPillar(BoundingBox(outline), {PlanOwner::Kind::Object, k});
        }
        if (!d_.annotate || !o_.gobDims) return;
        for (int k = 1; k <= 4; ++k) {
            if (!g_.GobPresent[k]) continue;
            const float xA = v[k][1].x;
            const float xB = v[k][2].x;
            std::string text = Whole(xB - xA);
            if (o_.gobWidthSchematic && k == PlanObject::FirstGob) text = GeneralNumber(in_.extent1);
            if (o_.gobWidthSchematic && k == PlanObject::SecondGob) text = GeneralNumber(in_.extent2);
            if (text == "0" && !RulesOf(in_.method).printsZeroGobWidth) text.clear();
            Dimension(xA, xB, g_.GobDimY[1], text, {PlanOwner::Kind::Object, k}, PlanLabelKind::GobDimension);
        }
        // Slab cuts, across the cut edge of each barrier.
        if (g_.GobPresent[PlanObject::FirstBarrier] && in_.slab1 > 0) {
            const GobOutline& b = v[PlanObject::FirstBarrier];
            Dimension(b[4].x, b[3].x, g_.GobDimY[2], GeneralNumber(g_.GobDimValue[2]),
                      {PlanOwner::Kind::Object, PlanObject::FirstBarrier}, PlanLabelKind::GobDimension);
        }
        if (g_.GobPresent[PlanObject::SecondBarrier] && in_.slab2 > 0) {
            const GobOutline& b = v[PlanObject::SecondBarrier];
            Dimension(b[6].x, b[5].x, g_.GobDimY[3], GeneralNumber(g_.GobDimValue[3]),
                      {PlanOwner::Kind::Object, PlanObject::SecondBarrier}, PlanLabelKind::GobDimension);
        }
    }

    // The caption from the top-left corner down, in as many lines as the plan's width needs; all of
    // it or, when the part shown cuts one of its lines, none (a line without the others misleads).
    void Caption() {
        const float lineHeight = c_.TextHeight("Ag", PlanTextAngle::Across);
        const std::vector<std::string> lines = CaptionLines();
        float y = g_.PlanHeight;
        for (const std::string& line : lines) {
            if (!labels_.Shows(TextBounds(c_, {CaptionLeft, y}, line, PlanTextAngle::Across))) return;
            y -= lineHeight;
        }
        y = g_.PlanHeight;
        for (const std::string& line : lines) {
            labels_.Add(PlanLabelKind::Caption, line, PlanTextAngle::Across, {{CaptionLeft, y}}, PlanOwner{});
            y -= lineHeight;
        }
    }
    // Prints the texts collected, each in its free place; returns them.
    std::vector<DrawnPlanLabel> Texts() { return labels_.Draw(); }

    // Where the caption's band ends; annotations above it would run into the caption.
    float BelowCaption() const {
        if (!d_.annotate) return g_.PlanHeight;
        const auto lines = static_cast<float>(CaptionLines().size());
        return g_.PlanHeight - lines * c_.TextHeight("Ag", PlanTextAngle::Across) - tick_;
    }

private:
    static constexpr float CaptionLeft = 10;

    // The caption broken at blanks into lines that fit between the left margin and the right
    // edge; a word wider than that stands on a line of its own.
    std::vector<std::string> CaptionLines() const {
        const std::string caption = PlanCaption(in_.method, d_.plotType, o_);
        const float room = g_.PlanWidth - 2 * CaptionLeft;
        std::vector<std::string> lines;
        std::string line;
        std::size_t start = 0;
        while (start < caption.size()) {
            std::size_t end = caption.find(' ', start);
            if (end == std::string::npos) end = caption.size();
            const std::string word = caption.substr(start, end - start);
            start = end + 1;
            if (word.empty()) {  // the sentence break's second blank
                if (!line.empty()) line += ' ';
                continue;
            }
            const std::string longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && c_.TextWidth(longer, PlanTextAngle::Across) > room) {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // A line of the drawing; a text set aside with a leader keeps off it.
    void Line(PlanPoint from, PlanPoint to) {
        c_.Line(from, to, PlanInk);
        labels_.AddLine(from, to);
    }

    void Outline(const PillarCorners& k, PlanOwner owner) {
        const std::vector<PlanPoint> outline = {k[1], k[4], k[3], k[2]};
        c_.Polygon(outline, PlanInk, std::nullopt);
        labels_.AddPillar(outline, owner);
    }

    static std::vector<PlanPoint> BoundingBox(const std::vector<PlanPoint>& pts) {
        PlanRect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (const PlanPoint& p : pts) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.bottom = std::min(r.bottom, p.y);
            r.top = std::max(r.top, p.y);
        }
        return {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    }

    // A horizontal dimension with end ticks and its text centred under the line, or over it when
    // there is no room below, or past the right or left tick when the span is narrower than the text.
    // A line that runs out of the part shown keeps its text on the part in view, moved along it as
    // far as it must: past a tick, the text could be taken for the next line's.
    void Dimension(float xA, float xB, float y, const std::string& text, PlanOwner names, PlanLabelKind kind) {
        Line({xA, y}, {xB, y});
        Line({xA, y + tick_}, {xA, y - tick_});
        Line({xB, y + tick_}, {xB, y - tick_});
        if (text.empty()) return;
        const float w = c_.TextWidth(text, PlanTextAngle::Across);
        const float h = c_.TextHeight(text, PlanTextAngle::Across);
        const float x = xA + (xB - xA) / 2 - w / 2;
        const float space = c_.TextWidth(" ", PlanTextAngle::Across);
        const float right = xB + space;
        const float left = xA - space - w;
        std::vector<PlanPoint> places = {{x, y}, {x, y + h}};
        const PlanRect& shown = labels_.Area();
        if (xA < shown.left || xB > shown.right) {
            if (const auto slid = SlideInside(x, w, xA, xB, shown.left, shown.right, space))
                places.insert(places.end(), {{*slid, y}, {*slid, y + h}});
        } else {
            places.insert(places.end(), {{right, y}, {right, y + h}, {left, y}, {left, y + h}});
        }
        labels_.Add(kind, text, PlanTextAngle::Across, places, names);
    }

    // The place of an upright text beside a vertical line from `y1` to `y2`, and, when the part
    // shown cuts the text, the place moved along the line into it.
    std::vector<PlanPoint> AlongUpright(float x, float y, float length, float y1, float y2) const {
        std::vector<PlanPoint> places = {{x, y}};
        const PlanRect& shown = labels_.Area();
        const float space = c_.TextWidth(" ", PlanTextAngle::Up);
        if (const auto slid = SlideInside(y, length, y1, y2, shown.bottom, shown.top, space))
            places.push_back({x, *slid});
        return places;
    }

    // Between the two entry centre lines beside the pillar.
    void EntryDimension(const PillarCorners& k, float y, PlanOwner names) {
        const float xL = k[1].x - in_.entryWidth / 2;
        const float xR = k[2].x + in_.entryWidth / 2;
        Dimension(xL, xR, y, Whole(xR - xL), names, PlanLabelKind::EntryDimension);
    }

    std::string RowLabel(int r, const PillarCorners& k) const {
        switch (d_.plotType) {
            case PlanPlotType::UnitStrength: return Whole(d_.results.unitStrength[r]);
            case PlanPlotType::LoadBearingCapacity: return Whole(d_.results.loadBearing[r]);
            case PlanPlotType::PillarDimensions: break;
        }
        if (in_.squareRow[r]) return Whole(k[2].x - k[1].x) + "x" + Whole(k[4].y - k[1].y);
        const RhomboidSides s = CalcRhomboidSides(in_, r);
        return s.swapped ? Whole(s.length) + "x" + Whole(s.width) : Whole(s.width) + "x" + Whole(s.length);
    }

    // A panel row's label: on its carrier pillar, else on the row's other drawn pillars nearest to
    // it, else aside with a leader to the carrier's top, or to the nearest other pillar's shown.
    void RowLabelAt(int r, int carrier, const std::string& text) {
        std::vector<NamedPillar> pillars = {{g_.PillarCorner[r][carrier], {PlanOwner::Kind::Row, r, carrier}}};
        for (int step = 1; step < PlanPositions; ++step)
            for (int p : {carrier - step, carrier + step})
                if (p >= 1 && p <= PlanPositions && g_.PillarDrawn[r][p])
                    pillars.push_back({g_.PillarCorner[r][p], {PlanOwner::Kind::Row, r, p}});
        Label(r, pillars, text);
    }

    struct NamedPillar {
        PillarCorners corners;
        PlanOwner owner;
    };

    // Row labels read upwards from the top of the pillar: along the left rib in the left half,
    // along the right rib in the right half, standing off the pillar by the gap texts keep from
    // pillars. The first pillar is the label's own; the others are its further places along the
    // row, each naming the pillar it stands on.
    void Label(int row, const std::vector<NamedPillar>& pillars, const std::string& text) {
        const float th = c_.TextHeight("1", PlanTextAngle::Up);
        const float gap = TextGapOf(TextBounds(c_, {0, 0}, text, PlanTextAngle::Up));
        std::vector<PlanLabelLayout::Place> places;
        for (const auto& [k, owner] : pillars)
            places.push_back(
                {row >= split_ ? PlanPoint{k[3].x - th, k[3].y + gap} : PlanPoint{k[4].x, k[4].y + gap}, owner});
        // Aside, the label points at the middle of a pillar's top: its own, or when that is out of
        // view, the nearest one shown.
        std::vector<PlanLabelLayout::Place> anchors;
        for (const auto& [k, owner] : pillars)
            anchors.push_back({{(k[3].x + k[4].x) / 2, (k[3].y + k[4].y) / 2}, owner});
        labels_.AddPlaces(PlanLabelKind::RowLabel, text, PlanTextAngle::Up, std::move(places), std::move(anchors));
    }

    const PlanGeometry& g_;
    const PlanInput& in_;
    const PlanOptions& o_;
    const PlanDrawing& d_;
    PlanCanvas& c_;
    PlanLabelLayout labels_;
    float tick_;
    int split_;
};

}  // namespace

bool PlanRect::Intersects(const PlanRect& o, float tolerance) const {
    return std::min(right, o.right) - std::max(left, o.left) > tolerance &&
           std::min(top, o.top) - std::max(bottom, o.bottom) > tolerance;
}

bool PlanRect::Contains(const PlanRect& o, float tolerance) const {
    return o.left >= left - tolerance && o.right <= right + tolerance && o.bottom >= bottom - tolerance &&
           o.top <= top + tolerance;
}

bool Annotates(PlanTarget target, bool plotsFromResults) {
    return target != PlanTarget::DialogPreview || plotsFromResults;
}

PlanSteps StepsFor(PlanTarget target, bool annotate) {
    return target == PlanTarget::DialogPreview && !annotate ? PlanSteps::Outlines : PlanSteps::Annotated;
}

bool ComputePlanFor(const PlanInput& in, const PlanOptions& o, const PlanDrawing& d, PlanGeometry& g) {
    return ComputePlan(in, o, StepsFor(d.target, d.annotate), g);
}

std::vector<DrawnPlanLabel> DrawPlan(const PlanGeometry& g, const PlanInput& in, const PlanOptions& o,
                                     const PlanDrawing& d, PlanCanvas& canvas) {
    if (!g.Valid()) return {};
    Painter painter(g, in, o, d, canvas);
    bool anyPillar = false;
    for (int r = 1; r <= g.rows; ++r)
        for (int p = 1; p <= PlanPositions; ++p)
            if (g.PillarDrawn[r][p]) {
                painter.Pillar(r, p);
                anyPillar = true;
            }
    if (d.annotate && anyPillar) painter.Caption();

    const TargetRules rules = RulesFor(d.target, in.method);
    if (rules.activeGobDimension) painter.ActiveGobDimension();
    if (in.loadingCondition >= 2) {
        if (rules.sidePillars) {
            if (in.rowA)
                for (int p = 1; p <= PlanPositions; ++p) painter.SidePillar(1, p);
            if (in.rowB && in.loadingCondition >= rules.rowBMinLoading)
                for (int p = 1; p <= PlanPositions; ++p) painter.SidePillar(2, p);
        }
        painter.Gobs();
    }
    return painter.Texts();
}

RhomboidSides CalcRhomboidSides(const PlanInput& in, int row) {
    const float we = in.entryWidth;
    const float s = CalcAngleSine(in.rowAngle[row]);
    const float cs = in.rowSpacing[row];
    RhomboidSides r{in.centers[row] - we, cs - we / s, false};
    if (r.width > r.length) r = {s * cs - we, (in.centers[row] - we) / s, true};
    return r;
}

std::string PlanPlotTitle(PlanPlotType type, const PlanOptions& o) {
    const auto& labels = UnitLabels();
    const bool metric = o.units == 1;
    switch (type) {
        case PlanPlotType::UnitStrength:
            return "Unit Pillar Strength" + (metric ? labels[1][4] : labels[0][o.strengthUnits == 1 ? 4 : 1]);
        case PlanPlotType::LoadBearingCapacity:
            return "Pillar Load Bearing Capacity" + (metric ? labels[1][5] : labels[0][o.loadUnits == 1 ? 6 : 5]);
        case PlanPlotType::PillarDimensions: break;
    }
    return "Actual Pillar Dimensions (width*length, " + labels[metric ? 1 : 0][0].substr(2);
}

std::string PlanCaption(PlanMethod method, PlanPlotType type, const PlanOptions& o) {
    return RulesOf(method).captionPrefix + PlanPlotTitle(type, o) + ".  Entries shown from left to right.";
}

}  // namespace kesp
