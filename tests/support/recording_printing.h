// A printer for window tests: counts the setup and print dialogs, answers them as told, keeps
// what was printed and can fail the next prints with a printer error.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "core/messages.h"
#include "results/ResultsWindow.h"

namespace kesp::testing {

class RecordingPrinting : public ResultsPrinting {
public:
    bool PrinterSetupDialog(QWidget*) override {
        ++setupShown;
        return setupOk;
    }
    bool PrintDialog(QWidget*) override {
        ++printShown;
        return printOk;
    }
    std::string PrintText(const std::string& text) override {
        ThrowIfFailing();
        printed.push_back(text);
        return "/home/user/KESP/report.pdf";
    }
    std::string PrintImage(const QImage& image) override {
        ThrowIfFailing();
        images.push_back(image);
        return "/home/user/KESP/plan.pdf";
    }

    bool setupOk = true, printOk = true;
    int setupShown = 0, printShown = 0;
    int failures = 0;  // the next prints that fail
    std::vector<std::string> printed;
    std::vector<QImage> images;

private:
    void ThrowIfFailing() {
        if (failures <= 0) return;
        --failures;
        throw RuntimeError(482, "Printer error");
    }
};

}  // namespace kesp::testing
