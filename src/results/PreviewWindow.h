// Print preview of the input echo (report page 0).
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kesp {

struct Project;
class Messages;
class ResultsPrinting;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Project& project, Messages& messages, ResultsPrinting& printing, QWidget* parent = nullptr);

    void CopyToClipboard();
    // Prints the page on the current printer, without a printer dialog.
    void Print();

private:
    Project& project_;
    Messages& messages_;
    ResultsPrinting& printing_;
    int currentPage_ = 0;
    QPlainTextEdit* RichTextBox1_ = nullptr;
};

}  // namespace kesp
