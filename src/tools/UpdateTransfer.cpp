/*
 * Fetches the version file and the setup file through one QNetworkAccessManager, one transfer at a
 * time, and checks what arrives: ReadUpdateInformation parses the version file and verifies its
 * Ed25519 signature, and SetupFileMatches re-hashes a file already on disk. A transfer runs Start,
 * then OnReadyRead for each chunk, then OnFinished. Every ending goes through Finish, which clears
 * kind_, releases the reply and any uncommitted file, and then emits versionFileFetched or
 * setupDownloaded; this includes the idle timeout, Abort, early failures sent through FailLater
 * and the destructor. Setup bytes are written to a ReplacingFile and hashed as they arrive, and
 * the file is committed only after its size and SHA-256 match.
 */
#include "tools/UpdateTransfer.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cstdint>
#include <vector>

#include "core/messages.h"
#include "core/safefile.h"
#include "forms/form_text.h"
#include "platform/Ed25519Verifier.h"

namespace kesp {

namespace {

// A plain decimal count of bytes, with no grouping or units.
QString SizeText(qint64 bytes) { return QString::number(bytes); }

}  // namespace

UpdateInformation ReadUpdateInformation(const QByteArray& versionFile, const std::string& publicKey) {
    UpdateInformation info;
    info.file =
        ParseVersionFile(std::string_view(versionFile.constData(), static_cast<std::size_t>(versionFile.size())));
    // Any parse problem returns before verification with setup left empty; the dereference below
    // relies on the parse filling setup whenever it reports no problem.
    if (info.file.problem != VersionFileProblem::None) {
        info.problem = VersionFileProblemText(info.file.problem);
        return info;
    }
    // Only Valid copies the setup line out; BadKey and BadSignature leave it empty and record a
    // reason for the history.
    switch (VerifyEd25519(publicKey, SignedMessage(*info.file.setup), info.file.setup->signature)) {
        case SignatureCheck::Valid: info.setup = info.file.setup; break;
        case SignatureCheck::BadKey:
            info.problem = "the update public key of the settings is not a valid Ed25519 key";
            break;
        case SignatureCheck::BadSignature: info.problem = "the signature of the version file does not match"; break;
    }
    return info;
}

bool SetupFileMatches(const QString& path, const SetupFileInfo& setup) {
    // Only a regular file of at most the signed size is read: a pipe put in its place is never
    // waited on.
    try {
        // Reads in 64 KiB blocks until Read returns 0. A match needs the exact signed size and the
        // same hex digest; toHex gives lowercase digits, so setup.sha256 must be lowercase to
        // compare equal.
        ReadableFile file(path.toStdString(), setup.size);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        std::uint64_t total = 0;
        std::vector<char> block(std::size_t{1} << 16);
        while (const std::size_t n = file.Read(block.data(), block.size())) {
            hash.addData(QByteArrayView(block.data(), static_cast<qsizetype>(n)));
            total += n;
        }
        return total == setup.size && hash.result().toHex().toStdString() == setup.sha256;
    } catch (const RuntimeError&) {
        return false;
    }
}

UpdateTransfer::UpdateTransfer(UpdateServerConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
    // Start and each chunk restart this single-shot timer, so it measures silence, not total time.
    // A timeoutMs of 2500 gives the message "within 2.5 seconds".
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] {
        Finish(false, QStringLiteral("the update server did not answer within %1 seconds")
                          .arg(QString::number(config_.timeoutMs / 1000.0)));
    });
}

UpdateTransfer::~UpdateTransfer() {
    // Nothing is told any more: the receivers may be going as well.
    blockSignals(true);
    if (Busy()) Finish(false, QString());
}

QString UpdateTransfer::SetupPath(const SetupFileInfo& setup) const {
    return QString::fromStdString(config_.downloadFolder + setup.fileName);
}

// The scheme is compared in lower case; http is accepted only when allowPlainHttp is set.
bool UpdateTransfer::AllowedScheme(const QUrl& url) const {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (config_.allowPlainHttp && scheme == QLatin1String("http"));
}

void UpdateTransfer::FetchVersionFile() {
    if (Busy()) return;
    body_.clear();
    // The address is folderUrl followed directly by the file name.
    Start(Kind::VersionFile, QString::fromStdString(config_.folderUrl) + QString::fromLatin1(VersionFileName));
}

void UpdateTransfer::DownloadSetup(const SetupFileInfo& setup) {
    if (Busy()) return;
    // The per-download state is reset before anything can fail, so a later progress or size check
    // never sees a previous download's counts.
    setup_ = setup;
    received_ = 0;
    hash_.reset();
    const QString path = SetupPath(setup);
    QDir().mkpath(QString::fromStdString(config_.downloadFolder));
    // The setup's name is the program's, not the user's: the download is written under a name of
    // its own beside it and renamed over it, so a link there, also one made while the download
    // runs, is replaced, never written through.
    try {
        file_ = std::make_unique<ReplacingFile>(path.toStdString(), FileSync::EachFile, NameOrigin::ProgramMade);
    } catch (const RuntimeError& e) {
        // Even a failure this early ends through the event loop, so setupDownloaded never arrives
        // before DownloadSetup has returned.
        FailLater(Kind::Setup, QString::fromStdString(e.Description()));
        return;
    }
    Start(Kind::Setup, QString::fromStdString(config_.folderUrl + setup.fileName));
}

// Setting kind_ keeps Busy() true until the queued failure runs. Example: a failure queued as
// generation 3 is ended by Abort, and a new Start raises the count to 4, so the stale call sees 3
// != 4 and does nothing.
void UpdateTransfer::FailLater(Kind kind, const QString& failure) {
    kind_ = kind;
    const int generation = ++generation_;
    // Told from the event loop, as every other ending.
    QTimer::singleShot(0, this, [this, generation, failure] {
        if (Busy() && generation == generation_) Finish(false, failure);
    });
}

void UpdateTransfer::Start(Kind kind, const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || !AllowedScheme(url)) {
        FailLater(kind, QStringLiteral("%1 is not an https address").arg(address));
        return;
    }
    kind_ = kind;
    // Any failure still queued from an earlier attempt now carries an old generation and is
    // dropped.
    ++generation_;
    refusal_.clear();
    refusedBytes_ = 0;
    QNetworkRequest request(url);
    // Never from a cache, never from https down to http; TLS errors are never ignored.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("KESP/%1").arg(QString::fromStdString(GetVersionString(true))));
    // reply_ is a QPointer, so it becomes null if the reply is deleted; the guards in both
    // handlers check for that.
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateTransfer::OnReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateTransfer::OnFinished);
    idle_.start(config_.timeoutMs);
}

void UpdateTransfer::OnReadyRead() {
    if (!reply_ || !Busy()) return;
    idle_.start(config_.timeoutMs);
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Before the headers arrive the status is invalid, and such chunks are treated as body.
    if (status.isValid() && status.toInt() != 200) {
        // The answer is let run to its end (a short error page) and then told; only a long one
        // is cut off.
        if (refusal_.isEmpty())
            refusal_ = QStringLiteral("the update server answered %1 %2")
                           .arg(status.toInt())
                           .arg(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        refusedBytes_ += reply_->readAll().size();
        // The same cap, MaxVersionFileBytes, limits an error body for both kinds of transfer.
        if (refusedBytes_ > MaxVersionFileBytes) Finish(false, refusal_);
        return;
    }
    const QByteArray chunk = reply_->readAll();
    if (kind_ == Kind::VersionFile) {
        // The check comes before the append, so body_ never exceeds the limit.
        if (body_.size() + chunk.size() > MaxVersionFileBytes) {
            Finish(false, QStringLiteral("the version file is larger than %1 bytes").arg(MaxVersionFileBytes));
            return;
        }
        body_ += chunk;
        return;
    }
    // The check comes before the write, so at most setup_.size bytes reach the file. Example: with
    // a size of 1000, 900 bytes received and a chunk of 150, the total is 1050 > 1000 and the
    // transfer fails.
    if (static_cast<std::uint64_t>(received_ + chunk.size()) > setup_.size) {
        Finish(false, QStringLiteral("the setup file is larger than the %1 bytes announced")
                          .arg(SizeText(static_cast<qint64>(setup_.size))));
        return;
    }
    try {
        file_->Write(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    } catch (const RuntimeError& e) {
        Finish(false, QString::fromStdString(e.Description()));
        return;
    }
    // Only bytes that were written are hashed, so the digest covers exactly the file's contents.
    hash_.addData(chunk);
    received_ += chunk.size();
    emit progress(received_, static_cast<qint64>(setup_.size));
}

void UpdateTransfer::OnFinished() {
    if (!reply_ || !Busy()) return;
    // That call can itself end the transfer, hence the second guard.
    OnReadyRead();  // the last bytes, and the status of an answer without a body
    if (!reply_ || !Busy()) return;
    if (!refusal_.isEmpty()) {
        Finish(false, refusal_);
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        Finish(false, reply_->errorString());
        return;
    }
    // A reply with no HTTP status reads as 0 here and fails.
    if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        Finish(false, QStringLiteral("the update server gave no file"));
        return;
    }
    // The URL is checked again after redirects, because the final address is the one the file came
    // from.
    if (!AllowedScheme(reply_->url())) {
        Finish(false, QStringLiteral("the update server sent the file from %1").arg(reply_->url().toString()));
        return;
    }
    if (kind_ == Kind::Setup) {
        if (static_cast<std::uint64_t>(received_) != setup_.size) {
            Finish(false, QStringLiteral("the setup file ended after %1 of %2 bytes")
                              .arg(SizeText(received_), SizeText(static_cast<qint64>(setup_.size))));
            return;
        }
        // The digest is compared as lowercase hex text, so setup_.sha256 must use lowercase
        // digits.
        if (hash_.result().toHex().toStdString() != setup_.sha256) {
            Finish(false, QStringLiteral("the setup file's SHA-256 differs from the signed one"));
            return;
        }
        try {
            // Commit puts the download in the setup file's place; releasing it afterwards leaves
            // the committed file where it is.
            file_->Commit();
        } catch (const RuntimeError& e) {
            Finish(false, QString::fromStdString(e.Description()));
            return;
        }
        file_.reset();
    }
    Finish(true, QString());
}

void UpdateTransfer::Abort() {
    if (Busy()) Finish(false, QStringLiteral("the transfer was cancelled"));
}

void UpdateTransfer::Finish(bool ok, const QString& failure) {
    // kind_ is cleared first so that Busy() is already false inside the receivers, which may start
    // the next transfer from the signal.
    const Kind kind = kind_;
    kind_ = Kind::None;
    idle_.stop();
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // Disconnecting first keeps the finished signal that abort raises from re-entering
        // OnFinished.
        reply->disconnect(this);
        // A reply that has failed on its own is only released; aborting it again is an error.
        if (reply->isRunning() && reply->error() == QNetworkReply::NoError) reply->abort();
        reply->deleteLater();
    }
    // An uncommitted file never takes the place of the setup file; its temporary goes.
    file_.reset();
    if (kind == Kind::VersionFile) {
        // The body is handed over only on success, and it is cleared before the signal goes out.
        const QByteArray body = ok ? body_ : QByteArray();
        body_.clear();
        emit versionFileFetched(ok, body, failure);
    } else if (kind == Kind::Setup) {
        // The path is sent even on failure; ok tells whether a file is there.
        emit setupDownloaded(ok, SetupPath(setup_), failure);
    }
}

}  // namespace kesp
