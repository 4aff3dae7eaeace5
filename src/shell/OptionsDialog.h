// The options dialog: the program options of the settings file on four tabs. Modeless; the main
// window is disabled while it is open and enabled again when it closes, whichever way.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/file_association.h"
#include "forms/options_form.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QBoxLayout;

namespace kesp {

class Messages;
class FileDialogService;
struct Settings;
struct TULKEstimate;

// The progress of a batch tool's long work: what it does, and `done` of `total`. It answers false
// once the user has cancelled.
using BatchProgress = std::function<bool(const std::string& doing, std::uint64_t done, std::uint64_t total)>;

// What the hidden batch tools of the dialog ask of the program.
struct BatchToolHooks {
    FileDialogService* files = nullptr;  // their open-file dialog
    std::string dataPath;                // the folder the dialog opens in (with its final "/")
    std::string* sourcePath = nullptr;   // the file last chosen, kept while the program runs
    // The current project offered for saving; false when the user cancelled.
    std::function<bool()> offerSave;
    // The CSV batch over a case file: the summary to show once it has ended. Empty: the button
    // stays disabled.
    std::function<std::string(const std::string& path)> runCsvBatch;
    // True while a batch runs (the command is then refused).
    std::function<bool()> batchRunning;
    // The workbook import of rows `rowText` names: the text of the progress label at its end
    // ("3:completed"), with a message to show, if any. It reports its reading and its rows to
    // `progress` (a progress window with Cancel over the dialog). Empty: the button stays disabled.
    std::function<std::pair<std::string, std::string>(const std::string& path, const std::string& rowText,
                                                      const BatchProgress& progress)>
        importWorkbook;
    // A tool has changed the current project.
    std::function<void()> projectChanged;
};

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
    BatchToolHooks batch;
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

    // The Click of the two hidden batch buttons.
    void cmdImportProcCSV_Click();
    void cmdImport_Click();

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
    QWidget* BuildBatchTools(QWidget* page);
    // The open-file dialog of the batch tools with `filter`; the chosen path, or "" on Cancel.
    std::string ChooseBatchFile(const char* filter);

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
    QLineEdit* Text3_ = nullptr;
    QLabel* Label4_ = nullptr;
    bool batchBusy_ = false;
};

}  // namespace kesp
