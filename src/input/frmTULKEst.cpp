/*
 * A modal dialog lets the user pick a roof rating from a coalfield region's rock types. A
 * TulkEstimator built from the exchange record holds the chosen region and row, and the widgets
 * only mirror its state. A region button calls RegionClicked, which tells the estimator, shows
 * only that region's picture, refills the table and updates the rating label. A table row change
 * also goes to the estimator, and the table then re-selects whatever row the estimator reports.
 * The filling_ flag keeps the table's own signals during FillGrid away from the estimator, and
 * done closes the estimator exactly once, however the dialog ends.
 */
#include "input/frmTULKEst.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/records.h"
#include "forms/results_logic.h"
#include "widgets/FormHelpers.h"
#include "forms/help_topics.h"

namespace kesp {

namespace {

// Indexed by region number, in the same order as the location buttons and the pictures, so any
// region passed in must lie in 0..RockRegions-1.
const char* const RegionCaptions[RockRegions] = {
    "Northern Appalachia", "Central Appalachia", "Southern Appalachia", "Illinois Basin", "Utah", "Other Western"};

// The picture of a region: its name over a column of the region's roof rocks, each band as
// thick as its roof rating is high.
class RegionPicture : public QWidget {
public:
    // The object name and "Index" property follow the same scheme as the location buttons, so each
    // picture can be found by its region.
    RegionPicture(int region, QWidget* parent) : QWidget(parent), region_(region) {
        setObjectName("Picture1");
        setProperty("Index", region);
        setMinimumSize(420, 320);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xf4, 0xf1, 0xe8));
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect().adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, RegionCaptions[region_]);
        p.setFont(font());
        const int rows = RockRowCount(region_) - 2;  // without "Unknown" and "Manual Setting"
        const int left = width() / 6;
        const int column = width() / 5;
        double y = 50;
        // The drawable height is the widget height less the 50 pixels above the first band and 20
        // below the last, shared so that ratings averaging 65 fill it exactly. For example, height
        // 320 and 4 rows give 250 / 260, about 0.96 pixel per rating point.
        const double scale = (height() - 70.0) / (rows * 65.0);
        for (int i = 0; i < rows; ++i) {
            // The rating text is parsed as an integer, so each band's height grows with its
            // rating, and the bands stack downward from y = 50.
            const double h = std::stoi(RockTULK(region_, i)) * scale;
            // Each lower band is 20 lighter in every channel, with green and blue kept below red
            // to give a brown tone.
            const int shade = 90 + 20 * i;
            p.setBrush(QColor(shade, shade - 10, shade - 30));
            p.drawRect(QRectF(left, y, column, h));
            p.drawText(QRectF(left + column + 10, y, width() - left - column - 20, h), Qt::AlignVCenter,
                       QString::fromStdString(RockType(region_, i) + "  (" + RockTULK(region_, i) + ")"));
            y += h;
        }
    }

private:
    int region_;
};

}  // namespace

// The estimator is built from the same exchange record the dialog keeps a reference to, so what it
// answers reaches the caller through that record.
frmTULKEst::frmTULKEst(TULKEstimate& exchange, Project& project, Messages& messages, QWidget* owner)
    : QDialog(owner), exchange_(exchange), project_(project), messages_(messages), estimator_(exchange) {
    setObjectName("frmTULKEst");
    setWindowTitle("The Tulkscale (TULK) Estimator for KESP");
    // Its own titles: the boxes of the window below (parameter dialog, options) must not name it.
    messages_.SetMessageTitles(Messages::DescriptionContext);
    InstallHelpKey(*this, messages_, help_context::TulkEstimator);
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* location = new QGroupBox("Coalfield Location", this);
    location->setObjectName("fraLocation");
    auto* lv = new QGridLayout(location);
    auto* group = new QButtonGroup(this);
    // Button ids equal region indexes, so idClicked hands the region straight to RegionClicked.
    for (int r = 0; r < RockRegions; ++r) {
        optLocation_[r] = new QRadioButton(RegionCaptions[r], location);
        optLocation_[r]->setObjectName("optLocation");
        optLocation_[r]->setProperty("Index", r);
        group->addButton(optLocation_[r], r);
        lv->addWidget(optLocation_[r], r, 0, 1, 2);
    }
    txtTULK_ = new QLabel(location);
    txtTULK_->setObjectName("txtTULK");
    txtTULK_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTULK_->setFrameShape(QFrame::Panel);
    txtTULK_->setMinimumWidth(57);
    // The rating label takes the row below the last region button, right-aligned in the second
    // column.
    lv->addWidget(txtTULK_, RockRegions, 1, Qt::AlignRight);
    left->addWidget(location);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setColumnCount(3);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);                          // Tab goes on to the buttons
    grid_->horizontalHeader()->setResizeContentsPrecision(-1);  // every row counts, not only the visible ones
    grid_->setMinimumWidth(260);
    left->addWidget(grid_);

    auto* help = new QPushButton("Help", this);
    help->setObjectName("cmdHelp");
    help->setAutoDefault(false);
    left->addWidget(help, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    left->addLayout(buttons);

    auto* pictures = new QGridLayout;
    // Every picture goes into the same grid cell, stacked on one another; RegionClicked leaves
    // only the current region's picture visible.
    for (int r = 0; r < RockRegions; ++r) {
        Picture1_[r] = new RegionPicture(r, this);
        pictures->addWidget(Picture1_[r], 0, 0);
    }
    layout->addLayout(pictures, 1);

    connect(group, &QButtonGroup::idClicked, this, [this](int r) { RegionClicked(r); });
    // Ignored while FillGrid rebuilds the table, and when no row is current (-1). Otherwise the
    // estimator decides the current row, and the table follows the estimator rather than the
    // click.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (filling_ || row < 0) return;
        estimator_.SelectRow(row);
        grid_->selectRow(estimator_.CurrentRow());
        ShowSelectedTULK();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });

    // The opening region and row; an index the lists do not hold is an internal error.
    if (estimator_.OpenedOutOfRange())
        messages_.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                              messages_.TitleRangeError);
    // Checking a button in code does not emit idClicked, so the first region is shown by calling
    // RegionClicked directly.
    optLocation_[estimator_.Region()]->setChecked(true);
    RegionClicked(estimator_.Region());
    // The size is fixed only after all the widgets exist, and the dialog is centred at that size.
    MakeFixedDialog(*this, QSize(904, 493));
    CenterForm(*this);
}

// The pictures, table and label all follow estimator_.Region() rather than the argument, so they
// match whatever region the estimator settles on.
void frmTULKEst::RegionClicked(int region) {
    estimator_.SelectRegion(region);
    for (int r = 0; r < RockRegions; ++r) Picture1_[r]->setVisible(r == estimator_.Region());
    FillGrid();
    ShowSelectedTULK();
}

// The table is rebuilt with three columns per row: number, rock type and rating text. The
// setCurrentCell call below raises currentCellChanged, which filling_ keeps from reaching the
// estimator.
void frmTULKEst::FillGrid() {
    filling_ = true;
    const int n = estimator_.RowCount();
    grid_->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const std::string cells[3] = {estimator_.RowNumberText(i), estimator_.RowTypeText(i),
                                      estimator_.RowTULKText(i)};
        for (int c = 0; c < 3; ++c) grid_->setItem(i, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
    grid_->setCurrentCell(estimator_.CurrentRow(), 1);
    grid_->selectRow(estimator_.CurrentRow());
    FitColumns();
    filling_ = false;
}

// Every column as wide as its widest entry, and the grid wide enough for all of them beside its
// scroll bar: nothing is cut. The grid only grows, so changing region does not jump the window.
void frmTULKEst::FitColumns() {
    grid_->resizeColumnsToContents();
    // The scroll bar's width is always reserved, whether or not it shows, and both frame edges are
    // counted.
    int needed = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid_->columnCount(); ++c) needed += grid_->columnWidth(c);
    grid_->setMinimumWidth(std::max(grid_->minimumWidth(), needed));
}

void frmTULKEst::ShowSelectedTULK() { txtTULK_->setText(QString::fromStdString(estimator_.ShownTULK())); }

void frmTULKEst::done(int result) {
    // However the window closes: an accepted estimate is answered once.
    if (!closed_) {
        closed_ = true;
        // Close reports whether an estimate was taken; it is told whether the dialog was accepted,
        // and only a taken estimate is noted in the project's history.
        if (estimator_.Close(result == QDialog::Accepted)) NoteTulkEstimateTaken(project_, messages_.History());
    }
    QDialog::done(result);
}

}  // namespace kesp
