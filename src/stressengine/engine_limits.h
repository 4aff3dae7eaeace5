// What the engine's reader takes of an input's values: the rules ReadEngineInput (engine_files.h)
// reads a file by, in one place, so that a writer of engine input files checks its values with
// the same rules before it writes and never writes a file the engine refuses.
#pragma once

#include <optional>
#include <string_view>

#include "stressengine/engine_files.h"

namespace kesp::stress {

// The item of an input the reader refuses, in the order the reader tries them.
enum class InputItem {
    CellCount,         // n above kMaxCellsPerRow (code 3) or below 1
    Format,            // item 1 not 1
    CellSize,          // not above 0 or above kMaxLengthFt
    Fraction,          // a row's extraction fraction outside [0, 1)
    Thickness,         // a row's mining height not above 0 or above kMaxLengthFt
    Depth,             // a row's depth not above 0 or above kMaxLengthFt
    DepthOrder,        // row 2 not deeper than row 1
    ActiveRow,         // not 1 or 2
    CriticalEdgeCell,  // outside 1..n
    Codes,             // a row not n codes long, or a character outside "A"-"Z", "0", "1"
    PillarWidth,       // line 4 given but not above 0, above kMaxLengthFt, or below one cell
    CoalStrength,      // a full line 4's coal strength not above 0 or above kMaxCoalStrengthPsi
    CrosscutAngle,     // a full line 4's crosscut angle not above 0 or above kSquareCrosscutDegrees
    CrosscutWidth,     // a full line 4's crosscut width below 0 or above kMaxLengthFt
    CrosscutSpacing,   // a full line 4's crosscut spacing not above 0 or above kMaxLengthFt
    PillarLength,      // crosscuts of a full line 4 that leave the pillars no length
    Material,          // a valid code without material
    CriticalEdgeCoal,  // the critical edge cell not a coal cell of the active row
};

struct InputRefusal {
    InputItem item = InputItem::Format;
    int row = 0;  // 1 or 2 for an item of one row, else 0
    EngineResult code = EngineResult::MalformedInput;
    bool operator==(const InputRefusal&) const = default;
};

// True when a length is one the reader takes: above 0 and at most kMaxLengthFt.
bool UsableLength(double ft);

// A row of cell codes the reader takes: `count` codes, each "A" to "Z", "0" or "1".
bool UsableCodes(std::string_view row, int count);

// The reader's rules in the order it reads: the values of line 1; then (after each row's codes
// passed UsableCodes) the values of line 4; then the cells' materials and the critical edge cell,
// which must be coal. Each gives the first item it refuses.
std::optional<InputRefusal> RefusedFirstLine(const EngineInput& input);
std::optional<InputRefusal> RefusedPillarLine(const EngineInput& input);
std::optional<InputRefusal> RefusedCells(const EngineInput& input);

// The first item of `input` the reader would refuse, with the code it would answer; none when
// ReadEngineInput reads a file of these values (line 4 as pillarLine says; a pillarWidth other than
// 0 with pillarLine Missing or Empty stands for a line 4 of the width alone).
std::optional<InputRefusal> RefusedInputItem(const EngineInput& input);

}  // namespace kesp::stress
