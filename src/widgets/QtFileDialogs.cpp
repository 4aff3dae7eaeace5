#include "widgets/QtFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>
#include <QUrl>

namespace kesp {

namespace {
// Where the toolkit keeps the state its file dialogs share: its own organisation's settings, group
// "FileDialog".
const QString SharedOwner = QStringLiteral("QtProject");
const QString DialogGroup = QStringLiteral("FileDialog");
}  // namespace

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

QString StartFolder(const std::string& initialPath) {
    if (initialPath.empty()) return QString();
    const QFileInfo info(QString::fromStdString(initialPath));
    if (info.isDir()) return info.absoluteFilePath();
    return info.absolutePath();
}

void FitFileDialogColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    const QByteArray found = header->saveState();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    QObject::connect(&dialog, &QDialog::finished, header, [header, found] { header->restoreState(found); });
}

void MendFileDialogSidebar(QFileDialog& dialog) {
    if (dialog.sidebarUrls().isEmpty())
        dialog.setSidebarUrls({QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())});
}

SharedFileDialogStateKeeper::SharedFileDialogStateKeeper(QFileDialog& dialog) : QObject(&dialog) {
    QSettings shared(QSettings::UserScope, SharedOwner);
    fileExisted_ = QFileInfo::exists(shared.fileName());
    existed_ = shared.childGroups().contains(DialogGroup);
    shared.beginGroup(DialogGroup);
    for (const QString& key : shared.allKeys()) values_[key] = shared.value(key);
}

// The dialog, destroyed before its children, has written its state by now.
SharedFileDialogStateKeeper::~SharedFileDialogStateKeeper() {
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

std::optional<std::string> QtFileDialogService::Show(const Request& r) {
    QFileDialog dialog(parent_);
    MendFileDialogSidebar(dialog);
    FitFileDialogColumns(dialog);
    if (!r.title.empty()) dialog.setWindowTitle(QString::fromStdString(r.title));
    const bool save = r.mode == SaveAs;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !r.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtNameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = r.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (!r.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
    const QString folder = StartFolder(r.initialPath);
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen.first()).toStdString();
}

}  // namespace kesp
