// Shared pieces of the window tests: the application object, a message recorder and
// a PNG snapshot of a window.
#pragma once

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"

namespace kesp::testing {

// The toolkit's user settings of the tests (among them the state its file dialogs share): in the
// build, never in the user's own configuration.
inline QString TestConfigHome() { return QStringLiteral(KESP_TEST_OUTPUT_DIR "/config"); }

inline QApplication& GuiApp() {
    static int argc = 1;
    static char arg0[] = "kesp-tests";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, TestConfigHome());
        new QApplication(argc, argv);
    }
    return *static_cast<QApplication*>(QApplication::instance());
}

struct RecordedMessage {
    std::string prompt;
    int buttons;
    std::string title;
};

// Records every box (and tells `onShow`, when set) and answers from `answers` in turn; once they
// have run out, with Unscripted().
class RecordingBox : public MessageBoxService {
public:
    using Shown = RecordedMessage;
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        shown.push_back({prompt, buttons, title});
        if (onShow) onShow(shown.back());
        if (answers.empty()) return Unscripted(buttons);
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<RecordedMessage> shown;
    std::vector<int> answers;
    std::function<void(const Shown&)> onShow;

protected:
    virtual int Unscripted(int /*buttons*/) const { return mb::AnsOK; }
};

// The application object first, then one program's state with a recording message box.
struct WindowState {
    struct AppFirst {
        AppFirst() { GuiApp(); }
    } appFirst;
    Settings settings;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    Project project;

    bool HistoryHas(const std::string& line) const { return history.Text().find(line) != std::string::npos; }
};

inline void SaveSnapshot(QWidget& w, const QString& name) {
    QDir().mkpath(KESP_TEST_OUTPUT_DIR);
    w.grab().save(QString(KESP_TEST_OUTPUT_DIR) + "/" + name + ".png");
}

}  // namespace kesp::testing
