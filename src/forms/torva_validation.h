// The checks of the room-and-pillar dialog's first three tabs, tried in a fixed order; the
// first failing rule names its message, its title, its tab and the control to focus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engines/loaded_inputs.h"
#include "forms/torva_form.h"

namespace kesp {

enum class TitleKind { RangeError, LogicError, InvalidChar };

struct ValidationFailure {
    std::string message;
    TitleKind title = TitleKind::RangeError;
    int tab = 0;
    std::string control;  // object name of the control to focus
    int index = 0;        // its index in a control array (pillar number), 0 for a single control
    bool operator==(const ValidationFailure&) const = default;
};

// One number-box rule shared by the dialogs' checks: a text that is not a number fails with the
// Invalid Character title, a value `valid` refuses with `title`.
std::optional<ValidationFailure> CheckNumberBox(const std::string& text, const std::function<bool(double)>& valid,
                                                const char* message, TitleKind title, int tab, const char* control,
                                                int index = 0);

// The crosscut-spacing rules of both parameter dialogs. Crosscuts at an angle cut the entries
// over We / sin(angle) of their spacing, so a spacing is valid only above that: 23.1 for 20 wide
// entries at 60 degrees, the entry width itself at 90. The uniform spacing's angle has passed its
// own rule before; a pillar's spacing is held to the slant only while its angle is one that its
// own rule, tried after it, accepts (30 < angle <= 90), so a wrong angle is reported as such.
// The least spacing is named at two decimals after a message, " (23.10)" for 23.094, rounded up so
// that the figure itself passes: a uniform spacing that is a number and refused, whatever the reason,
// gets "Invalid crosscut spacing" followed by it.
std::optional<ValidationFailure> CheckUniformCrosscutSpacing(const std::string& spacing, double entryWidth,
                                                             const std::string& angle, int tab);
// A pillar's spacing that is not more than the entry width gets `notAboveWidth`; one that is, but
// not more than We / sin(angle), gets `notAboveSlant` followed by that least spacing.
struct RowSpacingMessages {
    const char* notAboveWidth;
    const char* notAboveSlant;
};
std::optional<ValidationFailure> CheckRowCrosscutSpacing(const std::string& spacing, double entryWidth,
                                                         const std::string& angle, RowSpacingMessages messages,
                                                         int tab, int index);

// Where the pillars left in the active panel touch the barriers, as the checks leave them.
struct LeaveBarrierFlags {
    bool LeaveAtLeftBarrier = false;
    bool LeaveAtRightBarrier = false;
};

// The switches that decide which inputs load the system, as the Results command hands the form to
// the engine (loading condition 0 without retreat mining).
TorvaLoadSwitches TorvaFormLoadSwitches(const TorvaForm& f);

// Checks the Development, Defaults and Retreat tabs. A rule whose inputs do not load the system
// (TorvaLoads) is skipped, as the engine's own checks skip it: the Retreat tab only counts with
// retreat mining ticked, the active gob from loading condition 1, the side gobs from 2 and 3, slab
// cuts and pillars left only with an active-gob extent above 0; these are also the boxes the tab
// hides. A box that holds text that is not a number fails with the Invalid Character title.
std::optional<ValidationFailure> TorvaValidateInputs(const TorvaForm& f, LeaveBarrierFlags* flags = nullptr);

}  // namespace kesp
