// The help system over the real windows: every help context has its page, F1 opens the help at
// the window's topic, the Help menu's manual, About box and reference documents, and the
// text-file browser with its external viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "core/records.h"
#include "core/startup.h"
#include "forms/engine_file_viewer.h"
#include "forms/help_topics.h"
#include "forms/reference_documents.h"
#include "help/HelpMenu.h"
#include "help/HelpWindow.h"
#include "support/escape_key.h"
#include "support/font_dialog.h"
#include "shell/HelpWiring.h"
#include "help/frmTextBrow.h"
#include "input/DescDialog.h"
#include "input/frmGAFEParm.h"
#include "shell/MainWindow.h"
#include "support/gui_support.h"
#include "support/path_shapes.h"
#include "support/recording_launcher.h"

namespace kesp {
namespace {

using testing::MakePathShape;
using testing::PathShape;
using testing::PathShapeCase;
using testing::PathShapeCases;
using testing::RecordingLauncher;
using testing::WindowState;

// Returns the help resource's text as UTF-8, or an empty string when it cannot be opened. Callers
// read empty as "no such page", so a page file that exists but is empty also counts as missing.
QString Resource(const QString& file) {
    QFile f(HelpResourceFolder + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Reads a file of the source tree into a string. If the file cannot be opened, the buffer gives no
// characters and the result is an empty string, which the regex checks below then simply find
// nothing in.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(KESP_SOURCE_DIR) + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A page reference "file#anchor" resolves when the file is a help resource and, with an
// anchor, the page has <a name="anchor">.
::testing::AssertionResult Resolves(const std::string& page) {
    // The part before the first '#' names the file and the rest is the anchor. For example,
    // "longwall_gate.html#retreat" gives the file "longwall_gate.html" and the anchor "retreat";
    // "about.html" gives an empty anchor, so only the file is checked.
    const QString ref = QString::fromStdString(page);
    const QString html = Resource(ref.section('#', 0, 0));
    if (html.isEmpty()) return ::testing::AssertionFailure() << page << ": no such help page";
    const QString anchor = ref.section('#', 1);
    // The anchor must appear exactly as <a name="..."> with double quotes; an id attribute or
    // single quotes would not be found.
    if (!anchor.isEmpty() && !html.contains("<a name=\"" + anchor + "\">"))
        return ::testing::AssertionFailure() << page << ": no anchor " << anchor.toStdString();
    return ::testing::AssertionSuccess();
}

// Three sets of numbers must agree: those declared in help_topics.h, those in the context table,
// and, by their pages, the contents file. Every help page must also be linked from the contents.
TEST(HelpPages, EveryContextNumberOfTheSourceHasAPageInTheContents) {
    testing::GuiApp();
    // The numbers declared in the source, not a list written for this test.
    const std::string header = ReadSource("src/forms/help_topics.h");
    // Only declarations written exactly as "constexpr int Name = digits;", with single spaces, are
    // matched; a declaration spelt otherwise would be missed by this scan.
    const std::regex decl(R"(constexpr int (\w+) = (\d+);)");
    std::set<int> declared;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), decl); it != std::sregex_iterator(); ++it)
        declared.insert(std::stoi((*it)[2]));
    // The floor of more than 20 keeps the comparison meaningful. If the regex matched nothing and
    // the table were empty, the two empty sets would still compare equal.
    ASSERT_GT(declared.size(), 20u);
    std::set<int> tabled;
    for (const HelpContextTopic& t : HelpContextTable()) tabled.insert(t.context);
    // Both sides are sets, so a context listed twice in the table collapses to one entry and is
    // not caught here.
    EXPECT_EQ(declared, tabled);

    std::set<std::string> contentsPages;
    for (const HelpContentsEntry& e : ParseHelpContents(Resource(HelpContentsFile).toStdString())) {
        EXPECT_TRUE(Resolves(e.page));
        // Only the file part is kept, so a context page with an anchor counts as in the contents
        // when its file is listed under any anchor.
        contentsPages.insert(QString::fromStdString(e.page).section('#', 0, 0).toStdString());
    }
    for (const HelpContextTopic& t : HelpContextTable()) {
        EXPECT_TRUE(Resolves(t.page)) << "context " << t.context;
        EXPECT_TRUE(contentsPages.count(QString(t.page).section('#', 0, 0).toStdString())) << t.page;
    }
    // Every page is reachable from the contents, has a title and index words.
    for (const QString& file : QDir(HelpResourceFolder).entryList({"*.html"})) {
        EXPECT_TRUE(contentsPages.count(file.toStdString())) << file.toStdString() << " is not in the contents";
        const QString html = Resource(file);
        EXPECT_TRUE(html.contains("<title>")) << file.toStdString();
        EXPECT_FALSE(HelpPageKeywords(html.toStdString()).empty()) << file.toStdString();
    }
    // No window sets a help context by a bare number past the table.
    for (const char* folder : {"src/shell", "src/input", "src/results", "src/plan", "src/tools", "src/help"}) {
        QDir dir(QString(KESP_SOURCE_DIR) + "/" + folder);
        for (const QString& f : dir.entryList({"*.cpp"})) {
            const std::string text = ReadSource(std::string(folder) + "/" + f.toStdString());
            // Matches a literal "HelpContextID" property set straight from a digit, as in
            // setProperty("HelpContextID", 5). Windows are expected to pass the named constants
            // from help_topics.h instead.
            EXPECT_FALSE(std::regex_search(text, std::regex(R"("HelpContextID\", *[0-9])")))
                << folder << "/" << f.toStdString();
        }
    }
}

// A new help window shows the contents tree and the home page. The index box selects as you type,
// and the search lists page titles.
TEST(HelpWindow, ContentsIndexAndSearchOpenTheirPages) {
    testing::GuiApp();
    HelpWindow w;
    auto* tree = w.findChild<QTreeWidget*>("treeContents");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Welcome to KESP");
    EXPECT_EQ(w.CurrentPage(), HelpHomePage);

    auto* index = w.findChild<QListWidget*>("lstIndex");
    // Typing into the index box makes the first entry that begins with the text, in any case, the
    // current item; the assertion below depends on that selection.
    w.findChild<QLineEdit*>("txtIndex")->setText("stability f");
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_TRUE(index->currentItem()->text().startsWith("stability f", Qt::CaseInsensitive));
    // The activation signal is emitted directly, in place of Enter or a double-click, to open the
    // selected entry's page.
    emit index->itemActivated(index->currentItem());
    EXPECT_FALSE(w.CurrentPage().empty());
    EXPECT_NE(w.CurrentPage(), HelpHomePage);

    w.findChild<QLineEdit*>("txtSearch")->setText("tailgate abutment");
    // The search button runs the query over the pages. The gate-parameters page must be among the
    // results, and the Settings page must not be.
    QTest::mouseClick(w.findChild<QPushButton*>("cmdSearch"), Qt::LeftButton);
    auto* found = w.findChild<QListWidget*>("lstFound");
    QStringList titles;
    for (int i = 0; i < found->count(); ++i) titles << found->item(i)->text();
    EXPECT_TRUE(titles.contains("Longwall gate parameters")) << titles.join("|").toStdString();
    EXPECT_FALSE(titles.contains("Settings"));
    testing::SaveSnapshot(w, "help_window");
}

// F1 in the program's windows, parented as in the program, opens the help at their topic.
TEST(HelpKey, F1InAWindowOpensItsTopic) {
    // WindowState holds the project, settings and messages, and records every message box in
    // box.shown; the last check of this test reads that record.
    WindowState s;
    // A fresh project gives the dialogs below something to show.
    FileNew(s.project, s.settings, true, true);
    s.messages.InitTitleContexts();
    HelpViewer help;
    // F1 reaches the viewer only through this handler, so the test sees exactly which context
    // number each window asks for.
    s.messages.SetHelpHandler([&help](int context) { help.ShowContext(context); });
    MainWindow main(s.project, s.settings, s.messages);
    main.show();

    {  // The project description, modal over the main window: the help comes up modal over it.
        DescDialog d(s.project, s.settings, s.messages, {}, &main);
        // Modality is set before show(), as for a modal dialog of the program. The help must then
        // come up modal too, or the dialog would block all input to it.
        d.setWindowModality(Qt::ApplicationModal);
        d.show();
        // The dialog is made the active window so the key is handled as it would be in a focused
        // window.
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_F1);
        ASSERT_NE(help.Window(), nullptr);
        EXPECT_TRUE(help.Window()->isVisible());
        EXPECT_EQ(help.Window()->CurrentPage(), "project_description.html");
        EXPECT_EQ(help.Window()->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(s.box.shown.empty());
        // The help is closed before the next block, so the window found there reflects the second
        // F1 alone.
        help.Close();
    }
    {  // The longwall dialog, modeless, on its retreat tab: the tab's topic.
        // The dialog lives on the heap with WA_DeleteOnClose, as a modeless window of the program
        // would. It is never closed here, so it is deleted explicitly at the end of the block.
        auto* d = new frmGAFEParm(s.project, s.settings, s.messages, &main);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        auto* tabs = d->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr);
        // Tab index 2 is the retreat tab. The tab widget takes the focus so that F1 resolves to
        // that tab's topic, which is the "retreat" anchor on the gate page.
        tabs->setCurrentIndex(2);
        tabs->setFocus();
        QApplication::setActiveWindow(d);
        QTest::keyClick(d, Qt::Key_F1);
        EXPECT_TRUE(help.Window()->isVisible());
        EXPECT_EQ(help.Window()->CurrentPage(), "longwall_gate.html");
        EXPECT_EQ(help.Window()->CurrentAnchor(), "retreat");
        EXPECT_EQ(help.Window()->windowModality(), Qt::NonModal);
        delete d;
    }
    // Any message box shown during either block becomes a failure that carries its prompt.
    for (const auto& m : s.box.shown) ADD_FAILURE() << m.prompt;
}

// Members are built in declaration order and the constructor body runs after all of them, main
// included. The help handler is therefore in place before any test body runs.
struct HelpMenuTest : ::testing::Test {
    WindowState s;
    HelpViewer help;
    HelpMenuTest() {
        s.messages.SetHelpHandler([this](int context) { help.ShowContext(context); });
    }
    RecordingLauncher launcher;
    // The program folder: empty until Touch() writes a file into it, which is how the tests switch
    // between the missing and present cases.
    QTemporaryDir folder;
    MainWindow main{s.project, s.settings, s.messages};
    TextBrowseSession browse;
    UserFolders folders;

    // Builds a menu context with no examples callback, whose program folder is the temporary
    // folder. The About text echoes the version given here.
    HelpMenuContext Context() {
        HelpMenuContext c;
        c.help = &help;
        c.messages = &s.messages;
        c.launcher = &launcher;
        c.programFolder = folder.path().toStdString();
        c.longVersion = "4.6.03";
        return c;
    }
    // Creates a file under the program folder that holds only a PDF header line; its presence is
    // all the menu and the documents window look for.
    void Touch(const std::string& name) {
        QFile f(folder.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
};

// The Help menu's actions are enabled from what the shell has wired. The first menu has no
// examples callback, and its Examples item is disabled; the second menu, given one, reports
// Examples available.
TEST_F(HelpMenuTest, MenuItemsAreEnabledByWhatIsWired) {
    HelpMenu menu(Context());
    ShellWindows w;
    ConnectHelpWindows(w, main, menu, s.settings, browse, folders, s.messages, launcher);
    main.SetWindows(std::move(w));
    // SetEditOptions runs after SetWindows so that the enabled states are computed from the wired
    // windows.
    main.SetEditOptions();
    QMenu* helpMenu = main.findChild<QMenu*>("mnuHelp");
    ASSERT_NE(helpMenu, nullptr);
    std::vector<bool> enabled;
    for (QAction* a : helpMenu->actions())
        if (!a->isSeparator()) enabled.push_back(a->isEnabled());
    // Contents, Index, PDF, Examples, Resource Files, Disclaimer, Updates, About.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, true, true, false, true}));

    HelpMenuContext withMore = Context();
    // The examples callback's path is what Open returns for the Examples code, with no box and no
    // launch.
    withMore.examples = [](QWidget*) { return std::string("/x/ex.KSP"); };
    HelpMenu more(std::move(withMore));
    EXPECT_TRUE(more.Available(static_cast<int>(HelpMenuCode::Examples)));
    EXPECT_EQ(more.Open(static_cast<int>(HelpMenuCode::Examples), &main), "/x/ex.KSP");
    // Codes that are not menu items, the odd numbers listed and -1, are unavailable and open
    // nothing, returning an empty string.
    for (int code : {3, 5, 7, 9, 11, 13, -1}) {
        EXPECT_FALSE(more.Available(code));
        EXPECT_EQ(more.Open(code, &main), "");
    }
    EXPECT_TRUE(s.box.shown.empty());
    EXPECT_TRUE(launcher.opened.empty());
}

// The same help window is reused: Index switches it to tab 1, and Contents switches back to tab 0
// and the home page.
TEST_F(HelpMenuTest, ContentsAndIndexOpenTheHelpWindow) {
    HelpMenu menu(Context());
    menu.Open(static_cast<int>(HelpMenuCode::Index), &main);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_EQ(help.Window()->findChild<QTabWidget*>("tabPanes")->currentIndex(), 1);
    menu.Open(static_cast<int>(HelpMenuCode::Contents), &main);
    EXPECT_EQ(help.Window()->findChild<QTabWidget*>("tabPanes")->currentIndex(), 0);
    EXPECT_EQ(help.Window()->CurrentPage(), HelpHomePage);
}

// With an empty program folder, Open for the manual shows the fixed "not available" box and
// launches nothing.
TEST_F(HelpMenuTest, ManualOpensFromTheProgramFolderOrSaysItIsMissing) {
    HelpMenu menu(Context());
    const int manual = static_cast<int>(HelpMenuCode::Manual);
    menu.Open(manual, &main);
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].prompt, "Help file (KESP.PDF) not available");
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_FALSE(s.HistoryHas("not available")) << "shown directly, without a history line";

    // Once the file exists, the launcher receives its full path, and the box count stays at one.
    Touch(ManualFileName);
    menu.Open(manual, &main);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], folder.filePath(ManualFileName).toStdString());
    EXPECT_EQ(s.box.shown.size(), 1u);

    // No opener at all, and an opener that finds no program for the type (no PDF viewer).
    launcher.desktopOk = false;
    menu.Open(manual, &main);
    ASSERT_EQ(s.box.shown.size(), 2u);
    EXPECT_EQ(s.box.shown[1].prompt, "Operation Failed");
    launcher.desktopOk = true;
    launcher.desktopFails = true;
    menu.Open(manual, &main);
    ASSERT_EQ(s.box.shown.size(), 3u);
    EXPECT_EQ(s.box.shown[2].prompt, "Operation Failed");
}

// Open shows a modal box and blocks until it closes, so the zero-time timer runs inside the box's
// own event loop. That is where the box is inspected and F1 is pressed.
TEST_F(HelpMenuTest, AboutBoxShowsTheProgramAndF1OpensItsTopic) {
    HelpMenu menu(Context());
    QString title, text;
    bool sawIcon = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &main);
        title = box->windowTitle();
        text = box->text();
        sawIcon = box->icon() == QMessageBox::Information;
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_F1);
        // The help comes up over the box; close it, then the box.
        QTimer::singleShot(0, [&, box] {
            help.Close();
            box->accept();
        });
    });
    menu.Open(static_cast<int>(HelpMenuCode::About), &main);
    EXPECT_EQ(title, "About the KESP Program");
    // The version line comes from the context's longVersion, "4.6.03".
    EXPECT_TRUE(text.startsWith("KESP\r\n\nVersion: 4.6.03\r\n\n")) << text.toStdString();
    EXPECT_TRUE(sawIcon);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_EQ(help.Window()->CurrentPage(), "about.html");
    EXPECT_TRUE(s.box.shown.empty());
}

// The reference documents window over an empty program folder unless a test fills it.
struct ResourceWindowTest : HelpMenuTest {
    // The window is built after the base fixture's members, over the still-empty temporary folder,
    // with main as its parent.
    frmResource w{folder.path().toStdString(), s.messages, launcher, &main};
    // This title is the one the message boxes must carry, as checked in the missing-document test.
    ResourceWindowTest() { s.messages.ProgramTitle = "KESP - Pillar Design"; }
    // Lists, in ResourceButtons order, the buttons whose parent is the tab's page and that are not
    // hidden. isHidden is used rather than isVisible because buttons on a tab that is not current
    // are not visible, yet they are not hidden.
    std::vector<int> VisibleOnTab(int tab) {
        std::vector<int> shown;
        for (int index : ResourceButtons)
            if (w.Button(index)->parentWidget() == w.Tabs()->widget(tab) && !w.Button(index)->isHidden())
                shown.push_back(index);
        return shown;
    }
};

// The tens digit of a button's index names its tab plus one: 11 and 12 sit on tab 0, and 41 to 45
// on tab 3.
TEST_F(ResourceWindowTest, FourTabsOfButtonsInAThreeColumnGridOpeningOnEmpirical) {
    w.show();
    EXPECT_EQ(w.windowTitle(), "Resource Files");
    EXPECT_EQ(w.property("HelpContextID").toInt(), help_context::ReferenceDocuments);
    ASSERT_EQ(w.Tabs()->objectName(), "SSTab1");
    ASSERT_EQ(w.Tabs()->count(), 4);
    const QStringList tabs = {"Empirical", "Longwall Pillar Design", "Pillar Design for Development and Retreat Mining",
                              "Multiple Seam Analysis"};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(w.Tabs()->tabText(t), tabs[t]);
    EXPECT_EQ(w.Tabs()->currentIndex(), 0);

    EXPECT_EQ(VisibleOnTab(0), (std::vector<int>{11, 12}));
    EXPECT_EQ(VisibleOnTab(1), (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(VisibleOnTab(2), (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(VisibleOnTab(3), (std::vector<int>{41, 42, 43, 44, 45}));
    ASSERT_NE(w.Button(39), nullptr);
    EXPECT_TRUE(w.Button(39)->isHidden());

    // Reading order, three to a row: the units digit u sits in column (u - 1) mod 3, row (u - 1) / 3;
    // the hidden 39 leaves its place (last row, last column) empty.
    for (int index : ResourceButtons) {
        QPushButton* b = w.Button(index);
        // Positions are read only after the button's tab is current and pending events have run,
        // so that the page has been laid out.
        if (w.Tabs()->currentIndex() != index / 10 - 1) {
            w.Tabs()->setCurrentIndex(index / 10 - 1);
            QApplication::processEvents();
        }
        ASSERT_NE(b, nullptr) << index;
        EXPECT_EQ(b->objectName(), QString("cmdView_%1").arg(index));
        EXPECT_EQ(b->property("HelpContextID").toInt(), help_context::ReferenceDocuments) << index;
        // A title may wrap over several lines on its button; with the line breaks turned to
        // spaces, it must equal the table's title.
        EXPECT_EQ(b->text().replace('\n', ' ').toStdString(), ResourceTitles(index)) << index;
        // The first button of each tab has nothing to its left and serves as the column-0
        // reference for the rest.
        if (index % 10 == 1) continue;
        QPushButton* first = w.Button(index / 10 * 10 + 1);
        // u is the units digit minus one. For 34, u is 3 and 3 mod 3 is 0, so the button starts a
        // row: it must share 31's x and sit below 33. For 33, u is 2, so it must sit on 32's row,
        // to its right.
        const int u = index % 10 - 1;
        QPushButton* left = w.Button(index - 1);
        if (u % 3 == 0) {
            EXPECT_EQ(b->x(), first->x()) << index;
            EXPECT_GT(b->y(), left->y()) << index;
        } else {
            EXPECT_EQ(b->y(), left->y()) << index;
            // Requiring x to exceed the left button's last pixel means the two buttons do not
            // overlap.
            EXPECT_GT(b->x(), left->x() + left->width() - 1) << index;
        }
    }
    w.Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    testing::SaveSnapshot(w, "resource_files");
    // Buttons 37, 38 and 39 form the third row of tab 2, so the hidden 39 keeps the third column's
    // x, the same as 33's.
    EXPECT_EQ(w.Button(39)->y(), w.Button(37)->y());
    EXPECT_EQ(w.Button(39)->x(), w.Button(33)->x());
    EXPECT_EQ(w.Button(38)->x(), w.Button(32)->x());
    EXPECT_TRUE(s.box.shown.empty());
}

// OK is the default button, so Enter on the tab bar closes the window just as Esc and a click on
// OK do. Enter on a focused document button opens the document instead.
TEST_F(ResourceWindowTest, EscEnterAndOkCloseButEnterOnADocumentButtonOpensIt) {
    QPushButton* ok = w.findChild<QPushButton*>("Command1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->property("HelpContextID").toInt(), help_context::ReferenceDocuments);
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"Esc", [&] { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Enter on the tabs",
         [&] {
             w.Tabs()->tabBar()->setFocus();
             QTest::keyClick(w.Tabs()->tabBar(), Qt::Key_Return);
         }},
        {"OK", [&] { QTest::mouseClick(ok, Qt::LeftButton); }},
    };
    // Each closer reopens the window and makes it active first, since the previous closer has just
    // hidden it.
    for (const auto& [name, close] : closers) {
        w.show();
        QApplication::setActiveWindow(&w);
        close();
        EXPECT_FALSE(w.isVisible()) << name;
    }
    // The document is created first, so Enter leads to a launch rather than a "not available" box.
    Touch(ResourceFiles(11));
    w.show();
    QApplication::setActiveWindow(&w);
    w.Button(11)->setFocus();
    QTest::keyClick(w.Button(11), Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(launcher.opened,
              std::vector<std::string>{folder.filePath(QString::fromStdString(ResourceFiles(11))).toStdString()});
}

// Every document is missing from the empty folder. Each click gives exactly one OK-only box naming
// the full path under the program title, and the window stays open.
TEST_F(ResourceWindowTest, MissingDocumentNamesItsFullPathOpenedOneOpensAndAFailedOpenSaysSo) {
    w.show();
    for (const ReferenceDocument& doc : ReferenceDocuments()) {
        // The record is cleared on each pass, so the size check counts only the boxes from this
        // click.
        s.box.shown.clear();
        const std::string path = folder.filePath(QString::fromStdString(std::string(doc.file))).toStdString();
        // The button's tab is made current before the click, so the button is on screen when it is
        // pressed.
        w.Tabs()->setCurrentIndex(doc.index / 10 - 1);
        QTest::mouseClick(w.Button(doc.index), Qt::LeftButton);
        ASSERT_EQ(s.box.shown.size(), 1u) << doc.index;
        EXPECT_EQ(s.box.shown[0].prompt, "Resource file (" + path + ") not available");
        EXPECT_EQ(s.box.shown[0].title, "KESP - Pillar Design");
        EXPECT_EQ(s.box.shown[0].buttons, mb::OKOnly);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_FALSE(s.HistoryHas("Resource file")) << "shown directly, without a history line";

    s.box.shown.clear();
    const std::string note = ResourceFiles(44);
    Touch(note);
    w.Tabs()->setCurrentIndex(3);
    QTest::mouseClick(w.Button(44), Qt::LeftButton);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{folder.filePath(QString::fromStdString(note)).toStdString()});
    EXPECT_TRUE(s.box.shown.empty());

    // With no opener, the click gives "Operation Failed" directly, with no history line, and the
    // window stays open.
    launcher.desktopOk = false;
    QTest::mouseClick(w.Button(44), Qt::LeftButton);
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].prompt, "Operation Failed");
    EXPECT_EQ(s.box.shown[0].buttons, mb::OKOnly);
    EXPECT_FALSE(s.HistoryHas("Operation Failed"));
    EXPECT_TRUE(w.isVisible());
}

// Over the program folder of the build: every note opens, the two case-history workbooks, which
// are not shipped, say so.
TEST(ReferenceDocuments, NotesAreBuiltBesideTheProgramAndTheWorkbooksAreNotAvailable) {
    WindowState s;
    RecordingLauncher launcher;
    // The build's program folder, reached from the test output folder. The notes must have been
    // built there for this test to pass.
    const std::string appDir = QDir(QString(KESP_TEST_OUTPUT_DIR) + "/../src/app").canonicalPath().toStdString();
    frmResource w(appDir, s.messages, launcher);
    std::vector<std::string> opened, missing;
    int notes = 0;
    for (const ReferenceDocument& doc : ReferenceDocuments()) {
        const std::string path = appDir + "/" + std::string(doc.file);
        // Notes must exist and begin with "%PDF-". Every other document, here the two workbooks,
        // must produce the "not available" prompt.
        if (doc.kind == ReferenceKind::Note) {
            ++notes;
            opened.push_back(path);
            QFile f(QString::fromStdString(path));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
            EXPECT_EQ(f.read(5), "%PDF-") << path;
        } else {
            missing.push_back("Resource file (" + path + ") not available");
        }
        // The click handler is called directly, in table order, so the launcher's list and the box
        // prompts must match the order in which opened and missing were built.
        w.cmdView_Click(doc.index);
    }
    EXPECT_EQ(notes, 16);
    EXPECT_EQ(launcher.opened, opened);
    std::vector<std::string> shown;
    for (const auto& m : s.box.shown) shown.push_back(m.prompt);
    EXPECT_EQ(shown, missing);
    // The last five characters identify the workbooks 38 and 45 as .xlsx files.
    EXPECT_EQ(ResourceFiles(38).substr(ResourceFiles(38).size() - 5), ".xlsx");
    EXPECT_EQ(ResourceFiles(45).substr(ResourceFiles(45).size() - 5), ".xlsx");
}

// The text browser over a data folder and a temporary folder that both have a blank in the path.
struct TextBrowserTest : ::testing::Test {
    WindowState s;
    RecordingLauncher launcher;
    QTemporaryDir root;
    TextBrowseSession session;
    std::vector<int> written;
    std::vector<std::optional<QFont>> fonts;  // the font dialog's answers, in turn
    // Each call takes the next queued answer; std::nullopt stands for a cancelled dialog.
    std::function<std::optional<QFont>(const QFont&, QWidget*)> chooseFont = [this](const QFont&, QWidget*) {
        const std::optional<QFont> f = fonts.front();
        fonts.erase(fonts.begin());
        return f;
    };
    QString data, temp;
    MainWindow main{s.project, s.settings, s.messages};

    // The data folder holds two projects whose extensions differ only in case, one engine input
    // file and a subfolder. The default pattern "*.KSP" must list both projects, so the matching
    // ignores case.
    void SetUp() override {
        data = root.filePath("My Data");
        // temp ends with '/', so the viewer's copy is named temp + "~tmpbr.tmp" with no separator
        // added between them.
        temp = root.filePath("Temp Folder") + "/";
        QDir().mkpath(data + "/old runs");
        QDir().mkpath(temp);
        Write(data + "/first.KSP", "project one\r\n");
        Write(data + "/second.ksp", "project two\r\n");
        Write(data + "/run.in2", "engine input\r\n");
        Write(data + "/old runs/old.KSP", "old\r\n");
        s.settings.app.DataPath = data.toStdString() + "/";
        s.settings.app.FileExtension = "KSP";
    }
    static void Write(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Every window of a test shares the same session. That is how a second Open can reopen in the
    // folder the first one left, while settings writes are only recorded by section number.
    std::unique_ptr<frmTextBrow> Open() {
        TextBrowseHooks hooks;
        hooks.writeSettings = [this](int section) { written.push_back(section); };
        hooks.chooseFont = chooseFont;
        auto w =
            std::make_unique<frmTextBrow>(s.settings, session, temp.toStdString(), s.messages, launcher, hooks, &main);
        w->show();
        return w;
    }
    // Exactly one item must carry the name. The double-click signal is emitted directly instead of
    // simulating the mouse.
    void DoubleClick(frmTextBrow& w, const QString& name) {
        auto* list = w.findChild<QListWidget*>("File1");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        emit list->itemDoubleClicked(items[0]);
    }
};

TEST_F(TextBrowserTest, ListsByPatternAndReopensInTheLastFolderOfTheRun) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "View Source Files");
    EXPECT_EQ(w->findChild<QLineEdit*>("Text2")->text(), "*.KSP");
    EXPECT_EQ(w->Folder(), QDir::cleanPath(data));
    EXPECT_EQ(w->ListedFiles(), (QStringList{"first.KSP", "second.ksp"}));

    auto* dirs = w->findChild<QListWidget*>("Dir1");
    // A folder is opened by emitting a double-click on it; ".." goes back up to the data folder.
    emit dirs->itemDoubleClicked(dirs->findItems("old runs", Qt::MatchExactly).value(0));
    EXPECT_EQ(w->ListedFiles(), QStringList{"old.KSP"});
    emit dirs->itemDoubleClicked(dirs->findItems("..", Qt::MatchExactly).value(0));
    EXPECT_EQ(w->Folder(), QDir::cleanPath(data));

    auto* pattern = w->findChild<QLineEdit*>("Text2");
    pattern->setText("*.in2");
    EXPECT_EQ(w->ListedFiles(), QStringList{"run.in2"});
    // A pattern whose folder does not exist lists all three files of the current folder:
    // first.KSP, second.ksp and run.in2.
    pattern->setText("no such folder/*.in2");
    EXPECT_EQ(w->ListedFiles().size(), 3) << "an invalid pattern lists every file";
    // A folder part in the pattern moves the browser into that folder, and the name part filters
    // what it lists.
    pattern->setText("old runs/*.KSP");
    EXPECT_EQ(w->Folder(), QDir::cleanPath(data + "/old runs"));
    EXPECT_EQ(w->ListedFiles(), QStringList{"old.KSP"});

    // OK writes settings section 4, keeps the folder in the session and keeps the pattern in the
    // settings.
    w->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(written, std::vector<int>{4});
    EXPECT_EQ(session.BrowseLastFolder, QDir::cleanPath(data + "/old runs").toStdString());
    EXPECT_EQ(s.settings.browse.BrowseDefaultFilter, "old runs/*.KSP");

    // With the saved pattern cleared, the new window still opens in the subfolder, so the folder
    // comes from the session.
    s.settings.browse.BrowseDefaultFilter = "";
    auto again = Open();
    EXPECT_EQ(again->Folder(), QDir::cleanPath(data + "/old runs"));
    EXPECT_EQ(again->ListedFiles(), QStringList{"old.KSP"});
}

TEST_F(TextBrowserTest, OpensAFileInThePaneWithItsFullPath) {
    auto w = Open();
    DoubleClick(*w, "first.KSP");
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), QDir::toNativeSeparators(data + "/first.KSP"));
    auto* pane = w->findChild<QTextEdit*>("RichTextBox1");
    EXPECT_TRUE(pane->isReadOnly());
    // The file's CRLF line ending is shown in the pane as a single line break.
    EXPECT_EQ(pane->toPlainText(), "project one\n");
    testing::SaveSnapshot(*w, "text_browser");
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(launcher.opened.empty());

    // A file gone from the disk: the error handler's message, the pane as it was.
    QFile::remove(data + "/second.ksp");
    DoubleClick(*w, "second.ksp");
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_NE(s.box.shown[0].prompt.find("second.ksp"), std::string::npos) << s.box.shown[0].prompt;
    EXPECT_EQ(pane->toPlainText(), "project one\n");
}

// By keyboard alone: Space on a folder opens it and on a file shows it, as a double-click does,
// and the window stays open; the arrow keys then go on from the folder just left. Enter, on the
// lists as everywhere, presses "OK" and closes the window without opening anything.
TEST_F(TextBrowserTest, SpaceOpensTheFolderOrFileOfTheListAndEnterPressesOk) {
    auto w = Open();
    QApplication::setActiveWindow(w.get());
    auto* dirs = w->findChild<QListWidget*>("Dir1");
    auto* files = w->findChild<QListWidget*>("File1");
    auto* pane = w->findChild<QTextEdit*>("RichTextBox1");

    dirs->setFocus();
    dirs->setCurrentItem(dirs->findItems("old runs", Qt::MatchExactly).value(0));
    QTest::keyClick(dirs, Qt::Key_Space);
    EXPECT_EQ(w->Folder(), QDir::cleanPath(data + "/old runs"));
    EXPECT_EQ(w->ListedFiles(), QStringList{"old.KSP"});
    ASSERT_TRUE(w->isVisible());

    // Down moves the list's selection onto ".."; Space on it goes back up to the data folder.
    QTest::keyClick(dirs, Qt::Key_Down);
    ASSERT_EQ(dirs->currentItem()->text(), "..");
    QTest::keyClick(dirs, Qt::Key_Space);
    EXPECT_EQ(w->Folder(), QDir::cleanPath(data));
    ASSERT_TRUE(dirs->currentItem());
    EXPECT_EQ(dirs->currentItem()->text(), "old runs") << "the folder just left";
    ASSERT_TRUE(w->isVisible());

    files->setFocus();
    files->setCurrentItem(files->findItems("second.ksp", Qt::MatchExactly).value(0));
    QTest::keyClick(files, Qt::Key_Space);
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), QDir::toNativeSeparators(data + "/second.ksp"));
    EXPECT_EQ(pane->toPlainText(), "project two\n");
    EXPECT_TRUE(w->isVisible());
    // The settings write runs only when the window closes, so an empty record shows that Space
    // left the window open.
    EXPECT_TRUE(written.empty()) << "the closing step has not run";

    // Enter on each control, the lists with an item chosen included, or in a list with none.
    const std::vector<std::pair<const char*, bool>> elsewhere = {
        {"Text2", false}, {"Check1", false}, {"Drive1", false}, {"Dir1", false}, {"File1", false}, {"File1", true}};
    for (const auto& [name, clearCurrent] : elsewhere) {
        SCOPED_TRACE(name);
        written.clear();
        auto other = Open();
        QApplication::setActiveWindow(other.get());
        auto* target = other->findChild<QWidget*>(name);
        ASSERT_TRUE(target);
        target->setFocus();
        // Row -1 clears the current item, so Enter lands on a list with nothing chosen.
        if (auto* list = qobject_cast<QListWidget*>(target)) list->setCurrentRow(clearCurrent ? -1 : 0);
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(other->isVisible());
        EXPECT_EQ(written, std::vector<int>{4});
        // An empty path label shows that no file was opened on the way out.
        EXPECT_TRUE(other->findChild<QLabel*>("Label1")->text().isEmpty()) << "nothing opened";
    }
}

// A named pipe, a folder or a device under a file's name: shown neither in the pane nor handed
// to the viewer, but refused at once with a message naming it; the pane keeps what it showed.
TEST_F(TextBrowserTest, OnlyRegularFilesAreShown) {
    auto w = Open();
    auto* pane = w->findChild<QTextEdit*>("RichTextBox1");
    // The pane pass and the viewer pass use distinct file names, so the shapes made in the first
    // pass do not collide with the second.
    for (bool viewer : {false, true}) {
        w->findChild<QCheckBox*>("Check1")->setChecked(viewer);
        for (const PathShapeCase& c : PathShapeCases) {
            if (c.shape == PathShape::DevNull) continue;  // not in a folder of its own
            SCOPED_TRACE(std::string(c.name) + (viewer ? " to the viewer" : " in the pane"));
            const std::string name = std::string(c.name) + (viewer ? "-viewer" : "-pane") + ".KSP";
            const std::string path = data.toStdString() + "/" + name;
            MakePathShape(c.shape, path, "shape text\r\n");
            // The pane is filled with "before" so that any write into it would be seen.
            pane->setPlainText("before");
            s.box.shown.clear();
            launcher.opened.clear();
            // OpenFile takes a name relative to the current folder, here the data folder.
            w->OpenFile(QString::fromStdString(name));
            // A regular file is shown in the pane, or, in the viewer pass, reaches the launcher's
            // opened list once while the pane is left alone.
            if (c.shape == PathShape::Regular) {
                EXPECT_TRUE(s.box.shown.empty());
                EXPECT_EQ(pane->toPlainText(), viewer ? "before" : "shape text\n");
                EXPECT_EQ(launcher.opened.size(), viewer ? 1u : 0u);
                continue;
            }
            ASSERT_EQ(s.box.shown.size(), 1u);
            // The message must name the full path followed by the case's own refusal words.
            EXPECT_NE(s.box.shown[0].prompt.find(path + " " + c.refusal), std::string::npos) << s.box.shown[0].prompt;
            EXPECT_EQ(pane->toPlainText(), "before");
            EXPECT_TRUE(launcher.opened.empty());
        }
    }
}

TEST_F(TextBrowserTest, ExternalViewerGetsACopyAsOneArgument) {
    // The program path is quoted because it contains a blank; the word after it becomes an
    // argument in its own right.
    s.settings.app.ExternalEditor = "\"/opt/My Viewer/view\" --read-only";
    // BrowseUseNotepad = 1 opens the window with the viewer box checked and Set Font disabled.
    s.settings.browse.BrowseUseNotepad = 1;
    auto w = Open();
    EXPECT_TRUE(w->findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdSetFont")->isEnabled());

    DoubleClick(*w, "first.KSP");
    const std::string copy = temp.toStdString() + "~tmpbr.tmp";
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, "/opt/My Viewer/view");
    // The copy's path, which contains a blank, is passed as one argument after the configured one.
    EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{"--read-only", copy}));
    QFile f(QString::fromStdString(copy));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The copy keeps the file's bytes, CRLF included, unlike the pane.
    EXPECT_EQ(f.readAll(), "project one\r\n");
    EXPECT_TRUE(s.box.shown.empty());

    // A failed start gives a message that quotes the whole ExternalEditor setting.
    launcher.startOk = false;
    DoubleClick(*w, "second.ksp");
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].prompt,
              "Shell operation failed. Check status of External Viewer: " + s.settings.app.ExternalEditor);

    // Unchecking the box enables Set Font again, and closing the window saves 0 back to
    // BrowseUseNotepad.
    w->findChild<QCheckBox*>("Check1")->setChecked(false);
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdSetFont")->isEnabled());
    w->close();
    EXPECT_EQ(s.settings.browse.BrowseUseNotepad, 0);
}

TEST_F(TextBrowserTest, SetFontKeepsTheChosenFontAndCancelChangesNothing) {
    QFont chosen("DejaVu Sans Mono");
    chosen.setPointSizeF(13);
    chosen.setBold(true);
    // The first click takes the chosen font; the second takes std::nullopt, a cancel.
    fonts = {chosen, std::nullopt};
    auto w = Open();
    auto* setFont = w->findChild<QPushButton*>("cmdSetFont");
    setFont->click();
    EXPECT_EQ(s.settings.browse.BrowseFontName, "DejaVu Sans Mono");
    EXPECT_EQ(s.settings.browse.BrowseFontSize, 13.0f);
    EXPECT_NE(s.settings.browse.BrowseFontBold, 0);
    EXPECT_EQ(s.settings.browse.BrowseFontItalic, 0);
    const QFont pane = w->findChild<QTextEdit*>("RichTextBox1")->font();
    EXPECT_EQ(pane.pointSizeF(), 13.0);
    EXPECT_TRUE(pane.bold());
    // Cancelling leaves both the settings and the pane's bold font as they were.
    setFont->click();  // cancelled
    EXPECT_EQ(s.settings.browse.BrowseFontName, "DejaVu Sans Mono");
    EXPECT_TRUE(w->findChild<QTextEdit*>("RichTextBox1")->font().bold());
}

// The font dialog names a family that more than one foundry makes with its foundry; the settings
// keep the name as they spell it: OK without a change changes nothing, a new size keeps the name.
TEST_F(TextBrowserTest, SetFontKeepsTheFamilyAsTheSettingsSpellIt) {
    s.settings.browse.BrowseFontName = "dejavu sans mono";
    s.settings.browse.BrowseFontSize = 10;
    s.settings.browse.BrowseFontBold = 0;
    s.settings.browse.BrowseFontItalic = 0;
    const QString withFoundry = "DejaVu Sans Mono [PfEd]";
    // The first answer has the same size, 10, so the settings name keeps its lower-case spelling.
    // The second changes only the size, to 12, and the name still stays as the settings spell it.
    fonts = {QFont(withFoundry, 10), QFont(withFoundry, 12)};
    auto w = Open();
    auto* setFont = w->findChild<QPushButton*>("cmdSetFont");
    setFont->click();
    EXPECT_EQ(s.settings.browse.BrowseFontName, "dejavu sans mono");
    EXPECT_EQ(s.settings.browse.BrowseFontSize, 10.0f);
    setFont->click();
    EXPECT_EQ(s.settings.browse.BrowseFontName, "dejavu sans mono");
    EXPECT_EQ(s.settings.browse.BrowseFontSize, 12.0f);
    // The pane's font still resolves to the real family, whatever case the settings use.
    EXPECT_EQ(QFontInfo(w->findChild<QTextEdit*>("RichTextBox1")->font()).family(), "DejaVu Sans Mono");
    EXPECT_TRUE(s.box.shown.empty());
}

}  // namespace
}  // namespace kesp

namespace {

using namespace kesp;
using kesp::testing::SaveSnapshot;

// Set Font opens the toolkit's font dialog on the pane's own font, upright, whether the pane shows
// a font of the settings or the system's fixed-pitch font; OK without a change keeps the settings.
TEST_F(TextBrowserTest, SetFontOpensOnThePanesFontAndOkUnchangedKeepsIt) {
    // With no chooser in the hooks, the real font dialog runs, and FontDialogAnswer answers it.
    // The fixture and the kesp names reach this namespace through the using-directive.
    chooseFont = nullptr;  // the real dialog
    for (const char* name : {"Courier New", ""}) {
        s.settings.browse.BrowseFontName = name;
        s.settings.browse.BrowseFontSize = 10;
        s.settings.browse.BrowseFontBold = 0;
        s.settings.browse.BrowseFontItalic = 0;
        auto w = Open();
        const QFont pane = w->findChild<QTextEdit*>("RichTextBox1")->font();
        kesp::testing::FontDialogAnswer answer;
        // Arranges for the next font dialog to be accepted without a change, recording whether it
        // was seen and the font it showed.
        answer.AcceptNextUnchanged();
        w->findChild<QPushButton*>("cmdSetFont")->click();
        ASSERT_TRUE(answer.seen) << name;
        EXPECT_FALSE(answer.shown.italic()) << name << ": " << answer.shown.styleName().toStdString();
        EXPECT_FALSE(answer.shown.bold()) << name;
        EXPECT_EQ(answer.shown.pointSize(), 10) << name;
        // Families are compared as resolved by QFontInfo, since the family asked for, including an
        // empty name, can differ from the one actually matched.
        EXPECT_EQ(QFontInfo(answer.shown).family(), QFontInfo(pane).family()) << name;
        // The stored name is unchanged, including the empty name of the second pass.
        EXPECT_EQ(s.settings.browse.BrowseFontName, name);
        EXPECT_EQ(s.settings.browse.BrowseFontItalic, 0) << name;
        EXPECT_EQ(s.settings.browse.BrowseFontBold, 0) << name;
        EXPECT_FALSE(w->findChild<QTextEdit*>("RichTextBox1")->font().italic()) << name;
    }
}

TEST(HelpWindow, EscClosesItWhicheverControlHasTheFocus) {
    kesp::testing::GuiApp();
    HelpWindow w;
    // The same window is shown again on each pass because Esc has hidden it.
    for (const char* focus : {"txtSearch", "treeContents"}) {
        w.show();
        QApplication::setActiveWindow(&w);
        auto* control = w.findChild<QWidget*>(focus);
        ASSERT_NE(control, nullptr) << focus;
        auto* tabs = w.findChild<QTabWidget*>();
        // The tab holding the control is made current, so the control is on screen when it takes
        // the focus.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
        control->setFocus();
        kesp::testing::PressEscape(w);
        EXPECT_FALSE(w.isVisible()) << focus;
    }
}

// The help window opens centred on the screen, inside it, with its contents titles whole.
TEST(HelpWindowLooks, OpensCentredWithWholeTitles) {
    kesp::testing::GuiApp();
    HelpViewer help;
    help.ShowContents();
    HelpWindow* w = help.Window();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    // frameGeometry includes the window frame. A tolerance of 2 pixels allows for the rounding in
    // centring.
    EXPECT_NEAR(frame.center().x(), area.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), area.center().y(), 2);

    auto* tree = w->findChild<QTreeWidget*>("treeContents");
    ASSERT_NE(tree, nullptr);
    // The item's left edge, in viewport coordinates plus the scroll offset, gives its position in
    // the column. Adding the title's text width must stay within the first column's width, so no
    // title is cut.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QRect shown = tree->visualItemRect(*it);
        const int wanted = tree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(shown.left() + tree->horizontalScrollBar()->value() + wanted, tree->header()->sectionSize(0))
            << (*it)->text(0).toStdString();
    }
    // The titles are in view without scrolling at the window's opening size.
    EXPECT_LE(tree->header()->sectionSize(0), tree->viewport()->width());
    SaveSnapshot(*w, "help_contents");
    help.Close();
}

}  // namespace
