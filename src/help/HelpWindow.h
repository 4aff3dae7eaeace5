// The program's help: a window with the contents, the index and a full-text search beside the
// page, and the service that opens it at a help context.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace kesp {

// The help pages are Qt resources under this prefix.
inline const QString HelpResourceFolder = QStringLiteral(":/help/");

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows a page of the help folder ("page.html" or "page.html#anchor").
    void ShowPage(const std::string& page);
    enum class Pane { Contents = 0, Index = 1, Search = 2 };
    void ShowPane(Pane pane);
    // The page shown, without its anchor ("results.html").
    std::string CurrentPage() const;
    QString CurrentAnchor() const;

private:
    void BuildContents();
    void BuildIndex();
    void FilterIndex(const QString& text);
    void RunSearch();

    QTabWidget* panes_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* indexText_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QListWidget* found_ = nullptr;
    QTextBrowser* text_ = nullptr;
    struct Page {
        QString file;
        QString title;
        QString plain;  // for the search
    };
    std::vector<Page> pages_;
};

// Opens the help window at a context, its contents or its index. The window is made on first
// use and lives with the viewer; while a modal dialog is open it is modal too, so that it can
// be used over the dialog.
class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    void ShowContext(int context);
    void ShowContents();
    void ShowIndex();
    // Closes the window (the main window's unload).
    void Close();
    // The window, or nullptr before it was first shown.
    HelpWindow* Window() const { return window_.get(); }

private:
    HelpWindow& Open();
    std::unique_ptr<HelpWindow> window_;
};

}  // namespace kesp
