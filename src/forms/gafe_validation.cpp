/*
 * Runs the gate-entry dialog's checks in a fixed order and returns the first failure, which names
 * its message, title, tab and the control to focus. Most checks go through CheckNumberBox. The
 * Advanced box swaps the uniform crosscut checks for per-row ones, and a Multiple Seam run drops
 * the longwall panel checks. The stress engine's checks are passed to the PIMO validation with the
 * Multiple Seam tab's rating box.
 */
#include "forms/gafe_validation.h"

#include "forms/form_numbers.h"
#include "forms/pimo_validation.h"

namespace kesp {

namespace {

using Fail = std::optional<ValidationFailure>;
// Every rule written here reports the range-error title.
constexpr auto Range = TitleKind::RangeError;

// These are the tab indexes a failure names: Development, Defaults and Longwall Retreat.
constexpr int TabDevelopment = 0;
constexpr int TabDefaults = 1;
constexpr int TabLongwall = 2;

bool Positive(double v) { return v > 0; }
bool NotNegative(double v) { return v >= 0; }
// An abutment angle must lie in (0, 90]. A value of 0 fails and 90 passes.
bool LoadingAngle(double v) { return v > 0 && v <= 90; }

}  // namespace

// Any chkMultiple value other than 1 counts as a single-seam run.
bool GafePanelsLoadTheSystem(const GafeForm& f) { return f.chkMultiple != 1; }

std::optional<ValidationFailure> GafeValidateInputs(const GafeForm& f) {
    const bool advanced = f.chkAdvanced == 1;
    // The width is read once, for the spacing rules below, which each need a spacing larger than
    // it.
    const double entryWidth = BoxValue(f.txtEntryWidth);
    Fail r;

    if ((r = CheckNumberBox(f.txtEntryHeight, Positive, "Invalid entry height", Range, TabDevelopment,
                            "txtEntryHeight")))
        return r;
    if ((r = CheckNumberBox(f.txtDepthCover, Positive, "Invalid depth of cover", Range, TabDevelopment,
                            "txtDepthCover")))
        return r;
    // With Advanced on, the single crosscut angle and spacing are skipped, and each row's own
    // values are checked in the loop instead.
    if (!advanced &&
        (r = CheckNumberBox(
             f.txtXcutAngle, [](double v) { return v >= 30 && v <= 90; },
             "Crosscut angle(s) should be between 30 and 90 degrees", Range, TabDevelopment, "txtXcutAngle")))
        return r;
    if ((r = CheckNumberBox(f.txtEntryWidth, Positive, "Invalid entry width", Range, TabDevelopment, "txtEntryWidth")))
        return r;
    // The uniform spacing depends on the width and the angle, so it comes after both.
    if (!advanced && (r = CheckUniformCrosscutSpacing(f.txtXcutSpacing, entryWidth, f.txtXcutAngle, TabDevelopment)))
        return r;
    if ((r = CheckNumberBox(f.txtCoalStrength, Positive, "Invalid in situ coal strength", Range, TabDefaults,
                            "txtCoalStrength")))
        return r;
    if ((r = CheckNumberBox(f.txtUnitWeight, Positive, "Invalid overburden unit weight", Range, TabDefaults,
                            "txtUnitWeight")))
        return r;
    // The breadth's frame is never shown; the box is named all the same.
    if ((r = CheckNumberBox(f.txtBreadthAMZ, Positive, "Invalid breadth of pillar system", Range, TabDefaults,
                            "txtBreadthAMZ")))
        return r;
    // A disabled automatic box cannot take the focus: its check box does.
    if ((r = CheckNumberBox(
             f.txtArchFactor, [](double v) { return v >= 0.28 && v <= 1; }, "Invalid Arch Factor", Range, TabDefaults,
             f.chkArch == 1 ? "chkArch" : "txtArchFactor")))
        return r;

    // A width of 0 means no panel, but that panel's angle is still checked.
    if (GafePanelsLoadTheSystem(f)) {
        if ((r = CheckNumberBox(f.txtExtentFirstGob, NotNegative, "Invalid first panel width", Range, TabLongwall,
                                "txtExtentFirstGob")))
            return r;
        if ((r = CheckNumberBox(f.txtAbutmentAngleFirstGob, LoadingAngle, "Invalid abutment angle for first panel",
                                Range, TabLongwall, "txtAbutmentAngleFirstGob")))
            return r;
        if ((r = CheckNumberBox(f.txtExtentSecondGob, NotNegative, "Invalid second panel width", Range, TabLongwall,
                                "txtExtentSecondGob")))
            return r;
        if ((r = CheckNumberBox(f.txtAbutmentAngleSecondGob, LoadingAngle, "Invalid abutment angle for second panel",
                                Range, TabLongwall, "txtAbutmentAngleSecondGob")))
            return r;
    }

    // The arrays are indexed from 1, one row per pillar. With 4 entries, rows 1 to 3 are checked.
    const int pillars = GafeFormEntries(f) - 1;
    for (int i = 1; i <= pillars; ++i) {
        if ((r = CheckNumberBox(f.txtEntryCenters[i], Positive, "Invalid Entry Spacing", Range, TabDevelopment,
                                "txtEntryCenters", i)))
            return r;
        // This runs after the positivity check, so a spacing of 0 gets the plainer message. With a
        // width of 20, a spacing of 20 fails here.
        if ((r = CheckNumberBox(
                 f.txtEntryCenters[i], [&](double v) { return v > entryWidth; },
                 "Entry spacing should be more than Entry Width", Range, TabDevelopment, "txtEntryCenters", i)))
            return r;
        // Without Advanced, the per-row crosscut boxes are not checked.
        if (!advanced) continue;
        if ((r = CheckNumberBox(f.txtAdvXcutSpacing[i], Positive, "Invalid Advanced Crosscut Spacing", Range,
                                TabDevelopment, "txtAdvXcutSpacing", i)))
            return r;
        if ((r = CheckRowCrosscutSpacing(
                 f.txtAdvXcutSpacing[i], entryWidth, f.txtAdvXcutAngles[i],
                 {"Advanced Crosscut Spacing should be greater than Entry Width",
                  "Advanced Crosscut Spacing should be greater than Entry Width divided by the sine of the Crosscut "
                  "Angle"},
                 TabDevelopment, i)))
            return r;
        // A row angle must exceed 30 and be at most 90, so 30 itself fails.
        if ((r = CheckNumberBox(
                 f.txtAdvXcutAngles[i], [](double v) { return v > 30 && v <= 90; },
                 "Invalid Advanced Crosscut Angle(s)", Range, TabDevelopment, "txtAdvXcutAngles", i)))
            return r;
    }
    return std::nullopt;
}

std::optional<ValidationFailure> GafeValidatePIMOInputs(const GafeForm& f, std::int16_t units) {
    // The row count is the same pillar count the loop above uses.
    return PimoValidateInputs(PimoTabOf(f, f.txtTULK2, GafeTulkBox, GafeFormEntries(f) - 1, units));
}

}  // namespace kesp
