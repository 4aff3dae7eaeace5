// The plan windows: "View Plan" of the parameter dialogs (zoom by menu and rubber band, label
// font size) and "View Plots" of the results windows (pillar dimensions, unit strength or
// load-bearing capacity on the labels). Both copy their picture to the clipboard and print it.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <array>

#include "forms/plan_drawing.h"
#include "forms/plan_view.h"

class QAction;
class QFrame;
class QLabel;

namespace kesp {

struct Project;
struct Settings;
class Messages;
class ResultsPrinting;
struct PillarModel;

// What a plan window draws from and where its output goes.
struct PlanSources {
    Project& project;
    Settings& settings;
    Messages& messages;
    ResultsPrinting* printing = nullptr;   // without one the Print entry is disabled
    const PillarModel* results = nullptr;  // the last run's row values, for the results plots
};

class PlanWindow : public QMainWindow {
    Q_OBJECT
public:
    // `target` is PlanTarget::PlanWindow for the dialogs' window or PlanTarget::ResultsWindow for the
    // results plots. The opener is disabled while the window is open and given back when it closes.
    PlanWindow(PlanTarget target, PlanMethod method, PlanSources sources, QWidget* opener, QWidget* parent = nullptr);

    // Recomputes the plan from the working record and repaints it. False, after the message
    // "Invalid Pillar Dimensions", when the plan has no extent: then nothing is drawn.
    bool Redraw();

    // Menu commands.
    void ZoomInCommand();
    void ZoomOutCommand();
    void ZoomAllCommand();
    void IncreaseFontSize();
    void DecreaseFontSize();
    void CopyCommand();
    void PrintCommand();
    void SetPlotType(PlanPlotType type);

    const PlanView& View() const { return view_; }
    const PlanGeometry& Geometry() const { return geometry_; }
    PlanPlotType PlotType() const { return drawing_.plotType; }
    int FontSize() const { return font_.pointSize(); }
    QWidget* Surface() const { return surface_; }
    // The drawing area's picture, as Copy and Print take it.
    QPixmap Capture() const;
    // Plan point under a point of the drawing area, and back.
    PlanPoint ToPlan(const QPointF& p) const;
    QPointF ToSurface(PlanPoint p) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void Paint();
    void MousePressed(const QPointF& at);
    void MouseMoved(const QPointF& at);
    void MouseReleased(const QPointF& at);

    PlanTarget target_;
    PlanMethod method_;
    PlanSources sources_;
    QPointer<QWidget> opener_;
    PlanDrawing drawing_;
    PlanGeometry geometry_;
    PlanInput input_;
    PlanOptions options_;
    PlanView view_;
    QFont font_;
    bool valid_ = false;

    bool dragging_ = false;
    PlanPoint start_;
    QPointF startOnSurface_;

    QWidget* surface_ = nullptr;
    QFrame* shpZoomWin_ = nullptr;
    QLabel* capture_ = nullptr;  // receives the picture that goes to the clipboard
    std::array<QAction*, 3> plotSet_{};
    QAction* print_ = nullptr;
};

// The preview of a parameter dialog: the plan of the working record drawn small into the picture
// box, outlines only until a results window of the dialog has shown its plan. False, after the
// message "Invalid Pillar Dimensions", when the plan has no extent: the picture stays as it was.
bool DrawPlanPreview(PlanMethod method, const Project& project, const Settings& settings, Messages& messages,
                     QLabel& picture, bool plotsFromResults);

// View Plan of a parameter dialog, once the dialog has checked its inputs and copied them into the
// working record: with "View project file in child window" the plan window opens over the disabled
// dialog and gives it back when it closes (the window is returned); otherwise the plan is drawn
// into the dialog's picture box.
PlanWindow* ViewDialogPlan(PlanMethod method, PlanSources sources, QWidget& dialog, QLabel* picture,
                           bool plotsFromResults);

}  // namespace kesp
