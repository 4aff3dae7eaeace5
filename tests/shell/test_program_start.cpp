// Starts the real program on a virtual X display and looks for its windows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The names of the top-level windows on the display.
QString WindowNames(const QString& display) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(Tool("xwininfo"), {"-root", "-tree"});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Waits, a bounded number of times, until a window of that name is on the display.
bool WaitForWindow(const QString& display, const QString& name) {
    for (int i = 0; i < 100; ++i) {
        if (WindowNames(display).contains("\"" + name + "\"")) return true;
        QThread::msleep(200);
    }
    return false;
}

void Key(const QString& display, const QStringList& keys) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(Tool("xdotool"), QStringList{"key", "--delay", "100"} + keys);
    p.waitForFinished(10000);
}

}  // namespace

TEST(ProgramStart, MainWindowAppearsAfterTheDisclaimer) {
    const QString program = QDir(QStringLiteral(KESP_TEST_OUTPUT_DIR)).filePath("../src/app/kesp");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "program not built: " << program.toStdString();
    if (Tool("Xvfb").isEmpty() || Tool("xwininfo").isEmpty() || Tool("xdotool").isEmpty())
        GTEST_SKIP() << "needs Xvfb, xwininfo and xdotool";

    QProcess xvfb;
    xvfb.start(Tool("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    QByteArray number;
    for (int i = 0; i < 50 && !number.contains('\n'); ++i) {
        xvfb.waitForReadyRead(200);
        number += xvfb.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display";
    const QString display = ":" + QString::fromLatin1(number.trimmed());

    QTemporaryDir home;
    QProcess kesp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("TMPDIR", home.path());  // its private temporary folder goes with the home
    kesp.setProcessEnvironment(env);
    kesp.start(program, {});
    ASSERT_TRUE(kesp.waitForStarted(10000));

    // A first start shows the disclaimer; Tab moves from the check box to "Accept and Continue".
    const bool disclaimer = WaitForWindow(display, "Disclaimer for KESP");
    if (disclaimer) Key(display, {"Tab", "space"});
    const bool main = WaitForWindow(display, "KESP: Untitled");

    kesp.kill();
    kesp.waitForFinished(10000);
    xvfb.terminate();
    xvfb.waitForFinished(10000);
    EXPECT_TRUE(disclaimer);
    EXPECT_TRUE(main) << WindowNames(display).toStdString();
}
