/*
 * A four-tab parameter window shared by the project parameter dialogs. The constructor builds the
 * tabs, a row of command buttons and a hidden progress pane, with captions, help topics and
 * pillar-slot counts taken from the identity. RunLoadStep fills the controls from the project in a
 * fixed order and keeps Loading true while the load hooks run. Validation failures and
 * case-history warnings go through ShowMessage, and the focus returns to the failing control,
 * found by name and Index through a cache. On close, CloseRequest may ask before discarding,
 * UnloadStep saves changed inputs of an accepted dialog, and unloaded_ stops this from running
 * twice.
 */
#include "input/ParmDialogFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"
#include "plan/PlanWindow.h"
#include "input/ControlValues.h"
#include "input/PimoSketch.h"
#include "input/frmTULKEst.h"
#include "input/frmView.h"

namespace kesp {

namespace {

// No button is default or auto-default, and each carries a help topic in its HelpContextID
// property.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int helpTopic) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setProperty("HelpContextID", helpTopic);
    return b;
}

}  // namespace

// The flags give a title bar whose only button is Close, plus a fixed size on Windows.
// WA_DeleteOnClose frees the window once it closes, so pointers to it go stale after that.
ParmDialogFrame::ParmDialogFrame(const ParmDialogIdentity& id, Project& project, Settings& settings, Messages& messages,
                                 QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      project_(project),
      settings_(settings),
      messages_(messages),
      identity_(id) {
    setObjectName(id.objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setProperty("HelpContextID", id.helpTopic);
    // Per-pillar controls 1..maxEntries - 1, entry lines 1..maxEntries.
    const auto pillarSlots = static_cast<std::size_t>(id.maxEntries);
    for (auto* boxes : {&dev_.Text15, &dev_.txtEntryCenters, &dev_.txtAdvXcutSpacing, &dev_.txtAdvXcutAngles})
        boxes->assign(pillarSlots, nullptr);
    dev_.Line1.assign(pillarSlots + 1, nullptr);
    dev_.Line2.assign(pillarSlots + 1, nullptr);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    QFont tabFont = tabs_->font();
    tabFont.setFamily(InstalledFont("Arial").family());
    tabs_->setFont(tabFont);
    // There are exactly four pages, and OrderTabStops walks the same four.
    for (int i = 0; i < 4; ++i) {
        pages_[i] = new QWidget;
        pages_[i]->setObjectName(QStringLiteral("SSTab1Page%1").arg(i));
        tabs_->addTab(pages_[i], QString::fromUtf8(id.tabCaptions[i]));
    }

    auto* row = new QHBoxLayout;
    auto* prev = MakeButton(this, "cmdPrevForm", QString::fromUtf8(id.prevFormCaption), id.helpTopic);
    auto* copy = MakeButton(this, "cmdCopyClip", "&Copy Clip", id.helpTopic);
    auto* results = MakeButton(this, "cmdResults", "&Results", id.helpTopic);
    auto* view = MakeButton(this, "cmdView", "&View Plan", id.helpTopic);
    auto* help = MakeButton(this, "cmdHelp", "Help", id.helpButtonTopic);
    auto* cancel = MakeButton(this, "cmdCancel", "Cancel", id.helpTopic);
    auto* ok = MakeButton(this, "cmdOK", "OK", id.helpTopic);
    view->setEnabled(false);  // until the dialog offers its plan
    row->addStretch();
    for (QPushButton* b : {prev, copy, results, view, help, cancel, ok}) row->addWidget(b);
    // This order among the buttons is temporary: OrderTabStops later chains them after the page
    // controls.
    QWidget::setTabOrder(prev, copy);
    QWidget::setTabOrder(copy, results);
    QWidget::setTabOrder(results, view);
    QWidget::setTabOrder(view, help);
    QWidget::setTabOrder(help, cancel);
    QWidget::setTabOrder(cancel, ok);

    progress_ = new QPlainTextEdit(this);
    progress_->setObjectName("txtProgress");
    progress_->setProperty("HelpContextID", id.helpTopic);
    progress_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The pane starts hidden, and SetFormHeight decides whether it shows.
    progress_->setPlainText("Progress...\r\n");
    progress_->setFixedHeight(80);
    progress_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(row);
    layout->addWidget(progress_);
    // SetFixedSize makes the window follow the layout's size hint, so showing or hiding the
    // progress pane changes its height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // It keeps the main window disabled while it is open: it must not hide.
    RefuseMinimise(*this);

    // Once RunLoadStep has set the interval to 200 ms, a started timer clears WarningShown after
    // that delay and stops itself. This means a warning holds back OK only briefly.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    connect(timer_, &QTimer::timeout, this, [this] {
        WarningShown = false;
        timer_->stop();
    });

    connect(ok, &QPushButton::clicked, this, &ParmDialogFrame::cmdOK_Click);
    connect(prev, &QPushButton::clicked, this, &ParmDialogFrame::cmdPrevForm_Click);
    connect(cancel, &QPushButton::clicked, this, &ParmDialogFrame::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, &ParmDialogFrame::cmdHelp_Click);
    connect(copy, &QPushButton::clicked, this, &ParmDialogFrame::cmdCopyClip_Click);
    connect(results, &QPushButton::clicked, this, [this] { cmdResults_Click(); });
    connect(view, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(tabs_, &QTabWidget::currentChanged, this, &ParmDialogFrame::OnTabChanged);
    FollowTabHelpTopics(*tabs_, {std::begin(id.tabHelpTopics), std::end(id.tabHelpTopics)});
    InstallHelpKey(*this, messages_);
}

// Runs the load in a fixed order. FillEntriesList runs before LoadFromProject, so its item-0 entry
// rules act on the empty boxes and the loaded values arrive after them. The load hooks see Loading
// true and then false, and the height and size are settled only after UpdateTabs.
void ParmDialogFrame::RunLoadStep() {
    // Starting the timer here also clears WarningShown 200 ms after loading.
    timer_->setInterval(200);
    timer_->start();
    FillEntriesList();
    messages_.SetMessageTitles(Messages::ParametersContext);
    Loading = true;
    Accepted = false;
    ParametersSaved = false;
    planCaller_ = identity_.planCaller;
    plotsFromResults_ = 0;
    LoadFromProject();
    messages_.History().LogHistory(identity_.historyLine);
    setWindowTitle(QString::fromUtf8(identity_.caption));
    UpdateTabs();
    tabs_->setCurrentIndex(0);
    LoadStepWhileLoading();
    Loading = false;
    LoadStepAfterLoading();
    SetFormHeight();
    adjustSize();
    CenterForm(*this);
    // The dialog opens in the first input of its first tab.
    FocusFirstControl(*this);
}

void ParmDialogFrame::EnableViewPlan() {
    if (auto* view = findChild<QPushButton*>("cmdView")) view->setEnabled(true);
}

// The plan view is told, as a flag, whether plots have come from the results.
void ParmDialogFrame::ShowPlan(PlanMethod method) {
    ViewDialogPlan(method, {project_, settings_, messages_, planPrinting_, nullptr}, *this, Picture3_,
                   plotsFromResults_ != 0);
}

// Returns true when there is no failure; otherwise it reports the failure and returns false.
bool ParmDialogFrame::Passed(const std::optional<ValidationFailure>& failure) {
    if (!failure) return true;
    ReportFailure(*failure);
    return false;
}

// Shows the progress pane only when multiple seam is ticked and the Zub2DViewProgress option is 1.
// Because the layout has a fixed size, the window height follows.
void ParmDialogFrame::SetFormHeight() {
    progress_->setVisible(MultipleSeamTicked() && settings_.options.Zub2DViewProgress == 1);
}

// Finds a control by object name and Index. Index 0 matches a control with no Index property, and
// k matches one whose Index is k, e.g. ("txtEntryCenters", 3) finds the box of pillar 3. Matches
// are cached in controls_. If nothing matches, the first control with that name is returned
// uncached, or null when none has it.
QWidget* ParmDialogFrame::Control(const QString& name, int index) const {
    const QPair<QString, int> key{name, index};
    if (QWidget* known = controls_.value(key)) return known;
    const auto found = findChildren<QWidget*>(name);
    for (QWidget* w : found) {
        const QVariant v = w->property("Index");
        if (index == 0 ? !v.isValid() : (v.isValid() && v.toInt() == index)) {
            controls_.insert(key, w);
            return w;
        }
    }
    return found.isEmpty() ? nullptr : found.first();
}

// Moving the focus to OK and processing events first lets the box being left handle its FocusOut.
// A case-history warning can therefore set WarningShown before the check below.
void ParmDialogFrame::cmdOK_Click() {
    if (auto* ok = findChild<QPushButton*>("cmdOK")) ok->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // An OK whose own click raised a warning keeps the dialog open and not accepted: the user
    // reads the warning, and a later Cancel still asks before discarding.
    if (ValidateInputs() && !WarningShown) {
        Accepted = true;
        close();
    }
    // Cleared on every path, so the next OK is judged afresh.
    WarningShown = false;
}

// Works like OK, but when multiple seam is ticked it also requires the multiple seam inputs, and
// it emits descriptionRequested before closing. Accepted is set before close(), so CloseRequest
// skips the discard question and UnloadStep saves.
void ParmDialogFrame::cmdPrevForm_Click() {
    QCoreApplication::processEvents();
    if (!ValidateInputs()) return;
    if (MultipleSeamTicked() && !ValidatePIMOInputs()) return;
    Accepted = true;
    emit descriptionRequested();
    close();
}

// Cancel goes through closeEvent, so the discard question and the unload happen just as for the
// window's close button.
void ParmDialogFrame::cmdCancel_Click() { close(); }

// A MessageOwner naming this dialog is held for the length of the call.
int ParmDialogFrame::ShowMessage(const std::string& prompt, int buttons, const std::string& title) {
    MessageOwner owner(messages_, this);
    return messages_.ShowMessage(prompt, buttons, title);
}

void ParmDialogFrame::cmdHelp_Click() {
    ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help", mb::Exclamation,
                std::string("Help"));
}

// grab() renders the dialog into a pixmap. The confirmation is shown even when no clipboard is
// available.
void ParmDialogFrame::cmdCopyClip_Click() {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setPixmap(grab());
    ShowMessage("Screenshot of dialog copied to clipboard", mb::OKOnly, messages_.MessageTitle);
}

// Picks the title by failure kind and shows the message, then switches to the failure's tab. The
// failing control gets the focus only if it exists, is enabled and is visible within the dialog,
// since a hidden pillar column or a disabled box cannot take it.
void ParmDialogFrame::ReportFailure(const ValidationFailure& failure) {
    std::string title;
    switch (failure.title) {
        case TitleKind::RangeError: title = messages_.TitleRangeError; break;
        case TitleKind::LogicError: title = messages_.TitleLogicError; break;
        case TitleKind::InvalidChar: title = messages_.TitleInvalidChar; break;
    }
    ShowMessage(failure.message, mb::Critical, title);
    tabs_->setCurrentIndex(failure.tab);
    // The box has closed: the dialog takes the keyboard again, in the failing field.
    if (isVisible() && !isActiveWindow()) activateWindow();
    QWidget* field = Control(QString::fromStdString(failure.control), failure.index);
    if (field && field->isEnabled() && field->isVisibleTo(this)) field->setFocus(Qt::OtherFocusReason);
}

// Leaving a box right after its warning, with the text unchanged, is skipped once; warnedBox_ is
// cleared, so a later departure checks again. For example, a value that warns brings the focus
// back, tabbing away again without editing stays silent, and the next departure warns again.
void ParmDialogFrame::CaseHistoryBoxLeft(QLineEdit* box, WarnedBox kind) {
    const bool justWarned = warnedBox_ == box && warnedText_ == box->text();
    warnedBox_ = nullptr;
    if (justWarned) return;
    const std::optional<std::string> prompt = CaseHistoryWarning(kind, box->text().toStdString(), project_.Units);
    if (!prompt) return;
    ShowMessage(*prompt, mb::OKOnly, std::string());
    WarningShown = true;
    // WarningShown stays set until Timer1 fires, and cmdOK_Click reads it to keep the dialog open.
    timer_->start();
    // The focus goes back to the box once the move that raised the warning has ended.
    warnedBox_ = box;
    warnedText_ = box->text();
    // The zero-delay call runs after the current focus change has finished, and because box is the
    // context it is dropped if the box is destroyed.
    QTimer::singleShot(0, box, [box] {
        if (box->isEnabled() && box->isVisible()) box->setFocus(Qt::OtherFocusReason);
    });
}

// This only registers the box. The check runs from eventFilter on FocusOut, which needs the event
// filter that Box installs.
void ParmDialogFrame::WarnWhenLeft(QLineEdit* box, WarnedBox kind) { caseHistoryBoxes_.emplace_back(box, kind); }

void ParmDialogFrame::SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(this); }

// The Index property is set only for k > 0, which is what Control relies on. Indexed boxes are 56
// wide and single boxes 80.
QLineEdit* ParmDialogFrame::Box(QWidget* parent, const char* name, int maxLength, int index) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (index > 0) box->setProperty("Index", index);
    box->setMaxLength(maxLength);
    box->setFixedWidth(index > 0 ? 56 : 80);
    SelectAllOnFocus(box);
    return box;
}

QLabel* ParmDialogFrame::Label(QWidget* parent, const char* name, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The caption comes from UnitLabelCaption, looked up by the label's object name.
QLabel* ParmDialogFrame::UnitLabel(QWidget* parent, const char* name) {
    return Label(parent, name, std::string(UnitLabelCaption(name)).c_str());
}

QCheckBox* ParmDialogFrame::Check(QWidget* parent, const char* name, const char* caption, int index) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(name);
    if (index > 0) box->setProperty("Index", index);
    return box;
}

// Line j goes in grid column 2j - 1 and spans the given number of rows, beside pillar column 2j.
// lines must have slots 1..count.
void ParmDialogFrame::AddEntryLines(QGridLayout* grid, QWidget* parent, const char* name, QFrame** lines, int count,
                                    int rows) {
    for (int j = 1; j <= count; ++j) {
        auto* line = new QFrame(parent);
        line->setObjectName(name);
        line->setProperty("Index", j);
        line->setFrameShape(QFrame::VLine);
        line->setLineWidth(2);
        grid->addWidget(line, 0, 2 * j - 1, rows, 1);
        lines[j] = line;
    }
}

// Chains the tab order from the tab bar through each page's line edits, check boxes, buttons and
// lists, in findChildren order. The seven command buttons are appended after them. It must run
// once all pages are built.
void ParmDialogFrame::OrderTabStops() {
    QWidget* last = tabs_;
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : pages_[i]->findChildren<QWidget*>()) {
            // The controls of the dialog, not the parts inside them (a list's popup).
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                                 qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
            if (control && (w->focusPolicy() & Qt::TabFocus) && !w->parentWidget()->inherits("QComboBox")) {
                QWidget::setTabOrder(last, w);
                last = w;
            }
        }
    for (const char* name : {"cmdPrevForm", "cmdCopyClip", "cmdResults", "cmdView", "cmdHelp", "cmdCancel", "cmdOK"})
        if (auto* b = findChild<QPushButton*>(name)) {
            QWidget::setTabOrder(last, b);
            last = b;
        }
}

// FocusOut on a registered case-history box runs the warning check, and FocusIn on any watched
// line edit selects its text. The event then passes on unchanged.
bool ParmDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move of the focus to another control of the dialog counts as leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (const auto& [box, kind] : caseHistoryBoxes_)
                if (watched == box) CaseHistoryBoxLeft(box, kind);
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // After a mouse click places the caret; select once the click is handled.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            box->selectAll();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ParmDialogFrame::OnTabChanged(int index) { TabSelected(index); }

// Whenever the window becomes active, planCaller_ is reset to this dialog's identity.
bool ParmDialogFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) planCaller_ = identity_.planCaller;
    return QWidget::event(event);
}

// Returns true to allow closing. In batch mode the dialog closes without asking. Otherwise it asks
// only when the inputs changed, the IssueWarningCancel option is 1 and the dialog was not
// accepted, and any answer but Yes keeps it open.
bool ParmDialogFrame::CloseRequest() {
    if (UsesBatchMode() && BatchMode != 0) return true;
    const bool changed = InputsChanged();
    if (changed && settings_.options.IssueWarningCancel == 1 && !Accepted) {
        // Asked in front of this dialog also when the main window's close asks it.
        if (isVisible()) {
            raise();
            activateWindow();
        }
        const int answer = ShowMessage("Changes in Input Data will be discarded. Proceed?", mb::YesNo, std::string());
        if (answer != mb::AnsYes) return false;
    }
    return true;
}

// In batch mode nothing is saved, logged or re-enabled. An accepted dialog saves only when the
// inputs changed, with ParametersSaved set before parametersSaved is emitted, but it locks the
// project units whether or not it saved.
void ParmDialogFrame::UnloadStep() {
    if (UsesBatchMode() && BatchMode != 0) return;
    if (Accepted) {
        if (InputsChanged()) {
            SaveToProject();
            ParametersSaved = true;
            emit parametersSaved();
        }
        project_.UnitsLocked = FlagSet;
    }
    messages_.History().LogHistory(ParametersSaved ? "Project Parameters Modified" : "Project Parameters Not Modified");
    if (ParmFormCaller == "frmMain") {
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
            main->setEnabled(true);
            main->activateWindow();
            main->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    emit unloaded();
}

// Once UnloadStep has run, a second close passes straight through, so nothing is saved or logged
// twice.
void ParmDialogFrame::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    // While a run or its results window holds the dialog disabled, a close request from the
    // window system is refused: the window in front is closed first, and the typed values stay.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    if (!CloseRequest()) {
        event->ignore();
        return;
    }
    UnloadStep();
    unloaded_ = true;
    event->accept();
}

// Builds the multiple seam page: the TULK frame, two two-way option frames, six previous-seam
// boxes, the stacked sketches and Large View. c is const, yet its pointer members are assigned, so
// they refer to the caller's pointers and this function fills them in.
void ParmDialogFrame::BuildMultipleSeamControls(QWidget* page, const MultipleSeamControls& c) {
    auto* layout = new QGridLayout(page);

    auto* tulk = new QGroupBox(c.frameCaption, page);
    tulk->setObjectName("fraTULK");
    auto* gt = new QGridLayout(tulk);
    c.txtTULK = Box(tulk, c.tulkName, 7);
    c.chkTULKManual = Check(tulk, c.manualName, "TULK manual setting ");
    c.cmdTULK = new QPushButton("TULK Estimator", tulk);
    c.cmdTULK->setObjectName(c.estimatorName);
    c.cmdTULK->setAutoDefault(false);
    gt->addWidget(Label(tulk, "lblTULK", "TULK"), 0, 0);
    gt->addWidget(c.txtTULK, 0, 1);
    gt->addWidget(c.chkTULKManual, 1, 0);
    gt->addWidget(c.cmdTULK, 1, 1);
    // The region and option boxes are hidden and disabled. They only carry values to and from the
    // TULK estimator through ReadTulkBoxes and WriteTulkBoxes.
    c.txtRegion = Box(tulk, "txtRegion", 5);
    c.txtOption = Box(tulk, "txtOption", 5);
    for (QLineEdit* hidden : {c.txtRegion, c.txtOption}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    layout->addWidget(tulk, 0, 0);

    // Option 0 has no Index property and option 1 has Index 1, which matches Control's lookup.
    // Both get group ids 0 and 1, and option 0 starts checked.
    auto optionGroup = [&](const char* frameName, const char* caption, const char* name,
                           std::array<QRadioButton*, 2>& options, const char* first, const char* second) {
        auto* frame = new QGroupBox(caption, page);
        frame->setObjectName(frameName);
        auto* v = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        const char* captions[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            options[i] = new QRadioButton(captions[i], frame);
            options[i]->setObjectName(name);
            if (i > 0) options[i]->setProperty("Index", i);
            group->addButton(options[i], i);
            v->addWidget(options[i]);
        }
        options[0]->setChecked(true);
        return frame;
    };
    layout->addWidget(optionGroup("fraPrevMining", "Remnant structure in previous seam", "optPrevMining",
                                  c.optPrevMining, "Gob solid layout", "Remnant pillar"),
                      0, 1);
    layout->addWidget(optionGroup("fraVertical", "Vertical position", "optVertical", c.optVertical,
                                  "Active OVER previous", "Active UNDER previous"),
                      0, 2);

    auto* seam = new QGroupBox("Input parameters for previous seam mining", page);
    seam->setObjectName("fraPrevSeam");
    auto* gs = new QGridLayout(seam);
    struct Row {
        QLineEdit*& box;
        const char* name;
        const char* label;
    };
    const Row rows[] = {{c.txtInter, "txtInter", "lblInter"},
                        {c.txtSeam, "txtSeam", "lblSeam"},
                        {c.txtGobWidth, "txtGobWidth", "lblGobWidth"},
                        {c.txtRemnant, "txtRemnant", "lblRemnant"},
                        {c.txtGobWidth1, "txtGobWidth1", "lblGobWidth1"},
                        {c.txtGobWidth2, "txtGobWidth2", "lblGobWidth2"}};
    int r = 0;
    for (const Row& row : rows) {
        row.box = Box(seam, row.name, 7);
        gs->addWidget(UnitLabel(seam, row.label), r, 0);
        gs->addWidget(row.box, r, 1);
        ++r;
    }
    // Only the first three boxes get NumericKeyValidator, and only when filterNumericKeys is set.
    if (c.filterNumericKeys)
        for (QLineEdit* box : {c.txtInter, c.txtSeam, c.txtGobWidth}) box->setValidator(new NumericKeyValidator(box));
    layout->addWidget(seam, 1, 0);

    // The eight sketches share one place; the chosen layout and position show one of them.
    auto* sketches = new QGridLayout;
    for (int k = 0; k < PimoSketchCount; ++k) {
        Picture1_[k] = new PimoSketch(k, QSize(385, 225), page);
        Picture1_[k]->setVisible(false);
        sketches->addWidget(Picture1_[k], 0, 0);
    }
    layout->addLayout(sketches, 1, 1, 1, 2);

    auto* large = new QPushButton("Large View", page);
    large->setObjectName("cmdViewLarge");
    large->setAutoDefault(false);
    layout->addWidget(large, 2, 2);
    layout->setRowStretch(3, 1);

    // These are kept for the click handlers and the sketch logic. pimoPrevMining_ and
    // pimoVertical_ point at c's arrays, which must stay alive as long as the dialog.
    pimoDialog_ = c.dialog;
    pimoTULK_ = c.txtTULK;
    pimoRegion_ = c.txtRegion;
    pimoOption_ = c.txtOption;
    pimoManual_ = c.chkTULKManual;
    pimoPrevMining_ = &c.optPrevMining;
    pimoVertical_ = &c.optVertical;

    // A click and the load's choice alike: the sketch and the width boxes follow every change.
    for (QRadioButton* option : {c.optPrevMining[1], c.optVertical[1]})
        connect(option, &QRadioButton::toggled, this, [this] {
            ShowPIMOSketch();
            EnablePIMOWidths();
        });
    connect(c.cmdTULK, &QPushButton::clicked, this, [this] { cmdTULK_Click(); });
    connect(large, &QPushButton::clicked, this, [this] { cmdViewLarge_Click(); });
    ShowPIMOSketch();
    EnablePIMOWidths();
}

// Exactly one sketch is visible, the one PimoSketchIndex picks from the dialog, vertical position
// and remnant choice. Its index is stored as LargeViewIndex for Large View.
void ParmDialogFrame::ShowPIMOSketch() {
    const int k = PimoSketchIndex(pimoDialog_, ArrayIndex(*pimoVertical_), ArrayIndex(*pimoPrevMining_));
    for (int i = 0; i < PimoSketchCount; ++i) Picture1_[i]->setVisible(i == k);
    pimoShared_->LargeViewIndex = static_cast<std::int16_t>(k);
}

// Each width box and its label are enabled together. They are found by name on page 3, so the
// names must keep their txt and lbl prefixes.
void ParmDialogFrame::EnablePIMOWidths() {
    const PimoWidthBoxes on = PimoWidthsEnabled(ArrayIndex(*pimoPrevMining_));
    const std::pair<const char*, bool> boxes[] = {
        {"GobWidth", on.gobWidth}, {"Remnant", on.remnant}, {"GobWidth1", on.gobWidth1}, {"GobWidth2", on.gobWidth2}};
    for (const auto& [name, enabled] : boxes)
        for (const char* prefix : {"txt", "lbl"})
            if (auto* w = TabPage(3)->findChild<QWidget*>(QString(prefix) + name)) w->setEnabled(enabled);
}

TulkBoxes ParmDialogFrame::ReadTulkBoxes() const {
    return {S(pimoTULK_->text()), S(pimoRegion_->text()), S(pimoOption_->text()), CheckValue(pimoManual_)};
}

void ParmDialogFrame::WriteTulkBoxes(const TulkBoxes& boxes) {
    SetText(pimoTULK_, boxes.tulk);
    SetText(pimoRegion_, boxes.region);
    SetText(pimoOption_, boxes.option);
    SetCheck(pimoManual_, boxes.manual);
}

// A null store falls back to ownPimoShared_, so after this call pimoShared_ is never null. The
// sketch is shown again so that LargeViewIndex is recorded in the chosen store.
void ParmDialogFrame::SetMultiSeamTools(PimoTabShared* shared, PrintService* print) {
    pimoShared_ = shared ? shared : &ownPimoShared_;
    pimoPrint_ = print;
    ShowPIMOSketch();
}

// Prepares the estimate from the current boxes and runs the estimator modally. The estimator is
// destroyed at the end of the inner block, before its result is applied, and the boxes are
// rewritten only when the outcome is not Unchanged.
void ParmDialogFrame::cmdTULK_Click() {
    TulkBoxes boxes = ReadTulkBoxes();
    PrepareTulkEstimate(pimoShared_->Tulk, boxes);
    {
        frmTULKEst estimator(pimoShared_->Tulk, project_, messages_, this);
        estimator.exec();
    }
    if (ApplyTulkEstimate(pimoShared_->Tulk, boxes) != TulkEstimateOutcome::Unchanged) WriteTulkBoxes(boxes);
}

// Shows the sketch last recorded in LargeViewIndex, in a modal window.
void ParmDialogFrame::cmdViewLarge_Click() {
    frmView view(pimoShared_->LargeViewIndex, pimoPrint_, messages_, this);
    view.exec();
}

}  // namespace kesp
