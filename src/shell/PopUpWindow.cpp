/*
 * Builds the warnings dialog: a read-only rich text box above an OK button pushed to the right,
 * which accepts the dialog; callers fill the public text box.
 */
#include "shell/PopUpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kesp {

PopUpWindow::PopUpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPopUp");
    setWindowTitle(tr("TORVA Warnings"));
    rtbText = new QTextEdit(this);
    rtbText->setObjectName("rtbText");
    rtbText->setReadOnly(true);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    // Default, so Enter anywhere in the dialog presses OK.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtbText);
    layout->addLayout(buttons);
    resize(480, 320);
}

}  // namespace kesp
