/*
 * Builds the unit calculator with one tab per entry of UnitTabs(), each holding an input box, an
 * option group of input units and one read-only result box per unit. Any text change or unit click
 * calls Recompute, which passes the input text and the chosen unit index to ConvertUnitText and
 * writes the returned texts into that tab's result boxes. The loading_ flag keeps TabChanged from
 * moving focus while the constructor or showEvent sets the tab. The event filter makes a click in
 * an input box select all of its text.
 */
#include "tools/UnitsDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "forms/results_logic.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"

namespace kesp {

namespace {

constexpr int HelpTopic = help_context::UnitCalculator;
// The message titles of a window without a context prefix.
constexpr std::int16_t PlainTitles = 12;
// The tab the calculator opens on.
constexpr int StartTab = 0;

}  // namespace

UnitsDialog::UnitsDialog(Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    setObjectName("frmUnits");
    setWindowTitle("Unit Conversions");
    MakeFixedDialog(*this);
    setModal(true);
    InstallHelpKey(*this, messages_, HelpTopic);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    SSTab1_->setUsesScrollButtons(false);  // every tab caption in view
    for (const UnitTab& t : UnitTabs()) {
        // tabs_ is indexed by quantity, while TabChanged reads it by tab index, so the tab added
        // in position i is expected to be quantity i.
        TabControls& c = tabs_[static_cast<std::size_t>(t.quantity)];
        auto* page = new QWidget(SSTab1_);
        auto* frame = new QGroupBox(t.frameCaption, page);
        auto* grid = new QGridLayout(frame);
        c.input = new QLineEdit("0", frame);
        c.input->setObjectName(t.inputBox);
        InstallSelectAllOnFocus(c.input);
        // The dialog watches the box's mouse events so that eventFilter can select the text after
        // a click.
        c.input->installEventFilter(this);
        grid->addWidget(c.input, 0, 0, 1, 2);
        // The button id given below is the unit index that GetArrayIndex hands to ConvertUnitText;
        // t.resultBoxes is read with that same index, so it needs one name per unit.
        c.units = new OptionGroup(this);
        c.units->setObjectName(t.optionArray);
        for (std::size_t i = 0; i < t.units.size(); ++i) {
            auto* option = new QRadioButton(t.units[i], frame);
            option->setObjectName(QString("%1_%2").arg(t.optionArray).arg(i));
            c.units->AddButton(option, static_cast<int>(i));
            auto* result = new QLineEdit("0", frame);
            result->setObjectName(t.resultBoxes[i]);
            result->setReadOnly(true);
            c.results.push_back(result);
            grid->addWidget(option, static_cast<int>(i) + 1, 0);
            grid->addWidget(result, static_cast<int>(i) + 1, 1);
        }
        auto* pageLay = new QHBoxLayout(page);
        pageLay->addStretch();
        pageLay->addWidget(frame);
        pageLay->addStretch();
        SSTab1_->addTab(page, t.caption);

        // The quantity is copied so that the lambdas capture it by value, not the loop variable.
        const UnitQuantity q = t.quantity;
        connect(c.input, &QLineEdit::textChanged, this, [this, q] { Recompute(q); });
        connect(c.units, &OptionGroup::clicked, this, [this, q] { Recompute(q); });
    }
    // This reaches only the children that exist at this point, which is why the two buttons
    // created below set the property themselves.
    for (QWidget* w : findChildren<QWidget*>()) w->setProperty("HelpContextID", HelpTopic);

    auto* help = new QPushButton("Help", this);
    help->setObjectName("Command3");
    // Only OK is the default, so Enter in an input box accepts the dialog and never triggers Help.
    help->setAutoDefault(false);
    help->setProperty("HelpContextID", HelpTopic);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setProperty("HelpContextID", HelpTopic);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(SSTab1_);
    lay->addLayout(buttons);

    messages_.SetMessageTitles(PlainTitles);
    messages_.History().LogHistory("Loading Unit Conversion Form");
    // Each tab starts with its first unit chosen.
    for (TabControls& c : tabs_) SetArrayIndex(*c.units, 0, messages_);
    // Connected only after every tab exists, so adding the first tab, which makes it current,
    // never reaches TabChanged.
    connect(SSTab1_, &QTabWidget::currentChanged, this, &UnitsDialog::TabChanged);
    loading_ = false;
    CenterForm(*this);
}

// Only min(result boxes, returned texts) boxes are written; any box beyond that keeps its previous
// text.
void UnitsDialog::Recompute(UnitQuantity q) {
    TabControls& c = tabs_[static_cast<std::size_t>(q)];
    const std::vector<std::string> texts = ConvertUnitText(q, GetArrayIndex(*c.units), c.input->text().toStdString());
    for (std::size_t i = 0; i < c.results.size() && i < texts.size(); ++i)
        c.results[i]->setText(QString::fromStdString(texts[i]));
}

void UnitsDialog::TabChanged(int index) {
    // Index -1 means no tab is current; any index past the quantities is ignored as well.
    if (loading_ || index < 0 || index >= UnitQuantityCount) return;
    QLineEdit* box = tabs_[static_cast<std::size_t>(index)].input;
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
}

// Every showing returns to StartTab. The setCurrentIndex call runs TabChanged at once, and
// loading_ keeps that call from moving the focus.
void UnitsDialog::showEvent(QShowEvent* e) {
    loading_ = true;
    SSTab1_->setCurrentIndex(StartTab);
    loading_ = false;
    QDialog::showEvent(e);
}

bool UnitsDialog::eventFilter(QObject* watched, QEvent* e) {
    // A click in an input box selects its whole text, so the typed value replaces it.
    if (e->type() == QEvent::MouseButtonRelease)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, e);
}

}  // namespace kesp
