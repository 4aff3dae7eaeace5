/*
 * Carries out the printouts of the results windows on the shared PrintService. The dialogs go
 * straight to the service. Text goes through ReportPrinter's start, lines and end modes, and a
 * picture is scaled onto one page. Each finished printout tells the status sink, when one is set,
 * where it went.
 */
#include "widgets/QtResultsPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "core/messages.h"
#include "forms/form_text.h"
#include "forms/print_output.h"
#include "widgets/ReportPrinter.h"
#include "widgets/ShellServices.h"

namespace kesp {

bool QtResultsPrinting::PrinterSetupDialog(QWidget* parent) { return print_.PrinterSetup(parent); }

bool QtResultsPrinting::PrintDialog(QWidget* parent) { return print_.ChooseOutput(parent).has_value(); }

std::string QtResultsPrinting::PrintText(const std::string& text) {
    ReportPrinter printer(print_.Printer(), ExeName(), GetVersionString(true), clock_);
    try {
        printer.PrintReport(print_mode::Start);
        printer.PrintReport(print_mode::Lines, text);
        printer.PrintReport(print_mode::End);
    } catch (...) {
        // Aborted before rethrowing so the partial document is dropped; otherwise ReportPrinter's
        // destructor would end the painter and so finish it.
        printer.Abort();
        throw;
    }
    const std::string where = PrintDestination(print_.Printer()).toStdString();
    if (status_) status_(PrintedToText(where));
    return where;
}

std::string QtResultsPrinting::PrintImage(const QImage& image) {
    QPrinter& printer = print_.Printer();
    QPainter painter;
    if (!painter.begin(&printer)) throw RuntimeError(482, "Printer error");
    const QRect page = painter.viewport();
    // Fitted inside the page with its proportions kept, at the page's top left. Example: an
    // 800×600 picture on a 4000×6000 page is drawn 4000×3000.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    painter.end();
    const std::string where = PrintDestination(printer).toStdString();
    if (status_) status_(PrintedToText(where));
    return where;
}

}  // namespace kesp
