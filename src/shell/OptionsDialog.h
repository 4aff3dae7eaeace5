// The options dialog: the program options of the settings file on four tabs. Modeless; the main
// window is disabled while it is open and enabled again when it closes, whichever way.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "forms/file_association.h"
#include "forms/options_form.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QBoxLayout;

namespace kesp {

class Messages;
struct Settings;
struct TULKEstimate;

// What the dialog asks of the rest of the program. An empty command leaves its button disabled.
struct OptionsDialogHooks {
    std::function<void(int section)> writeSettings;
    // The two file-association commands.
    std::function<void(AssociationScope)> createFileAssociation;
    // The TULK estimator, shown modally over the owner with the exchange filled in.
    TULKEstimate* tulkExchange = nullptr;
    std::function<void(QWidget* owner)> showTulkEstimator;
    // The closing step has run.
    std::function<void()> unloaded;
};

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Settings& settings, Messages& messages, OptionsDialogHooks hooks, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The controls as they stand.
    OptionsForm Form() const;
    // OK: closes the dialog when the checks pass; false when it stays open.
    bool AcceptOptions();
    QTabWidget* Tabs() const { return SSTab1_; }

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* BuildEditTab();
    QWidget* BuildViewTab();
    QWidget* BuildOutputTab();
    QWidget* BuildMultipleSeamTab();
    QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, std::int16_t ProgramOptions::*option);
    QButtonGroup* Options(QWidget* parent, const char* name, const std::vector<QString>& captions,
                          std::int16_t ProgramOptions::*option, QBoxLayout* layout);
    QLineEdit* Box(QWidget* parent, const char* name);
    void Show(const OptionsForm& f);
    void MiningClicked(int index);
    void UpdateMultipleSeamCaption();
    void EstimateTulk();
    void Finish();

    Settings& settings_;
    Messages& messages_;
    OptionsDialogHooks hooks_;
    bool accepted_ = false;
    bool finished_ = false;
    std::int16_t pendingRegion_ = 0;
    std::int16_t pendingRockRow_ = 0;

    std::vector<std::pair<QCheckBox*, std::int16_t ProgramOptions::*>> checks_;
    std::vector<std::pair<QButtonGroup*, std::int16_t ProgramOptions::*>> groups_;
    QTabWidget* SSTab1_ = nullptr;
    QCheckBox* Check5_ = nullptr;
    QCheckBox* Check7_ = nullptr;
    QCheckBox* chkPillarRec_ = nullptr;
    QCheckBox* chkMultiple_ = nullptr;
    QButtonGroup* optMining_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* txtCellSizeEng_ = nullptr;
    QLineEdit* txtCellSizeMet_ = nullptr;
    QLineEdit* txtTULK_ = nullptr;
    QPushButton* cmdTULK1_ = nullptr;
};

}  // namespace kesp
