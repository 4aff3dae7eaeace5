// The roof-rating estimator: the rock types of a coalfield region with their default roof
// ratings, one of which the user takes with OK. Modal over the window that opened it; what it
// answers goes through the shared TULKEstimate record.
#pragma once

#include <QDialog>
#include <array>

#include "forms/roof_rock_table.h"

class QLabel;
class QRadioButton;
class QTableWidget;

namespace kesp {

struct Project;
class Messages;

class frmTULKEst : public QDialog {
    Q_OBJECT
public:
    // Opens on the exchange's region and row; `owner` is the window that opened it.
    frmTULKEst(TULKEstimate& exchange, Project& project, Messages& messages, QWidget* owner);

    const TulkEstimator& Estimator() const { return estimator_; }

    static constexpr int RegionPictures = RockRegions;

protected:
    void done(int result) override;

private:
    void RegionClicked(int region);
    void FillGrid();
    void FitColumns();
    void ShowSelectedTULK();

    TULKEstimate& exchange_;
    Project& project_;
    Messages& messages_;
    TulkEstimator estimator_;
    std::array<QRadioButton*, RockRegions> optLocation_{};
    std::array<QWidget*, RockRegions> Picture1_{};
    QLabel* txtTULK_ = nullptr;
    QTableWidget* grid_ = nullptr;
    bool filling_ = false;
    bool closed_ = false;
};

}  // namespace kesp
