/*
 * Runs one program directly with its argument list through QProcess and waits, turning a failed
 * start, a timeout or a crash into a ProcessOutcome; also gives the user's writable data folder.
 */
#include "shell/ProcessRunner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kesp {

ProcessOutcome RunProcess(const ProcessCall& call, int timeoutMs) {
    ProcessOutcome r;
    QProcess p;
    QStringList args;
    for (const std::string& a : call.args) args << QString::fromStdString(a);
    p.start(QString::fromStdString(call.program), args);
    if (!p.waitForStarted()) {
        r.errorText = p.errorString().toStdString();
        return r;
    }
    r.started = true;
    if (!p.waitForFinished(timeoutMs)) {
        // Kill, then wait, so the killed process has ended before the QProcess object goes away.
        p.kill();
        p.waitForFinished();
        r.errorText = "The program did not finish in time.";
        return r;
    }
    // A finished run always reports its trimmed standard error, even with exit code zero.
    r.errorText = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().toStdString();
    // A crash reports -1 instead of Qt's exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

std::string UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

}  // namespace kesp
