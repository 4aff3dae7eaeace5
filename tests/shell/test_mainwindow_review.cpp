// Main-window details: the version label text, the Input menu after a cancelled Exit, the
// disclaimer label, keys typed over selected text of a numeric box, and the history line of a
// cancelled file dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/records.h"
#include "shell/DisclaimerDialog.h"
#include "widgets/FormHelpers.h"
#include "forms/form_text.h"
#include "shell/MainWindow.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

struct LoadedWindow : test::ShellFixture {
    MainWindow window{project, settings, messages};
    test::FileRig rig{project, settings, messages, window};
    std::vector<std::string> opened;

    LoadedWindow() {
        window.SetFileCommands(&rig.commands, &rig.recent);
        ShellWindows w;
        w.torvaParameters = [this] { opened.push_back("torva"); };
        w.gafeParameters = [this] { opened.push_back("gafe"); };
        window.SetWindows(w);
        EXPECT_TRUE(window.Load());
        window.FileNew(true, true);
        window.UpdateCaption();
    }
    int Count(const std::string& piece) const {
        int n = 0;
        const std::string text = history.Text();
        for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST(MainWindowReview, VersionLabelIsTheVersionAndOneTrailingBlank) {
    LoadedWindow f;
    EXPECT_EQ(f.window.lblVer->text().toStdString(), GetVersionString(true) + " ");
}

TEST(MainWindowReview, ExitThatIsCancelledStillSetsTheInputMenu) {
    LoadedWindow f;
    f.window.show();
    ASSERT_TRUE(f.window.mnuEditItem[1]->isEnabled());
    // The project became a longwall project without the menu being told.
    f.project.proj.ProjHeader.Mining = 1;
    f.project.MarkStoredByDialog();
    f.box.answers = {mb::AnsCancel};
    f.window.mnuFileItem_Click(15);
    ASSERT_TRUE(f.window.isVisible());
    EXPECT_FALSE(f.window.mnuEditItem[1]->isEnabled());
    EXPECT_TRUE(f.window.mnuEditItem[2]->isEnabled());
}

TEST(MainWindowReview, DisclaimerLabelHoldsTheWholeText) {
    DisclaimerDialog d;
    QString expected = QString::fromStdString(DisclaimerText());
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(d.lblDisclaimer->text().toStdString(), expected.toStdString());
}

TEST(MainWindowReview, KeysTypedOverSelectedTextAreFilteredLikeAnyOther) {
    QLineEdit box;
    InstallNumericKeyFilter(&box);
    box.show();
    struct Case {
        const char* start;
        int selStart, selLength;
        const char* typed;
        const char* result;
    };
    // The key is judged against the box's text with the key appended, whatever is selected.
    const Case cases[] = {
        {"12", 0, 2, "a", "12"}, {"125", 0, 3, "x", "125"},   {"12", 0, 2, "-", "12"},    {"12", 0, 2, "5", "5"},
        {"3.5", 0, 3, ".", "."}, {"1234", 1, 2, "z", "1234"}, {"1234", 1, 2, "9", "194"},
    };
    for (const auto& c : cases) {
        box.setText(c.start);
        box.setSelection(c.selStart, c.selLength);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.result) << c.start << " + " << c.typed;
    }
    // Deleting a selection always works.
    box.setText("1234");
    box.setSelection(1, 2);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("14"));
}

TEST(MainWindowReview, ACancelledFileDialogIsLoggedAsCancelled) {
    struct Case {
        const char* name;
        int item;
        bool modified;
    };
    const Case cases[] = {{"open", 1, false}, {"save as", 3, true}, {"import", 6, false}, {"save untitled", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedWindow f;
        if (c.modified) f.project.MarkStoredByDialog();
        f.window.mnuFileItem_Click(c.item);
        EXPECT_TRUE(f.window.Cancelled);
        EXPECT_EQ(f.Count("Cancel was selected."), 1) << f.history.Text();
        EXPECT_TRUE(f.box.shown.empty());
    }
}

TEST(MainWindowReview, CaptionCountsCharactersNotBytes) {
    // "ü" and "é" take two bytes each in a file name as the dialogs return it.
    std::string fifty = "/home/j\xC3\xBCrgen/";      // 14 characters
    while (fifty.size() - 1 < 50 - 4) fifty += 'a';  // one two-byte character so far
    fifty += ".KSP";
    ASSERT_EQ(QString::fromStdString(fifty).size(), 50);
    EXPECT_EQ(CaptionFileName(fifty), fifty);

    // 51 characters: the first 10, "..." and the last 37, each piece cut between characters.
    const std::string fiftyOne = "/r\xC3\xA9sum\xC3\xA9s/" + std::string(33, 'b') + "/caf\xC3\xA9.KSP";
    const QString whole = QString::fromStdString(fiftyOne);
    ASSERT_EQ(whole.size(), 51);
    const QString shown = QString::fromStdString(CaptionFileName(fiftyOne));
    EXPECT_EQ(shown.toStdString(), (whole.left(10) + "..." + whole.right(37)).toStdString());
    EXPECT_EQ(shown.size(), 50);
}
