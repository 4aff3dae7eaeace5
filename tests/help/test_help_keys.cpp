// F1 in every window of the program: each window, made and owned as the program makes it, opens
// the help at its own topic, a window without a topic of its own at its owner's. The windows are
// those the sources can make: a window class of the sources without a row here fails the test.
// The file dialogs are those the program's own file-dialog service shows for the windows' own
// commands. A window with tabs opens the topic of the tab in view, from the first F1 on.
#include <gtest/gtest.h>
#include <cxxabi.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QProgressDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/multi_seam_run.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "core/startup.h"
#include "engines/pillar_model.h"
#include "forms/crit_plot.h"
#include "forms/graph_workbook.h"
#include "forms/grid_colors.h"
#include "forms/roof_rock_table.h"
#include "forms/settings_form.h"
#include "forms/text_browse.h"
#include "forms/update_check.h"
#include "help/HelpMenu.h"
#include "help/HelpWindow.h"
#include "help/frmTextBrow.h"
#include "input/DescDialog.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "input/frmTULKEst.h"
#include "input/frmView.h"
#include "plan/GridColorsDialog.h"
#include "plan/LayoutGridWindow.h"
#include "plan/PlanWindow.h"
#include "results/CriticalInterburdenPlot.h"
#include "results/EngineFileViewer.h"
#include "results/GraphOptionsDialog.h"
#include "results/GraphWindow.h"
#include "results/PreviewWindow.h"
#include "results/ResultsWindow.h"
#include "shell/DisclaimerDialog.h"
#include "shell/FileConversionDialog.h"
#include "shell/HelpWiring.h"
#include "shell/MainWindow.h"
#include "shell/OptionsDialog.h"
#include "shell/SettingsDialog.h"
#include "shell/ShellWiring.h"
#include "tools/ExamplesWindow.h"
#include "tools/UnitsDialog.h"
#include "tools/frmUpdate.h"
#include "widgets/QtFileDialogs.h"
#include "support/gui_support.h"
#include "support/recording_launcher.h"
#include "support/recording_printing.h"

namespace kesp {
namespace {

// The program around the windows: its state, the main window with its Help and Utilities menus
// and its file-dialog service (made as the program makes them), and the windows a row makes,
// closed after the row, owned ones first.
struct Program {
    testing::WindowState s;
    HelpViewer help;
    testing::RecordingLauncher launcher;
    testing::RecordingPrinting printing;
    QTemporaryDir folder;
    std::string folderPath = folder.path().toStdString() + "/";
    TextBrowseSession browse;
    UserFolders folders;
    GridColors colors;
    Zub2DGrid grid;
    Zub2DFileSet engineFiles;
    GraphTable graph;
    PillarModel pillar;
    MultiSeamRunState multiSeamRun;
    TULKEstimate estimate;
    std::int16_t loadOption = 0;
    QPrinter printer;
    std::unique_ptr<HelpMenu> menu;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<QtFileDialogService> files;
    std::vector<QPointer<QWidget>> made;

    Program() {
        FileNew(s.project, s.settings, true, true);
        s.messages.InitTitleContexts();
        s.messages.SetHelpHandler([this](int context) { help.ShowContext(context); });
        s.settings.app.DataPath = folderPath;
        HelpMenuContext c;
        c.help = &help;
        c.messages = &s.messages;
        c.launcher = &launcher;
        c.programFolder = folderPath;
        menu = std::make_unique<HelpMenu>(std::move(c));
        main = std::make_unique<MainWindow>(s.project, s.settings, s.messages);
        files = std::make_unique<QtFileDialogService>(main.get());
        ShellWindows w;
        UtilityServices utilities;
        utilities.folders = &folders;
        utilities.files = files.get();
        ConnectUtilityWindows(w, *main, s.project, s.settings, s.messages, utilities);
        ConnectHelpWindows(w, *main, *menu, s.settings, browse, folders, s.messages, launcher);
        main->SetWindows(std::move(w));
        main->show();
    }
    ~Program() {
        CloseMade();
        help.Close();
    }
    template <class W>
    W* Made(W* w) {
        made.emplace_back(w);
        return w;
    }
    void CloseMade() {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (auto* d = qobject_cast<ParmDialogFrame*>(it->data())) d->BatchMode = 1;
            delete it->data();
        }
        made.clear();
        QCoreApplication::processEvents();
    }

    // The owners the windows below have in the program.
    frmTORVAParm* TorvaDialog() { return Made(new frmTORVAParm(s.project, s.settings, s.messages, main.get())); }
    ResultsWindow* Results(ResultsMethod m = ResultsMethod::TORVA) {
        s.project.OutBuf = {"echo\r\n", "stability\r\n", "", "", "", "", ""};
        s.project.OutBufLast = 1;
        QWidget* dialog = m == ResultsMethod::TORVA
                              ? static_cast<QWidget*>(TorvaDialog())
                              : Made(new frmGAFEParm(s.project, s.settings, s.messages, main.get()));
        return Made(new ResultsWindow(m, s.project, s.settings, s.messages, printing, dialog, main.get(), main.get()));
    }
    GraphWindow* Graph() {
        return Made(
            new GraphWindow(ResultsMethod::TORVA, graph, s.project, s.settings, s.messages, {}, main.get(), nullptr));
    }
    SettingsDialog* SettingsWindow() {
        return Made(new SettingsDialog(s.settings, s.messages, folders, {}, main.get()));
    }
    OptionsDialog* Options() { return Made(new OptionsDialog(s.settings, s.messages, {}, main.get())); }
    frmTextBrow* TextBrowser() {
        return Made(new frmTextBrow(s.settings, browse, folderPath, s.messages, launcher, {}, main.get()));
    }
    CriticalInterburdenPlot* Plot() {
        return Made(
            new CriticalInterburdenPlot(CritPlotInputs{}, {s.messages, printing, nullptr, folderPath}, Results()));
    }
    // The windows the results window of a multiple-seam run opens, with the program's services.
    CriticalInterburdenPlot* PlotOfARun() {
        ResultsWindow* results = Results();
        results->SetCriticalInterburdenRun(&multiSeamRun, folderPath, files.get());
        results->show();
        results->ViewCriticalInterburden();
        return Made(qobject_cast<CriticalInterburdenPlot*>(results->CriticalInterburdenWindow()));
    }
    GraphWindow* GraphOfARun() {
        ResultsWindow* results = Results();
        results->SetGraphServices({&printing, files.get(), WriteGraphWorkbook, {}});
        return Made(results->ShowGraphWindow(static_cast<int>(GraphCode::GraphSFvsDepth), graph));
    }
};

QAction* ActionNamed(QWidget& window, const char* name) {
    for (QAction* a : window.findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

struct HelpKeyCase {
    const char* name;
    const char* windowClass;  // the class of the window, as the sources name it
    const char* topic;        // the page ("#anchor") F1 opens
    std::function<QWidget*(Program&)> open;
    // For a dialog the program runs modally: the command, given the window `open` made, that
    // opens it; F1 is pressed in the dialog of `windowClass` it runs, which is then cancelled.
    std::function<void(Program&, QWidget&)> ask = {};
};

// Every window the program makes, with its owner as the program gives it. The toolkit's own
// dialogs (message boxes, file, print, colour, font and progress dialogs) have no topic of their
// own: F1 in them does what it does in their owner.
const std::vector<HelpKeyCase>& Cases() {
    static const std::vector<HelpKeyCase> cases = {
        {"main window (its F1 is Help Contents)", "MainWindow", "index.html", [](Program& p) { return p.main.get(); }},
        {"the help itself", "HelpWindow", "index.html#help",
         [](Program& p) {
             p.help.ShowContext(help_context::GraphWindow);
             return p.help.Window();
         }},
        {"project description", "DescDialog", "project_description.html",
         [](Program& p) { return p.Made(new DescDialog(p.s.project, p.s.settings, p.s.messages, {}, p.main.get())); }},
        {"room-and-pillar parameters (on its first tab)", "frmTORVAParm", "room_and_pillar.html#development",
         [](Program& p) { return p.TorvaDialog(); }},
        {"longwall gate parameters", "frmGAFEParm", "longwall_gate.html#development",
         [](Program& p) { return p.Made(new frmGAFEParm(p.s.project, p.s.settings, p.s.messages, p.main.get())); }},
        {"TULK estimator", "frmTULKEst", "roof_rating.html",
         [](Program& p) { return p.Made(new frmTULKEst(p.estimate, p.s.project, p.s.messages, p.TorvaDialog())); }},
        {"large view", "frmView", "multiple_seam.html#largeview",
         [](Program& p) { return p.Made(new frmView(0, nullptr, p.s.messages, p.TorvaDialog())); }},
        {"plan of a parameter dialog", "PlanWindow", "plan_views.html",
         [](Program& p) {
             frmTORVAParm* d = p.TorvaDialog();
             return p.Made(new PlanWindow(PlanTarget::PlanWindow, PlanMethod::TORVA,
                                          {p.s.project, p.s.settings, p.s.messages, &p.printing, &p.pillar}, d, d));
         }},
        {"room-and-pillar results", "ResultsWindow", "results.html", [](Program& p) { return p.Results(); }},
        {"longwall gate results", "ResultsWindow", "results.html#longwall",
         [](Program& p) { return p.Results(ResultsMethod::GAFE); }},
        {"print preview", "PreviewWindow", "printing.html",
         [](Program& p) { return p.Made(new PreviewWindow("echo\r\n", p.s.messages, p.printing, p.main.get())); }},
        {"layout grid", "LayoutGridWindow", "layout_grid.html",
         [](Program& p) { return p.Made(new LayoutGridWindow(p.grid, p.colors, p.s.messages, p.Results())); }},
        {"grid colours", "GridColorsDialog", "layout_grid.html#colours",
         [](Program& p) { return p.Made(new GridColorsDialog(p.colors, p.s.messages, {}, p.main.get())); }},
        {"stress engine files", "EngineFileViewer", "engine_files.html",
         [](Program& p) {
             return p.Made(new EngineFileViewer(p.engineFiles, p.s.settings, p.s.messages, p.launcher, p.Results()));
         }},
        {"graph", "GraphWindow", "graphs.html", [](Program& p) { return p.Graph(); }},
        {"graph options", "GraphOptionsDialog", "graphs.html#options",
         [](Program& p) {
             return p.Made(
                 new GraphOptionsDialog(ResultsMethod::TORVA, p.s.settings, 0, p.s.messages, {}, {}, p.Graph()));
         }},
        {"critical interburden plot", "CriticalInterburdenPlot", "multiple_seam.html#interburden",
         [](Program& p) { return p.Plot(); }},
        {"options (on its first tab)", "OptionsDialog", "options.html#editprint",
         [](Program& p) { return p.Options(); }},
        {"settings", "SettingsDialog", "settings.html", [](Program& p) { return p.SettingsWindow(); }},
        {"file conversion", "FileConversionDialog", "file_conversion.html",
         [](Program& p) {
             return p.Made(new FileConversionDialog(
                 p.s.project, p.s.messages, p.loadOption, [](std::int16_t) { return false; }, p.main.get()));
         }},
        {"disclaimer", "DisclaimerDialog", "disclaimer.html",
         [](Program& p) { return p.Made(new DisclaimerDialog(p.main.get(), &p.s.messages)); }},
        {"unit calculator", "UnitsDialog", "units.html#calculator",
         [](Program& p) { return p.Made(new UnitsDialog(p.s.messages, p.main.get())); }},
        {"examples (without an owner)", "ExamplesWindow", "examples.html",
         [](Program& p) {
             return p.Made(new ExamplesWindow({p.folderPath, p.folderPath}, p.s.messages, p.launcher));
         }},
        {"program updates", "frmUpdate", "updates.html",
         [](Program& p) {
             return p.Made(new frmUpdate(p.s.settings, p.s.messages, UpdateServerConfig{}, {}, p.main.get()));
         }},
        {"text browser", "frmTextBrow", "text_browser.html", [](Program& p) { return p.TextBrowser(); }},
        {"reference documents", "frmResource", "reference_documents.html",
         [](Program& p) { return p.Made(new frmResource(p.folderPath, p.s.messages, p.launcher, p.main.get())); }},
        {"About box", "QMessageBox", "about.html",
         [](Program& p) { return p.Made(MakeAboutBox(p.main.get(), p.s.messages, "KESP", "4.6.03").release()); }},
        // The toolkit's dialogs, over the windows that open them.
        {"message box of a dialog", "QMessageBox", "options.html",
         [](Program& p) {
             return p.Made(
                 new QMessageBox(QMessageBox::Information, "KESP", "A message", QMessageBox::Ok, p.Options()));
         }},
        {"message box of a tab (the box over the control that raised it)", "QMessageBox",
         "room_and_pillar.html#development",
         [](Program& p) {
             frmTORVAParm* d = p.TorvaDialog();
             d->show();
             QApplication::setActiveWindow(d);
             QCoreApplication::processEvents();
             return p.Made(new QMessageBox(QMessageBox::Warning, "KESP", "Invalid entry height", QMessageBox::Ok, d));
         }},
        {"folder picker of the settings", "QFileDialog", "settings.html",
         [](Program& p) {
             return p.Made(
                 MakeFolderPicker(FolderPickerShortcuts(p.folders, ""), "", p.SettingsWindow(), {}).release());
         }},
        // The file dialogs of the program's service, asked for by the windows' own commands.
        {"Select External Editor (Utilities > Settings, Select)", "QFileDialog", "settings.html",
         [](Program& p) { return p.main.get(); },
         [](Program& p, QWidget&) {
             QTimer::singleShot(0, [] {
                 auto* settings = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(settings, nullptr);
                 settings->findChild<QPushButton*>("cmdSelect")->click();
                 settings->reject();
             });
             p.main->mnuUtilItem[0]->trigger();
         }},
        {"Save Plot of the critical-interburden plot (Ctrl+S)", "QFileDialog", "multiple_seam.html#interburden",
         [](Program& p) { return p.PlotOfARun(); },
         [](Program&, QWidget& plot) { QTest::keyClick(&plot, Qt::Key_S, Qt::ControlModifier); }},
        {"Export to Excel of the graph (File menu)", "QFileDialog", "graphs.html",
         [](Program& p) { return p.GraphOfARun(); },
         [](Program&, QWidget& graph) { ActionNamed(graph, "GraphFileItem_2")->trigger(); }},
        {"Open of the main window (File > Open)", "QFileDialog", "index.html", [](Program& p) { return p.main.get(); },
         [](Program& p, QWidget&) {
             FileDialogService::Request open;
             open.mode = FileDialogService::Open;
             p.files->Show(open);
         }},
        {"progress of a workbook import", "QProgressDialog", "options.html",
         [](Program& p) { return p.Made(new QProgressDialog(p.Options())); }},
        {"colour of a grid cell", "QColorDialog", "layout_grid.html#colours",
         [](Program& p) {
             return p.Made(new QColorDialog(p.Made(new GridColorsDialog(p.colors, p.s.messages, {}, p.main.get()))));
         }},
        {"font of the text browser", "QFontDialog", "text_browser.html",
         [](Program& p) { return p.Made(new QFontDialog(p.TextBrowser())); }},
        {"print dialog of a results window", "QPrintDialog", "results.html",
         [](Program& p) { return p.Made(new QPrintDialog(&p.printer, p.Results())); }},
        {"page setup of the graph", "QPageSetupDialog", "graphs.html",
         [](Program& p) { return p.Made(new QPageSetupDialog(&p.printer, p.Graph())); }},
    };
    return cases;
}

// A window with tabs, opened as its row of Cases() opens it (`setUp` first prepares the project),
// and the topic of each tab.
struct TabHelpCase {
    const char* name;
    const char* windowClass;
    std::function<void(Program&)> setUp;
    std::function<QWidget*(Program&)> open;
    // The topic of each tab, null where the tab is disabled; a single topic is that of every tab.
    std::vector<const char*> topics;
};

const std::vector<TabHelpCase>& TabCases() {
    constexpr const char* MultipleSeam = "multiple_seam.html";
    static const std::vector<TabHelpCase> cases = {
        {"room-and-pillar parameters, a new project",
         "frmTORVAParm",
         [](Program&) {},
         [](Program& p) { return p.TorvaDialog(); },
         {"room_and_pillar.html#development", "room_and_pillar.html#defaults", nullptr, nullptr}},
        {"room-and-pillar parameters with retreat mining and multiple seams",
         "frmTORVAParm",
         [](Program& p) { p.s.project.proj.ProjTORVA.PillarRec = p.s.project.proj.ProjTORVA.MultiSeam = 1; },
         [](Program& p) { return p.TorvaDialog(); },
         {"room_and_pillar.html#development", "room_and_pillar.html#defaults", "room_and_pillar.html#retreat",
          MultipleSeam}},
        {"longwall gate parameters, one seam",
         "frmGAFEParm",
         [](Program&) {},
         [](Program& p) { return p.Made(new frmGAFEParm(p.s.project, p.s.settings, p.s.messages, p.main.get())); },
         {"longwall_gate.html#development", "longwall_gate.html#defaults", "longwall_gate.html#retreat", nullptr}},
        {"longwall gate parameters, multiple seams",
         "frmGAFEParm",
         [](Program& p) { p.s.project.proj.ProjGAFE.MultiSeam = 1; },
         [](Program& p) { return p.Made(new frmGAFEParm(p.s.project, p.s.settings, p.s.messages, p.main.get())); },
         {"longwall_gate.html#development", "longwall_gate.html#defaults", nullptr, MultipleSeam}},
        {"options",
         "OptionsDialog",
         [](Program&) {},
         [](Program& p) { return p.Options(); },
         {"options.html#editprint", "options.html#viewplot", "options.html#output", "options.html#multiple"}},
        {"unit calculator",
         "UnitsDialog",
         [](Program&) {},
         [](Program& p) { return p.Made(new UnitsDialog(p.s.messages, p.main.get())); },
         {"units.html#calculator"}},
        {"examples",
         "ExamplesWindow",
         [](Program&) {},
         [](Program& p) {
             return p.Made(new ExamplesWindow({p.folderPath, p.folderPath}, p.s.messages, p.launcher));
         },
         {"examples.html"}},
        {"reference documents",
         "frmResource",
         [](Program&) {},
         [](Program& p) { return p.Made(new frmResource(p.folderPath, p.s.messages, p.launcher, p.main.get())); },
         {"reference_documents.html"}},
        {"the help's panes",
         "HelpWindow",
         [](Program&) {},
         [](Program& p) {
             p.help.ShowContext(help_context::GraphWindow);
             return p.help.Window();
         },
         {"index.html#help"}},
    };
    return cases;
}

// The window classes of the sources that are no window of their own, and why.
const std::map<std::string, std::string>& NotWindows() {
    static const std::map<std::string, std::string> classes = {
        {"ParmDialogFrame", "the frame both parameter dialogs are built on"},
        {"ParmDialogRules", "the rules both parameter dialogs are built on"},
        {"RetreatIllustration", "a drawing inside the Retreat tab"},
        {"PimoSketch", "a sketch inside the Multiple Seam tab and the large view"},
        {"RegionPicture", "a picture inside the TULK estimator"},
        {"PopUpWindow", "nothing in the program opens it"},
    };
    return classes;
}

std::string ClassOf(const QWidget& w) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(w).name();
    std::free(name);
    if (out.rfind("kesp::", 0) == 0) out.erase(0, 6);
    return out;
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The window classes the sources define (derived, through the program's own classes, from a
// widget, a dialog or a main window) and the toolkit's dialogs they make.
std::set<std::string> WindowClassesOfTheSources() {
    static const std::regex definition(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    static const std::regex toolkitDialog(
        R"(\bQ(MessageBox|FileDialog|ProgressDialog|ColorDialog|FontDialog|PrintDialog|PageSetupDialog|InputDialog|ErrorMessage|Wizard|PrintPreviewDialog)\b)");
    static const std::regex declaration(R"(^\s*class Q\w+;)");
    std::map<std::string, std::string> baseOf;
    std::set<std::string> windows = {"QWidget", "QDialog", "QMainWindow"};
    std::set<std::string> toolkit;
    for (const char* folder : {"widgets", "plan", "help", "tools", "input", "results", "shell", "platform", "app"}) {
        QDir dir(QString(KESP_SOURCE_DIR) + "/src/" + folder);
        for (const QString& file : dir.entryList({"*.h", "*.cpp"})) {
            const std::string text = ReadSource(dir.filePath(file).toStdString());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator();
                 ++it)
                baseOf[(*it)[1]] = (*it)[2];
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("#include", 0) == 0 || std::regex_search(line, declaration)) continue;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), toolkitDialog);
                     it != std::sregex_iterator(); ++it)
                    toolkit.insert((*it)[0]);
            }
        }
    }
    std::set<std::string> defined;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, base] : baseOf)
            if (windows.count(base) && windows.insert(name).second) {
                defined.insert(name);
                grew = true;
            }
    }
    defined.insert(toolkit.begin(), toolkit.end());
    return defined;
}

// Makes `w` the active window and presses F1 in its focused control: the page ("#anchor") the
// help shows then, "" when it shows none. F1 answered with a message fails the test.
std::string PressF1(Program& p, QWidget& w) {
    if (p.help.Window() != &w) p.help.Close();  // no page of an earlier F1 is taken for this one's
    w.show();
    w.raise();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w);
    p.s.box.shown.clear();  // what the window said on opening (a new project has no plan)
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &w ? focus : &w, Qt::Key_F1);
    QCoreApplication::processEvents();
    for (const auto& m : p.s.box.shown) ADD_FAILURE() << "F1 answered with a message: " << m.prompt;
    HelpWindow* shown = p.help.Window();
    if (!shown || !shown->isVisible()) return "";
    std::string topic = shown->CurrentPage();
    if (!shown->CurrentAnchor().isEmpty()) topic += "#" + shown->CurrentAnchor().toStdString();
    return topic;
}

// Runs `command` and, in the first modal dialog of class `dialogClass` it shows, presses F1 and
// cancels the dialog: the dialog's class ("" when none came) and the topic F1 opened.
std::pair<std::string, std::string> PressF1InModalDialog(Program& p, const std::string& dialogClass,
                                                         const std::function<void()>& command) {
    std::string cls;
    std::string topic;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || ClassOf(*dialog) != dialogClass) return;
        watch.stop();
        cls = ClassOf(*dialog);
        topic = PressF1(p, *dialog);
        dialog->reject();
    });
    watch.start();
    command();
    return {cls, topic};
}

TEST(HelpKey, F1InEveryWindowOpensItsTopicOrItsOwners) {
    Program p;
    std::set<std::string> opened;
    std::set<std::string> tabbed;
    for (const HelpKeyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        p.help.Close();
        QWidget* w = c.open(p);
        ASSERT_NE(w, nullptr);
        auto* helpItself = qobject_cast<HelpWindow*>(w);
        if (!helpItself) {
            ASSERT_FALSE(p.help.Window() && p.help.Window()->isVisible()) << "the help is closed before F1";
        }
        std::string cls;
        std::string topic;
        if (c.ask) {
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            std::tie(cls, topic) = PressF1InModalDialog(p, c.windowClass, [&] { c.ask(p, *w); });
        } else {
            cls = ClassOf(*w);
            topic = PressF1(p, *w);
            // The toolkit's dialogs have no topics of their own, nor their tabs.
            for (const QTabWidget* tabs : w->findChildren<QTabWidget*>())
                if (tabs->window() == w && cls.rfind('Q', 0) != 0) tabbed.insert(cls);
        }
        EXPECT_EQ(cls, c.windowClass);
        opened.insert(cls);
        EXPECT_EQ(topic, c.topic);
        if (helpItself) p.help.Close();
        else p.CloseMade();
    }

    // Each window with tabs has its rows in the tabs' test.
    for (const std::string& cls : tabbed)
        EXPECT_TRUE(std::any_of(TabCases().begin(), TabCases().end(),
                                [&](const TabHelpCase& t) { return t.windowClass == cls; }))
            << cls << " has tabs and no row in TabCases";

    // Each window class of the sources has a row, or is no window of its own.
    const std::set<std::string> sources = WindowClassesOfTheSources();
    for (const std::string& cls : sources) {
        if (!opened.count(cls) && !NotWindows().count(cls))
            ADD_FAILURE() << cls << " is a window of the sources without a row of this test";
    }
    for (const auto& [cls, why] : NotWindows()) {
        EXPECT_TRUE(sources.count(cls)) << cls << " is gone from the sources";
        EXPECT_FALSE(opened.count(cls)) << cls << " opens as a window, not " << why;
    }
}

// F1 on each tab of every window with tabs: right after the window opens (in the control it
// gives the focus), then after each change of tab, with the mouse on the tab bar and with the
// keyboard, also back on the first tab.
TEST(HelpKey, F1OnEveryTabOpensTheSectionOfTheTabInView) {
    for (const TabHelpCase& c : TabCases()) {
        SCOPED_TRACE(c.name);
        Program p;
        c.setUp(p);
        QWidget* w = c.open(p);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ClassOf(*w), c.windowClass);
        QTabWidget* tabs = nullptr;
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            if (t->window() == w) tabs = t;
        ASSERT_NE(tabs, nullptr);
        const auto topicOf = [&](int tab) -> const char* {
            return c.topics.size() == 1 ? c.topics[0] : c.topics.at(static_cast<std::size_t>(tab));
        };
        if (c.topics.size() != 1) {
            ASSERT_EQ(static_cast<int>(c.topics.size()), tabs->count());
        }
        for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->isTabEnabled(i), topicOf(i) != nullptr) << "tab " << i;

        EXPECT_EQ(PressF1(p, *w), topicOf(tabs->currentIndex())) << "F1 at opening";
        std::vector<int> round;
        for (int i = tabs->currentIndex() + 1; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i)) round.push_back(i);
        round.push_back(tabs->currentIndex());
        for (int tab : round) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            ASSERT_EQ(tabs->currentIndex(), tab);
            EXPECT_EQ(PressF1(p, *w), topicOf(tab)) << "F1 after a click on tab " << tab;
        }
        // The keyboard's round: Ctrl+Tab in the tabs (their bar when the focus is elsewhere).
        for (int tab : round) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && tabs->isAncestorOf(focus) ? focus : tabs->tabBar(), Qt::Key_Tab,
                            Qt::ControlModifier);
            ASSERT_EQ(tabs->currentIndex(), tab);
            EXPECT_EQ(PressF1(p, *w), topicOf(tab)) << "F1 after Ctrl+Tab to tab " << tab;
        }
        p.help.Close();
    }
}

}  // namespace
}  // namespace kesp
