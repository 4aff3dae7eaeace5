/*
 * Runs the start-up update check. CheckForUpdates either starts at once or waits, through an event
 * filter on the main window, for its Show event. StartCheck asks UpdateTransfer for the version
 * file. PromptNewVersion verifies and logs the result, then on a newer signed version asks the
 * user and opens a modeless frmUpdate in automatic mode; each of its paths emits checkFinished
 * once. ShowUpdateWindow runs a modal frmUpdate instead.
 */
#include "tools/UpdateService.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "core/messages.h"
#include "core/settings.h"
#include "core/startup.h"
#include "forms/form_text.h"
#include "platform/Ed25519Verifier.h"
#include "platform/XdgDesktopServices.h"

namespace kesp {

UpdateServerConfig ProgramUpdateServer(const Settings& settings) {
    UpdateServerConfig c;
    c.folderUrl = UpdateFolderUrl;
    c.publicKey = UpdatePublicKeyOf(settings.app.UpdatePublicKey);
    c.downloadFolder = XdgUserDir("XDG_DOWNLOAD_DIR", "Downloads");
    // SetupPath appends file names directly to this folder, so it must end with '/'.
    if (c.downloadFolder.empty() || c.downloadFolder.back() != '/') c.downloadFolder += '/';
    return c;
}

// transfer_ is built from config_, so config_ has to stay declared before transfer_.
UpdateService::UpdateService(QWidget& mainWindow, Settings& settings, Messages& messages, UpdateServerConfig config,
                             UpdateWindowServices services)
    : main_(mainWindow),
      settings_(settings),
      messages_(messages),
      config_(std::move(config)),
      services_(std::move(services)),
      transfer_(config_) {
    connect(&transfer_, &UpdateTransfer::versionFileFetched, this,
            [this](bool ok, const QByteArray& body, const QString&) { PromptNewVersion(ok, body); });
}

void UpdateService::CheckForUpdates() {
    // Runs only when the setting is exactly 1; a second call while a fetch runs or a Show is
    // awaited does nothing.
    if (settings_.app.RemindAnnualUpdates != 1 || Checking()) return;
    if (main_.isVisible()) {
        StartCheck();
        return;
    }
    // The check waits for the main window to be shown, so that start-up never waits for it.
    waitingForShow_ = true;
    main_.installEventFilter(this);
}

bool UpdateService::eventFilter(QObject* watched, QEvent* event) {
    // The filter is removed on the first Show. The check is queued until that event has been
    // handled, and waitingForShow_ stays true until then, so Checking() remains true throughout.
    if (watched == &main_ && event->type() == QEvent::Show && waitingForShow_) {
        main_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            waitingForShow_ = false;
            StartCheck();
        });
    }
    return QObject::eventFilter(watched, event);
}

void UpdateService::StartCheck() {
    if (transfer_.Busy()) return;
    transfer_.FetchVersionFile();
}

void UpdateService::PromptNewVersion(bool ok, const QByteArray& body) {
    // A server that cannot be reached ends the check without a word.
    if (!ok) {
        emit checkFinished();
        return;
    }
    const UpdateInformation info = ReadUpdateInformation(body, config_.publicKey);
    const std::string current = GetVersionString(false);
    const std::string& server = info.file.version;
    // Only NotAVersion stops before the version comparison. Other parse or signature problems
    // leave info.setup empty; a newer version in that state is logged and dropped below.
    if (info.file.problem == VersionFileProblem::NotAVersion) {
        messages_.History().LogHistory("Update check: " + info.problem);
        emit checkFinished();
        return;
    }
    messages_.History().LogHistory(ServerCurrentHistoryLine(server, current));
    if (!ServerVersionIsNewer(server, GetVersionString(true))) {
        emit checkFinished();
        return;
    }
    if (!info.setup) {
        // A newer version whose setup file cannot be vouched for is not offered.
        messages_.History().LogHistory("Update check: " + info.problem);
        emit checkFinished();
        return;
    }
    // The default of Cancel means nothing opens when no message box service is present.
    int answer = mb::AnsCancel;
    if (MessageBoxService* box = messages_.Box())
        answer = box->Show(NewVersionQuestion(), mb::YesNoCancel + mb::Question,
                           messages_.ProgramTitle.empty() ? std::string(ProgramTitle) : messages_.ProgramTitle);
    if (answer == mb::AnsYes) {
        auto* window = new frmUpdate(settings_, messages_, config_, services_, &main_);
        // The window deletes itself when closed, and because autoWindow_ is a QPointer,
        // AutomaticWindow() then returns null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        autoWindow_ = window;
        window->show();
        window->StartAutomatic();
    }
    emit checkFinished();
}

void UpdateService::ShowUpdateWindow() {
    // A stack window: it is destroyed when exec returns.
    frmUpdate window(settings_, messages_, config_, services_, &main_);
    window.exec();
}

}  // namespace kesp
