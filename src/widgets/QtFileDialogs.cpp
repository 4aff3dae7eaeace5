/*
 * Builds and runs the program's Open and Save As dialogs on QFileDialog. Show takes its owner from
 * Owner, which prefers the newest visible window pushed by a FileDialogOwner. It then mends the
 * side bar and fits the columns before applying the request's mode, filters, folder and file.
 * FitFileDialogTexts changes columns and side bar only for the dialog's life and puts them back on
 * finished. SharedFileDialogStateKeeper copies the toolkit's shared settings group when made and
 * rewrites it when destroyed, after the dialog has written its own. FileDialogOwner objects must
 * end in the reverse order of their making, since each pops the last entry.
 */
#include "widgets/QtFileDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QSettings>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "widgets/ShellServices.h"

namespace kesp {

namespace {
// Where the toolkit keeps the state its file dialogs share: its own organisation's settings, group
// "FileDialog".
const QString SharedOwner = QStringLiteral("QtProject");
const QString DialogGroup = QStringLiteral("FileDialog");
}  // namespace

// Reads the filter as alternating name and pattern parts; a trailing name with no pattern part is
// dropped. The name's own bracketed list is cut off and rebuilt from the patterns. Example: "KESP
// Files (*.KSP)|*.KSP" gives "KESP Files (*.KSP *.ksp)": the pattern, its upper-case form (already
// there, so skipped) and its lower-case form.
QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const int open = name.indexOf('(');
        if (open >= 0) name = name.left(open).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            // Becomes "*" so that names without an extension are matched too, and it gets no case
            // variants.
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            patterns << pattern;
            for (const QString& variant : {pattern.toUpper(), pattern.toLower()})
                if (!patterns.contains(variant)) patterns << variant;
        }
        out << QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
    }
    return out;
}

// An empty text gives an empty folder, and Show then leaves the dialog's folder as it is. A path
// that is not an existing folder, a missing file included, gives its parent: "C:/data/run.ksp"
// gives "C:/data".
QString StartFolder(const std::string& initialPath) {
    if (initialPath.empty()) return QString();
    const QFileInfo info(QString::fromStdString(initialPath));
    if (info.isDir()) return info.absoluteFilePath();
    return info.absolutePath();
}

namespace {

// Runs `shown` each time its window has been shown and laid out.
class ShownHook : public QObject {
public:
    ShownHook(QWidget& window, std::function<void()> shown) : QObject(&window), shown_(std::move(shown)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // Deferred to the event loop so that the splitter has its shown sizes when `shown_` runs;
        // returning false lets the dialog handle Show as usual.
        if (event->type() == QEvent::Show) QTimer::singleShot(0, this, shown_);
        return false;
    }

private:
    std::function<void()> shown_;
};

// The side bar as wide as its longest shortcut name, at most a third of the dialog's width; never
// narrower than it is. The width it had when it was widened, or -1.
int WidenSidebar(QSplitter& splitter, QAbstractItemView& sidebar) {
    // Only a visible side bar that is the splitter's first pane, with a second pane to take width
    // from, is changed.
    if (sidebar.isHidden() || splitter.indexOf(&sidebar) != 0 || splitter.count() < 2) return -1;
    QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Adds both frame edges and a scroll bar's width, so that a vertical scroll bar does not cover
    // names. Example: hint 150, frame 1, scroll bar 16 gives 168; with panes 120 and 480, wanted
    // is min(168, 200) = 168, sizes become 168 and 432, and 120 is returned.
    const int needed = sidebar.sizeHintForColumn(0) + 2 * sidebar.frameWidth() +
                       sidebar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &sidebar);
    const int wanted = std::min(needed, total / 3);
    const int had = sizes.value(0);
    if (had >= wanted) return -1;
    sizes[0] = wanted;
    sizes[1] = total - wanted;
    splitter.setSizes(sizes);
    return had;
}

}  // namespace

void FitFileDialogTexts(QFileDialog& dialog) {
    // The header's state is saved before the change and restored on finished, so that the state
    // written later holds the user's widths, not the fitted ones.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        const QByteArray found = header->saveState();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        QObject::connect(&dialog, &QDialog::finished, header, [header, found] { header->restoreState(found); });
    }
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* sidebar = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    if (!splitter || !sidebar) return;
    // Widened once the dialog is laid out (its width is known only then), and back to the width
    // it had when the dialog closes.
    auto widenedFrom = std::make_shared<int>(-1);
    // The hook is a child of the dialog and goes with it. Only the first widening is kept, so that
    // closing returns to the width the dialog started with, even if a later show widens it again.
    new ShownHook(dialog, [splitter, sidebar, widenedFrom] {
        const int had = WidenSidebar(*splitter, *sidebar);
        if (*widenedFrom < 0) *widenedFrom = had;
    });
    // Hands the width back to the second pane, so the total is unchanged. Example: 168 and 432
    // with 120 kept become 120 and 480.
    QObject::connect(&dialog, &QDialog::finished, splitter, [splitter, widenedFrom] {
        QList<int> sizes = splitter->sizes();
        if (*widenedFrom < 0 || sizes.size() < 2) return;
        sizes[1] += sizes[0] - *widenedFrom;
        sizes[0] = *widenedFrom;
        splitter->setSizes(sizes);
    });
}

void MendFileDialogSidebar(QFileDialog& dialog) {
    if (dialog.sidebarUrls().isEmpty())
        dialog.setSidebarUrls({QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())});
}

// Records whether the settings file and the group existed and copies every key of the group, so
// that the destructor can bring back exactly that state.
SharedFileDialogStateKeeper::SharedFileDialogStateKeeper(QFileDialog& dialog) : QObject(&dialog) {
    QSettings shared(QSettings::UserScope, SharedOwner);
    fileExisted_ = QFileInfo::exists(shared.fileName());
    existed_ = shared.childGroups().contains(DialogGroup);
    shared.beginGroup(DialogGroup);
    for (const QString& key : shared.allKeys()) values_[key] = shared.value(key);
}

// The dialog, destroyed before its children, has written its state by now.
SharedFileDialogStateKeeper::~SharedFileDialogStateKeeper() {
    // The whole group is removed first, so keys the dialog added go as well. Old values are
    // written back only when the group existed before.
    QSettings shared(QSettings::UserScope, SharedOwner);
    shared.remove(DialogGroup);
    if (existed_) {
        shared.beginGroup(DialogGroup);
        for (const auto& [key, value] : values_) shared.setValue(key, value);
        shared.endGroup();
    }
    shared.sync();
    // A file the dialog made and that now holds nothing goes again.
    if (!fileExisted_ && shared.allKeys().isEmpty()) QFile::remove(shared.fileName());
}

// Newest owner first. A destroyed window reads as null through QPointer and is skipped, as is a
// hidden one; with none left, the window in use under the main window is the owner.
QWidget* QtFileDialogService::Owner() const {
    for (auto it = owners_.rbegin(); it != owners_.rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return WindowInUse(parent_);
}

// A service of another type casts to null, and then neither constructor nor destructor touches any
// list.
FileDialogOwner::FileDialogOwner(FileDialogService* files, QWidget* window)
    : service_(dynamic_cast<QtFileDialogService*>(files)) {
    if (service_) service_->owners_.emplace_back(window);
}

FileDialogOwner::~FileDialogOwner() {
    // Pops the last entry whatever window it names, so nested owners must end innermost first.
    if (service_ && !service_->owners_.empty()) service_->owners_.pop_back();
}

std::optional<std::string> QtFileDialogService::Show(const Request& r) {
    // Made on the heap: an owner closed while the dialog runs takes the dialog with it.
    const QPointer<QFileDialog> dialog = new QFileDialog(Owner());
    // The QPointer is null if the owner destroyed the dialog during exec; the guard then deletes
    // null, which does nothing.
    const auto drop = qScopeGuard([&dialog] { delete dialog.data(); });
    MendFileDialogSidebar(*dialog);
    FitFileDialogTexts(*dialog);
    if (!r.title.empty()) dialog->setWindowTitle(QString::fromStdString(r.title));
    const bool save = r.mode == SaveAs;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !r.confirmOverwrite) dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtNameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // filterIndex counts from 1. Example: 2 selects filters[1]. 0 or an index past the end
        // leaves the toolkit's own choice, the first filter.
        const int index = r.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog->selectNameFilter(filters[index]);
    }
    if (!r.defaultExtension.empty()) dialog->setDefaultSuffix(QString::fromStdString(r.defaultExtension));
    const QString folder = StartFolder(r.initialPath);
    if (!folder.isEmpty()) dialog->setDirectory(folder);
    if (!r.fileName.empty()) dialog->selectFile(QString::fromStdString(r.fileName));
    // Checked after exec because the dialog may have been destroyed while it ran.
    if (dialog->exec() != QDialog::Accepted || !dialog) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // Only the first chosen file counts, with the platform's separators, such as backslashes on
    // Windows.
    return QDir::toNativeSeparators(chosen.first()).toStdString();
}

}  // namespace kesp
