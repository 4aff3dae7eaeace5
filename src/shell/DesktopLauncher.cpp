#include "shell/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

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

bool DesktopLauncher::OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace kesp
