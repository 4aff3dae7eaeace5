// The main window, the room-and-pillar dialog and its results window closed by the window
// system, in every order a user can manage: nothing closes unasked, typed values are not lost,
// and the keyboard goes on where the user works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "engines/torva_engine.h"
#include "forms/form_text.h"
#include "input/frmTORVAParm.h"
#include "results/ResultsWindow.h"
#include "results/ParmRunSession.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

using test::Visible;

constexpr const char* DiscardQuestion = "Changes in Input Data will be discarded. Proceed?";

// A close request as the window system sends it (close box, window menu, session end).
void SystemClose(QWidget& w) {
    ASSERT_NE(w.windowHandle(), nullptr);
    QCloseEvent close;
    QCoreApplication::sendEvent(w.windowHandle(), &close);
    QApplication::processEvents();
}

class LifecycleTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(project, settings, messages);
        window->SetWindows(ConnectWindows(*window, project, settings, messages, printing, engine.get(), [](int) {}));
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override {
        // Whatever is left open closes without questions.
        if (auto* d = Visible<frmTORVAParm>()) d->BatchMode = 1;
        if (auto* r = Visible<ResultsWindow>()) r->close();
        test::CloseMainWindow(window);
    }

    // Input > Room and Pillar Parameters, as the menu opens it.
    frmTORVAParm& OpenDialog() {
        window->mnuEditItem_Click(1);
        QApplication::processEvents();
        auto* d = Visible<frmTORVAParm>();
        EXPECT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        return *d;
    }

    void Type(frmTORVAParm& d, const char* name, const QString& text, int index = 0) {
        test::TypeInto(d, name, text, index);
    }

    // A valid 4-entry panel typed in, then Results: the results window opens over the dialog.
    ResultsWindow* RunResults(frmTORVAParm& d) {
        auto* entries = qobject_cast<QComboBox*>(d.Control("Combo1"));
        entries->setCurrentIndex(entries->findText("4"));
        Type(d, "txtEntryHeight", "6");
        Type(d, "txtDepthCover", "500");
        Type(d, "txtEntryWidth", "20");
        Type(d, "txtXcutSpacing", "80");
        for (int i = 1; i <= 3; ++i) Type(d, "txtEntryCenters", "80", i);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdResults"), Qt::LeftButton);
        QApplication::processEvents();
        return Visible<ResultsWindow>();
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> p;
        for (const auto& m : box.shown) p.push_back(m.prompt);
        return p;
    }

    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<TORVA_Engine> engine = std::make_unique<TORVA_Engine>(project, settings, messages);
    std::unique_ptr<MainWindow> window;
};

TEST_F(LifecycleTest, SystemCloseOfTheDisabledMainWindowAsksTheDialogFirst) {
    frmTORVAParm& dialog = OpenDialog();
    ASSERT_FALSE(window->isEnabled());
    Type(dialog, "txtDepthCover", "750");
    project.Saved = FlagClear;  // the project has unsaved changes too
    box.shown.clear();

    // No to the dialog's question: nothing closes, the typed value stays.
    box.answers = {mb::AnsNo};
    SystemClose(*window);
    EXPECT_EQ(Prompts(), std::vector<std::string>{DiscardQuestion});
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control("txtDepthCover"))->text(), "750");
    EXPECT_FALSE(window->isEnabled()) << "the main window stays behind its dialog";

    // Yes to the dialog, then Cancel to the main window's own save question: the dialog has
    // gone the normal way, the program stays.
    box.shown.clear();
    box.answers = {mb::AnsYes, mb::AnsCancel};
    SystemClose(*window);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{DiscardQuestion, SaveChangesPrompt("Untitled")}));
    EXPECT_EQ(Visible<frmTORVAParm>(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(history.Text().find("Project Parameters Not Modified"), std::string::npos);

    // No to the save question closes the program.
    box.answers = {mb::AnsNo};
    SystemClose(*window);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LifecycleTest, TheDialogUnderItsResultsWindowRefusesToCloseAndKeepsItsValues) {
    frmTORVAParm& dialog = OpenDialog();
    ResultsWindow* results = RunResults(dialog);
    ASSERT_NE(results, nullptr);
    ASSERT_FALSE(dialog.isEnabled());
    box.shown.clear();

    SystemClose(dialog);
    EXPECT_TRUE(dialog.isVisible()) << "a disabled dialog refuses the close";
    EXPECT_EQ(Visible<ResultsWindow>(), results) << "the results window stays";
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control("txtDepthCover"))->text(), "500");
    EXPECT_TRUE(box.shown.empty());

    // Closing the results window gives the dialog back, the keyboard in its first control.
    SystemClose(*results);
    EXPECT_EQ(Visible<ResultsWindow>(), nullptr);
    ASSERT_TRUE(dialog.isEnabled());
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control("txtEntryHeight"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LifecycleTest, ClosingTheProgramClosesTheResultsWindowThenAsksTheDialog) {
    frmTORVAParm& dialog = OpenDialog();
    ASSERT_NE(RunResults(dialog), nullptr);
    box.shown.clear();

    box.answers = {mb::AnsNo};
    SystemClose(*window);
    EXPECT_EQ(Visible<ResultsWindow>(), nullptr) << "the window in front closes first";
    EXPECT_EQ(Prompts(), std::vector<std::string>{DiscardQuestion});
    EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog and its values";
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(window->isVisible());

    box.answers = {mb::AnsYes};
    SystemClose(*window);
    EXPECT_EQ(Visible<frmTORVAParm>(), nullptr);
    EXPECT_FALSE(window->isVisible()) << "an unmodified project closes without the save question";
}

// A graph from the results window's list, as the program wires it: the sweep solves at six
// depths and at the user's, the results window is given back, and the table reaches the graph
// display.
TEST_F(LifecycleTest, TheGraphListSweepsThroughTheDialogsRunController) {
    frmTORVAParm& dialog = OpenDialog();
    ResultsWindow* results = RunResults(dialog);
    ASSERT_NE(results, nullptr);
    std::vector<float> xs;
    results->SetGraphDisplay([&](GraphCode code, const GraphTable& t) {
        EXPECT_EQ(code, GraphCode::GraphSFvsDepth);
        for (int j = 1; j <= t.PointCount; ++j) xs.push_back(t.At(0, j));
    });
    auto* generate = results->findChild<QPushButton*>("cmdGraph");
    ASSERT_TRUE(generate->isEnabled());
    generate->click();
    auto* list = results->findChild<QListWidget*>("lstGraphs");
    ASSERT_TRUE(list->isVisible());
    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
    QApplication::processEvents();

    EXPECT_EQ(xs, (std::vector<float>{250, 350, 450, 550, 650, 750}));
    EXPECT_EQ(project.work.WorkTORVA.DepthCover, 500);
    EXPECT_TRUE(results->isEnabled());
    EXPECT_EQ(Visible<ResultsWindow>(), results) << "the sweep reused the open results window";
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(dialog.isEnabled()) << "the dialog stays behind its results window";
}

TEST_F(LifecycleTest, AtTheEndTheChildWindowsAndTheirRunSessionGoBeforeTheServices) {
    frmTORVAParm& dialog = OpenDialog();
    ASSERT_NE(RunResults(dialog), nullptr);
    QPointer<QObject> session = dialog.findChild<ParmRunSession*>();
    ASSERT_FALSE(session.isNull()) << "the dialog owns the session that uses the engine";

    window->DeleteChildWindows();
    EXPECT_TRUE(session.isNull());
    EXPECT_EQ(Visible<frmTORVAParm>(), nullptr);
    EXPECT_EQ(Visible<ResultsWindow>(), nullptr);
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(w->isWindow()) << w->objectName().toStdString();
    // The engine and the printing services can go now; the main window uses neither.
    engine.reset();
}

}  // namespace
