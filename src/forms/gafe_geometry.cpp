/*
 * Runs the room-and-pillar rules on the gate-entry form by a round trip. The Development and
 * Defaults fields are copied into a TorvaForm, the rule edits that copy, and only the fields those
 * rules compute are copied back. Each public step wraps one Torva rule in this way. GafeLoadStep
 * chains several of them and then the longwall retreat updates.
 */
#include "forms/gafe_geometry.h"

#include "forms/gafe_retreat.h"

namespace kesp {

namespace {

// The form's Development and Defaults fields in the shape the shared rules read.
TorvaForm DevelopmentView(const GafeForm& g) {
    // Fields of the TorvaForm that are not set here keep their defaults while the rule runs.
    TorvaForm t;
    t.txtEntryHeight = g.txtEntryHeight;
    t.txtDepthCover = g.txtDepthCover;
    t.txtXcutAngle = g.txtXcutAngle;
    t.txtEntryWidth = g.txtEntryWidth;
    t.txtXcutSpacing = g.txtXcutSpacing;
    t.txtNumberEntries = g.txtNumberEntries;
    t.chkAdvanced = g.chkAdvanced;
    // The per-pillar arrays are indexed from 1 to GafeFormPillars, not from 0.
    for (int k = 1; k <= GafeFormPillars; ++k) {
        t.txtEntryCenters[k] = g.txtEntryCenters[k];
        t.txtAdvXcutSpacing[k] = g.txtAdvXcutSpacing[k];
        t.txtAdvXcutAngles[k] = g.txtAdvXcutAngles[k];
    }
    t.chkEqualCenters = g.chkEqualCenters;
    t.chkEqualSpacing = g.chkEqualSpacing;
    t.chkEqualAngles = g.chkEqualAngles;
    t.Text10 = g.Text10;
    t.txtCoalStrength = g.txtCoalStrength;
    t.txtUnitWeight = g.txtUnitWeight;
    t.txtBreadthAMZ = g.txtBreadthAMZ;
    t.chkAMZ = g.chkAMZ;
    t.txtArchFactor = g.txtArchFactor;
    t.chkArch = g.chkArch;
    return t;
}

// Only the entry count, the per-pillar boxes, the extraction ratio, the breadth and the arch
// factor come back. Any other field a rule changes in the view, such as chkAdvanced or the entry
// height, is dropped.
void TakeDevelopment(GafeForm& g, const TorvaForm& t) {
    g.txtNumberEntries = t.txtNumberEntries;
    for (int k = 1; k <= GafeFormPillars; ++k) {
        g.txtEntryCenters[k] = t.txtEntryCenters[k];
        g.txtAdvXcutSpacing[k] = t.txtAdvXcutSpacing[k];
        g.txtAdvXcutAngles[k] = t.txtAdvXcutAngles[k];
    }
    g.Text10 = t.Text10;
    g.txtBreadthAMZ = t.txtBreadthAMZ;
    g.txtArchFactor = t.txtArchFactor;
}

}  // namespace

void ApplyDevelopmentRule(GafeForm& f, const std::function<void(TorvaForm&)>& rule) {
    TorvaForm t = DevelopmentView(f);
    // The rule works on the copy, so f is unchanged until TakeDevelopment writes the results back.
    rule(t);
    TakeDevelopment(f, t);
}

void GafeBoxChanged(GafeForm& f, TorvaBox box, int k, std::int16_t units) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { TorvaBoxChanged(t, box, k, units); });
}

void GafeEntriesChosen(GafeForm& f, const std::string& itemText, bool loading, std::int16_t units) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { TorvaEntriesChosen(t, itemText, loading, units); });
}

void GafeAdvancedClicked(GafeForm& f) {
    ApplyDevelopmentRule(f, [](TorvaForm& t) { TorvaAdvancedClicked(t); });
}

void GafeEqualTicked(GafeForm& f, TorvaEqualBox which, bool loading, std::int16_t units) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { TorvaEqualTicked(t, which, loading, units); });
}

void GafeRefreshBreadth(GafeForm& f, std::int16_t units) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { RefreshBreadth(t, units); });
}

void GafeRefreshArch(GafeForm& f, std::int16_t units) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { RefreshArch(t, units); });
}

void GafeCopyEqualValues(GafeForm& f, TorvaEqualBox which) {
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { CopyEqualValues(t, which); });
}

void GafeLoadStep(GafeForm& f, std::int16_t units) {
    // The extraction ratio is set before FillAdvancedBoxes in the same pass, and both reach the
    // form together.
    ApplyDevelopmentRule(f, [](TorvaForm& t) {
        t.Text10 = ExtractionRatioText(t);
        FillAdvancedBoxes(t);
    });
    // Each later step reads the form as the step before it left it: arch factor, then breadth,
    // then the suggested tailgate factor, then the second panel.
    GafeRefreshArch(f, units);
    GafeRefreshBreadth(f, units);
    GafeUpdateSuggestedSF(f);
    GafeUpdateSecondPanel(f);
}

}  // namespace kesp
