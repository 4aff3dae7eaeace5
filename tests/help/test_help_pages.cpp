// The help pages against the program. A page marks each caption it quotes from a window as
// <span class="ui">Caption</span> (a menu path as "Menu &gt; Item"); every such caption must be a
// text that a window the page documents shows (PageWindows), a menu path may also run through the
// main window's menus: a window title, a button, label, check box, group box or tab caption, a
// menu title or menu item, a list entry. And every figure a page
// quotes from a worked example (<span class="fig">, <pre class="report">, filled in when the
// pages are built) must be the figure a run of that example project gives now.
//
// Captions are compared after the same normalisation on both sides: mnemonic "&" markers removed
// ("&&" stands for "&"), runs of blanks made one blank, and a trailing "...", ":" or blank
// dropped, so that "Save &As..." is quoted as "Save As" and "Title:" as "Title".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/projectfile.h"
#include "engines/pillar_model.h"
#include "core/records.h"
#include "core/startup.h"
#include "forms/help_topics.h"
#include "forms/report_run.h"
#include "forms/roof_rock_table.h"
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
#include "shell/MainWindow.h"
#include "shell/OptionsDialog.h"
#include "shell/SettingsDialog.h"
#include "support/fake_desktop.h"
#include "support/gui_support.h"
#include "support/recording_launcher.h"
#include "support/recording_printing.h"
#include "support/worked_numbers.h"
#include "tools/ExamplesWindow.h"
#include "tools/UnitsDialog.h"
#include "tools/frmUpdate.h"

namespace kesp {
namespace {

using testing::WindowState;

QString Normalised(QString text) {
    // A mnemonic marker stands before the letter it underlines; "&&" and a lone "& " show as "&".
    text.replace("&&", QString(QChar(0x1)));
    text.remove(QRegularExpression("&(?=\\S)"));
    text.replace(QChar(0x1), '&');
    text = text.simplified();
    if (text.endsWith("...")) text.chop(3);
    if (text.endsWith(':')) text.chop(1);
    return text.trimmed();
}

QString Resource(const QString& file) {
    QFile f(HelpResourceFolder + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PlainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// Every text a window and its children show as captions. A caption that ends in a unit label of
// the project's unit system, as "Depth of cover (ft)", also counts without it: the unit follows the
// project, and a page names the box for both systems.
void Collect(QWidget& window, std::set<QString>& out) {
    auto add = [&out](const QString& text) {
        const QString n = Normalised(text);
        if (n.isEmpty()) return;
        out.insert(n);
        for (const auto& system : UnitLabels())
            for (const std::string& unit : system) {
                const QString u = QString::fromStdString(unit).trimmed();
                if (!u.isEmpty() && n.endsWith(" " + u)) out.insert(n.left(n.size() - u.size() - 1));
            }
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (w->isWindow()) add(w->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(Qt::mightBeRichText(l->text()) ? PlainText(l->text()) : l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
        if (auto* m = qobject_cast<QMenu*>(w)) add(m->title());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
        // The help window's index and search lists hold the pages' own words, not captions.
        if (auto* l = qobject_cast<QListWidget*>(w); l && !qobject_cast<HelpWindow*>(l->window()))
            for (int i = 0; i < l->count(); ++i) add(l->item(i)->text());
        if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem* item = t->item(r, c)) add(item->text());
        for (QAction* a : w->actions()) add(a->text());
    }
    for (QAction* a : window.findChildren<QAction*>()) add(a->text());
}

Project LoadProject(const std::string& relative) {
    Project p;
    const std::string path = std::string(KESP_SOURCE_DIR) + "/examples/library/" + relative + ".ksp";
    p.FileName = path;
    ItemReader in = ItemReader::FromFile(path);
    ReadProjectFile(in, 104, p);
    return p;
}

// The captions of every window the help describes, by window, collected once. A window is named
// by its class; MainMenus holds the titles and items of the main window's menus alone.
using WindowCaptions = std::map<QString, std::set<QString>>;
const QString MainMenus = "MainWindow menus";

class ProgramCaptions {
public:
    static const WindowCaptions& ByWindow() {
        static const WindowCaptions captions = Build();
        return captions;
    }
    static const std::set<QString>& All() {
        static const std::set<QString> all = [] {
            std::set<QString> u;
            for (const auto& [window, captions] : ByWindow()) u.insert(captions.begin(), captions.end());
            return u;
        }();
        return all;
    }

private:
    static WindowCaptions Build() {
        WindowState s;
        WindowCaptions out;
        testing::RecordingPrinting printing;
        testing::RecordingLauncher launcher;
        QTemporaryDir folder;

        MainWindow main(s.project, s.settings, s.messages);
        Collect(main, out["MainWindow"]);
        Collect(*main.menuBar(), out[MainMenus]);
        // With the history window closed its menu item offers to restore it.
        if (auto* close = main.findChild<QAction*>("mnuUtilItem_7")) {
            close->trigger();
            Collect(main, out["MainWindow"]);
            Collect(*main.menuBar(), out[MainMenus]);
            close->trigger();
        }
        FileNew(s.project, s.settings, true, true);
        {
            DescDialog d(s.project, s.settings, s.messages, {}, &main);
            Collect(d, out["DescDialog"]);
        }
        // The parameter dialogs on a new project and on examples that show their retreat, side gob
        // and multiple-seam captions.
        // "metric" stands for a new metric project.
        auto projectFor = [&s](const std::string& example) {
            if (example.empty()) return s.project;
            if (example != "metric") return LoadProject(example);
            Project p = s.project;
            p.Units = 1;
            return p;
        };
        for (const char* example : {"", "metric", "2/RT-5", "3/MS-8A", "1B/B-4 Dev-Side Gob"}) {
            Project p = projectFor(example);
            frmTORVAParm d(p, s.settings, s.messages, &main);
            Collect(d, out["frmTORVAParm"]);
        }
        for (const char* example : {"", "metric", "1C/LW-1", "3/MS-4B Longwall with Gob-solid"}) {
            Project p = projectFor(example);
            frmGAFEParm d(p, s.settings, s.messages, &main);
            Collect(d, out["frmGAFEParm"]);
        }
        {
            // The estimator lists the rocks of the region chosen: each region in turn.
            TULKEstimate exchange;
            frmTULKEst t(exchange, s.project, s.messages, &main);
            for (QRadioButton* region : t.findChildren<QRadioButton*>("optLocation")) {
                region->click();
                Collect(t, out["frmTULKEst"]);
            }
        }
        for (int sketch = 0; sketch < 8; ++sketch) {
            frmView v(sketch, nullptr, s.messages, &main);
            Collect(v, out["frmView"]);
        }
        s.project.OutBuf = {"echo\r\n", "stability\r\n", "", "", "", "", ""};
        s.project.OutBufLast = 1;
        // Every graph of the list: a multiple-seam retreat run beside two side gobs, remnant layout.
        s.project.work.WorkTORVA.MultiSeam = s.project.work.WorkGAFE.MultiSeam = 1;
        s.project.work.WorkTORVA.LoadingCondition = 3;
        s.project.work.WorkPIMO1.PrevMining = s.project.work.WorkPIMO2.PrevMining = 1;
        for (ResultsMethod m : {ResultsMethod::TORVA, ResultsMethod::GAFE}) {
            QWidget owner;
            ResultsWindow r(m, s.project, s.settings, s.messages, printing, &owner, &main);
            Collect(r, out["ResultsWindow"]);
            GraphTable table;
            GraphWindow g(m, table, s.project, s.settings, s.messages, {}, &main, nullptr);
            Collect(g, out["GraphWindow"]);
            GraphOptionsDialog o(m, s.settings, 0, s.messages, {}, {}, &g);
            Collect(o, out["GraphOptionsDialog"]);
        }
        {
            PreviewWindow p("page\r\n", s.messages, printing, &main);
            Collect(p, out["PreviewWindow"]);
        }
        PillarModel pillar;
        for (PlanTarget t : {PlanTarget::PlanWindow, PlanTarget::ResultsWindow}) {
            QWidget opener;
            PlanWindow w(t, PlanMethod::TORVA, {s.project, s.settings, s.messages, &printing, &pillar}, &opener);
            Collect(w, out["PlanWindow"]);
        }
        {
            GridColors colors;
            Zub2DGrid grid;
            LayoutGridWindow g(grid, colors, s.messages, &main);
            Collect(g, out["LayoutGridWindow"]);
            GridColorsDialog c(colors, s.messages, {}, &main);
            Collect(c, out["GridColorsDialog"]);
        }
        {
            CritPlotInputs in;
            CriticalInterburdenPlot c(in, {s.messages, printing, nullptr, ""}, &main);
            Collect(c, out["CriticalInterburdenPlot"]);
            EngineFileViewer e(Zub2DFileSet{}, s.settings, s.messages, launcher, &main);
            Collect(e, out["EngineFileViewer"]);
        }
        {
            OptionsDialog o(s.settings, s.messages, {}, &main);
            Collect(o, out["OptionsDialog"]);
            UserFolders folders;
            SettingsDialog st(s.settings, s.messages, folders, {}, &main);
            Collect(st, out["SettingsDialog"]);
            std::int16_t loadOption = 0;
            FileConversionDialog f(
                s.project, s.messages, loadOption, [](std::int16_t) { return false; }, &main);
            Collect(f, out["FileConversionDialog"]);
            DisclaimerDialog d(&main, &s.messages);
            Collect(d, out["DisclaimerDialog"]);
        }
        {
            UnitsDialog u(s.messages, &main);
            Collect(u, out["UnitsDialog"]);
            ExamplesWindow e({folder.path().toStdString() + "/", folder.path().toStdString() + "/"}, s.messages,
                             launcher, &main);
            Collect(e, out["ExamplesWindow"]);
            frmUpdate up(s.settings, s.messages, UpdateServerConfig{}, {}, &main);
            Collect(up, out["frmUpdate"]);
        }
        {
            TextBrowseSession session;
            s.settings.app.DataPath = folder.path().toStdString() + "/";
            frmTextBrow t(s.settings, session, folder.path().toStdString() + "/", s.messages, launcher, {}, &main);
            Collect(t, out["frmTextBrow"]);
            HelpWindow h;
            Collect(h, out["HelpWindow"]);
            frmResource r(folder.path().toStdString(), s.messages, launcher, &main);
            Collect(r, out["frmResource"]);
        }

        // The list, for the writers of the pages.
        QDir().mkpath(KESP_TEST_OUTPUT_DIR);
        QFile dump(QString(KESP_TEST_OUTPUT_DIR) + "/help_captions.txt");
        if (dump.open(QIODevice::WriteOnly))
            for (const auto& [window, captions] : out) {
                dump.write(("[" + window + "]\n").toUtf8());
                for (const QString& c : captions) dump.write((c + "\n").toUtf8());
            }
        return out;
    }
};

QStringList HelpPages() { return QDir(HelpResourceFolder).entryList({"*.html"}); }

QString Unescaped(QString text) {
    text.replace("&gt;", ">").replace("&lt;", "<").replace("&nbsp;", " ").replace("&quot;", "\"");
    return text.replace("&amp;", "&");
}

// The windows each help page documents, first, then those it sends the reader to (the options a
// dialog follows, the button of another window that opens it), named as ProgramCaptions names
// them: the captions the page marks must be theirs. A page that is not listed may mark no caption
// but a menu path.
const std::map<QString, QStringList>& PageWindows() {
    static const std::map<QString, QStringList> pages = {
        {"about.html", {}},
        {"disclaimer.html", {"DisclaimerDialog", "SettingsDialog"}},
        {"engine_files.html", {"EngineFileViewer", "OptionsDialog", "ResultsWindow"}},
        {"examples.html", {"ExamplesWindow", "frmTORVAParm", "frmGAFEParm"}},
        {"file_conversion.html", {"FileConversionDialog"}},
        {"files.html", {"MainWindow", "SettingsDialog"}},
        {"getting_started.html", {"MainWindow", "DescDialog", "frmTORVAParm", "ResultsWindow", "SettingsDialog"}},
        {"graphs.html", {"GraphWindow", "GraphOptionsDialog", "ResultsWindow", "OptionsDialog"}},
        {"index.html", {"HelpWindow", "MainWindow"}},
        {"layout_grid.html", {"LayoutGridWindow", "GridColorsDialog", "ResultsWindow"}},
        {"longwall_gate.html", {"frmGAFEParm", "DescDialog"}},
        {"main_window.html", {"MainWindow", "SettingsDialog"}},
        {"method_gate_entry.html", {"frmGAFEParm"}},
        {"method_multiple_seam.html", {"frmTORVAParm", "frmGAFEParm", "ResultsWindow", "GraphWindow", "OptionsDialog"}},
        {"method_room_and_pillar.html", {"frmTORVAParm"}},
        {"multiple_seam.html", {"frmTORVAParm", "frmGAFEParm", "frmView", "ResultsWindow", "CriticalInterburdenPlot"}},
        {"options.html", {"OptionsDialog", "ResultsWindow", "frmTORVAParm", "frmGAFEParm"}},
        {"plan_views.html", {"PlanWindow", "OptionsDialog", "frmTORVAParm", "frmGAFEParm"}},
        {"printing.html", {"MainWindow", "PreviewWindow", "ResultsWindow"}},
        {"project_description.html", {"DescDialog", "MainWindow"}},
        {"reference_documents.html", {"frmResource"}},
        {"report_echo.html", {"ResultsWindow", "frmTORVAParm", "OptionsDialog"}},
        {"report_multiple_seam.html", {"ResultsWindow", "frmTORVAParm"}},
        {"report_torva_system.html", {"ResultsWindow"}},
        {"results.html", {"ResultsWindow", "frmTORVAParm", "frmGAFEParm", "OptionsDialog"}},
        {"roof_rating.html", {"frmTULKEst", "frmTORVAParm", "frmGAFEParm", "OptionsDialog"}},
        {"room_and_pillar.html", {"frmTORVAParm", "DescDialog", "OptionsDialog"}},
        {"settings.html", {"SettingsDialog", "ExamplesWindow"}},
        {"stability_factors.html", {"frmTORVAParm", "frmGAFEParm"}},
        {"stress_engine.html", {"ResultsWindow", "OptionsDialog"}},
        {"text_browser.html", {"frmTextBrow"}},
        {"units.html", {"UnitsDialog", "DescDialog", "OptionsDialog"}},
        {"updates.html", {"frmUpdate", "SettingsDialog"}},
    };
    return pages;
}

// The marked captions of one page that none of its windows shows, one complaint each. A menu path
// ("Menu > Item") may also run through the main window's menus. `quoted` counts the captions.
QStringList CaptionMismatches(const QString& page, const QString& html, const WindowCaptions& captions,
                              const std::map<QString, QStringList>& pageWindows, int* quoted = nullptr) {
    QStringList wrong;
    std::set<QString> own;
    QStringList windows;
    if (auto it = pageWindows.find(page); it != pageWindows.end()) windows = it->second;
    for (const QString& w : windows) {
        auto c = captions.find(w);
        if (c == captions.end()) {
            wrong << page + ": no window " + w;
            continue;
        }
        own.insert(c->second.begin(), c->second.end());
    }
    std::set<QString> menuPaths = own;
    if (auto m = captions.find(MainMenus); m != captions.end()) menuPaths.insert(m->second.begin(), m->second.end());

    const QString of = windows.isEmpty() ? QString("this page's windows (none listed)") : windows.join(", ");
    const QRegularExpression span(R"(<span class="ui">(.*?)</span>)", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = span.globalMatch(html); it.hasNext();) {
        const QStringList parts = Unescaped(it.next().captured(1)).simplified().split(" > ");
        const bool path = parts.size() > 1;
        for (const QString& part : parts) {
            if (quoted) ++*quoted;
            if (!(path ? menuPaths : own).count(Normalised(part)))
                wrong << page + ": \"" + part + "\" is no caption of " + of +
                             (path ? " or the main window's menus" : "");
        }
    }
    return wrong;
}

TEST(HelpCaptions, EveryQuotedCaptionIsOneItsWindowShows) {
    testing::GuiApp();
    const std::set<QString>& all = ProgramCaptions::All();
    ASSERT_GT(all.size(), 300u);
    // The normalisation itself, on captions the pages quote.
    EXPECT_TRUE(all.count("Save As")) << "menu item Save &As...";
    EXPECT_TRUE(all.count("Default Set")) << "the grid colour editor's button";

    int quoted = 0;
    for (const QString& page : HelpPages())
        for (const QString& wrong :
             CaptionMismatches(page, Resource(page), ProgramCaptions::ByWindow(), PageWindows(), &quoted))
            ADD_FAILURE() << wrong.toStdString();
    EXPECT_GT(quoted, 500);
}

// The check itself on a small page of the gate-entry dialog: a caption of another window planted
// in it fails, although the program shows that caption elsewhere (the graph window's legend), and
// so does a page that names no window.
TEST(HelpCaptions, ACaptionOfAnotherWindowFailsThePage) {
    testing::GuiApp();
    const WindowCaptions& captions = ProgramCaptions::ByWindow();
    const std::map<QString, QStringList> windows = {{"gate.html", {"frmGAFEParm"}}};
    const QString page = R"(<p><span class="ui">Input &gt; Longwall Gate</span> opens the dialog; its
<span class="ui">Advanced geometry data</span> holds the <span class="ui">Crosscut spacing</span>.</p>)";
    EXPECT_EQ(CaptionMismatches("gate.html", page, captions, windows), QStringList());

    const QString planted = QString(page).replace("Advanced geometry data", "Curve legend");
    ASSERT_TRUE(ProgramCaptions::All().count("Curve legend")) << "a caption of the program";
    EXPECT_EQ(CaptionMismatches("gate.html", planted, captions, windows),
              QStringList("gate.html: \"Curve legend\" is no caption of frmGAFEParm"));

    // A menu path runs through the main window's menus or the page's own windows, not another's.
    const QString menu = QString(page).replace("Input &gt; Longwall Gate", "Edit &gt; Copy");
    EXPECT_EQ(CaptionMismatches("gate.html", menu, captions, windows),
              QStringList({"gate.html: \"Edit\" is no caption of frmGAFEParm or the main window's menus",
                           "gate.html: \"Copy\" is no caption of frmGAFEParm or the main window's menus"}));

    EXPECT_EQ(CaptionMismatches("unlisted.html", page, captions, windows).size(), 2)
        << "a page that names no window keeps its menu path only";
}

// Settings as a first start leaves them: the program's own start-up over a scratch home.
Settings FreshSettings() {
    QTemporaryDir home;
    QDir(home.path()).mkpath("program");
    testing::FakeDesktop desktop;
    desktop.home = desktop.documents = desktop.temp = home.path().toStdString();
    desktop.program = home.path().toStdString() + "/program";
    class NoWindow : public StartupHost {
        bool LoadMainWindow() override { return true; }
        void ShowMainWindow() override {}
    } host;
    WindowState s;
    PrepareStartup(s.project, s.settings, s.messages, desktop, host, "Mono");
    return s.settings;
}

// A part of a window that shows only while a check box of Utilities > Settings or Options is
// ticked. The program's side: the check box shows the setting, the real window shows the part
// with the setting and hides it without, and a first start leaves the setting as it does. The
// pages' side: every paragraph or list entry that marks the part (<b> or a caption) names the
// check box by its caption in its dialog, so that a reader who misses the part finds what brings
// it; and the page of the part's window says what fresh settings do, "not ticked in fresh
// settings" or "ticked in fresh settings".
struct SettingGate {
    const char* part;
    const char* partPage;
    const char* checkBox;
    std::int16_t& (*setting)(Settings&);
    // The check box of the setting's dialog made with `settings`: its caption, and whether ticked.
    std::function<bool(WindowState&, QString& caption)> boxTicked;
    // Whether the part's window, made with these settings, shows the part.
    std::function<bool(WindowState&)> partShown;
};

const std::vector<SettingGate>& SettingGates() {
    static const std::vector<SettingGate> gates = {
        {"history window", "main_window.html", "chkDispHist",
         [](Settings& s) -> std::int16_t& { return s.app.DisplayHistoryWin; },
         [](WindowState& s, QString& caption) {
             MainWindow main(s.project, s.settings, s.messages);
             UserFolders folders;
             SettingsDialog d(s.settings, s.messages, folders, {}, &main);
             auto* box = d.findChild<QCheckBox*>("chkDispHist");
             if (!box) return false;
             caption = box->text();
             return box->isChecked();
         },
         [](WindowState& s) {
             MainWindow main(s.project, s.settings, s.messages);
             main.ApplyMainSettings();
             return main.HistoryShown();
         }},
        {"Zub2D Output", "results.html", "chkZub2DOut",
         [](Settings& s) -> std::int16_t& { return s.options.Zub2DViewOutput; },
         [](WindowState& s, QString& caption) {
             OptionsDialog d(s.settings, s.messages, {});
             auto* box = d.findChild<QCheckBox*>("chkZub2DOut");
             if (!box) return false;
             caption = box->text();
             return box->isChecked();
         },
         [](WindowState& s) {
             testing::RecordingPrinting printing;
             s.project.OutBuf = {"echo\r\n", "stability\r\n", "", "", "", "", ""};
             s.project.OutBufLast = 1;
             s.project.work.WorkTORVA.MultiSeam = 1;
             QWidget owner;
             ResultsWindow r(ResultsMethod::TORVA, s.project, s.settings, s.messages, printing, &owner, nullptr);
             auto* button = r.findChild<QPushButton*>("cmdZub2DRes");
             return button && !button->isHidden();
         }},
    };
    return gates;
}

// The paragraphs, list entries and term-with-definition entries of a page, as HTML.
QStringList Blocks(const QString& html) {
    QStringList blocks;
    const QRegularExpression block(R"(<p\b.*?</p>|<li\b.*?</li>|<dt\b.*?</dd>)",
                                   QRegularExpression::DotMatchesEverythingOption);
    for (auto it = block.globalMatch(html); it.hasNext();) blocks << it.next().captured(0);
    return blocks;
}

// The texts a block marks as a caption (<span class="ui">) or a term (<b>), normalised.
QStringList Marked(const QString& block) {
    QStringList marked;
    const QRegularExpression mark(R"(<span class="ui">(.*?)</span>|<b>(.*?)</b>)",
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto it = mark.globalMatch(block); it.hasNext();) {
        const auto m = it.next();
        marked << Normalised(Unescaped(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)));
    }
    return marked;
}

// What the pages say of one gated part, one complaint each; `caption` is the check box's.
QStringList GateMismatches(const QString& page, const QString& html, const SettingGate& gate, const QString& caption,
                           bool freshOn, int* marking = nullptr) {
    QStringList wrong;
    for (const QString& block : Blocks(html)) {
        const QStringList marked = Marked(block);
        if (!marked.contains(gate.part, Qt::CaseInsensitive)) continue;
        if (marking) ++*marking;
        const QString plain = PlainText(block).simplified();
        if (!marked.contains(Normalised(caption)))
            wrong << page + ": \"" + plain.left(60) + "...\" names the " + gate.part + " but not \"" + caption + "\"";
        if (page == gate.partPage && plain.contains("ticked in fresh settings") &&
            plain.contains("not ticked in fresh settings") == freshOn)
            wrong << page + ": the " + gate.part + "'s setting is " + (freshOn ? "" : "not ") +
                         "ticked in fresh settings";
        if (page == gate.partPage && !plain.contains("ticked in fresh settings"))
            wrong << page + ": says not what fresh settings do to the " + gate.part;
    }
    return wrong;
}

TEST(HelpSettingGates, APartShownOnlyUnderASettingIsNamedWithTheSettingsCaption) {
    testing::GuiApp();
    const Settings fresh = FreshSettings();
    for (const SettingGate& gate : SettingGates()) {
        SCOPED_TRACE(gate.part);
        QString caption;
        bool freshOn = false;
        for (const std::int16_t value : {0, 1}) {
            WindowState s;
            s.settings = fresh;
            gate.setting(s.settings) = value;
            EXPECT_EQ(gate.boxTicked(s, caption), value == 1) << gate.checkBox << " shows the setting";
            EXPECT_EQ(gate.partShown(s), value == 1) << "the window follows the setting";
        }
        {
            WindowState s;
            s.settings = fresh;
            freshOn = gate.setting(s.settings) == 1;
            EXPECT_EQ(gate.boxTicked(s, caption), freshOn);
            EXPECT_EQ(gate.partShown(s), freshOn) << "a first start";
        }
        ASSERT_FALSE(caption.isEmpty()) << gate.checkBox;

        int marking = 0, onPartPage = 0;
        for (const QString& page : HelpPages()) {
            const int before = marking;
            for (const QString& wrong : GateMismatches(page, Resource(page), gate, caption, freshOn, &marking))
                ADD_FAILURE() << wrong.toStdString();
            if (page == gate.partPage) onPartPage = marking - before;
        }
        EXPECT_GE(onPartPage, 1) << gate.partPage << " marks the " << gate.part;
    }
}

// The check itself on small pages: a paragraph that marks the part without the setting's caption
// fails, so does one that names it in other words, and the part's own page must tell the default.
TEST(HelpSettingGates, APageThatHidesTheSettingFails) {
    testing::GuiApp();
    const SettingGate& gate = SettingGates().at(1);
    const QString caption = "Enable viewing of Zub2D output file(s)";
    const QString good = R"(<dl><dt><span class="ui">Zub2D Output</span></dt><dd>only while <span class="ui">Enable
viewing of Zub2D output file(s)</span> is ticked (not ticked in fresh settings).</dd></dl>)";
    EXPECT_EQ(GateMismatches("results.html", good, gate, caption, false), QStringList());
    EXPECT_EQ(GateMismatches("other.html", "<p>no such part</p>", gate, caption, false), QStringList());

    const QString vague = QString(good).replace(R"(<span class="ui">Enable
viewing of Zub2D output file(s)</span>)",
                                                "enabled in the options");
    EXPECT_EQ(GateMismatches("other.html", vague, gate, caption, false).size(), 1);
    const QString otherWords = QString(good).replace("Enable\nviewing", "Allow\nviewing");
    EXPECT_EQ(GateMismatches("other.html", otherWords, gate, caption, false).size(), 1);
    EXPECT_EQ(GateMismatches("results.html", QString(good).replace(" (not ticked in fresh settings)", ""), gate,
                             caption, false)
                  .size(),
              1);
    EXPECT_EQ(GateMismatches("results.html", good, gate, caption, true).size(), 1) << "the default told wrong";
}

// An index word that points at a place on its page ("word=anchor") finds that place.
TEST(HelpIndex, EveryIndexAnchorIsOnItsPage) {
    testing::GuiApp();
    for (const QString& page : HelpPages()) {
        const QString html = Resource(page);
        for (const std::string& word : HelpPageKeywords(html.toStdString())) {
            const QString w = QString::fromStdString(word);
            if (!w.contains('=')) continue;
            EXPECT_TRUE(html.contains("<a name=\"" + w.section('=', 1) + "\">")) << page.toStdString() << ": " << word;
        }
    }
}

// The help window's index: no two lines that read alike, whatever their case, open different
// places, so that a reader can tell which page each one opens.
TEST(HelpIndex, NoTwoLinesReadAlikeButOpenDifferentPlaces) {
    testing::GuiApp();
    HelpWindow w;
    auto* index = w.findChild<QListWidget*>("lstIndex");
    ASSERT_NE(index, nullptr);
    ASSERT_GT(index->count(), 300);
    std::map<QString, std::set<QString>> places;  // line in lower case -> places it opens
    for (int i = 0; i < index->count(); ++i)
        places[index->item(i)->text().simplified().toLower()].insert(index->item(i)->toolTip());
    for (const auto& [line, opened] : places)
        EXPECT_EQ(opened.size(), 1u) << line.toStdString() << ": "
                                     << QStringList(opened.begin(), opened.end()).join(", ").toStdString();
}

// The estimator's table on its help page is the program's roof-rock table, row by row.
TEST(HelpRoofRating, TheTableOfRatingsIsTheEstimators) {
    testing::GuiApp();
    const QString html = Resource("roof_rating.html");
    const QRegularExpression row(R"(<tr class="rock">(.*?)</tr>)");
    const QRegularExpression cell(R"(<td[^>]*>(?:<span class="ui">)?(.*?)(?:</span>)?</td>)");
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(it.next().captured(1)); c.hasNext();) cells << Unescaped(c.next().captured(1));
        ASSERT_GE(cells.size(), 3);
        shown.emplace_back(cells[cells.size() - 2].toStdString(), cells.back().toStdString());
    }
    std::vector<std::pair<std::string, std::string>> program;
    for (int region = 0; region < RockRegions; ++region)
        for (int r = 0; r < RockRowCount(region); ++r) program.emplace_back(RockType(region, r), RockTULK(region, r));
    EXPECT_EQ(shown, program);
}

// The attribute `name` of a start tag.
QString Attribute(const QString& tag, const QString& name) {
    const QRegularExpression re(" " + name + "=\"([^\"]*)\"");
    return Unescaped(re.match(tag).captured(1));
}

// The lines of a report page as a page shows them: CR LF ends, blank lines at its end dropped.
QStringList PageLines(const std::string& page) {
    QStringList lines = QString::fromStdString(page).remove('\r').split('\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

TEST(HelpFigures, EveryWorkedExampleFigureIsWhatTheEnginesGive) {
    testing::GuiApp();
    std::map<QString, ProjectReport> runs;
    auto report = [&runs](const QString& example) -> const ProjectReport& {
        auto it = runs.find(example);
        if (it == runs.end()) {
            const std::string project =
                std::string(KESP_SOURCE_DIR) + "/examples/library/" + example.toStdString() + ".ksp";
            QString folder = example;
            folder.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
            it = runs.emplace(example,
                              RunProjectReport(
                                  project, std::string(KESP_TEST_OUTPUT_DIR) + "/help_examples/" + folder.toStdString(),
                                  "examples/" + example.toStdString() + ".ksp"))
                     .first;
        }
        return it->second;
    };

    const QRegularExpression fig(R"((<span class="fig"[^>]*>)(.*?)</span>)");
    const QRegularExpression pre(R"((<pre class="report"[^>]*>)(.*?)</pre>)",
                                 QRegularExpression::DotMatchesEverythingOption);
    int figures = 0, pages = 0;
    for (const QString& page : HelpPages()) {
        const QString html = Resource(page);
        for (auto it = pre.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString example = Attribute(m.captured(1), "data-example");
            const int number = Attribute(m.captured(1), "data-page").toInt();
            const ProjectReport& r = report(example);
            ASSERT_TRUE(r.failure.empty()) << example.toStdString() << ": " << r.failure;
            ASSERT_LT(number, static_cast<int>(r.pages.size())) << page.toStdString();
            QStringList shown = Unescaped(m.captured(2)).split('\n');
            if (!shown.isEmpty() && shown.back().isEmpty()) shown.removeLast();
            EXPECT_EQ(shown, PageLines(r.pages[static_cast<std::size_t>(number)]))
                << page.toStdString() << ": report page " << number << " of " << example.toStdString();
            ++pages;
        }
        for (auto it = fig.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString tag = m.captured(1);
            const QString example = Attribute(tag, "data-example");
            const ProjectReport& r = report(example);
            ASSERT_TRUE(r.failure.empty()) << example.toStdString() << ": " << r.failure;
            const int number = Attribute(tag, "data-page").toInt();
            ASSERT_LT(number, static_cast<int>(r.pages.size())) << page.toStdString();
            const QString label = Attribute(tag, "data-label");
            const QString after = Attribute(tag, "data-after");
            const int item = tag.contains("data-item") ? Attribute(tag, "data-item").toInt() : 1;
            // The line of the label on the report page, and its item-th word after the label.
            QStringList lines = PageLines(r.pages[static_cast<std::size_t>(number)]);
            if (!after.isEmpty()) {
                while (!lines.isEmpty() && !lines.front().contains(after)) lines.removeFirst();
                if (!lines.isEmpty()) lines.removeFirst();
            }
            QString expected;
            for (const QString& line : lines) {
                const QString text = line.trimmed();
                if (!text.startsWith(label)) continue;
                QString rest = text.mid(label.size());
                rest.remove(QRegularExpression("^[. ]*"));
                expected = rest.split(' ', Qt::SkipEmptyParts).value(item - 1);
                break;
            }
            EXPECT_FALSE(expected.isEmpty()) << page.toStdString() << ": " << tag.toStdString();
            EXPECT_EQ(Unescaped(m.captured(2)), expected) << page.toStdString() << ": " << tag.toStdString();
            ++figures;
        }
    }
    EXPECT_GE(pages, 5) << "worked-example report pages quoted";
    EXPECT_GE(figures, 30) << "worked-example figures quoted";
}

// Numbers a page works out by hand beside a figure of the report, as in "SF = 7.42 / (0.86 x 1.56)
// = <span class="hand">5.5</span> (report: <span class="fig" ...>5.53</span>)": each must be the
// figure beside it, divided by data-scale when the page writes it as "1.56 x 10^9", rounded to the
// decimals the page shows. The figure is the next one after the number, within a short stretch of
// the page. The faults in the pages' HTML, one text each; none when every hand number agrees.
QStringList HandNumberFaults(const QString& html, int* checked = nullptr) {
    const QRegularExpression hand(R"re(<span class="hand"(?: data-scale="([^"]*)")?>([^<]*)</span>)re");
    const QRegularExpression fig(R"re(<span class="fig"[^>]*>([^<]*)</span>)re");
    constexpr int Beside = 300;  // characters of HTML between the hand number and its figure
    QStringList faults;
    for (auto it = hand.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString shown = Unescaped(m.captured(2)).trimmed();
        const auto next = fig.match(html, static_cast<int>(m.capturedEnd()));
        if (!next.hasMatch() || next.capturedStart() - m.capturedEnd() > Beside) {
            faults << "no figure beside the hand number " + shown;
            continue;
        }
        bool scaleOk = true, valueOk = false;
        const double scale = m.captured(1).isEmpty() ? 1.0 : m.captured(1).toDouble(&scaleOk);
        QString figure = Unescaped(next.captured(1)).trimmed();
        const double value = QString(figure).remove(',').toDouble(&valueOk);
        if (!scaleOk || !valueOk || scale == 0) {
            faults << "the hand number " + shown + " stands beside " + figure + ", which is no number";
            continue;
        }
        const qsizetype point = shown.indexOf('.');
        const int decimals = point < 0 ? 0 : static_cast<int>(shown.size() - point - 1);
        const QString expected = QString::number(value / scale, 'f', decimals);
        if (shown.remove(',') != expected)
            faults << "the hand number " + m.captured(2) + " should read " + expected + " (figure " + figure + ")";
        if (checked) ++*checked;
    }
    return faults;
}

TEST(HelpFigures, EveryNumberWorkedByHandAgreesWithTheFigureBesideIt) {
    testing::GuiApp();
    // The check itself, on a planted page: a rounding, a scale, a wrong number, a lone number.
    const QString planted = R"re(<span class="hand">5.5</span> (<span class="fig" x>5.53</span>)
        <span class="hand" data-scale="1e9">1.56</span> (<span class="fig">1,555,200,000</span>)
        <span class="hand">5.6</span> (<span class="fig">5.53</span>) <span class="hand">3</span>)re";
    EXPECT_EQ(HandNumberFaults(planted),
              QStringList({"the hand number 5.6 should read 5.5 (figure 5.53)", "no figure beside the hand number 3"}));

    int checked = 0;
    for (const QString& page : HelpPages())
        for (const QString& fault : HandNumberFaults(Resource(page), &checked))
            ADD_FAILURE() << page.toStdString() << ": " << fault.toStdString();
    EXPECT_GE(checked, 6) << "numbers worked by hand beside a figure";
}

// Numbers a page works out from the program's formulas without a report figure beside them
// (<span class="calc" data-calc="..">): each must be its own arithmetic.
TEST(HelpFigures, EveryWorkedNumberIsItsArithmetic) {
    testing::GuiApp();
    // The check itself, on a planted page: a right number, a wrong one, a grouped one, bad arithmetic.
    const std::string planted =
        R"html(<span class="calc" data-calc="1 - 0.28 ln(400 / 240)">0.857</span>
        <span class="calc" data-calc="3816 * 144 * 3600 / 1e9">1.89</span>
        <span class="calc" data-calc="0.62 * 162 * 700 * 180">12,655,440</span>
        <span class="calc" data-calc="20 / sin(60)">23.09</span> <span class="calc" data-calc="2 +">3</span>
        <span class="calc" data-calc="ceil(100 * 20 / sin(60)) / 100">23.10</span>
        <span class="calc" data-calc="ceil(100 * 20 / sin(60)) / 100">23.09</span>
        <span data-calc="1" class="calc">1</span>)html";
    EXPECT_EQ(kesp::test::WorkedNumberFaults(planted),
              (std::vector<std::string>{"the number 1.89 should read 1.98 (3816 * 144 * 3600 / 1e9)",
                                        "the arithmetic of 3 cannot be worked out: 2 +",
                                        "the number 23.09 should read 23.10 (ceil(100 * 20 / sin(60)) / 100)",
                                        "a worked number is marked in another form than <span class=\"calc\" "
                                        "data-calc=\"..\">"}));

    int checked = 0;
    for (const QString& page : HelpPages())
        for (const std::string& fault : kesp::test::WorkedNumberFaults(Resource(page).toStdString(), &checked))
            ADD_FAILURE() << page.toStdString() << ": " << fault;
    EXPECT_GE(checked, 30) << "numbers the pages work out";
}

}  // namespace
}  // namespace kesp
