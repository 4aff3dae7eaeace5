/*
 * Shows one report page in a modal dialog: read-only, fixed-width text, unwrapped. The page's text
 * is kept as it was given, so the copy and print commands use that text unchanged. Printing opens
 * the print dialog and then retries or stops according to the answer to any error. Every outcome
 * is logged in the history.
 */
#include "results/PreviewWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/records.h"
#include "results/ResultsWindow.h"
#include "forms/print_output.h"
#include "widgets/FormHelpers.h"
#include "forms/results_logic.h"
#include "forms/help_topics.h"

namespace kesp {

PreviewWindow::PreviewWindow(std::string page, Messages& messages, ResultsPrinting& printing, QWidget* parent)
    : QDialog(parent), page_(std::move(page)), messages_(messages), printing_(printing) {
    setObjectName("frmPreview");
    setWindowTitle("Print Preview");
    setModal(true);

    RichTextBox1_ = new QPlainTextEdit(this);
    RichTextBox1_->setObjectName("RichTextBox1");
    RichTextBox1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(9);
    RichTextBox1_->setFont(mono);
    // The minimum width fits 82 characters of the 9-point fixed font, so report lines up to that
    // length show without scrolling.
    RichTextBox1_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(82, 'x')), 380);

    auto* copy = new QPushButton("&Copy to Clipboard", this);
    copy->setObjectName("Command2");
    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command8");
    auto* print = new QPushButton("&Print", this);
    print->setObjectName("Command3");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    // Only OK stays a default button, so Enter closes the dialog rather than copying or printing.
    for (auto* b : {copy, help, print}) b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(copy);
    row->addWidget(help);
    row->addWidget(print);
    row->addWidget(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RichTextBox1_, 1);
    lay->addLayout(row);
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_, help_context::PrintPreview);

    connect(copy, &QPushButton::clicked, this, &PreviewWindow::CopyToClipboard);
    connect(print, &QPushButton::clicked, this, &PreviewWindow::Print);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });

    RichTextBox1_->setEnabled(true);
    RichTextBox1_->setReadOnly(true);
    QString text = QString::fromStdString(page_);
    // CRLF pairs become single newlines for display only; page_ keeps its CRLFs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    RichTextBox1_->setPlainText(text);
    messages_.History().LogHistory("Preview displayed");
    CenterForm(*this);
}

void PreviewWindow::CopyToClipboard() {
    auto* cb = QApplication::clipboard();
    cb->clear();
    // The stored page goes to the clipboard, with its CRLF line ends intact.
    cb->setText(QString::fromStdString(page_));
    messages_.History().LogHistory("Output copied to clipboard");
}

void PreviewWindow::Print() {
    // Each print command starts afresh: an earlier cancelled print does not block this one.
    if (!printing_.PrintDialog(this)) {
        // A cancelled print dialog logs the abort and prints nothing.
        messages_.History().LogHistory("Printing aborted");
        return;
    }
    for (;;) {
        try {
            // On success, the text PrintedToText makes from PrintText's result is logged.
            messages_.History().LogHistory(PrintedToText(printing_.PrintText(page_)));
            return;
        } catch (const RuntimeError& e) {
            // The override cursor is dropped before the error message shows.
            QApplication::restoreOverrideCursor();
            const auto action = messages_.HandleError(e, true);
            // Retry runs PrintText again with the same page. Only Cancelled logs an abort; any
            // other answer ends the print with no log.
            if (action == ErrorAction::Retry) continue;
            if (action == ErrorAction::Cancelled) messages_.History().LogHistory("Printing aborted");
            return;
        }
    }
}

}  // namespace kesp
