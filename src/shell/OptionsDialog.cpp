/*
 * Implements the options dialog as four tabs of check boxes, radio groups and text boxes. Each
 * check box and radio group is bound to a `ProgramOptions` member through a pointer-to-member and
 * stored in `checks_` or `groups_`, so `Show` fills every bound control from a loaded form and
 * `Form` reads them all back the same way. The constructor builds the tabs, loads the form from
 * `settings_.options` and shows it. OK goes through `AcceptOptions`, which validates the form.
 * Every way out (done, close, destructor) leads to `Finish`, which runs once and passes the form
 * with the `accepted_` flag to `CloseOptionsForm`. Hidden batch tools run a CSV batch or a
 * workbook import through `hooks_.batch`, and `batchBusy_` refuses a second start while one runs.
 */
#include "shell/OptionsDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/pathutil.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "forms/desc_logic.h"
#include "forms/help_topics.h"
#include "forms/results_logic.h"
#include "forms/roof_rock_table.h"
#include "widgets/FormHelpers.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// The steps of the workbook import's progress bar.
constexpr int ProgressSteps = 1000;

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, Messages& messages, OptionsDialogHooks hooks, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages), hooks_(std::move(hooks)) {
    setObjectName("frmKESPOpts");
    setWindowTitle("Options");
    InstallHelpKey(*this, messages_, help_context::Options);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    SSTab1_->addTab(BuildEditTab(), "Edit / Print Options");
    SSTab1_->addTab(BuildViewTab(), "View / Plot Options");
    SSTab1_->addTab(BuildOutputTab(), "Output Options");
    SSTab1_->addTab(BuildMultipleSeamTab(), "Multiple Seam Options");
    // Topics are listed in the order the tabs were added, so tab i follows topic i; adding or
    // moving a tab needs the same change here.
    FollowTabHelpTopics(*SSTab1_, {help_context::OptionsEditPrint, help_context::OptionsViewPlot,
                                   help_context::OptionsOutput, help_context::OptionsMultipleSeam});

    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command3");
    help->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command2");
    // Help and Cancel have auto-default off and OK is the default, so Enter in a text box goes to
    // `AcceptOptions` rather than to whichever button last had focus.
    ok->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });
    // Cancel goes through reject and so through `done`, which still runs `Finish`, with
    // `accepted_` false.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { AcceptOptions(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1_);
    layout->addLayout(buttons);
    MakeFixedDialog(*this);

    // Load.
    messages_.SetMessageTitles(OptionsTitleContext);
    messages_.History().LogHistory("Editing KESP Options");
    // Only `AcceptOptions` sets this to true, so every other way of closing reaches
    // `CloseOptionsForm` as not accepted.
    accepted_ = false;
    // Must follow the Build* calls, since `Show` walks `checks_` and `groups_`, which they fill.
    Show(LoadOptionsForm(settings_.options));
    SSTab1_->setCurrentIndex(0);
    CenterForm(*this);
}

// `finished_` makes this a no-op when `done` or `closeEvent` has already run `Finish`.
OptionsDialog::~OptionsDialog() { Finish(); }

// With a null `option` the box is left unbound, and `Show` and `Form` pass over it.
QCheckBox* OptionsDialog::Check(QWidget* parent, const char* name, const QString& caption,
                                std::int16_t ProgramOptions::*option) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    if (option) checks_.emplace_back(c, option);
    return c;
}

// Each button's id is its caption index, so `checkedId` is the value stored in the option: for the
// `{"psi", "psf"}` group, checking "psf" (id 1) writes 1. Buttons are named `<name>_<index>`, e.g.
// "Option1_1".
QButtonGroup* OptionsDialog::Options(QWidget* parent, const char* name, const std::vector<QString>& captions,
                                     std::int16_t ProgramOptions::*option, QBoxLayout* layout) {
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        auto* b = new QRadioButton(captions[static_cast<std::size_t>(i)], parent);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    // Unlike `Check`, a group is always bound, so `option` must not be null.
    groups_.emplace_back(group, option);
    return group;
}

QLineEdit* OptionsDialog::Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    InstallSelectAllOnFocus(box);
    return box;
}

QWidget* OptionsDialog::BuildEditTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* edit = new QGroupBox("Edit menu options", page);
    auto* ev = new QVBoxLayout(edit);
    ev->addWidget(
        Check(edit, "Check1", "Load the input form on file open / file new", &ProgramOptions::ShowInputScreenOnLoad));
    ev->addWidget(Check(edit, "chkInputCancel", "Issue warning when discarding changes in input form(s) ",
                        &ProgramOptions::IssueWarningCancel));

    auto* print = new QGroupBox("Print options", page);
    auto* pv = new QVBoxLayout(print);
    pv->addWidget(Check(print, "Check3", "Print module version information", &ProgramOptions::PrintModuleHeader));
    pv->addWidget(Check(print, "Check8", "Print plot reminders in output", &ProgramOptions::PrintPlotReminder));

    auto* assoc = new QGroupBox("File association", page);
    auto* av = new QVBoxLayout(assoc);
    auto* all = new QPushButton("Create File Association", assoc);
    all->setObjectName("cmdFileAssoc");
    auto* user = new QPushButton("Create File Association - Current User", assoc);
    user->setObjectName("cmdFileAssocCurUser");
    for (auto* b : {all, user}) {
        b->setAutoDefault(false);
        // The click lambdas below call the hook without testing it, so the buttons are enabled
        // only when it is set.
        b->setEnabled(static_cast<bool>(hooks_.createFileAssociation));
        av->addWidget(b);
    }
    connect(all, &QPushButton::clicked, this, [this] { hooks_.createFileAssociation(AssociationScope::AllUsers); });
    connect(user, &QPushButton::clicked, this, [this] { hooks_.createFileAssociation(AssociationScope::CurrentUser); });

    auto* type = new QGroupBox("Default project type", page);
    auto* tv = new QVBoxLayout(type);
    optMining_ = Options(type, "optMining", {"Development /  Room-and-Pillar", "Longwall Tailgate"},
                         &ProgramOptions::ProjectMining, tv);
    // `idClicked` fires only on user clicks; `Show` calls `MiningClicked` itself for the loaded
    // value.
    connect(optMining_, &QButtonGroup::idClicked, this, &OptionsDialog::MiningClicked);

    auto* flags = new QGroupBox("Default project options", page);
    auto* fv = new QVBoxLayout(flags);
    chkPillarRec_ = Check(flags, "chkPillarRec", "Retreat Mining", &ProgramOptions::ProjectPillarRec);
    chkMultiple_ = Check(flags, "chkMultiple", "Multiple Seam", &ProgramOptions::ProjectMultiSeam);
    fv->addWidget(chkPillarRec_);
    fv->addWidget(chkMultiple_);

    auto* tulk = new QGroupBox("Default TULK", page);
    auto* tl = new QHBoxLayout(tulk);
    cmdTULK1_ = new QPushButton("TULK Estimator", tulk);
    cmdTULK1_->setObjectName("cmdTULK1");
    cmdTULK1_->setAutoDefault(false);
    // `EstimateTulk` needs both the exchange and the estimator window; it tests them again as
    // well.
    cmdTULK1_->setEnabled(hooks_.tulkExchange && hooks_.showTulkEstimator);
    connect(cmdTULK1_, &QPushButton::clicked, this, &OptionsDialog::EstimateTulk);
    txtTULK_ = Box(tulk, "txtTULK");
    txtTULK_->setMaxLength(5);
    // The box is disabled; its text changes only through `Show` and through a result of the
    // estimator.
    txtTULK_->setEnabled(false);
    tl->addWidget(cmdTULK1_);
    tl->addWidget(new QLabel("TULK", tulk));
    tl->addWidget(txtTULK_);

    grid->addWidget(edit, 0, 0);
    grid->addWidget(print, 1, 0);
    grid->addWidget(assoc, 2, 0);
    grid->addWidget(type, 0, 1);
    grid->addWidget(flags, 1, 1);
    grid->addWidget(tulk, 2, 1);
    return page;
}

QWidget* OptionsDialog::BuildViewTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* viewLeft = new QGroupBox("View options", page);
    auto* vl = new QVBoxLayout(viewLeft);
    vl->addWidget(Check(viewLeft, "Check2", "View project file in child window", &ProgramOptions::ViewChildWindow));

    auto* gob = new QGroupBox("Plot gob width options", page);
    auto* gv = new QVBoxLayout(gob);
    Options(gob, "Option3", {"Plot gob width to scale", "Plot gob width schematically"},
            &ProgramOptions::PlotGobExtLoose, gv);

    auto* plot = new QGroupBox("Plot options", page);
    auto* pv = new QVBoxLayout(plot);
    pv->addWidget(Check(plot, "Check4", "Plot entry spacing dimensions", &ProgramOptions::PlotEntryDims));
    Check5_ = Check(plot, "Check5", "Plot crosscut spacing dimensions", &ProgramOptions::PlotXcutDims);
    Check7_ = Check(plot, "Check7", "Dimension crosscut spacing ONCE", &ProgramOptions::PlotSingleXcutDims);
    pv->addWidget(Check5_);
    pv->addWidget(Check7_);
    pv->addWidget(Check(plot, "Check6", "Dimension barriers and gobs", &ProgramOptions::PlotGobDims));
    pv->addWidget(
        Check(plot, "chkBeltEntry", "Longwall: Plot belt entry as entry #1", &ProgramOptions::PlotBeltLWEntryOne));
    // `toggled` fires only when the state changes, so `Show` also sets this enable state directly.
    connect(Check5_, &QCheckBox::toggled, this, [this](bool on) { Check7_->setEnabled(on); });

    auto* viewRight = new QGroupBox("View options", page);
    auto* vr = new QVBoxLayout(viewRight);
    vr->addWidget(Check(viewRight, "Check9", "Plot Gob Length equal to max pillar row length",
                        &ProgramOptions::PlotGobLengthShort));

    grid->addWidget(viewLeft, 0, 0);
    grid->addWidget(gob, 1, 0);
    grid->addWidget(plot, 0, 1, 2, 1);
    grid->addWidget(viewRight, 2, 0, 1, 2);
    grid->addWidget(BuildBatchTools(page), 3, 0, 1, 2);
    return page;
}

// The two batch tools: hidden, as nothing in the program shows them.
QWidget* OptionsDialog::BuildBatchTools(QWidget* page) {
    auto* tools = new QWidget(page);
    tools->setObjectName("batchTools");
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    auto* csv = new QPushButton("Import and Process CSV file", tools);
    csv->setObjectName("cmdImportProcCSV");
    auto* xls = new QPushButton("Import Excel Row (not Visible)", tools);
    xls->setObjectName("cmdImport");
    auto* label3 = new QLabel("Row:", tools);
    label3->setObjectName("Label3");
    Text3_ = new QLineEdit(tools);
    Text3_->setObjectName("Text3");
    Text3_->setToolTip("Enter 999 for all, or number of excel row");
    // The row text is passed as it stands to `importWorkbook`; the tooltip gives 999 for all rows.
    Text3_->setText("0");
    Text3_->setMaximumWidth(60);
    Label4_ = new QLabel(tools);
    Label4_->setObjectName("Label4");
    Label4_->setAutoFillBackground(true);
    QPalette colours = Label4_->palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    colours.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    Label4_->setPalette(colours);
    // Each tool needs both its hook and the file dialog service; its click handler tests them
    // again.
    csv->setEnabled(static_cast<bool>(hooks_.batch.runCsvBatch) && hooks_.batch.files);
    xls->setEnabled(static_cast<bool>(hooks_.batch.importWorkbook) && hooks_.batch.files);
    for (QWidget* w : std::initializer_list<QWidget*>{csv, xls, label3, Text3_, Label4_}) {
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setAutoDefault(false);
        row->addWidget(w);
        // Every widget of the row is hidden, including `Label4_`, where the tools write their
        // status.
        w->setVisible(false);
    }
    connect(csv, &QPushButton::clicked, this, &OptionsDialog::cmdImportProcCSV_Click);
    connect(xls, &QPushButton::clicked, this, &OptionsDialog::cmdImport_Click);
    return tools;
}

std::string OptionsDialog::ChooseBatchFile(const char* filter) {
    BatchToolHooks& b = hooks_.batch;
    FileDialogService::Request r;
    r.mode = FileDialogService::Open;
    // A remembered source path is cut to its file name and offered as the default, while the
    // folder comes from `dataPath` without its final separator, e.g. "/data/" becomes "/data".
    if (b.sourcePath && !TrimBlanks(*b.sourcePath).empty()) {
        *b.sourcePath = GetFileName(*b.sourcePath, false);
        r.fileName = *b.sourcePath;
    }
    if (!b.dataPath.empty() && b.dataPath.back() == PathSeparator)
        r.initialPath = b.dataPath.substr(0, b.dataPath.size() - 1);
    r.filter = filter;
    r.filterIndex = 2;
    r.mustExist = true;
    const std::optional<std::string> chosen = b.files->Show(r);
    if (!chosen) return {};
    // The chosen path is remembered, so the next call offers its file name.
    if (b.sourcePath) *b.sourcePath = *chosen;
    return *chosen;
}

void OptionsDialog::cmdImportProcCSV_Click() {
    BatchToolHooks& b = hooks_.batch;
    // Refused when a hook or the file service is missing, while this dialog's own batch runs, or
    // while `batchRunning` reports another batch.
    if (!b.runCsvBatch || !b.files || batchBusy_ || (b.batchRunning && b.batchRunning())) return;
    MessageOwner owner(messages_, this);
    FileDialogOwner fileOwner(b.files, this);  // also the project's Save As of offerSave
    const int answer = messages_.ShowMessage(
        "This operation will import all lines in CSV file and process data. Individual and summary output file "
        "will be generated. Proceed?",
        mb::YesNo, "");
    if (answer != mb::AnsYes) return;
    // A cancelled or failed save ends the command before any file is chosen, leaving the project
    // untouched.
    if (b.offerSave && !b.offerSave()) return;
    const std::string path = ChooseBatchFile("All Files (*.*)|*.*|Excel Files (*.CSV)|*.CSV");
    if (path.empty()) return;
    std::string summary;
    {
        // `batchBusy_` makes a click during the run return at the first check of this method or of
        // `cmdImport_Click`.
        batchBusy_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        summary = b.runCsvBatch(path);
        QApplication::restoreOverrideCursor();
        batchBusy_ = false;
    }
    // Called after the run, whatever the summary says, since the batch may have changed the
    // current project.
    if (b.projectChanged) b.projectChanged();
    // E.g. a chosen "/data/cases.csv" gives "cases.csv:completed".
    Label4_->setText(QString::fromStdString(GetFileName(path, false)) + ":completed");
    messages_.ShowMessage(summary, mb::OKOnly + mb::Information, "");
}

void OptionsDialog::cmdImport_Click() {
    BatchToolHooks& b = hooks_.batch;
    if (!b.importWorkbook || !b.files || batchBusy_ || (b.batchRunning && b.batchRunning())) return;
    MessageOwner owner(messages_, this);
    FileDialogOwner fileOwner(b.files, this);  // also the project's Save As of offerSave
    if (messages_.ShowMessage("This operation will override current data. Proceed?", mb::YesNo, "") != mb::AnsYes)
        return;
    if (b.offerSave && !b.offerSave()) return;
    const std::string path = ChooseBatchFile("All Files (*.*)|*.*|Excel Files (*.XLS)|*.XLS");
    if (path.empty()) {
        // A cancelled file choice is reported only on the hidden label.
        Label4_->setText("0:canceled");
        return;
    }
    batchBusy_ = true;
    // The reading and the rows take a while with a large workbook: a progress window over the
    // dialog keeps the program answering and offers Cancel (the button or Esc).
    QProgressDialog progress(this);
    progress.setObjectName("importProgress");
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // With auto-reset and auto-close off, reaching the maximum neither hides nor resets the
    // window; it stays until `close` below, after the import returns.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // A minimum duration of 0 shows the window at once rather than after Qt's default delay.
    progress.setMinimumDuration(0);
    progress.setRange(0, ProgressSteps);
    progress.setValue(0);
    progress.show();
    const BatchProgress report = [&progress](const std::string& doing, std::uint64_t done, std::uint64_t total) {
        const QString text = QString::fromStdString(doing);
        // Label and value are set only when they change, which avoids redundant repaints on each
        // report.
        if (progress.labelText() != text) progress.setLabelText(text);
        // `done` is clamped to `total` and multiplied before dividing, in 64 bits: 3 of 8 rows
        // gives 3 * 1000 / 8 = 375. A total of 0 gives 0 and avoids dividing by zero.
        const int value = total > 0 ? static_cast<int>(std::min(done, total) * ProgressSteps / total) : 0;
        if (progress.value() != value) progress.setValue(value);
        // Lets the window repaint and Cancel or Esc be seen; the import is told to stop by the
        // false returned once `wasCanceled` is set.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    const auto [label, message] = b.importWorkbook(path, Text3_->text().toStdString(), report);
    progress.close();
    batchBusy_ = false;
    if (b.projectChanged) b.projectChanged();
    Label4_->setText(QString::fromStdString(label));
    // Only a non-empty message is shown, under the error title; the label alone reports a quiet
    // finish.
    if (!message.empty()) messages_.ShowMessage(message, mb::OKOnly + mb::Exclamation, messages_.TitleError);
}

QWidget* OptionsDialog::BuildOutputTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* stress = new QGroupBox("Output units (pressure/strength)", page);
    auto* sv = new QVBoxLayout(stress);
    // Ids follow the captions: 0 psi, 1 psf.
    Options(stress, "Option1", {"psi", "psf"}, &ProgramOptions::OutputStrUnits, sv);

    auto* load = new QGroupBox("Output units (load, load gradient)", page);
    auto* lv = new QVBoxLayout(load);
    Options(load, "Option2", {"lbs,  lbs/ft", "tons, tons/ft"}, &ProgramOptions::OutputStrGradUnits, lv);

    auto* range = new QGroupBox("Range of parametric analysis", page);
    auto* rg = new QGridLayout(range);
    Text1_ = Box(range, "Text1");
    Text2_ = Box(range, "Text2");
    rg->addWidget(new QLabel("Minimum value (%)", range), 0, 0);
    rg->addWidget(Text1_, 0, 1);
    rg->addWidget(new QLabel("Maximum value (%)", range), 1, 0);
    rg->addWidget(Text2_, 1, 1);

    auto* office = new QGroupBox("Graph export options", page);
    auto* ov = new QVBoxLayout(office);
    ov->addWidget(
        Check(office, "chkOffice", "Do not ask if MS-Office is installed", &ProgramOptions::AskOfficeInstall));

    auto* round = new QGroupBox("Rounding of KESP SF", page);
    auto* rv = new QVBoxLayout(round);
    Options(round, "Option4", {"Round to two decimals", "Truncate to two decimals", "Do not round"},
            &ProgramOptions::RoundKESPSF, rv);
    // The group is disabled but still bound: `Show` checks the stored value and `Form` writes that
    // same value back.
    round->setEnabled(false);

    grid->addWidget(stress, 0, 0);
    grid->addWidget(load, 1, 0);
    grid->addWidget(range, 0, 1);
    grid->addWidget(office, 1, 1);
    grid->addWidget(round, 2, 0, 1, 2);
    return page;
}

QWidget* OptionsDialog::BuildMultipleSeamTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* ss = new QGroupBox("Single seam stress plot options", page);
    auto* sv = new QVBoxLayout(ss);
    Options(ss, "optPlotSSstress",
            {"Plot average single seam stress per pillar (Longwall Gate / Room-and-Pillar)",
             "Plot average single seam stress per pillar including stress shedding (Zub2D) "},
            &ProgramOptions::PlotSSstress, sv);

    auto* cell = new QGroupBox("Zub2D cell size", page);
    auto* cg = new QGridLayout(cell);
    txtCellSizeEng_ = Box(cell, "txtCellSizeEng");
    txtCellSizeMet_ = Box(cell, "txtCellSizeMet");
    cg->addWidget(new QLabel("English Units (ft)", cell), 0, 0);
    cg->addWidget(txtCellSizeEng_, 0, 1);
    cg->addWidget(new QLabel("Metric Units (m)", cell), 1, 0);
    cg->addWidget(txtCellSizeMet_, 1, 1);

    auto* out = new QGroupBox("Output options", page);
    auto* ov = new QVBoxLayout(out);
    ov->addWidget(Check(out, "chkZub2DProgress", "Enable viewing of Zub2D progress information (parameter forms)",
                        &ProgramOptions::Zub2DViewProgress));
    ov->addWidget(
        Check(out, "chkZub2DOut", "Enable viewing of Zub2D output file(s)", &ProgramOptions::Zub2DViewOutput));

    auto* tmp = new QGroupBox("Temporary file location", page);
    auto* tv = new QVBoxLayout(tmp);
    // The four choices store ids 0 to 3 in `iOptDir`.
    Options(tmp, "optTmpDir",
            {"Application directory (may not be allowed)", "User temporary directory (hidden) [default]",
             "Root directory (may not be allowed)", "Orvalis temporary directory (not hidden)"},
            &ProgramOptions::iOptDir, tv);

    grid->addWidget(ss, 0, 0, 1, 2);
    grid->addWidget(cell, 1, 0);
    grid->addWidget(out, 1, 1);
    grid->addWidget(tmp, 2, 0, 1, 2);
    return page;
}

void OptionsDialog::Show(const OptionsForm& f) {
    // A box is checked only for a value of exactly 1; any other value shows unchecked, and `Form`
    // then writes 0.
    for (auto& [box, option] : checks_) box->setChecked(f.values.*option == 1);
    for (auto& [group, option] : groups_) {
        const int index = f.values.*option;
        // A value without a button (e.g. 2 in a two-button group, or a negative one) shows the
        // range message and leaves the group unchecked; `Form` then keeps the stored value, since
        // `checkedId` is -1.
        if (QAbstractButton* b = group->button(index)) {
            b->setChecked(true);
        } else {
            messages_.ShowMessage("Internal Error: SetArrayIndex. Check input/form data.", mb::OKOnly,
                                  messages_.TitleRangeError);
        }
    }
    // Called directly, as `setChecked` above does not emit `idClicked`. Because the mining button
    // is already checked, the caption update inside sees the loaded type.
    MiningClicked(f.values.ProjectMining);
    // Set after `MiningClicked`, which may have cleared the box; it is checked only when the
    // stored flag is 1 and the mining index is not 1.
    chkPillarRec_->setChecked(f.values.ProjectPillarRec == 1 && f.values.ProjectMining != 1);
    // Needed because `toggled` does not fire when the loaded state equals the initial unchecked
    // state.
    Check7_->setEnabled(Check5_->isChecked());
    Text1_->setText(QString::fromStdString(f.rangeMin));
    Text2_->setText(QString::fromStdString(f.rangeMax));
    txtCellSizeEng_->setText(QString::fromStdString(f.cellSizeEng));
    txtCellSizeMet_->setText(QString::fromStdString(f.cellSizeMet));
    txtTULK_->setText(QString::fromStdString(f.tulk));
    // Region and rock row have no controls; they are kept here, changed by `EstimateTulk` and
    // written back by `Form`.
    pendingRegion_ = f.values.DefaultTULKRegion;
    pendingRockRow_ = f.values.DefaultTULKOption;
}

OptionsForm OptionsDialog::Form() const {
    OptionsForm f;
    // Starting from the stored options keeps every member without a control, or with an unchecked
    // group, at its stored value.
    f.values = settings_.options;
    for (const auto& [box, option] : checks_) f.values.*option = box->isChecked() ? 1 : 0;
    for (const auto& [group, option] : groups_) {
        if (group->checkedId() >= 0) f.values.*option = static_cast<std::int16_t>(group->checkedId());
    }
    f.values.DefaultTULKRegion = pendingRegion_;
    f.values.DefaultTULKOption = pendingRockRow_;
    f.rangeMin = Text1_->text().toStdString();
    f.rangeMax = Text2_->text().toStdString();
    f.cellSizeEng = txtCellSizeEng_->text().toStdString();
    f.cellSizeMet = txtCellSizeMet_->text().toStdString();
    f.tulk = txtTULK_->text().toStdString();
    return f;
}

// A scratch form with only the mining index set is enough to ask `OptionsPillarRecEnabled`; when
// retreat mining is not allowed the box is unchecked as well as disabled, so `Form` stores 0.
void OptionsDialog::MiningClicked(int index) {
    OptionsForm f;
    f.values.ProjectMining = static_cast<std::int16_t>(index);
    const bool enabled = OptionsPillarRecEnabled(f);
    if (!enabled) chkPillarRec_->setChecked(false);
    chkPillarRec_->setEnabled(enabled);
    chkMultiple_->setEnabled(true);
    UpdateMultipleSeamCaption();
}

void OptionsDialog::UpdateMultipleSeamCaption() {
    // Any id but 1, including -1 when nothing is checked, selects the caption for 0.
    chkMultiple_->setText(QString::fromStdString(MultipleSeamCaption(optMining_->checkedId() == 1 ? 1 : 0)));
}

void OptionsDialog::EstimateTulk() {
    if (!hooks_.tulkExchange || !hooks_.showTulkEstimator) return;
    TULKEstimate& e = *hooks_.tulkExchange;
    // The exchange is seeded with the pending region and row and a zero value; a value still 0
    // after the estimator closes counts as no estimate.
    e.Region = pendingRegion_;
    e.RockRow = pendingRockRow_;
    e.Value = 0;
    hooks_.showTulkEstimator(this);
    if (e.Value == 0) return;
    // The estimate is applied to the current form, but only the TULK text and the two pending
    // fields are taken back into the dialog.
    OptionsForm f = Form();
    ApplyOptionsTulkEstimate(f, e.Value, e.Region, e.RockRow);
    txtTULK_->setText(QString::fromStdString(f.tulk));
    pendingRegion_ = f.values.DefaultTULKRegion;
    pendingRockRow_ = f.values.DefaultTULKOption;
}

bool OptionsDialog::AcceptOptions() {
    const auto failed = ValidateOptions(Form(), messages_);
    if (failed) {
        // Switches to the tab of the failed field so the focused box can be seen.
        SSTab1_->setCurrentIndex(static_cast<int>(TabOf(*failed)));
        // Only the four text boxes can fail; any field other than the first three is taken as the
        // metric cell size.
        QLineEdit* box = *failed == OptionsField::RangeMin          ? Text1_
                         : *failed == OptionsField::RangeMax        ? Text2_
                         : *failed == OptionsField::CellSizeEnglish ? txtCellSizeEng_
                                                                    : txtCellSizeMet_;
        box->setFocus();
        box->selectAll();
        return false;
    }
    // Set before `accept`, whose `done` runs `Finish`, so the save sees the dialog as accepted.
    accepted_ = true;
    accept();
    return true;
}

void OptionsDialog::done(int r) {
    // Runs before `QDialog::done`, for OK and Cancel alike, so the form is read and saved while
    // every control still exists.
    Finish();
    QDialog::done(r);
}

void OptionsDialog::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    // Only a close the base class lets through reaches `Finish`; should `done` already have run,
    // `Finish` returns at once.
    if (e->isAccepted()) Finish();
}

void OptionsDialog::Finish() {
    // Guards against the second and third of `done`, `closeEvent` and the destructor.
    if (finished_) return;
    finished_ = true;
    // `Form` reads the child controls, which still exist even from the destructor, since Qt
    // deletes children only in the `QObject` destructor, after this body.
    CloseOptionsForm(Form(), accepted_, settings_, messages_.History(), hooks_.writeSettings);
    // Runs after the settings are saved, so whoever is told sees the new options.
    if (hooks_.unloaded) hooks_.unloaded();
}

}  // namespace kesp
