// The longwall gate-entry parameter dialog: development geometry, loading defaults, the two
// longwall panels with the roof rating, and multiple-seam inputs of the project, edited modeless
// over the main window.
#pragma once

#include <array>

#include "forms/gafe_form.h"
#include "forms/gafe_geometry.h"
#include "forms/gafe_validation.h"
#include "forms/torva_geometry.h"
#include "input/ParmDialogRules.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kesp {

// The rules of the dialog's form (the Development ones are the room-and-pillar ones, run on the
// gate-road form).
inline constexpr ParmFormRules<GafeForm> GafeParmRules{&GafeBoxChanged,  &GafeEntriesChosen, &GafeAdvancedClicked,
                                                       &GafeEqualTicked, &GafeFormEntries,   &GafeValidatePIMOInputs,
                                                       &GafeCopyForRun,  PlanMethod::GAFE};

class frmGAFEParm : public ParmDialogRules<frmGAFEParm, GafeForm, GafeParmRules> {
    Q_OBJECT
public:
    frmGAFEParm(Project& project, Settings& settings, Messages& messages, QWidget* parent = nullptr);

    // The controls as a plain form, and the form written back into the controls.
    GafeForm ReadControls() const;
    void WriteControls(const GafeForm& f);

protected:
    void LoadFromProject() override;
    void UpdateTabs() override;
    void LoadStepWhileLoading() override;
    void LoadStepAfterLoading() override;
    bool MultipleSeamTicked() const override;
    void TabSelected(int index) override;
    bool InputsChanged() override;
    void SaveToProject() override;
    bool ValidateInputs() override;
    std::optional<ValidationFailure> TakeInputs(const GafeForm& f) override;

private:
    void BuildDevelopmentTab(QWidget* page);
    void BuildDefaultsTab(QWidget* page);
    void BuildLongwallTab(QWidget* page);
    void BuildMultipleSeamTab(QWidget* page);

    // Longwall Retreat tab.
    void UpdateSecondPanel();
    void UpdateSuggestedSF(bool fromMultipleSeamTab);
    void ShowManualRating();

    // Development tab.
    QLabel* lblMessage1_ = nullptr;
    // Longwall Retreat tab.
    QLineEdit* txtExtentFirstGob_ = nullptr;
    QLineEdit* txtAbutmentAngleFirstGob_ = nullptr;
    QLineEdit* txtExtentSecondGob_ = nullptr;
    QLineEdit* txtAbutmentAngleSecondGob_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QLineEdit* txtTULK1_ = nullptr;
    QLineEdit* txtSF_ = nullptr;
    QCheckBox* chkTULKManual1_ = nullptr;
    QPushButton* cmdTULK1_ = nullptr;
    // Multiple Seam tab.
    std::array<QRadioButton*, 2> optPrevMining_{};
    std::array<QRadioButton*, 2> optVertical_{};
    QLineEdit* txtInter_ = nullptr;
    QLineEdit* txtSeam_ = nullptr;
    QLineEdit* txtGobWidth_ = nullptr;
    QLineEdit* txtRemnant_ = nullptr;
    QLineEdit* txtGobWidth1_ = nullptr;
    QLineEdit* txtGobWidth2_ = nullptr;
    QLineEdit* txtTULK2_ = nullptr;
    QLineEdit* txtRegion_ = nullptr;
    QLineEdit* txtOption_ = nullptr;
    QCheckBox* chkTULKManual2_ = nullptr;
    QPushButton* cmdTULK2_ = nullptr;
};

}  // namespace kesp
