// The print job of the windows that print a report or a picture, behind an interface so that
// tests record it.
#pragma once

#include <string>

class QImage;
class QWidget;

namespace kesp {

// The printer dialogs and the print job of the results and preview windows. Dialog methods
// return false when the user cancels.
class ResultsPrinting {
public:
    virtual ~ResultsPrinting() = default;
    virtual bool PrinterSetupDialog(QWidget* parent) = 0;
    // Chooses the printer or the file of the next printout.
    virtual bool PrintDialog(QWidget* parent) = 0;
    // Prints the text as one document (running header, page numbers) to where the print dialog
    // chose; returns that place (printer name or file path).
    virtual std::string PrintText(const std::string& text) = 0;
    // Prints a window's picture as one page, as large as the page allows, to where the print
    // dialog chose; returns that place. Throws RuntimeError.
    virtual std::string PrintImage(const QImage& image) = 0;
};

}  // namespace kesp
