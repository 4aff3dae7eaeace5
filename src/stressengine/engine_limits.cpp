#include "stressengine/engine_limits.h"

#include <algorithm>
#include <cmath>

#include "stressengine/pillar_calibration.h"

namespace kesp::stress {

namespace {

// A fraction of 0 is taken and one of 1 is refused.
bool UsableFraction(double f) { return f >= 0 && f < 1; }

InputRefusal Refuse(InputItem item, int row = 0, EngineResult code = EngineResult::MalformedInput) {
    return InputRefusal{item, row, code};
}

}  // namespace

bool UsableLength(double ft) { return ft > 0 && ft <= kMaxLengthFt; }

bool UsableCodes(std::string_view row, int count) {
    if (static_cast<int>(row.size()) != count) return false;
    return std::all_of(row.begin(), row.end(),
                       [](char ch) { return (ch >= 'A' && ch <= 'Z') || ch == '0' || ch == '1'; });
}

std::optional<InputRefusal> RefusedFirstLine(const EngineInput& in) {
    // Checked before every other item, so a grid too large answers code 3 even when other items
    // are also unusable (n = 20000 with format 2 gives GridTooLarge).
    if (in.cellCount > kMaxCellsPerRow) return Refuse(InputItem::CellCount, 0, EngineResult::GridTooLarge);
    if (in.format != 1) return Refuse(InputItem::Format);
    for (int r = 0; r < 2; ++r)
        if (!UsableFraction(in.fraction[r])) return Refuse(InputItem::Fraction, r + 1);
    if (in.cellCount < 1) return Refuse(InputItem::CellCount);
    if (!UsableLength(in.cellSize)) return Refuse(InputItem::CellSize);
    for (int r = 0; r < 2; ++r) {
        if (!UsableLength(in.depth[r])) return Refuse(InputItem::Depth, r + 1);
        if (!UsableLength(in.thickness[r])) return Refuse(InputItem::Thickness, r + 1);
    }
    // Strictly deeper, so rows at the same depth (500 and 500 ft) are refused.
    if (!(in.depth[1] > in.depth[0])) return Refuse(InputItem::DepthOrder);
    if (in.activeRow != 1 && in.activeRow != 2) return Refuse(InputItem::ActiveRow);
    if (in.criticalEdgeCell < 1 || in.criticalEdgeCell > in.cellCount) return Refuse(InputItem::CriticalEdgeCell);
    return std::nullopt;
}

std::optional<InputRefusal> RefusedPillarLine(const EngineInput& in) {
    // No pillar is narrower than one cell of the section (a pillar narrower than its height is a
    // pillar like any other, with the pillar model's strength), and a full line's crosscuts must
    // leave the pillars a length.
    const bool full = in.pillarLine == PillarLine::Full;
    if (full || in.pillarLine == PillarLine::Width || in.pillarWidth != 0) {
        const double w = in.pillarWidth;
        if (!UsableLength(w) || w < in.cellSize) return Refuse(InputItem::PillarWidth);
    }
    if (!full) return std::nullopt;
    if (!(in.coalStrength > 0 && in.coalStrength <= kMaxCoalStrengthPsi)) return Refuse(InputItem::CoalStrength);
    if (!(in.crosscutAngle > 0 && in.crosscutAngle <= kSquareCrosscutDegrees)) return Refuse(InputItem::CrosscutAngle);
    // Unlike the spacing, a crosscut width of 0 is taken.
    if (!(in.crosscutWidth >= 0 && in.crosscutWidth <= kMaxLengthFt)) return Refuse(InputItem::CrosscutWidth);
    if (!UsableLength(in.crosscutSpacing)) return Refuse(InputItem::CrosscutSpacing);
    SeamRow row;
    row.pillarWidth = in.pillarWidth;
    row.crosscutAngle = in.crosscutAngle;
    row.crosscutWidth = in.crosscutWidth;
    row.crosscutSpacing = in.crosscutSpacing;
    if (!(PillarPlan(row, 0).Min > 0)) return Refuse(InputItem::PillarLength);
    return std::nullopt;
}

std::optional<InputRefusal> RefusedCells(const EngineInput& in) {
    CellMaterial m;
    for (int r = 0; r < 2; ++r)
        for (char ch : in.codes[r])
            if (!MaterialOfCode(ch, m)) return Refuse(InputItem::Material, r + 1, EngineResult::UnknownMaterial);
    // In range only after RefusedFirstLine has bounded activeRow and criticalEdgeCell and
    // UsableCodes has made each row n codes long.
    const char edge = in.codes[in.activeRow - 1][in.criticalEdgeCell - 1];
    if (edge != 'J' && edge != 'A') return Refuse(InputItem::CriticalEdgeCoal, in.activeRow);
    return std::nullopt;
}

std::optional<InputRefusal> RefusedInputItem(const EngineInput& in) {
    if (auto r = RefusedFirstLine(in)) return r;
    // A row of the wrong length or with a bad character answers code 4 for row 1 and code 5 for
    // row 2.
    for (int r = 0; r < 2; ++r)
        if (!UsableCodes(in.codes[r], in.cellCount))
            return Refuse(InputItem::Codes, r + 1, r == 0 ? EngineResult::BadRow1Codes : EngineResult::BadRow2Codes);
    if (auto r = RefusedPillarLine(in)) return r;
    return RefusedCells(in);
}

}  // namespace kesp::stress
