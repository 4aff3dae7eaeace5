// The values of the longwall gate-entry parameter dialog as plain data: one field per control,
// text boxes as the text they hold, check boxes as 0 / 1 and option groups as the chosen index.
// The dialog fills its widgets from this and reads them back into it; everything that moves
// values between the dialog and the project records works on this struct.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"

namespace kesp {

constexpr int GafeMaxEntries = 6;
constexpr int GafeFormPillars = GafeMaxEntries - 1;

struct GafeForm {
    // Development tab.
    std::string txtEntryHeight;
    std::string txtDepthCover;
    std::string txtXcutAngle;
    std::string txtEntryWidth;
    std::string txtXcutSpacing;
    std::string txtNumberEntries;  // hidden; the entries list shows the same number
    std::int16_t chkAdvanced = 0;
    std::int16_t chkMultiple = 0;
    Arr1<std::string, GafeFormPillars> txtEntryCenters{};    // [1..5]
    Arr1<std::string, GafeFormPillars> txtAdvXcutSpacing{};  // [1..5]
    Arr1<std::string, GafeFormPillars> txtAdvXcutAngles{};   // [1..5]
    std::int16_t chkEqualCenters = 0;                        // the three equal-value boxes belong to no record
    std::int16_t chkEqualSpacing = 0;
    std::int16_t chkEqualAngles = 0;
    std::string Text10;  // average extraction ratio, display only

    // Defaults tab (the breadth boxes sit in a frame that is never shown).
    std::string txtCoalStrength;
    std::string txtUnitWeight;
    std::string txtBreadthAMZ;
    std::int16_t chkAMZ = 0;
    std::string txtArchFactor;
    std::int16_t chkArch = 0;

    // Longwall Retreat tab.
    std::string txtExtentFirstGob;  // first panel width
    std::string txtAbutmentAngleFirstGob;
    std::string txtExtentSecondGob;  // second panel width
    std::string txtAbutmentAngleSecondGob;
    std::string txtTULK1;  // gate-road roof rating
    std::string txtSF;     // suggested tailgate factor, display only
    std::int16_t chkTULKManual1 = 0;

    // Multiple Seam tab.
    std::int16_t optPrevMining = 0;
    std::int16_t optVertical = 0;
    std::string txtInter;
    std::string txtSeam;
    std::string txtGobWidth;
    std::string txtRemnant;
    std::string txtGobWidth1;
    std::string txtGobWidth2;
    std::string txtTULK2;             // mirrors txtTULK1
    std::string txtRegion;            // hidden
    std::string txtOption;            // hidden
    std::int16_t chkTULKManual2 = 0;  // mirrors chkTULKManual1

    bool operator==(const GafeForm&) const = default;
};

// The number of entries the form's hidden box holds, kept within 2..6.
std::int16_t GafeFormEntries(const GafeForm& f);

// Fills the form from the project copies (ProjGAFE, ProjPIMO2) as the records hold them:
// both roof-rating boxes show the multiple-seam rating (the two boxes mirror each other, and
// the multiple-seam one is filled last). Out-of-range stored values (number of entries, option
// indexes, flags) are brought into range.
GafeForm GafeLoadFromProject(const Project& p);

// True when a stored option index or number of entries lies outside what the dialog can show.
bool GafeStoredValuesOutOfRange(const Project& p);

// True when some control differs from the project copies, compared numerically at each field's
// stored precision. The loading condition is never compared; the multiple-seam layout, widths
// and rating count only while that box is ticked.
bool GafeInputsChanged(const GafeForm& f, const Project& p);

// Writes the form into ProjGAFE (loading condition 3) and ProjPIMO2 and marks the project
// modified (Saved and FileEmpty cleared; UnitsLocked is left to the dialog's close).
void GafeSaveToProject(const GafeForm& f, Project& p);

// Writes the form into WorkGAFE, the per-pillar working crosscuts and the roof-rating fields of
// WorkPIMO2. With multiple seam ticked the two panel widths go in as 0.
void GafeCopyToWorking(const GafeForm& f, Project& p);

// What Results hands to the run: the copy above, with loading condition 0 when multiple seam is
// ticked (the panels then do not load the gate entries).
void GafeCopyForRun(const GafeForm& f, Project& p);

// Writes the Multiple Seam tab into WorkPIMO2 (its Method is left to the run).
void GafeCopyPIMOToWorking(const GafeForm& f, Project& p);

// Captions of the labels that carry the project's units: (label name, caption).
std::vector<std::pair<std::string, std::string>> GafeUnitLabelCaptions(std::int16_t units);

}  // namespace kesp
