/*
 * Validates the room-and-pillar form one field at a time and returns the first rule that fails,
 * together with the tab and control to focus. Every rule goes through CheckNumberBox, which tells
 * a text that is not a number apart from a value the rule refuses. TorvaValidateInputs runs the
 * rules in a fixed order. Each rule is gated by the load switches that TorvaFormLoadSwitches
 * derives from the form, so it is skipped wherever its inputs do not load the system. The
 * crosscut-spacing checks share SpacingLeavesPillar and LeastSpacingFigure, so the least spacing
 * named in a message is one the same rule accepts. The leave-pillar rules come last and can also
 * report whether the barrier pillars are left.
 */
#include "forms/torva_validation.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/numtext.h"
#include "engines/loaded_inputs.h"
#include "engines/pillar_mechanics.h"
#include "forms/form_numbers.h"

namespace kesp {

namespace {

using Fail = std::optional<ValidationFailure>;

// A shorter name for CheckNumberBox, used by the long rule list below; it passes every argument
// through unchanged.
Fail Check(const std::string& text, const std::function<bool(double)>& valid, const char* message, TitleKind title,
           int tab, const char* control, int index = 0) {
    return CheckNumberBox(text, valid, message, title, tab, control, index);
}

bool Positive(double v) { return v > 0; }
bool NotNegative(double v) { return v >= 0; }
// Row widths are stored as 4-byte reals: a width that rounds to 0 there is no width.
bool PositiveR4(double v) { return ToR4(v) > 0; }

// A spacing both crosscut rules accept: more than the entry width and long enough for the angle.
bool SpacingLeavesPillar(double spacing, double entryWidth, double degrees) {
    // spacing > 0 keeps zero and negative spacings out even when entryWidth is 0 or negative,
    // since the other two tests only compare against the width.
    return spacing > 0 && spacing > entryWidth && CrosscutsLeavePillar(spacing, entryWidth, degrees);
}

// The least spacing at two decimals that the rules accept, as " (23.10)": We / sin(angle) rounded
// up, so that the figure the user reads is never below it. Where that least is itself a figure of
// two decimals (40 at 30 degrees, the entry width at 90) the rules, which want more, refuse it, and
// the figure one hundredth above it is named instead.
std::string LeastSpacingFigure(double entryWidth, double degrees) {
    // Callers pass only 0 < degrees <= 90, so the sine is positive and the least is finite. For
    // example, width 20 at 60 degrees gives 20 / 0.8660 = 23.094, which rounds up to 23.10.
    const double least = entryWidth / std::sin(degrees * DegToRad);
    std::string figure = FormatPattern(RoundUp(least, 2), "0.00");
    // At 90 degrees with width 20 the least is 20.00, which fails spacing > entryWidth, so the
    // figure becomes 20.01. At 60 degrees, 23.10 passes and stays.
    if (!SpacingLeavesPillar(BoxValue(figure), entryWidth, degrees))
        figure = FormatPattern(BoxValue(figure) + 0.01, "0.00");
    return " (" + figure + ")";
}

}  // namespace

TorvaLoadSwitches TorvaFormLoadSwitches(const TorvaForm& f) {
    TorvaLoadSwitches s;
    // The Results command runs a record without retreat mining with loading condition 0.
    s.loadingCondition = f.chkPillarRec == 1 ? f.optAnal : 0;
    s.advanced = f.chkAdvanced == 1;
    s.activeExtent = BoxValue(f.txtExtentActiveGob);
    return s;
}

std::optional<ValidationFailure> CheckNumberBox(const std::string& text, const std::function<bool(double)>& valid,
                                                const char* message, TitleKind title, int tab, const char* control,
                                                int index) {
    // The number test comes first, so `valid` only ever sees a value parsed from number text. Both
    // failures carry the same message; only the title tells them apart.
    if (!IsNumberText(text)) return ValidationFailure{message, TitleKind::InvalidChar, tab, control, index};
    if (!valid(BoxValue(text))) return ValidationFailure{message, title, tab, control, index};
    return std::nullopt;
}

std::optional<ValidationFailure> CheckUniformCrosscutSpacing(const std::string& spacing, double entryWidth,
                                                             const std::string& angle, int tab) {
    // The angle is read here without a check of its own. The figure is appended only when the
    // angle lies in (0, 90] and the width is positive, which keeps the sine in LeastSpacingFigure
    // positive.
    const double degrees = BoxValue(angle);
    Fail r = CheckNumberBox(
        spacing, [&](double v) { return SpacingLeavesPillar(v, entryWidth, degrees); }, "Invalid crosscut spacing",
        TitleKind::RangeError, tab, "txtXcutSpacing");
    // A number refused is told the least spacing its angle takes; the angle has passed its own rule.
    if (r && r->title == TitleKind::RangeError && entryWidth > 0 && degrees > 0 && degrees <= 90)
        r->message += LeastSpacingFigure(entryWidth, degrees);
    // Only RangeError failures carry the figure, so text that is not a number returns with
    // InvalidChar and the bare message. Width 20 at 60 degrees with spacing 22 gives "Invalid
    // crosscut spacing (23.10)".
    return r;
}

std::optional<ValidationFailure> CheckRowCrosscutSpacing(const std::string& spacing, double entryWidth,
                                                         const std::string& angle, RowSpacingMessages messages, int tab,
                                                         int index) {
    Fail r = CheckNumberBox(
        spacing, [&](double v) { return v > entryWidth; }, messages.notAboveWidth, TitleKind::RangeError, tab,
        "txtAdvXcutSpacing", index);
    // A spacing that is not a number, or not above the width, stops here with the Invalid
    // Character title or with notAboveWidth.
    if (r) return r;
    const double degrees = BoxValue(angle);
    // An angle outside (30, 90] skips the slant test, so the pillar's angle rule, which the
    // validator runs next, reports the angle instead. The same bound keeps the sine in
    // LeastSpacingFigure positive.
    if (!(degrees > 30 && degrees <= 90) || CrosscutsLeavePillar(BoxValue(spacing), entryWidth, degrees))
        return std::nullopt;
    // With width 20, angle 60 and spacing 22, the spacing is above the width but below 23.094, so
    // the message is notAboveSlant followed by " (23.10)".
    return ValidationFailure{std::string(messages.notAboveSlant) + LeastSpacingFigure(entryWidth, degrees),
                             TitleKind::RangeError, tab, "txtAdvXcutSpacing", index};
}

std::optional<ValidationFailure> TorvaValidateInputs(const TorvaForm& f, LeaveBarrierFlags* flags) {
    constexpr auto Range = TitleKind::RangeError;
    constexpr auto Logic = TitleKind::LogicError;
    // Each rule applies where its inputs load the system, by the same table as the engine's own
    // checks (engines/loaded_inputs.h), so that what passes here passes there.
    const TorvaLoadSwitches switches = TorvaFormLoadSwitches(f);
    // The switches are worked out once from the form, and every gated rule asks through this
    // lambda.
    auto loads = [&](InputGroup g) { return TorvaLoads(g, switches); };
    Fail r;
    // Read before its own rule runs, but first used by the crosscut-spacing check, which comes
    // only after the entry-width rule has accepted it.
    const double entryWidth = BoxValue(f.txtEntryWidth);

    // Each rule assigns r and returns it at once, so only the first failure in this order is
    // reported and later boxes are not looked at.
    if ((r = Check(f.txtEntryHeight, Positive, "Invalid entry height", Range, 0, "txtEntryHeight"))) return r;
    if ((r = Check(f.txtDepthCover, Positive, "Invalid depth of cover", Range, 0, "txtDepthCover"))) return r;
    // The angle rule runs ahead of the spacing rule, so CheckUniformCrosscutSpacing always gets an
    // angle in [30, 90]. Here 30 itself is accepted, unlike the row angles further down.
    if (loads(InputGroup::UniformCrosscuts) &&
        (r = Check(
             f.txtXcutAngle, [](double v) { return v >= 30 && v <= 90; },
             "Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle")))
        return r;
    if ((r = Check(f.txtEntryWidth, Positive, "Invalid entry width", Range, 0, "txtEntryWidth"))) return r;
    if (loads(InputGroup::UniformCrosscuts) &&
        (r = CheckUniformCrosscutSpacing(f.txtXcutSpacing, entryWidth, f.txtXcutAngle, 0)))
        return r;
    // A disabled automatic box cannot take the focus: its check box does.
    if ((r = Check(f.txtCoalStrength, Positive, "Invalid in situ coal strength", Range, 1, "txtCoalStrength")))
        return r;
    if ((r = Check(f.txtUnitWeight, Positive, "Invalid overburden unit weight", Range, 1, "txtUnitWeight"))) return r;
    if ((r = Check(f.txtBreadthAMZ, Positive, "Invalid breadth of pillar system", Range, 1,
                   f.chkAMZ == 1 ? "chkAMZ" : "txtBreadthAMZ")))
        return r;
    // The arch factor must lie in [0.28, 1]. As with the breadth, the focus goes to the arch check
    // box when that box is ticked.
    if ((r = Check(
             f.txtArchFactor, [](double v) { return v >= 0.28 && v <= 1; }, "Invalid Arch Factor", Range, 1,
             f.chkArch == 1 ? "chkArch" : "txtArchFactor")))
        return r;

    // One pillar lies between each pair of neighbouring entries, so 5 entries give pillars 1 to 4.
    // The pillar arrays are read at indexes 1 to pillars.
    const int pillars = FormEntries(f) - 1;
    // A tick counts as a left pillar only while the pillars-left inputs load the system, so the
    // slab-cut logic rules ignore ticks that would otherwise be skipped.
    auto leftAt = [&](int i) { return loads(InputGroup::PillarsLeft) && f.chkPillarLeft[i] == 1; };

    // A row's width is checked only when the row loads the system and its row check box is ticked.
    if (loads(InputGroup::RowA) && f.chkRowA == 1 &&
        (r = Check(f.txtWidthA, PositiveR4, "Invalid Pillar Width for Row A", Range, 2, "txtWidthA")))
        return r;
    if (loads(InputGroup::RowB) && f.chkRowB == 1 &&
        (r = Check(f.txtWidthB, PositiveR4, "Invalid Pillar Width for Row B", Range, 2, "txtWidthB")))
        return r;
    // Pillar 1 touches the first side barrier, so a slab cut above 0 is refused while that pillar
    // is left. Only the sign matters here; the cut's range is checked further down, so a negative
    // cut passes this rule and fails that one.
    if (loads(InputGroup::FirstSlabCut) &&
        (r = Check(
             f.txtSlabcutFirstGob, [&](double v) { return !(leftAt(1) && v > 0); },
             "Cannot take slab cut from first side barrier when pillars are left inside the first side barrier", Logic,
             2, "txtSlabcutFirstGob")))
        return r;
    // The same rule on the other side, where pillar number `pillars` touches the second barrier.
    if (loads(InputGroup::SecondSlabCut) &&
        (r = Check(
             f.txtSlabcutSecondGob, [&](double v) { return !(leftAt(pillars) && v > 0); },
             "Cannot take slab cut from second side barrier when pillars are left inside the second side "
             "barrier",
             Logic, 2, "txtSlabcutSecondGob")))
        return r;
    // A loaded gob's abutment angle must be above 0: its abutment load divides by the tangent.
    if (loads(InputGroup::ActiveGob)) {
        if ((r = Check(f.txtExtentActiveGob, NotNegative, "Invalid extent of active gob", Range, 2,
                       "txtExtentActiveGob")))
            return r;
        if ((r = Check(f.txtAbutmentAngleActiveGob, LoadedAbutmentAngleValid, "Invalid abutment angle of active gob",
                       Range, 2, "txtAbutmentAngleActiveGob")))
            return r;
    }
    if (loads(InputGroup::FirstGob)) {
        if ((r = Check(f.txtExtentFirstGob, NotNegative, "Invalid extent of first gob", Range, 2, "txtExtentFirstGob")))
            return r;
        if ((r = Check(f.txtAbutmentAngleFirstGob, LoadedAbutmentAngleValid, "Invalid abutment angle of first gob",
                       Range, 2, "txtAbutmentAngleFirstGob")))
            return r;
        if ((r = Check(f.txtBarrierFirstGob, NotNegative, "Invalid extent of barrier of first gob", Range, 2,
                       "txtBarrierFirstGob")))
            return r;
    }
    if (loads(InputGroup::FirstSlabCut)) {
        // The barrier is read as a number here. A barrier of 50 refuses a slab cut of 60 and
        // accepts any cut from 0 to 50.
        const double barrier = BoxValue(f.txtBarrierFirstGob);
        if ((r = Check(
                 f.txtSlabcutFirstGob, [&](double v) { return v >= 0 && v <= barrier; },
                 "Invalid extent of slab cut in barrier of first gob", Range, 2, "txtSlabcutFirstGob")))
            return r;
    }
    if (loads(InputGroup::SecondGob)) {
        if ((r = Check(f.txtExtentSecondGob, NotNegative, "Invalid extent of second gob", Logic, 2,
                       "txtExtentSecondGob")))
            return r;
        if ((r = Check(f.txtAbutmentAngleSecondGob, LoadedAbutmentAngleValid, "Invalid abutment angle of second gob",
                       Range, 2, "txtAbutmentAngleSecondGob")))
            return r;
        if ((r = Check(f.txtBarrierSecondGob, NotNegative, "Invalid extent of barrier of second gob", Range, 2,
                       "txtBarrierSecondGob")))
            return r;
    }
    if (loads(InputGroup::SecondSlabCut)) {
        const double barrier = BoxValue(f.txtBarrierSecondGob);
        if ((r = Check(
                 f.txtSlabcutSecondGob, [&](double v) { return v >= 0 && v <= barrier; },
                 "Invalid extent of slab cut in barrier of second gob", Range, 2, "txtSlabcutSecondGob")))
            return r;
    }

    // For each pillar, both entry-spacing rules run before any of that pillar's crosscut rules,
    // and pillar i is finished before pillar i + 1 is looked at.
    for (int i = 1; i <= pillars; ++i) {
        if ((r = Check(f.txtEntryCenters[i], Positive, "Invalid entry spacing", Range, 0, "txtEntryCenters", i)))
            return r;
        // A second check of the same box, so that a positive spacing that is not above the width
        // gets its own message.
        if ((r = Check(
                 f.txtEntryCenters[i], [&](double v) { return v > entryWidth; },
                 "Entry spacing should be more than Entry Width", Range, 0, "txtEntryCenters", i)))
            return r;
        // Without row crosscuts loading the system, only the entry spacings are checked.
        if (!loads(InputGroup::RowCrosscuts)) continue;
        if ((r = Check(f.txtAdvXcutSpacing[i], Positive, "Invalid advanced crosscut spacing", Range, 0,
                       "txtAdvXcutSpacing", i)))
            return r;
        if ((r = CheckRowCrosscutSpacing(
                 f.txtAdvXcutSpacing[i], entryWidth, f.txtAdvXcutAngles[i],
                 {"Advanced crosscut spacing should be greater than entry width",
                  "Advanced crosscut spacing should be greater than entry width divided by the sine of the crosscut "
                  "angle"},
                 0, i)))
            return r;
        // The angle rule comes after the spacing rule, which skips the slant test for the angles
        // this rule refuses. Here 30 is refused, unlike the uniform angle.
        if ((r = Check(
                 f.txtAdvXcutAngles[i], [](double v) { return v > 30 && v <= 90; },
                 "Invalid advanced crosscut angle(s)", Range, 0, "txtAdvXcutAngles", i)))
            return r;
    }

    // Without loaded pillars-left inputs the flags are not written and keep whatever the caller
    // put in them.
    if (!loads(InputGroup::PillarsLeft)) return std::nullopt;
    auto leaveFail = [](const char* message, int k) {
        return ValidationFailure{message, TitleKind::RangeError, 2, "chkPillarLeft", k};
    };
    // The engine refuses the same record: no pillar would be extracted on retreat.
    if (AllPillarsLeft(f.chkPillarLeft, pillars)) return leaveFail("You can not Leave ALL the panel Pillars", 1);
    // Pillar 1 touches the left barrier and pillar `pillars` the right one. The flags are written
    // only after the all-left rule has passed.
    const bool left = f.chkPillarLeft[1] == 1;
    const bool right = f.chkPillarLeft[pillars] == 1;
    if (flags) {
        flags->LeaveAtLeftBarrier = left;
        flags->LeaveAtRightBarrier = right;
    }
    // An out-of-range k reads as not left, so the neighbour tests below never read outside pillars
    // 1 to pillars.
    auto at = [&](int k) { return k >= 1 && k <= pillars && f.chkPillarLeft[k] == 1; };
    if (left && !right) {
        // Left pillars must run unbroken from pillar 1. With 6 pillars and pillars 1, 2 and 4
        // left, pillar 4 has no left neighbour that is left, so it is named.
        for (int k = 2; k <= pillars; ++k)
            if (at(k) && !at(k - 1)) return leaveFail("Panel Leave pillar should be next to Left Barrier", k);
    } else if (right && !left) {
        // The mirror of the left case. Pillar pillars - 1 is not tested because its right
        // neighbour is the barrier pillar, which is left.
        for (int k = 1; k <= pillars - 2; ++k)
            if (at(k) && !at(k + 1)) return leaveFail("Panel Leave pillar should be next to Right Barrier", k);
    } else if (left && right) {
        // With both ends left, each inner pillar that is left needs a left neighbour on at least
        // one side. With 7 pillars and 1, 4 and 7 left, pillar 4 is named, while 1, 3, 4 and 7
        // pass.
        for (int k = 2; k <= pillars - 2; ++k)
            if (at(k) && !at(k - 1) && !at(k + 1))
                return leaveFail("Panel Leave pillar should be contiguous to other Leave Pillars", k);
    }
    // With neither barrier pillar left, any pattern other than all pillars left passes.
    return std::nullopt;
}

}  // namespace kesp
