/*
 * Shows the conversion choices in two radio groups, runs the conversion through the given
 * callback, and writes the "File options" choice back into the caller's loadOption. The
 * constructor enables only the unit targets that ConversionChoiceFor allows for the project and
 * checks its target. Convert reads the checked unit id, converts and accepts. done and the
 * destructor both store the file option, guarded by finished_, so it is written once whether the
 * dialog ends through done or is destroyed without it.
 */
#include "shell/FileConversionDialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <array>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/records.h"
#include "forms/file_conversion.h"
#include "forms/results_logic.h"
#include "widgets/FormHelpers.h"
#include "forms/help_topics.h"

namespace kesp {

namespace {

// Makes two radio buttons in a vertical layout inside frame, with ids 0 and 1 in caption order.
// The group itself belongs to owner. Those ids are what checkedId and button(i) use later.
QButtonGroup* Group(QWidget* frame, QObject* owner, const char* name, const std::array<const char*, 2>& captions) {
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(captions[static_cast<std::size_t>(i)], frame);
        // For example, the second button of Option1 is named "Option1_1".
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return group;
}

}  // namespace

FileConversionDialog::FileConversionDialog(const Project& project, Messages& messages, std::int16_t& loadOption,
                                           std::function<bool(std::int16_t)> convert, QWidget* parent)
    : QDialog(parent), messages_(messages), convert_(std::move(convert)), loadOption_(loadOption) {
    setObjectName("frmConvert");
    setWindowTitle("File Conversion Utility");
    InstallHelpKey(*this, messages_, help_context::FileConversion);
    setModal(true);

    auto* units = new QGroupBox("Units", this);
    Option1_ = Group(units, this, "Option1", {"feet, psi, pcf", "meters, MPa, kN/m3"});
    auto* files = new QGroupBox("File options", this);
    Option2_ = Group(files, this, "Option2", {"Load converted project ", "Keep original project"});

    auto* cmdConvert = new QPushButton("Convert", this);
    cmdConvert->setObjectName("Command2");
    cmdConvert->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    cancel->setAutoDefault(false);
    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command3");
    help->setAutoDefault(false);
    connect(cmdConvert, &QPushButton::clicked, this, [this] { Convert(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });

    auto* frames = new QHBoxLayout;
    frames->addWidget(units);
    frames->addWidget(files);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdConvert);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch(1);
    frames->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    MakeFixedDialog(*this);

    // Load.
    messages_.SetMessageTitles(0);
    messages_.History().LogHistory("Loading File Conversion Form");
    const ConversionChoice choice = ConversionChoiceFor(project.Units);
    // Each unit button is enabled or disabled by its own flag in choice.enabled.
    for (int i = 0; i < 2; ++i) Option1_->button(i)->setEnabled(choice.enabled[i]);
    // The target system is preselected, and Convert reads it back through checkedId.
    Option1_->button(choice.target)->setChecked(true);
    // A loadOption other than 0 or 1 has no button and leaves both file options unchecked.
    // checkedId is then -1, which the max(0, …) below stores as 0.
    if (QAbstractButton* b = Option2_->button(loadOption_)) b->setChecked(true);
    // "Keep original project" cannot be picked, but it still shows checked when loadOption is 1.
    Option2_->button(1)->setEnabled(false);
    CenterForm(*this);
}

FileConversionDialog::~FileConversionDialog() {
    // This covers destruction without done. With nothing checked, -1 is stored as 0.
    if (!finished_) loadOption_ = static_cast<std::int16_t>(std::max(0, Option2_->checkedId()));
}

bool FileConversionDialog::Convert() {
    // Id 0 is feet, psi, pcf and id 1 is meters, MPa, kN/m3, following the caption order.
    const auto target = static_cast<std::int16_t>(Option1_->checkedId());
    const bool converted = ConvertProject(convert_, target, messages_);
    // The dialog closes after Convert even when nothing was converted.
    accept();
    return converted;
}

void FileConversionDialog::done(int r) {
    if (!finished_) {
        // Setting the flag first stops the destructor from writing the option a second time.
        finished_ = true;
        loadOption_ = static_cast<std::int16_t>(std::max(0, Option2_->checkedId()));
    }
    QDialog::done(r);
}

}  // namespace kesp
