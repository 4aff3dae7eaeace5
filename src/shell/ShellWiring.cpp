#include "shell/ShellWiring.h"

#include <QTimer>

#include "core/records.h"
#include "input/DescDialog.h"
#include "input/frmTORVAParm.h"
#include "plan/GridColorsDialog.h"
#include "results/PreviewWindow.h"
#include "results/TorvaRunSession.h"
#include "forms/echo_torva.h"
#include "forms/form_text.h"

namespace kesp {

namespace {
// The main window's activation steps once the event that closed a dialog has been handled.
void ActivateLater(MainWindow& main) {
    QTimer::singleShot(0, &main, [&main] {
        if (main.isEnabled()) main.HandleActivation();
    });
}
}  // namespace

ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings, GridColors* gridColors,
                            FileViewerLauncher* launcher) {
    ShellWindows w;
    w.writeSettings = writeSettings;

    w.projectDescription = [&main, &project, &settings, &messages, writeSettings] {
        DescDialogHooks hooks;
        hooks.writeSettings = writeSettings;
        hooks.setEditMenu = [&main](std::int16_t mining) { main.SetEditMenu(mining); };
        hooks.requestNext = [&main](bool openParm) {
            if (openParm) main.OpenParmFormOnActivate = true;
        };
        DescDialog dialog(project, settings, messages, hooks, &main);
        dialog.exec();
        main.UpdateCaption();
        ActivateLater(main);
    };

    w.torvaParameters = [&main, &project, &settings, &messages, &printing, engine, gridColors, launcher] {
        auto* dialog = new frmTORVAParm(project, settings, messages, &main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The run session lives as long as the dialog.
        if (engine) {
            auto* session = new TorvaRunSession(project, settings, messages, *engine, printing, *dialog, &main,
                                                EchoContext{GetVersionString(true), nullptr});
            session->SetRunViewServices(gridColors, launcher);
        }
        QObject::connect(dialog, &ParmDialogFrame::parametersSaved, &main, [&main] { main.UpdateCaption(); });
        QObject::connect(dialog, &ParmDialogFrame::descriptionRequested, &main,
                         [&main] { main.OpenDescFormOnActivate = true; });
        QObject::connect(dialog, &ParmDialogFrame::unloaded, &main, [&main] { ActivateLater(main); });
        dialog->show();
    };

    w.torvaPrintEcho = [&settings](const Project& copy) {
        return BuildTORVAEcho(copy, settings, EchoMode::Print, EchoContext{GetVersionString(true), nullptr});
    };
    // `w.gafePrintEcho` stays empty until the GAFE input echo exists: File > Print and Print
    // Preview then refuse a GAFE project with a message.

    w.printPreview = [&main, &messages, &printing](const std::string& page) {
        PreviewWindow preview(page, messages, printing, &main);
        preview.exec();
    };
    if (gridColors) {
        w.gridColors = [&main, &messages, gridColors] {
            GridColorsDialog dialog(*gridColors, messages, SystemColorPicker(), &main);
            dialog.exec();
        };
    }
    return w;
}

}  // namespace kesp
