// The large view of a multiple-seam sketch: the sketch the Multiple Seam tab showed last, at full
// size, printed on one landscape page from its File menu.
#pragma once

#include <QDialog>

class QMenuBar;

namespace kesp {

class HistoryLog;
class Messages;
class PimoSketch;
class PrintService;

class frmView : public QDialog {
    Q_OBJECT
public:
    // Shows sketch `index` (0..7). Without a print service the print commands do nothing.
    frmView(int index, PrintService* print, Messages& messages, QWidget* owner);

    PimoSketch* Sketch() const { return sketch_; }

    // File > "Printer Setup...": the set-up dialog; the choice stays with the printer.
    void mnuPrintSetup_Click();
    // File > "Print": the print dialog, then the sketch on one landscape page. A cancelled dialog
    // prints nothing and logs "Printing aborted".
    void mnuPrint_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PrintService* print_;
    Messages& messages_;
    PimoSketch* sketch_ = nullptr;
};

}  // namespace kesp
