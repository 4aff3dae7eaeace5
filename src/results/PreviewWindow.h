// Print preview of the input echo (report page 0).
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace kesp {

struct Project;
class Messages;
class ResultsPrinting;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // `page`: the input echo to preview.
    PreviewWindow(std::string page, Messages& messages, ResultsPrinting& printing, QWidget* parent = nullptr);

    void CopyToClipboard();
    // Prints the page where the print dialog chooses.
    void Print();

private:
    std::string page_;
    Messages& messages_;
    ResultsPrinting& printing_;
    QPlainTextEdit* RichTextBox1_ = nullptr;
};

}  // namespace kesp
