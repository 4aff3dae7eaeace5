#include "input/PimoSketch.h"

#include <QPainter>
#include <QPainterPath>

#include "forms/pimo_tab.h"

namespace kesp {

namespace {

// The drawing is laid out on a 960 x 528 page and scaled into the area.
constexpr double PageWidth = 960;
constexpr double PageHeight = 528;
constexpr double SeamLeft = 150;
constexpr double SeamRight = 930;
constexpr double SeamHeight = 34;
constexpr double UpperSeamTop = 170;
constexpr double LowerSeamTop = 360;

void Band(QPainter& p, double x1, double x2, double top, QRgb colour, Qt::BrushStyle style = Qt::SolidPattern) {
    p.setBrush(QBrush(QColor::fromRgba(colour), style));
    p.drawRect(QRectF(x1, top, x2 - x1, SeamHeight));
}

void Label(QPainter& p, double x, double y, const QString& text, Qt::Alignment align = Qt::AlignHCenter) {
    const QRectF box(x - 150, y - 14, 300, 28);
    QRectF r = box;
    if (align & Qt::AlignLeft) r = QRectF(x, y - 14, 300, 28);
    if (align & Qt::AlignRight) r = QRectF(x - 300, y - 14, 300, 28);
    p.drawText(r, static_cast<int>(align | Qt::AlignVCenter), text);
}

// A horizontal dimension line with arrows between x1 and x2 at height y, its caption above.
void Dimension(QPainter& p, double x1, double x2, double y, const QString& caption) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    for (double x : {x1, x2}) p.drawLine(QPointF(x, y - 6), QPointF(x, y + 6));
    Label(p, (x1 + x2) / 2, y - 14, caption);
}

// The previous seam: solid coal either side of one gob, or two gobs around a remnant pillar.
void PreviousSeam(QPainter& p, double top, bool remnant, bool dimensionsBelow) {
    const double dimY = dimensionsBelow ? top + SeamHeight + 26 : top - 26;
    Band(p, SeamLeft, SeamRight, top, PimoSketch::CoalColour);
    if (!remnant) {
        Band(p, 330, 750, top, PimoSketch::GobColour, Qt::Dense4Pattern);
        Dimension(p, 330, 750, dimY, "Width of gob");
    } else {
        Band(p, 250, 500, top, PimoSketch::GobColour, Qt::Dense4Pattern);
        Band(p, 600, 850, top, PimoSketch::GobColour, Qt::Dense4Pattern);
        Dimension(p, 250, 500, dimY, "Gob 1");
        Dimension(p, 500, 600, dimY, "Remnant");
        Dimension(p, 600, 850, dimY, "Gob 2");
    }
}

// The active seam: room-and-pillar entries across the section, or the gate entries of a
// longwall with the panel beside them.
void ActiveSeam(QPainter& p, double top, bool roomAndPillar) {
    Band(p, SeamLeft, SeamRight, top, PimoSketch::CoalColour);
    p.setBrush(QColor::fromRgba(PimoSketch::RockColour));
    if (roomAndPillar) {
        for (double x = 420; x <= 680; x += 65) p.drawRect(QRectF(x, top, 18, SeamHeight));
        Label(p, 540, top + SeamHeight + 16, "Pillars and entries");
    } else {
        for (double x = 440; x <= 560; x += 60) p.drawRect(QRectF(x, top, 18, SeamHeight));
        Band(p, 620, SeamRight, top, PimoSketch::PanelColour, Qt::BDiagPattern);
        Label(p, 500, top + SeamHeight + 16, "Gate entries");
        Label(p, 775, top + SeamHeight + 16, "Longwall panel");
    }
}

}  // namespace

void PaintPimoSketch(QPainter& painter, const QRect& area, int k) {
    const PimoSketchKind kind = PimoSketchOf(k);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    painter.translate(area.topLeft());
    painter.scale(area.width() / PageWidth, area.height() / PageHeight);
    QFont font = painter.font();
    font.setPixelSize(17);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.5));

    const QString method = kind.roomAndPillar ? "Room-and-pillar" : "Longwall gate entries";
    const QString layout = kind.remnant ? "remnant pillar" : "gob-solid layout";
    painter.drawText(QRectF(0, 18, PageWidth, 28), Qt::AlignCenter,
                     method + (kind.activeUnder ? " under " : " over ") + "a previous seam with " + layout);

    // Strata between and around the seams.
    painter.setBrush(QColor::fromRgba(PimoSketch::RockColour));
    painter.drawRect(QRectF(SeamLeft, 80, SeamRight - SeamLeft, 400));

    const double activeTop = kind.activeUnder ? LowerSeamTop : UpperSeamTop;
    const double previousTop = kind.activeUnder ? UpperSeamTop : LowerSeamTop;
    PreviousSeam(painter, previousTop, kind.remnant, !kind.activeUnder);
    ActiveSeam(painter, activeTop, kind.roomAndPillar);
    Label(painter, SeamLeft - 10, activeTop + SeamHeight / 2, "Active seam", Qt::AlignRight);
    Label(painter, SeamLeft - 10, previousTop + SeamHeight / 2, "Previous seam", Qt::AlignRight);

    // The interburden between the two seams.
    const double x = 200;
    const double y1 = UpperSeamTop + SeamHeight;
    const double y2 = LowerSeamTop;
    painter.drawLine(QPointF(x, y1), QPointF(x, y2));
    for (double y : {y1, y2}) painter.drawLine(QPointF(x - 6, y), QPointF(x + 6, y));
    Label(painter, x + 12, (y1 + y2) / 2, "Interburden", Qt::AlignLeft);
    painter.restore();
}

PimoSketch::PimoSketch(int k, QSize size, QWidget* parent) : QWidget(parent), k_(k), size_(size) {
    setObjectName("Picture1");
    setProperty("Index", k);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PimoSketch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPimoSketch(painter, rect(), k_);
}

}  // namespace kesp
