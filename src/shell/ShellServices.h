// Desktop services of the windows: the real message box and the printer. Tests replace them
// with recorders so that no dialog ever blocks.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "core/messages.h"

class QPrinter;
class QWidget;

namespace kesp {

// The message box of the program, on QMessageBox.
class QtMessageBoxService : public MessageBoxService {
public:
    explicit QtMessageBoxService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    int Show(const std::string& prompt, int buttons, const std::string& title) override;

private:
    QWidget* parent_;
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
