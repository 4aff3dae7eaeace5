// "Unit Conversions": converts one typed value of a length, load, load gradient, stress or stress
// gradient between its English and metric units. Each quantity has a tab with an input box, the
// option buttons of its input unit and one read-only result box per unit; every keystroke and
// every change of the input unit recomputes the whole tab. Keeps nothing and leaves the project
// alone.
#pragma once

#include <QDialog>
#include <array>

#include "forms/unit_conversions.h"

class QLineEdit;
class QTabWidget;

namespace kesp {

class Messages;
class OptionGroup;

class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    explicit UnitsDialog(Messages& messages, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return SSTab1_; }
    QLineEdit* InputBox(UnitQuantity q) const { return tabs_[static_cast<std::size_t>(q)].input; }
    // Recomputes the result boxes of a tab from its input text and chosen unit.
    void Recompute(UnitQuantity q);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct TabControls {
        QLineEdit* input = nullptr;
        OptionGroup* units = nullptr;
        std::vector<QLineEdit*> results;
    };
    void TabChanged(int index);

    Messages& messages_;
    QTabWidget* SSTab1_ = nullptr;
    std::array<TabControls, UnitQuantityCount> tabs_;
    bool loading_ = true;
};

}  // namespace kesp
