// The text-file browser: pick a folder and a file by pattern and read it in the window or in
// the external viewer of the settings.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>
#include <string>

#include "forms/text_browse.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

namespace kesp {

class FileViewerLauncher;
class Messages;
struct Settings;

struct TextBrowseHooks {
    // The font dialog; nullopt when cancelled. The system's font dialog while empty.
    std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> chooseFont;
    // Writes a section of the settings file (4 [TextBrowse]).
    std::function<void(int section)> writeSettings;
};

class frmTextBrow : public QDialog {
    Q_OBJECT
public:
    // `tempFolder` holds the external viewer's copy of the chosen file.
    frmTextBrow(Settings& settings, TextBrowseSession& session, const std::string& tempFolder, Messages& messages,
                FileViewerLauncher& launcher, TextBrowseHooks hooks, QWidget* parent = nullptr);
    ~frmTextBrow() override;

    // The folder and the files listed.
    QString Folder() const { return folder_; }
    QStringList ListedFiles() const;
    // Moves the lists to a folder (the folder list's double-click or Space).
    void SetFolder(const QString& folder);
    // Opens a file of the list (its double-click or Space).
    void OpenFile(const QString& fileName);

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenFolderItem(const QListWidgetItem* item);
    void FillFolders(const QString& previous);
    void FillFiles();
    void PatternChanged(const QString& text);
    void SetFont();
    void ApplyBrowseFont();
    void UpdateFontButton();
    void ShowInPane(const std::string& path);
    void ShowInViewer(const std::string& path);

    Settings& settings_;
    TextBrowseSession& session_;
    std::string tempFolder_;
    Messages& messages_;
    FileViewerLauncher& launcher_;
    TextBrowseHooks hooks_;
    QString folder_;
    QString patterns_ = "*";
    bool closed_ = false;

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QPushButton* cmdSetFont = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace kesp
