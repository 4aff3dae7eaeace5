/*
 * Carries out PlanCanvas drawing and measuring on a QPainter. Each plan point passes through a
 * PlanViewport built from the view and the device rectangle. Text lengths are measured with the
 * painter's device metrics and turned back into plan units by dividing by the viewport scale.
 * Upright text uses the canvas font. Text at the Up angle goes through PrintRotatedText with the
 * turned face, and is measured with that face's metrics.
 */
#include "plan/PainterPlanCanvas.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "widgets/ReportPrinter.h"
#include "widgets/FormHelpers.h"

namespace kesp {

namespace {

QColor ToQColor(PlanColor c) { return QColor(c.r, c.g, c.b); }

}  // namespace

PainterPlanCanvas::PainterPlanCanvas(QPainter& painter, const QRectF& device, const PlanView& view, const QFont& font)
    : painter_(painter),
      device_(device),
      viewport_(view, device.left(), device.top(), device.width(), device.height()),
      font_(font),
      turned_(TurnedFont(font)) {}

QPointF PainterPlanCanvas::ToDevice(PlanPoint p) const {
    const auto d = viewport_.ToDevice(p);
    return {d.x, d.y};
}

std::optional<PlanRect> PainterPlanCanvas::Visible() const {
    const PlanPoint a = viewport_.ToPlan({device_.left(), device_.top()});
    const PlanPoint b = viewport_.ToPlan({device_.right(), device_.bottom()});
    // The corners are mapped back and put in order with min and max, since the plan's y axis may
    // run opposite to the device's.
    return PlanRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

float PainterPlanCanvas::ToPlanLength(double pixels) const {
    const double scale = viewport_.Scale();
    // A zero or negative scale gives a length of 0 rather than dividing by it.
    return scale > 0 ? static_cast<float>(pixels / scale) : 0.0f;
}

void PainterPlanCanvas::Line(PlanPoint from, PlanPoint to, PlanColor color) {
    // A pen width of 0 draws a one-pixel cosmetic line at any scale.
    painter_.setPen(QPen(ToQColor(color), 0));
    painter_.drawLine(ToDevice(from), ToDevice(to));
}

void PainterPlanCanvas::Polygon(const std::vector<PlanPoint>& points, PlanColor outline,
                                std::optional<PlanColor> fill) {
    QPolygonF polygon;
    for (const PlanPoint& p : points) polygon << ToDevice(p);
    painter_.setPen(QPen(ToQColor(outline), 0));
    painter_.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawPolygon(polygon);
    // The brush is cleared afterwards, so later drawing on the painter is not filled.
    painter_.setBrush(Qt::NoBrush);
}

void PainterPlanCanvas::Text(PlanPoint at, const std::string& text, PlanTextAngle angle, PlanColor color) {
    const QString s = QString::fromStdString(text);
    painter_.setPen(ToQColor(color));
    painter_.setFont(font_);
    const QPointF corner = ToDevice(at);
    if (angle == PlanTextAngle::Up) {
        PrintRotatedText(painter_, turned_.family(), s, 90, corner);
        return;
    }
    // drawText places the baseline at the given point, so the ascent is added to put the text's
    // top-left at the plan point.
    painter_.drawText(corner + QPointF(0, QFontMetricsF(font_, painter_.device()).ascent()), s);
}

// The font of the turned labels, found among the installed fonts once per canvas.
QFont PainterPlanCanvas::TurnedFont(const QFont& font) {
    QFont turned = InstalledFont(PlanTurnedFace);
    // Half as large again as the canvas font: 8 points becomes 12. A font sized in pixels has no
    // point size, so it gets 12 points.
    turned.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.5 : 12);
    return turned;
}

float PainterPlanCanvas::TextWidth(const std::string& text, PlanTextAngle angle) const {
    const QFont& font = angle == PlanTextAngle::Up ? turned_ : font_;
    return ToPlanLength(QFontMetricsF(font, painter_.device()).horizontalAdvance(QString::fromStdString(text)));
}

float PainterPlanCanvas::TextHeight(const std::string&, PlanTextAngle angle) const {
    const QFont& font = angle == PlanTextAngle::Up ? turned_ : font_;
    // The height depends only on the font, so the text itself is ignored.
    return ToPlanLength(QFontMetricsF(font, painter_.device()).height());
}

}  // namespace kesp
