/*
 * Shows a grid table as a coloured schematic section in a modal dialog. The dialog offers a full
 * or detail view, a font zoom, and floating title labels. LayoutGridModel reads codes and colours
 * straight from the LayoutGridTable member, which ChooseView fills before each model reset. Column
 * width and row height follow the table font, so every zoom and fill reapplies them. The
 * critical-edge arrow and label depend on which columns are visible. Scrolling, resizing, zooming
 * and refilling all go through MarkCriticalColumn, which updates the model's arrow flag and then
 * moves the labels.
 */
#include "plan/LayoutGridWindow.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/messages.h"
#include "platform/Drawing.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowPlacement.h"
#include "forms/help_topics.h"

namespace kesp {

namespace {

constexpr int ZoomStart = 6;
// Pixels a table row keeps above and below its text line where the screen has room for them.
constexpr int DefaultRowPadding = 2;

// Rounds to the nearest pixel at 1440 twips per inch, and never gives less than one. For example,
// 500 twips at 96 dpi gives (48000 + 720) / 1440 = 33.
int TwipsToPixels(const QWidget& w, int twips) { return std::max(1, (twips * w.logicalDpiX() + 720) / 1440); }

// The table's size until the first zoom: the zoom's start, or the desktop's small font when that
// is larger, so that the cell codes can be read.
int OpeningFontSize(const QWidget& w) {
    const QFont small = SmallTextFont();
    // A font sized in pixels reports a point size of -1, so its points are worked out from the
    // pixel size and the vertical dpi. For example, 10 px at 96 dpi is 7.5 points.
    const double points = small.pointSizeF() > 0 ? small.pointSizeF() : SmallTextPixels() * 72.0 / w.logicalDpiY();
    // The value is rounded up to whole points and never falls below ZoomStart. A 7.5-point small
    // font opens the table at 8 points; a 5-point one opens it at 6.
    return std::max(ZoomStart, static_cast<int>(std::ceil(points)));
}

QLabel* MakeTitleLabel(QWidget* parent, const char* name, const char* text, const char* color) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QString("QLabel { color: %1; background-color: white; }").arg(color));
    l->adjustSize();
    // The label lies over the table, so it lets clicks through to the cells beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

LayoutGridModel::LayoutGridModel(const LayoutGridTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int LayoutGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.Rows(); }

int LayoutGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.Columns(); }

QVariant LayoutGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(table_.Text(index.row(), index.column()));
        // The colours depend on whether the arrow is shown, so toggling arrowShown_ changes only
        // the background and foreground the view asks for.
        case Qt::BackgroundRole: return ColorFromBgr(table_.Colors(index.row(), index.column(), arrowShown_).back);
        case Qt::ForegroundRole: return ColorFromBgr(table_.Colors(index.row(), index.column(), arrowShown_).fore);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
    }
}

void LayoutGridModel::Reload() {
    beginResetModel();
    // The flag is cleared inside the reset, so a freshly filled table starts without the arrow and
    // the view reads every cell again. MarkCriticalColumn sets it again afterwards.
    arrowShown_ = false;
    endResetModel();
}

void LayoutGridModel::SetArrowShown(bool shown) {
    // Returning early when nothing changes keeps scroll and resize events from repainting the
    // cells each time.
    if (shown == arrowShown_) return;
    arrowShown_ = shown;
    const int row = table_.Band().ArrowRow();
    const int m = table_.MarkedColumn();
    // Only the two cells on the arrow row beside the marked column change colour with the flag. A
    // neighbour that falls outside the columns is skipped; for marked column 0, only column 1 is
    // refreshed.
    for (int c : {m - 1, m + 1})
        if (c >= 0 && c < table_.Columns()) emit dataChanged(index(row, c), index(row, c), {Qt::BackgroundRole});
}

LayoutGridWindow::LayoutGridWindow(const Zub2DGrid& grid, const GridColors& colors, Messages& messages, QWidget* parent)
    : QDialog(parent), grid_(grid), messages_(messages), table_(grid_, colors) {
    setObjectName("frmGrid");
    setWindowTitle("Display Grid");
    InstallHelpKey(*this, messages_, help_context::LayoutGrid);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);

    auto* frame = new QGroupBox("Options", this);
    frame->setObjectName("Frame1");
    auto* full = new QRadioButton("Full Grid", frame);
    full->setObjectName("optGrid_0");
    auto* detail = new QRadioButton("Detail Grid", frame);
    detail->setObjectName("optGrid_1");
    optGrid_ = new OptionGroup(this);
    optGrid_->setObjectName("optGrid");
    optGrid_->AddButton(full, 0);
    optGrid_->AddButton(detail, 1);
    auto* Label13 = new QLabel("Zoom", frame);
    Label13->setObjectName("Label13");
    zoom_ = new QScrollBar(Qt::Horizontal, frame);
    zoom_->setObjectName("zoom");
    // The bar sets the table's point size directly, from 1 to 36. The page step moves it two
    // points at a time.
    zoom_->setRange(1, 36);
    zoom_->setPageStep(2);
    zoom_->setValue(ZoomStart);
    zoom_->setMinimumWidth(160);
    Label1_ = new QLabel(frame);
    Label1_->setObjectName("Label1");
    // Leaves room for three digits, so the layout does not shift as the size shown changes.
    Label1_->setMinimumWidth(fontMetrics().horizontalAdvance("000"));
    auto* frameLay = new QHBoxLayout(frame);
    frameLay->addWidget(full);
    frameLay->addWidget(detail);
    frameLay->addSpacing(24);
    frameLay->addWidget(Label13);
    frameLay->addWidget(zoom_);
    frameLay->addWidget(Label1_);
    frameLay->addStretch(1);

    auto* cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setDefault(true);
    // Close is the default button, and it closes the dialog through reject.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

    vsFlexArray1_ = new QTableView(this);
    vsFlexArray1_->setObjectName("vsFlexArray1");
    model_ = new LayoutGridModel(table_, vsFlexArray1_);
    vsFlexArray1_->setModel(model_);
    vsFlexArray1_->horizontalHeader()->hide();
    vsFlexArray1_->verticalHeader()->hide();
    vsFlexArray1_->horizontalHeader()->setMinimumSectionSize(1);
    vsFlexArray1_->verticalHeader()->setMinimumSectionSize(1);
    vsFlexArray1_->setShowGrid(true);
    vsFlexArray1_->setSelectionMode(QAbstractItemView::SingleSelection);
    vsFlexArray1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsFlexArray1_->setTabKeyNavigation(false);  // Tab goes on to the buttons
    vsFlexArray1_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A very small window keeps the table 500 twips wide and 100 twips high.
    vsFlexArray1_->setMinimumSize(TwipsToPixels(*this, 500), TwipsToPixels(*this, 100));
    QFont tableFont = vsFlexArray1_->font();
    tableFont.setPointSize(OpeningFontSize(*this));
    vsFlexArray1_->setFont(tableFont);

    // The labels lie over the table, not in its scrolled area.
    lblOverburden_ = MakeTitleLabel(vsFlexArray1_, "lblOverburden", "Overburden (not to scale)", "#ff0000");
    lblInterBurden_ = MakeTitleLabel(vsFlexArray1_, "lblInterBurden", "Interburden (not to scale)", "#ff0000");
    lblCritical_ = MakeTitleLabel(vsFlexArray1_, "lblCritical", "Critical Pillar Edge", "#00ffff");
    // Stays hidden until MarkCriticalColumn finds the arrow shown.
    lblCritical_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addWidget(cmdClose, 0, Qt::AlignTop);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(vsFlexArray1_, 1);
    // Sets the starting size; FitSectionInView then replaces only the height.
    resize(TwipsToPixels(*this, 9645), TwipsToPixels(*this, 6450));
    FitSectionInView();

    vsFlexArray1_->viewport()->installEventFilter(this);
    connect(optGrid_, &OptionGroup::clicked, this, [this](int index) { ChooseView(static_cast<GridView>(index)); });
    connect(zoom_, &QScrollBar::valueChanged, this, [this](int v) { Zoom(v); });
    connect(vsFlexArray1_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Repositions the arrow and labels as columns scroll in and out. The guard ignores scroll
        // changes that happen while PlaceGridLabels is moving the labels.
        if (!labelsBusy_) MarkCriticalColumn();
    });

    // Load.
    labelsBusy_ = false;
    // Selects the Full option through the option group.
    SetArrayIndex(*optGrid_, static_cast<int>(GridView::Full), messages_);
    // Shows the table's opening font size, which may be larger than the zoom bar's starting value.
    Label1_->setText(QString::number(FontSize()));
    CenterOnOwner(*this, parent);
}

int LayoutGridWindow::FontSize() const { return vsFlexArray1_->font().pointSize(); }

void LayoutGridWindow::ChooseView(GridView view) {
    // Shows a wait cursor over the fill and the reset, which can take a while on a large grid.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table_.Fill(view, &messages_.History());
    DoFillArray();
    QApplication::restoreOverrideCursor();
    // Runs after the reset and the width change, because the visible column range depends on them.
    MarkCriticalColumn();
}

void LayoutGridWindow::DoFillArray() {
    // Repainting is held off during the reset and the resize, so the view paints once with the
    // final sizes.
    vsFlexArray1_->setUpdatesEnabled(false);
    model_->Reload();
    ApplyColumnWidth();
    vsFlexArray1_->setUpdatesEnabled(true);
    // Makes the cell at row 1, column 1 current, but only when there are at least two rows and two
    // columns.
    if (model_->rowCount() > 1 && model_->columnCount() > 1) vsFlexArray1_->setCurrentIndex(model_->index(1, 1));
}

int LayoutGridWindow::DoCalcColWidth() const { return ColumnWidthTwips(table_.Cells(), FontSize()); }

void LayoutGridWindow::ApplyColumnWidth() {
    vsFlexArray1_->horizontalHeader()->setDefaultSectionSize(TwipsToPixels(*this, DoCalcColWidth()));
    // Each row is the font's line height plus the padding FitSectionInView chose, so zooming keeps
    // the same padding in pixels.
    vsFlexArray1_->verticalHeader()->setDefaultSectionSize(QFontMetrics(vsFlexArray1_->font()).height() +
                                                           rowPadding_);
}

void LayoutGridWindow::FitSectionInView() {
    // Everything but the rows: the options, the margins, the table's frame and its scroll bar
    // (counted even when the columns fit: the room it leaves is little).
    layout()->activate();
    // The layout is activated first so that the heights are the real, laid-out ones.
    const int chrome = height() - vsFlexArray1_->height() + 2 * vsFlexArray1_->frameWidth() +
                       vsFlexArray1_->horizontalScrollBar()->sizeHint().height();
    // The screen of the results window the grid opens over, less the window's own frame.
    const QWidget& anchor = parentWidget() ? *parentWidget()->window() : *this;
    // The difference between the framed height and the client height is the window decoration,
    // which the screen must also hold.
    const int frame = FramedGeometry(*this, &anchor).height() - height();
    const int room = AvailableArea(anchor).height() - frame;
    const int line = QFontMetrics(vsFlexArray1_->font()).height();
    // OpeningGridSize picks the row height and window height from the line height, the preferred
    // padding, the chrome, the current height and the room available.
    const GridOpening opening = OpeningGridSize(line, DefaultRowPadding, chrome, height(), room);
    // The padding is kept so that later zooms rebuild rows with the same extra pixels.
    // ApplyColumnWidth then applies the new row height.
    rowPadding_ = opening.rowHeight - line;
    resize(width(), opening.windowHeight);
    ApplyColumnWidth();
}

void LayoutGridWindow::Zoom(int size) {
    QFont f = vsFlexArray1_->font();
    f.setPointSize(size);
    vsFlexArray1_->setFont(f);
    Label1_->setText(QString::number(size));
    ApplyColumnWidth();
    vsFlexArray1_->viewport()->update();
    // A new font changes column widths, and with them which columns are visible, so the arrow and
    // labels are placed again.
    MarkCriticalColumn();
}

// columnAt returns -1 when the table has no columns, so the result is clamped to 0.
int LayoutGridWindow::LeftmostVisibleColumn() const { return std::max(0, vsFlexArray1_->columnAt(0)); }

int LayoutGridWindow::RightmostVisibleColumn() const {
    const int c = vsFlexArray1_->columnAt(vsFlexArray1_->viewport()->width() - 1);
    // A viewport wider than all the columns hits no column, so the last column stands in. This
    // gives -1 when there are no columns.
    return c >= 0 ? c : model_->columnCount() - 1;
}

QPoint LayoutGridWindow::CellCorner(int row, int column) const {
    const QRect r = vsFlexArray1_->visualRect(model_->index(row, column));
    // visualRect is in viewport coordinates; adding the viewport's offset gives coordinates in the
    // table view, where the labels live.
    return vsFlexArray1_->viewport()->geometry().topLeft() + r.topLeft();
}

void LayoutGridWindow::MarkCriticalColumn() {
    const bool shown = table_.MarkedColumnShown() &&
                       CriticalMarkShown(table_.MarkedColumn(), LeftmostVisibleColumn(), RightmostVisibleColumn());
    model_->SetArrowShown(shown);
    PlaceGridLabels();
}

void LayoutGridWindow::PlaceGridLabels() {
    // Set while the labels move, so scroll and resize notifications raised meanwhile do not call
    // back into MarkCriticalColumn.
    labelsBusy_ = true;
    lblOverburden_->move(vsFlexArray1_->viewport()->geometry().topLeft());
    // The leftmost column may be partly scrolled out: the label starts at the table's left edge.
    QPoint inter = CellCorner(InterburdenTopRow, LeftmostVisibleColumn());
    // Clamped so the label does not start left of the viewport when the leftmost column is partly
    // scrolled off.
    inter.setX(std::max(inter.x(), vsFlexArray1_->viewport()->geometry().left()));
    lblInterBurden_->move(inter);
    lblOverburden_->raise();
    lblInterBurden_->raise();
    if (model_->ArrowShown()) {
        // Placed at the corner of the band's top row, in the column just right of the marked one.
        lblCritical_->move(CellCorner(table_.Band().top, table_.MarkedColumn() + 1));
        lblCritical_->show();
        lblCritical_->raise();  // over the interburden label where the two meet
    } else {
        lblCritical_->hide();
    }
    labelsBusy_ = false;
}

bool LayoutGridWindow::eventFilter(QObject* watched, QEvent* e) {
    // The visible columns change with the table's size.
    if (watched == vsFlexArray1_->viewport() && e->type() == QEvent::Resize && !labelsBusy_) MarkCriticalColumn();
    return QDialog::eventFilter(watched, e);
}

}  // namespace kesp
