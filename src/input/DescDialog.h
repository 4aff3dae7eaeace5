// The project description dialog.
#pragma once

#include <QDialog>
#include <functional>

#include "forms/desc_logic.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kesp {

struct Project;
struct Settings;
class Messages;

// What the dialog asks of the main window.
struct DescDialogHooks {
    std::function<void(int)> writeSettings;          // one settings section
    std::function<void(std::int16_t)> setEditMenu;   // offer the parameter dialog of this type
    std::function<void(bool openParm)> requestNext;  // OK: false; Next Form: true
};

class DescDialog : public QDialog {
    Q_OBJECT
public:
    DescDialog(Project& project, Settings& settings, Messages& messages, DescDialogHooks hooks,
               QWidget* parent = nullptr);

    void Accept(bool nextForm);  // OK and Next Form
    DescForm Form() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MiningClicked(int id);
    void Finish();

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    DescDialogHooks hooks_;
    bool accepted_ = false;
    bool finished_ = false;
    DescForm form_;

    QLineEdit* Text1_ = nullptr;
    QPlainTextEdit* Text2_ = nullptr;
    QButtonGroup* optMining_ = nullptr;
    QButtonGroup* Option1_ = nullptr;
    QCheckBox* chkPillarRec_ = nullptr;
    QCheckBox* chkMultiple_ = nullptr;
    QCheckBox* chkDefault_ = nullptr;
};

}  // namespace kesp
