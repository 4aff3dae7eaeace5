// "Examples": the example library, one tab per family. Each tab lists its examples and offers to
// open the family's introduction, the selected example's explanation, or to load the selected
// example: the project is copied from the program's folder into the user's data folder and the
// copy's path is handed to the caller, which opens it as the current project once this window has
// closed. The installed files are never opened as projects or changed.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "core/vocabulary.h"

class QTableWidget;
class QTabWidget;
class QPushButton;

namespace kesp {

class FileViewerLauncher;
class Messages;

// Where the library is and where the user's copies go; both end with a separator.
struct ExampleFolders {
    std::string appPath;     // the program's folder, holding "examples/"
    std::string dataFolder;  // the user's data folder, receiving "examples/<code>/"
};

class ExamplesWindow : public QDialog {
    Q_OBJECT
public:
    ExamplesWindow(ExampleFolders folders, Messages& messages, FileViewerLauncher& launcher, QWidget* parent = nullptr);

    // The project the user chose to load: the full path of its copy, "" when none was.
    const std::string& ExampleLoadPath() const { return loadPath_; }
    bool ExampleLoadRequested() const { return loadRequested_; }

    QTabWidget* Tabs() const { return SSTab1_; }
    QTableWidget* List(int family) const { return lists_[static_cast<std::size_t>(family)]; }
    QPushButton* Button(int family, int index) const;

private:
    void ButtonClicked(int family, int index);
    void OpenDocument(const std::string& pdfPath);
    void LoadExample(int family, int row);
    int SelectedRow(int family) const;

    ExampleFolders folders_;
    Messages& messages_;
    FileViewerLauncher& launcher_;
    QTabWidget* SSTab1_ = nullptr;
    std::array<QTableWidget*, vocab::ExampleGroupCount> lists_{};
    std::array<std::array<QPushButton*, 3>, vocab::ExampleGroupCount> buttons_{};
    bool loadRequested_ = false;
    std::string loadPath_;
};

}  // namespace kesp
