// KESP: coal-mine pillar design.
#include <QApplication>
#include <QDir>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/torva_engine.h"
#include "shell/FormText.h"
#include "shell/MainWindow.h"
#include "shell/QtResultsPrinting.h"
#include "shell/ReportPrinter.h"
#include "shell/ShellServices.h"
#include "shell/ShellWiring.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KESP");

    kesp::Settings settings;
    kesp::Project project;
    kesp::HistoryLog history(settings.app);
    kesp::QtMessageBoxService box;
    kesp::Messages messages(history, &box);
    messages.ProgramTitle = "KESP";
    messages.InitTitleContexts();
    if (settings.app.DisplayFontName.empty())
        settings.app.DisplayFontName = kesp::DefaultScreenFont(kesp::SystemFontFamilies());

    kesp::QtPrintService print(QString::fromStdString(settings.app.DataPath.empty() ? QDir::homePath().toStdString()
                                                                                    : settings.app.DataPath));

    kesp::MainWindow window(project, settings, messages);
    box.SetParent(&window);
    window.SetPrintService(&print);
    kesp::QtResultsPrinting printing(print);
    kesp::TORVA_Engine engine(project, settings, messages);
    window.SetWindows(kesp::ConnectWindows(window, project, settings, messages, printing, &engine, [&](int section) {
        kesp::WriteSettings(settings, static_cast<std::int16_t>(section), history);
    }));
    if (!window.Load()) return 0;  // the disclaimer was refused

    window.FileNew(true, true);
    window.UpdateCaption();
    window.show();
    window.ApplyHistoryFont();
    return QApplication::exec();
}
