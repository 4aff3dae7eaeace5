// Report printing for the results and preview windows, on the program's printer service.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "results/ResultsWindow.h"

namespace kesp {

class PrintService;

class QtResultsPrinting : public ResultsPrinting {
public:
    explicit QtResultsPrinting(PrintService& print, std::function<std::tm()> clock = {})
        : print_(print), clock_(std::move(clock)) {}

    bool PrinterSetupDialog(QWidget* parent) override;
    // The print dialog where a printer exists; without one the printout goes to a PDF file.
    bool PrintDialog(QWidget* parent) override;
    // One printout: header on every page, the text's CR LF lines, page breaks. Throws RuntimeError.
    void PrintText(const std::string& text) override;
    // The picture on one page of the printer, with no dialog.
    void PrintImage(const QImage& image) override;

private:
    PrintService& print_;
    std::function<std::tm()> clock_;
};

}  // namespace kesp
