// The Help menu's commands (contents, index, the PDF manual, the reference documents, the About
// box), the About box and the F1 key of a window.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "forms/help_topics.h"

class QMessageBox;
class QPushButton;
class QTabWidget;

namespace kesp {

class FileViewerLauncher;
class HelpViewer;
class Messages;

// Where the help menu finds its documents and how it opens them.
struct HelpMenuContext {
    HelpViewer* help = nullptr;
    Messages* messages = nullptr;
    FileViewerLauncher* launcher = nullptr;  // opens the manual and the documents
    std::string programFolder;               // the manual and the documents lie here
    std::string exeName = "KESP";
    std::string longVersion;
    // Help > Examples (returns the project the user chose to open, or "") and Help > Program
    // Updates; while one is empty its menu item stays disabled.
    std::function<std::string(QWidget* owner)> examples;
    std::function<void(QWidget* owner)> programUpdates;
};

class HelpMenu {
public:
    explicit HelpMenu(HelpMenuContext context) : c_(std::move(context)) {}
    // Runs the command of a Help menu code over `owner`; returns the example project to open
    // (Examples only), else "". Separators, the disclaimer (the main window's own) and unknown
    // codes do nothing.
    std::string Open(int code, QWidget* owner);
    // True when the command of `code` can run.
    bool Available(int code) const;
    const HelpMenuContext& Context() const { return c_; }

private:
    void OpenManual(QWidget* owner);
    HelpMenuContext c_;
};

// The About box over `owner`; F1 in it opens the About topic. Show runs it modal.
std::unique_ptr<QMessageBox> MakeAboutBox(QWidget* owner, Messages& messages, const std::string& exeName,
                                          const std::string& longVersion);
void ShowAboutBox(QWidget* owner, Messages& messages, const std::string& exeName, const std::string& longVersion);

// Opens a document of the program folder with the desktop's program for its type; the message
// of a missing document comes from `missingText`, a failed start says "Operation Failed". Both
// boxes are shown directly, without a history line.
void OpenProgramDocument(const std::string& path, const std::string& missingText, Messages& messages,
                         FileViewerLauncher& launcher, QWidget* owner);

// The reference documents window: one button per document, on four tabs by subject.
class frmResource : public QDialog {
    Q_OBJECT
public:
    frmResource(const std::string& programFolder, Messages& messages, FileViewerLauncher& launcher,
                QWidget* parent = nullptr);
    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* Button(int index) const;
    void cmdView_Click(int index);

private:
    std::string folder_;
    Messages& messages_;
    FileViewerLauncher& launcher_;
    QTabWidget* tabs_ = nullptr;
    std::map<int, QPushButton*> buttons_;
};

}  // namespace kesp
