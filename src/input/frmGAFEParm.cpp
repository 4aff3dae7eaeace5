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

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/case_history_warnings.h"
#include "forms/form_numbers.h"
#include "forms/gafe_geometry.h"
#include "forms/gafe_retreat.h"
#include "forms/gafe_validation.h"
#include "input/ControlValues.h"

namespace kesp {

namespace {

constexpr int LongwallTab = 2;
constexpr int MultipleSeamTab = 3;

const ParmDialogIdentity GafeIdentity{
    "frmGAFEParm",
    "frmGAFE",
    2,
    "Input Longwall Gate Parameters",
    "Editing Longwall Gate Parameters",
    "Previous Form",
    {"Development", "Defaults", "Longwall Retreat", "Multiple Seam"},
    2300,
    2201,
};

}  // namespace

frmGAFEParm::frmGAFEParm(Project& project, Settings& settings, Messages& messages, QWidget* parent)
    : ParmDialogFrame(GafeIdentity, project, settings, messages, parent) {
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
    txtEntryHeight_ = Box(frame1, "txtEntryHeight", 5);
    txtDepthCover_ = Box(frame1, "txtDepthCover", 10);
    txtXcutAngle_ = Box(frame1, "txtXcutAngle", 5);
    txtEntryWidth_ = Box(frame1, "txtEntryWidth", 5);
    txtXcutSpacing_ = Box(frame1, "txtXcutSpacing", 10);
    lblXcutAngle_ = Label(frame1, "lblXcutAngle", "Crosscut angle (deg)");
    lblXcutSpacingA_ = Label(frame1, "lblXcutSpacingA", "Crosscut spacing");
    lblXcutSpacingB_ = Label(frame1, "lblXcutSpacingB", "(center-to-center)");
    g->addWidget(Label(frame1, "Label1", "Entry height"), 0, 0);
    g->addWidget(txtEntryHeight_, 0, 1);
    g->addWidget(Label(frame1, "Label2", "Depth of cover"), 1, 0);
    g->addWidget(txtDepthCover_, 1, 1);
    g->addWidget(lblXcutAngle_, 2, 0);
    g->addWidget(txtXcutAngle_, 2, 1);
    g->addWidget(Label(frame1, "Label4", "Entry width"), 3, 0);
    g->addWidget(txtEntryWidth_, 3, 1);
    auto* spacingLabels = new QVBoxLayout;
    spacingLabels->setSpacing(0);
    spacingLabels->addWidget(lblXcutSpacingA_);
    spacingLabels->addWidget(lblXcutSpacingB_);
    g->addLayout(spacingLabels, 4, 0);
    g->addWidget(txtXcutSpacing_, 4, 1);

    g->addWidget(Label(frame1, "Label6", "Number of entries"), 0, 2);
    Combo1_ = new QComboBox(frame1);
    Combo1_->setObjectName("Combo1");
    Combo1_->setEditable(false);
    g->addWidget(Combo1_, 0, 3);
    txtNumberEntries_ = Box(frame1, "txtNumberEntries", 5);
    txtNumberEntries_->setVisible(false);
    chkAdvanced_ = Check(frame1, "chkAdvanced", "Advanced geometry");
    chkMultiple_ = Check(frame1, "chkMultiple", "Multiple seam");
    g->addWidget(chkAdvanced_, 1, 3);
    g->addWidget(chkMultiple_, 2, 3);
    g->addWidget(Label(frame1, "Label11", "Average extraction ratio (%)"), 4, 2);
    Text10_ = new QLineEdit(frame1);
    Text10_->setObjectName("Text10");
    Text10_->setReadOnly(true);
    Text10_->setFrame(false);
    Text10_->setFocusPolicy(Qt::NoFocus);
    Text10_->setFixedWidth(60);
    g->addWidget(Text10_, 4, 3);
    lblMessage1_ = new QLabel(
        "Multiple seam conditions only apply to longwall entry development. Longwall retreat options not "
        "available",
        frame1);
    lblMessage1_->setObjectName("lblMessage1");
    lblMessage1_->setWordWrap(true);
    lblMessage1_->setFixedWidth(240);
    lblMessage1_->setVisible(false);
    g->addWidget(lblMessage1_, 0, 4, 5, 1);
    g->setColumnStretch(5, 1);
    layout->addWidget(frame1, 0, 0, 1, 2);

    auto* frame6 = new QGroupBox("Center-to-center entry spacing", page);
    frame6->setObjectName("Frame6");
    auto* g6 = new QGridLayout(frame6);
    for (int k = 1; k <= GafeFormPillars; ++k) {
        Text15_[k] = new QLineEdit(QStringLiteral("P%1").arg(k), frame6);
        Text15_[k]->setObjectName("Text15");
        Text15_[k]->setProperty("Index", k);
        Text15_[k]->setReadOnly(true);
        Text15_[k]->setFocusPolicy(Qt::NoFocus);
        Text15_[k]->setAlignment(Qt::AlignCenter);
        Text15_[k]->setFixedWidth(56);
        Text15_[k]->setStyleSheet("background: #c0c0c0;");
        txtEntryCenters_[k] = Box(frame6, "txtEntryCenters", 5, k);
        g6->addWidget(Text15_[k], 0, 2 * k);
        g6->addWidget(txtEntryCenters_[k], 1, 2 * k);
    }
    AddEntryLines(g6, frame6, "Line1", Line1_.data(), GafeMaxEntries, 2);
    chkEqualCenters_ = Check(frame6, "chkEqualCenters", "Equal spacing");
    g6->addWidget(chkEqualCenters_, 2, 1, 1, 6);
    g6->setColumnStretch(2 * GafeMaxEntries, 1);
    layout->addWidget(frame6, 1, 0);

    frmAdvanced_ = new QGroupBox("Advanced geometry data", page);
    frmAdvanced_->setObjectName("frmAdvanced");
    auto* ga = new QGridLayout(frmAdvanced_);
    ga->addWidget(Label(frmAdvanced_, "Label13", "Crosscut spacing"), 0, 0);
    ga->addWidget(Label(frmAdvanced_, "Label14", "Crosscut angle"), 1, 0);
    for (int k = 1; k <= GafeFormPillars; ++k) {
        txtAdvXcutSpacing_[k] = Box(frmAdvanced_, "txtAdvXcutSpacing", 5, k);
        txtAdvXcutAngles_[k] = Box(frmAdvanced_, "txtAdvXcutAngles", 5, k);
        ga->addWidget(txtAdvXcutSpacing_[k], 0, 2 * k);
        ga->addWidget(txtAdvXcutAngles_[k], 1, 2 * k);
    }
    AddEntryLines(ga, frmAdvanced_, "Line2", Line2_.data(), GafeMaxEntries, 2);
    chkEqualSpacing_ = Check(frmAdvanced_, "chkEqualSpacing", "Equal crosscuts");
    chkEqualAngles_ = Check(frmAdvanced_, "chkEqualAngles", "Equal angles");
    ga->addWidget(chkEqualSpacing_, 2, 1, 1, 6);
    ga->addWidget(chkEqualAngles_, 2, 7, 1, 6);
    ga->setColumnStretch(2 * GafeMaxEntries, 1);
    frmAdvanced_->setVisible(false);
    layout->addWidget(frmAdvanced_, 2, 0);

    Picture3_ = new QLabel(page);
    Picture3_->setObjectName("Picture3");
    Picture3_->setFixedSize(265, 233);
    Picture3_->setFrameShape(QFrame::Box);
    layout->addWidget(Picture3_, 1, 1, 2, 1, Qt::AlignTop);
    layout->setRowStretch(3, 1);

    connect(txtEntryHeight_, &QLineEdit::textChanged, this, [this] { OnBoxChanged(TorvaBox::EntryHeight, 0); });
    connect(txtDepthCover_, &QLineEdit::textChanged, this, [this] { OnBoxChanged(TorvaBox::DepthCover, 0); });
    connect(txtXcutAngle_, &QLineEdit::textChanged, this, [this] { OnBoxChanged(TorvaBox::XcutAngle, 0); });
    connect(txtEntryWidth_, &QLineEdit::textChanged, this, [this] { OnBoxChanged(TorvaBox::EntryWidth, 0); });
    connect(txtXcutSpacing_, &QLineEdit::textChanged, this, [this] { OnBoxChanged(TorvaBox::XcutSpacing, 0); });
    for (int k = 1; k <= GafeFormPillars; ++k) {
        connect(txtEntryCenters_[k], &QLineEdit::textChanged, this,
                [this, k] { OnBoxChanged(TorvaBox::EntryCenters, k); });
        connect(txtAdvXcutSpacing_[k], &QLineEdit::textChanged, this,
                [this, k] { OnBoxChanged(TorvaBox::AdvXcutSpacing, k); });
        connect(txtAdvXcutAngles_[k], &QLineEdit::textChanged, this,
                [this, k] { OnBoxChanged(TorvaBox::AdvXcutAngles, k); });
    }
    connect(Combo1_, &QComboBox::currentIndexChanged, this, &frmGAFEParm::OnEntriesChosen);
    connect(chkAdvanced_, &QCheckBox::toggled, this, &frmGAFEParm::OnAdvancedClicked);
    connect(chkEqualCenters_, &QCheckBox::toggled, this,
            [this](bool on) { OnEqualClicked(TorvaEqualBox::Centers, on); });
    connect(chkEqualSpacing_, &QCheckBox::toggled, this,
            [this](bool on) { OnEqualClicked(TorvaEqualBox::Spacing, on); });
    connect(chkEqualAngles_, &QCheckBox::toggled, this,
            [this](bool on) { OnEqualClicked(TorvaEqualBox::Angles, on); });
    connect(chkMultiple_, &QCheckBox::toggled, this, [this] {
        if (writing_) return;
        UpdateTabs();
        SetFormHeight();
    });
}

void frmGAFEParm::BuildDefaultsTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* frame0 = new QGroupBox("Loading parameters", page);
    frame0->setObjectName("Frame0");
    auto* g0 = new QGridLayout(frame0);
    txtCoalStrength_ = Box(frame0, "txtCoalStrength", 6);
    txtUnitWeight_ = Box(frame0, "txtUnitWeight", 6);
    g0->addWidget(Label(frame0, "Label7", "In situ coal strength"), 0, 0);
    g0->addWidget(txtCoalStrength_, 0, 1);
    g0->addWidget(Label(frame0, "Label8", "Overburden unit weight"), 1, 0);
    g0->addWidget(txtUnitWeight_, 1, 1);

    auto* frame9 = new QGroupBox("Pressure Arch factor", page);
    frame9->setObjectName("Frame9");
    auto* g9 = new QGridLayout(frame9);
    chkArch_ = Check(frame9, "chkArch", "Set arch factor automatically");
    chkArch_->setLayoutDirection(Qt::RightToLeft);
    txtArchFactor_ = Box(frame9, "txtArchFactor", 5);
    g9->addWidget(chkArch_, 0, 0, 1, 2, Qt::AlignRight);
    g9->addWidget(Label(frame9, "Label12", "Arch factor"), 1, 0);
    g9->addWidget(txtArchFactor_, 1, 1);

    // The breadth of the pillar system is kept current but never shown in this dialog.
    auto* frame8 = new QGroupBox("Active Mining Zone  --- NOT USED", page);
    frame8->setObjectName("Frame8");
    auto* g8 = new QGridLayout(frame8);
    chkAMZ_ = Check(frame8, "chkAMZ", "Set AMZ automatically");
    chkAMZ_->setLayoutDirection(Qt::RightToLeft);
    txtBreadthAMZ_ = Box(frame8, "txtBreadthAMZ", 6);
    g8->addWidget(chkAMZ_, 0, 0, 1, 2, Qt::AlignRight);
    g8->addWidget(Label(frame8, "label9", "Breadth of AMZ"), 1, 0);
    g8->addWidget(txtBreadthAMZ_, 1, 1);
    frame8->setVisible(false);

    auto* column = new QVBoxLayout;
    for (QGroupBox* f : {frame0, frame9, frame8}) {
        f->setFixedWidth(380);
        column->addWidget(f);
    }
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(column);
    row->addStretch();
    layout->addLayout(row);

    connect(chkAMZ_, &QCheckBox::toggled, this, [this](bool on) {
        txtBreadthAMZ_->setEnabled(!on);
        if (on && !writing_) Apply([this](GafeForm& f) { GafeRefreshBreadth(f, project_.Units); });
    });
    connect(chkArch_, &QCheckBox::toggled, this, [this](bool on) {
        txtArchFactor_->setEnabled(!on);
        if (on && !writing_) Apply([this](GafeForm& f) { GafeRefreshArch(f, project_.Units); });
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
    gp->addWidget(Label(panels, "lblExtentFirstGob", "First panel width"), 0, 0);
    gp->addWidget(txtExtentFirstGob_, 0, 1);
    gp->addWidget(Label(panels, "lblAbutmentAngleFirstGob", "Abutment angle for first panel"), 1, 0);
    gp->addWidget(txtAbutmentAngleFirstGob_, 1, 1);
    gp->addWidget(Label(panels, "lblExtentSecondGob", "Second panel width"), 2, 0);
    gp->addWidget(txtExtentSecondGob_, 2, 1);
    gp->addWidget(Label(panels, "lblAbutmentAngleSecondGob", "Abutment angle for second panel"), 3, 0);
    gp->addWidget(txtAbutmentAngleSecondGob_, 3, 1);
    lblMessage_ = new QLabel(OnlyOnePanelText, panels);
    lblMessage_->setObjectName("lblMessage");
    lblMessage_->setWordWrap(true);
    lblMessage_->setFixedWidth(240);
    // A wrapped label in a grid gets the height of one line unless told.
    lblMessage_->setMinimumHeight(lblMessage_->heightForWidth(240));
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
    txtSF_->setEnabled(false);
    chkTULKManual1_ = Check(tulk, "chkTULKManual1", "TULK manual setting ");
    cmdTULK1_ = new QPushButton("TULK Estimator", tulk);
    cmdTULK1_->setObjectName("cmdTULK1");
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

    for (QGroupBox* f : {panels, tulk}) f->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(panels);
    layout->addWidget(tulk);
    layout->addStretch();

    connect(txtExtentFirstGob_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) UpdateSecondPanel();
    });
    connect(txtTULK1_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) UpdateSuggestedSF(false);
    });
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
    BuildMultipleSeamControls(page, {PimoDialog::GateRoad, false, "Active seam development", "txtTULK2",
                                     "chkTULKManual2", "cmdTULK2", txtTULK2_, chkTULKManual2_, cmdTULK2_, txtRegion_,
                                     txtOption_, optPrevMining_, optVertical_, txtInter_, txtSeam_, txtGobWidth_,
                                     txtRemnant_, txtGobWidth1_, txtGobWidth2_});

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
    GafeForm f;
    auto text = [](const QLineEdit* b) { return S(b->text()); };
    f.txtEntryHeight = text(txtEntryHeight_);
    f.txtDepthCover = text(txtDepthCover_);
    f.txtXcutAngle = text(txtXcutAngle_);
    f.txtEntryWidth = text(txtEntryWidth_);
    f.txtXcutSpacing = text(txtXcutSpacing_);
    f.txtNumberEntries = text(txtNumberEntries_);
    f.chkAdvanced = CheckValue(chkAdvanced_);
    f.chkMultiple = CheckValue(chkMultiple_);
    for (int k = 1; k <= GafeFormPillars; ++k) {
        f.txtEntryCenters[k] = text(txtEntryCenters_[k]);
        f.txtAdvXcutSpacing[k] = text(txtAdvXcutSpacing_[k]);
        f.txtAdvXcutAngles[k] = text(txtAdvXcutAngles_[k]);
    }
    f.chkEqualCenters = CheckValue(chkEqualCenters_);
    f.chkEqualSpacing = CheckValue(chkEqualSpacing_);
    f.chkEqualAngles = CheckValue(chkEqualAngles_);
    f.Text10 = text(Text10_);
    f.txtCoalStrength = text(txtCoalStrength_);
    f.txtUnitWeight = text(txtUnitWeight_);
    f.txtBreadthAMZ = text(txtBreadthAMZ_);
    f.chkAMZ = CheckValue(chkAMZ_);
    f.txtArchFactor = text(txtArchFactor_);
    f.chkArch = CheckValue(chkArch_);
    f.txtExtentFirstGob = text(txtExtentFirstGob_);
    f.txtAbutmentAngleFirstGob = text(txtAbutmentAngleFirstGob_);
    f.txtExtentSecondGob = text(txtExtentSecondGob_);
    f.txtAbutmentAngleSecondGob = text(txtAbutmentAngleSecondGob_);
    f.txtTULK1 = text(txtTULK1_);
    f.txtSF = text(txtSF_);
    f.chkTULKManual1 = CheckValue(chkTULKManual1_);
    f.optPrevMining = ArrayIndex(optPrevMining_);
    f.optVertical = ArrayIndex(optVertical_);
    f.txtInter = text(txtInter_);
    f.txtSeam = text(txtSeam_);
    f.txtGobWidth = text(txtGobWidth_);
    f.txtRemnant = text(txtRemnant_);
    f.txtGobWidth1 = text(txtGobWidth1_);
    f.txtGobWidth2 = text(txtGobWidth2_);
    f.txtTULK2 = text(txtTULK2_);
    f.txtRegion = text(txtRegion_);
    f.txtOption = text(txtOption_);
    f.chkTULKManual2 = CheckValue(chkTULKManual2_);
    return f;
}

void frmGAFEParm::WriteControls(const GafeForm& f) {
    // The rules have already been applied to the form: writing it must not run them again.
    const bool wasWriting = writing_;
    writing_ = true;
    SetText(txtEntryHeight_, f.txtEntryHeight);
    SetText(txtDepthCover_, f.txtDepthCover);
    SetText(txtXcutAngle_, f.txtXcutAngle);
    SetText(txtEntryWidth_, f.txtEntryWidth);
    SetText(txtXcutSpacing_, f.txtXcutSpacing);
    SetText(txtNumberEntries_, f.txtNumberEntries);
    {
        const int index = Combo1_->findText(Q(f.txtNumberEntries));
        if (index >= 0 && index != Combo1_->currentIndex()) Combo1_->setCurrentIndex(index);
    }
    SetCheck(chkAdvanced_, f.chkAdvanced);
    SetCheck(chkMultiple_, f.chkMultiple);
    for (int k = 1; k <= GafeFormPillars; ++k) {
        SetText(txtEntryCenters_[k], f.txtEntryCenters[k]);
        SetText(txtAdvXcutSpacing_[k], f.txtAdvXcutSpacing[k]);
        SetText(txtAdvXcutAngles_[k], f.txtAdvXcutAngles[k]);
    }
    SetCheck(chkEqualCenters_, f.chkEqualCenters);
    SetCheck(chkEqualSpacing_, f.chkEqualSpacing);
    SetCheck(chkEqualAngles_, f.chkEqualAngles);
    SetText(Text10_, f.Text10);
    SetText(txtCoalStrength_, f.txtCoalStrength);
    SetText(txtUnitWeight_, f.txtUnitWeight);
    SetText(txtBreadthAMZ_, f.txtBreadthAMZ);
    SetCheck(chkAMZ_, f.chkAMZ);
    SetText(txtArchFactor_, f.txtArchFactor);
    SetCheck(chkArch_, f.chkArch);
    SetText(txtExtentFirstGob_, f.txtExtentFirstGob);
    SetText(txtAbutmentAngleFirstGob_, f.txtAbutmentAngleFirstGob);
    SetText(txtExtentSecondGob_, f.txtExtentSecondGob);
    SetText(txtAbutmentAngleSecondGob_, f.txtAbutmentAngleSecondGob);
    SetText(txtTULK1_, f.txtTULK1);
    SetText(txtSF_, f.txtSF);
    SetCheck(chkTULKManual1_, f.chkTULKManual1);
    SetArrayIndex(optPrevMining_, f.optPrevMining);
    SetArrayIndex(optVertical_, f.optVertical);
    SetText(txtInter_, f.txtInter);
    SetText(txtSeam_, f.txtSeam);
    SetText(txtGobWidth_, f.txtGobWidth);
    SetText(txtRemnant_, f.txtRemnant);
    SetText(txtGobWidth1_, f.txtGobWidth1);
    SetText(txtGobWidth2_, f.txtGobWidth2);
    SetText(txtTULK2_, f.txtTULK2);
    SetText(txtRegion_, f.txtRegion);
    SetText(txtOption_, f.txtOption);
    SetCheck(chkTULKManual2_, f.chkTULKManual2);
    writing_ = wasWriting;
}

void frmGAFEParm::Apply(const std::function<void(GafeForm&)>& rule) {
    GafeForm f = ReadControls();
    rule(f);
    WriteControls(f);
}

// ---- rules of the Development and Defaults tabs ---------------------------------------------

void frmGAFEParm::OnBoxChanged(TorvaBox box, int k) {
    if (writing_ || Loading) return;
    Apply([&](GafeForm& f) { GafeBoxChanged(f, box, k, project_.Units); });
}

void frmGAFEParm::OnEntriesChosen(int comboIndex) {
    if (writing_ || comboIndex < 0) return;
    const std::string item = S(Combo1_->itemText(comboIndex));
    Apply([&](GafeForm& f) { GafeEntriesChosen(f, item, Loading, project_.Units); });
    ShowPillarColumns(GafeFormEntries(ReadControls()));
    OnEqualClicked(TorvaEqualBox::Centers, chkEqualCenters_->isChecked());
}

void frmGAFEParm::OnAdvancedClicked() {
    if (writing_) return;
    Apply([](GafeForm& f) { GafeAdvancedClicked(f); });
    ShowAdvancedState();
}

void frmGAFEParm::OnEqualClicked(TorvaEqualBox which, bool ticked) {
    if (writing_) return;
    auto& boxes = which == TorvaEqualBox::Centers   ? txtEntryCenters_
                  : which == TorvaEqualBox::Spacing ? txtAdvXcutSpacing_
                                                    : txtAdvXcutAngles_;
    if (ticked) Apply([this, which](GafeForm& f) { GafeEqualTicked(f, which, Loading, project_.Units); });
    const int pillars = GafeFormEntries(ReadControls()) - 1;
    for (int k = 2; k <= pillars; ++k) boxes[k]->setEnabled(!ticked);
    QPalette pal = boxes[1]->palette();
    pal.setColor(QPalette::Text, Qt::black);
    boxes[1]->setPalette(pal);
}

void frmGAFEParm::ShowPillarColumns(int entries) {
    for (int k = 1; k <= GafeFormPillars; ++k) {
        const bool shown = k <= entries - 1;
        Text15_[k]->setVisible(shown);
        txtEntryCenters_[k]->setVisible(shown);
        txtAdvXcutSpacing_[k]->setVisible(shown);
        txtAdvXcutAngles_[k]->setVisible(shown);
    }
    for (int j = 1; j <= GafeMaxEntries; ++j) {
        Line1_[j]->setVisible(j <= entries);
        Line2_[j]->setVisible(j <= entries);
    }
}

void frmGAFEParm::ShowAdvancedState() {
    const bool advanced = chkAdvanced_->isChecked();
    frmAdvanced_->setVisible(advanced);
    for (QWidget* w : std::initializer_list<QWidget*>{lblXcutAngle_, txtXcutAngle_, lblXcutSpacingA_,
                                                      lblXcutSpacingB_, txtXcutSpacing_})
        w->setEnabled(!advanced);
}

// ---- rules of the Longwall Retreat tab ---------------------------------------------------------

void frmGAFEParm::UpdateSecondPanel() {
    Apply([](GafeForm& f) { GafeUpdateSecondPanel(f); });
    const bool open = GafeSecondPanelOpen(ReadControls());
    txtExtentSecondGob_->setEnabled(open);
    txtAbutmentAngleSecondGob_->setEnabled(open);
    lblMessage_->setVisible(!open);
}

void frmGAFEParm::UpdateSuggestedSF(bool fromMultipleSeamTab) {
    bool refused = false;
    Apply([&](GafeForm& f) { refused = fromMultipleSeamTab ? GafeTULK2Changed(f) : GafeUpdateSuggestedSF(f); });
    if (!refused) return;
    QLineEdit* box = fromMultipleSeamTab ? txtTULK2_ : txtTULK1_;
    messages_.ShowMessage(InvalidTULKText, mb::Critical, messages_.TitleRangeError);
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

void frmGAFEParm::FillEntriesList() {
    Combo1_->blockSignals(true);
    Combo1_->clear();
    for (int n = 2; n <= GafeMaxEntries; ++n) Combo1_->addItem(QString::number(n));
    Combo1_->setCurrentIndex(-1);
    Combo1_->blockSignals(false);
    // Choosing the first item runs the entry rules on the empty boxes.
    Combo1_->setCurrentIndex(0);
}

void frmGAFEParm::LoadFromProject() {
    GafeForm f = GafeLoadFromProject(project_);
    // Ticking the automatic breadth box computes the breadth at once, also while loading.
    GafeRefreshBreadth(f, project_.Units);
    WriteControls(f);
    for (const auto& [name, caption] : GafeUnitLabelCaptions(project_.Units))
        if (auto* label = findChild<QLabel*>(Q(name))) label->setText(Q(caption));
    ShowPillarColumns(GafeFormEntries(f));
    ApplyDevelopmentRule(f, [&](TorvaForm& t) { FillPillarBoxes(t, GafeFormEntries(f)); });
    WriteControls(f);
    txtBreadthAMZ_->setEnabled(f.chkAMZ != 1);
    txtArchFactor_->setEnabled(f.chkArch != 1);
    ShowManualRating();
    ShowPIMOSketch();
    EnablePIMOWidths();
    ShowAdvancedState();
    if (GafeStoredValuesOutOfRange(project_))
        messages_.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                              messages_.TitleRangeError);
}

void frmGAFEParm::UpdateTabs() {
    const bool multiple = chkMultiple_->isChecked();
    SSTab1()->setTabEnabled(LongwallTab, !multiple);
    SSTab1()->setTabEnabled(MultipleSeamTab, multiple);
    lblMessage1_->setVisible(multiple);
}

void frmGAFEParm::LoadStepWhileLoading() {
    Apply([](GafeForm& f) {
        ApplyDevelopmentRule(f, [](TorvaForm& t) {
            t.Text10 = ExtractionRatioText(t);
            FillAdvancedBoxes(t);
        });
    });
    ShowAdvancedState();
}

void frmGAFEParm::LoadStepAfterLoading() {
    Apply([this](GafeForm& f) {
        GafeRefreshArch(f, project_.Units);
        GafeRefreshBreadth(f, project_.Units);
    });
    UpdateSuggestedSF(false);
    UpdateSecondPanel();
}

bool frmGAFEParm::MultipleSeamTicked() const { return chkMultiple_->isChecked(); }

void frmGAFEParm::TabSelected(int index) {
    switch (index) {
        case 1: txtCoalStrength_->setFocus(Qt::TabFocusReason); break;
        case LongwallTab: txtExtentFirstGob_->setFocus(Qt::TabFocusReason); break;
        case MultipleSeamTab: chkTULKManual2_->setFocus(Qt::TabFocusReason); break;
        default: break;
    }
}

// ---- change test, save, checks, results ------------------------------------------------------

bool frmGAFEParm::InputsChanged() { return GafeInputsChanged(ReadControls(), project_); }

void frmGAFEParm::SaveToProject() { GafeSaveToProject(ReadControls(), project_); }

bool frmGAFEParm::ValidateInputs() {
    const auto failure = GafeValidateInputs(ReadControls());
    if (!failure) return true;
    ReportFailure(*failure);
    return false;
}

bool frmGAFEParm::ValidatePIMOInputs() {
    const auto failure = GafeValidatePIMOInputs(ReadControls());
    if (!failure) return true;
    ReportFailure(*failure);
    return false;
}

void frmGAFEParm::cmdResults_Click() {
    if (runBusy_ && runBusy_()) return;
    project_.work.WorkHeader.Mining = 1;
    if (!ValidateInputs()) return;
    const GafeForm f = ReadControls();
    GafeCopyToWorking(f, project_);
    if (f.chkMultiple == 1) {
        project_.work.WorkGAFE.LoadingCondition = 0;
        if (!ValidatePIMOInputs()) return;
        GafeCopyPIMOToWorking(f, project_);
    }
    if (runHandler_) runHandler_(*this);
}

void frmGAFEParm::cmdView_Click() {
    if (runBusy_ && runBusy_()) return;
    if (!ValidateInputs()) return;
    const GafeForm f = ReadControls();
    GafeCopyToWorking(f, project_);
    // With a previous seam the panels do not load the gate entries.
    if (f.chkMultiple == 1) project_.work.WorkGAFE.LoadingCondition = 0;
    ShowPlan(PlanMethod::GAFE, Picture3_);
}

// ---- case-history warnings and help ----------------------------------------------------------

bool frmGAFEParm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move of the focus to another control of the dialog counts as leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            std::optional<WarnedBox> box;
            if (watched == txtCoalStrength_) box = WarnedBox::CoalStrength;
            else if (watched == txtUnitWeight_) box = WarnedBox::UnitWeight;
            else if (watched == txtAbutmentAngleFirstGob_ || watched == txtAbutmentAngleSecondGob_)
                box = WarnedBox::AbutmentAngle;
            if (box) {
                const auto text = S(static_cast<QLineEdit*>(watched)->text());
                if (auto prompt = CaseHistoryWarning(*box, text, project_.Units)) ShowCaseHistoryWarning(*prompt);
            }
        }
    }
    return ParmDialogFrame::eventFilter(watched, event);
}

}  // namespace kesp
