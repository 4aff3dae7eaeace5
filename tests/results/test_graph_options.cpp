// The graph options dialog over a real graph window: the defaults mode, the last-used mode, OK
// and Cancel, what reaches the chart and the settings file, and the Help button.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "graph_window_fixture.h"
#include "results/GraphOptionsDialog.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Adds a way to open the options dialog directly, without the menu, and to find its controls by
// object name.
struct GraphOptionsFixture : GraphWindowFixture {
    std::unique_ptr<GraphOptionsDialog> OpenOptions() {
        // The window reads the chart's edits back into the settings first, so the dialog starts
        // from what the chart shows.
        window->ReadBack();
        // OK writes through the fixture's recorder, and the apply callback redraws the window with
        // ApplyFormat; show rather than exec leaves the dialog modeless so the test can go on.
        auto d = std::make_unique<GraphOptionsDialog>(
            ResultsMethod::TORVA, settings, project.Units, messages, Services().writeSettings,
            [this] { window->ApplyFormat(); }, window.data());
        d->show();
        return d;
    }
    template <typename T = QLineEdit>
    static T* Control(QWidget& d, const QString& name) {
        auto* c = d.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
};

TEST_F(GraphOptionsFixture, BasicOptionsOpensModalOnTheDefaultsWithTheShownTitlesEditable) {
    FillSweep(GraphCode::GraphSFvsCrosscutSpacing, 2);
    // GraphSetParams 0 is the defaults mode, in which the dialog shows the default titles.
    settings.graph.GraphSetParams = 0;
    GraphWindow& w = Open(2);
    w.Chart()->setTitle("Typed header");  // changed on the chart, read back when the dialog opens

    struct Seen {
        QString name, parent, header, style, symbol;
        bool modal = false, legend = false, headerEnabled = true, shownX = false, otherX = true, shownY = false;
    } seen;
    // The menu action opens the dialog modally and blocks in its own event loop; the zero timer
    // runs inside that loop, records the state and presses Cancel so Trigger returns.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<GraphOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen.name = d->objectName();
        seen.parent = d->parentWidget()->objectName();
        seen.modal = d->isModal();
        seen.header = Control(*d, "Text1")->text();
        seen.headerEnabled = Control(*d, "Text1")->isEnabled();
        // For graph code 2 its own X and Y title boxes are enabled while another graph's box is
        // not.
        seen.shownX = Control(*d, "Text2_2")->isEnabled();
        seen.shownY = Control(*d, "Text3_2")->isEnabled();
        seen.otherX = Control(*d, "Text2_3")->isEnabled();
        seen.style = Control<QComboBox>(*d, "Combo2")->currentText();
        seen.legend = Control<QCheckBox>(*d, "Check1")->isChecked();
        seen.symbol = Control(*d, "txtSS")->text();
        Control<QPushButton>(*d, "Command1")->click();  // Cancel
    });
    Trigger("GraphOptionsItem_1");
    EXPECT_EQ(seen.name, "frmGraphOptTORVA");
    EXPECT_EQ(seen.parent, "frmGraphTORVA");
    EXPECT_TRUE(seen.modal);
    // The typed header gives way to the default, and the header box is disabled in the defaults
    // mode.
    EXPECT_EQ(seen.header, "KESP");
    EXPECT_FALSE(seen.headerEnabled);
    EXPECT_TRUE(seen.shownX);
    EXPECT_TRUE(seen.shownY);
    EXPECT_FALSE(seen.otherX);
    EXPECT_EQ(seen.style, "Lines & Symbols");
    EXPECT_TRUE(seen.legend);
    EXPECT_EQ(seen.symbol, "5");

    // Cancel still draws the defaults the dialog placed in the settings, and writes nothing.
    EXPECT_EQ(w.Chart()->title(), "KESP");
    EXPECT_TRUE(writtenSections.empty());
}

TEST_F(GraphOptionsFixture, SymbolSizeBarStepsByTenPerArrowAndFivePerPageWithinThreeToTwenty) {
    FillSweep();
    // Mode 1 is the last-used mode, where every control is enabled.
    settings.graph.GraphSetParams = 1;
    Open(0);
    auto d = OpenOptions();
    auto* bar = Control<QScrollBar>(*d, "HScroll1");
    EXPECT_EQ(bar->minimum(), 3);
    EXPECT_EQ(bar->maximum(), 20);
    struct Step {
        QAbstractSlider::SliderAction action;
        int from, to;
    };
    // Each step starts from `from`; a single step moves 10 and a page 5, clamped to 3..20: 15 + 10
    // stops at 20, 12 - 10 stops at 3.
    for (const Step& s :
         {Step{QAbstractSlider::SliderSingleStepAdd, 5, 15}, Step{QAbstractSlider::SliderSingleStepAdd, 15, 20},
          Step{QAbstractSlider::SliderSingleStepSub, 12, 3}, Step{QAbstractSlider::SliderPageStepAdd, 5, 10},
          Step{QAbstractSlider::SliderPageStepSub, 10, 5}}) {
        bar->setValue(s.from);
        bar->triggerAction(s.action);
        EXPECT_EQ(bar->value(), s.to) << "from " << s.from;
        // The text box follows the bar after every step.
        EXPECT_EQ(Control(*d, "txtSS")->text(), QString::number(s.to));
    }
}

TEST_F(GraphOptionsFixture, LastUsedEnablesEveryControlAndOkStoresWritesAndDraws) {
    FillSweep();
    settings.graph.GraphSetParams = 1;
    SetDefaultGraphParms(settings.graph, settings.graphDefaults, 0);
    Open(0);
    auto d = OpenOptions();
    for (const char* name : {"Text1", "Text2_7", "Text3_11", "Combo1", "Combo2", "Check1", "HScroll1", "txtSS"})
        EXPECT_TRUE(Control<QWidget>(*d, name)->isEnabled()) << name;

    Control<QComboBox>(*d, "Combo1")->setCurrentIndex(2);  // "Vertical"
    auto* style = Control<QComboBox>(*d, "Combo2");
    style->setCurrentIndex(0);  // "Lines Only"
    // With lines only, the size bar and its label are hidden, yet the size box stays visible.
    EXPECT_FALSE(Control<QScrollBar>(*d, "HScroll1")->isVisible());
    EXPECT_FALSE(Control<QLabel>(*d, "Label1")->isVisible());
    EXPECT_TRUE(Control(*d, "txtSS")->isVisible());
    style->setCurrentIndex(1);  // "Symbols Only"
    EXPECT_TRUE(Control<QScrollBar>(*d, "HScroll1")->isVisible());
    // The size chosen with symbols shown is kept after going back to lines only, and OK stores it
    // as 9.
    Control<QScrollBar>(*d, "HScroll1")->setValue(9);
    EXPECT_EQ(Control(*d, "txtSS")->text(), "9");
    style->setCurrentIndex(0);
    Control<QCheckBox>(*d, "Check1")->setChecked(false);
    Control(*d, "Text1")->setText("North mains");
    Control(*d, "Text2_7")->setText("Edited seven");
    // An empty title is stored as empty, not replaced by a default.
    Control(*d, "Text2_10")->setText("");
    Control<QPushButton>(*d, "Command2")->click();  // OK
    QCoreApplication::processEvents();

    // OK writes the graph section once and stores each control: grid index 2 as GridStyle 2, style
    // index 0 as GraphStyle 1, and the unchecked legend as 0.
    EXPECT_TRUE(d->OkPressed());
    EXPECT_EQ(writtenSections, std::vector<int>{IniSection::Graph});
    EXPECT_EQ(settings.graph.GridStyle, 2);
    EXPECT_EQ(settings.graph.GraphStyle, 1);
    EXPECT_EQ(settings.graph.SymbolSize, 9);
    EXPECT_EQ(settings.graph.CurveLegend, 0);
    EXPECT_EQ(settings.graph.GraphSetParams, 1);
    EXPECT_EQ(settings.graph.XAxisTitle[7], "Edited seven") << "stored for the graph not on show";
    EXPECT_EQ(settings.graph.XAxisTitle[10], "");

    // The chart: X-axis grid lines only, no curve labels, the header, lines without symbols.
    EXPECT_TRUE(Axis(Qt::Horizontal)->isGridLineVisible());
    EXPECT_FALSE(Axis(Qt::Vertical)->isGridLineVisible());
    EXPECT_EQ(window->Chart()->title(), "North mains");
    EXPECT_FALSE(window->Chart()->legend()->isVisible());
    for (QXYSeries* c : Curves()) {
        EXPECT_TRUE(c->name().isEmpty());
        EXPECT_FALSE(c->pointsVisible());
    }
    EXPECT_EQ(Curves().size(), 2) << "the curves' points stay";
}

// The CIB graph with four curves, opened with the legend off and a title of the user's own.
TEST_F(GraphOptionsFixture, LegendOnLabelsFourCurvesAndChoosingDefaultsSticksOnCancel) {
    FillSweep(GraphCode::GraphCIBvsDepth, 4);
    settings.graph.GraphSetParams = 1;
    SetDefaultGraphParms(settings.graph, settings.graphDefaults, 0);
    settings.graph.CurveLegend = 0;
    settings.graph.GraphTitle = "Mine";
    Open(5);
    EXPECT_FALSE(window->Chart()->legend()->isVisible());
    {
        auto d = OpenOptions();
        Control<QCheckBox>(*d, "Check1")->setChecked(true);
        Control<QPushButton>(*d, "Command2")->click();
    }
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 4);
    // With the legend on, each curve carries its series name from the table.
    EXPECT_EQ(curves[1]->name(), "Development with Extra Support");
    EXPECT_EQ(curves[3]->name(), "Retreat with Extra Support");
    EXPECT_TRUE(window->Chart()->legend()->isVisible());

    // Only the writes of the second dialog are counted.
    writtenSections.clear();
    {
        auto d = OpenOptions();
        // Choosing the defaults mode takes effect at once, reloads the default title and locks it,
        // and leaves the shown graph's title boxes usable.
        Control<QRadioButton>(*d, "Option1_0")->click();
        EXPECT_EQ(settings.graph.GraphSetParams, 0) << "chosen at once";
        EXPECT_EQ(Control(*d, "Text1")->text(), "KESP");
        EXPECT_FALSE(Control(*d, "Text1")->isEnabled());
        EXPECT_TRUE(Control(*d, "Text2_5")->isEnabled());
        Control<QPushButton>(*d, "Command1")->click();
    }
    // Cancel does not undo the mode change, writes nothing, and the chart is drawn with the
    // default title.
    EXPECT_EQ(settings.graph.GraphSetParams, 0);
    EXPECT_TRUE(writtenSections.empty());
    EXPECT_EQ(window->Chart()->title(), "KESP");
}

// Help only shows a hint box; the dialog stays open and the graph and its series count are
// unchanged.
TEST_F(GraphOptionsFixture, HelpShowsTheHelpHintAndLeavesTheGraph) {
    FillSweep();
    Open(0);
    auto d = OpenOptions();
    Control<QPushButton>(*d, "Command3")->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt,
              "Position the cursor on any item on the form and press F1 for context-sensitive Help");
    EXPECT_EQ(box.shown[0].title, "Help");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Curves().size(), 2);
    EXPECT_EQ(settings.graph.SeriesCount, 2);
    SaveSnapshot(*d, "graph_options_dialog");
}

}  // namespace
