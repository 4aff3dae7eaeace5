// The frame both project parameter dialogs share: four tabs, the command row, the progress box,
// the one-shot warning guard, the form-level flags and the life cycle from the load step through
// OK / Prev Form / Cancel / close to the unload step. A dialog derives from it (through
// ParmDialogRules, the Development tab's handlers on the dialog's form) and supplies its tabs and
// its transfer, change test and checks.
#pragma once

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/case_history_warnings.h"
#include "forms/input_field_table.h"
#include "forms/pimo_tab.h"
#include "forms/plan_geometry.h"
#include "forms/torva_geometry.h"
#include "forms/torva_validation.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QFrame;
class QRadioButton;
class QGridLayout;
class QLabel;
class QTabWidget;
class QPushButton;
class QPlainTextEdit;
class QTimer;
class QLineEdit;
class QLabel;

namespace kesp {

struct Project;
struct Settings;
class Messages;
class ResultsPrinting;
class PimoSketch;
class PrintService;
struct TulkBoxes;

// What the concrete dialog tells the frame about itself.
struct ParmDialogIdentity {
    const char* objectName;
    const char* inputFormName;  // "frmTORVA" / "frmGAFE"
    std::int16_t planCaller;    // 1 / 2
    const char* caption;
    const char* historyLine;
    const char* prevFormCaption;
    const char* tabCaptions[4];
    int helpTopic;          // of the window, its buttons and its progress box
    int helpButtonTopic;    // of the Help button
    int tabHelpTopics[4];   // of the tabs, while each is in front
    int maxEntries;         // the largest number of entries of the Development tab
    bool retreatMiningBox;  // whether the Development tab offers retreat mining
};

class ParmDialogFrame : public QWidget {
    Q_OBJECT
public:
    ParmDialogFrame(const ParmDialogIdentity& id, Project& project, Settings& settings, Messages& messages,
                    QWidget* parent);

    // Form-level flags.
    bool Accepted = false;
    bool Loading = false;
    bool ParametersSaved = false;
    bool WarningShown = false;

    // Who opened the dialog: the main window's Input menu sets "frmMain"; then the unload step
    // enables and focuses the main window (the parent) again.
    std::string ParmFormCaller = "frmMain";
    // Set while the batch tool drives the dialog: closing asks nothing and saves nothing.
    std::int16_t BatchMode = 0;

    std::int16_t PlanCaller() const { return planCaller_; }
    std::string InputFormName() const { return identity_.inputFormName; }
    // Non-zero once a results window opened from this dialog has shown its plan (255 TORVA,
    // 1 GAFE); the dialog's plan preview then draws dimensions and labels too.
    std::uint8_t PlotsFromResults() const { return plotsFromResults_; }
    void SetPlotsFromResults(std::uint8_t value) { plotsFromResults_ = value; }
    // The printer of the plan window's Print entry.
    void SetPlanPrinting(ResultsPrinting* printing) { planPrinting_ = printing; }

    // What the Multiple Seam tab shares with the program's other windows (the estimator's record,
    // the large view's sketch) and the printer of the large view. Without them the dialog keeps
    // its own record and the large view does not print.
    void SetMultiSeamTools(PimoTabShared* shared, PrintService* print);
    const PimoTabShared& MultiSeamShared() const { return *pimoShared_; }

    // Multiple Seam tab: the estimator and the large view (both modal).
    void cmdTULK_Click();
    void cmdViewLarge_Click();

    QTabWidget* SSTab1() const { return tabs_; }
    QWidget* TabPage(int index) const { return pages_[index]; }
    QPlainTextEdit* txtProgress() const { return progress_; }
    QTimer* Timer1() const { return timer_; }

    // The command row.
    void cmdOK_Click();
    void cmdPrevForm_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdCopyClip_Click();
    virtual void cmdResults_Click() = 0;
    // View Plan; a dialog that offers it enables the button (see EnableViewPlan).
    virtual void cmdView_Click() {}

    // The progress box below the command row shows with multiple seam and the progress option.
    void SetFormHeight();

    // A control by object name and, for control arrays, index (property "Index"). The controls
    // are built once, so a control found by name and index is remembered.
    QWidget* Control(const QString& name, int index = 0) const;

signals:
    // The project copy was written (the main window updates its caption).
    void parametersSaved();
    // Prev Form closed the dialog: the project description dialog is wanted next.
    void descriptionRequested();
    // The unload step has finished.
    void unloaded();

protected:
    // Runs the load step; the concrete dialog calls it once its controls exist.
    void RunLoadStep();

    // Load-step pieces of the concrete dialog, in the order the frame calls them.
    virtual void LoadFromProject() = 0;       // controls from the project copy
    virtual void UpdateTabs() = 0;            // tabs available by the check boxes
    virtual void LoadStepWhileLoading() = 0;  // extraction ratio, advanced geometry
    virtual void LoadStepAfterLoading() = 0;  // automatic values, rows, ...
    virtual bool MultipleSeamTicked() const = 0;
    virtual void TabSelected(int index) = 0;  // focus for the newly current tab
    virtual bool UsesBatchMode() const { return false; }

    virtual bool InputsChanged() = 0;
    virtual void SaveToProject() = 0;
    virtual bool ValidateInputs() = 0;
    virtual bool ValidatePIMOInputs() = 0;

    // Shows a message box that belongs to this dialog, whichever window is active.
    int ShowMessage(const std::string& prompt, int buttons, const std::string& title);
    // Shows a failed check: message, its tab, its control focused once the box has closed.
    void ReportFailure(const ValidationFailure& failure);
    // Makes `box` a box of the case-history default `kind` (coal strength, unit weight, abutment
    // angle): when the focus moves from it to another control of the dialog, a value other than the
    // default is warned about, the OK guard armed and the focus given back to the box. Leaving it
    // again at once with the same text does not repeat the warning.
    void WarnWhenLeft(QLineEdit* box, WarnedBox kind);
    // Offers the View Plan button, which then runs cmdView_Click.
    void EnableViewPlan();
    // The end of View Plan, once the inputs are checked and copied into the working record: the plan
    // window over this dialog with the child-window option, else the plan drawn into Picture3.
    void ShowPlan(PlanMethod method);
    // Shows a failed check as ReportFailure does; true when there is none.
    bool Passed(const std::optional<ValidationFailure>& failure);
    // Marks a text box for select-all when it receives the focus.
    void SelectAllOnFocus(QLineEdit* box);

    // The controls of the Development and Defaults tabs both dialogs have, made by the builders
    // below; the per-pillar arrays run 1..pillars and the entry lines 1..entries (element 0 unused),
    // sized by the dialog's largest number of entries.
    struct DevelopmentControls {
        QLineEdit* txtEntryHeight = nullptr;
        QLineEdit* txtDepthCover = nullptr;
        QLineEdit* txtXcutAngle = nullptr;
        QLineEdit* txtEntryWidth = nullptr;
        QLineEdit* txtXcutSpacing = nullptr;
        QLineEdit* txtNumberEntries = nullptr;
        QComboBox* Combo1 = nullptr;
        QCheckBox* chkAdvanced = nullptr;
        QCheckBox* chkPillarRec = nullptr;  // only where the dialog has a retreat-mining box
        QCheckBox* chkMultiple = nullptr;
        QLineEdit* Text10 = nullptr;
        QLabel* lblXcutAngle = nullptr;
        QLabel* lblXcutSpacingA = nullptr;
        QLabel* lblXcutSpacingB = nullptr;
        QGroupBox* frmAdvanced = nullptr;
        std::vector<QLineEdit*> Text15;
        std::vector<QLineEdit*> txtEntryCenters;
        std::vector<QLineEdit*> txtAdvXcutSpacing;
        std::vector<QLineEdit*> txtAdvXcutAngles;
        std::vector<QFrame*> Line1;
        std::vector<QFrame*> Line2;
        QCheckBox* chkEqualCenters = nullptr;
        QCheckBox* chkEqualSpacing = nullptr;
        QCheckBox* chkEqualAngles = nullptr;
        QLineEdit* txtCoalStrength = nullptr;
        QLineEdit* txtUnitWeight = nullptr;
        QLineEdit* txtBreadthAMZ = nullptr;
        QCheckBox* chkAMZ = nullptr;
        QLineEdit* txtArchFactor = nullptr;
        QCheckBox* chkArch = nullptr;
    };
    // The values of a table's input fields (forms/input_field_table.h) moved between their
    // controls and a form (see ParmDialogValues.h): each control found by its object name, the
    // per-pillar controls 1..pillars and an option group's buttons by their index.
    template <class Form, class Rec, std::size_t N>
    void ReadFieldValues(const std::array<FormField<Form, Rec>, N>& rows, Form& f, int pillars) const;
    template <class Form, class Rec, std::size_t N>
    void WriteFieldValues(const std::array<FormField<Form, Rec>, N>& rows, const Form& f, int pillars) const;
    // The Development controls that hold no input field: the three Equal boxes and the extraction
    // ratio; writing also brings the entries list to the hidden number of entries.
    template <class Form>
    static void ReadDevelopmentExtras(const DevelopmentControls& c, Form& f);
    template <class Form>
    static void WriteDevelopmentExtras(const DevelopmentControls& c, const Form& f);
    // What the dialog does when a Development control changes.
    struct DevelopmentHandlers {
        std::function<void(TorvaBox, int)> boxChanged;
        std::function<void(int)> entriesChosen;
        std::function<void()> advancedClicked;
        std::function<void(TorvaEqualBox, bool)> equalClicked;
    };
    // The pillar-system boxes of the Development tab in columns 0..3 of `grid` in `frame`:
    // geometry boxes, number of entries, the option boxes and the extraction ratio.
    void AddPillarSystemBoxes(QWidget* frame, QGridLayout* grid);
    // The pillar headers and entry-spacing boxes (rows 0 and 1) with their entry lines, and the
    // Equal spacing box, left for the dialog to place.
    void AddEntrySpacingRows(QWidget* frame, QGridLayout* grid);
    // The labels (column 0) and per-pillar crosscut spacing and angle boxes of the advanced frame
    // with their entry lines, and its two Equal boxes, left for the dialog to place. Returns the
    // width of the label column.
    int AddAdvancedRows(QGridLayout* grid);
    void ConnectDevelopmentControls(const DevelopmentHandlers& h);
    // The load step's first piece: the number-of-entries list, its first item chosen.
    void FillEntriesList();
    // The Development tab's rules on the controls: the per-pillar columns of `entries` entries (a
    // dialog with more per-pillar controls shows those too) and the advanced geometry frame.
    virtual void ShowPillarColumns(int entries);
    void ShowAdvancedState();
    void EnableEqualBoxes(TorvaEqualBox which, bool ticked, int pillars);

    // The Defaults tab: loading parameters, pillar-system breadth and arch factor, in one column.
    struct DefaultsTexts {
        const char* breadthFrame;
        const char* breadthCheck;
        const char* breadthLabel;
        const char* archFrame;
        bool breadthBeforeArch;
        bool breadthShown;
    };
    // Ticking an automatic box disables its text box and, ticked, runs `autoBreadth` / `autoArch`.
    void BuildDefaultsControls(QWidget* page, const DefaultsTexts& texts, const std::function<void()>& autoBreadth,
                               const std::function<void()>& autoArch);

    // Controls of the tabs: a text box (select-all on focus; `index` > 0 makes it a member of a
    // control array), a right-aligned label, a check box.
    QLineEdit* Box(QWidget* parent, const char* name, int maxLength, int index = 0);
    QLabel* Label(QWidget* parent, const char* name, const char* caption);
    // A label that carries the unit of an input field, with the field's caption; the load step
    // adds the unit.
    QLabel* UnitLabel(QWidget* parent, const char* name);
    QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int index = 0);
    // The vertical entry lines 1..count of a per-pillar grid: entry j left of pillar j's column
    // (grid column 2 j), the last one right of the last pillar; lines[j] receives line j.
    void AddEntryLines(QGridLayout* grid, QWidget* parent, const char* name, QFrame** lines, int count, int rows);
    // Tab moves through the controls of the tabs in the order they were made, then along the
    // command row.
    void OrderTabStops();

    // The Multiple Seam tab both dialogs show: the rating frame (its box, manual box and
    // estimator button named by the dialog; the hidden region and rock-row boxes), the layout and
    // position of the previous seam, its widths, the eight sketches and the Large View button.
    // The option groups show the sketch of the dialog and enable the widths of the layout; the
    // estimator and Large View buttons open their windows. The manual box's handling is the
    // dialog's own.
    struct MultipleSeamControls {
        PimoDialog dialog;
        bool filterNumericKeys;  // interburden, seam thickness and gob width refuse non-numeric keys
        const char* frameCaption;
        const char* tulkName;
        const char* manualName;
        const char* estimatorName;
        QLineEdit*& txtTULK;
        QCheckBox*& chkTULKManual;
        QPushButton*& cmdTULK;
        QLineEdit*& txtRegion;
        QLineEdit*& txtOption;
        std::array<QRadioButton*, 2>& optPrevMining;
        std::array<QRadioButton*, 2>& optVertical;
        QLineEdit*& txtInter;
        QLineEdit*& txtSeam;
        QLineEdit*& txtGobWidth;
        QLineEdit*& txtRemnant;
        QLineEdit*& txtGobWidth1;
        QLineEdit*& txtGobWidth2;
    };
    void BuildMultipleSeamControls(QWidget* page, const MultipleSeamControls& c);

    // The sketch of the chosen layout and position (also the large view's), and the width boxes
    // of the layout; the load step runs them after choosing the options.
    void ShowPIMOSketch();
    void EnablePIMOWidths();
    // The rating boxes of the tab as the estimator exchanges them.
    TulkBoxes ReadTulkBoxes() const;
    void WriteTulkBoxes(const TulkBoxes& boxes);
    PimoTabShared& MultiSeamSharedState() { return *pimoShared_; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    // The dialog's Development and Defaults controls.
    DevelopmentControls dev_;
    // The plan preview of View Plan (see ShowPlan).
    QLabel* Picture3_ = nullptr;
    // Set while the dialog writes a form into its controls: their change handlers run no rules then.
    bool writing_ = false;

private:
    bool CloseRequest();
    void CaseHistoryBoxLeft(QLineEdit* box, WarnedBox kind);
    void UnloadStep();
    void OnTabChanged(int index);

    ParmDialogIdentity identity_;
    mutable QHash<QPair<QString, int>, QPointer<QWidget>> controls_;
    std::int16_t planCaller_ = 0;
    std::uint8_t plotsFromResults_ = 0;
    ResultsPrinting* planPrinting_ = nullptr;
    // The Multiple Seam tab.
    PimoDialog pimoDialog_ = PimoDialog::RoomAndPillar;
    QLineEdit* pimoTULK_ = nullptr;
    QLineEdit* pimoRegion_ = nullptr;
    QLineEdit* pimoOption_ = nullptr;
    QCheckBox* pimoManual_ = nullptr;
    std::array<QRadioButton*, 2>* pimoPrevMining_ = nullptr;
    std::array<QRadioButton*, 2>* pimoVertical_ = nullptr;
    std::array<PimoSketch*, PimoSketchCount> Picture1_{};
    PimoTabShared ownPimoShared_;
    PimoTabShared* pimoShared_ = &ownPimoShared_;
    PrintService* pimoPrint_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* pages_[4] = {};
    QPlainTextEdit* progress_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<std::pair<QLineEdit*, WarnedBox>> caseHistoryBoxes_;
    QPointer<QLineEdit> warnedBox_;  // the box the last warning gave the focus back to
    QString warnedText_;             // and its text then
    bool unloaded_ = false;
};

}  // namespace kesp
