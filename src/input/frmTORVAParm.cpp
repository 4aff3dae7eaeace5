/*
 * Builds the development and room-and-pillar parameter dialog on the shared ParmDialogRules base,
 * with four tabs built in the constructor before the load step fills them from the project. Every
 * change signal runs its rule only when writing_ is clear, and WriteControls sets writing_ while
 * it writes a TorvaForm back. On the Retreat tab, the checked loading-condition button decides
 * which gob frames show, through RetreatVisibilityFor. The same button, the entry count and
 * leavePattern_ choose the RetreatIllustration picture. leavePattern_ is the leave-pillar pattern
 * that CheckLeavePillars keeps and that validation reads and updates through WithLeaveEnds. While
 * the base's Loading flag holds, the stored leave boxes are neither cleared nor checked. The TULK
 * estimate shared between windows is written again each time the dialog becomes active.
 */
#include "input/frmTORVAParm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/help_topics.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/case_history_warnings.h"
#include "forms/form_numbers.h"
#include "input/ControlValues.h"
#include "input/ParmDialogValues.h"
#include "input/RetreatIllustration.h"
#include "forms/pimo_validation.h"
#include "forms/run_inputs.h"
#include "widgets/FormHelpers.h"
#include "forms/torva_retreat.h"
#include "forms/torva_validation.h"

namespace kesp {

namespace {

// The dialog's identity, given positionally to the base. The four tab captions match the four
// Build calls, and TorvaMaxEntries bounds the entry columns of every per-pillar frame.
const ParmDialogIdentity TorvaIdentity{
    "frmTORVAParm",
    "frmTORVA",
    1,
    "Input Development / Room-and-Pillar Parameters",
    "Editing Development / Room-and-Pillar Parameters",
    "Prev Form",
    {"Development", "Defaults", "Retreat", "Multiple Seam"},
    help_context::TorvaDialog,
    help_context::TorvaDialog,
    {help_context::TorvaDevelopment, help_context::TorvaDefaults, help_context::TorvaRetreat,
     help_context::TorvaMultipleSeam},
    TorvaMaxEntries,
    true,
};

}  // namespace

frmTORVAParm::frmTORVAParm(Project& project, Settings& settings, Messages& messages, QWidget* parent)
    : ParmDialogRules(TorvaIdentity, project, settings, messages, parent) {
    BuildDevelopmentTab(TabPage(0));
    BuildDefaultsTab(TabPage(1));
    BuildRetreatTab(TabPage(2));
    BuildMultipleSeamTab(TabPage(3));
    // The load step runs only after all four tabs exist, because LoadFromProject writes into
    // controls of each of them.
    RunLoadStep();
    EnableViewPlan();
}

// ---- controls ---------------------------------------------------------------------------

void frmTORVAParm::BuildDevelopmentTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* frame1 = new QGroupBox("Pillar system specifications", page);
    frame1->setObjectName("Frame1");
    auto* g = new QGridLayout(frame1);
    AddPillarSystemBoxes(frame1, g);
    Picture3_ = new QLabel(frame1);
    Picture3_->setObjectName("Picture3");
    Picture3_->setFixedSize(160, 145);
    Picture3_->setFrameShape(QFrame::Box);
    // The sketch spans rows 0 to 4 in column 4, beside the pillar-system boxes.
    g->addWidget(Picture3_, 0, 4, 5, 1);
    layout->addWidget(frame1);

    // The per-pillar frames draw one cross-section of the panel: pillar k's boxes stand in grid
    // column 2k and entry j's line in column 2j - 1 of both frames, behind a first column as wide
    // as the advanced frame's labels, so that the crosscut boxes line up under the pillars.
    auto* frame6 = new QGroupBox("Center-to-center entry spacing", page);
    frame6->setObjectName("Frame6");
    auto* v6 = new QVBoxLayout(frame6);
    auto* g6 = new QGridLayout;
    v6->addLayout(g6);
    AddEntrySpacingRows(frame6, g6);
    auto* row6 = new QHBoxLayout;
    row6->addWidget(dev_.chkEqualCenters);
    row6->addStretch(1);
    v6->addLayout(row6);
    layout->addWidget(frame6);

    dev_.frmAdvanced = new QGroupBox("Advanced geometry data", page);
    dev_.frmAdvanced->setObjectName("frmAdvanced");
    auto* va = new QVBoxLayout(dev_.frmAdvanced);
    auto* ga = new QGridLayout;
    va->addLayout(ga);
    // AddAdvancedRows returns the width of its label column. The spacing frame's first column is
    // set to the same width so the two frames' boxes line up.
    const int labelColumn = AddAdvancedRows(ga);
    auto* rowA = new QHBoxLayout;
    rowA->addWidget(dev_.chkEqualSpacing);
    rowA->addWidget(dev_.chkEqualAngles);
    rowA->addStretch(1);
    va->addLayout(rowA);
    // The first column of the spacing frame holds a blank as wide as the labels: a column with no
    // widget in it would also drop the spacing after it.
    auto* blank = new QWidget(frame6);
    blank->setObjectName("Frame6LabelColumn");
    blank->setFixedSize(labelColumn, 1);
    g6->addWidget(blank, 0, 0);
    // In both grids the last entry line, entry TorvaMaxEntries, sits in column 2 × TorvaMaxEntries
    // − 1. Column 2 × TorvaMaxEntries is the first beyond it and takes all the slack.
    for (QGridLayout* grid : {g6, ga}) {
        grid->setColumnMinimumWidth(0, labelColumn);
        grid->setColumnStretch(2 * TorvaMaxEntries, 1);
    }
    dev_.frmAdvanced->setVisible(false);
    layout->addWidget(dev_.frmAdvanced);
    layout->addStretch();

    ConnectDevelopmentRules();
    // Ticking pillar recovery enables the Retreat tab; see UpdateTabs.
    connect(dev_.chkPillarRec, &QCheckBox::toggled, this, [this] {
        if (!writing_) UpdateTabs();
    });
    // Multiple seam enables its tab and resizes the form. Both handlers are skipped while a form
    // is written back.
    connect(dev_.chkMultiple, &QCheckBox::toggled, this, [this] {
        if (writing_) return;
        UpdateTabs();
        SetFormHeight();
    });
}

void frmTORVAParm::BuildDefaultsTab(QWidget* page) {
    BuildDefaultsControls(
        page,
        {"Pillar system", "Set pillar system breadth automatically", "Breadth of pillar system", "Pressure arch factor",
         true, true},
        [this] {
            // The automatic breadth and arch handlers run their rules on the form in project
            // units. Unlike the other three ParmDialogValues, which take the values as stored,
            // these two are skipped while writing.
            if (!writing_) Apply([this](TorvaForm& f) { TorvaAutoBreadthClicked(f, project_.Units); });
        },
        [this] {
            if (!writing_) Apply([this](TorvaForm& f) { TorvaAutoArchClicked(f, project_.Units); });
        });
}

void frmTORVAParm::BuildRetreatTab(QWidget* page) {
    auto* layout = new QGridLayout(page);
    // Frames keep their place when hidden, so that choosing a loading condition does not move
    // the remaining ones about.
    auto keepPlace = [](QWidget* w) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    };

    auto* loading = new QGroupBox("Loading condition", page);
    loading->setObjectName("fraLoading");
    auto* lv = new QVBoxLayout(loading);
    // A doubled ampersand shows as one.
    const char* captions[4] = {"Development load (no nearby gob)", "One active retreat section",
                               "One active section && one side gob", "One active section && two side gobs"};
    auto* group = new QButtonGroup(loading);
    for (int i = 0; i < 4; ++i) {
        // The ButtonGroup makes the four options exclusive. Each option's id in the group is its
        // loading condition, 0 to 3, the same range that LoadFromProject checks on the stored
        // condition.
        optAnal_[i] = new QRadioButton(QString::fromUtf8(captions[i]), loading);
        optAnal_[i]->setObjectName("optAnal");
        if (i > 0) optAnal_[i]->setProperty("Index", i);
        group->addButton(optAnal_[i], i);
        lv->addWidget(optAnal_[i]);
    }
    // Development load is checked before any project value is written, so exactly one option is
    // always on.
    optAnal_[0]->setChecked(true);
    layout->addWidget(loading, 0, 0);

    fraActive_ = new QGroupBox("Active gob parameters", page);
    fraActive_->setObjectName("fraActive");
    auto* ga = new QGridLayout(fraActive_);
    txtExtentActiveGob_ = Box(fraActive_, "txtExtentActiveGob", 5);
    txtAbutmentAngleActiveGob_ = Box(fraActive_, "txtAbutmentAngleActiveGob", 5);
    // Both abutment-angle boxes start at 21 until the load step writes the project's value.
    txtAbutmentAngleActiveGob_->setText("21");
    WarnWhenLeft(txtAbutmentAngleActiveGob_, WarnedBox::AbutmentAngle);
    ga->addWidget(UnitLabel(fraActive_, "lblExtActive"), 0, 0);
    ga->addWidget(txtExtentActiveGob_, 0, 1);
    ga->addWidget(Label(fraActive_, "lblAbutmentAngleActiveGob", "Abutment angle for active gob (deg)"), 1, 0);
    ga->addWidget(txtAbutmentAngleActiveGob_, 1, 1);
    // The active-gob frame stays hidden until ShowRetreatFrames finds a condition with an active
    // section.
    fraActive_->setVisible(false);
    keepPlace(fraActive_);
    layout->addWidget(fraActive_, 1, 0);

    // Builds one side-gob frame and hands its boxes back through the references. The suffix names
    // the boxes: for example, "FirstGob" gives txtExtentFirstGob, txtAbutmentAngleFirstGob,
    // txtBarrierFirstGob and txtSlabcutFirstGob.
    auto sideGob = [&](const char* frameName, const char* caption, const char* which, QLineEdit*& extent,
                       QLineEdit*& angle, QLineEdit*& barrier, QLineEdit*& slab, QLabel*& slabLabel,
                       const char* labelExtent, const char* labelBarrier, const char* labelSlab,
                       const char* nameSuffix) {
        auto* frame = new QGroupBox(caption, page);
        frame->setObjectName(frameName);
        auto* g = new QGridLayout(frame);
        const std::string suffix = nameSuffix;
        extent = Box(frame, ("txtExtent" + suffix).c_str(), 5);
        angle = Box(frame, ("txtAbutmentAngle" + suffix).c_str(), 5);
        angle->setText("21");
        WarnWhenLeft(angle, WarnedBox::AbutmentAngle);
        barrier = Box(frame, ("txtBarrier" + suffix).c_str(), 5);
        slab = Box(frame, ("txtSlabcut" + suffix).c_str(), 5);
        // The slab-cut label is returned as well, so ShowRetreatFrames can hide it together with
        // its box.
        slabLabel = UnitLabel(frame, labelSlab);
        const std::string angleCaption = std::string("Abutment angle for ") + which + " side gob (deg)";
        g->addWidget(UnitLabel(frame, labelExtent), 0, 0);
        g->addWidget(extent, 0, 1);
        g->addWidget(Label(frame, ("lblAbutmentAngle" + suffix).c_str(), angleCaption.c_str()), 1, 0);
        g->addWidget(angle, 1, 1);
        g->addWidget(UnitLabel(frame, labelBarrier), 2, 0);
        g->addWidget(barrier, 2, 1);
        g->addWidget(slabLabel, 3, 0);
        g->addWidget(slab, 3, 1);
        frame->setVisible(false);
        keepPlace(frame);
        return frame;
    };
    fraFirst_ = sideGob("fraFirst", "First side gob parameters", "first", txtExtentFirstGob_, txtAbutmentAngleFirstGob_,
                        txtBarrierFirstGob_, txtSlabcutFirstGob_, lblSlabcutFirstGob_, "Label16", "Label18",
                        "lblSlabcutFirstGob", "FirstGob");
    fraSecond_ = sideGob("fraSecond", "Second side gob parameters", "second", txtExtentSecondGob_,
                         txtAbutmentAngleSecondGob_, txtBarrierSecondGob_, txtSlabcutSecondGob_, lblSlabcutSecondGob_,
                         "Label26", "Label28", "lblSlabcutSecondGob", "SecondGob");
    layout->addWidget(fraFirst_, 0, 1);
    layout->addWidget(fraSecond_, 1, 1);

    Picture2_ = new RetreatIllustration(page);
    layout->addWidget(Picture2_, 2, 0);

    fraBleeder_ = new QGroupBox("Pillars left in the side gob(s)", page);
    fraBleeder_->setObjectName("fraBleeder");
    auto* gb = new QGridLayout(fraBleeder_);
    chkRowA_ = Check(fraBleeder_, "chkRowA", "Row A");
    chkRowB_ = Check(fraBleeder_, "chkRowB", "Row B");
    txtWidthA_ = Box(fraBleeder_, "txtWidthA", 5);
    txtWidthB_ = Box(fraBleeder_, "txtWidthB", 5);
    lblwidRowA_ = UnitLabel(fraBleeder_, "lblwidRowA");
    lblwidRowB_ = UnitLabel(fraBleeder_, "lblwidRowB");
    // The row width boxes and their labels stay hidden until their row is ticked under a condition
    // that has enough side gobs; see RowClicked.
    for (QWidget* w : std::initializer_list<QWidget*>{txtWidthA_, txtWidthB_, lblwidRowA_, lblwidRowB_}) {
        w->setVisible(false);
        keepPlace(w);
    }
    gb->addWidget(chkRowA_, 0, 0);
    gb->addWidget(lblwidRowA_, 0, 1);
    gb->addWidget(txtWidthA_, 0, 2);
    gb->addWidget(chkRowB_, 1, 0);
    gb->addWidget(lblwidRowB_, 1, 1);
    gb->addWidget(txtWidthB_, 1, 2);
    keepPlace(fraBleeder_);
    layout->addWidget(fraBleeder_, 2, 1);

    frmLeaveBlocks_ = new QGroupBox("Pillars left in the active panel", page);
    frmLeaveBlocks_->setObjectName("frmLeaveBlocks");
    auto* gl = new QGridLayout(frmLeaveBlocks_);
    // Pillar k's box stands in column 2k, and the entry lines stand in the odd columns between
    // them. The minimum width matches the pillar columns of the Development tab, so a box sits
    // over its pillar.
    for (int k = 1; k <= TorvaMaxPillars; ++k) {
        chkPillarLeft_[k] = Check(frmLeaveBlocks_, "chkPillarLeft", "", k);
        gl->addWidget(chkPillarLeft_[k], 0, 2 * k, Qt::AlignCenter);
        gl->setColumnMinimumWidth(2 * k, 44);
    }
    AddEntryLines(gl, frmLeaveBlocks_, "Line3", Line3_.data(), TorvaMaxEntries, 1);
    gl->setColumnStretch(2 * TorvaMaxEntries, 1);
    keepPlace(frmLeaveBlocks_);
    layout->addWidget(frmLeaveBlocks_, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    for (QRadioButton* option : optAnal_)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !writing_) ShowLoadingCondition();
        });
    // A change of the active gob's extent also runs the loading-condition rule.
    connect(txtExtentActiveGob_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) ShowLoadingCondition();
    });
    // The first barrier governs row A and the second barrier governs row B; see EnableRow.
    connect(txtBarrierFirstGob_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) EnableRow(false);
    });
    connect(txtBarrierSecondGob_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) EnableRow(true);
    });
    connect(chkRowA_, &QCheckBox::toggled, this, [this] {
        if (!writing_) RowClicked(false);
    });
    connect(chkRowB_, &QCheckBox::toggled, this, [this] {
        if (!writing_) RowClicked(true);
    });
    // Ticking a leave box runs the leave-pillar check before the picture is redrawn.
    for (int k = 1; k <= TorvaMaxPillars; ++k)
        connect(chkPillarLeft_[k], &QCheckBox::toggled, this, [this] {
            if (!writing_) ShowLoadingIllustration();
        });
}

void frmTORVAParm::BuildMultipleSeamTab(QWidget* page) {
    BuildMultipleSeamControls(
        page, {PimoDialog::RoomAndPillar, true, "Active seam mining", "txtTULK", "chkTULKManual1", "cmdTULK", txtTULK_,
               chkTULKManual1_, cmdTULK_, txtRegion_, txtOption_, optPrevMining_, optVertical_, txtInter_, txtSeam_,
               txtGobWidth_, txtRemnant_, txtGobWidth1_, txtGobWidth2_});
    // The initial call sets the enabled state at once, because toggled is not emitted for the
    // box's starting state.
    connect(chkTULKManual1_, &QCheckBox::toggled, this, [this] { TULKManualClicked(); });
    TULKManualClicked();
}

void frmTORVAParm::TULKManualClicked() {
    const bool manual = chkTULKManual1_->isChecked();
    txtTULK_->setEnabled(manual);
    cmdTULK_->setEnabled(!manual);
}

bool frmTORVAParm::event(QEvent* event) {
    // The base handles the event first, and its answer is returned unchanged. The estimate is
    // applied only after that.
    const bool handled = ParmDialogFrame::event(event);
    // An estimate the last OK of the estimator took, whichever window opened it, is written
    // again each time the dialog becomes active.
    if (event->type() == QEvent::WindowActivate) {
        TulkBoxes boxes = ReadTulkBoxes();
        // The boxes are written back only when ApplyTulkEstimateAtActivation reports that it
        // changed them.
        if (ApplyTulkEstimateAtActivation(MultiSeamShared().Tulk, boxes)) WriteTulkBoxes(boxes);
    }
    return handled;
}

// ---- transfer between the controls and the form ---------------------------------------------

TorvaForm frmTORVAParm::ReadControls() const {
    // The main field table is read with TorvaMaxPillars pillar columns, and the multiple-seam
    // table with none.
    TorvaForm f;
    ReadFieldValues(TorvaFormFields, f, TorvaMaxPillars);
    ReadFieldValues(TorvaPimoFormFields, f, 0);
    ReadDevelopmentExtras(dev_, f);
    return f;
}

void frmTORVAParm::WriteControls(const TorvaForm& f) {
    // The rules have already been applied to the form: writing it must not run them again.
    const bool wasWriting = writing_;
    writing_ = true;
    WriteFieldValues(TorvaFormFields, f, TorvaMaxPillars);
    WriteFieldValues(TorvaPimoFormFields, f, 0);
    WriteDevelopmentExtras(dev_, f);
    writing_ = wasWriting;
}

// ---- rules of the Development tab --------------------------------------------------------------

void frmTORVAParm::ShowPillarColumns(int entries) {
    ParmDialogFrame::ShowPillarColumns(entries);
    for (int k = 1; k <= TorvaMaxPillars; ++k) chkPillarLeft_[k]->setVisible(k <= entries - 1);
    for (int j = 1; j <= TorvaMaxEntries; ++j) Line3_[j]->setVisible(j <= entries);
    // Picture2_ is set only once the Retreat tab is built. The picture keeps its number and takes
    // the new entry count.
    if (Picture2_) Picture2_->ShowIllustration(Picture2_->Picture(), entries);
}

// ---- rules of the Retreat tab ---------------------------------------------------------------

void frmTORVAParm::ShowLoadingCondition() {
    const TorvaForm f = ReadControls();
    // TwoGobWarningNow decides from the condition, the Loading flag and TwoGobWarningDue. Once
    // shown, the warning is not due again until LoadStepAfterLoading sets it.
    if (TwoGobWarningNow(FormLoadingCondition(f), Loading, TwoGobWarningDue)) {
        ShowMessage(TwoGobWarningText, mb::OKOnly, std::string());
        TwoGobWarningDue = false;
    }
    // While the dialog fills its controls the leave boxes keep what the project holds.
    if (!Loading) {
        TorvaForm cleared = f;
        // The boxes are cleared all at once: clearing them one by one would pass through
        // patterns the user never chose.
        if (ClearUnusedLeaveBoxes(cleared)) WriteControls(cleared);
    }
    // The frames and the picture are set after any cleared boxes are written, so both read the
    // cleared controls.
    ShowRetreatFrames();
    ShowLoadingIllustration();
}

void frmTORVAParm::ShowRetreatFrames() {
    const RetreatVisibility v = RetreatVisibilityFor(ReadControls());
    fraActive_->setVisible(v.fraActive);
    fraFirst_->setVisible(v.fraFirst);
    fraSecond_->setVisible(v.fraSecond);
    fraBleeder_->setVisible(v.fraBleeder);
    // Row A shows whenever the side-gob frame shows, while row B has its own flag. Each slab-cut
    // label follows its box.
    chkRowA_->setVisible(v.fraBleeder);
    chkRowB_->setVisible(v.chkRowB);
    lblwidRowA_->setVisible(v.widthA);
    txtWidthA_->setVisible(v.widthA);
    lblwidRowB_->setVisible(v.widthB);
    txtWidthB_->setVisible(v.widthB);
    frmLeaveBlocks_->setVisible(v.leaveBlocks);
    lblSlabcutFirstGob_->setVisible(v.slabcutFirst);
    txtSlabcutFirstGob_->setVisible(v.slabcutFirst);
    lblSlabcutSecondGob_->setVisible(v.slabcutSecond);
    txtSlabcutSecondGob_->setVisible(v.slabcutSecond);
}

void frmTORVAParm::EnableRow(bool rowB) {
    const TorvaForm f = ReadControls();
    QCheckBox* row = rowB ? chkRowB_ : chkRowA_;
    const bool enabled = rowB ? RowBEnabled(f) : RowAEnabled(f);
    // Unticking runs the row's click handling.
    if (!enabled && row->isChecked()) row->setChecked(false);
    row->setEnabled(enabled);
}

void frmTORVAParm::RowClicked(bool rowB) {
    QCheckBox* row = rowB ? chkRowB_ : chkRowA_;
    // Row A needs at least one side gob, and row B needs two. For example, with "One active
    // section & one side gob" and row B ticked, row B's width stays hidden.
    const bool sideGobs = FormLoadingCondition(ReadControls()) >= (rowB ? LoadingTwoSideGobs : LoadingOneSideGob);
    const bool shown = row->isChecked() && sideGobs;
    (rowB ? lblwidRowB_ : lblwidRowA_)->setVisible(shown);
    (rowB ? txtWidthB_ : txtWidthA_)->setVisible(shown);
    ShowLoadingIllustration();
}

void frmTORVAParm::CheckLeavePillars() {
    TorvaForm f = ReadControls();
    const LeaveCascade cascade = RunLeavePillarCheck(f);
    // Each refused box brings its own message and is unticked on its own. The controls are read
    // again each time so that earlier unticks are kept. WriteControls keeps the box's handler from
    // re-entering the check.
    for (int box : cascade.refused) {
        ShowMessage(InvalidLeavePillarText, mb::OKOnly, std::string());
        TorvaForm one = ReadControls();
        one.chkPillarLeft[box] = 0;
        WriteControls(one);
    }
    leavePattern_ = cascade.pattern;
}

void frmTORVAParm::ShowLoadingIllustration() {
    // While loading, the check is skipped, so the pattern set in LoadFromProject stays.
    if (!Loading) CheckLeavePillars();
    const TorvaForm f = ReadControls();
    Picture2_->ShowIllustration(RetreatIllustrationIndex(f, leavePattern_), FormEntries(f));
}

// ---- load step ---------------------------------------------------------------------------

void frmTORVAParm::LoadFromProject() {
    // r and m are used only for the range check at the end.
    const TORVA_Input& r = project_.proj.ProjTORVA;
    const PIMO_Input& m = project_.proj.ProjPIMO1;
    TorvaForm f = TorvaLoadFromProject(project_);
    // Ticking the automatic breadth box computes the breadth at once, also while loading, so the
    // extraction ratio shown at load reads the computed breadth.
    RefreshBreadth(f, project_.Units);
    // The form is written before the pillar columns are shown, and again after FillPillarBoxes has
    // filled the pillar boxes for the entry count.
    WriteControls(f);
    for (const auto& [name, caption] : TorvaUnitLabelCaptions(project_.Units))
        if (auto* label = findChild<QLabel*>(Q(name))) label->setText(Q(caption));
    ShowPillarColumns(FormEntries(f));
    FillPillarBoxes(f, FormEntries(f));
    WriteControls(f);
    // The breadth and arch boxes can be typed in only when their automatic box is not ticked
    // (value 1).
    dev_.txtBreadthAMZ->setEnabled(f.chkAMZ != 1);
    dev_.txtArchFactor->setEnabled(f.chkArch != 1);
    TULKManualClicked();
    ShowPIMOSketch();
    EnablePIMOWidths();
    ShowAdvancedState();
    // Until the first change on the Retreat tab the illustration shows the stored leave boxes.
    if (RetreatVisibilityFor(f).leaveBlocks) leavePattern_ = CheckLeavePillarBoxes(LeaveBoxes(f)).pattern;
    // Run during the load, this sets the frames and the picture for the stored condition. Its
    // Loading branches keep the stored leave boxes and the pattern just computed.
    ShowLoadingCondition();
    // The range check only warns. Loading has already finished.
    if (r.LoadingCondition < 0 || r.LoadingCondition > 3 || m.PrevMining < 0 || m.PrevMining > 1 || m.Vertical < 0 ||
        m.Vertical > 1)
        ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly, messages_.TitleRangeError);
}

void frmTORVAParm::UpdateTabs() {
    // The two tabs are enabled independently: Retreat with pillar recovery, Multiple Seam with
    // multiple seam.
    SSTab1()->setTabEnabled(2, dev_.chkPillarRec->isChecked());
    SSTab1()->setTabEnabled(3, dev_.chkMultiple->isChecked());
}

void frmTORVAParm::LoadStepWhileLoading() {
    Apply([](TorvaForm& f) {
        // The extraction ratio and the advanced boxes are computed from the loaded geometry.
        f.Text10 = ExtractionRatioText(f);
        FillAdvancedBoxes(f);
    });
    ShowAdvancedState();
}

void frmTORVAParm::LoadStepAfterLoading() {
    // The two-gob warning is due again after each load.
    TwoGobWarningDue = true;
    Apply([this](TorvaForm& f) {
        RefreshArch(f, project_.Units);
        RefreshBreadth(f, project_.Units);
    });
    // Both rows are then enabled or disabled from the loaded barrier widths, which may untick a
    // stored row.
    EnableRow(false);
    EnableRow(true);
}

bool frmTORVAParm::MultipleSeamTicked() const { return dev_.chkMultiple->isChecked(); }

void frmTORVAParm::TabSelected(int index) {
    switch (index) {
        case 1: dev_.txtCoalStrength->setFocus(Qt::TabFocusReason); break;
        // The Retreat tab gives focus to whichever loading-condition button is checked.
        case 2: optAnal_[ArrayIndex(optAnal_)]->setFocus(Qt::TabFocusReason); break;
        case 3: chkTULKManual1_->setFocus(Qt::TabFocusReason); break;
        default: break;
    }
}

// ---- change test, save, checks, results ------------------------------------------------------

bool frmTORVAParm::InputsChanged() { return TorvaInputsChanged(ReadControls(), project_); }

void frmTORVAParm::SaveToProject() { TorvaSaveToProject(ReadControls(), project_); }

namespace {

// Runs a check of the Retreat tab from the leave-pillar ends of the last one; the pattern keeps
// the ends the check finds.
template <class Check>
std::optional<ValidationFailure> WithLeaveEnds(kesp::LeavePillarPattern& pattern, Check check) {
    // The check starts from the pattern's current barrier ends. The ends it leaves are copied back
    // even when it fails.
    LeaveBarrierFlags ends{pattern.LeaveAtLeftBarrier, pattern.LeaveAtRightBarrier};
    auto failure = check(&ends);
    pattern.LeaveAtLeftBarrier = ends.LeaveAtLeftBarrier;
    pattern.LeaveAtRightBarrier = ends.LeaveAtRightBarrier;
    return failure;
}

}  // namespace

bool frmTORVAParm::ValidateInputs() {
    const TorvaForm f = ReadControls();
    // Validating also updates leavePattern_'s barrier ends, so the picture and the later
    // TakeInputs see them.
    return Passed(WithLeaveEnds(leavePattern_, [&](LeaveBarrierFlags* ends) { return TorvaValidateInputs(f, ends); }));
}

// Taking the inputs uses the form the base supplies and the same leave ends as ValidateInputs.
std::optional<ValidationFailure> frmTORVAParm::TakeInputs(const TorvaForm& f) {
    return WithLeaveEnds(leavePattern_, [&](LeaveBarrierFlags* ends) { return TorvaTakeInputs(f, project_, ends); });
}

}  // namespace kesp
