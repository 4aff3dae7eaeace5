// The Development and Defaults tab controls both project parameter dialogs share.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "input/ParmDialogFrame.h"

namespace kesp {

// Builds the pillar system grid. Five single-value boxes and their labels fill columns 0–1, and
// the entry-count list, option check boxes and extraction ratio fill columns 2–3. The retreat
// mining check box is created only when the identity asks for it.
void ParmDialogFrame::AddPillarSystemBoxes(QWidget* frame, QGridLayout* g) {
    DevelopmentControls& c = dev_;
    c.txtEntryHeight = Box(frame, "txtEntryHeight", 5);
    c.txtDepthCover = Box(frame, "txtDepthCover", 10);
    c.txtXcutAngle = Box(frame, "txtXcutAngle", 5);
    c.txtEntryWidth = Box(frame, "txtEntryWidth", 5);
    c.txtXcutSpacing = Box(frame, "txtXcutSpacing", 10);
    c.lblXcutAngle = Label(frame, "lblXcutAngle", "Crosscut angle (deg)");
    c.lblXcutSpacingA = UnitLabel(frame, "lblXcutSpacingA");
    c.lblXcutSpacingB = Label(frame, "lblXcutSpacingB", "(center-to-center)");
    g->addWidget(UnitLabel(frame, "Label1"), 0, 0);
    g->addWidget(c.txtEntryHeight, 0, 1);
    g->addWidget(UnitLabel(frame, "Label2"), 1, 0);
    g->addWidget(c.txtDepthCover, 1, 1);
    g->addWidget(c.lblXcutAngle, 2, 0);
    g->addWidget(c.txtXcutAngle, 2, 1);
    g->addWidget(UnitLabel(frame, "Label4"), 3, 0);
    g->addWidget(c.txtEntryWidth, 3, 1);
    // The two spacing labels are stacked in one cell with no gap, so they read as one two-line
    // caption.
    auto* spacingLabels = new QVBoxLayout;
    spacingLabels->setSpacing(0);
    spacingLabels->addWidget(c.lblXcutSpacingA);
    spacingLabels->addWidget(c.lblXcutSpacingB);
    g->addLayout(spacingLabels, 4, 0);
    g->addWidget(c.txtXcutSpacing, 4, 1);

    g->addWidget(Label(frame, "Label6", "Number of entries"), 0, 2);
    c.Combo1 = new QComboBox(frame);
    c.Combo1->setObjectName("Combo1");
    c.Combo1->setEditable(false);
    g->addWidget(c.Combo1, 0, 3);
    // txtNumberEntries is created but hidden, and the visible choice is made through Combo1.
    c.txtNumberEntries = Box(frame, "txtNumberEntries", 5);
    c.txtNumberEntries->setVisible(false);
    // row counts down column 3 from 1. With retreat mining, the multiple seam box lands in row 3;
    // without it, in row 2.
    int row = 1;
    c.chkAdvanced = Check(frame, "chkAdvanced", "Advanced geometry");
    g->addWidget(c.chkAdvanced, row++, 3);
    if (identity_.retreatMiningBox) {
        c.chkPillarRec = Check(frame, "chkPillarRec", "Retreat mining");
        g->addWidget(c.chkPillarRec, row++, 3);
    }
    c.chkMultiple = Check(frame, "chkMultiple", "Multiple seam");
    g->addWidget(c.chkMultiple, row, 3);
    g->addWidget(Label(frame, "Label11", "Average extraction ratio (%)"), 4, 2);
    // Text10 is display-only: it is read-only, frameless and left out of the tab chain.
    c.Text10 = new QLineEdit(frame);
    c.Text10->setObjectName("Text10");
    c.Text10->setReadOnly(true);
    c.Text10->setFrame(false);
    c.Text10->setFocusPolicy(Qt::NoFocus);
    c.Text10->setFixedWidth(60);
    g->addWidget(c.Text10, 4, 3);
    // Column 5 takes any extra width, which keeps the controls packed to the left.
    g->setColumnStretch(5, 1);
}

// Gives each pillar k a grey "Pk" heading and a spacing box at grid column 2k, while AddEntryLines
// puts vertical entry lines in the odd columns. Each vector has maxEntries slots with slot 0
// unused, so size minus one is the pillar count. With maxEntries 6 this makes P1..P5 in columns
// 2..10 and six lines in columns 1..11.
void ParmDialogFrame::AddEntrySpacingRows(QWidget* frame, QGridLayout* grid) {
    DevelopmentControls& c = dev_;
    const int pillars = static_cast<int>(c.Text15.size()) - 1;
    for (int k = 1; k <= pillars; ++k) {
        QLineEdit* header = new QLineEdit(QStringLiteral("P%1").arg(k), frame);
        header->setObjectName("Text15");
        header->setProperty("Index", k);
        header->setReadOnly(true);
        header->setFocusPolicy(Qt::NoFocus);
        header->setAlignment(Qt::AlignCenter);
        header->setFixedWidth(56);
        header->setStyleSheet("background: #c0c0c0;");
        c.Text15[k] = header;
        c.txtEntryCenters[k] = Box(frame, "txtEntryCenters", 5, k);
        grid->addWidget(header, 0, 2 * k);
        grid->addWidget(c.txtEntryCenters[k], 1, 2 * k);
    }
    AddEntryLines(grid, frame, "Line1", c.Line1.data(), pillars + 1, 2);
    // chkEqualCenters is parented to the frame but not placed in this grid.
    c.chkEqualCenters = Check(frame, "chkEqualCenters", "Equal spacing");
}

// Uses the same column scheme as AddEntrySpacingRows for the crosscut spacing and angle boxes
// inside frmAdvanced, which must already exist. It returns the wider of the two row labels' hint
// widths.
int ParmDialogFrame::AddAdvancedRows(QGridLayout* grid) {
    DevelopmentControls& c = dev_;
    QWidget* frame = c.frmAdvanced;
    QLabel* label13 = Label(frame, "Label13", "Crosscut spacing");
    QLabel* label14 = Label(frame, "Label14", "Crosscut angle");
    grid->addWidget(label13, 0, 0);
    grid->addWidget(label14, 1, 0);
    const int pillars = static_cast<int>(c.txtAdvXcutSpacing.size()) - 1;
    for (int k = 1; k <= pillars; ++k) {
        c.txtAdvXcutSpacing[k] = Box(frame, "txtAdvXcutSpacing", 5, k);
        c.txtAdvXcutAngles[k] = Box(frame, "txtAdvXcutAngles", 5, k);
        grid->addWidget(c.txtAdvXcutSpacing[k], 0, 2 * k);
        grid->addWidget(c.txtAdvXcutAngles[k], 1, 2 * k);
    }
    AddEntryLines(grid, frame, "Line2", c.Line2.data(), pillars + 1, 2);
    c.chkEqualSpacing = Check(frame, "chkEqualSpacing", "Equal crosscuts");
    c.chkEqualAngles = Check(frame, "chkEqualAngles", "Equal angles");
    return std::max(label13->sizeHint().width(), label14->sizeHint().width());
}

// Wires every input to the handlers. A single box reports its TorvaBox with index 0, and a
// per-pillar box reports its pillar number k. h is captured by value, so the handlers need not
// outlive this call.
void ParmDialogFrame::ConnectDevelopmentControls(const DevelopmentHandlers& h) {
    const DevelopmentControls& c = dev_;
    const std::pair<QLineEdit*, TorvaBox> single[] = {{c.txtEntryHeight, TorvaBox::EntryHeight},
                                                      {c.txtDepthCover, TorvaBox::DepthCover},
                                                      {c.txtXcutAngle, TorvaBox::XcutAngle},
                                                      {c.txtEntryWidth, TorvaBox::EntryWidth},
                                                      {c.txtXcutSpacing, TorvaBox::XcutSpacing}};
    for (const auto& [box, which] : single)
        connect(box, &QLineEdit::textChanged, this, [h, which] { h.boxChanged(which, 0); });
    const int pillars = static_cast<int>(c.txtEntryCenters.size()) - 1;
    for (int k = 1; k <= pillars; ++k) {
        connect(c.txtEntryCenters[k], &QLineEdit::textChanged, this,
                [h, k] { h.boxChanged(TorvaBox::EntryCenters, k); });
        connect(c.txtAdvXcutSpacing[k], &QLineEdit::textChanged, this,
                [h, k] { h.boxChanged(TorvaBox::AdvXcutSpacing, k); });
        connect(c.txtAdvXcutAngles[k], &QLineEdit::textChanged, this,
                [h, k] { h.boxChanged(TorvaBox::AdvXcutAngles, k); });
    }
    // Combo1 passes its row index, so index 0 stands for two entries, as FillEntriesList fills the
    // list.
    connect(c.Combo1, &QComboBox::currentIndexChanged, this, [h](int index) { h.entriesChosen(index); });
    connect(c.chkAdvanced, &QCheckBox::toggled, this, [h] { h.advancedClicked(); });
    const std::pair<QCheckBox*, TorvaEqualBox> equal[] = {{c.chkEqualCenters, TorvaEqualBox::Centers},
                                                          {c.chkEqualSpacing, TorvaEqualBox::Spacing},
                                                          {c.chkEqualAngles, TorvaEqualBox::Angles}};
    for (const auto& [box, which] : equal)
        connect(box, &QCheckBox::toggled, this, [h, which](bool on) { h.equalClicked(which, on); });
}

void ParmDialogFrame::ShowPillarColumns(int entries) {
    const DevelopmentControls& c = dev_;
    const int pillars = static_cast<int>(c.Text15.size()) - 1;
    for (int k = 1; k <= pillars; ++k) {
        const bool shown = k <= entries - 1;
        c.Text15[k]->setVisible(shown);
        c.txtEntryCenters[k]->setVisible(shown);
        c.txtAdvXcutSpacing[k]->setVisible(shown);
        c.txtAdvXcutAngles[k]->setVisible(shown);
    }
    for (int j = 1; j <= pillars + 1; ++j) {
        c.Line1[j]->setVisible(j <= entries);
        c.Line2[j]->setVisible(j <= entries);
    }
}

// Lists entry counts 2..maxEntries. Signals are blocked while the list is rebuilt, so clearing and
// adding items fire no entriesChosen.
void ParmDialogFrame::FillEntriesList() {
    QComboBox* entries = dev_.Combo1;
    const int maxEntries = identity_.maxEntries;
    entries->blockSignals(true);
    entries->clear();
    for (int n = 2; n <= maxEntries; ++n) entries->addItem(QString::number(n));
    // Parking the index at -1 makes the later move to 0 a real change, so it signals even if item
    // 0 was current before.
    entries->setCurrentIndex(-1);
    entries->blockSignals(false);
    // Choosing the first item runs the entry rules on the empty boxes.
    entries->setCurrentIndex(0);
}

// Advanced geometry replaces the single crosscut angle and spacing. Ticking it shows frmAdvanced
// and disables those single-value controls and their labels.
void ParmDialogFrame::ShowAdvancedState() {
    const DevelopmentControls& c = dev_;
    const bool advanced = c.chkAdvanced->isChecked();
    c.frmAdvanced->setVisible(advanced);
    for (QWidget* w : std::initializer_list<QWidget*>{c.lblXcutAngle, c.txtXcutAngle, c.lblXcutSpacingA,
                                                      c.lblXcutSpacingB, c.txtXcutSpacing})
        w->setEnabled(!advanced);
}

// Ticking an equal box disables pillars 2..pillars, so pillar 1 alone gives the value; with fewer
// than two pillars nothing is disabled. Pillar 1 stays enabled either way, and its text colour is
// reset to black.
void ParmDialogFrame::EnableEqualBoxes(TorvaEqualBox which, bool ticked, int pillars) {
    const DevelopmentControls& c = dev_;
    const std::vector<QLineEdit*>& boxes = which == TorvaEqualBox::Centers   ? c.txtEntryCenters
                                           : which == TorvaEqualBox::Spacing ? c.txtAdvXcutSpacing
                                                                             : c.txtAdvXcutAngles;
    for (int k = 2; k <= pillars; ++k) boxes[k]->setEnabled(!ticked);
    QPalette pal = boxes[1]->palette();
    pal.setColor(QPalette::Text, Qt::black);
    boxes[1]->setPalette(pal);
}

// Builds the Defaults page: loading parameters first, then the breadth and arch frames in the
// order texts chooses, all in one fixed-width column pushed to the left. The coal strength and
// unit weight boxes are registered for the case-history warning that runs when the focus leaves
// them.
void ParmDialogFrame::BuildDefaultsControls(QWidget* page, const DefaultsTexts& texts,
                                            const std::function<void()>& autoBreadth,
                                            const std::function<void()>& autoArch) {
    DevelopmentControls& c = dev_;
    auto* layout = new QVBoxLayout(page);

    auto* frame0 = new QGroupBox("Loading parameters", page);
    frame0->setObjectName("Frame0");
    auto* g0 = new QGridLayout(frame0);
    c.txtCoalStrength = Box(frame0, "txtCoalStrength", 6);
    c.txtUnitWeight = Box(frame0, "txtUnitWeight", 6);
    WarnWhenLeft(c.txtCoalStrength, WarnedBox::CoalStrength);
    WarnWhenLeft(c.txtUnitWeight, WarnedBox::UnitWeight);
    g0->addWidget(UnitLabel(frame0, "Label7"), 0, 0);
    g0->addWidget(c.txtCoalStrength, 0, 1);
    g0->addWidget(UnitLabel(frame0, "Label8"), 1, 0);
    g0->addWidget(c.txtUnitWeight, 1, 1);

    // The breadth frame is still built when breadthShown is false, only hidden, so chkAMZ and
    // txtBreadthAMZ exist for the connections below.
    auto makeBreadth = [&] {
        auto* frame8 = new QGroupBox(texts.breadthFrame, page);
        frame8->setObjectName("Frame8");
        auto* g8 = new QGridLayout(frame8);
        c.chkAMZ = Check(frame8, "chkAMZ", texts.breadthCheck);
        // Right-to-left places the tick box after its caption, and the cell aligns the whole check
        // box to the right above the value box.
        c.chkAMZ->setLayoutDirection(Qt::RightToLeft);
        c.txtBreadthAMZ = Box(frame8, "txtBreadthAMZ", 6);
        g8->addWidget(c.chkAMZ, 0, 0, 1, 2, Qt::AlignRight);
        g8->addWidget(Label(frame8, "label9", texts.breadthLabel), 1, 0);
        g8->addWidget(c.txtBreadthAMZ, 1, 1);
        if (!texts.breadthShown) frame8->setVisible(false);
        return frame8;
    };
    auto makeArch = [&] {
        auto* frame9 = new QGroupBox(texts.archFrame, page);
        frame9->setObjectName("Frame9");
        auto* g9 = new QGridLayout(frame9);
        c.chkArch = Check(frame9, "chkArch", "Set arch factor automatically");
        c.chkArch->setLayoutDirection(Qt::RightToLeft);
        c.txtArchFactor = Box(frame9, "txtArchFactor", 5);
        g9->addWidget(c.chkArch, 0, 0, 1, 2, Qt::AlignRight);
        g9->addWidget(Label(frame9, "Label12", "Arch factor"), 1, 0);
        g9->addWidget(c.txtArchFactor, 1, 1);
        return frame9;
    };
    // Made in the order they stand, which is also their tab order.
    QGroupBox* frames[3] = {frame0, nullptr, nullptr};
    if (texts.breadthBeforeArch) {
        frames[1] = makeBreadth();
        frames[2] = makeArch();
    } else {
        frames[1] = makeArch();
        frames[2] = makeBreadth();
    }

    auto* column = new QVBoxLayout;
    for (QGroupBox* f : frames) {
        f->setFixedWidth(380);
        column->addWidget(f);
    }
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(column);
    row->addStretch();
    layout->addLayout(row);

    // The box pointers and both functions are copied into the lambdas, which outlive this call.
    // Ticking an automatic box locks its value box and calls the matching function to fill it;
    // unticking only unlocks the box.
    QLineEdit* breadth = c.txtBreadthAMZ;
    QLineEdit* arch = c.txtArchFactor;
    connect(c.chkAMZ, &QCheckBox::toggled, this, [breadth, autoBreadth](bool on) {
        breadth->setEnabled(!on);
        if (on) autoBreadth();
    });
    connect(c.chkArch, &QCheckBox::toggled, this, [arch, autoArch](bool on) {
        arch->setEnabled(!on);
        if (on) autoArch();
    });
}

}  // namespace kesp
