// The transfers of the update check: the version file and the setup file, fetched from the
// update folder over https in the background. Nothing downloaded is ever run by the program.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "core/safefile.h"
#include "forms/update_check.h"

class QNetworkReply;

namespace kesp {

// What the version file offers once its signature has been checked.
struct UpdateInformation {
    VersionFileInfo file;                // the first item and the parsed signed line
    std::optional<SetupFileInfo> setup;  // only when the signature is valid
    std::string problem;                 // why there is no setup file, for the history window
};

// Parses the version file and checks its signed line against `publicKey` (base64).
UpdateInformation ReadUpdateInformation(const QByteArray& versionFile, const std::string& publicKey);

// True when the file at `path` has the size and SHA-256 of the signed line.
bool SetupFileMatches(const QString& path, const SetupFileInfo& setup);

// One transfer at a time. Each starts in the background and ends with exactly one of the
// finished signals, also when it fails at once (an address that is not https, ...).
class UpdateTransfer : public QObject {
    Q_OBJECT
public:
    explicit UpdateTransfer(UpdateServerConfig config, QObject* parent = nullptr);
    ~UpdateTransfer() override;

    const UpdateServerConfig& Config() const { return config_; }
    bool Busy() const { return kind_ != Kind::None; }
    // Where the setup file of the signed line is saved.
    QString SetupPath(const SetupFileInfo& setup) const;

    // The version file of the update folder, at most MaxVersionFileBytes.
    void FetchVersionFile();
    // The setup file of the signed line, streamed into a temporary file beside its place in the
    // download folder; the file takes its place only when its size and SHA-256 match.
    void DownloadSetup(const SetupFileInfo& setup);
    // Ends the running transfer as failed.
    void Abort();

signals:
    void versionFileFetched(bool ok, const QByteArray& body, const QString& failure);
    void progress(qint64 bytes, qint64 total);
    void setupDownloaded(bool ok, const QString& path, const QString& failure);

private:
    enum class Kind { None, VersionFile, Setup };
    void Start(Kind kind, const QString& url);
    // Ends the transfer as failed from the event loop.
    void FailLater(Kind kind, const QString& failure);
    void OnReadyRead();
    void OnFinished();
    // The one way a transfer ends: everything is released, then the signal is sent.
    void Finish(bool ok, const QString& failure);
    bool AllowedScheme(const QUrl& url) const;

    UpdateServerConfig config_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QTimer idle_;
    Kind kind_ = Kind::None;
    int generation_ = 0;  // tells a late failure of an ended transfer from the running one
    QByteArray body_;
    SetupFileInfo setup_;
    std::unique_ptr<ReplacingFile> file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 received_ = 0;
    QString refusal_;  // an answer other than 200 OK, told when the transfer ends
    qint64 refusedBytes_ = 0;
};

}  // namespace kesp
