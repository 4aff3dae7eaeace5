// The handlers both parameter dialogs run on their own form: the Development tab's rules (each
// reads the controls into the form, runs the rule and writes the form back), the Multiple Seam
// check, Results and View Plan. `Dialog` derives from ParmDialogRules and gives ReadControls,
// WriteControls and TakeInputs.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/records.h"
#include "forms/torva_geometry.h"
#include "input/ControlValues.h"
#include "input/ParmDialogFrame.h"

namespace kesp {

// What a dialog's form brings to the shared handlers: the Development rules (a box changed, a
// number of entries chosen, the advanced box clicked, an Equal box ticked) and the form's number of
// entries; the check of the Multiple Seam tab (in the project's units); the copy into the working record a run or the plan
// reads; and the method the plan draws.
template <class Form>
struct ParmFormRules {
    void (*BoxChanged)(Form& f, TorvaBox box, int k, std::int16_t units);
    void (*EntriesChosen)(Form& f, const std::string& itemText, bool loading, std::int16_t units);
    void (*AdvancedClicked)(Form& f);
    void (*EqualTicked)(Form& f, TorvaEqualBox which, bool loading, std::int16_t units);
    std::int16_t (*Entries)(const Form& f);
    std::optional<ValidationFailure> (*ValidatePIMO)(const Form& f, std::int16_t units);
    void (*CopyForRun)(const Form& f, Project& p);
    PlanMethod Plan;
};

template <class Dialog, class Form, const ParmFormRules<Form>& Rules>
class ParmDialogRules : public ParmDialogFrame {
public:
    // Results: take the form into the working copy for a run (forms/run_inputs.h), showing the
    // first failing check on its tab and control, then hand the run the form it took.
    void cmdResults_Click() override {
        if (RunBusy()) return;
        const Form f = self().ReadControls();
        if (!Passed(TakeInputs(f))) return;
        if (runHandler_) runHandler_(f);
    }
    using RunHandler = std::function<void(const Form&)>;
    void SetRunHandler(RunHandler handler) { runHandler_ = std::move(handler); }
    // Tells whether a run is under way; a Results or View Plan click meanwhile is ignored, before
    // it touches the working records the run is reading.
    void SetRunBusyCheck(std::function<bool()> busy) { runBusy_ = std::move(busy); }

    // View Plan: validate, copy to the working copy as a run would, then the plan window or the
    // preview in Picture3.
    void cmdView_Click() override {
        if (RunBusy()) return;
        if (!ValidateInputs()) return;
        Rules.CopyForRun(self().ReadControls(), project_);
        ShowPlan(Rules.Plan);
    }

protected:
    using ParmDialogFrame::ParmDialogFrame;

    // The checks and copies of the Results command on the form.
    virtual std::optional<ValidationFailure> TakeInputs(const Form& f) = 0;

    bool ValidatePIMOInputs() override { return Passed(Rules.ValidatePIMO(self().ReadControls(), project_.Units)); }

    // Applies a rule of the form to the controls; returns the form as written.
    Form Apply(const std::function<void(Form&)>& rule) {
        Form f = self().ReadControls();
        rule(f);
        self().WriteControls(f);
        return f;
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
        const Form f = Apply([&](Form& form) { Rules.EntriesChosen(form, item, Loading, project_.Units); });
        ShowPillarColumns(Rules.Entries(f));
        OnEqualClicked(TorvaEqualBox::Centers, dev_.chkEqualCenters->isChecked());
    }

    void OnAdvancedClicked() {
        if (writing_) return;
        Apply([](Form& f) { Rules.AdvancedClicked(f); });
        ShowAdvancedState();
    }

    void OnEqualClicked(TorvaEqualBox which, bool ticked) {
        if (writing_) return;
        const Form f =
            ticked ? Apply([this, which](Form& form) { Rules.EqualTicked(form, which, Loading, project_.Units); })
                   : self().ReadControls();
        EnableEqualBoxes(which, ticked, Rules.Entries(f) - 1);
    }

private:
    Dialog& self() { return static_cast<Dialog&>(*this); }
    bool RunBusy() const { return runBusy_ && runBusy_(); }

    RunHandler runHandler_;
    std::function<bool()> runBusy_;
};

}  // namespace kesp
