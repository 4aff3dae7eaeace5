/*
 * Runs the program-updates dialog. The check button asks UpdateTransfer for the version file, and
 * ParseVersionFile decides whether a newer, signed setup is offered. A download fills the progress
 * row, and install checks the file again before closing the program and opening the setup. The
 * transfer's signals bring control back through VersionFileFetched and SetupDownloaded, while
 * setup_, downloaded_ and transfer_.Busy() are the shared state RefreshButtons turns into enabled
 * buttons. StartAutomatic sets autoMode_, which chains check, download and install without
 * questions; most failures or refusals clear it.
 */
#include "tools/frmUpdate.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/settings.h"
#include "core/startup.h"
#include "forms/form_text.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// The help context shared by the dialog, the check box and every button built by the button
// helper.
constexpr int HelpContextUpdates = 5400;
constexpr int OkCancel = 1;  // the OK and Cancel buttons of a message box

// The link's colour doubles as its state: eventFilter reads the label's current text colour to
// tell idle, hovered and pressed apart, so these three colours must stay distinct.
const QColor LinkIdle(Qt::black);
const QColor LinkHover(Qt::blue);
const QColor LinkPressed(Qt::red);

QString LabelText(const std::string& text) {
    QString t = QString::fromStdString(text);
    // A "\r\n" line end becomes a single "\n", so the label shows one break per line of the
    // message.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

void SetForeColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

}  // namespace

frmUpdate::frmUpdate(Settings& settings, Messages& messages, const UpdateServerConfig& config,
                     UpdateWindowServices services, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages), services_(std::move(services)), transfer_(config) {
    setObjectName("frmUpdate");
    setProperty("Tag", QStringLiteral("Program Updates"));
    setProperty("HelpContextID", HelpContextUpdates);
    BuildControls();
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_);
    connect(&transfer_, &UpdateTransfer::versionFileFetched, this, &frmUpdate::VersionFileFetched);
    connect(&transfer_, &UpdateTransfer::setupDownloaded, this, &frmUpdate::SetupDownloaded);
    // The percentage is computed in qint64 before narrowing: 32768 of 65536 bytes gives 3276800 /
    // 65536 = 50. A total of 0 or less leaves the bar at 0 while the byte count still rises.
    connect(&transfer_, &UpdateTransfer::progress, this, [this](qint64 bytes, qint64 total) {
        ProgressBar1->setValue(total > 0 ? static_cast<int>(bytes * 100 / total) : 0);
        lblbytes->setText(QString::number(bytes));
    });
    // LoadTexts and RefreshButtons run only after BuildControls, since both write to the widgets
    // it creates.
    LoadTexts();
    RefreshButtons();
    CenterForm(*this);
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    // 7080 twips wide at 15 twips a pixel.
    constexpr int TextWidth = 451;

    auto label = [this](const char* name, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setProperty("HelpContextID", HelpContextUpdates);
        b->setMinimumWidth(169);
        return b;
    };

    lblUpdate = label("lblUpdate");
    lblUpdate->setWordWrap(true);
    lblUpdate->setFixedWidth(TextWidth);
    layout->addWidget(lblUpdate);

    lblInfo = label("lblInfo");
    layout->addWidget(lblInfo);

    chkShow = new QCheckBox(tr("Disable check for program updates"), this);
    chkShow->setObjectName("chkShow");
    chkShow->setProperty("HelpContextID", HelpContextUpdates);
    layout->addWidget(chkShow);

    cmdCheck = button("cmdCheck", tr("Check for Updates"));
    layout->addWidget(cmdCheck, 0, Qt::AlignLeft);

    lblLastVer = label("lblLastVer");
    layout->addWidget(lblLastVer);

    auto* downloadRow = new QHBoxLayout;
    cmdDownUpdate = button("cmdDownUpdate", tr("Download Update"));
    cmdInstall = button("cmdInstall", tr("Install Update"));
    downloadRow->addWidget(cmdDownUpdate);
    downloadRow->addWidget(cmdInstall);
    downloadRow->addStretch();
    layout->addLayout(downloadRow);

    Label2 = label("Label2", tr("URL to program web page:"));
    layout->addWidget(Label2);

    // The link's hover area is the whole strip, not only the label's text.
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFixedWidth(TextWidth);
    auto* strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(0, 0, 0, 0);
    lblURL = new QLabel(Picture1);
    lblURL->setObjectName("lblURL");
    lblURL->setCursor(Qt::PointingHandCursor);
    QFont linkFont = lblURL->font();
    linkFont.setPointSizeF(9.75);
    lblURL->setFont(linkFont);
    strip->addWidget(lblURL);
    strip->addStretch();
    // Both the strip and the label feed eventFilter: the strip ends the hover when the mouse
    // leaves it, the label handles hover, press and release.
    Picture1->installEventFilter(this);
    lblURL->installEventFilter(this);
    layout->addWidget(Picture1);

    auto* progressRow = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(257);
    lblbytes = label("lblbytes");
    progressRow->addWidget(ProgressBar1);
    progressRow->addWidget(lblbytes);
    progressRow->addStretch();
    layout->addLayout(progressRow);

    // Enter closes the window; Esc closes it too (the dialog's own key), never installs.
    Command1 = button("Command1", tr("OK"));
    Command1->setMinimumWidth(89);
    Command1->setDefault(true);
    layout->addWidget(Command1, 0, Qt::AlignRight);

    connect(cmdCheck, &QPushButton::clicked, this, &frmUpdate::cmdCheck_Click);
    connect(cmdDownUpdate, &QPushButton::clicked, this, &frmUpdate::cmdDownUpdate_Click);
    connect(cmdInstall, &QPushButton::clicked, this, &frmUpdate::cmdInstall_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void frmUpdate::LoadTexts() {
    setupFileName_.clear();
    lblbytes->clear();
    SetLinkColour(LinkIdle, false);
    // The release date shown in lblInfo; today comes from services_.today when the services supply
    // it, otherwise from the system date.
    const QDate release(ReleaseYear, ReleaseMonth, ReleaseDay);
    const QDate today = services_.today ? services_.today() : QDate::currentDate();
    lblUpdate->setText(LabelText(
        UpdateAgeText(DaysSince(ReleaseYear, ReleaseMonth, ReleaseDay, today.year(), today.month(), today.day()))));
    // With an exeName of "kesp.exe" the title reads "Program Updates for KESP.EXE".
    setWindowTitle(property("Tag").toString() + QStringLiteral(" for ") +
                   QString::fromStdString(services_.exeName).toUpper());
    lblURL->setText(QString::fromLatin1(ProgramWebPageUrl));
    lblInfo->setText(LabelText(UpdateInfoText(
        GetVersionString(true), QLocale().toString(release, QStringLiteral("dd-MMM-yyyy")).toStdString())));
    lblLastVer->setText(QStringLiteral("Version Available: "));
}

void frmUpdate::RefreshButtons() {
    // While a transfer runs every action button, OK included, is disabled; Download also needs a
    // vouched setup from the last check, and Install a finished download.
    const bool idle = !transfer_.Busy();
    cmdCheck->setEnabled(idle);
    Command1->setEnabled(idle);
    cmdDownUpdate->setEnabled(idle && setup_.has_value());
    cmdInstall->setEnabled(idle && downloaded_);
}

std::string frmUpdate::SetupPath() const {
    // Until a check has produced setup_, the name falls back to setupFileName_, which stays empty
    // until ParseVersionFile sets it.
    return transfer_.Config().downloadFolder + (setup_ ? setup_->fileName : setupFileName_);
}

int frmUpdate::Ask(const std::string& prompt, int buttons) {
    MessageBoxService* box = messages_.Box();
    // Without a message-box service the question counts as cancelled, so a caller comparing the
    // answer with AnsYes does nothing.
    if (!box) return mb::AnsCancel;
    // MessageOwner makes this dialog the owner of the box for the scope of the call.
    MessageOwner owner(messages_, this);
    return box->Show(prompt, buttons,
                     messages_.ProgramTitle.empty() ? std::string(ProgramTitle) : messages_.ProgramTitle);
}

int frmUpdate::Tell(const std::string& prompt, int buttons) {
    MessageOwner owner(messages_, this);
    return messages_.ShowMessage(prompt, buttons, std::string());
}

void frmUpdate::StartAutomatic() {
    autoMode_ = true;
    cmdCheck_Click();
}

void frmUpdate::cmdCheck_Click() {
    // A click while fetching or downloading is ignored; the answer arrives later through
    // VersionFileFetched.
    if (transfer_.Busy()) return;
    transfer_.FetchVersionFile();
    RefreshButtons();
}

void frmUpdate::VersionFileFetched(bool ok, const QByteArray& body, const QString& failure) {
    // Buttons are refreshed before the closed_ check so they follow the transfer's idle state even
    // when a result is ignored during a close.
    RefreshButtons();
    if (closed_) return;
    if (ok) {
        ParseVersionFile(body);
    } else {
        lblLastVer->setText(QStringLiteral("Internet Connection Failed"));
        messages_.History().LogHistory("Update check failed: " + failure.toStdString());
        // Clearing autoMode_ here ends an automatic run: nothing is downloaded.
        autoMode_ = false;
    }
    // lblLastVer turns red after every answer, whether it shows the server version or the failure.
    SetForeColour(lblLastVer, Qt::red);
    RefreshButtons();
}

void frmUpdate::ParseVersionFile(const QByteArray& body) {
    const UpdateInformation info = ReadUpdateInformation(body, transfer_.Config().publicKey);
    const std::string& server = info.file.version;
    // An empty version, or a file that is no version file at all, is refused before any
    // comparison; the reader's problem is logged only when it gave one.
    if (server.empty() || info.file.problem == VersionFileProblem::NotAVersion) {
        if (!info.problem.empty()) messages_.History().LogHistory("Update check: " + info.problem);
        Tell("Invalid information for new version. Check with developer.", OkCancel);
        autoMode_ = false;
        return;
    }
    // Without a vouched setup the name is built from the server version: server "5.2" gives
    // "kesp5.2.exe".
    setupFileName_ = info.setup ? info.setup->fileName : "kesp" + server + ".exe";
    const std::string current = GetVersionString(false);
    lblLastVer->setText(QString::fromStdString(ServerVersionText(server, current)));
    if (!ServerVersionIsNewer(server, GetVersionString(true))) {
        Ask("Program is up to date", OkCancel);
        autoMode_ = false;
        return;
    }
    if (!info.setup) {
        // A newer version whose setup file cannot be vouched for is not offered.
        messages_.History().LogHistory("Update check: " + info.problem);
        Tell("Invalid information for new version. Check with developer.", OkCancel);
        autoMode_ = false;
        return;
    }
    // From here the setup is offered: Download is enabled and any earlier download no longer
    // counts.
    setup_ = info.setup;
    downloaded_ = false;
    RefreshButtons();
    // In automatic mode the download starts without asking.
    if (autoMode_) {
        StartDownload();
        return;
    }
    if (Ask("A new version is available. Download?", mb::YesNoCancel + mb::Question) == mb::AnsYes) StartDownload();
}

void frmUpdate::cmdDownUpdate_Click() {
    // Repeats the conditions RefreshButtons applies to the button, so a click that arrives after
    // the state changed does nothing.
    if (transfer_.Busy() || !setup_) return;
    StartDownload();
}

void frmUpdate::StartDownload() {
    // A new download invalidates the previous one and resets the progress row before the transfer
    // starts.
    downloaded_ = false;
    lblbytes->clear();
    ProgressBar1->setValue(0);
    transfer_.DownloadSetup(*setup_);
    RefreshButtons();
}

void frmUpdate::SetupDownloaded(bool ok, const QString& path, const QString& failure) {
    RefreshButtons();
    if (closed_) return;
    if (!ok) {
        autoMode_ = false;
        Tell("The update could not be downloaded: " + failure.toStdString() + ".", mb::OKOnly);
        return;
    }
    downloaded_ = true;
    RefreshButtons();
    Tell("Download completed. Program at: " + path.toStdString(), mb::OKOnly);
    // In automatic mode installation follows right after the completion message.
    if (autoMode_) cmdInstall_Click();
}

void frmUpdate::cmdInstall_Click() {
    if (transfer_.Busy()) return;
    const std::string path = SetupPath();
    const QString file = QString::fromStdString(path);
    // Both a vouched setup and an existing file at SetupPath are required before anything is
    // handed on.
    if (!setup_ || !QFileInfo(file).isFile()) {
        Tell("Update file: " + path + " not found", mb::OKOnly);
        autoMode_ = false;
        return;
    }
    // The file may have changed since it was checked; it is checked again before it is handed on.
    if (!SetupFileMatches(file, *setup_)) {
        // A file that no longer matches stops counting as downloaded, so Install stays disabled
        // until a new download.
        downloaded_ = false;
        RefreshButtons();
        Tell("Update file: " + path + " does not match the signed update information", mb::OKOnly);
        autoMode_ = false;
        return;
    }
    if (autoMode_)
        Tell(
            "KESP will now close to install the new update. You may be asked to grant permission to Windows to "
            "allow installation of the new version. ",
            mb::OKOnly);
    // Automatic mode ends here whether or not the program actually closes.
    autoMode_ = false;
    // The program closes the normal way first; the user may still keep it open.
    if (!services_.closeProgram || !services_.closeProgram()) {
        messages_.History().LogHistory("Update not installed: the program stays open");
        return;
    }
    // The setup is opened only after closeProgram has reported that the program is closing.
    if (services_.openFile) services_.openFile(path);
}

void frmUpdate::done(int result) {
    // closed_ makes the closing work run once per close, and makes VersionFileFetched and
    // SetupDownloaded ignore results delivered meanwhile; it is reset after QDialog::done so a
    // later showing starts open.
    if (!closed_) {
        closed_ = true;
        transfer_.Abort();
        // A checked box turns the annual reminder off; the App section is written whether or not
        // it is checked.
        if (chkShow->isChecked()) settings_.app.RemindAnnualUpdates = 0;
        if (services_.writeSettings) services_.writeSettings(IniSection::App);
    }
    QDialog::done(result);
    closed_ = false;
}

void frmUpdate::SetLinkColour(const QColor& colour, bool underline) {
    SetForeColour(lblURL, colour);
    QFont f = lblURL->font();
    f.setUnderline(underline);
    lblURL->setFont(f);
}

bool frmUpdate::eventFilter(QObject* watched, QEvent* event) {
    // The label's colour before this event is the link's current state.
    const QColor now = lblURL->palette().color(QPalette::WindowText);
    if (watched == Picture1 || watched == lblURL) {
        switch (event->type()) {
            case QEvent::Enter:
                // Only an idle link lights up, so entering again while pressed keeps the pressed
                // colour.
                if (now == LinkIdle) SetLinkColour(LinkHover, true);
                break;
            case QEvent::Leave:
                // Leaving the label for the rest of the strip keeps the highlight.
                if (watched == Picture1) SetLinkColour(LinkIdle, false);
                break;
            default: break;
        }
    }
    if (watched == lblURL) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            if (now == LinkHover) SetLinkColour(LinkPressed, true);
            // The press is consumed, so the label gets no other handling of it.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            if (now == LinkPressed) SetLinkColour(LinkHover, true);
            // The page opens only when the button is released over the label: pressing on it and
            // dragging off cancels the click.
            if (lblURL->rect().contains(mouse->position().toPoint()) && services_.openUrl)
                services_.openUrl(lblURL->text().toStdString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kesp
