// The plan canvas on a QPainter: plan units mapped onto the largest centred square of a device
// rectangle, labels in the canvas font, turned labels in a face half as large again.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>

#include "forms/plan_drawing.h"
#include "forms/plan_view.h"

class QPainter;

namespace kesp {

class PainterPlanCanvas : public PlanCanvas {
public:
    PainterPlanCanvas(QPainter& painter, const QRectF& device, const PlanView& view, const QFont& font);

    void Line(PlanPoint from, PlanPoint to, PlanColor color) override;
    void Polygon(const std::vector<PlanPoint>& points, PlanColor outline, std::optional<PlanColor> fill) override;
    void Text(PlanPoint at, const std::string& text, PlanTextAngle angle, PlanColor color) override;
    float TextWidth(const std::string& text, PlanTextAngle angle) const override;
    float TextHeight(const std::string& text, PlanTextAngle angle) const override;
    // The device rectangle in plan units: the view, and beside it what the rectangle shows of the
    // plan past the view's square.
    std::optional<PlanRect> Visible() const override;

private:
    QPointF ToDevice(PlanPoint p) const;
    static QFont TurnedFont(const QFont& font);
    float ToPlanLength(double pixels) const;

    QPainter& painter_;
    QRectF device_;
    PlanViewport viewport_;
    QFont font_;
    QFont turned_;
};

// The face the turned labels use.
inline constexpr const char* PlanTurnedFace = "Arial";

}  // namespace kesp
