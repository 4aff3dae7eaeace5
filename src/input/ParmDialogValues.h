// Moving the values both parameter dialogs share between their controls and their forms.
#pragma once

#include <QComboBox>

#include "input/ControlValues.h"
#include "input/ParmDialogFrame.h"

namespace kesp {

template <class Form>
void ParmDialogFrame::ReadDevelopmentValues(const DevelopmentControls& c, Form& f, int pillars) {
    auto text = [](const QLineEdit* b) { return S(b->text()); };
    f.txtEntryHeight = text(c.txtEntryHeight);
    f.txtDepthCover = text(c.txtDepthCover);
    f.txtXcutAngle = text(c.txtXcutAngle);
    f.txtEntryWidth = text(c.txtEntryWidth);
    f.txtXcutSpacing = text(c.txtXcutSpacing);
    f.txtNumberEntries = text(c.txtNumberEntries);
    f.chkAdvanced = CheckValue(c.chkAdvanced);
    f.chkMultiple = CheckValue(c.chkMultiple);
    for (int k = 1; k <= pillars; ++k) {
        f.txtEntryCenters[k] = text(c.txtEntryCenters[k]);
        f.txtAdvXcutSpacing[k] = text(c.txtAdvXcutSpacing[k]);
        f.txtAdvXcutAngles[k] = text(c.txtAdvXcutAngles[k]);
    }
    f.chkEqualCenters = CheckValue(c.chkEqualCenters);
    f.chkEqualSpacing = CheckValue(c.chkEqualSpacing);
    f.chkEqualAngles = CheckValue(c.chkEqualAngles);
    f.Text10 = text(c.Text10);
    f.txtCoalStrength = text(c.txtCoalStrength);
    f.txtUnitWeight = text(c.txtUnitWeight);
    f.txtBreadthAMZ = text(c.txtBreadthAMZ);
    f.chkAMZ = CheckValue(c.chkAMZ);
    f.txtArchFactor = text(c.txtArchFactor);
    f.chkArch = CheckValue(c.chkArch);
}

template <class Form>
void ParmDialogFrame::WriteDevelopmentValues(const DevelopmentControls& c, const Form& f, int pillars) {
    SetText(c.txtEntryHeight, f.txtEntryHeight);
    SetText(c.txtDepthCover, f.txtDepthCover);
    SetText(c.txtXcutAngle, f.txtXcutAngle);
    SetText(c.txtEntryWidth, f.txtEntryWidth);
    SetText(c.txtXcutSpacing, f.txtXcutSpacing);
    SetText(c.txtNumberEntries, f.txtNumberEntries);
    const int index = c.Combo1->findText(Q(f.txtNumberEntries));
    if (index >= 0 && index != c.Combo1->currentIndex()) c.Combo1->setCurrentIndex(index);
    SetCheck(c.chkAdvanced, f.chkAdvanced);
    SetCheck(c.chkMultiple, f.chkMultiple);
    for (int k = 1; k <= pillars; ++k) {
        SetText(c.txtEntryCenters[k], f.txtEntryCenters[k]);
        SetText(c.txtAdvXcutSpacing[k], f.txtAdvXcutSpacing[k]);
        SetText(c.txtAdvXcutAngles[k], f.txtAdvXcutAngles[k]);
    }
    SetCheck(c.chkEqualCenters, f.chkEqualCenters);
    SetCheck(c.chkEqualSpacing, f.chkEqualSpacing);
    SetCheck(c.chkEqualAngles, f.chkEqualAngles);
    SetText(c.Text10, f.Text10);
    SetText(c.txtCoalStrength, f.txtCoalStrength);
    SetText(c.txtUnitWeight, f.txtUnitWeight);
    SetText(c.txtBreadthAMZ, f.txtBreadthAMZ);
    SetCheck(c.chkAMZ, f.chkAMZ);
    SetText(c.txtArchFactor, f.txtArchFactor);
    SetCheck(c.chkArch, f.chkArch);
}

template <class Form>
void ParmDialogFrame::ReadPimoLayoutValues(const PimoLayoutBoxes& b, Form& f) {
    f.optPrevMining = ArrayIndex(b.optPrevMining);
    f.optVertical = ArrayIndex(b.optVertical);
    f.txtInter = S(b.txtInter->text());
    f.txtSeam = S(b.txtSeam->text());
    f.txtGobWidth = S(b.txtGobWidth->text());
    f.txtRemnant = S(b.txtRemnant->text());
    f.txtGobWidth1 = S(b.txtGobWidth1->text());
    f.txtGobWidth2 = S(b.txtGobWidth2->text());
    f.txtRegion = S(b.txtRegion->text());
    f.txtOption = S(b.txtOption->text());
}

template <class Form>
void ParmDialogFrame::WritePimoLayoutValues(const PimoLayoutBoxes& b, const Form& f) {
    SetArrayIndex(b.optPrevMining, f.optPrevMining);
    SetArrayIndex(b.optVertical, f.optVertical);
    SetText(b.txtInter, f.txtInter);
    SetText(b.txtSeam, f.txtSeam);
    SetText(b.txtGobWidth, f.txtGobWidth);
    SetText(b.txtRemnant, f.txtRemnant);
    SetText(b.txtGobWidth1, f.txtGobWidth1);
    SetText(b.txtGobWidth2, f.txtGobWidth2);
    SetText(b.txtRegion, f.txtRegion);
    SetText(b.txtOption, f.txtOption);
}

}  // namespace kesp
