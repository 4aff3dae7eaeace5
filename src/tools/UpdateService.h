// The program's update check: the start-up check of the update folder, in the background once the
// main window shows, and the update window of the Help menu.
#pragma once

#include <QObject>
#include <QPointer>

#include "forms/update_check.h"
#include "tools/UpdateTransfer.h"
#include "tools/frmUpdate.h"

class QWidget;

namespace kesp {

struct Settings;
class Messages;

// The program's update server: the update folder, the public key of the settings (the built-in
// one while the setting is empty), the user's Downloads folder, https only.
UpdateServerConfig ProgramUpdateServer(const Settings& settings);

class UpdateService : public QObject {
    Q_OBJECT
public:
    UpdateService(QWidget& mainWindow, Settings& settings, Messages& messages, UpdateServerConfig config,
                  UpdateWindowServices services);

    // The start-up check. While the setting RemindAnnualUpdates is 1, fetches the version file in
    // the background once the main window has been shown; when the server offers a newer version
    // whose signature is valid, asks whether to download and install it and, on Yes, opens the
    // update window (modeless) in its automatic mode. A check that cannot reach the server, or
    // finds no newer version, says nothing.
    void CheckForUpdates();
    // Help > Program Updates...: the update window, modal.
    void ShowUpdateWindow();

    bool Checking() const { return transfer_.Busy() || waitingForShow_; }
    // The update window the start-up check opened, while it is open.
    frmUpdate* AutomaticWindow() const { return autoWindow_; }

signals:
    // The start-up check has ended, whatever its outcome.
    void checkFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartCheck();
    void PromptNewVersion(bool ok, const QByteArray& body);

    QWidget& main_;
    Settings& settings_;
    Messages& messages_;
    UpdateServerConfig config_;
    UpdateWindowServices services_;
    UpdateTransfer transfer_;
    bool waitingForShow_ = false;
    QPointer<frmUpdate> autoWindow_;
};

}  // namespace kesp
