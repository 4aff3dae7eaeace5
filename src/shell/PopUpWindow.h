// A small window of warnings in rich text with an OK button.
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace kesp {

class PopUpWindow : public QDialog {
    Q_OBJECT
public:
    explicit PopUpWindow(QWidget* parent = nullptr);

    QTextEdit* rtbText;
    QPushButton* cmdOK;
};

}  // namespace kesp
