/*
 * Shows the pillar plan of the current project in a main window that deletes itself on close.
 * Redraw rebuilds the input, options and geometry from the project and settings, then schedules a
 * repaint. The surface's event filter paints through PainterPlanCanvas and, in the plan-window
 * target only, handles rubber-band zooming. While the window is open its opener is disabled;
 * closeEvent enables it again. DrawPlanPreview paints the same plan straight into a dialog's
 * label, and ViewDialogPlan chooses between that preview and a window.
 */
#include "plan/PlanWindow.h"

#include "forms/print_output.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/pillar_model.h"
#include "plan/PainterPlanCanvas.h"
#include "plan/WindowCapture.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"
#include "widgets/ResultsPrinting.h"

namespace kesp {

namespace {

constexpr const char* InvalidPlan = "Invalid Pillar Dimensions";
constexpr int DefaultFontSize = 8;

PlanRowResults RowResults(const PillarModel* pm) {
    PlanRowResults r;
    if (!pm) return r;
    // The results are indexed from 1 to PlanMaxRows. Without a model the results keep their
    // defaults.
    for (int k = 1; k <= PlanMaxRows; ++k) {
        r.unitStrength[k] = pm->PillarUnitStrength[k];
        r.loadBearing[k] = pm->PillarLBC[k];
    }
    return r;
}

const char* ObjectName(PlanTarget target, PlanMethod method) {
    if (target != PlanTarget::ResultsWindow) return "frmPicture";
    return method == PlanMethod::TORVA ? "frmPictureTORVA" : "frmPictureGAFE";
}

void Paint(QPainter& painter, const QRectF& area, const PlanGeometry& g, const PlanInput& in, const PlanOptions& o,
           const PlanDrawing& d, const PlanView& view, const QFont& font) {
    // The area is filled white first, so an invalid geometry or an empty view leaves a blank
    // picture.
    painter.fillRect(area, Qt::white);
    if (!g.Valid() || view.Empty()) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A canvas is built for each paint, so it always uses the area's current size.
    PainterPlanCanvas canvas(painter, area, view, font);
    DrawPlan(g, in, o, d, canvas);
}

// Shows the window a plan window gave back.
void GiveBack(QWidget* opener) {
    if (!opener) return;
    opener->setEnabled(true);
    opener->activateWindow();
    opener->setFocus();
}

}  // namespace

PlanWindow::PlanWindow(PlanTarget target, PlanMethod method, PlanSources sources, QWidget* opener, QWidget* parent)
    : QMainWindow(parent, Qt::Window), target_(target), method_(method), sources_(sources), opener_(opener) {
    setObjectName(ObjectName(target, method));
    setWindowTitle(target == PlanTarget::ResultsWindow ? "View Plots" : "View Plan");
    InstallHelpKey(*this, sources_.messages, help_context::PlanView);
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the GAFE results window gets a minimise button.
    setWindowFlag(Qt::WindowMinimizeButtonHint, target == PlanTarget::ResultsWindow && method == PlanMethod::GAFE);
    drawing_.target = target;
    drawing_.annotate = true;
    drawing_.plotType = PlanPlotType::PillarDimensions;
    drawing_.results = RowResults(sources.results);
    font_ = QApplication::font();
    font_.setPointSize(DefaultFontSize);

    surface_ = new QWidget(this);
    surface_->setObjectName("PlanSurface");
    surface_->setAttribute(Qt::WA_OpaquePaintEvent);
    surface_->setMouseTracking(false);
    surface_->installEventFilter(this);
    surface_->setMinimumSize(200, 200);
    setCentralWidget(surface_);

    shpZoomWin_ = new QFrame(surface_);
    shpZoomWin_->setObjectName("shpZoomWin");
    shpZoomWin_->setStyleSheet("QFrame#shpZoomWin { border: 1px solid #00ff00; background: transparent; }");
    shpZoomWin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpZoomWin_->hide();

    capture_ = new QLabel(this);
    capture_->setObjectName(target == PlanTarget::ResultsWindow ? "Picture1" : "picTMPCopy");
    // A hidden label used when the picture is copied to the clipboard.
    capture_->hide();

    BuildMenus();
    if (target == PlanTarget::PlanWindow) surface_->setCursor(Qt::CrossCursor);
    CloseOnEscape(*this);

    // The surface starts square: the window gets the menu bar's height on top of the side.
    const int side = target == PlanTarget::ResultsWindow && method == PlanMethod::GAFE ? 400 : 450;
    resize(side, side + menuBar()->sizeHint().height());
    CenterForm(*this);

    // Disabling the opener disables its child windows too: this one stays usable.
    if (opener_) opener_->setEnabled(false);
    // The opener is usually the parent, and disabling it disables this child too, so the window
    // enables itself again.
    setEnabled(true);
    // Redraw sets the whole-plan view only for the results target, so the plan window sets it
    // here.
    if (Redraw()) view_ = WholePlan(geometry_);
}

void PlanWindow::BuildMenus() {
    auto item = [this](QMenu* menu, const char* name, int index, const QString& caption, const QKeySequence& key = {}) {
        auto* a = menu->addAction(caption);
        // Each action is named after its menu and index, for example "mnuEdit_0".
        a->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuPlotFile");
    print_ = item(file, "mnuPlotFile", 0, "&Print");
    // Printing needs a printing source, so the item is disabled without one.
    print_->setEnabled(sources_.printing != nullptr);
    connect(print_, &QAction::triggered, this, &PlanWindow::PrintCommand);
    item(file, "mnuPlotFile", 1, QString())->setSeparator(true);
    connect(item(file, "mnuPlotFile", 2, "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    connect(item(edit, "mnuEdit", 0, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
            &PlanWindow::CopyCommand);
    // Font-size and zoom commands exist only in the plan-window target.
    if (target_ == PlanTarget::PlanWindow) {
        connect(item(edit, "mnuEdit", 1, "Increase Font Size"), &QAction::triggered, this,
                &PlanWindow::IncreaseFontSize);
        connect(item(edit, "mnuEdit", 2, "Decrease Font Size"), &QAction::triggered, this,
                &PlanWindow::DecreaseFontSize);
        QMenu* zoom = menuBar()->addMenu("&Zoom");
        zoom->setObjectName("mnuZoom");
        connect(item(zoom, "mnuZoom", 0, "Zoom In (Ctrl - I)", QKeySequence(Qt::CTRL | Qt::Key_I)), &QAction::triggered,
                this, &PlanWindow::ZoomInCommand);
        connect(item(zoom, "mnuZoom", 1, "Zoom Out (Ctlr - O)", QKeySequence(Qt::CTRL | Qt::Key_N)),
                &QAction::triggered, this, &PlanWindow::ZoomOutCommand);
        connect(item(zoom, "mnuZoom", 2, "Zoom All (Ctrl - A)", QKeySequence(Qt::CTRL | Qt::Key_A)),
                &QAction::triggered, this, &PlanWindow::ZoomAllCommand);
    }

    QMenu* settings = menuBar()->addMenu("&Settings");
    settings->setObjectName("mnuPlotSet");
    const char* captions[3] = {"&Pillar Dimensions", "Unit Pillar Strength", "Pillar Load Bearing Capacity"};
    const bool results = target_ == PlanTarget::ResultsWindow;
    for (int i = 0; i < 3; ++i) {
        plotSet_[i] = item(settings, "mnuPlotSet", i, captions[i]);
        plotSet_[i]->setCheckable(true);
        // Only the results window enables these items, with the first one checked to match the
        // PillarDimensions type set in the constructor.
        plotSet_[i]->setChecked(results && i == 0);
        plotSet_[i]->setEnabled(results);
        // Item i selects plot type i + 1. SetPlotType uses the same offset to set the check marks.
        connect(plotSet_[i], &QAction::triggered, this, [this, i] { SetPlotType(static_cast<PlanPlotType>(i + 1)); });
    }
}

bool PlanWindow::Redraw() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    input_ = WorkingPlanInput(sources_.project.work, method_);
    options_ = PlanOptionsOf(sources_.settings.options, sources_.project.Units);
    valid_ = ComputePlanFor(input_, options_, drawing_, geometry_);
    QApplication::restoreOverrideCursor();
    // In the results window, every redraw returns to the whole plan.
    if (target_ == PlanTarget::ResultsWindow && valid_) view_ = WholePlan(geometry_);
    surface_->update();
    // The message comes after the cursor is restored, so it does not appear under the wait cursor.
    if (!valid_) sources_.messages.ShowMessage(InvalidPlan, mb::OKOnly, "");
    return valid_;
}

void PlanWindow::ZoomInCommand() {
    view_ = ZoomIn(view_);
    Redraw();
}

void PlanWindow::ZoomOutCommand() {
    view_ = ZoomOut(view_);
    Redraw();
}

void PlanWindow::ZoomAllCommand() {
    // The view is set after Redraw, because the whole-plan extent comes from the geometry it has
    // just computed.
    if (Redraw()) view_ = WholePlan(geometry_);
    surface_->update();
}

void PlanWindow::IncreaseFontSize() {
    font_.setPointSize(IncreasedFontSize(font_.pointSize()));
    Redraw();
}

void PlanWindow::DecreaseFontSize() {
    font_.setPointSize(DecreasedFontSize(font_.pointSize()));
    Redraw();
}

QPixmap PlanWindow::Capture() const { return GrabFormImage(*surface_); }

void PlanWindow::CopyCommand() { CopyPictureToClipboard(Capture(), capture_); }

void PlanWindow::PrintCommand() {
    if (!sources_.printing) return;
    // The picture is grabbed before the print dialog opens, so it shows the plan as it was when
    // the command was given.
    const QImage picture = Capture().toImage();
    if (!sources_.printing->PrintDialog(this)) {
        sources_.messages.History().LogHistory("Printing aborted");
        return;
    }
    for (;;) {
        try {
            const std::string where = sources_.printing->PrintImage(picture);
            sources_.messages.History().LogHistory(PrintedToText(where));
            return;
        } catch (const RuntimeError& e) {
            // Printing is tried again only while the error handler answers Retry; any other answer
            // stops.
            if (sources_.messages.HandleError(e, true) != ErrorAction::Retry) return;
        }
    }
}

void PlanWindow::SetPlotType(PlanPlotType type) {
    drawing_.plotType = type;
    // Checks the one item whose index plus one matches the type and unchecks the rest.
    for (int i = 0; i < 3; ++i) plotSet_[i]->setChecked(i + 1 == static_cast<int>(type));
    Redraw();
}

PlanPoint PlanWindow::ToPlan(const QPointF& p) const {
    const QRect r = surface_->rect();
    // The viewport is built from the surface's current rectangle, the same mapping Paint uses, so
    // mouse points match what is drawn.
    return PlanViewport(view_, r.left(), r.top(), r.width(), r.height()).ToPlan({p.x(), p.y()});
}

QPointF PlanWindow::ToSurface(PlanPoint p) const {
    const QRect r = surface_->rect();
    const auto d = PlanViewport(view_, r.left(), r.top(), r.width(), r.height()).ToDevice(p);
    return {d.x, d.y};
}

void PlanWindow::Paint() {
    QPainter painter(surface_);
    // An invalid plan is painted with an empty view, which gives only the white fill.
    kesp::Paint(painter, surface_->rect(), geometry_, input_, options_, drawing_, valid_ ? view_ : PlanView{}, font_);
}

void PlanWindow::MousePressed(const QPointF& at) {
    start_ = ToPlan(at);
    // The start is kept in both plan and surface coordinates: the plan point defines the zoom and
    // the surface point draws the rubber band.
    startOnSurface_ = at;
    dragging_ = true;
}

void PlanWindow::MouseMoved(const QPointF& at) {
    if (!dragging_) return;
    // The rectangle is normalised, so the drag may go in any direction.
    shpZoomWin_->setGeometry(QRectF(startOnSurface_, at).normalized().toRect());
    shpZoomWin_->show();
    shpZoomWin_->raise();
}

void PlanWindow::MouseReleased(const QPointF& at) {
    if (!dragging_) return;
    dragging_ = false;
    shpZoomWin_->hide();
    // When RubberBandView gives no view, the current view stays and nothing is redrawn.
    if (const auto zoomed = RubberBandView(view_, start_, ToPlan(at))) {
        view_ = *zoomed;
        Redraw();
    }
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != surface_) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        // Paint events are consumed here, so the surface's own painting never runs.
        case QEvent::Paint: Paint(); return true;
        case QEvent::MouseButtonPress:
            if (target_ == PlanTarget::PlanWindow) MousePressed(static_cast<QMouseEvent*>(event)->position());
            // Mouse events are consumed only in the plan-window target; the results window passes
            // them on.
            return target_ == PlanTarget::PlanWindow;
        case QEvent::MouseMove:
            if (target_ == PlanTarget::PlanWindow) MouseMoved(static_cast<QMouseEvent*>(event)->position());
            return target_ == PlanTarget::PlanWindow;
        case QEvent::MouseButtonRelease:
            if (target_ == PlanTarget::PlanWindow) MouseReleased(static_cast<QMouseEvent*>(event)->position());
            return target_ == PlanTarget::PlanWindow;
        default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    // Enables the opener again before the window closes.
    GiveBack(opener_);
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------

bool DrawPlanPreview(PlanMethod method, const Project& project, const Settings& settings, Messages& messages,
                     QLabel& picture, bool plotsFromResults) {
    PlanDrawing d;
    d.target = PlanTarget::DialogPreview;
    // A preview draws annotations only as Annotates allows for the preview target and the
    // plotsFromResults flag.
    d.annotate = Annotates(d.target, plotsFromResults);
    const PlanInput in = WorkingPlanInput(project.work, method);
    const PlanOptions o = PlanOptionsOf(settings.options, project.Units);
    PlanGeometry g;
    if (!ComputePlanFor(in, o, d, g)) {
        messages.ShowMessage(InvalidPlan, mb::OKOnly, "");
        return false;
    }
    // The pixmap matches the label's contents rectangle, so the whole plan fits inside the label's
    // frame.
    QPixmap pixmap(picture.contentsRect().size());
    QPainter painter(&pixmap);
    QFont font = picture.font();
    kesp::Paint(painter, QRectF(pixmap.rect()), g, in, o, d, WholePlan(g), font);
    // The painter is ended before the pixmap is handed to the label.
    painter.end();
    picture.setPixmap(pixmap);
    return true;
}

PlanWindow* ViewDialogPlan(PlanMethod method, PlanSources sources, QWidget& dialog, QLabel* picture,
                           bool plotsFromResults) {
    // A separate window opens when the settings ask for one or when there is no label to draw
    // into. Otherwise the preview is drawn into the label.
    if (sources.settings.options.ViewChildWindow == 1 || !picture) {
        // The dialog is both the opener and the parent, so it is disabled until the window closes.
        auto* window = new PlanWindow(PlanTarget::PlanWindow, method, sources, &dialog, &dialog);
        window->show();
        return window;
    }
    DrawPlanPreview(method, sources.project, sources.settings, sources.messages, *picture, plotsFromResults);
    // No window is returned when the preview was drawn instead, including when the plan was
    // invalid.
    return nullptr;
}

}  // namespace kesp
