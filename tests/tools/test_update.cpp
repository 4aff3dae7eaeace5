// The update window and the start-up update check against a local server on 127.0.0.1 that
// publishes a version file signed with a key made in the test.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup.h"
#include "forms/form_text.h"
#include "shell/MainWindow.h"
#include "support/ed25519_test_key.h"
#include "support/gui_support.h"
#include "support/link_planter.h"
#include "tools/UpdateService.h"
#include "tools/UpdateTransfer.h"
#include "tools/frmUpdate.h"
#include "tools/local_http_server.h"

namespace kesp {
namespace {

using testing::LocalHttpServer;
using Route = LocalHttpServer::Route;
using Mode = LocalHttpServer::Mode;

// The version the program reports of itself; every "up to date" and "newer" case in these tests is
// measured against it.
const std::string Current = GetVersionString(false);  // 4603
// One step above Current, so the server's version counts as newer and a download is offered.
const std::string Newer = "4604";
const std::string SetupName = "kesp4604.deb";
const QString VersionFile = QString::fromLatin1(VersionFileName);
// The box shown for each version file whose line is there but cannot be trusted (malformed,
// unsigned, not a version, signed by another key).
const std::string Invalid = "Invalid information for new version. Check with developer.";

// Builds 200000 bytes that are the same on every call, so a second call here equals the rig's
// `setup`; the `i / 251` term keeps the pattern from repeating every 256 bytes.
QByteArray SetupBytes() {
    QByteArray b;
    for (int i = 0; i < 200000; ++i) b += static_cast<char>((i * 7 + i / 251) & 0xFF);
    return b;
}

// Holds everything one update test needs: a local server, a signing key whose public half goes
// into `config`, a temporary download folder and callbacks that record what the window asked of
// the program.
struct UpdateRig : testing::WindowState {
    LocalHttpServer server;
    testing::TestSigningKey key;
    QTemporaryDir dir;
    UpdateServerConfig config;
    // A plain widget set as the parent of every window the rig makes.
    QWidget mainWindow;  // the windows' owner
    const QByteArray setup = SetupBytes();

    // closeCalls counts the window's requests to close the program, and closeAnswer is what each
    // request returns, so a test can let the user refuse the close.
    int closeCalls = 0;
    bool closeAnswer = true;
    std::vector<std::string> opened;
    std::vector<int> written;

    // allowPlainHttp is set because the local server answers on http; the "plain http refused"
    // case clears it. The download folder ends in a slash because SetupPath appends the file name
    // directly.
    UpdateRig() {
        messages.ProgramTitle = "KESP";
        settings.app.DisplayHistoryWin = 1;
        config.folderUrl = server.FolderUrl().toStdString();
        config.publicKey = key.PublicKeyBase64();
        config.downloadFolder = dir.path().toStdString() + "/Downloads/";
        config.timeoutMs = 10000;
        config.allowPlainHttp = true;
    }

    // Each callback only records its call: writeSettings keeps the section, closeProgram counts
    // and answers closeAnswer, and openFile keeps the path and reports success.
    UpdateWindowServices Services() {
        UpdateWindowServices s;
        s.writeSettings = [this](int section) { written.push_back(section); };
        s.closeProgram = [this] {
            ++closeCalls;
            return closeAnswer;
        };
        s.openFile = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        // A fixed day, so the age shown is 30 days after the revision date the window reports, on
        // every run.
        s.today = [] { return QDate(2023, 8, 31); };
        return s;
    }

    // The server offers version 4604 with the setup file as signed; `served` is what it sends.
    void PublishNewer(const QByteArray& served, Mode mode = Mode::Normal) {
        // The signed line always describes the rig's own `setup` bytes, while the setup route
        // sends `served` in `mode`; passing other bytes or a mode that breaks the transfer
        // therefore gives a download that fails its check.
        server.Serve(VersionFile, {200, testing::VersionFileText(testing::SignedSetup(key, Newer, SetupName, setup))});
        server.Serve(QString::fromStdString(SetupName), {200, served, "application/octet-stream", mode});
    }
    void PublishNewer() { PublishNewer(setup); }

    // The window is shown so that isVisible and key clicks behave as for a user; its parent is the
    // rig's main widget.
    std::unique_ptr<frmUpdate> Window() {
        auto w = std::make_unique<frmUpdate>(settings, messages, config, Services(), &mainWindow);
        w->show();
        return w;
    }

    // Relies on downloadFolder ending in "/", so the result is the folder followed by the setup's
    // name.
    std::string SetupPath() const { return config.downloadFolder + SetupName; }
    // Hidden and system entries are listed too, so a leftover temporary file whose name starts
    // with a dot is still counted.
    QStringList DownloadFolderFiles() const {
        return QDir(QString::fromStdString(config.downloadFolder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Matches the whole prompt of any box shown so far, in any order.
    bool Shown(const std::string& prompt) const {
        for (const auto& m : box.shown)
            if (m.prompt == prompt) return true;
        return false;
    }
    // rfind with position 0 only tests whether the prompt begins with `start`.
    bool ShownStarting(const std::string& start) const {
        for (const auto& m : box.shown)
            if (m.prompt.rfind(start, 0) == 0) return true;
        return false;
    }
};

// Polls for up to 15 s and returns false on a timeout, so an ASSERT fails instead of the test
// hanging.
bool WaitIdle(frmUpdate& w) {
    return QTest::qWaitFor([&] { return !w.TransferRunning(); }, 15000);
}

// The colour the tests compare with red to tell a failed or up-to-date result.
QColor ForeColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

TEST(UpdateWindow, OpensWithTheVersionItsAgeAndNothingToDownload) {
    UpdateRig rig;
    auto w = rig.Window();
    EXPECT_EQ(w->windowTitle(), "Program Updates for KESP");
    // The age comes from the fixed `today` of Services, which is 30 days after the revision date
    // in lblInfo.
    EXPECT_TRUE(w->lblUpdate->text().startsWith("This version was released 30 days ago. "));
    EXPECT_EQ(w->lblInfo->text(), "Current Program Version: " + QString::fromStdString(GetVersionString(true)) +
                                      "\nCurrent Revision Date: " +
                                      QLocale().toString(QDate(2023, 8, 1), "dd-MMM-yyyy"));
    EXPECT_EQ(w->lblLastVer->text(), "Version Available: ");
    EXPECT_EQ(w->lblURL->text(), QString::fromLatin1(ProgramWebPageUrl));
    EXPECT_FALSE(w->chkShow->isChecked());
    EXPECT_TRUE(w->cmdCheck->isEnabled());
    EXPECT_FALSE(w->cmdDownUpdate->isEnabled());
    EXPECT_FALSE(w->cmdInstall->isEnabled());
    // Each widget is looked up by its object name; streaming `name` reports which one is missing.
    for (const char* name : {"lblUpdate", "lblInfo", "chkShow", "cmdCheck", "lblLastVer", "cmdDownUpdate", "cmdInstall",
                             "Label2", "Picture1", "lblURL", "ProgressBar1", "lblbytes", "Command1"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    testing::SaveSnapshot(*w, "frmUpdate");
}

TEST(UpdateWindow, SameOrOlderVersionIsUpToDate) {
    for (const std::string& server : std::vector<std::string>{Current, "4510"}) {
        UpdateRig rig;
        // The file holds a bare version without a signed line; a version that is not newer is
        // reported up to date and offers nothing, so no signature is needed.
        rig.server.Serve(VersionFile, {200, QByteArray::fromStdString(server + "\r\n")});
        auto w = rig.Window();
        w->cmdCheck_Click();
        ASSERT_TRUE(WaitIdle(*w));
        EXPECT_EQ(w->lblLastVer->text().toStdString(), ServerVersionText(server, Current));
        EXPECT_EQ(ForeColour(w->lblLastVer), QColor(Qt::red));
        ASSERT_EQ(rig.box.shown.size(), 1u);
        EXPECT_EQ(rig.box.shown[0].prompt, "Program is up to date");
        EXPECT_EQ(rig.box.shown[0].title, "KESP");
        EXPECT_FALSE(rig.HistoryHas("Program is up to date"));  // shown directly, not logged
        EXPECT_FALSE(w->cmdDownUpdate->isEnabled());
        // Nothing is downloaded for a version that is not newer.
        EXPECT_EQ(rig.server.Requests(QString::fromStdString(SetupName)), 0);
    }
}

TEST(UpdateWindow, NewerVersionIsDownloadedCheckedAndInstalledOnlyAfterTheProgramCloses) {
    UpdateRig rig;
    rig.PublishNewer();
    // The box answers queued replies in order; this one answers the download question.
    rig.box.answers = {mb::AnsYes};  // "A new version is available. Download?"
    auto w = rig.Window();
    // A real click, and the buttons are checked at once, before the event loop runs, so the
    // buttons must already be disabled when the click returns.
    w->cmdCheck->click();
    // Every button waits while the transfer runs.
    for (QPushButton* b : {w->cmdCheck, w->cmdDownUpdate, w->cmdInstall, w->Command1}) EXPECT_FALSE(b->isEnabled());
    // The install button is enabled only once the download has been saved and checked, so it marks
    // the end of the transfer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdInstall->isEnabled(); }, 15000));

    EXPECT_TRUE(rig.Shown("A new version is available. Download?"));
    EXPECT_TRUE(rig.Shown("Download completed. Program at: " + rig.SetupPath()));
    QFile saved(QString::fromStdString(rig.SetupPath()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), rig.setup);
    saved.close();
    EXPECT_EQ(rig.DownloadFolderFiles(), QStringList{QString::fromStdString(SetupName)});  // no temporary left
    // The saved setup is not given execute permission.
    EXPECT_FALSE(QFileInfo(saved).isExecutable());
    // lblbytes ends at the byte count of the setup, 200000 here.
    EXPECT_EQ(w->lblbytes->text(), QString::number(rig.setup.size()));
    EXPECT_EQ(w->ProgressBar1->value(), 100);

    // A file changed after its check is not handed on.
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    saved.seek(1000);
    saved.write("X");
    saved.close();
    // The file is checked again at install time, before the program is asked to close, so
    // closeCalls stays 0.
    w->cmdInstall->click();
    EXPECT_TRUE(rig.Shown("Update file: " + rig.SetupPath() + " does not match the signed update information"));
    EXPECT_EQ(rig.closeCalls, 0);
    EXPECT_FALSE(w->cmdInstall->isEnabled());

    // Downloaded again; the user keeps the program open at its close question, then lets it close.
    w->cmdDownUpdate->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdInstall->isEnabled(); }, 15000));
    // The user keeps the program open: closeProgram returns false and nothing is opened, so the
    // setup runs only after a successful close.
    rig.closeAnswer = false;
    w->cmdInstall->click();
    EXPECT_EQ(rig.closeCalls, 1);
    EXPECT_TRUE(rig.opened.empty());
    rig.closeAnswer = true;
    // A second click asks to close again, and this time the setup path is handed to openFile.
    w->cmdInstall->click();
    EXPECT_EQ(rig.closeCalls, 2);
    EXPECT_EQ(rig.opened, std::vector<std::string>{rig.SetupPath()});
}

// The setup's name in the download folder is the program's: a link found there (to a file of
// the user's) is replaced by the download, and the file it pointed at stays as it was.
TEST(UpdateWindow, ALinkUnderTheSetupsNameIsReplacedNotWrittenThrough) {
    UpdateRig rig;
    rig.PublishNewer();
    rig.box.answers = {mb::AnsYes};
    // The user's file that the planted link points at; its content must survive the download.
    const QString important = rig.dir.filePath("important.KSP");
    {
        QFile f(important);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's project");
    }
    // The download folder does not exist until the first download, so it is made here to hold the
    // link.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(rig.config.downloadFolder)));
    // A symbolic link to the user's file under the setup's name, made before the window starts the
    // download.
    ASSERT_TRUE(QFile::link(important, QString::fromStdString(rig.SetupPath())));
    auto w = rig.Window();
    w->cmdCheck->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdInstall->isEnabled(); }, 15000));

    QFile kept(important);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the user's project"));
    const QFileInfo saved(QString::fromStdString(rig.SetupPath()));
    EXPECT_FALSE(saved.isSymLink());
    QFile setup(saved.filePath());
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    EXPECT_EQ(setup.readAll(), rig.setup);
}

// Links put under the setup's name while the download runs (the name is free until the file is
// complete) are never written through: the download is written under a name of its own and
// renamed over the setup's name, link or not. A link renamed over the name after that may stay,
// but the file it leads to is the user's, untouched.
TEST(UpdateTransfer, LinksMadeWhileTheSetupDownloadsAreNeverFollowed) {
    UpdateRig rig;
    rig.PublishNewer();
    // The same signed line the server publishes, handed straight to UpdateTransfer without the
    // window.
    const SetupFileInfo setup = testing::SignedSetup(rig.key, Newer, SetupName, rig.setup);
    const QByteArray project("the user's project");
    const std::string user = rig.dir.filePath("important.KSP").toStdString();
    {
        QFile f(QString::fromStdString(user));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(project);
    }
    const QString setupPath = QString::fromStdString(rig.SetupPath());
    for (const auto way : {testing::LinkPlanter::Way::Create, testing::LinkPlanter::Way::RenameOver}) {
        SCOPED_TRACE(way == testing::LinkPlanter::Way::Create ? "links made" : "links renamed over");
        int planted = 0;
        for (int run = 0; run < 10; ++run) {
            // Each run starts without a setup file, so the planter's links are the only thing
            // under that name.
            QFile::remove(setupPath);
            QDir().mkpath(QString::fromStdString(rig.config.downloadFolder));
            UpdateTransfer transfer(rig.config);
            bool done = false, ok = false;
            QString failure;
            QObject::connect(&transfer, &UpdateTransfer::setupDownloaded, [&](bool good, const QString&, const QString& why) {
                done = true;
                ok = good;
                failure = why;
            });
            // Keeps putting links to the user's file under the setup path while the download runs;
            // FirstPlanted confirms that one exists before the download starts.
            testing::LinkPlanter planter(user, {rig.SetupPath()}, way);
            ASSERT_TRUE(planter.FirstPlanted());
            transfer.DownloadSetup(setup);
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15000));
            planter.Stop();
            planted += planter.Planted();
            EXPECT_TRUE(ok) << failure.toStdString();
            QFile kept(QString::fromStdString(user));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            ASSERT_EQ(kept.readAll(), project) << "run " << run;
            // After RenameOver a link may be left under the setup's name, so only the user's file
            // is checked.
            if (way == testing::LinkPlanter::Way::RenameOver) continue;
            EXPECT_FALSE(QFileInfo(setupPath).isSymLink());
            QFile saved(setupPath);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_TRUE(saved.readAll() == rig.setup);
        }
        EXPECT_GT(planted, 0) << "the planter had its chance";
    }
    // With the setup removed the folder must be empty, so no run left a temporary name behind.
    QFile::remove(setupPath);
    EXPECT_EQ(rig.DownloadFolderFiles(), QStringList()) << "no temporary left";
}

TEST(UpdateWindow, VersionFilesThatCannotBeTrustedOfferNothing) {
    // Case fields: the route served for the version file, the label text expected afterwards, the
    // box prompt expected ("" for no box), a fragment the history must hold, the transfer timeout
    // and whether plain http is allowed.
    struct Case {
        const char* name;
        Route route;
        std::string label;        // lblLastVer afterwards
        std::string message;      // the box shown, or ""
        std::string history;      // a history line, or ""
        int timeoutMs = 10000;
        bool plainHttp = true;
    };
    // A key other than the rig's, so a line it signs fails the signature check.
    const testing::TestSigningKey stranger;
    // Used only for its setup bytes, so the stranger signs the same content the rig would.
    UpdateRig probe;  // for the texts of a signed line
    const auto strangers = testing::SignedSetup(stranger, Newer, SetupName, probe.setup);
    // The label shows the server's version whenever the first line reads as one, even when the
    // line is then rejected.
    const std::string newerLabel = ServerVersionText(Newer, Current);
    const std::vector<Case> cases = {
        {"malformed", {200, "4604,kesp4604.deb;12;abc\r\n"}, newerLabel, Invalid, "signed line is malformed"},
        {"unsigned", {200, "4604\r\n"}, newerLabel, Invalid, "names no signed setup file"},
        {"html page", {200, "<!DOCTYPE html><html><body>Moved</body></html>", "text/html"}, "Version Available: ",
         Invalid, "does not begin with a version number"},
        {"bad signature", {200, testing::VersionFileText(strangers)}, newerLabel, Invalid, "signature"},
        {"404", {404, "<html>Not Found</html>", "text/html"}, "Internet Connection Failed", "", "404"},
        {"hanging server", {200, "", "text/plain", Mode::Hang}, "Internet Connection Failed", "", "did not answer", 300},
        {"plain http refused", {200, "4604\r\n"}, "Internet Connection Failed", "", "not an https address", 10000,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateRig rig;
        // A 300 ms timeout makes the hanging server's case end quickly.
        rig.config.timeoutMs = c.timeoutMs;
        rig.config.allowPlainHttp = c.plainHttp;
        rig.server.Serve(VersionFile, c.route);
        rig.box.answers = {mb::AnsYes};
        auto w = rig.Window();
        w->cmdCheck_Click();
        ASSERT_TRUE(WaitIdle(*w));
        EXPECT_EQ(w->lblLastVer->text().toStdString(), c.label);
        EXPECT_EQ(ForeColour(w->lblLastVer), QColor(Qt::red));
        if (c.message.empty()) {
            EXPECT_TRUE(rig.box.shown.empty());
        } else {
            ASSERT_EQ(rig.box.shown.size(), 1u);
            EXPECT_EQ(rig.box.shown[0].prompt, c.message);
        }
        // Streaming the history text shows what was logged when the fragment is missing.
        EXPECT_TRUE(rig.HistoryHas(c.history)) << rig.history.Text();
        EXPECT_FALSE(w->cmdDownUpdate->isEnabled());
        EXPECT_TRUE(w->cmdCheck->isEnabled());
        EXPECT_EQ(rig.server.Requests(QString::fromStdString(SetupName)), 0);
        if (!c.plainHttp) {
            // With plain http refused, the server is not contacted at all.
            EXPECT_EQ(rig.server.AllRequests(), 0);
        }
        EXPECT_TRUE(rig.DownloadFolderFiles().isEmpty());
    }
}

TEST(UpdateWindow, DownloadThatDoesNotMatchItsSignedLineLeavesNoFile) {
    struct Case {
        const char* name;
        QByteArray served;
        Mode mode;
        int status;
    };
    const QByteArray good = SetupBytes();
    QByteArray otherBytes = good;
    // Flipping the lowest bit keeps the length, so only the hash differs.
    otherBytes[5000] = static_cast<char>(otherBytes[5000] ^ 1);
    const std::vector<Case> cases = {
        {"wrong hash", otherBytes, Mode::Normal, 200},
        {"truncated", good, Mode::Truncate, 200},
        {"longer", good + "tail", Mode::Normal, 200},
        {"shorter", good.left(1000), Mode::Normal, 200},
        {"404", "<html>Not Found</html>", Mode::Normal, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateRig rig;
        rig.PublishNewer(c.served, c.mode);
        rig.server.Serve(QString::fromStdString(SetupName), {c.status, c.served, "application/octet-stream", c.mode});
        rig.box.answers = {mb::AnsYes};
        auto w = rig.Window();
        w->cmdCheck_Click();
        // Two boxes: the download question and the failure message.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.box.shown.size() >= 2 && !w->TransferRunning(); }, 15000));
        EXPECT_TRUE(rig.ShownStarting("The update could not be downloaded: "));
        EXPECT_FALSE(rig.ShownStarting("Download completed"));
        // A failed download leaves neither the setup nor a temporary file.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rig.SetupPath())));
        EXPECT_TRUE(rig.DownloadFolderFiles().isEmpty()) << rig.DownloadFolderFiles().join(",").toStdString();
        EXPECT_FALSE(w->cmdInstall->isEnabled());
        EXPECT_TRUE(w->cmdDownUpdate->isEnabled());  // the user may try again
    }
}

TEST(UpdateWindow, EscClosesItAndEndsTheTransferWithoutAFile) {
    UpdateRig rig;
    // The server never finishes sending the setup, so the transfer is still running when Escape is
    // pressed.
    rig.PublishNewer(rig.setup, Mode::Hang);
    rig.box.answers = {mb::AnsYes};
    auto w = rig.Window();
    w->chkShow->setChecked(true);
    w->cmdCheck_Click();
    // Waiting for the setup request puts the Escape in the middle of the download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.server.Requests(QString::fromStdString(SetupName)) == 1; }, 15000));
    ASSERT_TRUE(w->TransferRunning());
    // Escape closes the window and ends the transfer before the call returns, so the checks below
    // need no wait.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->TransferRunning());
    EXPECT_TRUE(rig.DownloadFolderFiles().isEmpty());
    // An interrupted download shows no failure box.
    EXPECT_FALSE(rig.ShownStarting("The update could not be downloaded"));
    // The closing step: the box ticked turns the start-up check off, and [Settings] is written.
    EXPECT_EQ(rig.settings.app.RemindAnnualUpdates, 0);
    EXPECT_EQ(rig.written, std::vector<int>{IniSection::App});

    // Unticked, "OK" leaves the setting as it was.
    UpdateRig again;
    auto w2 = again.Window();
    w2->Command1->click();
    EXPECT_FALSE(w2->isVisible());
    EXPECT_EQ(again.settings.app.RemindAnnualUpdates, 1);
    EXPECT_EQ(again.written, std::vector<int>{IniSection::App});
}

TEST(UpdateWindow, HelpMenuEntryOpensIt) {
    testing::WindowState state;
    MainWindow main(state.project, state.settings, state.messages);
    int opened = 0;
    ShellWindows windows;
    // Only the callback of this entry is set, so opened counts the menu's calls to it.
    windows.programUpdates = [&opened] { ++opened; };
    main.SetWindows(windows);
    // The program-update entry is at index 10 of the Help menu.
    ASSERT_TRUE(main.mnuHelpItem[10]->isEnabled());
    EXPECT_EQ(main.mnuHelpItem[10]->text(), "Program Updates...");
    main.mnuHelpItem[10]->trigger();
    EXPECT_EQ(opened, 1);
}

// ---- the start-up check

struct StartupRig : UpdateRig {
    // Set by checkFinished; the tests wait on it rather than on a fixed time.
    bool finished = false;
    std::unique_ptr<UpdateService> service;
    // The service watches `main`, which may be the rig's plain widget or a real MainWindow;
    // closeProgram can be replaced so that closing goes through that window's own close.
    void Make(QWidget& main, std::function<bool()> closeProgram = {}) {
        UpdateWindowServices s = Services();
        if (closeProgram) s.closeProgram = std::move(closeProgram);
        service = std::make_unique<UpdateService>(main, settings, messages, config, s);
        QObject::connect(service.get(), &UpdateService::checkFinished, [this] { finished = true; });
    }
};

TEST(StartupUpdateCheck, WaitsForTheMainWindowAndIsOffWhenTheSettingSaysSo) {
    StartupRig off;
    off.PublishNewer();
    off.settings.app.RemindAnnualUpdates = 0;
    off.Make(off.mainWindow);
    off.mainWindow.show();
    off.service->CheckForUpdates();
    // With the setting at 0 the check does not start at all.
    EXPECT_FALSE(off.service->Checking());
    QTest::qWait(200);
    EXPECT_EQ(off.server.AllRequests(), 0);

    StartupRig on;
    on.PublishNewer();
    on.box.answers = {mb::AnsNo};
    on.Make(on.mainWindow);
    // The check waits for the window to be shown before it sends a request.
    on.service->CheckForUpdates();  // during the main window's load, before it shows
    EXPECT_TRUE(on.service->Checking());
    QTest::qWait(200);
    EXPECT_EQ(on.server.AllRequests(), 0);
    on.mainWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return on.finished; }, 15000));
    EXPECT_TRUE(on.HistoryHas(ServerCurrentHistoryLine(Newer, Current)));
    ASSERT_EQ(on.box.shown.size(), 1u);
    EXPECT_EQ(on.box.shown[0].prompt, NewVersionQuestion());
    EXPECT_EQ(on.box.shown[0].buttons, mb::YesNoCancel + mb::Question);
    // After No the service opens no update window and requests no setup.
    EXPECT_EQ(on.service->AutomaticWindow(), nullptr);  // No: nothing more
    EXPECT_EQ(on.server.Requests(QString::fromStdString(SetupName)), 0);
}

TEST(StartupUpdateCheck, AsksOnlyForANewerSignedVersion) {
    struct Case {
        const char* name;
        Route route;
        std::string history;  // "" for none
    };
    const std::vector<Case> cases = {
        {"up to date", {200, QByteArray::fromStdString(Current + "\r\n")}, ServerCurrentHistoryLine(Current, Current)},
        {"empty file", {200, ""}, ServerCurrentHistoryLine("", Current)},
        {"unreachable", {404, "<html>Not Found</html>", "text/html"}, ""},
        {"html page", {200, "<html><body>Welcome</body></html>", "text/html"}, "Update check: "},
        {"unsigned newer", {200, "4604\r\n"}, "Update check: the version file names no signed setup file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRig rig;
        rig.server.Serve(VersionFile, c.route);
        // The main window is already shown, so the check starts at once.
        rig.mainWindow.show();
        rig.Make(rig.mainWindow);
        rig.service->CheckForUpdates();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.finished; }, 15000));
        // The start-up check shows no box in any of these cases.
        EXPECT_TRUE(rig.box.shown.empty());
        if (c.history.empty()) {
            // An unreachable server leaves no history line at all.
            EXPECT_EQ(rig.history.Text(), "");
        } else {
            EXPECT_TRUE(rig.HistoryHas(c.history)) << rig.history.Text();
        }
    }
}

TEST(StartupUpdateCheck, YesDownloadsThenInstallsThroughTheMainWindowsSaveQuestion) {
    for (const int saveAnswer : {mb::AnsCancel, mb::AnsNo}) {
        SCOPED_TRACE(saveAnswer);
        StartupRig rig;
        rig.PublishNewer();
        // 0 marks the project as modified, so closing the main window asks to save it.
        rig.project.Saved = 0;  // a modified project
        MainWindow main(rig.project, rig.settings, rig.messages);
        main.show();
        // closeProgram goes through the main window's close, which returns false when the user
        // cancels the save question.
        rig.Make(main, [&main] { return main.close(); });
        // The question, "Download completed", "will now close", then the save question.
        rig.box.answers = {mb::AnsYes, mb::AnsOK, mb::AnsOK, saveAnswer};
        rig.service->CheckForUpdates();
        // Ends once all four boxes were shown and every queued answer was used.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.box.shown.size() >= 4 && rig.box.answers.empty(); }, 15000));
        EXPECT_EQ(rig.box.shown[1].prompt, "Download completed. Program at: " + rig.SetupPath());
        EXPECT_TRUE(rig.box.shown[2].prompt.rfind("KESP will now close to install the new update.", 0) == 0);
        EXPECT_TRUE(rig.box.shown[3].prompt.rfind("Save changes to: ", 0) == 0);
        // Cancel keeps the main window open and nothing is opened; No closes it without saving and
        // hands the setup to openFile.
        if (saveAnswer == mb::AnsCancel) {
            EXPECT_TRUE(main.isVisible());
            EXPECT_TRUE(rig.opened.empty());
        } else {
            EXPECT_FALSE(main.isVisible());
            EXPECT_EQ(rig.opened, std::vector<std::string>{rig.SetupPath()});
        }
        main.DeleteChildWindows();
    }
}

}  // namespace
}  // namespace kesp
