// The disclaimer of liability, accepted at start-up or read again from the Help menu.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kesp {

struct AppSettings;
class Messages;

class DisclaimerDialog : public QDialog {
    Q_OBJECT
public:
    // With `messages`, F1 answers with the help hint.
    explicit DisclaimerDialog(QWidget* parent = nullptr, Messages* messages = nullptr);

    bool Accepted() const { return accepted_; }
    bool DoNotShowAgain() const;

    QLabel* lblDisclaimer;
    QCheckBox* chkShow;
    QPushButton* Command1;
    QPushButton* cmdNoAccept;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool accepted_ = false;
};

// Shows the disclaimer modally. Returns true when it was accepted; then, when its box "do not
// show again" was ticked, `ShowDisclaim` becomes 0 and `writeSettings` stores the [Settings] section.
// False means the user refused: the caller ends the program.
bool ShowDisclaimer(QWidget* parent, AppSettings& settings, const std::function<void()>& writeSettings,
                    Messages* messages = nullptr);

}  // namespace kesp
