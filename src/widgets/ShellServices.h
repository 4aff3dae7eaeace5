// Desktop services of the windows: the real message box and the printer with its dialogs. Tests
// replace them with recorders or scripts so that no dialog ever blocks.
#pragma once

#include <QPointer>
#include <QString>
#include <ctime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"

class QPrinter;
class QWidget;

namespace kesp {

// The window the user works in, to which a box or dialog asked for now belongs: the modal dialog
// in front, else the active window while it takes input, else `mainWindow` when it takes input,
// else the window in use over the disabled `mainWindow`, else the active window, else
// `mainWindow`.
QWidget* WindowInUse(QWidget* mainWindow);

// The message box of the program, on QMessageBox. A box belongs to the window that raised it:
// the window a MessageOwner names, else the window in use (WindowInUse, the main window being the
// service's parent). The box is at least as wide as its title.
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

// The printer dialogs, each shown modally over the printer; false when the user cancels. The
// windows reach them only through `QtPrintService`, so tests script them.
struct PrintDialogs {
    // The print dialog: printer or file, copies; no page range.
    std::function<bool(QPrinter& printer, QWidget* parent)> print;
    // The page set-up dialog (paper, orientation, margins).
    std::function<bool(QPrinter& printer, QWidget* parent)> pageSetup;
    // True when the system has a printer to print on.
    std::function<bool()> hasPrinter;
    // The real dialogs over the system's printers.
    static PrintDialogs System();
};

// The printer the print commands use, and its dialogs.
class PrintService {
public:
    virtual ~PrintService() = default;
    // The printer of the next printout; never null.
    virtual QPrinter& Printer() = 0;
    // Shows the print dialog for a new printout. Returns where the printout will go (the
    // printer's name or the file the user chose), or nothing when the dialog was cancelled.
    virtual std::optional<QString> ChooseOutput(QWidget* parent) = 0;
    // Shows the printer set-up dialog; false when it was cancelled.
    virtual bool PrinterSetup(QWidget* parent) = 0;
};

// The system's printers. Where the system has none, or the last printout went to a file, the
// print dialog offers a new PDF file: first in `pdfFolder`, later in the folder last chosen.
class QtPrintService : public PrintService {
public:
    explicit QtPrintService(QString pdfFolder, PrintDialogs dialogs = PrintDialogs::System(),
                            std::function<std::tm()> clock = {});
    ~QtPrintService() override;
    QPrinter& Printer() override;
    std::optional<QString> ChooseOutput(QWidget* parent) override;
    bool PrinterSetup(QWidget* parent) override;
    // The first folder offered for a PDF (known only once start-up has found the data folder).
    void SetPdfFolder(QString folder) { pdfFolder_ = std::move(folder); }

private:
    std::unique_ptr<QPrinter> printer_;
    QString pdfFolder_;
    PrintDialogs dialogs_;
    std::function<std::tm()> clock_;
};

// Where a printout on the printer goes: its output file, or the printer's name.
QString PrintDestination(const QPrinter& printer);

// The program file's name without extension, in capitals ("KESP").
std::string ExeName();

}  // namespace kesp
