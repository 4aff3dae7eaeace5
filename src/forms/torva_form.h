// The values of the room-and-pillar parameter dialog as plain data: one field per control,
// text boxes as the text they hold, check boxes as 0 / 1 and option groups as the chosen
// index. The dialog fills its widgets from this and reads them back into it; everything
// that moves values between the dialog and the project records works on this struct.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"

namespace kesp {

constexpr int TorvaMaxEntries = 11;
constexpr int TorvaMaxPillars = TorvaMaxEntries - 1;

struct TorvaForm {
    // Development tab.
    std::string txtEntryHeight;
    std::string txtDepthCover;
    std::string txtXcutAngle;
    std::string txtEntryWidth;
    std::string txtXcutSpacing;
    std::string txtNumberEntries;  // hidden; the entries list shows the same number
    std::int16_t chkAdvanced = 0;
    std::int16_t chkPillarRec = 0;
    std::int16_t chkMultiple = 0;
    Arr1<std::string, TorvaMaxPillars> txtEntryCenters{};    // [1..10]
    Arr1<std::string, TorvaMaxPillars> txtAdvXcutSpacing{};  // [1..10]
    Arr1<std::string, TorvaMaxPillars> txtAdvXcutAngles{};   // [1..10]
    std::int16_t chkEqualCenters = 0;                        // the three equal-value boxes belong to no record
    std::int16_t chkEqualSpacing = 0;
    std::int16_t chkEqualAngles = 0;
    std::string Text10;  // average extraction ratio, display only

    // Defaults tab.
    std::string txtCoalStrength;
    std::string txtUnitWeight;
    std::string txtBreadthAMZ;
    std::int16_t chkAMZ = 0;
    std::string txtArchFactor;
    std::int16_t chkArch = 0;

    // Retreat tab.
    std::int16_t optAnal = 0;  // loading condition 0..3
    std::string txtExtentActiveGob;
    std::string txtAbutmentAngleActiveGob;
    std::string txtExtentFirstGob;
    std::string txtAbutmentAngleFirstGob;
    std::string txtBarrierFirstGob;
    std::string txtSlabcutFirstGob;
    std::string txtExtentSecondGob;
    std::string txtAbutmentAngleSecondGob;
    std::string txtBarrierSecondGob;
    std::string txtSlabcutSecondGob;
    std::int16_t chkRowA = 0;
    std::int16_t chkRowB = 0;
    std::string txtWidthA;
    std::string txtWidthB;
    Arr1<std::int16_t, TorvaMaxPillars> chkPillarLeft{};  // [1..10]

    // Multiple Seam tab.
    std::int16_t optPrevMining = 0;
    std::int16_t optVertical = 0;
    std::string txtInter;
    std::string txtSeam;
    std::string txtGobWidth;
    std::string txtRemnant;
    std::string txtGobWidth1;
    std::string txtGobWidth2;
    std::string txtTULK;
    std::string txtRegion;  // hidden
    std::string txtOption;  // hidden
    std::int16_t chkTULKManual1 = 0;

    bool operator==(const TorvaForm&) const = default;
};

// The number of entries the form's hidden box holds, kept within 2..11.
std::int16_t FormEntries(const TorvaForm& f);

// Fills the form from the project copies (ProjTORVA, ProjPIMO1), as the dialog shows them
// before any of its own rules run. Out-of-range stored values (number of entries, option
// indexes) are brought into range.
TorvaForm TorvaLoadFromProject(const Project& p);

// True when a stored option index or number of entries lies outside what the dialog can show.
bool TorvaStoredValuesOutOfRange(const Project& p);

// True when some control of the form differs from the project copies, compared numerically
// at each field's stored precision; the multiple-seam fields count only while that box is ticked.
bool TorvaInputsChanged(const TorvaForm& f, const Project& p);

// Writes the form into ProjTORVA and ProjPIMO1 and marks the project modified
// (Saved and FileEmpty cleared; UnitsLocked is left to the dialog's close).
void TorvaSaveToProject(const TorvaForm& f, Project& p);

// Writes the form's first three tabs into WorkTORVA and the per-pillar working crosscuts.
void TorvaCopyToWorking(const TorvaForm& f, Project& p);

// What Results hands to the run: the copy above, with loading condition 0 when retreat mining
// is not ticked.
void TorvaCopyForRun(const TorvaForm& f, Project& p);

// Writes the Multiple Seam tab into WorkPIMO1 (its Method is left to the run).
void TorvaCopyPIMOToWorking(const TorvaForm& f, Project& p);

// Captions of the labels that carry the project's units: (label name, caption).
std::vector<std::pair<std::string, std::string>> TorvaUnitLabelCaptions(std::int16_t units);

}  // namespace kesp
