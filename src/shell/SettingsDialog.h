// The settings dialog and its folder picker.
#pragma once

#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/settings_form.h"

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QPushButton;

namespace kesp {

class Messages;
class FileDialogService;
struct Settings;
struct UserFolders;

// The folder picker: a folder dialog titled "Select Path" that starts in the current path, its
// columns sized to their contents, with the four shortcuts as the option group `Option1` under
// their captions ("Current" chosen), and the buttons "Help" (`Command3`, calling `help`; shown
// only with one), "Cancel" (`Command1`) and "OK" (`Command2`). The caller runs it. The state the
// toolkit shares among all file dialogs is as the picker found it once the picker is destroyed.
std::unique_ptr<QFileDialog> MakeFolderPicker(const std::array<FolderShortcut, 4>& shortcuts,
                                              const std::string& current, QWidget* parent,
                                              std::function<void()> help = {});
// Runs the picker modally: the chosen folder with a final separator, nothing after Cancel.
std::optional<std::string> PickFolder(const std::array<FolderShortcut, 4>& shortcuts, const std::string& current,
                                      QWidget* parent, std::function<void()> help = {});

// What the dialog asks of the rest of the program.
struct SettingsDialogHooks {
    std::function<void()> applyMainSettings;  // history window, window state, toolbar
    std::function<void()> applyHistoryFont;   // the history window takes the font of the settings
    std::function<void(int section)> writeSettings;
    // The font dialog: the chosen font, nothing after Cancel.
    std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> chooseFont;
    // The folder picker over its shortcuts and the current path.
    std::function<std::optional<std::string>(const std::array<FolderShortcut, 4>&, const std::string&, QWidget*)>
        pickFolder;
    FileDialogService* files = nullptr;  // the open dialog of "&Select"
};

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(Settings& settings, Messages& messages, const UserFolders& folders, SettingsDialogHooks hooks,
                   QWidget* parent = nullptr);
    ~SettingsDialog() override;

    SettingsForm Form() const;
    // OK: closes the dialog when the checks pass; false when it stays open.
    bool AcceptSettings();

protected:
    void done(int r) override;

private:
    QCheckBox* Check(const char* name, const QString& caption);
    void ChooseHistoryFont();
    void SelectViewer();
    void ChangePath();
    void Finish();

    Settings& settings_;
    Messages& messages_;
    const UserFolders& folders_;
    SettingsDialogHooks hooks_;
    bool accepted_ = false;
    bool loading_ = false;
    bool finished_ = false;

    QButtonGroup* optUnits_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QCheckBox* chkShowDiscl_ = nullptr;
    QCheckBox* chkMaxMenu_ = nullptr;
    QCheckBox* chkKeepRecentFL_ = nullptr;
    QCheckBox* chkUpdate_ = nullptr;
    QCheckBox* chkDispHist_ = nullptr;
    QCheckBox* chkEnableTB_ = nullptr;
    QCheckBox* chkShortNames_ = nullptr;
    QCheckBox* chkLoadLastInputFile_ = nullptr;
    QCheckBox* chkCopyExamples_ = nullptr;
    QPushButton* Command5_ = nullptr;
};

}  // namespace kesp
