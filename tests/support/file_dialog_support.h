// The file dialogs of the window tests: the toolkit's shared dialog state in a folder of the test's
// own, and the checks of a dialog's side bar and columns.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <string>

#include "support/gui_support.h"

namespace kesp::testing {

// The toolkit's user settings in a temporary folder while the object lives (the tests' own
// folder afterwards).
class TemporaryConfigHome {
public:
    TemporaryConfigHome() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path()); }
    ~TemporaryConfigHome() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, TestConfigHome()); }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    // The file of the state the toolkit's file dialogs share, and its bytes ("" while missing).
    QString SharedStateFile() const { return dir_.filePath("QtProject.conf"); }
    QByteArray SharedState() const {
        QFile f(SharedStateFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool SharedStateExists() const { return QFile::exists(SharedStateFile()); }
    void WriteSharedState(const QByteArray& text) const {
        QFile f(SharedStateFile());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
    }

private:
    QTemporaryDir dir_;
};

// Answers the next modal file dialog: `look` sees it shown, then OK (`accept`) or Cancel ends it.
inline void AnswerNextFileDialog(std::function<void(QFileDialog&)> look, bool accept = false) {
    QTimer::singleShot(0, [look = std::move(look), accept] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        look(*d);
        QMetaObject::invokeMethod(d, accept ? "accept" : "reject");
    });
}

// The width of a dialog's side bar as its splitter gives it (0 when squeezed out or missing).
inline int SidebarWidth(QFileDialog& dialog) {
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    auto* sidebar = dialog.findChild<QWidget*>("sidebar");
    if (!splitter || !sidebar || !sidebar->isVisible()) return 0;
    return splitter->sizes().value(splitter->indexOf(sidebar));
}

// Waits until the dialog's detail list shows `rows` entries, then checks that every shown column is
// as wide as each of its texts.
inline void ExpectColumnsShowWhole(QFileDialog& dialog, int rows) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible()) << "the detail list is shown";
    const QModelIndex root = list->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(root) == rows; }, 5000));
    QTest::qWait(50);
    QApplication::processEvents();
    for (int c = 0; c < list->model()->columnCount(root); ++c) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < list->model()->rowCount(root); ++r) {
            const QString text = list->model()->index(r, c, root).data().toString();
            EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(text))
                << "column " << c << ": " << text.toStdString();
        }
    }
}

}  // namespace kesp::testing
