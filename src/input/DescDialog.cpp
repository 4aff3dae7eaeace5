/*
 * A modal dialog that edits a project's title, description, mining type, units and default flag.
 * The constructor fills the controls from LoadDescForm, and Form reads them back into a DescForm.
 * Finish stores that form once, or only logs that nothing changed when the dialog was not
 * accepted. OK and Next Form both go through Accept, which may ask before a unit switch, saves the
 * default mining type when asked, and then passes the Next Form choice to the requestNext hook.
 * Cancel, Escape and closing the window reach Finish through reject or closeEvent.
 */
#include "input/DescDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "widgets/FormHelpers.h"
#include "forms/help_topics.h"

namespace kesp {

namespace {

// Stored text uses CR LF, while the edit box uses bare LF: "a\r\nb" becomes "a\nb".
QString ToQt(const std::string& crlf) {
    QString t = QString::fromStdString(crlf);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Converts to LF first so that an existing CR LF is not doubled, then writes CR LF: both "a\nb"
// and "a\r\nb" give "a\r\nb".
std::string FromQt(const QString& t) {
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s.toStdString();
}

}  // namespace

DescDialog::DescDialog(Project& project, Settings& settings, Messages& messages, DescDialogHooks hooks, QWidget* parent)
    : QDialog(parent), project_(project), settings_(settings), messages_(messages), hooks_(std::move(hooks)) {
    setObjectName("frmKESPDesc");
    setWindowTitle("Project Description");
    setModal(true);

    auto* frameText = new QGroupBox("Title and description", this);
    Text1_ = new QLineEdit(frameText);
    Text1_->setObjectName("Text1");
    Text2_ = new QPlainTextEdit(frameText);
    Text2_->setObjectName("Text2");
    // Tab moves on to the next control; a tab character never enters the description.
    Text2_->setTabChangesFocus(true);
    // Tab keys that reach the box with modifiers are handled in eventFilter.
    Text2_->installEventFilter(this);
    auto* textLay = new QFormLayout(frameText);
    textLay->setLabelAlignment(Qt::AlignRight);
    textLay->addRow("Title", Text1_);
    textLay->addRow(Text2_);

    auto* frameType = new QGroupBox("Project Type", this);
    auto* opt0 = new QRadioButton("Development /  Room-and-Pillar", frameType);
    opt0->setObjectName("optMining_0");
    auto* opt1 = new QRadioButton("Longwall Gate", frameType);
    opt1->setObjectName("optMining_1");
    // Ids 0 and 1 are the header's Mining values; MiningClicked and Form read the choice by id.
    optMining_ = new QButtonGroup(this);
    optMining_->setObjectName("optMining");
    optMining_->addButton(opt0, 0);
    optMining_->addButton(opt1, 1);
    auto* typeLay = new QVBoxLayout(frameType);
    typeLay->addWidget(opt0);
    typeLay->addWidget(opt1);

    // Retreat mining and multiple seam are set in the parameter dialogs; the boxes carry the
    // header's flags through this dialog unseen.
    auto* frameOptions = new QGroupBox("Project Options", this);
    chkPillarRec_ = new QCheckBox("Retreat Mining", frameOptions);
    chkPillarRec_->setObjectName("chkPillarRec");
    chkMultiple_ = new QCheckBox("Multiple Seam", frameOptions);
    chkMultiple_->setObjectName("chkMultiple");
    auto* optLay = new QVBoxLayout(frameOptions);
    optLay->addWidget(chkPillarRec_);
    optLay->addWidget(chkMultiple_);
    frameOptions->hide();

    auto* frameUnits = new QGroupBox("Current units", this);
    auto* u0 = new QRadioButton("feet, lbs", frameUnits);
    u0->setObjectName("Option1_0");
    auto* u1 = new QRadioButton("meters, kN", frameUnits);
    u1->setObjectName("Option1_1");
    // Ids 0 and 1 are the unit values that Form stores in units.
    Option1_ = new QButtonGroup(this);
    Option1_->setObjectName("Option1");
    Option1_->addButton(u0, 0);
    Option1_->addButton(u1, 1);
    auto* unitLay = new QVBoxLayout(frameUnits);
    unitLay->addWidget(u0);
    unitLay->addWidget(u1);

    chkDefault_ = new QCheckBox("Set As Default", this);
    chkDefault_->setObjectName("chkDefault");

    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command3");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command2");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    auto* next = new QPushButton("Next Form", this);
    next->setObjectName("cmdNextForm");
    // Only OK is the default button, so Enter in the title accepts through OK, never through Next
    // Form.
    for (auto* b : {help, cancel, next}) b->setAutoDefault(false);

    auto* leftCol = new QVBoxLayout;
    leftCol->addWidget(frameType);
    leftCol->addWidget(frameUnits);
    leftCol->addWidget(frameOptions);
    auto* buttons = new QGridLayout;
    buttons->addWidget(help, 0, 0);
    buttons->addWidget(ok, 0, 1);
    buttons->addWidget(cancel, 1, 0);
    buttons->addWidget(next, 1, 1);
    auto* rightCol = new QVBoxLayout;
    rightCol->addWidget(chkDefault_);
    rightCol->addStretch(1);
    rightCol->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(leftCol);
    bottom->addStretch(1);
    bottom->addLayout(rightCol);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frameText, 1);
    lay->addLayout(bottom);
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_, help_context::ProjectDescription);
    CenterForm(*this);

    connect(optMining_, &QButtonGroup::idClicked, this, &DescDialog::MiningClicked);
    connect(Text2_, &QPlainTextEdit::textChanged, this, [this] {
        // A pasted tab becomes a blank, where the user sees it.
        if (Text2_->toPlainText().contains(QLatin1Char('\t'))) {
            // Replacing the whole text moves the cursor, so the caret is put back. A tab and a
            // blank have the same length, so the clip to the new length is only a guard.
            const int caret = Text2_->textCursor().position();
            QString blanks = Text2_->toPlainText();
            blanks.replace(QLatin1Char('\t'), QLatin1Char(' '));
            Text2_->setPlainText(blanks);  // runs this handler again for the length rule
            QTextCursor cursor = Text2_->textCursor();
            cursor.setPosition(std::min(caret, static_cast<int>(blanks.size())));
            Text2_->setTextCursor(cursor);
            return;
        }
        // A line break is stored as CR LF and counts as two characters.
        const QString t = Text2_->toPlainText();
        const auto limit = static_cast<qsizetype>(MaxDescriptionLength);
        // With a limit of 10, "abc\ndefgh" counts 9 + 1 = 10 and is kept whole.
        if (t.size() + t.count(QLatin1Char('\n')) <= limit) return;
        qsizetype used = 0;
        qsizetype keep = 0;
        // Keeps the longest start that fits, with a line break counting two. With a limit of 10,
        // "abcd\nefghij" counts 12, and the loop stops after "abcd\nefgh" (4 + 2 + 4 = 10), so
        // keep is 9.
        while (keep < t.size() && used + (t[keep] == QLatin1Char('\n') ? 2 : 1) <= limit)
            used += t[keep++] == QLatin1Char('\n') ? 2 : 1;
        // setPlainText runs this handler again, and it then finds the text within the limit.
        Text2_->setPlainText(t.left(keep));
        Text2_->moveCursor(QTextCursor::End);
    });
    connect(ok, &QPushButton::clicked, this, [this] { Accept(false); });
    connect(next, &QPushButton::clicked, this, [this] { Accept(true); });
    connect(cancel, &QPushButton::clicked, this, &DescDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        messages_.ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help",
                              mb::Exclamation, std::string("Help"));
    });

    // Load steps.
    messages_.SetMessageTitles(Messages::DescriptionContext);
    messages_.History().LogHistory("Editing Project Description");
    accepted_ = false;
    form_ = LoadDescForm(project_);
    // A header Mining outside 0..1 is reported with the range-error title.
    if (project_.proj.ProjHeader.Mining < 0 || project_.proj.ProjHeader.Mining > 1)
        messages_.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                              messages_.TitleRangeError);
    Text1_->setText(QString::fromStdString(form_.title));
    // The title selected as the focus would select it, from its end back to its beginning, so that
    // a title longer than the box opens at its beginning.
    Text1_->setSelection(static_cast<int>(Text1_->text().size()), -static_cast<int>(Text1_->text().size()));
    Text2_->setPlainText(ToQt(form_.description));
    // The project type is chosen (running its click) before the flags are set, so the stored
    // retreat flag of a longwall project is carried through, not cleared.
    optMining_->button(form_.mining)->setChecked(true);
    MiningClicked(form_.mining);
    chkPillarRec_->setChecked(form_.pillarRec == 1);
    chkMultiple_->setChecked(form_.multiSeam == 1);
    chkDefault_->setChecked(form_.setDefault == 1);
    chkMultiple_->setText(QString::fromStdString(MultipleSeamCaption(form_.mining)));
    Option1_->button(form_.units)->setChecked(true);
    // The loaded form may disable either unit choice.
    u0->setEnabled(form_.unitsEnabled[0]);
    u1->setEnabled(form_.unitsEnabled[1]);
}

// Longwall (id 1) clears and locks Retreat Mining, while the other type only unlocks it and keeps
// its checked state. Multiple Seam is enabled for both types, with a caption for the type.
void DescDialog::MiningClicked(int id) {
    if (id == 1) {
        chkPillarRec_->setChecked(false);
        chkPillarRec_->setEnabled(false);
    } else {
        chkPillarRec_->setEnabled(true);
    }
    chkMultiple_->setEnabled(true);
    chkMultiple_->setText(QString::fromStdString(MultipleSeamCaption(static_cast<std::int16_t>(id))));
}

// Starts from the loaded form, so fields without a control, such as unitsEnabled, pass through
// unchanged. Tabs become blanks, and CR LF is restored before LimitDescription. A checked id other
// than 1, including none (-1), reads as 0.
DescForm DescDialog::Form() const {
    DescForm f = form_;
    f.title = Text1_->text().toStdString();
    QString description = Text2_->toPlainText();
    description.replace(QLatin1Char('\t'), QLatin1Char(' '));
    f.description = LimitDescription(FromQt(description));
    f.mining = static_cast<std::int16_t>(optMining_->checkedId() == 1 ? 1 : 0);
    f.pillarRec = chkPillarRec_->isChecked() ? 1 : 0;
    f.multiSeam = chkMultiple_->isChecked() ? 1 : 0;
    f.setDefault = chkDefault_->isChecked() ? 1 : 0;
    f.units = static_cast<std::int16_t>(Option1_->checkedId() == 1 ? 1 : 0);
    return f;
}

void DescDialog::Accept(bool nextForm) {
    // Form() reads the current controls, so the check sees the user's entries.
    if (UnitSwitchNeedsQuestion(project_, settings_, Form())) {
        std::string title = messages_.MessageTitle;
        if (messages_.ShowMessage(UnitSwitchQuestion, mb::YesNo + mb::Question + mb::DefaultButton2, title) !=
            mb::AnsYes)
            return;  // the dialog stays open with the user's entries
    }
    // Set As Default saves only the mining type, through settings section 6, before the project is
    // stored.
    if (chkDefault_->isChecked()) {
        settings_.options.ProjectMining = static_cast<std::int16_t>(optMining_->checkedId() == 1 ? 1 : 0);
        if (hooks_.writeSettings) hooks_.writeSettings(6);
    }
    // accepted_ must be set before Finish, which otherwise only logs that nothing changed.
    accepted_ = true;
    Finish();
    QDialog::accept();
    // These hooks run after Finish, so the edit menu gets the header's Mining as Finish left it.
    if (hooks_.setEditMenu) hooks_.setEditMenu(project_.proj.ProjHeader.Mining);
    if (hooks_.requestNext) hooks_.requestNext(nextForm);
}

void DescDialog::Finish() {
    // finished_ stops a second run when Accept, reject or closeEvent reach here for the same
    // close.
    if (finished_) return;
    finished_ = true;
    if (!accepted_) {
        messages_.History().LogHistory("Project Description Not Modified");
        return;
    }
    StoreDescForm(project_, settings_, Form(), messages_.History(), hooks_.writeSettings);
}

void DescDialog::reject() {
    Finish();
    QDialog::reject();
}

bool DescDialog::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab move on too, as in the other boxes of the dialog.
    if (watched == Text2_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Backtab, or Tab with Shift, moves back; Tab with only Ctrl moves forward.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DescDialog::closeEvent(QCloseEvent* e) {
    Finish();
    QDialog::closeEvent(e);
}

}  // namespace kesp
