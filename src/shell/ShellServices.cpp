/*
 * Shows the program's messages in a QMessageBox and prepares the printer for print jobs. Show
 * turns the packed button flags into a button set, a default button, an escape button and an icon.
 * It then runs the box modally and maps the clicked button back to the program's answer codes.
 * QtPrintService keeps one high-resolution QPrinter across jobs: BeginJob uses the system's
 * default printer when there is one and otherwise sends the printout to a PDF file named by the
 * time. ExeName gives the program file's base name in capitals.
 */
#include "shell/ShellServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kesp {

int QtMessageBoxService::Show(const std::string& prompt, int buttons, const std::string& title) {
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    QString text = QString::fromStdString(prompt);
    // CRLF pairs become single LFs, so each line break reaches the box as one LF.
    text.replace("\r\n", "\n");
    box.setText(text);

    // The low three bits choose the button set; any value not matched below gives a lone OK
    // button.
    const int kind = buttons & 7;
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    // The escape button is the answer when the box closes without a button; for the lone OK set it
    // stays OK.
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
            set = QMessageBox::Retry | QMessageBox::Cancel, first = QMessageBox::Retry,
            second = QMessageBox::Cancel, escape = QMessageBox::Cancel;
            break;
        default:
            set = QMessageBox::Ok;
            break;
    }
    box.setStandardButtons(set);
    // DefaultButton2 only counts when the set has a second button. For example, YesNo with
    // DefaultButton2 defaults to No, while a lone OK keeps OK as the default.
    box.setDefaultButton((buttons & mb::DefaultButton2) && second != QMessageBox::NoButton ? second : first);
    box.setEscapeButton(escape);

    switch (buttons & 0x70) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }

    box.exec();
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

QtPrintService::QtPrintService(QString pdfFolder)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), pdfFolder_(std::move(pdfFolder)) {}

QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::Printer() { return *printer_; }

// Once a job has gone to PDF, the output format stays PDF, so later jobs also go to PDF files. In
// native format, a printer name already set is kept and only an empty name takes the default.
QString QtPrintService::BeginJob() {
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull() && printer_->outputFormat() == QPrinter::NativeFormat) {
        if (printer_->printerName().isEmpty()) printer_->setPrinterName(def.printerName());
        return printer_->printerName();
    }
    // No printer on this system: the printout goes to a PDF file.
    QString folder = pdfFolder_.isEmpty() ? QDir::homePath() : pdfFolder_;
    // Creates the folder and any missing parents before the file is named in it.
    QDir().mkpath(folder);
    // The name carries the time to the second, so two jobs started in the same second get the same
    // file name.
    const QString name = QStringLiteral("KESP-Print-%1.pdf")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QDir(folder).filePath(name));
    return printer_->outputFileName();
}

bool QtPrintService::PrinterSetup(QWidget* parent) {
    QPageSetupDialog dialog(printer_.get(), parent);
    // True only when the dialog is accepted; the page settings it changes stay on the printer for
    // later jobs.
    return dialog.exec() == QDialog::Accepted;
}

std::string ExeName() {
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // An empty base name falls back to KESP, so the result is never empty; "/opt/x/kesp.bin" gives
    // "KESP".
    if (base.isEmpty()) base = QStringLiteral("KESP");
    return base.toUpper().toStdString();
}

}  // namespace kesp
