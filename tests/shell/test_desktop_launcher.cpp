// The desktop opener's exit status decides whether a document counts as opened: an opener that
// finds no program for the file's type (no PDF viewer) exits non-zero, and the window must say so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shell/DesktopLauncher.h"
#include "support/gui_support.h"

using namespace kesp;

namespace {

// Writes an executable stand-in for the desktop's opener that records its arguments and exits
// with `status`.
std::string FakeOpener(const QTemporaryDir& dir, int status) {
    const QString path = dir.filePath("opener");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1/args.new\"\nmv \"%1/args.new\" \"%1/args\"\nexit %2\n")
                .arg(dir.path())
                .arg(status)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path.toStdString();
}

TEST(DesktopLauncher, OpenerExitStatusDecidesWhetherTheFileWasOpened) {
    kesp::testing::GuiApp();
    const struct {
        int status;
        bool failed;
    } cases[] = {{0, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        DesktopLauncher launcher;
        launcher.opener = FakeOpener(dir, c.status);
        bool failed = false;
        const std::string document = dir.filePath("Note with blanks.pdf").toStdString();
        ASSERT_TRUE(launcher.OpenWithDesktop(document, [&failed] { failed = true; })) << c.status;
        if (c.failed) {
            ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed; }, 20000)) << "exit status " << c.status;
        } else {
            // The opener has run; its end must not count as a failure.
            ASSERT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath("args")); }, 20000));
            QTest::qWait(300);
            EXPECT_FALSE(failed);
        }
        QFile args(dir.filePath("args"));
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        EXPECT_EQ(args.readAll().toStdString(), document + "\n");  // one argument, blanks and all
    }
}

TEST(DesktopLauncher, MissingOpenerIsReportedAtOnce) {
    kesp::testing::GuiApp();
    DesktopLauncher launcher;
    launcher.opener = "/nonexistent/kesp-opener";
    bool failed = false;
    EXPECT_FALSE(launcher.OpenWithDesktop("/tmp/x.pdf", [&failed] { failed = true; }));
    EXPECT_FALSE(failed);  // the caller reports the false result itself
}

}  // namespace
