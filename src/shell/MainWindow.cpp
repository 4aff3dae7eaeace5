#include "shell/MainWindow.h"

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"

namespace kesp {

MainWindow::MainWindow(Project& project, Settings& settings, Messages& messages, QWidget* parent)
    : QMainWindow(parent), project_(project), settings_(settings), messages_(messages) {
    setObjectName("frmMain");
    resize(900, 640);
    UpdateCaption();
}

void MainWindow::UpdateCaption() {
    QString caption = QStringLiteral("KESP: ") + QString::fromStdString(project_.FileName);
    if (project_.Saved == FlagClear) caption += QStringLiteral("*");
    setWindowTitle(caption);
}

}  // namespace kesp
