/*
 * Builds the modal disclaimer and records whether it was accepted. Only the accept button sets
 * accepted_, so any other way of closing counts as refusal. ShowDisclaimer sizes, centres and runs
 * the dialog. When it is accepted with the box ticked, ShowDisclaimer clears the show flag in the
 * settings and calls the write callback.
 */
#include "shell/DisclaimerDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings.h"
#include "widgets/FormHelpers.h"
#include "forms/form_text.h"
#include "widgets/ShellServices.h"
#include "forms/help_topics.h"

namespace kesp {

DisclaimerDialog::DisclaimerDialog(QWidget* parent, Messages* messages) : QDialog(parent) {
    setObjectName("frmDisclaimer");
    setModal(true);
    setWindowTitle(QString::fromStdString(DisclaimerCaption(ExeName())));

    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName("lblDisclaimer");
    QFont mono = InstalledFont("Courier New");
    mono.setPointSizeF(9.75);
    lblDisclaimer->setFont(mono);
    lblDisclaimer->setWordWrap(true);
    QString text = QString::fromStdString(DisclaimerText());
    // Stored CRLF line ends become single newlines, so each break shows once in the label.
    text.replace("\r\n", "\n");
    lblDisclaimer->setText(text);

    chkShow = new QCheckBox(
        tr("I accept this disclaimer for this and any subsequent use of this program. Please do not show this "
           "disclaimer again."),
        this);
    chkShow->setObjectName("chkShow");

    Command1 = new QPushButton(tr("Accept and Continue"), this);
    Command1->setObjectName("Command1");
    // With auto-default off, focusing the accept button does not make Enter accept.
    Command1->setAutoDefault(false);
    cmdNoAccept = new QPushButton(tr("Do not Accept and Exit"), this);
    cmdNoAccept->setObjectName("cmdNoAccept");
    // Enter and Esc both refuse.
    cmdNoAccept->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdNoAccept);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDisclaimer);
    layout->addSpacing(8);
    layout->addWidget(chkShow);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The window is as wide as the check box's one-line caption; the text wraps to that width.
    lblDisclaimer->setMinimumWidth(chkShow->sizeHint().width());
    MakeFixedDialog(*this);
    // The constructor's messages defaults to null, and then there is no help key.
    if (messages) InstallHelpKey(*this, *messages, help_context::Disclaimer);

    connect(Command1, &QPushButton::clicked, this, [this] {
        // accepted_ is set before accept(), so Accepted() gives the button's choice after exec
        // returns.
        accepted_ = true;
        accept();
    });
    connect(cmdNoAccept, &QPushButton::clicked, this, [this] {
        accepted_ = false;
        reject();
    });
}

bool DisclaimerDialog::DoNotShowAgain() const { return chkShow->isChecked(); }

void DisclaimerDialog::closeEvent(QCloseEvent* event) {
    // Closing from the title bar without accepting is a refusal, and accepted_ stays false.
    if (!accepted_) reject();
    event->accept();
}

bool ShowDisclaimer(QWidget* parent, AppSettings& settings, const std::function<void()>& writeSettings,
                    Messages* messages) {
    DisclaimerDialog dialog(parent, messages);
    // The size is adjusted first, so centring uses the laid-out size.
    dialog.adjustSize();
    CenterForm(dialog);
    dialog.exec();
    // A refusal leaves the settings untouched.
    if (!dialog.Accepted()) return false;
    if (dialog.DoNotShowAgain()) {
        settings.ShowDisclaim = 0;
        // When writeSettings is empty, only the in-memory setting changes.
        if (writeSettings) writeSettings();
    }
    return true;
}

}  // namespace kesp
