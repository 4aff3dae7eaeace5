/*
 * A modal dialog edits the grid code colours in a table where each code's cell is painted with its
 * background and foreground. Picked colours go into the working copy table_ and are repainted from
 * it. The Default Set and Black & White buttons rewrite the caller's record and reload the table
 * from it. A mouse release or a text key on the table opens the injected ColorPicker for the
 * selected block. done copies the cells' colours back into the record only when OK closed the
 * dialog.
 */
#include "plan/GridColorsDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "forms/results_logic.h"
#include "platform/Drawing.h"
#include "widgets/FormHelpers.h"
#include "forms/help_topics.h"

namespace kesp {

// Cancelling the system colour dialog gives nullopt. Colours stay BGR integers outside this picker
// and are converted on the way in and out.
ColorPicker SystemColorPicker() {
    return [](std::uint32_t initial, QWidget* parent) -> std::optional<std::uint32_t> {
        const QColor c = QColorDialog::getColor(ColorFromBgr(initial), parent);
        if (!c.isValid()) return std::nullopt;
        return BgrFromColor(c);
    };
}

GridColorsDialog::GridColorsDialog(GridColors& colors, Messages& messages, ColorPicker picker, QWidget* parent)
    : QDialog(parent), colors_(colors), messages_(messages), picker_(std::move(picker)), table_(colors) {
    setObjectName("frmGridColors");
    setWindowTitle("Color Assignments");
    InstallHelpKey(*this, messages_, help_context::GridColors);
    setModal(true);

    // Scroll bars are off because FillColorTable sizes the table to fit every cell exactly.
    vsFlexArray1_ = new QTableWidget(ColorTableRows, ColorTableColumns, this);
    vsFlexArray1_->setObjectName("vsFlexArray1");
    vsFlexArray1_->horizontalHeader()->hide();
    vsFlexArray1_->verticalHeader()->hide();
    vsFlexArray1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsFlexArray1_->setTabKeyNavigation(false);  // Tab goes on to the buttons
    vsFlexArray1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    vsFlexArray1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsFlexArray1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Selected cells keep their own colours: the selection shows as a frame only.
    vsFlexArray1_->setStyleSheet(
        "QTableWidget { selection-background-color: transparent; }"
        "QTableWidget::item:selected { border: 2px dashed black; }");
    QFont f = vsFlexArray1_->font();
    f.setPointSize(24);
    vsFlexArray1_->setFont(f);
    // Mouse releases arrive at the viewport and key presses at the table itself, so the filter is
    // installed on both and eventFilter tells them apart.
    vsFlexArray1_->viewport()->installEventFilter(this);
    vsFlexArray1_->installEventFilter(this);

    auto* frame = new QGroupBox("Target", this);
    auto* back = new QRadioButton("Background color", frame);
    back->setObjectName("Option1_0");
    auto* fore = new QRadioButton("Foreground color", frame);
    fore->setObjectName("Option1_1");
    Option1_ = new OptionGroup(this);
    Option1_->setObjectName("Option1");
    Option1_->AddButton(back, 0);
    Option1_->AddButton(fore, 1);
    auto* frameLay = new QVBoxLayout(frame);
    frameLay->addWidget(back);
    frameLay->addWidget(fore);

    auto* cmdDefault = new QPushButton("Default Set", this);
    cmdDefault->setObjectName("Command5");
    auto* cmdBW = new QPushButton("Black && White", this);
    cmdBW->setObjectName("Command4");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command2");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command3");
    // Only OK is left as default, so Enter pressed elsewhere presses OK.
    for (auto* b : {cmdDefault, cmdBW, cancel, help}) b->setAutoDefault(false);

    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdDefault, 0, 0);
    buttons->addWidget(cmdBW, 1, 0);
    buttons->addWidget(ok, 0, 1);
    buttons->addWidget(cancel, 1, 1);
    buttons->addWidget(help, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame);
    bottom->addStretch(1);
    bottom->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(vsFlexArray1_, 0, Qt::AlignHCenter);
    lay->addLayout(bottom);
    MakeFixedDialog(*this);

    // The caller's record itself is reset, then copied into table_ by FillColorTable. Focus goes
    // back to the table so that keys pick colours again.
    connect(cmdDefault, &QPushButton::clicked, this, [this] {
        SetDefaultGridColors(colors_);
        FillColorTable();
        vsFlexArray1_->setFocus();
    });
    connect(cmdBW, &QPushButton::clicked, this, [this] {
        SetBlackAndWhite(colors_);
        FillColorTable();
        vsFlexArray1_->setFocus();
    });
    // accepted_ is set true only here, so closing by Cancel, Esc or the title bar makes done leave
    // the record untouched.
    connect(ok, &QPushButton::clicked, this, [this] {
        accepted_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });

    // Load.
    messages_.History().LogHistory("Loading Grid Colors");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The colour target starts at index 0, the background button.
    SetArrayIndex(*Option1_, 0, messages_);
    accepted_ = false;
    FillColorTable();
    CenterForm(*this);
    QApplication::restoreOverrideCursor();
}

void GridColorsDialog::FillColorTable() {
    table_ = colors_;
    // A cell is the font's height times 22 twips: 528 twips at 24 points, about 35 pixels.
    const int cell = (528 * logicalDpiX() + 720) / 1440;
    vsFlexArray1_->horizontalHeader()->setMinimumSectionSize(1);
    vsFlexArray1_->verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < ColorTableColumns; ++c) vsFlexArray1_->setColumnWidth(c, cell);
    for (int r = 0; r < ColorTableRows; ++r) vsFlexArray1_->setRowHeight(r, cell);
    const int frame = 2 * vsFlexArray1_->frameWidth();
    // The table is fixed to exactly the cells plus both frame edges, so nothing scrolls or is cut
    // off.
    vsFlexArray1_->setFixedSize(ColorTableColumns * cell + frame, ColorTableRows * cell + frame);
    // Entries are numbered from 1. Cells are created on the first fill and reused on later ones.
    for (int i = 1; i <= GridColorEntryCount; ++i) {
        const TableCell at = ColorTableCellOf(i);
        auto* item = vsFlexArray1_->item(at.row, at.column);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            vsFlexArray1_->setItem(at.row, at.column, item);
        }
        const char code = GridCodeOfEntry(i);
        // A zero code leaves its cell without text.
        item->setText(code ? QString(QChar(code)) : QString());
    }
    PaintCells();
    // The last cell is current, so that no code cell is selected.
    vsFlexArray1_->setCurrentCell(ColorTableRows - 1, ColorTableColumns - 1);
}

void GridColorsDialog::PaintCells() {
    for (int i = 1; i <= GridColorEntryCount; ++i) {
        const TableCell at = ColorTableCellOf(i);
        auto* item = vsFlexArray1_->item(at.row, at.column);
        // Entries past GridColorCodeCount, up to GridColorEntryCount, are painted with a
        // default-constructed entry's colours.
        const GridColorEntry e = i <= GridColorCodeCount ? table_.Entries[i] : GridColorEntry{};
        item->setBackground(ColorFromBgr(e.GridBackColor));
        item->setForeground(ColorFromBgr(e.GridForeColor));
    }
}

void GridColorsDialog::PickCellColor() {
    const auto ranges = vsFlexArray1_->selectedRanges();
    // With no current cell (-1), row and column fall back to 0.
    const int curRow = std::max(0, vsFlexArray1_->currentRow());
    const int curCol = std::max(0, vsFlexArray1_->currentColumn());
    CellBlock block{curRow, curCol, curRow, curCol};
    if (!ranges.isEmpty()) {
        const auto& r = ranges.front();
        // Only the first selected range counts, with its corners put in order by BlockBetween.
        block = BlockBetween({r.topRow(), r.leftColumn()}, {r.bottomRow(), r.rightColumn()});
    }
    const auto target = static_cast<ColorTarget>(GetArrayIndex(*Option1_));
    // The picker opens on the current cell's colour, not on that of every cell in the block.
    const int current = ColorTableEntryAt(curRow, curCol);
    const GridColorEntry e = current <= GridColorCodeCount ? table_.Entries[current] : GridColorEntry{};
    const auto chosen = picker_(target == ColorTarget::Background ? e.GridBackColor : e.GridForeColor, this);
    // A cancelled picker leaves the table and selection unchanged.
    if (!chosen) return;
    ApplyColorToBlock(table_, block, target, *chosen);
    PaintCells();
    vsFlexArray1_->clearSelection();
    // The block is selected again after repainting, so it stays framed.
    vsFlexArray1_->setCurrentCell(block.top, block.left);
    vsFlexArray1_->setRangeSelected(QTableWidgetSelectionRange(block.top, block.left, block.bottom, block.right), true);
}

bool GridColorsDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == vsFlexArray1_->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A click, or the end of a drag over a block: the table finishes its selection first.
        QMetaObject::invokeMethod(
            this, [this] { PickCellColor(); }, Qt::QueuedConnection);
        // Returning false lets the table handle the release and finish its selection before the
        // queued pick runs.
        return false;
    }
    if (watched == vsFlexArray1_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Any key that produces text, other than Esc and Tab, opens the picker and is consumed.
        // Keys without text, such as the arrows, still move around the table.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab) {
            PickCellColor();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void GridColorsDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Each time the window becomes active, focus goes to the background radio button.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        if (auto* b = Option1_->Group().button(0)) b->setFocus();
}

void GridColorsDialog::done(int r) {
    if (accepted_) {
        // Read back cell by cell, entries 29 and 30 included.
        for (int i = 1; i <= GridColorEntryCount; ++i) {
            const TableCell at = ColorTableCellOf(i);
            const auto* item = vsFlexArray1_->item(at.row, at.column);
            // Colours are read from the cells' brushes, which PaintCells set from table_, so picks
            // made since the last fill are kept.
            colors_.Entries[i] = {BgrFromColor(item->background().color()), BgrFromColor(item->foreground().color())};
        }
        messages_.History().LogHistory("Grid Colors Modified");
    } else {
        messages_.History().LogHistory("Grid Colors Not Modified");
    }
    QDialog::done(r);
}

}  // namespace kesp
