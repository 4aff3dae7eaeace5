// The Open and Save As dialogs of the project files, on QFileDialog.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "core/filecommands.h"

class QWidget;

namespace kesp {

class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> Show(const Request& request) override;

private:
    QWidget* parent_;
};

// The filter text "Name (*.EXT)|*.EXT|..." as Qt name filters; a pattern of one extension also
// matches that extension in lower and upper case ("KESP Files (*.KSP *.ksp)").
QStringList QtNameFilters(const std::string& filter);
// The folder a dialog starts in for a remembered text: the folder itself, or the folder of a file.
QString StartFolder(const std::string& initialPath);

}  // namespace kesp
