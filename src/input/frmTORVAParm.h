// The room-and-pillar parameter dialog: development geometry, loading defaults, retreat and
// multiple-seam inputs of the project, edited modeless over the main window.
#pragma once

#include <array>

#include "input/ParmDialogRules.h"
#include "forms/torva_form.h"
#include "forms/torva_geometry.h"
#include "forms/retreat_picture.h"
#include "forms/pimo_tab.h"
#include "forms/pimo_validation.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kesp {

class RetreatIllustration;

// The rules of the dialog's form.
inline constexpr ParmFormRules<TorvaForm> TorvaParmRules{
    &TorvaBoxChanged, &TorvaEntriesChosen,      &TorvaAdvancedClicked, &TorvaEqualTicked,
    &FormEntries,     &TorvaValidatePIMOInputs, &TorvaCopyForRun,      PlanMethod::TORVA};

class frmTORVAParm : public ParmDialogRules<frmTORVAParm, TorvaForm, TorvaParmRules> {
    Q_OBJECT
public:
    frmTORVAParm(Project& project, Settings& settings, Messages& messages, QWidget* parent = nullptr);

    // The controls as a plain form, and the form written back into the controls.
    TorvaForm ReadControls() const;
    void WriteControls(const TorvaForm& f);

    // Where the last check found the pillars left in the active panel.
    const kesp::LeavePillarPattern& LeavePillarPattern() const { return leavePattern_; }
    bool TwoGobWarningDue = false;

protected:
    void LoadFromProject() override;
    void UpdateTabs() override;
    void LoadStepWhileLoading() override;
    void LoadStepAfterLoading() override;
    bool MultipleSeamTicked() const override;
    void TabSelected(int index) override;
    bool UsesBatchMode() const override { return true; }
    bool InputsChanged() override;
    void SaveToProject() override;
    bool ValidateInputs() override;
    std::optional<ValidationFailure> TakeInputs(const TorvaForm& f) override;
    bool event(QEvent* event) override;

private:
    void BuildDevelopmentTab(QWidget* page);
    void BuildDefaultsTab(QWidget* page);
    void BuildRetreatTab(QWidget* page);
    void BuildMultipleSeamTab(QWidget* page);

    // The Development columns, the leave boxes and their entry lines, and the illustration.
    void ShowPillarColumns(int entries) override;
    // Retreat tab: frames for the loading condition, rows A and B, the leave-pillar check and
    // the illustration.
    void ShowLoadingCondition();
    void ShowRetreatFrames();
    void EnableRow(bool rowB);
    void RowClicked(bool rowB);
    void CheckLeavePillars();
    void ShowLoadingIllustration();
    // Multiple Seam tab: the roof-rating box or the estimator by the manual box.
    void TULKManualClicked();

    // Retreat tab.
    std::array<QFrame*, TorvaMaxEntries + 1> Line3_{};
    std::array<QRadioButton*, 4> optAnal_{};
    QLineEdit* txtExtentActiveGob_ = nullptr;
    QLineEdit* txtAbutmentAngleActiveGob_ = nullptr;
    QLineEdit* txtExtentFirstGob_ = nullptr;
    QLineEdit* txtAbutmentAngleFirstGob_ = nullptr;
    QLineEdit* txtBarrierFirstGob_ = nullptr;
    QLineEdit* txtSlabcutFirstGob_ = nullptr;
    QLineEdit* txtExtentSecondGob_ = nullptr;
    QLineEdit* txtAbutmentAngleSecondGob_ = nullptr;
    QLineEdit* txtBarrierSecondGob_ = nullptr;
    QLineEdit* txtSlabcutSecondGob_ = nullptr;
    QCheckBox* chkRowA_ = nullptr;
    QCheckBox* chkRowB_ = nullptr;
    QLineEdit* txtWidthA_ = nullptr;
    QLineEdit* txtWidthB_ = nullptr;
    std::array<QCheckBox*, TorvaMaxPillars + 1> chkPillarLeft_{};
    QGroupBox* fraActive_ = nullptr;
    QGroupBox* fraFirst_ = nullptr;
    QGroupBox* fraSecond_ = nullptr;
    QGroupBox* fraBleeder_ = nullptr;
    QGroupBox* frmLeaveBlocks_ = nullptr;
    QLabel* lblwidRowA_ = nullptr;
    QLabel* lblwidRowB_ = nullptr;
    QLabel* lblSlabcutFirstGob_ = nullptr;
    QLabel* lblSlabcutSecondGob_ = nullptr;
    RetreatIllustration* Picture2_ = nullptr;
    // Multiple Seam tab.
    std::array<QRadioButton*, 2> optPrevMining_{};
    std::array<QRadioButton*, 2> optVertical_{};
    QLineEdit* txtInter_ = nullptr;
    QLineEdit* txtSeam_ = nullptr;
    QLineEdit* txtGobWidth_ = nullptr;
    QLineEdit* txtRemnant_ = nullptr;
    QLineEdit* txtGobWidth1_ = nullptr;
    QLineEdit* txtGobWidth2_ = nullptr;
    QLineEdit* txtTULK_ = nullptr;
    QLineEdit* txtRegion_ = nullptr;
    QLineEdit* txtOption_ = nullptr;
    QCheckBox* chkTULKManual1_ = nullptr;
    QPushButton* cmdTULK_ = nullptr;

    kesp::LeavePillarPattern leavePattern_;
};

}  // namespace kesp
