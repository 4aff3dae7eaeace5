/*
 * Tests the form helpers. These cover radio groups read and set by index, a key filter that keeps
 * line edits to numeric input, select-all on focus, centring a window, applying the history font
 * and copying a window screenshot to the clipboard. Helpers that report errors take the messages
 * of a WindowState. The box of that WindowState records every message shown, and the tests check
 * each recorded prompt, button code and title.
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

#include "widgets/FormHelpers.h"
#include "support/gui_environment.h"
#include "support/gui_support.h"

using namespace kesp;

namespace {

// Adds one radio button per index, using the index as its id in the group. The buttons vector
// keeps the order given, so in {2, 3, 4} buttons[1] is the button with index 3.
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
    kesp::testing::WindowState f;
    Group g({2, 3, 4});
    std::vector<int> clicks;
    QObject::connect(&g.group, &OptionGroup::clicked, [&](int i) { clicks.push_back(i); });

    // No button is checked yet.
    EXPECT_EQ(GetArrayIndex(g.group), 2);  // none chosen: the lowest index
    SetArrayIndex(g.group, 3, f.messages);
    EXPECT_EQ(GetArrayIndex(g.group), 3);
    // Setting the index that is already chosen still emits clicked, which is why two 3s are
    // recorded.
    SetArrayIndex(g.group, 3, f.messages);
    EXPECT_EQ(clicks, (std::vector<int>{3, 3}));
    EXPECT_TRUE(g.buttons[1]->isChecked());
    EXPECT_FALSE(g.buttons[0]->isChecked());

    // A user click fires too.
    g.buttons[2]->click();
    EXPECT_EQ(GetArrayIndex(g.group), 4);
    EXPECT_EQ(clicks.back(), 4);
    // Neither the valid index nor the user's click shows any message.
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(OptionGroup, AnIndexOutsideTheGroupIsReported) {
    kesp::testing::WindowState f;
    f.messages.SetMessageTitles(2);
    f.messages.TitleRangeError = "Project Parameters: Range Error";
    Group g({0, 1});
    SetArrayIndex(g.group, 1, f.messages);
    int clicks = 0;
    // The handler is connected only after the first call, so it counts clicks from the
    // out-of-range call alone.
    QObject::connect(&g.group, &OptionGroup::clicked, [&](int) { ++clicks; });
    // The group holds only 0 and 1, so 5 is not an id in it. The call shows one range error with
    // button code 0, emits no click, and leaves every button unchecked, including the 1 set just
    // before.
    SetArrayIndex(g.group, 5, f.messages);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].prompt, "Internal Error: SetArrayIndex. Check input/form data.");
    EXPECT_EQ(f.box.shown[0].buttons, 0);
    EXPECT_EQ(f.box.shown[0].title, "Project Parameters: Range Error");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(g.buttons[0]->isChecked());
    EXPECT_FALSE(g.buttons[1]->isChecked());
}

TEST(OptionGroup, SeveralChosenGivesTheHighest) {
    Group g({1, 2, 3});
    // Turning exclusivity off lets two buttons be checked at once. GetArrayIndex then returns the
    // highest checked id, which is 3 here.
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
    // Each case types into a box holding start and expects result. In "1" + "e5", the "e" is
    // refused and the "5" is kept, giving "15". A space typed into an empty box is dropped, but
    // one typed after a digit is kept.
    const Case cases[] = {
        {"12", "5", "125"}, {"12", "a", "12"},    {"12.5", ".", "12.5."},  // "." always passes
        {"", "-", ""},      {"", "7.25", "7.25"}, {"1", "e5", "15"},
        {"3", "%(&'", "3"}, {"", " 4", "4"},      {"4", " ", "4 "},
    };
    for (const auto& c : cases) {
        box.setText(c.start);
        // Moves the cursor to the end so the typed keys append to the text.
        box.end(false);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.result) << c.start << " + " << c.typed;
    }
    // Deleting always works.
    box.setText("12.5.");
    box.end(false);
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
    // Focus is given to b first so that moving it to a counts as a focus change. processEvents
    // delivers the resulting events before the check.
    b->setFocus();
    a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(a->selectedText(), QStringLiteral("123.5"));

    b->setFocus();
    b->deselect();
    // Called with no argument, it acts on b, the widget that has focus, even though no filter was
    // installed on b.
    SelectAllOnFocus();
    EXPECT_EQ(b->selectedText(), QStringLiteral("x"));
}

TEST(CenterForm, CentresWithTheSizeTheWindowHasWhenShown) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget small;
    small.resize(50, 30);
    // The form is centred while it is 50 by 30, but its centre is checked after it has grown to
    // 200 by 100 and been shown, so the size used is the one at showing time.
    CenterForm(small);  // as a constructor does, before its layout has its size
    small.resize(200, 100);
    small.show();
    EXPECT_NEAR(small.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(small.frameGeometry().center().y(), screen.center().y(), 2);
    QWidget tall;
    // This window is 200 pixels taller than the available area, so it is placed against the top of
    // the screen.
    tall.resize(100, screen.height() + 200);
    tall.show();
    CenterForm(tall);  // a shown window moves at once
    EXPECT_EQ(tall.frameGeometry().top(), screen.top());
}

TEST(HistoryFont, AppliedOrRefused) {
    kesp::testing::WindowState f;
    f.messages.TitleError = "Error";
    QPlainTextEdit box;
    f.settings.app.DisplayFontName = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    f.settings.app.DisplayFontSize = 13;
    // A bold value of -1 is expected to give a bold font.
    f.settings.app.DisplayFontBold = -1;
    ApplyHistoryFont(box, f.settings.app, f.messages);
    EXPECT_EQ(box.font().pointSizeF(), 13);
    EXPECT_TRUE(box.font().bold());
    EXPECT_FALSE(box.font().italic());
    EXPECT_TRUE(f.box.shown.empty());

    f.settings.app.DisplayFontName = "No Such Font Family";
    f.settings.app.DisplayFontSize = 20;
    // The unknown family is refused. One error appears, with the name written straight after the
    // colon, and the font keeps its size of 13.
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
    // None of the Windows names added a message; only the earlier refusal is recorded.
    EXPECT_EQ(f.box.shown.size(), 1u);
}

TEST(CopyScreenshot, PutsTheWindowPictureOnTheClipboard) {
    kesp::testing::WindowState f;
    f.messages.MessageTitle = "Message";
    QLabel window("screenshot me");
    window.resize(160, 60);
    window.show();
    // Clearing the clipboard first ensures that any image found afterwards was put there by
    // CopyScreenshot.
    QApplication::clipboard()->clear();
    CopyScreenshot(f.messages, &window);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), window.grab().size());
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].prompt, "Screenshot of dialog copied to clipboard");
    EXPECT_EQ(f.box.shown[0].buttons, 0);
    EXPECT_EQ(f.box.shown[0].title, "Message");
}
