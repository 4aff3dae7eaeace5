// The checks of the Multiple Seam tab of both parameter dialogs, tried in a fixed order; the
// first failing rule names its message, its title, the tab and the control to focus. They run
// only while "Multiple seam" is ticked, before a run (and before Previous Form).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/torva_form.h"
#include "forms/torva_validation.h"

namespace kesp {

// The tab "Multiple Seam" of either dialog.
constexpr int MultipleSeamTab = 3;

// The roof-rating box of the tab in each dialog.
inline constexpr const char* TorvaTulkBox = "txtTULK";
inline constexpr const char* GafeTulkBox = "txtTULK2";

// The values the multiple-seam checks read, as the boxes hold them.
struct PimoTabValues {
    std::int16_t optPrevMining = 0;  // 0 gob-solid layout, 1 remnant pillar
    std::int16_t optVertical = 0;    // 0 active over previous, 1 under
    std::string txtInter;
    std::string txtSeam;
    std::string txtGobWidth;
    std::string txtRemnant;
    std::string txtGobWidth1;
    std::string txtGobWidth2;
    std::string tulk;           // TORVA txtTULK, GAFE txtTULK2
    std::string tulkControl;    // the name of that box: TorvaTulkBox or GafeTulkBox
    std::string txtDepthCover;  // Development tab: the depth the interburden must stay within
    // Development tab: the other values the stress engine's limits bound.
    std::string txtEntryHeight;
    std::vector<std::string> txtEntryCenters;  // pillar 1 first, one per pillar
    std::int16_t units = 0;                    // the project's: 0 English, 1 metric
};

// Interburden, seam thickness, roof rating (20 < TULK <= 100) and the widths of the chosen layout;
// when the active seam lies under the previous one, the interburden must be less than the depth
// of cover (the previous seam lies between the two). A box holding text that is not a number
// fails with the Invalid Character title. Then the limits of the stress engine, which takes
// lengths up to MaxEngineLength (10000 ft, 3048 m): the depth of cover, the entry height and each
// entry spacing (the pillars' width, the spacing less the entry width, goes to the engine) on the
// Development tab; the depth of the lower seam (depth of cover plus interburden, active seam over
// the previous one) and the seam thickness on this tab. Their messages quote the value refused
// (the box's value, or that sum) in full beside the limit.
std::optional<ValidationFailure> PimoValidateInputs(const PimoTabValues& v);

// The values of a dialog's tab from its form (both forms name the tab's boxes alike), with the
// dialog's roof-rating box and its name, the form's number of pillars and the project's units.
template <typename Form>
PimoTabValues PimoTabOf(const Form& f, const std::string& tulk, const char* tulkControl, int pillars,
                        std::int16_t units) {
    PimoTabValues v;
    v.optPrevMining = f.optPrevMining;
    v.optVertical = f.optVertical;
    v.txtInter = f.txtInter;
    v.txtSeam = f.txtSeam;
    v.txtGobWidth = f.txtGobWidth;
    v.txtRemnant = f.txtRemnant;
    v.txtGobWidth1 = f.txtGobWidth1;
    v.txtGobWidth2 = f.txtGobWidth2;
    v.tulk = tulk;
    v.tulkControl = tulkControl;
    v.txtDepthCover = f.txtDepthCover;
    v.txtEntryHeight = f.txtEntryHeight;
    for (int i = 1; i <= pillars && i < static_cast<int>(f.txtEntryCenters.size()); ++i)
        v.txtEntryCenters.push_back(f.txtEntryCenters[i]);
    v.units = units;
    return v;
}

// The values of the room-and-pillar dialog's tab.
PimoTabValues TorvaPimoTab(const TorvaForm& f, std::int16_t units);
// The room-and-pillar dialog's multiple-seam check, lengths in the project's `units`.
std::optional<ValidationFailure> TorvaValidatePIMOInputs(const TorvaForm& f, std::int16_t units);

}  // namespace kesp
