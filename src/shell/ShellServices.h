// Desktop services of the windows: the real message box and the printer. Tests replace them
// with recorders so that no dialog ever blocks.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"

class QPrinter;
class QWidget;

namespace kesp {

// The message box of the program, on QMessageBox. A box belongs to the window that raised it:
// the window a MessageOwner names, else the modal dialog in front, else the active window while
// it takes input, else the main window when it takes input, else the window in use over the
// disabled main window. The box is at least as wide as its title.
class QtMessageBoxService : public MessageBoxService {
public:
    explicit QtMessageBoxService(QWidget* parent = nullptr) : parent_(parent) {}
    // The main window: the owner of boxes raised while no other window is in use.
    void SetParent(QWidget* parent) { parent_ = parent; }
    int Show(const std::string& prompt, int buttons, const std::string& title) override;

    // The window the next box would belong to.
    QWidget* Owner() const;
    // Called with each box just before it runs (tests answer it from here).
    void SetShownHook(std::function<void(QWidget& box)> hook) { shown_ = std::move(hook); }

private:
    friend class MessageOwner;
    QPointer<QWidget> parent_;
    std::vector<QPointer<QWidget>> owners_;
    std::function<void(QWidget&)> shown_;
};

// While it lives, every box shown through `messages` belongs to `window` (a window that raises a
// box while it is not the active window, as a dialog asked to close by the main window).
class MessageOwner {
public:
    MessageOwner(Messages& messages, QWidget* window);
    ~MessageOwner();
    MessageOwner(const MessageOwner&) = delete;
    MessageOwner& operator=(const MessageOwner&) = delete;

private:
    QtMessageBoxService* service_;
};

// The printer the print commands use, and its set-up dialog.
class PrintService {
public:
    virtual ~PrintService() = default;
    // The printer of the next printout; never null.
    virtual QPrinter& Printer() = 0;
    // Prepares the printer for a new printout; returns where it goes (printer name or PDF file).
    virtual QString BeginJob() = 0;
    // Shows the printer set-up dialog; false when it was cancelled.
    virtual bool PrinterSetup(QWidget* parent) = 0;
};

// The system's default printer; where no printer exists, a PDF file in the given folder.
class QtPrintService : public PrintService {
public:
    explicit QtPrintService(QString pdfFolder);
    ~QtPrintService() override;
    QPrinter& Printer() override;
    QString BeginJob() override;
    bool PrinterSetup(QWidget* parent) override;
    void SetPdfFolder(QString folder) { pdfFolder_ = std::move(folder); }

private:
    std::unique_ptr<QPrinter> printer_;
    QString pdfFolder_;
};

// The program file's name without extension, in capitals ("KESP").
std::string ExeName();

}  // namespace kesp
