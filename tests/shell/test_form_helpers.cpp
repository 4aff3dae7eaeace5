/*
 * Checks the shared form helpers: option button groups by index, the numeric key filter,
 * select-all on focus, window centring, the history font, the screenshot copy, the disclaimer and
 * the TORVA warnings pop-up. Errors and notices go to the recording box of a ShellFixture, and the
 * tests check its prompt, title and buttons. ShowDisclaimer and MainWindow::Load block in a modal
 * dialog. For those, WhenDisclaimerShows queues the test's action with a zero-delay timer that
 * runs inside that modal loop. Table-driven tests trace each case by name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "shell/DisclaimerDialog.h"
#include "shell/FormHelpers.h"
#include "shell/PopUpWindow.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

// The radio buttons are children of parent and are registered with the group under the given
// indexes, which need not start at 0.
struct Group {
    QWidget parent;
    OptionGroup group;
    std::vector<QRadioButton*> buttons;
    explicit Group(std::vector<int> indexes) {
        for (int i : indexes) {
            auto* b = new QRadioButton(QString::number(i), &parent);
            group.AddButton(b, i);
            buttons.push_back(b);
        }
    }
};

}  // namespace

TEST(OptionGroup, SetArrayIndexFiresEvenWhenAlreadyChosen) {
    test::ShellFixture f;
    Group g({2, 3, 4});
    std::vector<int> clicks;
    QObject::connect(&g.group, &OptionGroup::clicked, [&](int i) { clicks.push_back(i); });

    // With no button chosen, the result is the lowest index, here 2.
    EXPECT_EQ(GetArrayIndex(g.group), 2);  // none chosen: the lowest index
    SetArrayIndex(g.group, 3, f.messages);
    EXPECT_EQ(GetArrayIndex(g.group), 3);
    // Setting the already chosen index still emits clicked, so the list holds 3 twice.
    SetArrayIndex(g.group, 3, f.messages);
    EXPECT_EQ(clicks, (std::vector<int>{3, 3}));
    EXPECT_TRUE(g.buttons[1]->isChecked());
    EXPECT_FALSE(g.buttons[0]->isChecked());

    // A user click fires too.
    g.buttons[2]->click();
    EXPECT_EQ(GetArrayIndex(g.group), 4);
    EXPECT_EQ(clicks.back(), 4);
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(OptionGroup, AnIndexOutsideTheGroupIsReported) {
    test::ShellFixture f;
    // The range error title is set by hand after SetMessageTitles, and the box must show exactly
    // that title.
    f.messages.SetMessageTitles(2);
    f.messages.TitleRangeError = "Project Parameters: Range Error";
    Group g({0, 1});
    SetArrayIndex(g.group, 1, f.messages);
    int clicks = 0;
    // The connection is made after the valid call, so only the out-of-range call is counted.
    QObject::connect(&g.group, &OptionGroup::clicked, [&](int) { ++clicks; });
    SetArrayIndex(g.group, 5, f.messages);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].prompt, "Internal Error: SetArrayIndex. Check input/form data.");
    EXPECT_EQ(f.box.shown[0].buttons, 0);
    EXPECT_EQ(f.box.shown[0].title, "Project Parameters: Range Error");
    EXPECT_EQ(clicks, 0);
    // The failed call also unchecks button 1, which the first call had chosen.
    EXPECT_FALSE(g.buttons[0]->isChecked());
    EXPECT_FALSE(g.buttons[1]->isChecked());
}

TEST(OptionGroup, SeveralChosenGivesTheHighest) {
    Group g({1, 2, 3});
    // Only a non-exclusive group can have two buttons checked at once; then the highest index, 3,
    // wins.
    g.group.Group().setExclusive(false);
    g.buttons[0]->setChecked(true);
    g.buttons[2]->setChecked(true);
    EXPECT_EQ(GetArrayIndex(g.group), 3);
}

TEST(NumericKeyFilter, TypingIntoABox) {
    QLineEdit box;
    InstallNumericKeyFilter(&box);
    box.show();
    struct Case {
        const char* start;
        const char* typed;
        const char* result;
    };
    // Traced cases: digits pass and letters drop. "." passes even after another ".". A "-" into an
    // empty box is dropped. In "e5" only the 5 lands. A leading blank is dropped, but a blank
    // after a digit is kept.
    const Case cases[] = {
        {"12", "5", "125"},      {"12", "a", "12"},   {"12.5", ".", "12.5."},  // "." always passes
        {"", "-", ""},           {"", "7.25", "7.25"}, {"1", "e5", "15"},        {"3", "%(&'", "3"},
        {"", " 4", "4"}, {"4", " ", "4 "},
    };
    for (const auto& c : cases) {
        box.setText(c.start);
        // The cursor goes to the end without selecting, so the typed keys append rather than
        // replace.
        box.end(false);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.result) << c.start << " + " << c.typed;
    }
    // Deleting always works.
    box.setText("12.5.");
    box.end(false);
    // Backspace passes the filter even when the text has two dots.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
}

TEST(SelectAllOnFocus, SelectsTheWholeTextOfATextBox) {
    QWidget form;
    auto* a = new QLineEdit("123.5", &form);
    auto* b = new QLineEdit("x", &form);
    b->move(0, 40);
    InstallSelectAllOnFocus(a);
    form.show();
    QApplication::setActiveWindow(&form);
    b->setFocus();
    a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(a->selectedText(), QStringLiteral("123.5"));

    b->setFocus();
    b->deselect();
    // Without an argument, the helper selects the text of the widget that has focus.
    SelectAllOnFocus();
    EXPECT_EQ(b->selectedText(), QStringLiteral("x"));
}

TEST(CenterForm, CentresWithTheSizeTheWindowHasWhenShown) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget small;
    small.resize(50, 30);
    // CenterForm runs while the widget is 50x30, yet the shown 200x100 window is centred to within
    // 2 pixels.
    CenterForm(small);  // as a constructor does, before its layout has its size
    small.resize(200, 100);
    small.show();
    EXPECT_NEAR(small.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(small.frameGeometry().center().y(), screen.center().y(), 2);
    QWidget tall;
    // The window is 200 pixels taller than the available screen, so centring pins its top to the
    // screen's top.
    tall.resize(100, screen.height() + 200);
    tall.show();
    CenterForm(tall);  // a shown window moves at once
    EXPECT_EQ(tall.frameGeometry().top(), screen.top());
}

TEST(HistoryFont, AppliedOrRefused) {
    test::ShellFixture f;
    f.messages.TitleError = "Error";
    QPlainTextEdit box;
    f.settings.app.DisplayFontName = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    f.settings.app.DisplayFontSize = 13;
    // -1 yields a bold font, as the check below shows.
    f.settings.app.DisplayFontBold = -1;
    ApplyHistoryFont(box, f.settings.app, f.messages);
    EXPECT_EQ(box.font().pointSizeF(), 13);
    EXPECT_TRUE(box.font().bold());
    EXPECT_FALSE(box.font().italic());
    EXPECT_TRUE(f.box.shown.empty());

    f.settings.app.DisplayFontName = "No Such Font Family";
    f.settings.app.DisplayFontSize = 20;
    // An unknown family is refused with one message, and the font keeps its size of 13.
    ApplyHistoryFont(box, f.settings.app, f.messages);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].prompt, "Invalid font selection:No Such Font Family");
    EXPECT_EQ(f.box.shown[0].title, "Error");
    EXPECT_EQ(box.font().pointSizeF(), 13);  // nothing changed

    // Names of Windows fonts come out in an installed font of their kind.
    for (const auto& [name, family] : {std::pair{"MS Sans Serif", "DejaVu Sans"}, std::pair{"Arial", "DejaVu Sans"},
                                       std::pair{"Courier New", "DejaVu Sans Mono"}}) {
        f.settings.app.DisplayFontName = name;
        ApplyHistoryFont(box, f.settings.app, f.messages);
        EXPECT_EQ(QFontInfo(box.font()).family(), family) << name;
    }
    // The mapped Windows names raise no further messages, so the count stays at the one from the
    // unknown family.
    EXPECT_EQ(f.box.shown.size(), 1u);
}

TEST(CopyScreenshot, PutsTheWindowPictureOnTheClipboard) {
    test::ShellFixture f;
    f.messages.MessageTitle = "Message";
    QLabel window("screenshot me");
    window.resize(160, 60);
    window.show();
    QApplication::clipboard()->clear();
    CopyScreenshot(f.messages, &window);
    const QImage image = QApplication::clipboard()->image();
    // The clipboard image has the same size as a grab of the window.
    EXPECT_EQ(image.size(), window.grab().size());
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].prompt, "Screenshot of dialog copied to clipboard");
    EXPECT_EQ(f.box.shown[0].buttons, 0);
    EXPECT_EQ(f.box.shown[0].title, "Message");
}

namespace {
// Acts on the disclaimer window once it is shown modally.
void WhenDisclaimerShows(std::function<void(DisclaimerDialog&)> act) {
    // act is captured by value because WhenDisclaimerShows returns before the timer fires.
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
    // The refusing button is the default, which is why Enter in the table below refuses.
    EXPECT_TRUE(d.cmdNoAccept->isDefault());
    d.show();
    test::SaveSnapshot(d, "disclaimer");
}

TEST(Disclaimer, AcceptingWithTheBoxTickedWritesTheSetting) {
    struct Case {
        const char* name;
        std::function<void(DisclaimerDialog&)> act;
        bool accepted;
        std::int16_t showDisclaim;
        int writes;
    };
    // Only accepting with the box ticked clears ShowDisclaim and calls the writer once. Every way
    // of leaving without Accept returns false.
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
        // Each case starts from fresh settings with the disclaimer switched on.
        AppSettings app;
        app.ShowDisclaim = 1;
        int writes = 0;
        WhenDisclaimerShows(c.act);
        EXPECT_EQ(ShowDisclaimer(nullptr, app, [&] { ++writes; }), c.accepted);
        EXPECT_EQ(app.ShowDisclaim, c.showDisclaim);
        EXPECT_EQ(writes, c.writes);
    }
}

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
    // Accepting during Load writes settings section 2 once, through the writeSettings hook.
    EXPECT_EQ(sections, std::vector<int>{2});

    test::ShellFixture g;
    g.settings.app.ShowDisclaim = 1;
    MainWindow refused(g.project, g.settings, g.messages);
    WhenDisclaimerShows([](DisclaimerDialog& d) { d.cmdNoAccept->click(); });
    // Refusing the disclaimer makes Load fail; this window has no hooks set.
    EXPECT_FALSE(refused.Load());
}

TEST(PopUpWindow, OkCloses) {
    PopUpWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TORVA Warnings"));
    EXPECT_TRUE(w.rtbText->isReadOnly());
    w.show();
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
    // OK hides the window and leaves the result as Accepted.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}
