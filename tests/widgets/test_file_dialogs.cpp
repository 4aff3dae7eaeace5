/*
 * Tests the Qt file dialog service and the helpers it relies on. One helper turns a filter string
 * of "|"-separated label and pattern pairs into Qt name filters, and another picks the folder a
 * dialog opens in from a remembered path. Show runs a modal QFileDialog and returns the chosen
 * path or nothing. Show blocks until the dialog closes, so each dialog test answers it either from
 * a zero-delay timer or through AnswerNextFileDialog. Tests that read the toolkit's shared
 * QtProject settings first set up a TemporaryConfigHome.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "support/file_dialog_support.h"
#include "support/gui_environment.h"
#include "widgets/QtFileDialogs.h"

using namespace kesp;

TEST(QtFileDialogs, NameFiltersOfferBothLetterCases) {
    // Each label and pattern pair becomes one Qt filter. The pattern "*.*" comes out as "*", and
    // "*.KSP" gains its lowercase twin "*.ksp", just as "*.gaf" gains "*.GAF" below.
    EXPECT_EQ(QtNameFilters("All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP"),
              (QStringList{"All Files (*)", "KESP Files (*.KSP *.ksp)"}));
    EXPECT_EQ(QtNameFilters("KESP Files (*.gaf)|*.gaf"), (QStringList{"KESP Files (*.gaf *.GAF)"}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(QtFileDialogs, StartFolderOfARememberedPath) {
    QTemporaryDir dir;
    EXPECT_EQ(StartFolder(dir.path().toStdString()), dir.path());
    // x.KSP is never created, so the folder is taken from the path alone, whether or not the file
    // exists.
    EXPECT_EQ(StartFolder(dir.filePath("x.KSP").toStdString()), dir.path());  // a file: its folder
    EXPECT_TRUE(StartFolder("").isEmpty());
}

TEST(QtFileDialogs, SaveDialogReturnsTheChosenPathOrNothing) {
    QTemporaryDir dir;
    QtFileDialogService service;
    FileDialogService::Request r;
    r.mode = FileDialogService::SaveAs;
    r.fileName = "Untitled";
    r.initialPath = dir.path().toStdString();
    r.filter = "All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP";
    r.filterIndex = 2;
    r.defaultExtension = "KSP";
    r.confirmOverwrite = true;

    QString shownFolder;
    QString shownFilter;
    // The timer fires inside the modal loop that Show starts. The lambda finds the dialog as the
    // active modal widget, records the folder and filter it shows, types "mine" and accepts.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shownFolder = d->directory().absolutePath();
        shownFilter = d->selectedNameFilter();
        d->selectFile(dir.filePath("mine"));
        QMetaObject::invokeMethod(d, "accept");
    });
    const auto chosen = service.Show(r);
    ASSERT_TRUE(chosen.has_value());
    // "mine" has no extension, so KSP is appended.
    EXPECT_EQ(*chosen, dir.filePath("mine.KSP").toStdString());  // the default extension is added
    EXPECT_EQ(shownFolder, dir.path());
    EXPECT_EQ(shownFilter, QStringLiteral("KESP Files (*.KSP *.ksp)"));

    // The same request is shown again, and this time it is rejected, so Show gives no value.
    QTimer::singleShot(0, [] {
        if (auto* d = QApplication::activeModalWidget()) qobject_cast<QDialog*>(d)->reject();
    });
    EXPECT_FALSE(service.Show(r).has_value());
}

namespace {

// Builds an Open request that starts in dir and offers only the all-files filter, with no file
// name and no default extension.
FileDialogService::Request OpenIn(const QTemporaryDir& dir) {
    FileDialogService::Request r;
    r.mode = FileDialogService::Open;
    r.filter = "All Files (*.*)|*.*";
    r.initialPath = dir.path().toStdString();
    return r;
}

}  // namespace

// The detail list of every dialog shows names and dates whole, and its side bar the names of its
// shortcuts; once the dialog is closed, the state the toolkit stores for later dialogs (of other
// programs too) holds the columns and the side bar as a plain dialog leaves them, not this
// program's fitting.
TEST(QtFileDialogs, ColumnsAndShortcutsShowTheirTextsWholeAndTheStoredStateStaysTheToolkits) {
    kesp::testing::TemporaryConfigHome home;
    QTemporaryDir dir;
    // Both files are left empty. The long name exists to test whether the Name column is widened
    // enough.
    for (const char* name : {"a.KSP", "a project file with a rather long name of its own.KSP"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString shortcut = dir.filePath("Mine projects of 2026");
    ASSERT_TRUE(QDir().mkpath(shortcut));
    {
        // When this plain dialog is destroyed at the end of the block, the toolkit is expected to
        // store its header and side-bar width. Those values are the baseline that the service's
        // dialog must leave unchanged.
        QFileDialog plain;
        plain.setSidebarUrls({QUrl("file:"), QUrl::fromLocalFile(shortcut)});
        plain.show();
        QApplication::processEvents();
    }
    // Opens the QtProject user-scope settings afresh on each call, so each read sees whatever the
    // last closed dialog wrote.
    const auto stored = [](const char* key) { return QSettings(QSettings::UserScope, "QtProject").value(key); };
    const QVariant plainColumns = stored("FileDialog/treeViewHeader");
    const QVariant plainSidebar = stored("FileDialog/sidebarWidth");
    ASSERT_TRUE(plainColumns.isValid());
    ASSERT_TRUE(plainSidebar.isValid());

    QtFileDialogService service;
    kesp::testing::AnswerNextFileDialog([](QFileDialog& d) {
        d.setViewMode(QFileDialog::Detail);
        kesp::testing::ExpectColumnsShowWhole(d, 3);
        auto* sidebar = d.findChild<QAbstractItemView*>("sidebar");
        ASSERT_NE(sidebar, nullptr);
        // These are the two shortcuts the plain dialog stored: "file:" and the long-named folder.
        // Each one's text must fit within the side bar's viewport.
        ASSERT_EQ(sidebar->model()->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            const QModelIndex shortcut = sidebar->model()->index(r, 0);
            EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForIndex(shortcut).width())
                << shortcut.data().toString().toStdString();
        }
        kesp::testing::SaveSnapshot(d, "open_dialog_columns");
    });
    // The answer accepts nothing, so no path comes back.
    EXPECT_FALSE(service.Show(OpenIn(dir)).has_value());
    EXPECT_EQ(stored("FileDialog/treeViewHeader"), plainColumns);
    EXPECT_EQ(stored("FileDialog/sidebarWidth").toInt(), plainSidebar.toInt());
}

// A shared state that an earlier folder picker emptied (no shortcuts, a side bar of no width) gives
// the dialogs their first shortcuts back in a side bar that shows them; shortcuts the user set are
// shown as they are.
TEST(QtFileDialogs, EmptiedShortcutsComeBackAndTheUsersStay) {
    QTemporaryDir dir;
    QtFileDialogService service;
    struct Seen {
        QList<QUrl> shortcuts;
        int sidebar = 0;
    };
    // Shows one Open dialog and returns the shortcuts and the side-bar width it found.
    const auto look = [&] {
        Seen seen;
        kesp::testing::AnswerNextFileDialog([&seen](QFileDialog& d) {
            seen.shortcuts = d.sidebarUrls();
            seen.sidebar = kesp::testing::SidebarWidth(d);
        });
        EXPECT_FALSE(service.Show(OpenIn(dir)).has_value());
        return seen;
    };

    kesp::testing::TemporaryConfigHome home;
    // Puts the shared state in the form an earlier folder picker left it: shortcuts that are not
    // valid and a width of 0.
    home.WriteSharedState("[FileDialog]\nshortcuts=@Invalid()\nsidebarWidth=0\n");
    const Seen mended = look();
    // The two first shortcuts are expected back: "file:" and the home folder.
    EXPECT_EQ(mended.shortcuts, (QList<QUrl>{QUrl("file:"), QUrl::fromLocalFile(QDir::homePath())}));
    EXPECT_GT(mended.sidebar, 20);

    const QString own = QUrl::fromLocalFile(dir.path()).toString();
    // Stores the user's own single shortcut with a width of 140, which must be shown unchanged.
    home.WriteSharedState("[FileDialog]\nshortcuts=" + own.toUtf8() + "\nsidebarWidth=140\n");
    const Seen users = look();
    EXPECT_EQ(users.shortcuts, QList<QUrl>{QUrl(own)});
    EXPECT_GE(users.sidebar, 140) << "the user's width, or wider for a long name";
}
