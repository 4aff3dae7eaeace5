#include "results/ResultsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/print_output.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowPlacement.h"
#include "plan/PlanWindow.h"
#include "plan/LayoutGridWindow.h"
#include "results/CriticalInterburdenPlot.h"
#include "results/EngineFileViewer.h"
#include "forms/help_topics.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The graph list. A key that moves to another item, or Space or Enter on an item, chooses it as a
// click does.
class GraphList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
            if (!currentItem() && count() > 0) setCurrentRow(0);
            event->accept();
            if (QListWidgetItem* item = currentItem()) {
                item->setSelected(true);
                if (chosen) chosen();
            }
            return;
        }
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && currentItem() && chosen) chosen();
    }
};

// The results window and its plot side by side or one above the other, both frames counted
// and inside the screen's available area; the plot drawn smaller where the screen has no room
// for it at full size. A frame the window manager has not finished is not counted: the plot's,
// before it is framed, is taken to be the results window's kind (both are dialogs of this
// program), and either, failing that, another framed window's.
void PlaceResultsAndPlot(QWidget& window, CriticalInterburdenPlot& plot, const FrameReader& read) {
    // A centring of the results window still waiting for its frame would move it back.
    CancelPlacement(window);
    const FrameMargins windowMargins = CountedMargins(window, nullptr, read);
    const FrameMargins plotMargins = CountedMargins(plot, &window, read);
    const ScreenRect area = ToScreenRect(AvailableArea(window));
    const QSize shown = plot.ShownSize();
    const QSize full = plot.Picture().size();
    const int fixedWidth = plot.width() - shown.width() + plotMargins.left + plotMargins.right;
    const int fixedHeight = plot.height() - shown.height() + plotMargins.top + plotMargins.bottom;
    const PlotPlacement p =
        PlaceWithPlot(area, AddMargins(ToScreenRect(window.geometry()), windowMargins),
                      {fixedWidth + full.width(), fixedHeight + full.height(), fixedWidth, fixedHeight});
    plot.SetScale(p.scale);
    MoveClientTo(window, ClientSpot(area, p.window, windowMargins));
    MoveClientTo(plot, ClientSpot(area, {p.plot.left, p.plot.top}, plotMargins));
}

QString FromCrLf(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// View Plots: the plan of the run over the disabled results window.
PlanWindow* ViewResultsPlots(PlanMethod method, PlanSources sources, QWidget& resultsWindow) {
    auto* window = new PlanWindow(PlanTarget::ResultsWindow, method, sources, &resultsWindow, &resultsWindow);
    window->show();
    return window;
}

}  // namespace

ResultsWindow::ResultsWindow(ResultsMethod method, Project& project, Settings& settings, Messages& messages,
                             ResultsPrinting& printing, QWidget* ownerForm, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent),
      method_(method),
      project_(project),
      settings_(settings),
      messages_(messages),
      printing_(printing),
      ownerForm_(ownerForm),
      mainWindow_(mainWindow) {
    const bool torva = method == ResultsMethod::TORVA;
    setObjectName(torva ? "frmResTxtPltTORVA" : "frmResTxtPltGAFE");
    setWindowTitle(torva ? "Calculation Results" : "Calculate stability factors");

    RichTextBox1_ = new QPlainTextEdit(this);
    RichTextBox1_->setObjectName("RichTextBox1");
    RichTextBox1_->setReadOnly(true);
    RichTextBox1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(9);
    RichTextBox1_->setFont(mono);
    RichTextBox1_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(82, 'x')), 420);

    cmdPrev_ = MakeButton(this, "Command5", "P&revious Page");
    cmdNext_ = MakeButton(this, "Command4", "&Next Page");
    auto* cmdPrintPage = MakeButton(this, "cmdPrintPage", "&Print Page");
    auto* cmdPrintAll = MakeButton(this, "cmdPrintAll", "Print &All");
    auto* cmdCopy = MakeButton(this, "Command2", "&Copy Page");
    auto* cmdCopyAll = MakeButton(this, "Command7", "Cop&y All");
    auto* cmdHelp = MakeButton(this, "Command8", "Help");
    auto* cmdOK = MakeButton(this, torva ? "cmdOK" : "Command1", "OK");
    auto* cmdZub = cmdZub_ = MakeButton(this, "cmdZub2DRes", "Zub2D Output");
    auto* cmdGrid = cmdGrid_ = MakeButton(this, "cmdViewGrid", "View Grid");
    auto* cmdCrit = cmdCrit_ = MakeButton(this, "cmdViewRes", "View Critical Interburden");
    auto* cmdPlots = MakeButton(this, "Command9", "&View Plots");
    auto* cmdGraph = cmdGraph_ = MakeButton(this, "cmdGraph", "Generate Graphs");
    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");

    auto* graphList = new GraphList(this);
    graphList->chosen = [this] { GraphClicked(); };
    lstGraphs_ = graphList;
    lstGraphs_->setObjectName("lstGraphs");
    lstGraphs_->setStyleSheet("QListWidget { background-color: rgb(255, 255, 192); }");
    lstGraphs_->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(cmdPrev_);
    side->addWidget(cmdNext_);
    side->addSpacing(12);
    side->addWidget(cmdPrintPage);
    side->addWidget(cmdPrintAll);
    side->addSpacing(12);
    side->addWidget(cmdCopy);
    side->addWidget(cmdCopyAll);
    side->addStretch(1);
    side->addWidget(cmdHelp);

    // The graph list is no part of the layout: it opens over the lower right of the report, so
    // that the window keeps its size (and the windows placed around it stay clear of it).
    auto* left = new QVBoxLayout;
    left->addWidget(RichTextBox1_, 1);
    RichTextBox1_->installEventFilter(this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1_);
    bottom->addWidget(cmdZub);
    bottom->addWidget(cmdGrid);
    bottom->addWidget(cmdCrit);
    bottom->addStretch(1);
    bottom->addWidget(cmdPlots);
    bottom->addWidget(cmdGraph);
    bottom->addWidget(cmdOK);

    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_, torva ? help_context::TorvaResults : help_context::GafeResults);

    connect(cmdNext_, &QPushButton::clicked, this, &ResultsWindow::NextPage);
    connect(cmdPrev_, &QPushButton::clicked, this, &ResultsWindow::PreviousPage);
    connect(cmdCopy, &QPushButton::clicked, this, &ResultsWindow::CopyPage);
    connect(cmdCopyAll, &QPushButton::clicked, this, &ResultsWindow::CopyAll);
    connect(cmdPrintPage, &QPushButton::clicked, this, &ResultsWindow::PrintPage);
    connect(cmdPrintAll, &QPushButton::clicked, this, &ResultsWindow::PrintAll);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdPlots, &QPushButton::clicked, this, &ResultsWindow::ViewPlots);
    connect(cmdGraph, &QPushButton::clicked, this, [this] {
        PlaceGraphList();
        lstGraphs_->setVisible(!lstGraphs_->isVisible());
        lstGraphs_->raise();
    });
    connect(cmdGrid, &QPushButton::clicked, this, &ResultsWindow::ViewGrid);
    connect(cmdZub, &QPushButton::clicked, this, &ResultsWindow::ViewEngineFiles);
    connect(cmdCrit, &QPushButton::clicked, this, &ResultsWindow::ViewCriticalInterburden);
    connect(lstGraphs_, &QListWidget::itemClicked, this, [this] { GraphClicked(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });

    // Load steps. Disabling the main window disables the windows it parents, this one too when
    // the main window was enabled: this window stays usable.
    if (torva && mainWindow_) mainWindow_->setEnabled(false);
    setEnabled(true);
    if (!torva && ownerForm_) ownerForm_->setEnabled(false);

    std::int16_t multi, advanced, loading = 0, prev;
    if (torva) {
        multi = project_.work.WorkTORVA.MultiSeam;
        advanced = project_.work.WorkTORVA.Advanced;
        loading = project_.work.WorkTORVA.LoadingCondition;
        prev = project_.work.WorkPIMO1.PrevMining;
    } else {
        multi = project_.work.WorkGAFE.MultiSeam;
        advanced = project_.work.WorkGAFE.Advanced;
        prev = project_.work.WorkPIMO2.PrevMining;
    }

    currentPage_ = 0;
    NextPage();

    cmdZub->setVisible(multi == 1 && settings_.options.Zub2DViewOutput == 1);
    for (const auto& item : GraphListItems(method_, {advanced, loading, multi, prev})) {
        auto* li = new QListWidgetItem(QString::fromStdString(item.text), lstGraphs_);
        li->setData(Qt::UserRole, item.code);
    }
    if (multi == 0) {
        cmdGrid->hide();
        cmdCrit->hide();
    }
    // Windows that come with the plan, graph and multiple-seam tools; the layout grid and the
    // engine files once the run has handed them over.
    UpdateRunButtons();
    cmdCrit->setEnabled(false);
    cmdGraph->setEnabled(false);  // until a sweep is given
    cmdOK->setDefault(false);
    cmdPlots->setDefault(true);

    messages_.History().LogHistory("Results displayed");
    CenterForm(*this);
}

ResultsWindow::~ResultsWindow() {
    // The graph window has no owner; it goes with the results window that opened it.
    if (graph_) delete graph_.data();
}

void ResultsWindow::SetParametricGraph(std::function<void(int, ResultsWindow&)> sweep) {
    sweep_ = std::move(sweep);
    cmdGraph_->setEnabled(static_cast<bool>(sweep_));
    if (!sweep_) lstGraphs_->hide();
}

GraphWindow* ResultsWindow::ShowGraphWindow(int code, const GraphTable& table) {
    // A reused window must draw the same table: the run controller's, which lives as long as the
    // dialog's run session and so longer than this window.
    if (graph_ && &graph_->Table() != &table) delete graph_.data();
    if (!graph_)
        graph_ =
            new GraphWindow(method_, table, project_, settings_, messages_, graphServices_, mainWindow_, ownerForm_);
    graph_->GraphInit(static_cast<std::int16_t>(code));
    graph_->DrawCurve();
    graph_->show();
    graph_->raise();
    graph_->activateWindow();
    return graph_;
}

void ResultsWindow::SetRunViewServices(const GridColors* colors, FileViewerLauncher* launcher) {
    gridColors_ = colors;
    launcher_ = launcher;
    UpdateRunButtons();
}

void ResultsWindow::SetMultiSeamRun(const Zub2DGrid& grid, const Zub2DFileSet& files) {
    runGrid_ = grid;
    runFiles_ = files;
    UpdateRunButtons();
}

void ResultsWindow::UpdateRunButtons() {
    cmdGrid_->setEnabled(runGrid_.has_value() && gridColors_ != nullptr);
    cmdZub_->setEnabled(runGrid_.has_value() && launcher_ != nullptr);
}

void ResultsWindow::SetResultsWindowBusy(bool busy) {
    if (busy) setCursor(Qt::WaitCursor);
    else unsetCursor();
    setEnabled(!busy);
}

void ResultsWindow::ShowGraph(GraphCode code, const GraphTable& table) {
    if (graphDisplay_) graphDisplay_(code, table);
    else ShowGraphWindow(static_cast<int>(code), table);
}

void ResultsWindow::ResetMainWindowPointer() {
    if (mainWindow_) mainWindow_->unsetCursor();
}

void ResultsWindow::SetCriticalInterburdenRun(const MultiSeamRunState* run, std::string dataFolder,
                                              FileDialogService* files) {
    critRun_ = run;
    dataFolder_ = std::move(dataFolder);
    files_ = files;
    cmdCrit_->setEnabled(critRun_ != nullptr);
}

void ResultsWindow::ViewCriticalInterburden() {
    if (!critRun_) return;
    if (!critPlot_) {
        auto* plot = new CriticalInterburdenPlot(CritPlotInputsOf(*critRun_, project_),
                                                 {messages_, printing_, files_, dataFolder_}, this);
        plot->setAttribute(Qt::WA_DeleteOnClose);
        critPlot_ = plot;
        critPlacer_ = new PairPlacer(
            *this, *plot, [this, plot] { PlaceResultsAndPlot(*this, *plot, readFrame_); },
            [this](const QWidget& w) { return readFrame_(w); });
    }
    // Placed before it is shown, from the frames as they are now, and again as the window
    // manager frames and moves the pair.
    critPlacer_->PlaceNow();
    critPlot_->show();
    critPlot_->raise();
    critPlot_->activateWindow();
}

CriticalInterburdenPlot* ResultsWindow::CriticalInterburdenWindow() const { return critPlot_; }

void ResultsWindow::ViewGrid() {
    if (!runGrid_ || !gridColors_) return;
    LayoutGridWindow grid(*runGrid_, *gridColors_, messages_, this);
    grid.exec();
}

void ResultsWindow::ViewEngineFiles() {
    if (!runGrid_ || !launcher_) return;
    EngineFileViewer viewer(runFiles_, settings_, messages_, *launcher_, this);
    viewer.exec();
}

void ResultsWindow::Loadbuffer() {
    const int page = std::clamp(currentPage_, 0, OutBufPages - 1);
    RichTextBox1_->setPlainText(FromCrLf(project_.OutBuf[page]));
    RichTextBox1_->setEnabled(true);
    RichTextBox1_->setReadOnly(true);
}

void ResultsWindow::UpdatePaging() {
    Label1_->setText(QString::number(currentPage_));
    cmdPrev_->setEnabled(currentPage_ != 0);
    cmdNext_->setEnabled(currentPage_ < project_.OutBufLast);
}

void ResultsWindow::NextPage() {
    if (currentPage_ < project_.OutBufLast) {
        ++currentPage_;
        Loadbuffer();
    }
    UpdatePaging();
    cmdPrev_->setEnabled(true);
}

void ResultsWindow::PreviousPage() {
    if (currentPage_ > 0) {
        --currentPage_;
        Loadbuffer();
    }
    UpdatePaging();
    cmdNext_->setEnabled(true);
    cmdPrev_->setEnabled(currentPage_ != 0);
}

void ResultsWindow::CopyPage() {
    auto* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(project_.OutBuf[std::clamp(currentPage_, 0, OutBufPages - 1)]));
    messages_.History().LogHistory(CopyPageHistoryLine(currentPage_));
}

void ResultsWindow::CopyAll() {
    auto* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(JoinPages(project_.OutBuf, 0, project_.OutBufLast)));
    messages_.History().LogHistory("Output copied to clipboard");
}

void ResultsWindow::PrintPage() { PrintRange(currentPage_, currentPage_, "Current page printed"); }

void ResultsWindow::PrintAll() { PrintRange(0, project_.OutBufLast, "All pages printed"); }

void ResultsWindow::PrintRange(int first, int last, const char* doneLine) {
    if (PrintDialogCancelled(printing_.PrinterSetupDialog(this))) return;
    if (!PrintPages(first, last)) return;
    if (!printCancelled_) {
        messages_.History().LogHistory(doneLine);
        if (!printedTo_.empty()) messages_.History().LogHistory(PrintedToText(printedTo_));
        Loadbuffer();
    }
}

bool ResultsWindow::PrintDialogCancelled(bool accepted) {
    // Cancel in a printer dialog is reported as the dialog's cancel error.
    printCancelled_ = !accepted && messages_.HandleError(32755, "Cancel was selected.", true) == ErrorAction::Cancelled;
    if (printCancelled_) messages_.History().LogHistory("Printing aborted");
    return printCancelled_;
}

bool ResultsWindow::PrintPages(int first, int last) {
    printedTo_.clear();
    if (PrintDialogCancelled(printing_.PrintDialog(this))) return true;
    for (;;) {
        try {
            printedTo_ = printing_.PrintText(JoinPages(project_.OutBuf, first, last));
            return true;
        } catch (const RuntimeError& e) {
            QApplication::restoreOverrideCursor();
            const auto action = messages_.HandleError(e, true);
            if (action == ErrorAction::Retry) continue;
            if (action == ErrorAction::ResumeNext) return true;
            if (action == ErrorAction::Cancelled) {
                printCancelled_ = true;
                return true;
            }
            return false;
        }
    }
}

void ResultsWindow::ViewPlots() {
    // The GAFE window keeps the leading fields of the working record until it is active again.
    returningFromPlots_ = true;
    if (method_ == ResultsMethod::GAFE) SavedGafeInput_ = SaveGafeInput(project_.work.WorkGAFE);
    if (plotsShown_) plotsShown_();
    const PlanMethod method = method_ == ResultsMethod::TORVA ? PlanMethod::TORVA : PlanMethod::GAFE;
    ViewResultsPlots(method, {project_, settings_, messages_, &printing_, pillar_}, *this);
}

void ResultsWindow::GraphClicked() {
    auto* item = lstGraphs_->currentItem();
    if (!item || !sweep_) return;
    // The sweep's messages belong to this window.
    MessageOwner owner(messages_, this);
    sweep_(item->data(Qt::UserRole).toInt(), *this);
    lstGraphs_->hide();
}

void ResultsWindow::PlaceGraphList() {
    // Its bottom and right edges on the report's, as wide as its longest entry and at least the
    // larger part of the report, as high as its entries; never larger than the report.
    const QRect box = RichTextBox1_->geometry();
    const int frame = 2 * lstGraphs_->frameWidth();
    const int rows = lstGraphs_->count() * lstGraphs_->sizeHintForRow(0) + frame;
    const int height = std::min(box.height(), rows);
    const int scroll = rows > height ? lstGraphs_->verticalScrollBar()->sizeHint().width() : 0;
    constexpr int ListShareOfReport = 55;  // per cent of the report's width
    const int width = std::min(
        box.width(), std::max(box.width() * ListShareOfReport / 100, lstGraphs_->sizeHintForColumn(0) + frame + scroll));
    lstGraphs_->setGeometry(box.right() + 1 - width, box.bottom() + 1 - height, width, height);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichTextBox1_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        PlaceGraphList();
    return QDialog::eventFilter(watched, event);
}

void ResultsWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (cmdNext_->isEnabled()) cmdNext_->setFocus();
    // Whatever changed the run's inputs while the plan view was open is undone for them.
    if (method_ == ResultsMethod::GAFE && returningFromPlots_) {
        RestoreGafeInput(project_.work.WorkGAFE, SavedGafeInput_);
        returningFromPlots_ = false;
    }
}

void ResultsWindow::done(int r) {
    // Every way out (OK, Esc, the close box) ends here: the dialog that started the run is
    // given back.
    const QPointer<QWidget> owner = ownerForm_;
    if (critPlot_) critPlot_->close();
    QDialog::done(r);
    if (owner) {
        owner->setEnabled(true);
        owner->unsetCursor();
        owner->raise();
        owner->activateWindow();
        // The keyboard goes on in the dialog, at its first control.
        if (!FocusFirstControl(*owner)) owner->setFocus();
    }
    if (graph_) graph_->close();
}

}  // namespace kesp
