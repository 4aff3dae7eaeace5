// "Program Updates": how old the running version is, a check of the update folder, the download
// of a newer version's setup file and its installation. Every transfer runs in the background
// with the window's buttons disabled; the setup file is kept only when it matches the signed
// version file, and installing closes the program the normal way (the main window's save
// question) before the file is handed to the desktop. The program never runs the file itself.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "forms/update_check.h"
#include "tools/UpdateTransfer.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kesp {

struct Settings;
class Messages;

// What the update window asks of the rest of the program.
struct UpdateWindowServices {
    std::string exeName = "KESP";  // the caption's program name
    // Writes a section of the settings file (2: [Settings]).
    std::function<void(int section)> writeSettings;
    // Closes the program through the main window's own close (its save question, its children's
    // questions); true when it closed.
    std::function<bool()> closeProgram;
    // Hands a file to the desktop's default program for it; false when none could be started.
    std::function<bool(const std::string& path)> openFile;
    // Opens a web address in the browser.
    std::function<void(const std::string& url)> openUrl;
    // Today's date; the system's while empty.
    std::function<QDate()> today;
};

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    frmUpdate(Settings& settings, Messages& messages, const UpdateServerConfig& config, UpdateWindowServices services,
              QWidget* parent = nullptr);
    ~frmUpdate() override;

    // The automatic mode of the start-up check: after the user has accepted a new version there,
    // the check runs, a newer signed version downloads without asking and then installs.
    void StartAutomatic();
    bool AutoUpdateMode() const { return autoMode_; }
    bool TransferRunning() const { return transfer_.Busy(); }
    // The setup file's name once a check has found one ("" before).
    const std::string& SetupFileName() const { return setupFileName_; }

    void cmdCheck_Click();
    void cmdDownUpdate_Click();
    void cmdInstall_Click();

    // Controls, by their names.
    QLabel* lblUpdate = nullptr;
    QLabel* lblInfo = nullptr;
    QCheckBox* chkShow = nullptr;
    QPushButton* cmdCheck = nullptr;
    QLabel* lblLastVer = nullptr;
    QPushButton* cmdDownUpdate = nullptr;
    QPushButton* cmdInstall = nullptr;
    QLabel* Label2 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* lblURL = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblbytes = nullptr;
    QPushButton* Command1 = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LoadTexts();
    void VersionFileFetched(bool ok, const QByteArray& body, const QString& failure);
    void ParseVersionFile(const QByteArray& body);
    void StartDownload();
    void SetupDownloaded(bool ok, const QString& path, const QString& failure);
    // Enables the buttons for the window's state; all are disabled while a transfer runs.
    void RefreshButtons();
    void SetLinkColour(const QColor& colour, bool underline);
    int Ask(const std::string& prompt, int buttons);   // a box shown directly, with no history line
    int Tell(const std::string& prompt, int buttons);  // a box through the message service
    std::string SetupPath() const;

    Settings& settings_;
    Messages& messages_;
    UpdateWindowServices services_;
    UpdateTransfer transfer_;
    std::optional<SetupFileInfo> setup_;  // the newer version's signed setup file
    std::string setupFileName_;
    bool autoMode_ = false;
    bool downloaded_ = false;  // the setup file has been downloaded and checked
    bool closed_ = false;
};

}  // namespace kesp
