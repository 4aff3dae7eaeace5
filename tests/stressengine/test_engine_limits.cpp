// The engine's limits as one predicate (engine_limits.h), which the program's input writer asks
// before it writes, agree with the reader itself: for every input of the table ReadEngineInput
// answers the code RefusedInputItem names, and success where it names none.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "section_fixture.h"
#include "stressengine/engine_limits.h"

using namespace kesp::stress;
using namespace kesp::stress::test;

namespace {

// A number exactly as the reader takes it back (the shortest text that reads as the same double).
std::string Exact(double v) {
    // Sixty-four characters hold the shortest round-trip text of any double, which never exceeds
    // 24 characters.
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back as the same double;
    // it writes no terminating null, so the string is taken from buf up to res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The input file of `in` with every number exact; line 4 empty when the pillar width is 0, the
// width alone unless pillarLine is Full.
std::string ExactText(const EngineInput& in) {
    std::string s = std::to_string(in.format);
    for (double v : {in.fraction[0], in.fraction[1], in.cellSize}) s += "," + Exact(v);
    s += "," + std::to_string(in.cellCount);
    for (double v : {in.depth[0], in.depth[1], in.thickness[0], in.thickness[1]}) s += "," + Exact(v);
    s += "," + std::to_string(in.criticalEdgeCell) + "," + std::to_string(in.activeRow) + "\r\n";
    s += in.codes[0] + "\r\n" + in.codes[1] + "\r\n";
    if (in.pillarWidth != 0) s += Exact(in.pillarWidth);
    // Only a Full line carries the strength and the three crosscut values, each after a comma
    // following the width.
    if (in.pillarLine == PillarLine::Full)
        for (double v : {in.coalStrength, in.crosscutAngle, in.crosscutWidth, in.crosscutSpacing}) s += "," + Exact(v);
    return s + "\r\n";
}

// A full line 4 of the given coal strength and crosscuts.
void Full(EngineInput& in, double strength, double angle, double width, double spacing) {
    in.pillarLine = PillarLine::Full;
    in.coalStrength = strength;
    in.crosscutAngle = angle;
    in.crosscutWidth = width;
    in.crosscutSpacing = spacing;
}

// A case is an edit applied to the baseline input and the refusal RefusedInputItem is expected to
// return; nullopt means the input is accepted.
struct Case {
    const char* name;
    std::function<void(EngineInput&)> edit;
    std::optional<InputRefusal> refusal;
};

// Items not tied to one row use row 0. The code defaults to MalformedInput and is overridden where
// the reader answers otherwise, e.g. GridTooLarge for 16001 cells or BadRow1Codes for a short row.
InputRefusal Refused(InputItem item, int row = 0, EngineResult code = EngineResult::MalformedInput) {
    return {item, row, code};
}

TEST(EngineLimits, ThePredicateAndTheReaderJudgeEveryInputAlike) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The next double above kMaxLengthFt. Together with the "at the limit" cases it shows the
    // bound is inclusive: the limit itself passes, and one step above it is refused.
    const double justAbove = std::nextafter(kMaxLengthFt, 2 * kMaxLengthFt);
    // Cases with two faults fix which item is reported first. Short codes come before a bad width,
    // a bad width before bad crosscuts, and a bad width before an unknown material letter. Where
    // both depths break a bound, as at 11900 and 12000, row 1 is named.
    const Case cases[] = {
        {"valid", [](EngineInput&) {}, std::nullopt},
        {"row 1 at the limit", [](EngineInput& in) { in.depth = {9900, kMaxLengthFt}; }, std::nullopt},
        {"row 2 just above the limit", [&](EngineInput& in) { in.depth = {9900, justAbove}; }, Refused(InputItem::Depth, 2)},
        {"row 2 at 12,000 ft", [](EngineInput& in) { in.depth = {11900, 12000}; }, Refused(InputItem::Depth, 1)},
        {"row 1 at the surface", [](EngineInput& in) { in.depth[0] = 0; }, Refused(InputItem::Depth, 1)},
        {"depth not a number", [&](EngineInput& in) { in.depth[1] = nan; }, Refused(InputItem::Depth, 2)},
        {"rows at one depth", [](EngineInput& in) { in.depth[1] = in.depth[0]; }, Refused(InputItem::DepthOrder)},
        {"rows upside down", [](EngineInput& in) { in.depth = {600, 500}; }, Refused(InputItem::DepthOrder)},
        {"height at the limit", [](EngineInput& in) { in.thickness[1] = kMaxLengthFt; }, std::nullopt},
        {"height just above", [&](EngineInput& in) { in.thickness[0] = justAbove; }, Refused(InputItem::Thickness, 1)},
        {"height 0", [](EngineInput& in) { in.thickness[1] = 0; }, Refused(InputItem::Thickness, 2)},
        {"cell size above the limit", [](EngineInput& in) { in.cellSize = 20000; }, Refused(InputItem::CellSize)},
        {"fraction 0", [](EngineInput& in) { in.fraction[0] = 0; }, std::nullopt},
        {"fraction just below 1", [](EngineInput& in) { in.fraction[0] = 0.9999999; }, std::nullopt},
        {"fraction 1", [](EngineInput& in) { in.fraction[0] = 1; }, Refused(InputItem::Fraction, 1)},
        {"negative fraction", [](EngineInput& in) { in.fraction[1] = -0.1; }, Refused(InputItem::Fraction, 2)},
        {"format 2", [](EngineInput& in) { in.format = 2; }, Refused(InputItem::Format)},
        {"no cells", [](EngineInput& in) { in.cellCount = 0; }, Refused(InputItem::CellCount)},
        {"16001 cells", [](EngineInput& in) { in.cellCount = kMaxCellsPerRow + 1; },
         Refused(InputItem::CellCount, 0, EngineResult::GridTooLarge)},
        {"active row 3", [](EngineInput& in) { in.activeRow = 3; }, Refused(InputItem::ActiveRow)},
        {"edge cell 0", [](EngineInput& in) { in.criticalEdgeCell = 0; }, Refused(InputItem::CriticalEdgeCell)},
        {"edge cell past the row", [](EngineInput& in) { in.criticalEdgeCell = in.cellCount + 1; },
         Refused(InputItem::CriticalEdgeCell)},
        {"edge cell on an opening", [](EngineInput& in) { in.codes[0][in.criticalEdgeCell - 1] = '1'; },
         Refused(InputItem::CriticalEdgeCoal, 1)},
        {"row 1 short", [](EngineInput& in) { in.codes[0].pop_back(); },
         Refused(InputItem::Codes, 1, EngineResult::BadRow1Codes)},
        {"row 2 with a blank", [](EngineInput& in) { in.codes[1][3] = ' '; },
         Refused(InputItem::Codes, 2, EngineResult::BadRow2Codes)},
        {"letter without material", [](EngineInput& in) { in.codes[1][0] = 'B'; },
         Refused(InputItem::Material, 2, EngineResult::UnknownMaterial)},
        {"codes before line 4", [](EngineInput& in) { in.codes[0].pop_back(); in.pillarWidth = -1; },
         Refused(InputItem::Codes, 1, EngineResult::BadRow1Codes)},
        {"line 4 empty", [](EngineInput& in) { in.pillarWidth = 0; }, std::nullopt},
        {"pillar width at the limit", [](EngineInput& in) { in.pillarWidth = kMaxLengthFt; }, std::nullopt},
        {"pillar width below a cell and the height", [](EngineInput& in) { in.pillarWidth = 1; },
         Refused(InputItem::PillarWidth)},
        // A pillar narrower than its height is a pillar like any other.
        {"pillar width below the height only", [](EngineInput& in) { in.thickness[0] = 12; in.pillarWidth = 11; },
         std::nullopt},
        {"pillar width one cell, below the height", [](EngineInput& in) { in.thickness[0] = 12; in.pillarWidth = in.cellSize; },
         std::nullopt},
        {"pillar width below a cell only", [](EngineInput& in) { in.cellSize = 8; in.pillarWidth = 7.5; },
         Refused(InputItem::PillarWidth)},
        {"full line 4", [](EngineInput& in) { Full(in, 1200, 60, 20, 80); }, std::nullopt},
        {"full line 4, no strength", [](EngineInput& in) { Full(in, 0, 60, 20, 80); }, Refused(InputItem::CoalStrength)},
        {"full line 4, strength above the bound",
         [](EngineInput& in) { Full(in, kMaxCoalStrengthPsi * 2, 60, 20, 80); }, Refused(InputItem::CoalStrength)},
        {"full line 4, angle 0", [](EngineInput& in) { Full(in, 900, 0, 20, 80); }, Refused(InputItem::CrosscutAngle)},
        {"full line 4, angle above square", [](EngineInput& in) { Full(in, 900, 91, 20, 80); },
         Refused(InputItem::CrosscutAngle)},
        {"full line 4, negative crosscut width", [](EngineInput& in) { Full(in, 900, 90, -1, 80); },
         Refused(InputItem::CrosscutWidth)},
        {"full line 4, no spacing", [](EngineInput& in) { Full(in, 900, 90, 20, 0); },
         Refused(InputItem::CrosscutSpacing)},
        {"full line 4, crosscuts leave no pillar", [](EngineInput& in) { Full(in, 900, 45, 20, 28); },
         Refused(InputItem::PillarLength)},
        {"full line 4, bad width first", [](EngineInput& in) { Full(in, 0, 0, 20, 80); in.pillarWidth = 1; },
         Refused(InputItem::PillarWidth)},
        {"pillar width of 12,000 ft centres", [](EngineInput& in) { in.pillarWidth = 12000 - 20; },
         Refused(InputItem::PillarWidth)},
        {"negative pillar width", [](EngineInput& in) { in.pillarWidth = -60; }, Refused(InputItem::PillarWidth)},
        {"line 4 before the materials", [](EngineInput& in) { in.codes[1][0] = 'B'; in.pillarWidth = 20000; },
         Refused(InputItem::PillarWidth)},
    };
    // Each case overwrites the same case.in2 in this one folder, so the reader always sees only
    // the current case's file.
    const auto folder = Folder("limits");
    for (const Case& c : cases) {
        // A fresh baseline for each case keeps one case's edit from leaking into the next.
        EngineInput in = GobSolidInput(100, 10);
        c.edit(in);
        // The predicate judges the edited input in memory, before any text is written.
        const auto refusal = RefusedInputItem(in);
        EXPECT_EQ(refusal, c.refusal) << c.name;
        const auto path = folder / "case.in2";
        // Writing exact numbers matters at the boundaries: a rounded justAbove could read back as
        // kMaxLengthFt and be accepted.
        WriteFile(path, ExactText(in));
        // Only the returned code is compared; the fields read into this object are not checked.
        EngineInput read;
        const EngineResult code = ReadEngineInput(path, read);
        // The reader is held to the predicate's answer rather than to the table's, so a wrong
        // table entry fails the check above while the reader is still judged against the
        // predicate. A refusal expects its own code, e.g. GridTooLarge, and no refusal expects
        // Success.
        EXPECT_EQ(code, refusal ? refusal->code : EngineResult::Success) << c.name << ": the reader disagrees";
    }
}

}  // namespace
