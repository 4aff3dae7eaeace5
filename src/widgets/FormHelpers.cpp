#include "widgets/FormHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/font_match.h"
#include "forms/form_text.h"
#include "widgets/ReportPrinter.h"
#include "widgets/ShellServices.h"
#include "widgets/WindowPlacement.h"

namespace kesp {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &OptionGroup::clicked);
}

void OptionGroup::AddButton(QAbstractButton* button, int index) {
    button->setCheckable(true);
    group_.addButton(button, index);
}

int OptionGroup::LowestIndex() const {
    int low = 0;
    bool first = true;
    for (auto* b : group_.buttons()) {
        const int id = group_.id(b);
        if (first || id < low) low = id;
        first = false;
    }
    return low;
}

int OptionGroup::HighestIndex() const {
    int high = 0;
    bool first = true;
    for (auto* b : group_.buttons()) {
        const int id = group_.id(b);
        if (first || id > high) high = id;
        first = false;
    }
    return high;
}

int GetArrayIndex(const OptionGroup& group) {
    int chosen = group.LowestIndex();
    bool found = false;
    for (auto* b : group.Group().buttons()) {
        if (!b->isChecked()) continue;
        const int id = group.Group().id(b);
        if (!found || id > chosen) chosen = id;
        found = true;
    }
    return chosen;
}

void SetArrayIndex(OptionGroup& group, int index, Messages& messages) {
    QAbstractButton* target = group.group_.button(index);
    if (group.group_.buttons().isEmpty() || index < group.LowestIndex() || index > group.HighestIndex() ||
        target == nullptr) {
        messages.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                             messages.TitleRangeError);
        target = nullptr;
    }
    const bool exclusive = group.group_.exclusive();
    group.group_.setExclusive(false);
    for (auto* b : group.group_.buttons()) b->setChecked(false);
    group.group_.setExclusive(exclusive);
    if (!target) return;
    target->setChecked(true);
    emit group.clicked(index);
}

NumericKeyValidator::NumericKeyValidator(QLineEdit* box) : QValidator(box), box_(box) {
    // The line edit changes its text before it asks the validator, so the text as it stood
    // before the key is kept here.
    before_ = box->text();
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = t; });
}

QValidator::State NumericKeyValidator::validate(QString& input, int& /*pos*/) const {
    const QString before = before_;
    if (input == before) return Acceptable;
    // What changed: the text between the common beginning and the common end. A typed key
    // replaces any selected text, so the key is what was put in, whatever was taken out.
    const int shorter = static_cast<int>(std::min(input.size(), before.size()));
    int head = 0;
    while (head < shorter && before[head] == input[head]) ++head;
    int tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == input[input.size() - 1 - tail]) ++tail;
    const QString added = input.mid(head, input.size() - head - tail);
    if (added.isEmpty()) return Acceptable;  // a deletion
    if (added.size() == 1) {
        // One typed character: judge the box's text as it stood with the key appended.
        const QChar c = added[0];
        if (c.unicode() > 255) return Invalid;
        std::int16_t code = static_cast<std::int16_t>(c.unicode());
        // Codes 37 to 40 are the arrow keys of the rule; as typed characters they are not numbers.
        if (code >= 37 && code <= 40) return Invalid;
        return FilterNumericKey(code, before.toStdString()) ? Acceptable : Invalid;
    }
    return IsNumericText(input.toStdString()) ? Acceptable : Invalid;
}

void InstallNumericKeyFilter(QLineEdit* box) { box->setValidator(new NumericKeyValidator(box)); }

void SelectAllOnFocus() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box->selectAll();
}

namespace {
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                box->selectAll();
                // A mouse click that gave the focus would clear the selection again afterwards.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) box->selectAll();
                });
            }
        }
        return false;
    }
};
}  // namespace

void InstallSelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

void CenterForm(QWidget& window) { CenterOnOwner(window, nullptr); }

void UpdateCaption(QWidget& window, const QString& tag, const Project& project) {
    window.setWindowTitle(QString::fromStdString(CaptionText(tag.toStdString(), project.FileName, project.Saved)));
}

QFont InstalledFont(const QString& name) {
    const std::string wanted = name.toStdString();
    const std::string family = InstalledFontFor(wanted, SystemFontFamilies());
    QFont font(family.empty() ? name : QString::fromStdString(family));
    switch (KindOfFontName(wanted).value_or(FontKind::Sans)) {
        case FontKind::Fixed: font.setStyleHint(QFont::TypeWriter); break;
        case FontKind::Serif: font.setStyleHint(QFont::Serif); break;
        case FontKind::Sans: font.setStyleHint(QFont::SansSerif); break;
    }
    return font;
}

void ApplyHistoryFont(QPlainTextEdit& box, const AppSettings& settings, Messages& messages) {
    // A Windows name stands for an installed font of its kind.
    const std::string family = InstalledFontFor(settings.DisplayFontName, SystemFontFamilies());
    if (family.empty() || settings.DisplayFontSize <= 0) {
        messages.ShowMessage("Invalid font selection:" + settings.DisplayFontName, mb::OKOnly, messages.TitleError);
        return;
    }
    QFont font = InstalledFont(QString::fromStdString(family));
    font.setPointSizeF(settings.DisplayFontSize);
    font.setBold(settings.DisplayFontBold != 0);
    font.setItalic(settings.DisplayFontItalic != 0);
    box.setFont(font);
}

void CopyScreenshot(Messages& messages, QWidget* window) {
    QWidget* target = window ? window : QApplication::activeWindow();
    if (target) QApplication::clipboard()->setPixmap(target->grab());
    messages.ShowMessage("Screenshot of dialog copied to clipboard", mb::OKOnly, messages.MessageTitle);
}

namespace {
// Brings its window back from the minimised state the moment a window manager puts it there,
// unless the window's owner went with it.
class MinimiseRefuser : public QObject {
public:
    explicit MinimiseRefuser(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange && window_.isMinimized())
            QTimer::singleShot(0, this, [this] { Restore(); });
        return false;
    }

private:
    void Restore() {
        const QWidget* owner = window_.parentWidget() ? window_.parentWidget()->window() : nullptr;
        if (!window_.isMinimized() || (owner && owner->isMinimized())) return;
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.show();
        window_.raise();
        window_.activateWindow();
    }

    QWidget& window_;
};
}  // namespace

void RefuseMinimise(QWidget& window) { new MinimiseRefuser(window); }

void MakeFixedDialog(QWidget& window, QSize size) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    if (size.isValid()) window.setFixedSize(size.expandedTo(window.minimumSizeHint()));
    else if (QLayout* layout = window.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    if (auto* dialog = qobject_cast<QDialog*>(&window)) dialog->setSizeGripEnabled(false);
    RefuseMinimise(window);
}

namespace {

// The window that owns `window` (a dialog's parent window), or null for a window of its own.
const QWidget* OwnerOf(const QWidget& window) {
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

// The window an object belongs to: that of its nearest widget.
const QWidget* WindowOf(const QObject* o) {
    for (; o; o = o->parent())
        if (const auto* w = qobject_cast<const QWidget*>(o)) return w->window();
    return nullptr;
}

QShortcut* HelpKeyOf(const QWidget& window) {
    auto* key = window.findChild<QShortcut*>(HelpKeyName, Qt::FindDirectChildrenOnly);
    return key && key->isEnabled() ? key : nullptr;
}

// An action of the window with F1 as its shortcut (the main window's Help Contents).
QAction* HelpActionOf(const QWidget& window) {
    for (QAction* a : window.findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(QKeySequence(Qt::Key_F1)) && WindowOf(a) == &window) return a;
    return nullptr;
}

// F1 in a window without a help key of its own (a message box, or a file, print, colour, font or
// progress dialog of the toolkit) does what F1 does in the nearest of its owners that has one.
// The key reaches a window's controls only when no shortcut of the window took it.
class OwnersHelpKey : public QObject {
public:
    explicit OwnersHelpKey(QCoreApplication& app) : QObject(&app) {
        setObjectName("OwnersHelpKey");
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const QWidget* window = widget->window();
        if (HelpKeyOf(*window) || HelpActionOf(*window)) return false;
        for (const QWidget* owner = OwnerOf(*window); owner; owner = OwnerOf(*owner)) {
            if (QShortcut* k = HelpKeyOf(*owner)) {
                emit k->activated();
                return true;
            }
            if (QAction* a = HelpActionOf(*owner)) {
                a->trigger();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

int FocusedHelpTopic(const QWidget& window) {
    const QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != &window) w = window.focusWidget();
    if (!w || w->window() != &window) w = &window;
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int topic = w->property("HelpContextID").toInt();
        if (topic != 0) return topic;
        if (w == &window) break;
    }
    // A window without a topic of its own opens its owner's.
    for (const QWidget* owner = OwnerOf(window); owner; owner = OwnerOf(*owner))
        if (const int topic = owner->property("HelpContextID").toInt(); topic != 0) return topic;
    return 0;
}

void FollowTabHelpTopics(QTabWidget& tabs, std::vector<int> topics) {
    const auto follow = [&tabs, topics = std::move(topics)](int index) {
        const int topic =
            index >= 0 && index < static_cast<int>(topics.size()) ? topics[static_cast<std::size_t>(index)] : 0;
        tabs.setProperty("HelpContextID", topic != 0 ? QVariant(topic) : QVariant());
    };
    follow(tabs.currentIndex());
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, follow);
}

void ForwardHelpKeyToOwners() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>("OwnersHelpKey", Qt::FindDirectChildrenOnly)) return;
    new OwnersHelpKey(*app);
}

void InstallHelpKey(QWidget& window, Messages& messages, int topic) {
    if (topic != 0) window.setProperty("HelpContextID", topic);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName(HelpKeyName);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [&window, &messages] {
        if (messages.ShowHelp(FocusedHelpTopic(window))) return;
        MessageOwner owner(messages, &window);
        messages.ShowMessage(HelpNotInstalledText(window.windowTitle().toStdString(), FocusedHelpTopic(window)),
                             mb::Information, std::string("Help"));
    });
    ForwardHelpKeyToOwners();
}

namespace {

// A menu closed with Esc leaves its menu bar holding the keyboard (on some desktops without any
// highlight), and the bar takes the next Esc for itself: the user would press Esc twice more to
// close the window. This filter, on the window and on each of its menu bars, closes the window
// on an Esc that reaches a menu bar while no menu is open.
class MenuBarEscape : public QObject {
public:
    explicit MenuBarEscape(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        for (QMenuBar* bar : window.findChildren<QMenuBar*>()) Watch(bar);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            // A menu bar made after the window (a main window makes its own when first asked).
            if (event->type() == QEvent::ChildPolished)
                if (auto* bar = qobject_cast<QMenuBar*>(static_cast<QChildEvent*>(event)->child())) Watch(bar);
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || QApplication::activePopupWidget())
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // deliver it as a key press, which closes the window below
            return true;
        }
        window_.close();
        return true;
    }

private:
    // Installing the filter again on a bar it watches already leaves it installed once.
    void Watch(QMenuBar* bar) {
        if (bar->window() == &window_) bar->installEventFilter(this);
    }

    QWidget& window_;
};

}  // namespace

void CloseOnEscape(QWidget& window) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    key->setObjectName("EscapeKey");
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [&window] { window.close(); });
    new MenuBarEscape(window);
}

bool FocusFirstControl(QWidget& window) {
    // In a window with tabs, the first control is that of the tab in front.
    QWidget* within = &window;
    if (auto* tabs = window.findChild<QTabWidget*>(); tabs && tabs->currentWidget()) within = tabs->currentWidget();
    for (QWidget* scope : {within, &window}) {
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
            if (w->window() != &window || qobject_cast<QTabBar*>(w) || qobject_cast<QTabWidget*>(w)) continue;
            if (scope != &window && !scope->isAncestorOf(w)) continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) {
                w->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return false;
}

}  // namespace kesp
