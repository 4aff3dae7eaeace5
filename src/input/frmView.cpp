/*
 * A modal window shows one multiple-seam sketch at a fixed full size under a File menu offering
 * printer setup, printing and exit. An index outside the sketch range falls back to sketch 0.
 * Printing asks the print service for an output, then paints the same sketch with PaintPimoSketch
 * onto a landscape page, fitted to the page's width or height. Failures are logged or reported
 * through Messages.
 */
#include "input/frmView.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include "core/messages.h"
#include "forms/pimo_tab.h"
#include "input/PimoSketch.h"
#include "widgets/ShellServices.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowPlacement.h"

namespace kesp {

namespace {
// The sketches at full size, in pixels (96 per inch).
constexpr QSize FullSize(960, 528);
}  // namespace

frmView::frmView(int index, PrintService* print, Messages& messages, QWidget* owner)
    : QDialog(owner), print_(print), messages_(messages) {
    setObjectName("frmView");
    setWindowTitle("Large View");
    InstallHelpKey(*this, messages_, help_context::LargeView);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    QAction* setup = file->addAction("Printer Setup...", this, &frmView::mnuPrintSetup_Click);
    setup->setObjectName("mnuPrintSetup");
    QAction* printAction = file->addAction("Print", this, &frmView::mnuPrint_Click);
    printAction->setObjectName("mnuPrint");
    file->addSeparator();
    QAction* exitAction = file->addAction("Exit", this, &QDialog::reject);
    exitAction->setObjectName("mnuExit");
    layout->setMenuBar(menu);

    // Any index outside 0..PimoSketchCount-1 shows sketch 0 instead of failing.
    const int k = index >= 0 && index < PimoSketchCount ? index : 0;
    sketch_ = new PimoSketch(k, FullSize, this);
    sketch_->setFixedSize(FullSize);
    layout->addWidget(sketch_, 0, Qt::AlignLeft | Qt::AlignTop);
    CloseOnEscape(*this);
    RefuseMinimise(*this);
    CenterOnOwner(*this, owner);
}

void frmView::keyPressEvent(QKeyEvent* event) {
    // Esc that no control took; from the menu bar, which takes Esc presses, the window's Esc
    // shortcut closes it.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Other keys are ignored, so they go on to the parent widget.
    event->ignore();
}

void frmView::mnuPrintSetup_Click() {
    if (print_) print_->PrinterSetup(this);
}

void frmView::mnuPrint_Click() {
    if (!print_) return;
    if (!print_->ChooseOutput(this)) {
        messages_.History().LogHistory("Printing aborted");
        return;
    }
    QPrinter& printer = print_->Printer();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // When the painter cannot start on the printer, runtime error 482 with its description is
        // reported and nothing is printed.
        messages_.HandleError(RuntimeError(482, ErrorDescription(482)));
        return;
    }
    // The sketch as the window shows it, scaled to the page with its proportions kept.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The sketch is first fitted to the page width, keeping 960:528. For example, a
    // 1000-pixel-wide page gives 550 pixels of height. If that exceeds the page height, say 500,
    // the height is fitted instead: 500 * 960 / 528 = 909 pixels wide. Integer division truncates
    // both results.
    const QRect area(0, 0, page.width(), page.width() * FullSize.height() / FullSize.width());
    PaintPimoSketch(painter,
                    area.height() <= page.height()
                        ? area
                        : QRect(0, 0, page.height() * FullSize.width() / FullSize.height(), page.height()),
                    sketch_->Index());
    painter.end();
}

}  // namespace kesp
