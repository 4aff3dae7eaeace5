/*
 * Builds the graph-options dialog over a graph window and edits the graph part of the shared
 * settings. The load steps fill the combos, read a GraphOptionsForm from the settings and push it
 * into the controls through InitForm. Choosing the default option writes the defaults into the
 * settings at once and reloads the controls, and either option sets which controls are enabled.
 * When the dialog closes, done stores the controls through ReadForm and writes the [Graph] section
 * only after OK. It then asks the graph window to redraw from the settings however the dialog was
 * closed.
 */
#include "results/GraphOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/settings.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// Every title box has the same minimum width and selects its whole text on focus, so typing
// replaces the old title.
QLineEdit* TitleBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(265);
    InstallSelectAllOnFocus(box);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setMinimumWidth(113);
    return b;
}

// The title boxes fill columns of this many rows. Box i sits at row firstRow + i % 6, column 1 + i
// / 6; for example, box 7 lands one row below firstRow in column 2.
constexpr int RowsPerColumn = 6;

}  // namespace

GraphOptionsDialog::GraphOptionsDialog(ResultsMethod method, Settings& settings, std::int16_t units, Messages& messages,
                                       std::function<void(int section)> writeSettings,
                                       std::function<void()> applyToGraph, QWidget* graphWindow)
    : QDialog(graphWindow),
      settings_(settings),
      units_(units),
      messages_(messages),
      writeSettings_(std::move(writeSettings)),
      applyToGraph_(std::move(applyToGraph)) {
    // Only TORVA gets its own object name; every other method shares the GAFE name.
    setObjectName(method == ResultsMethod::TORVA ? "frmGraphOptTORVA" : "frmGraphOptGAFE");
    setWindowTitle("Graph Parameters and Options");
    setModal(true);

    auto* frame2 = new QGroupBox("Basic formatting parameters", this);
    frame2->setObjectName("Frame2");
    auto* grid = new QGridLayout(frame2);
    grid->addWidget(MakeLabel(frame2, "Label6", "Graph title"), 0, 0);
    Text1_ = TitleBox(frame2, "Text1");
    grid->addWidget(Text1_, 0, 1);
    // The caption label spans all six rows of its block in column 0, so each block of title boxes
    // gets one centred caption.
    auto titleRows = [&](std::size_t count, auto& boxes, const char* boxName, QLabel* label, int firstRow) {
        grid->addWidget(label, firstRow, 0, RowsPerColumn, 1, Qt::AlignVCenter);
        for (std::size_t i = 0; i < count; ++i) {
            boxes[i] = TitleBox(frame2, QStringLiteral("%1_%2").arg(QLatin1String(boxName)).arg(i));
            const int at = static_cast<int>(i);
            grid->addWidget(boxes[i], firstRow + at % RowsPerColumn, 1 + at / RowsPerColumn);
        }
    };
    titleRows(Text2_.size(), Text2_, "Text2", MakeLabel(frame2, "Label7", "X-axis title"), 1);
    // The Y-axis block starts at row 7, right below the six rows of the X-axis block, which begins
    // at row 1 under the graph title.
    titleRows(Text3_.size(), Text3_, "Text3", MakeLabel(frame2, "Label8_1", "Y-axis title"), 1 + RowsPerColumn);

    // Row 13, the first row under both title blocks; the grid and style combos and the symbol row
    // follow from here.
    const int below = 1 + 2 * RowsPerColumn;
    Combo1_ = new QComboBox(frame2);
    Combo1_->setObjectName("Combo1");
    Combo2_ = new QComboBox(frame2);
    Combo2_->setObjectName("Combo2");
    grid->addWidget(MakeLabel(frame2, "Label2", "Grid style"), below, 0);
    grid->addWidget(Combo1_, below, 1, Qt::AlignLeft);
    grid->addWidget(MakeLabel(frame2, "Label5", "Graph style"), below + 1, 0);
    grid->addWidget(Combo2_, below + 1, 1, Qt::AlignLeft);

    Check1_ = new QCheckBox("Curve legend", frame2);
    Check1_->setObjectName("Check1");
    Check1_->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
    Label1_ = MakeLabel(frame2, "Label1", "Symbol size");
    HScroll1_ = new QScrollBar(Qt::Horizontal, frame2);
    HScroll1_->setObjectName("HScroll1");
    // Symbol sizes run from 3 to 20. Any value set outside that range is clamped by the scroll
    // bar.
    HScroll1_->setRange(3, 20);
    HScroll1_->setSingleStep(10);  // an arrow jumps by 10, a click beside the thumb by 5
    HScroll1_->setPageStep(5);
    HScroll1_->setMinimumWidth(81);
    txtSS_ = new QLineEdit(frame2);
    txtSS_->setObjectName("txtSS");
    // The box only mirrors the scroll bar: the valueChanged connection and InitForm write it,
    // while ReadForm takes the size from the scroll bar.
    txtSS_->setReadOnly(true);
    txtSS_->setMaximumWidth(40);
    auto* symbolRow = new QHBoxLayout;
    symbolRow->addWidget(Check1_);
    symbolRow->addSpacing(24);
    symbolRow->addWidget(Label1_);
    symbolRow->addWidget(HScroll1_);
    symbolRow->addWidget(txtSS_);
    symbolRow->addStretch(1);
    grid->addLayout(symbolRow, below + 2, 0, 1, 3);

    auto* frame1 = new QGroupBox("Options", this);
    frame1->setObjectName("Frame1");
    auto* optionColumn = new QVBoxLayout(frame1);
    // Index 0 is the default-parameters choice and index 1 is last used, matching the indexes
    // OptionClicked tests.
    Option1_ = new OptionGroup(this);
    const char* optionCaptions[2] = {"Set default format parameters", "Set format parameters to last used"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(optionCaptions[i]), frame1);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1_->AddButton(b, i);
        optionColumn->addWidget(b);
    }

    auto* help = MakeButton(this, "Command3", "Help");
    auto* cancel = MakeButton(this, "Command1", "Cancel");
    auto* ok = MakeButton(this, "Command2", "OK");
    // Help and Cancel are not auto-default, so Enter always reaches OK.
    for (QPushButton* b : {help, cancel}) b->setAutoDefault(false);
    ok->setDefault(true);  // Enter; Esc is the dialog's own reject
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* column = new QVBoxLayout(this);
    column->addWidget(frame2);
    column->addWidget(frame1);
    column->addLayout(buttons);
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_, help_context::GraphOptions);

    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int v) { txtSS_->setText(QString::number(v)); });
    // A change of graph style shows or hides the symbol-size controls to match the new style.
    connect(Combo2_, &QComboBox::currentIndexChanged, this, [this] { ApplySymbolSizeRule(); });
    connect(Option1_, &OptionGroup::clicked, this, &GraphOptionsDialog::OptionClicked);
    // `ok_` is set before accept so that done sees it. Cancel, Esc and the close box all leave it
    // false.
    connect(ok, &QPushButton::clicked, this, [this] {
        ok_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        MessageOwner owner(messages_, this);
        ShowContextHelpHint(messages_);
    });

    // Load steps.
    for (const char* name : GridStyleNames) Combo1_->addItem(QString::fromUtf8(name));
    for (const char* name : GraphStyleNames) Combo2_->addItem(QString::fromUtf8(name));
    // The combos are filled first because setCurrentIndex on an empty combo box has no effect.
    const GraphOptionsForm start = LoadGraphOptionsForm(settings_.graph);
    Combo1_->setCurrentIndex(start.gridIndex);
    Combo2_->setCurrentIndex(start.styleIndex);
    SetArrayIndex(*Option1_, start.setParams, messages_);
    // InitForm sets the combo indexes again from a fresh read of the settings, after whatever
    // SetArrayIndex may have changed.
    InitForm();
    // Whatever the load steps did, the dialog starts as not confirmed.
    ok_ = false;
    CenterForm(*this);
}

// Overwrites the graph settings with the defaults for the project's units; nothing is read from
// the controls.
void GraphOptionsDialog::SetGraphParms() { kesp::SetGraphParms(settings_.graph, settings_.graphDefaults, units_); }

// Used at load and after the defaults are placed. Each control is set from the settings as they
// stand, so any unsaved edits in the form are lost.
void GraphOptionsDialog::InitForm() {
    const GraphOptionsForm f = LoadGraphOptionsForm(settings_.graph);
    Text1_->setText(QString::fromStdString(f.title));
    for (std::size_t i = 0; i < Text2_.size(); ++i) Text2_[i]->setText(QString::fromStdString(f.xTitles[i]));
    for (std::size_t i = 0; i < Text3_.size(); ++i) Text3_[i]->setText(QString::fromStdString(f.yTitles[i]));
    Check1_->setChecked(f.legend);
    // This runs before the style index is set. If the index changes, the combo's signal runs the
    // rule again; if it does not change, this call is the only one that matches the visibility to
    // the style.
    ApplySymbolSizeRule();
    Combo1_->setCurrentIndex(f.gridIndex);
    Combo2_->setCurrentIndex(f.styleIndex);
    HScroll1_->setValue(f.symbolSize);
    // Set explicitly because setValue emits nothing when the value is unchanged. The text then
    // also shows the clamped value, for example 3 for a stored size of 1.
    txtSS_->setText(QString::number(HScroll1_->value()));
}

// Only the caption and the scroll bar are hidden for styles without symbols; the read-only value
// box stays visible.
void GraphOptionsDialog::ApplySymbolSizeRule() {
    const bool shown = SymbolSizeShown(Combo2_->currentIndex());
    Label1_->setVisible(shown);
    HScroll1_->setVisible(shown);
}

// Index 0 resets the settings to the defaults and reloads the form, then disables the formatting
// controls. Index 1 enables them all.
void GraphOptionsDialog::OptionClicked(int index) {
    if (index == 0) {
        // The defaults are placed in the settings at once, and stay there on Cancel.
        settings_.graph.GraphSetParams = 0;
        SetGraphParms();
        InitForm();
    }
    const bool lastUsed = index == 1;
    QWidget* controls[] = {Text1_, Combo1_, Combo2_, Check1_, txtSS_, Label1_, HScroll1_};
    for (QWidget* w : controls) w->setEnabled(lastUsed);
    for (QLineEdit* box : Text2_) box->setEnabled(lastUsed);
    for (QLineEdit* box : Text3_) box->setEnabled(lastUsed);
    // The titles of the graph on show stay editable in either case.
    const auto shown = static_cast<std::size_t>(std::clamp<int>(settings_.graph.CurrentGraph, 0, kGraphCodeCount - 1));
    Text2_[shown]->setEnabled(true);
    Text3_[shown]->setEnabled(true);
}

// The counterpart of InitForm: every control goes into one form. The option index comes from the
// radio group.
GraphOptionsForm GraphOptionsDialog::ReadForm() const {
    GraphOptionsForm f;
    f.title = Text1_->text().toStdString();
    for (std::size_t i = 0; i < Text2_.size(); ++i) f.xTitles[i] = Text2_[i]->text().toStdString();
    for (std::size_t i = 0; i < Text3_.size(); ++i) f.yTitles[i] = Text3_[i]->text().toStdString();
    f.gridIndex = Combo1_->currentIndex();
    f.styleIndex = Combo2_->currentIndex();
    f.legend = Check1_->isChecked();
    f.symbolSize = HScroll1_->value();
    f.setParams = GetArrayIndex(*Option1_);
    return f;
}

// Accept, reject, Esc and the close box all end here. The form is stored and [Graph] written only
// after OK. The graph is always redrawn, so defaults placed by the default option still reach it
// after Cancel. Storing happens before the redraw so the graph shows what was saved.
void GraphOptionsDialog::done(int r) {
    if (ok_) {
        StoreGraphOptionsForm(ReadForm(), settings_.graph);
        if (writeSettings_) writeSettings_(IniSection::Graph);
    }
    if (applyToGraph_) applyToGraph_();
    QDialog::done(r);
}

}  // namespace kesp
