/*
 * Implements the results windows' printing on a shared PrintService: text goes through
 * ReportPrinter's modes, and an image is painted straight onto the service's printer, each after
 * BeginJob.
 */
#include "shell/QtResultsPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/messages.h"
#include "forms/form_text.h"
#include "shell/ReportPrinter.h"
#include "shell/ShellServices.h"

namespace kesp {

bool QtResultsPrinting::PrinterSetupDialog(QWidget* parent) { return print_.PrinterSetup(parent); }

bool QtResultsPrinting::PrintDialog(QWidget* parent) {
    // With no printer installed no dialog is shown, and true lets the caller go on printing.
    if (QPrinterInfo::availablePrinters().isEmpty()) return true;
    QPrintDialog dialog(&print_.Printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtResultsPrinting::PrintText(const std::string& text) {
    print_.BeginJob();
    ReportPrinter printer(print_.Printer(), ExeName(), GetVersionString(true), clock_);
    try {
        printer.PrintReport(1);
        printer.PrintReport(3, text);
        printer.PrintReport(4);
    } catch (...) {
        // Abandon the partial printout before passing the failure on.
        printer.Abort();
        throw;
    }
}

void QtResultsPrinting::PrintImage(const QImage& image) {
    print_.BeginJob();
    QPrinter& printer = print_.Printer();
    QPainter painter;
    if (!painter.begin(&printer)) throw RuntimeError(482, "Printer error");
    const QRect page = painter.viewport();
    // Fits the page keeping proportions, e.g. a 1000×500 image on a 4800×6400 viewport becomes
    // 4800×2400, drawn from the top-left corner.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    painter.end();
}

}  // namespace kesp
