#include "shell/DesktopLauncher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kesp {

bool DesktopLauncher::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                   std::string& error) {
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    if (process.startDetached()) return true;
    error = process.errorString().toStdString();
    return false;
}

bool DesktopLauncher::OpenWithDesktop(const std::string& path, std::function<void()> failed) {
    const QString program = QStandardPaths::findExecutable(QString::fromStdString(opener));
    if (program.isEmpty()) return false;
    // Not parented: the process object lives until the opener ends, which may be when the user
    // closes the viewer, and is then deleted; destroying it earlier would end the viewer.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({QString::fromStdString(path)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // a crash is reported by finished()
        process->deleteLater();
        if (failed) failed();
    });
    process->start();
    return true;
}

}  // namespace kesp
