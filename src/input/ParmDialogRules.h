// The Development tab's rule handlers of a parameter dialog. Both dialogs run the same rules on
// their own form: each handler reads the controls into the form, runs the rule and writes the form
// back. `Dialog` derives from ParmDialogRules and gives ReadControls and WriteControls.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <cstdint>
#include <functional>
#include <string>

#include "core/records.h"
#include "forms/torva_geometry.h"
#include "input/ControlValues.h"
#include "input/ParmDialogFrame.h"

namespace kesp {

// The Development rules of a form: a box changed, a number of entries chosen, the advanced box
// clicked, an Equal box ticked; and the form's number of entries.
template <class Form>
struct DevelopmentRules {
    void (*BoxChanged)(Form& f, TorvaBox box, int k, std::int16_t units);
    void (*EntriesChosen)(Form& f, const std::string& itemText, bool loading, std::int16_t units);
    void (*AdvancedClicked)(Form& f);
    void (*EqualTicked)(Form& f, TorvaEqualBox which, bool loading, std::int16_t units);
    std::int16_t (*Entries)(const Form& f);
};

template <class Dialog, class Form, const DevelopmentRules<Form>& Rules>
class ParmDialogRules : public ParmDialogFrame {
protected:
    using ParmDialogFrame::ParmDialogFrame;

    // Applies a rule of the form to the controls.
    void Apply(const std::function<void(Form&)>& rule) {
        Form f = self().ReadControls();
        rule(f);
        self().WriteControls(f);
    }

    // Runs the handlers below on the changes of the Development controls.
    void ConnectDevelopmentRules() {
        ConnectDevelopmentControls({[this](TorvaBox box, int k) { OnBoxChanged(box, k); },
                                    [this](int index) { OnEntriesChosen(index); }, [this] { OnAdvancedClicked(); },
                                    [this](TorvaEqualBox which, bool on) { OnEqualClicked(which, on); }});
    }

    void OnBoxChanged(TorvaBox box, int k) {
        if (writing_ || Loading) return;
        Apply([&](Form& f) { Rules.BoxChanged(f, box, k, project_.Units); });
    }

    void OnEntriesChosen(int comboIndex) {
        if (writing_ || comboIndex < 0) return;
        const std::string item = S(dev_.Combo1->itemText(comboIndex));
        Apply([&](Form& f) { Rules.EntriesChosen(f, item, Loading, project_.Units); });
        ShowPillarColumns(Rules.Entries(self().ReadControls()));
        OnEqualClicked(TorvaEqualBox::Centers, dev_.chkEqualCenters->isChecked());
    }

    void OnAdvancedClicked() {
        if (writing_) return;
        Apply([](Form& f) { Rules.AdvancedClicked(f); });
        ShowAdvancedState();
    }

    void OnEqualClicked(TorvaEqualBox which, bool ticked) {
        if (writing_) return;
        if (ticked) Apply([this, which](Form& f) { Rules.EqualTicked(f, which, Loading, project_.Units); });
        EnableEqualBoxes(which, ticked, Rules.Entries(self().ReadControls()) - 1);
    }

private:
    Dialog& self() { return static_cast<Dialog&>(*this); }
};

}  // namespace kesp
