/*
 * Builds the callables of ShellWindows that the main window's menu commands run. Each callable
 * captures references to the program objects it needs, so those objects must outlive the returned
 * ShellWindows. Modal windows are built on the stack and run with exec. The parameter dialogs and
 * the options dialog are built on the heap, deleted when they close and shown modelessly, and they
 * report back through signals and hooks. When a dialog goes away, ActivateLater queues the main
 * window's activation steps. ConnectUtilityWindows reads the writeSettings that ConnectWindows
 * stored in ShellWindows, so it is called after it.
 */
#include "shell/ShellWiring.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "core/filecommands.h"
#include "core/records.h"
#include "core/startup.h"
#include "input/DescDialog.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "plan/GridColorsDialog.h"
#include "results/PreviewWindow.h"
#include "results/GafeRunSession.h"
#include "results/TorvaRunSession.h"
#include "forms/batch_run.h"
#include "forms/echo_gafe.h"
#include "forms/echo_torva.h"
#include "forms/form_text.h"
#include "forms/results_logic.h"
#include "widgets/FontChoice.h"
#include "shell/FileConversionDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/SettingsDialog.h"
#include "tools/WorkbookReader.h"

namespace kesp {

namespace {
// The main window's activation steps once the event that closed a dialog has been handled.
void ActivateLater(MainWindow& main) {
    // A zero-delay timer runs the lambda after the current event has been handled, and it is
    // dropped if main is destroyed first. A main window that is still disabled skips the
    // activation.
    QTimer::singleShot(0, &main, [&main] {
        if (main.isEnabled()) main.HandleActivation();
    });
}

// A parameter dialog, modeless over the main window, reporting back to it.
void ShowParameterDialog(MainWindow& main, ParmDialogFrame* dialog) {
    // The dialog frees itself when closed; the three connections end with it because it is their
    // sender.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &ParmDialogFrame::parametersSaved, &main, [&main] { main.UpdateCaption(); });
    QObject::connect(dialog, &ParmDialogFrame::descriptionRequested, &main,
                     [&main] { main.OpenDescFormOnActivate = true; });
    QObject::connect(dialog, &ParmDialogFrame::unloaded, &main, [&main] { ActivateLater(main); });
    dialog->show();
}
}  // namespace

ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings, GAFE_Engine* gafeEngine,
                            MultiSeamWiring multiSeam, GraphWiring graphs) {
    ShellWindows w;
    // Kept so that ConnectUtilityWindows can give its dialogs the same settings writer.
    w.writeSettings = writeSettings;

    w.projectDescription = [&main, &project, &settings, &messages, writeSettings] {
        DescDialogHooks hooks;
        hooks.writeSettings = writeSettings;
        hooks.setEditMenu = [&main](std::int16_t mining) { main.SetEditMenu(mining); };
        // Next Form only sets the flag; the parameter dialog opens on the activation queued after
        // exec returns.
        hooks.requestNext = [&main](bool openParm) {
            if (openParm) main.OpenParmFormOnActivate = true;
        };
        DescDialog dialog(project, settings, messages, hooks, &main);
        dialog.exec();
        // The caption is refreshed after the modal dialog, since it may have changed the project.
        main.UpdateCaption();
        ActivateLater(main);
    };

    // The run sessions live as long as their dialogs.
    auto graphServices = [&printing, graphs, writeSettings] {
        // graphs and writeSettings are copied by value, so each session gets services built when
        // its dialog opens.
        return GraphWindowServices{&printing, graphs.files, graphs.exportWorkbook, writeSettings};
    };
    w.torvaParameters = [&main, &project, &settings, &messages, &printing, engine, multiSeam, graphs, graphServices] {
        auto* dialog = new frmTORVAParm(project, settings, messages, &main);
        dialog->SetPlanPrinting(&printing);
        dialog->SetMultiSeamTools(multiSeam.tab, multiSeam.print);
        // A null engine skips the session, and the dialog opens with no run support.
        if (engine) {
            auto* session = new TorvaRunSession(project, settings, messages, *engine, printing, *dialog, &main,
                                                EchoContext{GetVersionString(true), nullptr}, multiSeam.run);
            session->SetRunViewServices(multiSeam.colors, multiSeam.launcher);
            session->SetGraphServices(graphServices());
        }
        ShowParameterDialog(main, dialog);
    };
    // Same steps as the TORVA entry, with GAFE's dialog, engine and session; the GAFE session also
    // gets multiSeam.run.
    w.gafeParameters = [&main, &project, &settings, &messages, &printing, gafeEngine, multiSeam, graphs,
                        graphServices] {
        auto* dialog = new frmGAFEParm(project, settings, messages, &main);
        dialog->SetPlanPrinting(&printing);
        dialog->SetMultiSeamTools(multiSeam.tab, multiSeam.print);
        if (gafeEngine) {
            auto* session = new GafeRunSession(project, settings, messages, *gafeEngine, printing, *dialog, &main,
                                               EchoContext{GetVersionString(true), nullptr}, multiSeam.run);
            session->SetRunViewServices(multiSeam.colors, multiSeam.launcher);
            session->SetGraphServices(graphServices());
        }
        ShowParameterDialog(main, dialog);
    };

    // The version string is computed at each call; the project is the copy the caller passes in.
    w.torvaPrintEcho = [&settings](const Project& copy) {
        return BuildTORVAEcho(copy, settings, EchoMode::Print, EchoContext{GetVersionString(true), nullptr});
    };
    w.gafePrintEcho = [&settings](const Project& copy) {
        return BuildGAFEEcho(copy, settings, EchoMode::Print, EchoContext{GetVersionString(true), nullptr});
    };

    w.printPreview = [&main, &messages, &printing](const std::string& page) {
        PreviewWindow preview(page, messages, printing, &main);
        preview.exec();
    };
    // With no GridColors in multiSeam, w.gridColors is left unset.
    if (GridColors* gridColors = multiSeam.colors) {
        w.gridColors = [&main, &messages, gridColors] {
            GridColorsDialog dialog(*gridColors, messages, SystemColorPicker(), &main);
            dialog.exec();
        };
    }
    return w;
}

void ConnectUtilityWindows(ShellWindows& w, MainWindow& main, Project& project, Settings& settings, Messages& messages,
                           UtilityServices services) {
    // Moving the services into shared ownership keeps them alive as long as any callable below;
    // the objects they point to must still outlive those callables.
    auto shared = std::make_shared<UtilityServices>(std::move(services));
    auto writeSettings = w.writeSettings;

    // Without folders the settings entry stays unset, since the dialog needs the shortcuts.
    if (shared->folders)
        w.settingsDialog = [&main, &settings, &messages, shared, writeSettings] {
            SettingsDialogHooks hooks;
            hooks.applyMainSettings = [&main] { main.ApplyMainSettings(); };
            hooks.applyHistoryFont = [&main] { main.ApplyHistoryFont(); };
            hooks.writeSettings = writeSettings;
            hooks.chooseFont = shared->chooseFont;
            // An empty chooseFont or pickFolder means the real dialogs: AskFontDialog, or
            // PickFolder with a help callback that shows the context-help hint.
            if (!hooks.chooseFont) hooks.chooseFont = AskFontDialog;
            hooks.pickFolder = shared->pickFolder;
            if (!hooks.pickFolder)
                hooks.pickFolder = [&messages](const std::array<FolderShortcut, 4>& shortcuts, const std::string& current,
                                               QWidget* parent) {
                    return PickFolder(shortcuts, current, parent, [&messages] { ShowContextHelpHint(messages); });
                };
            hooks.files = shared->files;
            SettingsDialog dialog(settings, messages, *shared->folders, hooks, &main);
            dialog.exec();
        };

    // The batch tools' state for the rest of the run: the file last chosen and the CSV batch.
    auto batchSource = std::make_shared<std::string>();
    // Built once at wiring time rather than for each opening, so a running batch outlives the
    // dialog; batchRunning reads its state.
    auto csvBatch = std::make_shared<CsvBatch>(project, settings, messages.History(), shared->multiSeam);
    w.optionsDialog = [&main, &project, &settings, &messages, shared, writeSettings, batchSource, csvBatch] {
        OptionsDialogHooks hooks;
        BatchToolHooks& batch = hooks.batch;
        batch.files = shared->files;
        // DataPath is copied at each opening, so a path changed later in the settings reaches the
        // next opening.
        batch.dataPath = settings.app.DataPath;
        // The raw pointer stays valid because this callable holds batchSource's shared pointer.
        batch.sourcePath = batchSource.get();
        if (shared->commands) batch.offerSave = [shared] { return shared->commands->QueryUnload(); };
        if (shared->folders)
            batch.runCsvBatch = [shared, csvBatch](const std::string& path) {
                CsvBatchOptions o;
                o.projectFolder = shared->folders->DataFolder;
                // Handles pending events except user input between cases, so the windows stay
                // drawn while no new command can start.
                o.yield = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
                return csvBatch->Run(path, o).Summary();
            };
        if (shared->folders)
            batch.importWorkbook = [&project, &settings, shared](const std::string& path, const std::string& rows,
                                                                 const BatchProgress& progress) {
                std::string error;
                const auto sheet = ReadCasesSheet(
                    path, error, MaxWorkbookBytes,
                    [&](std::uint64_t done, std::uint64_t total) { return progress("Reading " + path, done, total); });
                // A cancelled read gives the label "0:canceled" with no message; any other read
                // failure gives "0:failed" with the reader's error.
                if (!sheet && error == WorkbookReadCancelled)
                    return std::pair<std::string, std::string>{"0:canceled", ""};
                if (!sheet) return std::pair<std::string, std::string>{"0:failed", error};
                WorkbookImportHooks hooks;
                hooks.workbook = path;
                // Saving 3 of 10 rows reports "Importing rows: 3 of 10" with done 3 and total 10.
                hooks.progress = [&](int saved, int total) {
                    return progress("Importing rows: " + std::to_string(saved) + " of " + std::to_string(total),
                                    static_cast<std::uint64_t>(saved), static_cast<std::uint64_t>(total));
                };
                const WorkbookImportResult r =
                    ImportWorkbookRows(*sheet, rows, project, settings, shared->folders->DataFolder, hooks);
                return std::pair{r.label, r.message};
            };
        batch.batchRunning = [csvBatch] { return csvBatch->Running(); };
        batch.projectChanged = [&main] { main.UpdateCaption(); };
        hooks.writeSettings = writeSettings;
        // The association hook is set only with folders, a process runner and a program path.
        if (shared->folders && shared->run && !shared->programPath.empty())
            hooks.createFileAssociation = [&settings, &messages, shared](AssociationScope scope) {
                AssociationTarget t;
                // CurrentUser takes the per-user folder, or an empty string when no function
                // supplies one; any other scope takes SystemDataFolder.
                t.dataFolder = scope == AssociationScope::CurrentUser
                                   ? (shared->userDataFolder ? shared->userDataFolder() : std::string())
                                   : std::string(SystemDataFolder);
                t.programPath = shared->programPath;
                t.exeName = shared->folders->ExeName;
                t.extension = settings.app.FileExtension;
                CreateFileAssociation(scope, t, messages, shared->run);
            };
        hooks.tulkExchange = shared->tulkExchange;
        hooks.showTulkEstimator = shared->showTulkEstimator;
        // The closing step gives the main window back, whichever way the dialog closed.
        hooks.unloaded = [&main] {
            // Re-enabling comes before the queued activation, whose isEnabled check would
            // otherwise skip it.
            main.setEnabled(true);
            ActivateLater(main);
        };
        auto* dialog = new OptionsDialog(settings, messages, hooks, &main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };

    // One value kept for the life of the entry and handed to every conversion dialog.
    auto loadOption = std::make_shared<std::int16_t>(0);
    if (shared->commands)
        w.fileConversion = [&main, &project, &messages, shared, loadOption] {
            FileConversionDialog dialog(
                project, messages, *loadOption,
                [shared](std::int16_t target) { return shared->commands->ConvertUnits(target); }, &main);
            dialog.exec();
            // The caption is refreshed since a conversion may have changed the project.
            main.UpdateCaption();
        };
}

}  // namespace kesp
