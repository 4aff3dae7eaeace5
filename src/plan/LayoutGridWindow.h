// "Display Grid": the two-seam layout grid of a multiple-seam run as a schematic section, each
// cell coloured by its code, the critical pillar edge marked; full or detail view and a zoom.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include "analysis/zub2d_grid.h"
#include "forms/layout_grid_view.h"

class QLabel;
class QScrollBar;
class QTableView;

namespace kesp {

class Messages;
class OptionGroup;

// The table of one view as a model: the codes, their colours and the centred alignment.
class LayoutGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LayoutGridModel(const LayoutGridTable& table, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // After the table was filled.
    void Reload();
    // Shows or hides the arrowhead beside the marked column.
    void SetArrowShown(bool shown);
    bool ArrowShown() const { return arrowShown_; }

private:
    const LayoutGridTable& table_;
    bool arrowShown_ = false;
};

class LayoutGridWindow : public QDialog {
    Q_OBJECT
public:
    // The window keeps its own copy of the grid; the colour table is read at each fill.
    LayoutGridWindow(const Zub2DGrid& grid, const GridColors& colors, Messages& messages, QWidget* parent = nullptr);

    // The option step: the cells of the view, the table filled, the critical column marked and
    // the labels placed.
    void ChooseView(GridView view);
    // Fills the table for the current cell range.
    void DoFillArray();
    // Column width in twips for the current font size and range.
    int DoCalcColWidth() const;

    const LayoutGridTable& Table() const { return table_; }
    QTableView* TableView() const { return vsFlexArray1_; }
    const LayoutGridModel& Model() const { return *model_; }
    int FontSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void MarkCriticalColumn();
    void PlaceGridLabels();
    void Zoom(int size);
    void ApplyColumnWidth();
    // Opens the window tall enough for every row of the section, within the screen.
    void FitSectionInView();
    int LeftmostVisibleColumn() const;
    int RightmostVisibleColumn() const;
    QPoint CellCorner(int row, int column) const;

    Zub2DGrid grid_;
    Messages& messages_;
    LayoutGridTable table_;
    LayoutGridModel* model_ = nullptr;
    bool labelsBusy_ = false;
    int rowPadding_ = 0;  // pixels of a row beyond its text line, set at opening

    OptionGroup* optGrid_ = nullptr;
    QScrollBar* zoom_ = nullptr;
    QLabel* Label1_ = nullptr;
    QTableView* vsFlexArray1_ = nullptr;
    QLabel* lblOverburden_ = nullptr;
    QLabel* lblInterBurden_ = nullptr;
    QLabel* lblCritical_ = nullptr;
};

}  // namespace kesp
