// Report printing for the results and preview windows, on the program's printer service.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "widgets/ResultsPrinting.h"

namespace kesp {

class PrintService;

class QtResultsPrinting : public ResultsPrinting {
public:
    explicit QtResultsPrinting(PrintService& print, std::function<std::tm()> clock = {})
        : print_(print), clock_(std::move(clock)) {}

    bool PrinterSetupDialog(QWidget* parent) override;
    // The print dialog of the service: a printer, or a file (a new one is offered).
    bool PrintDialog(QWidget* parent) override;
    // One printout to where the last print dialog chose: header on every page, the text's CR LF
    // lines, page breaks. Returns where it went; throws RuntimeError.
    std::string PrintText(const std::string& text) override;
    // Told "Printed to <where>" after each finished printout (the main window's status line).
    void SetStatusSink(std::function<void(const std::string&)> sink) { status_ = std::move(sink); }
    // The picture on one page, to where the last print dialog chose. Returns where it went.
    std::string PrintImage(const QImage& image) override;

private:
    PrintService& print_;
    std::function<std::tm()> clock_;
    std::function<void(const std::string&)> status_;
};

}  // namespace kesp
