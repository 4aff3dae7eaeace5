// The program's file dialogs, on QFileDialog: the Open and Save As dialogs of the project files,
// plots and workbooks, and what every file dialog of the program shares (fitted columns, the
// toolkit's shared dialog state left as the user had it).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/filecommands.h"

class QFileDialog;
class QWidget;

namespace kesp {

// The file dialog of the program. A dialog belongs to the window that asked for it, so that it
// opens over that window and F1 in it opens that window's topic: the window a FileDialogOwner
// names, else the window in use (WindowInUse, the main window being the service's parent).
class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(QWidget* parent = nullptr) : parent_(parent) {}
    // The main window: the owner of dialogs asked for while no other window is in use.
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> Show(const Request& request) override;

    // The window the next dialog would belong to.
    QWidget* Owner() const;

private:
    friend class FileDialogOwner;
    QPointer<QWidget> parent_;
    std::vector<QPointer<QWidget>> owners_;
};

// While it lives, every dialog `files` shows belongs to `window`: a window names itself around
// the commands that ask for a file, its own and those it runs for the main window (Save As of
// the project). A service that is not the program's (a test's script) is left as it is.
class FileDialogOwner {
public:
    FileDialogOwner(FileDialogService* files, QWidget* window);
    ~FileDialogOwner();
    FileDialogOwner(const FileDialogOwner&) = delete;
    FileDialogOwner& operator=(const FileDialogOwner&) = delete;

private:
    QtFileDialogService* service_;
};

// The filter text "Name (*.EXT)|*.EXT|..." as Qt name filters; a pattern of one extension also
// matches that extension in lower and upper case ("KESP Files (*.KSP *.ksp)").
QStringList QtNameFilters(const std::string& filter);
// The folder a dialog starts in for a remembered text: the folder itself, or the folder of a file.
QString StartFolder(const std::string& initialPath);

// Every column of the dialog's detail list as wide as its contents, so that no name, size or date
// is cut short, and its side bar wide enough for its shortcut names (up to a third of the dialog).
// The columns and the side bar width as the dialog found them come back when it closes, so the
// state the toolkit stores for later dialogs keeps the user's own.
void FitFileDialogTexts(QFileDialog& dialog);

// A dialog that would show no shortcuts, as an earlier folder picker of this program left the
// shared state, shows the toolkit's first ones: the computer and the home folder. Shortcuts the
// user has are left as they are.
void MendFileDialogSidebar(QFileDialog& dialog);

// The toolkit keeps one file-dialog state (shortcuts, side bar width, columns, view, history) for
// every program of the user built on it, and each file dialog writes it when it is destroyed. A
// keeper made a child of a dialog takes that state as the dialog found it and puts it back once
// the dialog has written its own: for a dialog whose side bar or columns are the program's own.
class SharedFileDialogStateKeeper : public QObject {
    Q_OBJECT
public:
    explicit SharedFileDialogStateKeeper(QFileDialog& dialog);
    ~SharedFileDialogStateKeeper() override;

private:
    bool fileExisted_ = false;
    bool existed_ = false;
    std::map<QString, QVariant> values_;
};

}  // namespace kesp
