// The print service of the window tests: scripted print dialogs and no system printer, so that
// every printout goes to a PDF file, and the page count of such a file.
#pragma once

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/ShellServices.h"

namespace kesp::test {

// The program's print service with scripted dialogs and no system printer, so that every
// printout goes to a PDF file. Each print dialog takes the next answer: a file to print to, an
// empty text to accept the file the dialog offers, or `CancelPrint`; with no answer left it
// accepts the offer.
inline const std::optional<QString> CancelPrint = std::nullopt;

class ScriptedPrintService : public QtPrintService {
public:
    explicit ScriptedPrintService(const QString& folder, std::function<std::tm()> clock = {})
        : QtPrintService(folder, Script(this), std::move(clock)) {}

    std::deque<std::optional<QString>> answers;
    std::vector<QString> offered;  // the file each print dialog offered
    int jobs = 0;                  // print dialogs shown
    int setups = 0;                // page set-up dialogs shown
    bool setupAnswer = true;

private:
    static PrintDialogs Script(ScriptedPrintService* self) {
        PrintDialogs d;
        d.hasPrinter = [] { return false; };
        d.pageSetup = [self](QPrinter&, QWidget*) {
            ++self->setups;
            return self->setupAnswer;
        };
        d.print = [self](QPrinter& printer, QWidget*) {
            ++self->jobs;
            self->offered.push_back(printer.outputFileName());
            if (self->answers.empty()) return true;
            const std::optional<QString> a = self->answers.front();
            self->answers.pop_front();
            if (!a) return false;
            if (!a->isEmpty()) printer.setOutputFileName(*a);
            return true;
        };
        return d;
    }
};

// Number of pages of a PDF file written by Qt.
inline int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

}  // namespace kesp::test
