/*
 * Derives the dialog's computed boxes from the form's text and keeps the per-pillar boxes filled.
 * Numbers are read with BoxValue and rounded to float after most steps, so results follow
 * single-precision arithmetic. Each event handler first runs its copies or fills, then recomputes
 * the extraction ratio in Text10 and, where entry centres or depth matter, the arch factor or
 * breadth. TorvaLoadStep runs these steps once, in a fixed order, after the records are loaded.
 */
#include "forms/torva_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numtext.h"
#include "forms/form_numbers.h"

namespace kesp {

namespace {

constexpr double DegToRad = 0.017453292519943278;

// Applied after each arithmetic step so that intermediate values keep single precision.
float Single(double v) { return static_cast<float>(v); }
float BoxSingle(const std::string& text) { return Single(BoxValue(text)); }

Arr1<std::string, TorvaMaxPillars>& ArrayOf(TorvaForm& f, TorvaEqualBox which) {
    switch (which) {
        case TorvaEqualBox::Centers: return f.txtEntryCenters;
        case TorvaEqualBox::Spacing: return f.txtAdvXcutSpacing;
        case TorvaEqualBox::Angles: return f.txtAdvXcutAngles;
    }
    // Only reached for a value outside the three enumerators.
    return f.txtEntryCenters;
}

// Pillars of the form's number of entries, as the derived quantities read it.
int Pillars(const TorvaForm& f) { return std::clamp<int>(ToI2(BoxValue(f.txtNumberEntries)) - 1, 0, TorvaMaxPillars); }

}  // namespace

std::int32_t CalcAMZ(double depth, std::int16_t units) {
    // A negative or NaN depth gives a breadth of 0.
    if (!(depth >= 0)) return 0;
    double b;
    // With units 1 the depth is converted to feet and 5·sqrt is taken there, then converted back.
    // Otherwise a depth of 400 gives 5·20 = 100.
    if (units == 1) {
        const float hf = Single(depth * FtPerM);
        b = 5.0 * std::sqrt(static_cast<double>(hf)) / FtPerM;
    } else {
        b = 5.0 * std::sqrt(depth);
    }
    // An infinite or too-large result gives 0 rather than overflowing the int32 cast.
    if (!std::isfinite(b) || b > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(RoundHalfEven(b));
}

float CalcArch(const TorvaForm& f, std::int16_t units) {
    const float h = BoxSingle(f.txtDepthCover);
    float w = 0;
    // The panel width w is the sum of the entry centres over the shown pillars.
    for (int k = 1, m = Pillars(f); k <= m; ++k) w = Single(w + BoxSingle(f.txtEntryCenters[k]));
    // With no panel width, the factor is 1.
    if (w == 0) return 1.0f;
    float hd = h;
    float wd = w;
    if (units == 1) {
        hd = Single(static_cast<double>(h) * FtPerM);
        wd = Single(static_cast<double>(w) * FtPerM);
    }
    float fpa = 0;
    // The log formula is used only deeper than 25 ft. For example, depth 500 and width 100 give 1
    // − 0.28·ln 5 ≈ 0.549, shown as 0.55.
    if (hd > 25) fpa = Single(1.0 - 0.28 * std::log(static_cast<double>(hd) / wd));
    // When depth less 80 is below the width, the factor is 1, overriding the line above.
    if (Single(static_cast<double>(hd) - 80.0) < wd) fpa = 1;
    // A log of a non-positive ratio yields NaN or infinity; this falls back to 1.
    if (!std::isfinite(fpa)) return 1.0f;
    if (fpa < 0.28f) fpa = 0.28f;
    return Single(RoundHalfEven(static_cast<double>(fpa), 2));
}

std::string ExtractionRatioText(const TorvaForm& f) {
    const float b = BoxSingle(f.txtBreadthAMZ);
    const int m = Pillars(f);
    const float we = BoxSingle(f.txtEntryWidth);
    float w = 0;
    for (int k = 1; k <= m; ++k) w = Single(w + BoxSingle(f.txtEntryCenters[k]));
    // The area a is the panel width times the breadth of the pillar system.
    const float a = Single(static_cast<double>(w) * b);
    Arr1<float, TorvaMaxPillars> x{};
    Arr1<float, TorvaMaxPillars> ang{};
    const bool advanced = f.chkAdvanced == 1;
    for (int k = 1; k <= m; ++k) {
        x[k] = BoxSingle(advanced ? f.txtAdvXcutSpacing[k] : f.txtXcutSpacing);
        // Angles are entered in degrees and converted to radians for sin.
        ang[k] = Single(BoxValue(advanced ? f.txtAdvXcutAngles[k] : f.txtXcutAngle) * DegToRad);
    }
    // A zero area, spacing or angle gives a blank box instead of a division by zero.
    if (a == 0) return "";
    for (int k = 1; k <= m; ++k)
        if (ang[k] == 0 || x[k] == 0) return "";
    float s = 0;
    // For each pillar, the solid length along the entry times its width across the entry, spread
    // over one crosscut spacing and the breadth, adds to the pillar area s. For example, centres
    // 20, spacing 25, entry width 5 and 90° give 20·15 = 300, so s = 12b against a = 20b: ratio
    // 0.4, shown "40.0".
    for (int k = 1; k <= m; ++k) {
        const double sn = std::sin(static_cast<double>(ang[k]));
        const float len = Single((x[k] - we / sn) * sn);
        const float wid = Single((BoxSingle(f.txtEntryCenters[k]) - static_cast<double>(we)) * (1.0 / sn));
        const float area = Single(static_cast<double>(wid) * len);
        s = Single(static_cast<double>(b) * area / x[k] + s);
    }
    const float ratio = Single((static_cast<double>(a) - s) / a);
    const float percent = Single(static_cast<double>(ratio) * 100.0);
    // Guards the formatting against overflowed or undefined results.
    if (!std::isfinite(percent) || std::fabs(percent) > 1e9f) return "";
    return FormatPattern(percent, "##0.0");
}

void FillPillarBoxes(TorvaForm& f, int entries) {
    const int m = std::clamp(entries - 1, 0, TorvaMaxPillars);
    for (auto* arr : {&f.txtEntryCenters, &f.txtAdvXcutSpacing, &f.txtAdvXcutAngles}) {
        // An array whose first box is 0 is left untouched.
        if (BoxValue((*arr)[1]) == 0) continue;
        // Only boxes holding 0 are filled; non-zero values are kept. With 4 entries, boxes 2 and 3
        // are checked.
        for (int k = 2; k <= m; ++k)
            if (BoxValue((*arr)[k]) == 0) (*arr)[k] = (*arr)[1];
    }
}

void FillAdvancedBoxes(TorvaForm& f) {
    if (f.chkAdvanced != 1) return;
    for (int k = 1, m = Pillars(f); k <= m; ++k) {
        if (BoxValue(f.txtAdvXcutAngles[k]) == 0) f.txtAdvXcutAngles[k] = "90";
        if (BoxValue(f.txtAdvXcutSpacing[k]) == 0) f.txtAdvXcutSpacing[k] = f.txtXcutSpacing;
    }
}

void CopyEqualValues(TorvaForm& f, TorvaEqualBox which) {
    auto& arr = ArrayOf(f, which);
    // The pillar count is read from the form's hidden entries box.
    for (int k = 2, m = Pillars(f); k <= m; ++k) arr[k] = arr[1];
}

void TorvaEqualTicked(TorvaForm& f, TorvaEqualBox which, bool loading, std::int16_t units) {
    // Kept so that a copy that writes no new text triggers no recomputation.
    const auto before = ArrayOf(f, which);
    CopyEqualValues(f, which);
    // Writing the text a box already holds changes nothing.
    if (loading || ArrayOf(f, which) == before) return;
    f.Text10 = ExtractionRatioText(f);
    // Only the entry centres enter the arch factor.
    if (which == TorvaEqualBox::Centers) RefreshArch(f, units);
}

void RefreshBreadth(TorvaForm& f, std::int16_t units) {
    // The integer breadth is written without decimals.
    if (f.chkAMZ == 1) f.txtBreadthAMZ = std::to_string(CalcAMZ(BoxValue(f.txtDepthCover), units));
}

void RefreshArch(TorvaForm& f, std::int16_t units) {
    if (f.chkArch == 1) f.txtArchFactor = ShowR4(CalcArch(f, units));
}

void ApplyRowBarriers(TorvaForm& f) {
    if (BoxValue(f.txtBarrierFirstGob) == 0) f.chkRowA = 0;
    if (BoxValue(f.txtBarrierSecondGob) == 0) f.chkRowB = 0;
}

void TorvaBoxChanged(TorvaForm& f, TorvaBox box, int k, std::int16_t units) {
    switch (box) {
        // No derived quantity depends on the entry height.
        case TorvaBox::EntryHeight: return;
        case TorvaBox::DepthCover:
            // Depth enters the breadth and the arch factor but not the extraction ratio.
            RefreshBreadth(f, units);
            RefreshArch(f, units);
            return;
        case TorvaBox::XcutAngle:
        case TorvaBox::EntryWidth:
        case TorvaBox::XcutSpacing:
            f.Text10 = ExtractionRatioText(f);
            RefreshArch(f, units);
            return;
        case TorvaBox::EntryCenters:
            // Only a change to box 1 drives the equal copy; editing another pillar leaves the rest
            // alone.
            if (k == 1 && f.chkEqualCenters == 1) CopyEqualValues(f, TorvaEqualBox::Centers);
            f.Text10 = ExtractionRatioText(f);
            RefreshArch(f, units);
            return;
        case TorvaBox::AdvXcutSpacing:
            // Advanced spacing and angles do not enter the arch factor, so only the ratio is
            // recomputed.
            if (k == 1 && f.chkEqualSpacing == 1) CopyEqualValues(f, TorvaEqualBox::Spacing);
            f.Text10 = ExtractionRatioText(f);
            return;
        case TorvaBox::AdvXcutAngles:
            if (k == 1 && f.chkEqualAngles == 1) CopyEqualValues(f, TorvaEqualBox::Angles);
            f.Text10 = ExtractionRatioText(f);
            return;
    }
}

void TorvaEntriesChosen(TorvaForm& f, const std::string& itemText, bool loading, std::int16_t units) {
    // Set first, because CopyEqualValues and the ratio read the pillar count from this box.
    f.txtNumberEntries = itemText;
    FillPillarBoxes(f, ToI2(BoxValue(itemText)));
    // Runs after the fill, so a ticked equal box overrides the filled values.
    if (f.chkEqualCenters == 1) CopyEqualValues(f, TorvaEqualBox::Centers);
    if (loading) return;
    f.Text10 = ExtractionRatioText(f);
    RefreshArch(f, units);
}

void TorvaAdvancedClicked(TorvaForm& f) {
    FillAdvancedBoxes(f);
    f.Text10 = ExtractionRatioText(f);
}

void TorvaAutoBreadthClicked(TorvaForm& f, std::int16_t units) { RefreshBreadth(f, units); }
void TorvaAutoArchClicked(TorvaForm& f, std::int16_t units) { RefreshArch(f, units); }

void TorvaLoadStep(TorvaForm& f, std::int16_t units) {
    RefreshBreadth(f, units);
    // FormEntries keeps the count within 2..11.
    FillPillarBoxes(f, FormEntries(f));
    f.Text10 = ExtractionRatioText(f);
    FillAdvancedBoxes(f);
    RefreshArch(f, units);
    RefreshBreadth(f, units);
    ApplyRowBarriers(f);
}

}  // namespace kesp
