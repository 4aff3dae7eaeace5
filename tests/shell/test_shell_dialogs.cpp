/*
 * Checks the disclaimer window and the warnings pop-up on their own. It covers the disclaimer's
 * caption, buttons and text, and how each way of closing it sets ShowDisclaim and calls the write
 * hook. It also checks that MainWindow::Load shows the disclaimer and fails when it is refused,
 * and that the pop-up's OK closes it as accepted. Modal dialogs are driven by a zero-delay timer
 * queued before the blocking call that shows them, so the action runs inside the dialog's own
 * event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <vector>

#include "shell/DisclaimerDialog.h"
#include "shell/PopUpWindow.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {
// Acts on the disclaimer window once it is shown modally.
void WhenDisclaimerShows(std::function<void(DisclaimerDialog&)> act) {
    // The timer fires only once the event loop turns, which is inside the modal loop of the dialog
    // being shown, so activeModalWidget is the disclaimer by then; the callers queue this before
    // the blocking call.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<DisclaimerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}
}  // namespace

TEST(Disclaimer, WindowCaptionControlsAndRender) {
    DisclaimerDialog d;
    EXPECT_EQ(d.objectName(), QStringLiteral("frmDisclaimer"));
    EXPECT_EQ(d.windowTitle().toStdString(), "Disclaimer for TEST_SHELL");
    EXPECT_EQ(d.Command1->text(), QStringLiteral("Accept and Continue"));
    EXPECT_EQ(d.cmdNoAccept->text(), QStringLiteral("Do not Accept and Exit"));
    EXPECT_EQ(d.chkShow->text(), QStringLiteral("I accept this disclaimer for this and any subsequent use of this "
                                                "program. Please do not show this disclaimer again."));
    EXPECT_TRUE(d.lblDisclaimer->text().startsWith("Disclaimer of Liability Clause\n\nThis software is provided"));
    // Enter presses the default button, so it refuses rather than accepts; the "Enter" case below
    // relies on this.
    EXPECT_TRUE(d.cmdNoAccept->isDefault());
    d.show();
    test::SaveSnapshot(d, "disclaimer");
}

TEST(Disclaimer, AcceptingWithTheBoxTickedWritesTheSetting) {
    // Each case gives the action taken in the dialog, the expected return of ShowDisclaimer, the
    // ShowDisclaim left afterwards and how many times the write callback ran.
    struct Case {
        const char* name;
        std::function<void(DisclaimerDialog&)> act;
        bool accepted;
        std::int16_t showDisclaim;
        int writes;
    };
    // Only accepting with the box ticked clears ShowDisclaim (1 to 0) and writes the setting once;
    // refusing leaves both untouched even when the box is ticked.
    const std::vector<Case> cases = {
        {"accept, box ticked",
         [](DisclaimerDialog& d) {
             d.chkShow->setChecked(true);
             d.Command1->click();
         },
         true, 0, 1},
        {"accept, box clear", [](DisclaimerDialog& d) { d.Command1->click(); }, true, 1, 0},
        {"refuse", [](DisclaimerDialog& d) { d.cmdNoAccept->click(); }, false, 1, 0},
        {"refuse with the box ticked",
         [](DisclaimerDialog& d) {
             d.chkShow->setChecked(true);
             d.cmdNoAccept->click();
         },
         false, 1, 0},
        {"Enter", [](DisclaimerDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, false, 1, 0},
        {"Esc", [](DisclaimerDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false, 1, 0},
        {"close box", [](DisclaimerDialog& d) { d.close(); }, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh AppSettings with ShowDisclaim = 1 per case, so no case sees the result of the
        // one before.
        AppSettings app;
        app.ShowDisclaim = 1;
        int writes = 0;
        WhenDisclaimerShows(c.act);
        // ShowDisclaimer blocks in the modal dialog until the queued action closes it, then
        // returns whether it was accepted.
        EXPECT_EQ(ShowDisclaimer(nullptr, app, [&] { ++writes; }), c.accepted);
        EXPECT_EQ(app.ShowDisclaim, c.showDisclaim);
        EXPECT_EQ(writes, c.writes);
    }
}

// Load goes through the disclaimer when ShowDisclaim is 1; accepting with the box ticked stores 0
// and asks the writeSettings hook for one section.
TEST(Disclaimer, ShownByTheMainWindowLoad) {
    test::ShellFixture f;
    f.settings.app.ShowDisclaim = 1;
    std::vector<int> sections;
    MainWindow w(f.project, f.settings, f.messages);
    ShellWindows hooks;
    hooks.writeSettings = [&](int s) { sections.push_back(s); };
    w.SetWindows(hooks);
    WhenDisclaimerShows([](DisclaimerDialog& d) {
        d.chkShow->setChecked(true);
        d.Command1->click();
    });
    EXPECT_TRUE(w.Load());
    EXPECT_EQ(f.settings.app.ShowDisclaim, 0);
    // Exactly one write, for section 2, proves the setting is saved once and nothing else is
    // written during Load.
    EXPECT_EQ(sections, std::vector<int>{2});

    // A second, separate fixture and window, so the refusal starts again from ShowDisclaim = 1.
    test::ShellFixture g;
    g.settings.app.ShowDisclaim = 1;
    MainWindow refused(g.project, g.settings, g.messages);
    WhenDisclaimerShows([](DisclaimerDialog& d) { d.cmdNoAccept->click(); });
    // Refusing the disclaimer makes Load report failure.
    EXPECT_FALSE(refused.Load());
}

TEST(PopUpWindow, OkCloses) {
    PopUpWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TORVA Warnings"));
    EXPECT_TRUE(w.rtbText->isReadOnly());
    w.show();
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
    // OK both hides the window and sets its result to Accepted.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}
