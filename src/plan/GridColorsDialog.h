// "Color Assignments": the editor of the layout grid's colour table, one cell per code in a
// 3 x 10 table. A colour chosen for a block of cells reaches the program's table on OK; "Default
// Set" and "Black && White" change it at once.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "forms/grid_colors.h"

class QTableWidget;

namespace kesp {

class Messages;
class OptionGroup;

// The colour dialog: the chosen colour (blue-green-red), or nothing when cancelled.
using ColorPicker = std::function<std::optional<std::uint32_t>(std::uint32_t initial, QWidget* parent)>;
// The system's colour dialog.
ColorPicker SystemColorPicker();

class GridColorsDialog : public QDialog {
    Q_OBJECT
public:
    GridColorsDialog(GridColors& colors, Messages& messages, ColorPicker picker, QWidget* parent = nullptr);

    // The colour choice over the selected block (a click, or a key in the table).
    void PickCellColor();
    // Fills the table from the program's colour table.
    void FillColorTable();
    void done(int r) override;

    QTableWidget* Table() const { return vsFlexArray1_; }
    // The editor's copy of the table, as the cells show it.
    const GridColors& Shown() const { return table_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void PaintCells();

    GridColors& colors_;
    Messages& messages_;
    ColorPicker picker_;
    GridColors table_;
    bool accepted_ = false;

    QTableWidget* vsFlexArray1_ = nullptr;
    OptionGroup* Option1_ = nullptr;
};

}  // namespace kesp
