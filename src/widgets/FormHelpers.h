// Helpers every window uses: option groups, the numeric key filter, whole-text selection on
// focus, centring, the caption rule, the history font and the screenshot command.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>
#include <QValidator>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace kesp {

class Messages;
struct AppSettings;
struct Project;

// An option-button group over QButtonGroup: the members keep the indexes they were added with,
// and `clicked` fires for a user click and for every SetArrayIndex, even when the member was
// already chosen (as setting an option from a program step does).
class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject* parent = nullptr);

    void AddButton(QAbstractButton* button, int index);
    QButtonGroup& Group() { return group_; }
    const QButtonGroup& Group() const { return group_; }
    int LowestIndex() const;
    int HighestIndex() const;

signals:
    void clicked(int index);

private:
    friend void SetArrayIndex(OptionGroup& group, int index, Messages& messages);
    QButtonGroup group_;
};

// The index of the chosen member; the highest when several are, the lowest index when none is.
int GetArrayIndex(const OptionGroup& group);
// Un-chooses every member, chooses the member at the index and fires its click. An index outside
// the group shows "Internal Error: SetArrayIndex. Check input/form data." and leaves every member
// un-chosen.
void SetArrayIndex(OptionGroup& group, int index, Messages& messages);

// The numeric key filter as a validator of a line edit: a typed character is taken as appended
// to the text the box held and passes when that is a number, or when it is "."; deleting always
// passes; pasted text must be a number.
class NumericKeyValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumericKeyValidator(QLineEdit* box);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* box_;
    QString before_;
};
// Installs the numeric key filter on a text box.
void InstallNumericKeyFilter(QLineEdit* box);

// Selects the whole text of the focused text box; any other control is left alone.
void SelectAllOnFocus();
// Makes a text box select its whole text each time it receives the focus.
void InstallSelectAllOnFocus(QLineEdit* box);

// Centres a window on the screen's available area, with its final size and frame: a hidden window
// when it is next shown (see PlaceWindow); one larger than the area goes to its top or left edge.
void CenterForm(QWidget& window);

// Caption of a window: its tag, ": " and the project's file name, "*" while modified.
void UpdateCaption(QWidget& window, const QString& tag, const Project& project);

// A font by its Windows name ("Arial", "Courier New", "MS Sans Serif"): the installed font of that
// name, else an installed font of the same kind (sans serif, serif or fixed pitch).
QFont InstalledFont(const QString& name);

// Gives the history box the history font of the settings (a Windows name maps as InstalledFont
// does); a font that is neither installed nor a known Windows font, or a size that is not positive, shows "Invalid font selection:" and the font name and changes nothing.
void ApplyHistoryFont(QPlainTextEdit& box, const AppSettings& settings, Messages& messages);

// A dialog with a fixed border: close box, no minimise or maximise button, not resizable: the size
// of its layout, or `size` (no smaller than its contents need) when one is given; minimising it is
// refused (RefuseMinimise). Every window whose border is fixed is made so here, so that the
// window manager is told the same everywhere.
void MakeFixedDialog(QWidget& window, QSize size = QSize());
// A window without a minimise button under a window manager that gives every dialog one anyway:
// minimised, it comes back at once, unless its owner was minimised with it. A modal dialog thus
// never hides while it keeps the rest of the program disabled.
void RefuseMinimise(QWidget& window);

// F1 in the window shows the help of the focused control, else of its nearest container with a
// help topic (property "HelpContextID"), else of its nearest owner with one, through the help of
// `messages`; while the program has no help to show, a hint naming the window's caption and the
// topic. A topic other than 0 becomes the window's own "HelpContextID". The key is a shortcut of
// the window named HelpKeyName. Every window of the program has it, or F1 of its own (the main
// window's Help Contents, the help window's page), or is a window of the toolkit that F1 finds
// through ForwardHelpKeyToOwners.
void InstallHelpKey(QWidget& window, Messages& messages, int topic = 0);
inline constexpr const char* HelpKeyName = "HelpKey";
// The help topic F1 opens for the window's focused control (0 when none is set). While the focus is
// in another window (a message box or file dialog the window asked for), the control that had the
// focus in the window counts.
int FocusedHelpTopic(const QWidget& window);
// F1 in the tabs (their bar and pages) opens the topic of the tab in view: `topics[i]` for tab i,
// the topic of the window where it has none; from now on, the tab in view now included.
void FollowTabHelpTopics(QTabWidget& tabs, std::vector<int> topics);
// From now on, F1 in a window without F1 of its own (a message box, a file, print, colour, font or
// progress dialog) does what F1 does in its nearest owner that has it. Once for the application;
// InstallHelpKey and the main window call it.
void ForwardHelpKeyToOwners();
// Esc closes the window (as its close box does) whichever of its controls has the focus, also
// its menu bar after a menu was opened and closed.
void CloseOnEscape(QWidget& window);

// Gives the focus to the window's first control that takes it from the Tab key (tab bars
// aside); false when it has none.
bool FocusFirstControl(QWidget& window);

// Copies a picture of the window (the active window when null) to the clipboard and says so.
void CopyScreenshot(Messages& messages, QWidget* window = nullptr);

}  // namespace kesp
