// KESP: coal-mine pillar design.
#include <QApplication>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KESP");

    kesp::Settings settings;
    kesp::Project project;
    kesp::HistoryLog history(settings.app);
    kesp::Messages messages(history, nullptr);

    kesp::FileNew(project, settings, true, true, &history);

    kesp::MainWindow window(project, settings, messages);
    window.show();
    return QApplication::exec();
}
