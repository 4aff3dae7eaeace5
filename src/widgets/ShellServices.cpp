/*
 * Provides the desktop services the windows use: choosing the window that a box or dialog should
 * belong to, showing message boxes on QMessageBox, and driving one QPrinter through print dialogs
 * that the system or a test supplies. A box's owner comes from the stack of windows that
 * MessageOwner objects push onto the service, checked newest first, else from WindowInUse over the
 * service's parent. Show turns the numeric button and icon flags into QMessageBox settings, then
 * turns the clicked button back into an answer code. The print service keeps a single printer
 * across printouts, so each ChooseOutput starts from the format, printer and file the previous one
 * left behind.
 */
#include "widgets/ShellServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpacerItem>
#include <QTimer>

#include "forms/print_output.h"

namespace kesp {

namespace {

// A window that can own a box: shown, taking input, not a pop-up.
bool TakesInput(const QWidget* w) {
    // Null, hidden and disabled windows are all rejected, so callers can pass activeWindow()
    // without checking it first.
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    const Qt::WindowType type = w->windowType();
    // Pop-ups, tooltips and splash screens are transient, so they never count as the window that
    // takes input.
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// True when `w` lies anywhere under `ancestor`, across window boundaries.
bool Descends(const QWidget* w, const QWidget* ancestor) {
    // The walk starts at the parent, so a widget is not its own descendant; parentWidget() also
    // leads from a dialog to the window it is parented to.
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p == ancestor) return true;
    return false;
}

// Widens the box so that its title is not cut: the title bar needs the title's width plus room
// for the window buttons.
void FitTitle(QMessageBox& box, const QString& title) {
    QFont titleFont = box.font();
    titleFont.setBold(true);  // title bars commonly use a bold face
    // 120 pixels is the allowance for the title-bar buttons: a title that measures 300 pixels in
    // bold asks for a spacer 420 pixels wide.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 120;
    // The spacer goes in a new bottom row that spans every column, so it widens the grid without
    // moving the text or buttons; a box whose layout is not a grid gets no spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace

QWidget* WindowInUse(QWidget* mainWindow) {
    // An open modal dialog blocks every other window, so the box has to sit over it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); TakesInput(active)) return active;
    if (TakesInput(mainWindow)) return mainWindow;
    // The main window is disabled while one of its windows is in use: that one.
    if (mainWindow)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (TakesInput(w) && Descends(w, mainWindow)) return w;
    // A window busy with a run is disabled, and still the one the user is looking at.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    // The result can be null when no main window is set, and the box is then a top-level window.
    return mainWindow;
}

QWidget* QtMessageBoxService::Owner() const {
    // The newest MessageOwner is checked first; a window that was deleted (its QPointer is now
    // null) or hidden is skipped, so an older owner or WindowInUse takes over.
    for (auto it = owners_.rbegin(); it != owners_.rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return WindowInUse(parent_);
}

MessageOwner::MessageOwner(Messages& messages, QWidget* window)
    : service_(dynamic_cast<QtMessageBoxService*>(messages.Box())) {
    if (service_) service_->owners_.emplace_back(window);
}

MessageOwner::~MessageOwner() {
    // This pops the last entry, whichever it is, so MessageOwners must end in the reverse order of
    // their creation, as scoped objects do.
    if (service_ && !service_->owners_.empty()) service_->owners_.pop_back();
}

int QtMessageBoxService::Show(const std::string& prompt, int buttons, const std::string& title) {
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(title));
    QString text = QString::fromStdString(prompt);
    // Prompts may carry CRLF line ends; they are reduced to the \n that QMessageBox breaks lines
    // on.
    text.replace("\r\n", "\n");
    box.setText(text);

    // The low three bits choose the button set and bits 0x70 the icon: for buttons = 0x24, kind is
    // 4 and the icon bits are 0x20.
    const int kind = buttons & 7;
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    // An OK-only box answers Escape with OK.
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (kind) {
        case 1:  // OK, Cancel
            set = QMessageBox::Ok | QMessageBox::Cancel, first = QMessageBox::Ok, second = QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case mb::YesNoCancel:
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, first = QMessageBox::Yes,
            second = QMessageBox::No, escape = QMessageBox::Cancel;
            break;
        case mb::YesNo:
            set = QMessageBox::Yes | QMessageBox::No, first = QMessageBox::Yes, second = QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case mb::RetryCancel:
            set = QMessageBox::Retry | QMessageBox::Cancel, first = QMessageBox::Retry, second = QMessageBox::Cancel,
            escape = QMessageBox::Cancel;
            break;
        default: set = QMessageBox::Ok; break;
    }
    box.setStandardButtons(set);
    // DefaultButton2 moves the default only in sets that have a second button; an OK-only box
    // keeps OK as its default.
    box.setDefaultButton((buttons & mb::DefaultButton2) && second != QMessageBox::NoButton ? second : first);
    box.setEscapeButton(escape);

    switch (buttons & 0x70) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }

    FitTitle(box, box.windowTitle());
    // A zero timer runs the hook once exec() has started its event loop and the box is up. The
    // timer's context is the box, and exec() returns only after the box closes, so the captured
    // reference stays valid while the hook can still run.
    if (shown_) QTimer::singleShot(0, &box, [this, &box] { shown_(box); });
    box.exec();
    // standardButton of a null clickedButton is NoButton, which falls through to the escape answer
    // below.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return mb::AnsOK;
        case QMessageBox::Cancel: return mb::AnsCancel;
        case QMessageBox::Retry: return mb::AnsRetry;
        case QMessageBox::Yes: return mb::AnsYes;
        case QMessageBox::No: return mb::AnsNo;
        default: break;
    }
    // Closed without a button: the escape answer.
    switch (escape) {
        case QMessageBox::Cancel: return mb::AnsCancel;
        case QMessageBox::No: return mb::AnsNo;
        default: return mb::AnsOK;
    }
}

PrintDialogs PrintDialogs::System() {
    PrintDialogs d;
    d.print = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        // The report prints whole: no page range, no selection.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
        // Rejecting the dialog, including closing it, counts as a cancel.
        return dialog.exec() == QDialog::Accepted;
    };
    d.pageSetup = [](QPrinter& printer, QWidget* parent) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    // This is asked on every ChooseOutput, so the answer follows printers added or removed while
    // the program runs.
    d.hasPrinter = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    return d;
}

QtPrintService::QtPrintService(QString pdfFolder, PrintDialogs dialogs, std::function<std::tm()> clock)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      pdfFolder_(std::move(pdfFolder)),
      dialogs_(std::move(dialogs)),
      clock_(std::move(clock)) {}

QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::Printer() { return *printer_; }

std::optional<QString> QtPrintService::ChooseOutput(QWidget* parent) {
    // Printing goes to a printer only while the printer is still in native format and a printer
    // exists; once a printout has gone to PDF the format stays PdfFormat, so later printouts keep
    // offering files. A missing hasPrinter counts as no printer.
    const bool toPrinter =
        printer_->outputFormat() == QPrinter::NativeFormat && dialogs_.hasPrinter && dialogs_.hasPrinter();
    if (toPrinter) {
        // The first printout on a printer picks up the system default printer.
        if (printer_->printerName().isEmpty()) printer_->setPrinterName(QPrinterInfo::defaultPrinterName());
    } else {
        // Offer a new file beside the last one (the data folder at first); the dialog may change it.
        // Only the data folder is made when missing; a chosen folder that is gone is not.
        const QString last = printer_->outputFileName();
        // The folder of the last file offered or chosen; with no earlier file it is empty and the
        // fallback below applies.
        QString folder = last.isEmpty() ? QString() : QFileInfo(last).absolutePath();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            // Before SetPdfFolder has supplied a folder, the home folder is offered.
            folder = pdfFolder_.isEmpty() ? QDir::homePath() : pdfFolder_;
            QDir().mkpath(folder);
        }
        std::tm now{};
        // An injected clock gives tests a fixed time, and so a fixed file name.
        if (clock_) {
            now = clock_();
        } else {
            const std::time_t t = std::time(nullptr);
            // localtime_r fills the caller's struct instead of a shared static one.
            localtime_r(&t, &now);
        }
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(NewPrintFileName(folder.toStdString(), now)));
    }
    // A missing print dialog counts as a cancel.
    if (!dialogs_.print || !dialogs_.print(*printer_, parent)) return std::nullopt;
    return PrintDestination(*printer_);
}

bool QtPrintService::PrinterSetup(QWidget* parent) {
    // A missing page set-up dialog counts as a cancel.
    return dialogs_.pageSetup && dialogs_.pageSetup(*printer_, parent);
}

QString PrintDestination(const QPrinter& printer) {
    // A file output takes precedence, because the printer keeps its name while it prints to a
    // file.
    if (!printer.outputFileName().isEmpty()) return QFileInfo(printer.outputFileName()).absoluteFilePath();
    return printer.printerName();
}

std::string ExeName() {
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // When the program path gives no base name, the name falls back to "KESP".
    if (base.isEmpty()) base = QStringLiteral("KESP");
    return base.toUpper().toStdString();
}

}  // namespace kesp
