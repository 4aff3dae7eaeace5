/*
 * Starts external programs for the file viewer. OpenWithDesktopProgram runs the opener with the
 * path as its only argument, waits up to waitMs and judges the outcome from the exit status.
 * StartProgram starts a program detached and reports the start error text. The launcher's desktop
 * call is OpenWithDesktopProgram with its default opener.
 */
#include "shell/DesktopLauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace kesp {

bool OpenWithDesktopProgram(const std::string& path, const std::string& opener, int waitMs) {
    // The application object is the parent, so a process still running after the wait stays owned.
    // Every other path deletes it at once.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromStdString(opener));
    process->setArguments({QString::fromStdString(path)});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The opener's output is discarded, and its error output goes to this program's stderr.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(waitMs)) {
        if (process->state() == QProcess::NotRunning) {  // crashed while we waited
            delete process;
            return false;
        }
        // Still handing the file over: let it finish without us; the object goes when it does.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // Both a normal exit and code 0 are needed. For example, exit code 3 from the opener gives
    // false.
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return ok;
}

bool DesktopLauncher::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                   std::string& error) {
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    // The detached program outlives this QProcess, which is destroyed on return. errorString is
    // read only on failure.
    if (process.startDetached()) return true;
    error = process.errorString().toStdString();
    return false;
}

bool DesktopLauncher::OpenWithDesktop(const std::string& path) { return OpenWithDesktopProgram(path); }

}  // namespace kesp
