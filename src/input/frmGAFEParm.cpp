/*
 * Builds the longwall gate-entry parameter dialog on the shared ParmDialogRules base and feeds
 * each control change through a rule on a GafeForm. The constructor lays out four tabs, wires
 * every change signal to a rule run through Apply, and then runs the load step that fills the
 * controls from the project. Controls and form pass both ways through ReadControls and
 * WriteControls. While WriteControls runs, writing_ is set, so every handler here skips its rule.
 * The Longwall Retreat and Multiple Seam tabs exclude each other according to the multiple-seam
 * box, and both carry the roof rating (TULK) with its manual box. Loading, the change test, saving
 * and validation are each delegated to a Gafe function of the form and the project.
 */
#include "input/frmGAFEParm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/help_topics.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/case_history_warnings.h"
#include "forms/form_numbers.h"
#include "forms/gafe_geometry.h"
#include "forms/gafe_retreat.h"
#include "forms/gafe_validation.h"
#include "forms/run_inputs.h"
#include "input/ControlValues.h"
#include "input/ParmDialogValues.h"

namespace kesp {

namespace {

// Tab indices of the dialog. Index 0 is Development and 1 is Defaults, matching the four captions
// of GafeIdentity.
constexpr int LongwallTab = 2;
constexpr int MultipleSeamTab = 3;

// The dialog's identity, given positionally to the base. The four tab captions match the four
// Build calls in the constructor, and GafeMaxEntries also sets the stretch column of the
// Development grids.
const ParmDialogIdentity GafeIdentity{
    "frmGAFEParm",
    "frmGAFE",
    2,
    "Input Longwall Gate Parameters",
    "Editing Longwall Gate Parameters",
    "Previous Form",
    {"Development", "Defaults", "Longwall Retreat", "Multiple Seam"},
    help_context::GafeDialog,
    help_context::GafeDialog,
    {help_context::GafeDevelopment, help_context::GafeDefaults, help_context::GafeRetreat,
     help_context::GafeMultipleSeam},
    GafeMaxEntries,
    false,
};

}  // namespace

frmGAFEParm::frmGAFEParm(Project& project, Settings& settings, Messages& messages, QWidget* parent)
    : ParmDialogRules(GafeIdentity, project, settings, messages, parent) {
    // Every tab is built before the tab order, the view-plan state and the load step, because the
    // load step writes into controls of all four tabs.
    BuildDevelopmentTab(TabPage(0));
    BuildDefaultsTab(TabPage(1));
    BuildLongwallTab(TabPage(LongwallTab));
    BuildMultipleSeamTab(TabPage(MultipleSeamTab));
    EnableViewPlan();
    OrderTabStops();
    // The dialog is made with its last tab current, so choosing the first one at load runs the
    // tab-selection step.
    SSTab1()->setCurrentIndex(MultipleSeamTab);
    RunLoadStep();
}

// ---- controls ---------------------------------------------------------------------------

void frmGAFEParm::BuildDevelopmentTab(QWidget* page) {
    auto* layout = new QGridLayout(page);

    auto* frame1 = new QGroupBox("Panel specification", page);
    frame1->setObjectName("Frame1");
    auto* g = new QGridLayout(frame1);
    AddPillarSystemBoxes(frame1, g);
    lblMessage1_ = new QLabel(
        "Multiple seam conditions only apply to longwall entry development. Longwall retreat options not "
        "available",
        frame1);
    lblMessage1_->setObjectName("lblMessage1");
    lblMessage1_->setWordWrap(true);
    lblMessage1_->setFixedWidth(240);
    lblMessage1_->setVisible(false);
    // The multiple-seam notice spans rows 0 to 4 of column 4, beside the pillar-system boxes.
    // UpdateTabs shows it only while the multiple-seam box is ticked.
    g->addWidget(lblMessage1_, 0, 4, 5, 1);
    layout->addWidget(frame1, 0, 0, 1, 2);

    auto* frame6 = new QGroupBox("Center-to-center entry spacing", page);
    frame6->setObjectName("Frame6");
    auto* g6 = new QGridLayout(frame6);
    AddEntrySpacingRows(frame6, g6);
    g6->addWidget(dev_.chkEqualCenters, 2, 1, 1, 6);
    // Entry and pillar boxes take columns up to 2 × GafeMaxEntries − 1, so this stretch column
    // takes the slack and keeps them packed to the left.
    g6->setColumnStretch(2 * GafeMaxEntries, 1);
    layout->addWidget(frame6, 1, 0);

    dev_.frmAdvanced = new QGroupBox("Advanced geometry data", page);
    dev_.frmAdvanced->setObjectName("frmAdvanced");
    auto* ga = new QGridLayout(dev_.frmAdvanced);
    AddAdvancedRows(ga);
    ga->addWidget(dev_.chkEqualSpacing, 2, 1, 1, 6);
    ga->addWidget(dev_.chkEqualAngles, 2, 7, 1, 6);
    ga->setColumnStretch(2 * GafeMaxEntries, 1);
    // The advanced frame starts hidden. ShowAdvancedState shows it once the load step has run.
    dev_.frmAdvanced->setVisible(false);
    layout->addWidget(dev_.frmAdvanced, 2, 0);

    Picture3_ = new QLabel(page);
    Picture3_->setObjectName("Picture3");
    Picture3_->setFixedSize(265, 233);
    Picture3_->setFrameShape(QFrame::Box);
    layout->addWidget(Picture3_, 1, 1, 2, 1, Qt::AlignTop);
    layout->setRowStretch(3, 1);

    ConnectDevelopmentRules();
    // Ticking multiple seam swaps which of the Longwall Retreat and Multiple Seam tabs is enabled,
    // then resizes the form. The writing_ guard skips this while a form is written back.
    connect(dev_.chkMultiple, &QCheckBox::toggled, this, [this] {
        if (writing_) return;
        UpdateTabs();
        SetFormHeight();
    });
}

void frmGAFEParm::BuildDefaultsTab(QWidget* page) {
    // The breadth of the pillar system is kept current but never shown in this dialog.
    BuildDefaultsControls(
        page,
        {"Active Mining Zone  --- NOT USED", "Set AMZ automatically", "Breadth of AMZ", "Pressure Arch factor", false,
         false},
        [this] {
            // The automatic-breadth handler recomputes the breadth in the form, in the project's
            // units. The guard keeps it from running when WriteControls sets the box.
            if (!writing_) Apply([this](GafeForm& f) { GafeRefreshBreadth(f, project_.Units); });
        },
        [this] {
            // The automatic-arch handler does the same for the pressure arch factor.
            if (!writing_) Apply([this](GafeForm& f) { GafeRefreshArch(f, project_.Units); });
        });
}

void frmGAFEParm::BuildLongwallTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* panels = new QGroupBox("Panel Widths and Abutment Angles", page);
    panels->setObjectName("fraPanels");
    auto* gp = new QGridLayout(panels);
    txtExtentFirstGob_ = Box(panels, "txtExtentFirstGob", 5);
    txtAbutmentAngleFirstGob_ = Box(panels, "txtAbutmentAngleFirstGob", 5);
    txtExtentSecondGob_ = Box(panels, "txtExtentSecondGob", 5);
    txtAbutmentAngleSecondGob_ = Box(panels, "txtAbutmentAngleSecondGob", 5);
    // Both abutment-angle boxes give the abutment-angle warning when focus leaves them.
    WarnWhenLeft(txtAbutmentAngleFirstGob_, WarnedBox::AbutmentAngle);
    WarnWhenLeft(txtAbutmentAngleSecondGob_, WarnedBox::AbutmentAngle);
    gp->addWidget(UnitLabel(panels, "lblExtentFirstGob"), 0, 0);
    gp->addWidget(txtExtentFirstGob_, 0, 1);
    gp->addWidget(Label(panels, "lblAbutmentAngleFirstGob", "Abutment angle for first panel"), 1, 0);
    gp->addWidget(txtAbutmentAngleFirstGob_, 1, 1);
    gp->addWidget(UnitLabel(panels, "lblExtentSecondGob"), 2, 0);
    gp->addWidget(txtExtentSecondGob_, 2, 1);
    gp->addWidget(Label(panels, "lblAbutmentAngleSecondGob", "Abutment angle for second panel"), 3, 0);
    gp->addWidget(txtAbutmentAngleSecondGob_, 3, 1);
    // The one-panel message stands in the place of the second panel's boxes. UpdateSecondPanel
    // shows it when the second panel is closed.
    lblMessage_ = new QLabel(OnlyOnePanelText, panels);
    lblMessage_->setObjectName("lblMessage");
    lblMessage_->setWordWrap(true);
    lblMessage_->setFixedWidth(240);
    // A wrapped label in a grid gets the height of one line unless told.
    lblMessage_->setMinimumHeight(lblMessage_->heightForWidth(240));
    // The hidden message keeps its space, so showing it does not move the TULK frame below.
    QSizePolicy keep = lblMessage_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblMessage_->setSizePolicy(keep);
    lblMessage_->setVisible(false);
    gp->addWidget(lblMessage_, 4, 0, 1, 2);

    auto* tulk = new QGroupBox("TULK", page);
    tulk->setObjectName("fraTULK1");
    auto* gt = new QGridLayout(tulk);
    txtTULK1_ = Box(tulk, "txtTULK1", 5);
    txtSF_ = Box(tulk, "txtSF", 10);
    // The suggested safety factor is an output that the rules fill from TULK, so it is never
    // editable.
    txtSF_->setEnabled(false);
    chkTULKManual1_ = Check(tulk, "chkTULKManual1", "TULK manual setting ");
    cmdTULK1_ = new QPushButton("TULK Estimator", tulk);
    cmdTULK1_->setObjectName("cmdTULK1");
    // The button does not become the dialog's default, so Enter typed in a box does not start the
    // estimator.
    cmdTULK1_->setAutoDefault(false);
    auto* sfLabels = new QVBoxLayout;
    sfLabels->setSpacing(0);
    sfLabels->addWidget(Label(tulk, "lblSF1", "Suggested tailgate SF"));
    sfLabels->addWidget(Label(tulk, "lblSF2", "based on TULK"));
    gt->addWidget(Label(tulk, "lblTULK1", "TULK"), 0, 0);
    gt->addWidget(txtTULK1_, 0, 1);
    gt->addWidget(chkTULKManual1_, 0, 2);
    gt->addLayout(sfLabels, 1, 0);
    gt->addWidget(txtSF_, 1, 1);
    gt->addWidget(cmdTULK1_, 1, 2);
    gt->setColumnStretch(3, 1);

    // The frames keep their natural size. The stretch added after them takes the rest of the tab's
    // height.
    for (QGroupBox* f : {panels, tulk}) f->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(panels);
    layout->addWidget(tulk);
    layout->addStretch();

    // A change of the first panel's extent decides again whether the second panel is open.
    connect(txtExtentFirstGob_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) UpdateSecondPanel();
    });
    // Each change of the rating recomputes the suggested SF. A refused value brings the range
    // message.
    connect(txtTULK1_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) UpdateSuggestedSF(false);
    });
    // The manual box first runs its rule on the form, flagged as coming from this tab, and then
    // sets which rating boxes and buttons are enabled.
    connect(chkTULKManual1_, &QCheckBox::toggled, this, [this] {
        if (writing_) return;
        Apply([](GafeForm& f) { GafeTULKManualClicked(f, false); });
        ShowManualRating();
    });
    // Both estimator buttons write the estimate into the Multiple Seam tab's boxes, whose
    // handling mirrors it here.
    connect(cmdTULK1_, &QPushButton::clicked, this, [this] { cmdTULK_Click(); });
}

void frmGAFEParm::BuildMultipleSeamTab(QWidget* page) {
    BuildMultipleSeamControls(
        page, {PimoDialog::GateRoad, false, "Active seam development", "txtTULK2", "chkTULKManual2", "cmdTULK2",
               txtTULK2_, chkTULKManual2_, cmdTULK2_, txtRegion_, txtOption_, optPrevMining_, optVertical_, txtInter_,
               txtSeam_, txtGobWidth_, txtRemnant_, txtGobWidth1_, txtGobWidth2_});

    // A rating typed on the Multiple Seam tab runs GafeTULK2Changed instead of the Longwall tab's
    // rule. On refusal, focus returns to txtTULK2_.
    connect(txtTULK2_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) UpdateSuggestedSF(true);
    });
    connect(chkTULKManual2_, &QCheckBox::toggled, this, [this] {
        if (writing_) return;
        Apply([](GafeForm& f) { GafeTULKManualClicked(f, true); });
        ShowManualRating();
    });
}

// ---- transfer between the controls and the form ---------------------------------------------

GafeForm frmGAFEParm::ReadControls() const {
    // Field tables are read in the same order WriteControls writes them. Only the main table is
    // read with GafeFormPillars pillar columns; the others have none.
    GafeForm f;
    ReadFieldValues(GafeFormFields, f, GafeFormPillars);
    ReadFieldValues(GafeLongwallFormFields, f, 0);
    ReadFieldValues(PimoLayoutFormFields<GafeForm>(), f, 0);
    ReadFieldValues(PimoRegionFormFields<GafeForm>(), f, 0);
    ReadDevelopmentExtras(dev_, f);
    // The rating and its manual box stand on two tabs, each pair mirroring the other.
    f.chkTULKManual1 = CheckValue(chkTULKManual1_);
    f.txtTULK2 = S(txtTULK2_->text());
    f.chkTULKManual2 = CheckValue(chkTULKManual2_);
    return f;
}

void frmGAFEParm::WriteControls(const GafeForm& f) {
    // The rules have already been applied to the form: writing it must not run them again.
    const bool wasWriting = writing_;
    writing_ = true;
    WriteFieldValues(GafeFormFields, f, GafeFormPillars);
    WriteFieldValues(GafeLongwallFormFields, f, 0);
    WriteFieldValues(PimoLayoutFormFields<GafeForm>(), f, 0);
    WriteFieldValues(PimoRegionFormFields<GafeForm>(), f, 0);
    WriteDevelopmentExtras(dev_, f);
    SetCheck(chkTULKManual1_, f.chkTULKManual1);
    SetText(txtTULK2_, f.txtTULK2);
    SetCheck(chkTULKManual2_, f.chkTULKManual2);
    writing_ = wasWriting;
}

// ---- rules of the Longwall Retreat tab ---------------------------------------------------------

void frmGAFEParm::UpdateSecondPanel() {
    // Apply runs the second-panel rule on the form, and its result decides whether the panel is
    // open. When it is closed, both boxes are disabled and the one-panel message shows in their
    // place.
    const bool open = GafeSecondPanelOpen(Apply([](GafeForm& f) { GafeUpdateSecondPanel(f); }));
    txtExtentSecondGob_->setEnabled(open);
    txtAbutmentAngleSecondGob_->setEnabled(open);
    lblMessage_->setVisible(!open);
}

// The rule on the form reports whether it refused the rating. Only then are the critical range
// message and the refocus shown.
void frmGAFEParm::UpdateSuggestedSF(bool fromMultipleSeamTab) {
    bool refused = false;
    Apply([&](GafeForm& f) { refused = fromMultipleSeamTab ? GafeTULK2Changed(f) : GafeUpdateSuggestedSF(f); });
    if (!refused) return;
    QLineEdit* box = fromMultipleSeamTab ? txtTULK2_ : txtTULK1_;
    messages_.ShowMessage(InvalidTULKText, mb::Critical, messages_.TitleRangeError);
    // Focus is moved only to a box that can take it. A rating on a disabled box or on a disabled
    // tab stays where it is.
    if (box->isEnabled() && box->isVisibleTo(this)) box->setFocus(Qt::OtherFocusReason);
}

void frmGAFEParm::ShowManualRating() {
    // A rating typed by hand; otherwise the estimator sets it.
    const bool manual = chkTULKManual1_->isChecked();
    txtTULK1_->setEnabled(manual);
    txtTULK2_->setEnabled(manual);
    cmdTULK1_->setEnabled(!manual);
    cmdTULK2_->setEnabled(!manual);
}

// ---- load step ---------------------------------------------------------------------------

void frmGAFEParm::LoadFromProject() {
    // The form is written once before the pillar columns are shown and again after the development
    // rule fills the pillar boxes for the entry count, so the controls end with the filled values.
    GafeForm f = GafeLoadFromProject(project_);
    // Ticking the automatic breadth box computes the breadth at once, also while loading.
    GafeRefreshBreadth(f, project_.Units);
    WriteControls(f);
    for (const auto& [name, caption] : GafeUnitLabelCaptions(project_.Units))
        if (auto* label = findChild<QLabel*>(Q(name))) label->setText(Q(caption));
    ShowPillarColumns(GafeFormEntries(f));
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { FillPillarBoxes(t, GafeFormEntries(f)); });
    WriteControls(f);
    // The breadth and arch boxes can be typed in only when their automatic box is not ticked
    // (value 1).
    dev_.txtBreadthAMZ->setEnabled(f.chkAMZ != 1);
    dev_.txtArchFactor->setEnabled(f.chkArch != 1);
    ShowManualRating();
    ShowPIMOSketch();
    EnablePIMOWidths();
    ShowAdvancedState();
    // The range check on the stored values only warns. Loading has already finished and the dialog
    // stays open.
    if (GafeStoredValuesOutOfRange(project_))
        messages_.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                              messages_.TitleRangeError);
}

// With multiple seam ticked, the Longwall Retreat tab is disabled, the Multiple Seam tab is
// enabled and the notice shows. Unticked, the reverse holds.
void frmGAFEParm::UpdateTabs() {
    const bool multiple = dev_.chkMultiple->isChecked();
    SSTab1()->setTabEnabled(LongwallTab, !multiple);
    SSTab1()->setTabEnabled(MultipleSeamTab, multiple);
    lblMessage1_->setVisible(multiple);
}

void frmGAFEParm::LoadStepWhileLoading() {
    // The extraction ratio and the advanced boxes are computed by the room-and-pillar rules on the
    // form's development part.
    Apply([](GafeForm& f) {
        ApplyDevelopmentRule(f, [](TorvaForm& t) {
            t.Text10 = ExtractionRatioText(t);
            FillAdvancedBoxes(t);
        });
    });
    ShowAdvancedState();
}

void frmGAFEParm::LoadStepAfterLoading() {
    // The arch factor and the breadth are refreshed first. The suggested SF and the second panel
    // are then derived from the loaded values, and a stored rating that is refused already brings
    // its message here.
    Apply([this](GafeForm& f) {
        GafeRefreshArch(f, project_.Units);
        GafeRefreshBreadth(f, project_.Units);
    });
    UpdateSuggestedSF(false);
    UpdateSecondPanel();
}

bool frmGAFEParm::MultipleSeamTicked() const { return dev_.chkMultiple->isChecked(); }

// Each tab gives focus to its first input. Development (index 0) needs nothing.
void frmGAFEParm::TabSelected(int index) {
    switch (index) {
        case 1: dev_.txtCoalStrength->setFocus(Qt::TabFocusReason); break;
        case LongwallTab: txtExtentFirstGob_->setFocus(Qt::TabFocusReason); break;
        case MultipleSeamTab: chkTULKManual2_->setFocus(Qt::TabFocusReason); break;
        default: break;
    }
}

// ---- change test, save, checks, results ------------------------------------------------------

bool frmGAFEParm::InputsChanged() { return GafeInputsChanged(ReadControls(), project_); }

void frmGAFEParm::SaveToProject() { GafeSaveToProject(ReadControls(), project_); }

// The controls are read afresh. Passed turns the check's result into the yes or no that the base
// expects.
bool frmGAFEParm::ValidateInputs() { return Passed(GafeValidateInputs(ReadControls())); }

// The base supplies the form, so this step works on that form and not on the controls.
std::optional<ValidationFailure> frmGAFEParm::TakeInputs(const GafeForm& f) { return GafeTakeInputs(f, project_); }

}  // namespace kesp
