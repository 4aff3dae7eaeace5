/*
 * Turns a method's input record into plan coordinates for drawing. `CommonInput` copies the record
 * into a `PlanInput`. `ComputePlan` then runs `CalcPlanLayout`, `CalcGobOutlines`,
 * `PlaceDimensionLabels` and `CenterPlan` in that order, each reading and changing the same
 * `PlanGeometry`. Later steps depend on earlier ones: the gobs sit against pillar corners, and the
 * labels and centring read the gob vertices. After each widening, `EqualizeExtents` keeps the
 * drawing area square, and every shift moves all stored points through `ForEachPoint`.
 */
#include "forms/plan_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/settings.h"

namespace kesp {

namespace {

constexpr double DegToRad = 0.017453292519943278;

template <typename Rec>
PlanInput CommonInput(const Rec& r, PlanMethod method, int lastRecordRow) {
    PlanInput in;
    in.method = method;
    in.entries = r.NumberEntries;
    in.entryWidth = static_cast<float>(r.EntryWidth);
    in.xcutSpacing = static_cast<float>(r.XcutSpacing);
    const bool advanced = r.Advanced == 1;
    // Only the first n - 1 rows get centres, spacings and angles; for example, 5 entries with 10
    // record rows fill rows 1 to 4 and leave rows 5 to 10 at zero.
    const int rows = std::clamp(r.NumberEntries - 1, 0, lastRecordRow);
    for (int k = 1; k <= lastRecordRow; ++k) {
        const double angle = advanced ? r.AdvXcutAngles[k] : r.XcutAngle;
        // This compares the record's double angle before the float conversion, and it is set for
        // every record row, including unused ones.
        in.squareRow[k] = angle == 90.0;
        if (k > rows) continue;
        in.centers[k] = static_cast<float>(r.EntryCenters[k]);
        in.rowSpacing[k] = static_cast<float>(advanced ? r.AdvXcutSpacing[k] : r.XcutSpacing);
        in.rowAngle[k] = static_cast<float>(angle);
    }
    in.loadingCondition = r.LoadingCondition;
    in.activeGobExtent = r.ActiveGob.Extent;
    in.extent1 = r.SideGob1.Extent;
    in.extent2 = r.SideGob2.Extent;
    in.barrier1 = static_cast<float>(r.SideGob1.BarrierWidth);
    in.barrier2 = static_cast<float>(r.SideGob2.BarrierWidth);
    in.slab1 = static_cast<float>(r.SideGob1.SlabCut);
    in.slab2 = static_cast<float>(r.SideGob2.SlabCut);
    in.rowA = r.LeftPillars.RowA == 1;
    in.rowB = r.LeftPillars.RowB == 1;
    in.widthA = r.LeftPillars.WidthA;
    in.widthB = r.LeftPillars.WidthB;
    const int lastLeft = static_cast<int>(r.LeftPillars.PillarLeft.size()) - 1;
    // The record's last index bounds the loop, so an empty `PillarLeft` gives -1 and nothing is
    // read.
    for (int k = 1; k <= std::min(lastLeft, PlanMaxRows); ++k) in.pillarLeft[k] = r.LeftPillars.PillarLeft[k] == 1;
    return in;
}

// TORVA allows up to 11 entries and none of the belt-entry, gob-length or area-raising options;
// GAFE allows 6 and has all three.
constexpr PlanMethodRules TorvaRules{11, false, false, false, 0, "KESP: ", true, true};
constexpr PlanMethodRules GafeRules{6, true, true, true, 1, "KESP (LW): ", false, false};

template <typename F>
void ForEachPoint(PlanGeometry& g, F f) {
    // Every slot is visited, the unused index 0 included, so a shift moves all pillar, side-pillar
    // and gob points alike.
    for (auto& row : g.PillarCorner)
        for (auto& pillar : row)
            for (auto& c : pillar) f(c);
    for (auto& side : g.SidePillarCorner)
        for (auto& pillar : side)
            for (auto& c : pillar) f(c);
    for (auto& gob : g.GobVertex)
        for (auto& v : gob) f(v);
}

// Callers test for 90 degrees first, so a square row adds exactly zero instead of the float
// residue of cos(90°).
float Cot(float degrees) {
    const double a = degrees * DegToRad;
    return static_cast<float>(std::cos(a) / std::sin(a));
}

// The rows have width and length, and the numbers are usable.
bool RowsHaveExtent(const PlanInput& in, int rows) {
    // A zero entry width passes, while centres and spacings must be strictly positive; the negated
    // `> 0` tests also reject NaN.
    if (!std::isfinite(in.entryWidth) || in.entryWidth < 0) return false;
    for (int k = 1; k <= rows; ++k) {
        if (!(in.centers[k] > 0) || !(in.rowSpacing[k] > 0) || !std::isfinite(in.centers[k]) ||
            !std::isfinite(in.rowSpacing[k]) || !std::isfinite(in.rowAngle[k]))
            return false;
    }
    return true;
}

// Every offset starts at 2 * We. With m == 1, offsets climb row by row by C(k)·cot(a(k)).
// Otherwise they form a V: with m = 3, n = 5, We = 20, all C = 100 and 45°, rows 3 and 4 get 140
// and 240, then rows 2 and 1 get 220 and 300. EntryOffsets[n] keeps 2 * We in the V case.
void CalcRowOffsets(const PlanInput& in, int m, PlanGeometry& g) {
    const int n = in.entries;
    const float we = in.entryWidth;
    for (int k = 1; k <= n; ++k) g.EntryOffsets[k] = 2 * we;
    auto& eo = g.EntryOffsets;
    const auto& c = in.centers;
    const auto& a = in.rowAngle;
    if (m == 1) {
        for (int k = 1; k <= n - 1; ++k) eo[k + 1] = a[k] == 90.0f ? eo[k] : eo[k] + c[k] * Cot(a[k]);
        return;
    }
    for (int o = m; o <= n - 1; ++o) eo[o] = a[o - 1] == 90.0f ? eo[o - 1] : eo[o - 1] + c[o - 1] * Cot(a[o - 1]);
    for (int r = m - 1; r >= 1; --r) eo[r] = eo[r + 1] + (a[r] == 90.0f ? 0.0f : (c[r] - we) * Cot(a[r]));
}

// x is the sum of the centres left of row r, so the row's left rib lies at x + We. y is the top of
// position p. The bottom is one crosscut above the pillar below, and on an angled row that
// crosscut is We / sin(a) tall. The right rib rises by d on rows at or right of m and falls on
// rows left of it. For example, We = 20, C = 100 and 45° give d = ±80 and a bottom at y - Cs +
// 28.28.
void CalcPillarOutline(const PlanInput& in, int m, int r, int p, PlanGeometry& g) {
    const float we = in.entryWidth;
    float x = 0;
    for (int k = 1; k < r; ++k) x += in.centers[k];
    const float s = CalcAngleSine(in.rowAngle[r]);
    const bool square = in.squareRow[r];
    const float cs = in.rowSpacing[r];
    const float y = g.EntryOffsets[r] + static_cast<float>(p) * cs;
    float d = 0;
    if (!square && in.rowAngle[r] != 0.0f) {
        const float run = (in.centers[r] - we) * Cot(in.rowAngle[r]);
        d = r >= m ? run : -run;
    }
    PillarCorners& c = g.PillarCorner[r][p];
    c[1] = {x + we, y - cs + (square ? we : we / s)};
    c[4] = {x + we, y};
    c[2] = {x + in.centers[r], c[1].y + d};
    c[3] = {x + in.centers[r], c[4].y + d};
    // This tracks the left-rib top y, not corner 3, which an angled row lifts by d.
    g.MaxPillarTop = std::max(g.MaxPillarTop, y);

    // The side rows are rectangles whatever the crosscut angle.
    auto side = [&](int which, float left, float right) {
        PillarCorners& sc = g.SidePillarCorner[which][p];
        const float bottom = y - cs + we;
        sc[1] = {left, bottom};
        sc[2] = {right, bottom};
        sc[3] = {right, y};
        sc[4] = {left, y};
    };
    const int n = in.entries;
    // The row-B pillars take row 1's y and sit beyond barrier 2, right of the last entry; the
    // row-A pillars take the last row's y and sit left of barrier 1. Neither depends on row r's x.
    if (r == 1 && in.rowB) {
        float sum = 0;
        for (int k = 1; k <= n - 1; ++k) sum += in.centers[k];
        const float left = sum + 2 * we + in.barrier2;
        side(2, left, left + in.widthB);
    }
    if (r == n - 1 && in.rowA) side(1, -(in.barrier1 + we + in.widthA), -(in.barrier1 + we));
}

void Rectangle(GobOutline& v, float x1, float x2, float height) {
    v[1] = {x1, 0};
    v[2] = {x2, 0};
    v[3] = {x2, height};
    v[4] = {x1, height};
}

float GobWidth(const PlanOptions& o, float barrier, double extent) {
    // With the schematic option and a positive barrier, the gob is drawn twice the barrier wide;
    // otherwise it is drawn at its extent.
    return o.gobWidthSchematic && barrier > 0 ? 2 * barrier : static_cast<float>(extent);
}

// Scales a free length to the shift that moves the plan into the middle of it.
float HalfOfFree(float area, float used) { return area != 0 ? area * ((area - used) / area / 2) : 0.0f; }

}  // namespace

PlanInput PlanInputOf(const TORVA_Input& r) { return CommonInput(r, PlanMethod::TORVA, 10); }

PlanInput PlanInputOf(const GAFE_Input& r) { return CommonInput(r, PlanMethod::GAFE, 5); }

PlanInput WorkingPlanInput(const WorkingCopy& w, PlanMethod method) {
    return method == PlanMethod::TORVA ? PlanInputOf(w.WorkTORVA) : PlanInputOf(w.WorkGAFE);
}

PlanOptions PlanOptionsOf(const ProgramOptions& o, std::int16_t units) {
    PlanOptions p;
    p.gobWidthSchematic = o.PlotGobExtLoose == 1;
    p.gobLengthShort = o.PlotGobLengthShort == 1;
    p.beltEntryFirst = o.PlotBeltLWEntryOne == 1;
    p.entryDims = o.PlotEntryDims == 1;
    p.xcutDims = o.PlotXcutDims == 1;
    p.singleXcutDims = o.PlotSingleXcutDims == 1;
    p.gobDims = o.PlotGobDims == 1;
    p.units = units;
    p.strengthUnits = o.OutputStrUnits;
    p.loadUnits = o.OutputStrGradUnits;
    return p;
}

const PlanMethodRules& RulesOf(PlanMethod method) { return method == PlanMethod::TORVA ? TorvaRules : GafeRules; }

int MiddleRow(const PlanInput& in, const PlanOptions& o) {
    // Only GAFE honours the belt-entry option. Otherwise m = n / 2 + 1, which is 3 for both 4 and
    // 5 entries.
    if (RulesOf(in.method).beltEntryOption && o.beltEntryFirst) return 1;
    return in.entries / 2 + 1;
}

bool PlanGeometry::Valid() const {
    return rows > 0 && PlanWidth > 0 && PlanHeight > 0 && std::isfinite(PlanWidth) && std::isfinite(PlanHeight);
}

float CalcAngleSine(float degrees) {
    // Returning 1 for 0 keeps the We / sin(a) heights finite on rows whose angle is 0.
    if (degrees == 0.0f) return 1.0f;
    return static_cast<float>(std::sin(degrees * DegToRad));
}

void EqualizeExtents(float& a, float& b) {
    if (a > b) b = a;
    else a = b;
}

void ShiftPlanX(PlanGeometry& g, float dx) {
    ForEachPoint(g, [dx](PlanPoint& p) { p.x += dx; });
    for (float& x : g.XcutDimX) x += dx;
}

void ShiftPlanY(PlanGeometry& g, float dy) {
    ForEachPoint(g, [dy](PlanPoint& p) { p.y += dy; });
    for (float& y : g.GobDimY) y += dy;
}

void CalcPlanLayout(const PlanInput& in, const PlanOptions& o, PlanGeometry& g) {
    // Resetting first means an early return leaves a geometry with no rows and zero extents, which
    // `Valid` rejects.
    g = PlanGeometry{};
    const int n = in.entries;
    if (n < 2 || n > RulesOf(in.method).maxEntries || !RowsHaveExtent(in, n - 1)) return;
    g.rows = n - 1;
    const int m = MiddleRow(in, o);
    CalcRowOffsets(in, m, g);
    for (int r = 1; r <= g.rows; ++r) {
        for (int p = 1; p <= PlanPositions; ++p) {
            // Positions 1 to 4 are always drawn; 5 and 6 are drawn only under a side-gob loading
            // when the row's pillars are left standing.
            g.PillarDrawn[r][p] = p <= 4 || (in.loadingCondition >= 1 && in.pillarLeft[r]);
            CalcPillarOutline(in, m, r, p, g);
        }
        // The top-right corner of position 6 fixes the running width and height.
        const PlanPoint top = g.PillarCorner[r][PlanPositions][3];
        g.PlanHeight = std::max(g.PlanHeight, top.y);
        g.PlanWidth = std::max(g.PlanWidth, top.x);
    }
    EqualizeExtents(g.PlanWidth, g.PlanHeight);
}

void CalcGobOutlines(const PlanInput& in, const PlanOptions& o, PlanGeometry& g) {
    if (g.rows == 0) return;
    const PlanMethodRules& rules = RulesOf(in.method);
    const float we = in.entryWidth;
    // GAFE's short-gob option caps the gobs at the tallest left rib; otherwise they stand 1.2
    // times the pillar height.
    const float height = rules.keepsPillarTop && o.gobLengthShort ? g.MaxPillarTop : 1.2f * g.PlanHeight;
    // The GAFE raise survives only without side gobs, because a loading of 2 or more resets the
    // height below.
    g.PlanHeight = rules.raisesAreaAboveGobs ? 1.2f * height : height;
    g.GobPresent = {};
    auto& v = g.GobVertex;
    const int last = g.rows;

    // Entry 1's left rib lies at We, so barrier 1 ends one entry width left of it, with row A and
    // then the gob beyond. The shift puts the gob's left edge at x = 0. For example, Wb1 = 50, a
    // gob 100 wide and no row A give a barrier at -50..0 and a gob at -150..-50 before a shift of
    // 150.
    if (in.loadingCondition >= 2) {
        const float rib = g.PillarCorner[1][1][1].x;
        const float x1 = rib - we - in.barrier1;
        Rectangle(v[PlanObject::FirstBarrier], x1, rib - we, height);
        const float gob = GobWidth(o, in.barrier1, in.extent1);
        const float rowA = in.rowA ? we + in.widthA + we : 0.0f;
        const float right = x1 - rowA;
        Rectangle(v[PlanObject::FirstGob], right - gob, right, height);
        g.GobPresent[PlanObject::FirstGob] = g.GobPresent[PlanObject::FirstBarrier] = true;
        ShiftPlanX(g, gob + in.barrier1 + rowA);
        g.PlanWidth += in.barrier1 + gob + rowA;
        g.PlanHeight = height;
        EqualizeExtents(g.PlanWidth, g.PlanHeight);
    }
    if (in.loadingCondition == 3) {
        // Barrier 2 starts one entry width right of the last row's right rib; the gob lies beyond
        // it and row B, and the plan is widened but not shifted.
        const float x1 = g.PillarCorner[last][1][2].x + we;
        const float x2 = x1 + in.barrier2;
        Rectangle(v[PlanObject::SecondBarrier], x1, x2, height);
        const float gob = GobWidth(o, in.barrier2, in.extent2);
        const float rowB = in.rowB ? we + in.widthB + we : 0.0f;
        Rectangle(v[PlanObject::SecondGob], x2 + rowB, x2 + rowB + gob, height);
        g.GobPresent[PlanObject::SecondBarrier] = g.GobPresent[PlanObject::SecondGob] = true;
        g.PlanWidth += in.barrier2 + gob + rowB;
    }
    if (in.loadingCondition >= 2) EqualizeExtents(g.PlanWidth, g.PlanHeight);
    // Vertices 5 and 6 repeat vertex 4, so an uncut rectangle's six-point outline closes on
    // itself; a slab cut then moves some of them.
    for (int k = 1; k <= 4; ++k) v[k][5] = v[k][6] = v[k][4];

    // A slab cut takes the panel side of a barrier above the crosscut after position 4.
    const float s1 = CalcAngleSine(in.rowAngle[1]);
    // Barrier 1's corner 3 drops to the top of the crosscut above position 4 of row 1, and
    // vertices 4 and 5 step in by the slab depth, forming the notch. Both barriers use the sine of
    // row 1's angle.
    if (in.slab1 > 0) {
        GobOutline& b = v[PlanObject::FirstBarrier];
        b[4].x = b[3].x - in.slab1;
        b[5].x = b[4].x;
        b[3].y = g.PillarCorner[1][4][4].y + we / s1;
        b[4].y = b[3].y + in.slab1 / s1;
    }
    if (in.slab2 > 0) {
        GobOutline& b = v[PlanObject::SecondBarrier];
        b[5].x = b[6].x + in.slab2;
        b[4].x = b[5].x;
        b[6].y = g.PillarCorner[last][4][3].y + we / s1;
        b[5].y = b[6].y + in.slab2 / s1;
    }
}

void PlaceDimensionLabels(const PlanInput& in, const PlanOptions& o, PlanGeometry& g) {
    if (g.rows == 0) return;
    const float we = in.entryWidth;
    const int n = in.entries;
    float margin = 0;
    // Each dimension shown adds one entry width to the margin. The dimensions stagger left, row 1
    // farthest out: with n = 5 and We = 20, row 1 sits at left - 80 and row 4 at left - 20.
    for (int i = 1; i <= g.rows; ++i) {
        g.XcutDimOn[i] = false;
        if (!o.xcutDims) continue;
        const float left =
            g.GobPresent[PlanObject::FirstGob] ? g.GobVertex[PlanObject::FirstGob][1].x : g.PillarCorner[1][1][1].x;
        if (!o.singleXcutDims) {
            margin += we;
            g.XcutDimX[i] = left - static_cast<float>(n - i) * we;
            g.XcutDimOn[i] = true;
        } else if (i == 1) {
            margin += we;
            g.XcutDimX[1] = left - we;
            g.XcutDimOn[1] = true;
        }
    }
    if (o.gobDims) {
        // This y is in plan coordinates before centring; `ShiftPlanY` moves it with the points.
        g.GobDimY[1] = in.rowSpacing[1] / 2;
        if (in.slab1 > 0 && g.GobPresent[PlanObject::FirstBarrier]) {
            g.GobDimY[2] = g.GobVertex[PlanObject::FirstBarrier][5].y + we;
            g.GobDimValue[2] = in.slab1;
        }
        if (in.slab2 > 0 && g.GobPresent[PlanObject::SecondBarrier]) {
            g.GobDimY[3] = g.GobVertex[PlanObject::SecondBarrier][3].y + we;
            g.GobDimValue[3] = in.slab2;
        }
    }
    // The plan moves right by one margin; the area grows by two, keeping the plan off both sides.
    const float room = margin + 2 * we;
    g.PlanWidth += room;
    ShiftPlanX(g, room);
    g.PlanWidth += room;
    EqualizeExtents(g.PlanWidth, g.PlanHeight);
}

void CenterPlan(PlanGeometry& g) {
    // A geometry with no rows is left as it is, with zero extents, so `Valid` still fails.
    if (g.rows == 0) return;
    const auto& present = g.GobPresent;
    const bool any = std::any_of(present.begin() + 1, present.end(), [](bool b) { return b; });
    const float lastRib = g.PillarCorner[g.rows][1][2].x;
    if (!any) g.PlanHeight *= 1.2f;
    const float right = present[PlanObject::SecondBarrier] ? g.GobVertex[PlanObject::SecondGob][2].x : lastRib;
    // The plan shifts by half the width left past its rightmost object, and the area grows by the
    // same amount, so the right margin keeps its size. For example, width 1000 and right 800 give
    // a shift of 100 and a width of 1100.
    const float dx = HalfOfFree(g.PlanWidth, right);
    ShiftPlanX(g, dx);
    g.PlanWidth += dx;
    EqualizeExtents(g.PlanWidth, g.PlanHeight);

    // The top is the highest of position 6 on the outer rows and the gob tops, and the vertical
    // shift is half the height left above it.
    float top = std::max(g.PillarCorner[1][PlanPositions][3].y, g.PillarCorner[g.rows][PlanPositions][3].y);
    if (present[PlanObject::FirstGob]) top = std::max(top, g.GobVertex[PlanObject::FirstGob][6].y);
    if (present[PlanObject::SecondBarrier]) top = std::max(top, g.GobVertex[PlanObject::SecondGob][3].y);
    ShiftPlanY(g, HalfOfFree(g.PlanHeight, top));
}

bool ComputePlan(const PlanInput& in, const PlanOptions& o, PlanSteps steps, PlanGeometry& g) {
    CalcPlanLayout(in, o, g);
    // `ExtentsOnly` skips the gobs, labels and centring, so the extents are those of the layout
    // alone.
    if (steps != PlanSteps::ExtentsOnly) {
        CalcGobOutlines(in, o, g);
        if (steps == PlanSteps::Annotated) PlaceDimensionLabels(in, o, g);
        CenterPlan(g);
    }
    if (g.Valid()) return true;
    // An invalid result has zero extents, so a caller scaling to the area gets no size to draw at.
    g.PlanWidth = g.PlanHeight = 0;
    return false;
}

}  // namespace kesp
