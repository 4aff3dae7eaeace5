/*
 * Shows one method's graph table as a chart in a top-level window that deletes itself when closed.
 * GraphInit prepares the settings for a graph code and counts the curves; DrawCurve then copies
 * each curve's points and legend text from the table, rebuilds the series and fits the axes.
 * ApplyFormat redraws the header, axes and series from the settings without fitting the axes
 * again. Moving the mouse over the view finds the nearest point for the "Point ID" frame. ReadBack
 * copies the chart's visible state into the settings, but only after GraphInit, before the options
 * dialog opens and whenever the window loses activation.
 */
#include "results/GraphWindow.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/help_topics.h"
#include "forms/print_output.h"
#include "plan/WindowCapture.h"
#include "results/GraphOptionsDialog.h"
#include "results/ResultsWindow.h"
#include "widgets/FormHelpers.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// Point sizes for the axis titles, the header and the legend. Axis tick labels use one point less
// than the titles.
constexpr int AxisFontSize = 10;
constexpr int HeaderFontSize = 15;
constexpr qreal AxisLineWidth = 2;
constexpr int LegendFontSize = 8;
// A line series draws its points at twice the diameter a scatter series gives the same marker
// size: its marker size is halved so that both show a symbol size alike.
constexpr qreal LinePointScale = 0.5;
// 4000 twips, the smallest the window may be made.
constexpr int MinimumSide = 267;

// Every label is also centred vertically, whatever horizontal alignment is asked for.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// The application's font at the given point size, so every text in the chart keeps the same
// family.
QFont SizedFont(int points) {
    QFont f = QApplication::font();
    f.setPointSize(points);
    return f;
}

// A range the axis can show around the values: an empty or one-valued range is widened around
// its value; with `room`, a little is added at both ends so that no symbol sits on the plot's
// edge, but never below 0 for values that are not negative.
std::pair<double, double> ShownRange(double lo, double hi, bool room) {
    // FitAxes starts with lo = 1e300 and hi = -1e300, so a chart with no points gets this 0 to 1
    // range.
    if (lo > hi) return {0.0, 1.0};
    // The test is relative to |hi|, but never looser than 1e-9. For lo = hi = 5 the pad is 1,
    // giving 4 to 6; for lo = hi = 50 the pad is 5, giving 45 to 55.
    if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) {
        const double pad = std::max(1.0, std::fabs(hi) * 0.1);
        return {lo - pad, hi + pad};
    }
    if (!room) return {lo, hi};
    const double pad = 0.05 * (hi - lo);
    // For lo = 2 and hi = 12 the pad is 0.5, giving 1.5 to 12.5. For lo = 0.2 the lower end would
    // be -0.3, so it is held at 0.
    return {lo >= 0 ? std::max(0.0, lo - pad) : lo - pad, hi + pad};
}

}  // namespace

GraphWindow::GraphWindow(ResultsMethod method, const GraphTable& table, Project& project, Settings& settings,
                         Messages& messages, GraphWindowServices services, QWidget* mainWindow, QWidget* mainHolder)
    : QMainWindow(nullptr),
      method_(method),
      table_(table),
      project_(project),
      settings_(settings),
      messages_(messages),
      services_(std::move(services)),
      mainWindow_(mainWindow),
      mainHolder_(mainHolder) {
    const bool torva = method == ResultsMethod::TORVA;
    setObjectName(torva ? "frmGraphTORVA" : "frmGraphGAFE");
    setWindowTitle("Graph");
    // The window deletes itself on close, so no holder may keep using its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    InstallHelpKey(*this, messages_, help_context::GraphWindow);
    CloseOnEscape(*this);

    auto* central = new QWidget(this);
    Frame1_ = new QGroupBox("Point ID", central);
    Frame1_->setObjectName("Frame1");
    lblX_ = MakeLabel(Frame1_, "lblX", QString());
    lblSF_ = MakeLabel(Frame1_, "lblSF", QString());
    lblCurve_ = MakeLabel(Frame1_, "lblCurve", QString());
    lblCurve_->setMinimumWidth(129);
    for (QLabel* value : {lblX_, lblSF_}) value->setMinimumWidth(70);
    auto* frameRow = new QHBoxLayout(Frame1_);
    frameRow->addWidget(MakeLabel(Frame1_, "Label1", "X-coord:", Qt::AlignRight));
    frameRow->addWidget(lblX_);
    frameRow->addWidget(MakeLabel(Frame1_, "Label3", "Y-coord", Qt::AlignRight));
    frameRow->addWidget(lblSF_);
    frameRow->addWidget(MakeLabel(Frame1_, "Label5", "Curve:", Qt::AlignRight));
    frameRow->addWidget(lblCurve_);
    frameRow->addStretch(1);

    chart_ = new QChart;
    chart_->setBackgroundRoundness(0);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setFont(SizedFont(LegendFontSize));
    chart_->setMargins(QMargins(4, 4, 4, 4));
    axisX_ = new QValueAxis(chart_);
    axisY_ = new QValueAxis(chart_);
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    graph1_ = new QChartView(chart_, central);
    graph1_->setObjectName("graph1");
    graph1_->setRenderHint(QPainter::Antialiasing);
    // Tracking is turned on for both the view and its viewport, so move events arrive without a
    // button pressed. The filter on the viewport passes them to eventFilter.
    graph1_->setMouseTracking(true);
    graph1_->viewport()->setMouseTracking(true);
    graph1_->viewport()->installEventFilter(this);

    // The chart keeps its place when the "Point ID" frame is hidden.
    auto* column = new QVBoxLayout(central);
    column->addWidget(Frame1_);
    column->addWidget(graph1_, 1);
    setCentralWidget(central);
    Frame1_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The fixed vertical policy is set first and then copied, so the policy finally set keeps both
    // that and retain-size-when-hidden.
    QSizePolicy keep = Frame1_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame1_->setSizePolicy(keep);

    BuildMenus();
    setMinimumSize(MinimumSide, MinimumSide);
    // The two methods start at slightly different sizes.
    resize(torva ? 609 : 608, torva ? 435 : 430);
    CenterForm(*this);
}

void GraphWindow::BuildMenus() {
    // Item names take the form name_index, and separators take up an index too, so "E&xit" is
    // GraphFileItem_4.
    auto item = [this](QMenu* menu, const char* name, int index, const QString& caption) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
        return a;
    };
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("GraphFile");
    QAction* print = item(file, "GraphFileItem", 0, "&Print");
    // Without a printing service the item is disabled, and PrintGraph checks for the service
    // again.
    print->setEnabled(services_.printing != nullptr);
    connect(print, &QAction::triggered, this, &GraphWindow::PrintGraph);
    item(file, "GraphFileItem", 1, QString())->setSeparator(true);
    QAction* exportItem = item(file, "GraphFileItem", 2, "Export to Excel");
    // Export needs both a file dialog and a workbook writer.
    exportItem->setEnabled(services_.files != nullptr && static_cast<bool>(services_.exportWorkbook));
    connect(exportItem, &QAction::triggered, this, &GraphWindow::ExportToExcel);
    item(file, "GraphFileItem", 3, QString())->setSeparator(true);
    connect(item(file, "GraphFileItem", 4, "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("GraphEdit");
    QAction* copy = item(edit, "GraphEditItem", 0, "Copy ");
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &GraphWindow::CopyGraph);

    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("GraphOptions");
    pointId_ = item(options, "GraphOptionsItem", 0, "Point ID");
    pointId_->setCheckable(true);
    // The item starts checked to match the visible frame. Toggling it goes to SetPointIdShown.
    pointId_->setChecked(true);
    connect(pointId_, &QAction::toggled, this, &GraphWindow::SetPointIdShown);
    connect(item(options, "GraphOptionsItem", 1, "Basic &Options"), &QAction::triggered, this,
            &GraphWindow::BasicOptions);
}

// Must run before ReadBack has any effect, since it sets `prepared_`. The curve count is also
// stored into the settings as a 16-bit value.
void GraphWindow::GraphInit(std::int16_t code) {
    PrepareGraphSettings(settings_.graph, settings_.graphDefaults, code, project_.Units);
    seriesCount_ = GraphSeriesCount(method_, settings_.graph.CurrentGraph, project_.work, table_);
    settings_.graph.SeriesCount = static_cast<std::int16_t>(seriesCount_);
    prepared_ = true;
    ApplyAxesAndHeader();
}

// Curves are numbered from 1 to seriesCount_. `drawn_` and `curveNames_` are kept parallel, in the
// same order as the chart's series, which PointOnView and IdentifyPoint rely on.
void GraphWindow::DrawCurve() {
    drawn_.clear();
    curveNames_.clear();
    for (int i = 1; i <= seriesCount_; ++i) {
        drawn_.push_back(CurvePoints(table_, i));
        curveNames_.push_back(CurveLegendText(table_, i));
    }
    BuildSeries();
    FitAxes();
}

// The axes keep their last range, because FitAxes is not called here.
void GraphWindow::ClearGraph() {
    seriesCount_ = 0;
    settings_.graph.SeriesCount = 0;
    drawn_.clear();
    curveNames_.clear();
    BuildSeries();
}

void GraphWindow::ApplyAxesAndHeader() {
    const GraphSettings& g = settings_.graph;
    // An out-of-range CurrentGraph is clamped to the nearest valid code before it indexes the
    // title arrays.
    const auto code = static_cast<std::size_t>(std::clamp<int>(g.CurrentGraph, 0, kGraphCodeCount - 1));
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setLinePen(QPen(Qt::black, AxisLineWidth));
        axis->setTitleFont(SizedFont(AxisFontSize));
        axis->setLabelsFont(SizedFont(AxisFontSize - 1));
        axis->setLabelFormat("%g");
    }
    axisX_->setTitleText(QString::fromStdString(g.XAxisTitle[code]));
    axisY_->setTitleText(QString::fromStdString(g.YAxisTitle[code]));
    // Horizontal grid lines belong to the Y axis and vertical ones to the X axis; ChartState reads
    // them back in the same pairing.
    const GraphGrid grid = GridOf(g.GridStyle);
    axisY_->setGridLineVisible(grid.horizontal);
    axisX_->setGridLineVisible(grid.vertical);
    axisX_->setMinorGridLineVisible(false);
    axisY_->setMinorGridLineVisible(false);
    chart_->setTitle(QString::fromStdString(g.GraphTitle));
    chart_->setTitleFont(SizedFont(HeaderFontSize));
}

void GraphWindow::BuildSeries() {
    // removeAllSeries also deletes the old series objects, so no pointer to a previous series
    // stays valid.
    chart_->removeAllSeries();
    const GraphSettings& g = settings_.graph;
    // Without the legend every series gets an empty name, which ChartState reads back as the
    // legend being off.
    const bool legend = g.CurveLegend == 1;
    for (int i = 1; i <= static_cast<int>(drawn_.size()); ++i) {
        const CurveStyle s = CurveStyleOf(g, settings_.GraphColors, i);
        const QColor color(s.red, s.green, s.blue);
        QXYSeries* series = nullptr;
        if (s.line) {
            auto* line = new QLineSeries;
            line->setPen(QPen(color, s.lineWidth));
            line->setPointsVisible(s.symbol);
            series = line;
        } else {
            auto* scatter = new QScatterSeries;
            scatter->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            scatter->setBorderColor(color);
            series = scatter;
        }
        series->setColor(color);
        // The symbol size is turned into pixels. Line series get half of it so their points match
        // scatter symbols of the same size.
        series->setMarkerSize(SymbolPixels(s.symbolSize) * (s.line ? LinePointScale : 1.0));
        series->setObjectName(QStringLiteral("Curve%1").arg(i));
        for (const GraphPoint& p : drawn_[static_cast<std::size_t>(i - 1)]) series->append(p.x, p.y);
        series->setName(legend ? QString::fromStdString(curveNames_[static_cast<std::size_t>(i - 1)]) : QString());
        chart_->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    // The legend is hidden when there are no curves, even if it is switched on.
    chart_->legend()->setVisible(legend && !drawn_.empty());
}

void GraphWindow::FitAxes() {
    // Sentinels: any point replaces them. With no points at all, ShownRange sees lo > hi.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& curve : drawn_)
        for (const GraphPoint& p : curve) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    // X keeps the exact data range; only Y gets room at its ends.
    const auto [xa, xb] = ShownRange(x0, x1, false);
    const auto [ya, yb] = ShownRange(y0, y1, true);
    axisX_->setRange(xa, xb);
    axisY_->setRange(ya, yb);
    // Nice numbers can widen each range further so that it starts and ends on round tick values.
    axisX_->applyNiceNumbers();
    axisY_->applyNiceNumbers();
}

void GraphWindow::ApplyFormat() {
    ApplyAxesAndHeader();
    BuildSeries();
}

// Reads the chart as shown. The symbol size comes from the first series' marker size, with the
// halving for line series undone. With no series, the size and legend fall back to the settings.
GraphChartState GraphWindow::ChartState() const {
    GraphChartState s;
    const auto series = chart_->series();
    if (!series.isEmpty())
        if (auto* first = qobject_cast<QXYSeries*>(series.first()))
            s.symbolSize =
                SymbolSizeOfPixels(first->markerSize() / (qobject_cast<QLineSeries*>(first) ? LinePointScale : 1.0));
    if (series.isEmpty()) s.symbolSize = settings_.graph.SymbolSize;
    s.anyCurveLabel =
        std::any_of(series.begin(), series.end(), [](QAbstractSeries* c) { return !c->name().isEmpty(); });
    // A chart with no curves keeps the legend choice it was drawn with.
    if (series.isEmpty()) s.anyCurveLabel = settings_.graph.CurveLegend == 1;
    s.header = chart_->title().toStdString();
    s.xTitle = axisX_->titleText().toStdString();
    s.yTitle = axisY_->titleText().toStdString();
    // The order is horizontal first, then vertical, the same pairing GridOf gives
    // ApplyAxesAndHeader.
    s.grid = {axisY_->isGridLineVisible(), axisX_->isGridLineVisible()};
    return s;
}

// Until GraphInit has run, the chart is not drawn from the settings, so it is not allowed to
// overwrite them.
void GraphWindow::ReadBack() {
    if (prepared_) ReadBackGraphSettings(settings_.graph, ChartState());
}

// Gives the view position of the point with id `point` on the 1-based curve `curve`. Returns
// nothing if the curve has no series or no drawn points, or if no point has that id.
std::optional<QPoint> GraphWindow::PointOnView(int curve, int point) const {
    const auto series = chart_->series();
    if (curve < 1 || curve > series.size() || curve > static_cast<int>(drawn_.size())) return std::nullopt;
    for (const GraphPoint& p : drawn_[static_cast<std::size_t>(curve - 1)]) {
        if (p.point != point) continue;
        const QPointF inChart = chart_->mapToPosition(QPointF(p.x, p.y), series[curve - 1]);
        // Chart item coordinates go to the scene and then to the view widget.
        return graph1_->mapFromScene(chart_->mapToScene(inChart));
    }
    return std::nullopt;
}

// Only positions inside the plot area are looked up. On a miss the labels keep their last values
// and only the cursor is reset. A hit's curve number is 1-based, like the curves in DrawCurve.
bool GraphWindow::IdentifyPoint(const QPoint& pos) {
    const QPointF inChart = chart_->mapFromScene(graph1_->mapToScene(pos));
    const auto series = chart_->series();
    std::optional<PointHit> hit;
    if (chart_->plotArea().contains(inChart)) {
        std::vector<std::vector<ScreenPoint>> curves;
        for (int i = 0; i < series.size() && i < static_cast<int>(drawn_.size()); ++i) {
            auto& pixels = curves.emplace_back();
            for (const GraphPoint& p : drawn_[static_cast<std::size_t>(i)]) {
                const QPointF at = chart_->mapToPosition(QPointF(p.x, p.y), series[i]);
                pixels.push_back({p.point, at.x(), at.y()});
            }
        }
        hit = NearestPoint(curves, inChart.x(), inChart.y());
    }
    if (!hit) {
        graph1_->viewport()->unsetCursor();
        return false;
    }
    const auto& curve = drawn_[static_cast<std::size_t>(hit->curve - 1)];
    // The hit came from these same points, so the search finds the point with that id.
    const auto p = std::find_if(curve.begin(), curve.end(), [&](const GraphPoint& g) { return g.point == hit->point; });
    lblSF_->setText(QString::fromStdString(PointReadout(p->y)));
    lblX_->setText(QString::fromStdString(PointReadout(p->x)));
    lblCurve_->setText(QString::fromStdString(curveNames_[static_cast<std::size_t>(hit->curve - 1)]));
    graph1_->viewport()->setCursor(Qt::CrossCursor);
    return true;
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graph1_->viewport() && event->type() == QEvent::MouseMove)
        IdentifyPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QMainWindow::eventFilter(watched, event);
}

void GraphWindow::SetPointIdShown(bool shown) {
    // Lets a direct call bring the menu check into line. When called from the toggle itself the
    // check already matches, so nothing is set twice.
    if (pointId_->isChecked() != shown) pointId_->setChecked(shown);
    Frame1_->setVisible(shown);
}

// A grab of the chart view at its present on-screen size; both printing and copying use this
// picture.
QImage GraphWindow::Picture() const { return graph1_->grab().toImage(); }

void GraphWindow::PrintGraph() {
    if (!services_.printing) return;
    // Captured once, before the dialog, and reused for every retry.
    const QImage picture = Picture();
    if (!services_.printing->PrintDialog(this)) {
        // The dialog's Cancel is its cancel error: the handler logs it and nothing is printed.
        messages_.HandleError(32755, "Cancel was selected.", true);
        return;
    }
    messages_.History().LogHistory("Printing Graph");
    // Each failed print goes to the error handler. The loop tries again only while it answers
    // Retry.
    for (;;) {
        try {
            const std::string where = services_.printing->PrintImage(picture);
            messages_.History().LogHistory(PrintedToText(where));
            return;
        } catch (const RuntimeError& e) {
            MessageOwner owner(messages_, this);
            if (messages_.HandleError(e, true) != ErrorAction::Retry) return;
        }
    }
}

void GraphWindow::CopyGraph() { CopyPictureToClipboard(graph1_->grab(), nullptr); }

void GraphWindow::ExportToExcel() {
    if (!services_.files || !services_.exportWorkbook) return;
    FileDialogService::Request request;
    request.mode = FileDialogService::SaveAs;
    request.title = "Export to Excel";
    request.fileName = "Graph.xlsx";
    request.initialPath = settings_.app.DataPath;
    // Pipe-separated description and pattern pairs. Index 1 selects the workbook pair.
    request.filter = "Workbook (*.xlsx)|*.xlsx|All Files (*.*)|*.*";
    request.filterIndex = 1;
    request.defaultExtension = "xlsx";
    request.confirmOverwrite = true;
    FileDialogOwner fileOwner(services_.files, this);
    const std::optional<std::string> path = services_.files->Show(request);
    if (!path) return;

    // The header and axis titles exported are the ones on the chart, which may differ from the
    // settings if ReadBack has not run.
    const GraphChartState shown = ChartState();
    std::string error;
    // The wait cursor is restored whether the writer returns or throws a std::exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        error = services_.exportWorkbook(table_, seriesCount_, shown.header, shown.xTitle, shown.yTitle, *path);
    } catch (const std::exception& e) {
        error = e.what();
        // An empty message is replaced so that a failure still takes the error branch below.
        if (error.empty()) error = "The workbook could not be written.";
    }
    QApplication::restoreOverrideCursor();
    MessageOwner owner(messages_, this);
    // The writer signals success with an empty string.
    if (error.empty()) {
        messages_.ShowMessage(ExportedCurvesText(seriesCount_), mb::OKOnly, "");
    } else {
        messages_.ShowMessage(error, mb::OKOnly | mb::Exclamation, messages_.TitleError);
    }
}

void GraphWindow::BasicOptions() {
    // The dialog starts from the chart as shown, not from older settings.
    ReadBack();
    GraphOptionsDialog dialog(
        method_, settings_, project_.Units, messages_, services_.writeSettings, [this] { ApplyFormat(); }, this);
    dialog.exec();
}

void GraphWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Whatever the user changed on the chart is kept when another window becomes active.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) ReadBack();
}

void GraphWindow::closeEvent(QCloseEvent* e) {
    // The main window comes back unless the input dialog that holds it is still open.
    if (mainWindow_ && !(mainHolder_ && mainHolder_->isVisible())) mainWindow_->setEnabled(true);
    QMainWindow::closeEvent(e);
}

}  // namespace kesp
