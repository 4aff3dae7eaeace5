#include "input/ParmDialogFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "plan/PlanWindow.h"

namespace kesp {

namespace {

constexpr int HelpTopicTabs[4] = {2201, 2202, 2203, 2204};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int helpTopic) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setProperty("HelpContextID", helpTopic);
    return b;
}

}  // namespace

ParmDialogFrame::ParmDialogFrame(const ParmDialogIdentity& id, Project& project, Settings& settings,
                                 Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      project_(project),
      settings_(settings),
      messages_(messages),
      identity_(id) {
    setObjectName(id.objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setProperty("HelpContextID", id.helpTopic);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    QFont tabFont = tabs_->font();
    tabFont.setFamily("Arial");
    tabs_->setFont(tabFont);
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
    progress_->setPlainText("Progress...\r\n");
    progress_->setFixedHeight(80);
    progress_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(row);
    layout->addWidget(progress_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
}

void ParmDialogFrame::RunLoadStep() {
    timer_->setInterval(200);
    timer_->start();
    FillEntriesList();
    messages_.SetMessageTitles(2);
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
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        int left = area.left() + (area.width() - width()) / 2;
        int top = area.top() + (area.height() - height()) / 2;
        if (top + height() > area.bottom()) top = area.top();
        if (left + width() > area.right()) left = area.left();
        move(left, top);
    }
}

void ParmDialogFrame::EnableViewPlan() {
    if (auto* view = findChild<QPushButton*>("cmdView")) view->setEnabled(true);
}

void ParmDialogFrame::ShowPlan(PlanMethod method, QLabel* picture) {
    ViewDialogPlan(method, {project_, settings_, messages_, planPrinting_, nullptr}, *this, picture,
                   plotsFromResults_ != 0);
}

void ParmDialogFrame::SetFormHeight() {
    progress_->setVisible(MultipleSeamTicked() && settings_.options.Zub2DViewProgress == 1);
}

QWidget* ParmDialogFrame::Control(const QString& name, int index) const {
    const auto found = findChildren<QWidget*>(name);
    for (QWidget* w : found) {
        const QVariant v = w->property("Index");
        if (index == 0 ? !v.isValid() : (v.isValid() && v.toInt() == index)) return w;
    }
    return found.isEmpty() ? nullptr : found.first();
}

void ParmDialogFrame::cmdOK_Click() {
    if (auto* ok = findChild<QPushButton*>("cmdOK")) ok->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // An OK whose own click raised a warning keeps the dialog open and not accepted: the user
    // reads the warning, and a later Cancel still asks before discarding.
    if (ValidateInputs() && !WarningShown) {
        Accepted = true;
        close();
    }
    WarningShown = false;
}

void ParmDialogFrame::cmdPrevForm_Click() {
    QCoreApplication::processEvents();
    if (!ValidateInputs()) return;
    if (MultipleSeamTicked() && !ValidatePIMOInputs()) return;
    Accepted = true;
    emit descriptionRequested();
    close();
}

void ParmDialogFrame::cmdCancel_Click() { close(); }

void ParmDialogFrame::cmdHelp_Click() {
    messages_.ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help",
                          mb::Exclamation, std::string("Help"));
}

void ParmDialogFrame::cmdCopyClip_Click() {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setPixmap(grab());
    messages_.ShowMessage("Screenshot of dialog copied to clipboard", mb::OKOnly, messages_.MessageTitle);
}

void ParmDialogFrame::ReportFailure(const ValidationFailure& failure) {
    std::string title;
    switch (failure.title) {
        case TitleKind::RangeError: title = messages_.TitleRangeError; break;
        case TitleKind::LogicError: title = messages_.TitleLogicError; break;
        case TitleKind::InvalidChar: title = messages_.TitleInvalidChar; break;
    }
    messages_.ShowMessage(failure.message, mb::Critical, title);
    tabs_->setCurrentIndex(failure.tab);
    QWidget* field = Control(QString::fromStdString(failure.control), failure.index);
    if (field && field->isEnabled() && field->isVisibleTo(this)) field->setFocus(Qt::OtherFocusReason);
}

void ParmDialogFrame::ShowCaseHistoryWarning(const std::string& prompt) {
    messages_.ShowMessage(prompt, mb::OKOnly, std::string());
    WarningShown = true;
    timer_->start();
}

void ParmDialogFrame::SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(this); }

bool ParmDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // After a mouse click places the caret; select once the click is handled.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            box->selectAll();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ParmDialogFrame::OnTabChanged(int index) {
    if (index >= 0 && index < 4) tabs_->setProperty("HelpContextID", HelpTopicTabs[index]);
    TabSelected(index);
}

bool ParmDialogFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) planCaller_ = identity_.planCaller;
    return QWidget::event(event);
}

bool ParmDialogFrame::CloseRequest() {
    if (UsesBatchMode() && BatchMode != 0) return true;
    const bool changed = InputsChanged();
    if (changed && settings_.options.IssueWarningCancel == 1 && !Accepted) {
        const int answer = messages_.ShowMessage("Changes in Input Data will be discarded. Proceed?", mb::YesNo,
                                                 std::string());
        if (answer != mb::AnsYes) return false;
    }
    return true;
}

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
    messages_.History().LogHistory(ParametersSaved ? "Project Parameters Modified"
                                                   : "Project Parameters Not Modified");
    if (ParmFormCaller == "frmMain") {
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
            main->setEnabled(true);
            main->activateWindow();
            main->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    emit unloaded();
}

void ParmDialogFrame::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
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

}  // namespace kesp
