#include "input/PimoSketch.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "forms/pimo_tab.h"
#include "platform/Drawing.h"

namespace kesp {

namespace {

// The drawing is laid out on a 960 x 528 page and scaled into the area.
constexpr double PageWidth = 960;
constexpr double PageHeight = 528;
// The seams and the strata around them span the page's middle, as much room left as right.
constexpr double SeamLeft = 90;
constexpr double SeamRight = PageWidth - SeamLeft;
constexpr double SeamHeight = 34;
constexpr double UpperSeamTop = 170;
constexpr double LowerSeamTop = 360;

constexpr double TextPixels = 17;  // the page's own text size
constexpr double SeamNameRight = SeamRight - 8;

constexpr double PenWidth = 1.5;

// The texts of a sketch, collected while the lines are drawn and printed last in the order they
// were added. A text keeps clear of every line and band drawn: it moves away from them (up or down,
// as it was added) until it is clear; one that would then leave the page or run into an earlier
// text is left out.
class SketchTexts {
public:
    explicit SketchTexts(const QFont& font) : metrics_(font), gap_(metrics_.averageCharWidth()) {}

    // Where a text moves when its place is not clear.
    enum class Away { Up, Down };

    // A text centred on y; x is its centre, its left or its right end by `align`.
    void Add(double x, double y, const QString& text, Away away, Qt::Alignment align = Qt::AlignHCenter) {
        const double w = metrics_.horizontalAdvance(text);
        const double h = metrics_.height();
        double left = x - w / 2;
        if (align & Qt::AlignLeft) left = x;
        if (align & Qt::AlignRight) left = x - w;
        pending_.push_back({{QRectF(left, y - h / 2, w, h), text}, away});
    }

    // A line or band drawn: the rectangle it covers.
    void Shape(const QRectF& r) { shapes_.push_back(r); }
    const std::vector<QRectF>& Shapes() const { return shapes_; }

    std::vector<PimoSketchText> Place() const {
        std::vector<PimoSketchText> placed;
        const QRectF page(0, 0, PageWidth, PageHeight);
        const double step = 1;
        for (const auto& [t, away] : pending_) {
            const double dir = away == Away::Up ? -1 : 1;
            for (QRectF r = t.rect; page.contains(r); r.translate(0, dir * step)) {
                if (Crosses(r)) continue;
                // Texts that touch read as one ("Gate entriesLongwall panel"): keep a blank's width
                // between them.
                const bool clash = std::any_of(placed.begin(), placed.end(), [&](const PimoSketchText& o) {
                    return o.rect.adjusted(-gap_, 0, gap_, 0).intersects(r);
                });
                if (!clash) placed.push_back({r, t.text});
                break;
            }
        }
        return placed;
    }

private:
    // True when a text at `r` crosses or touches a line or band (with a blank of a pen's width).
    bool Crosses(const QRectF& r) const {
        const QRectF spaced = r.adjusted(-PenWidth, -PenWidth, PenWidth, PenWidth);
        return std::any_of(shapes_.begin(), shapes_.end(), [&](const QRectF& s) { return s.intersects(spaced); });
    }

    struct Pending {
        PimoSketchText text;
        Away away;
    };
    QFontMetricsF metrics_;
    double gap_;
    std::vector<Pending> pending_;
    std::vector<QRectF> shapes_;
};

void Band(QPainter& p, SketchTexts& texts, double x1, double x2, double top, QRgb colour,
          Qt::BrushStyle style = Qt::SolidPattern) {
    p.setBrush(QBrush(QColor::fromRgba(colour), style));
    const QRectF r(x1, top, x2 - x1, SeamHeight);
    p.drawRect(r);
    texts.Shape(r);
}

// A straight line (horizontal or vertical), remembered as the rectangle its pen covers.
void Line(QPainter& p, SketchTexts& texts, QPointF a, QPointF b) {
    p.drawLine(a, b);
    texts.Shape(QRectF(a, b).normalized().adjusted(-PenWidth / 2, -PenWidth / 2, PenWidth / 2, PenWidth / 2));
}

// A horizontal dimension line with arrows between x1 and x2 at height y.
void DimensionLine(QPainter& p, SketchTexts& texts, double x1, double x2, double y) {
    Line(p, texts, QPointF(x1, y), QPointF(x2, y));
    for (double x : {x1, x2}) Line(p, texts, QPointF(x, y - 6), QPointF(x, y + 6));
}

// The previous seam: solid coal either side of one gob, or two gobs around a remnant pillar, with
// the dimension captions above their lines.
void PreviousSeam(QPainter& p, SketchTexts& texts, double top, bool remnant, bool dimensionsBelow) {
    const double dimY = dimensionsBelow ? top + SeamHeight + 26 : top - 26;
    Band(p, texts, SeamLeft, SeamRight, top, PimoSketch::CoalColour);
    struct Span {
        double x1, x2;
        const char* caption;
        bool gob;
    };
    constexpr double x = SeamLeft;
    std::vector<Span> spans = {{x + 180, x + 600, "Width of gob", true}};
    if (remnant)
        spans = {
            {x + 100, x + 350, "Gob 1", true}, {x + 350, x + 450, "Remnant", false}, {x + 450, x + 700, "Gob 2", true}};
    for (const Span& s : spans) {
        if (s.gob) Band(p, texts, s.x1, s.x2, top, PimoSketch::GobColour, Qt::Dense4Pattern);
        DimensionLine(p, texts, s.x1, s.x2, dimY);
    }
    // Between the seam and its line when there is room, else beyond the line.
    const auto away = dimensionsBelow ? SketchTexts::Away::Down : SketchTexts::Away::Up;
    for (const Span& s : spans) texts.Add((s.x1 + s.x2) / 2, dimY - 14, s.caption, away);
}

// The active seam: room-and-pillar entries across the section, or the gate entries of a
// longwall with the panel beside them.
void ActiveSeam(QPainter& p, SketchTexts& texts, double top, bool roomAndPillar) {
    Band(p, texts, SeamLeft, SeamRight, top, PimoSketch::CoalColour);
    p.setBrush(QColor::fromRgba(PimoSketch::RockColour));
    const double below = top + SeamHeight + 16;
    constexpr auto down = SketchTexts::Away::Down;
    constexpr double x0 = SeamLeft;
    if (roomAndPillar) {
        for (double x = x0 + 270; x <= x0 + 530; x += 65) p.drawRect(QRectF(x, top, 18, SeamHeight));
        texts.Add(x0 + 390, below, "Pillars and entries", down);
    } else {
        for (double x = x0 + 290; x <= x0 + 410; x += 60) p.drawRect(QRectF(x, top, 18, SeamHeight));
        Band(p, texts, x0 + 470, SeamRight, top, PimoSketch::PanelColour, Qt::BDiagPattern);
        texts.Add(x0 + 350, below, "Gate entries", down);
        texts.Add(x0 + 625, below, "Longwall panel", down);
    }
}

// Text size in page units: the page's own, or larger when the sketch is drawn so small that the
// page's size would fall below the desktop's small font.
double SketchTextSize(const QRect& area) {
    const double scale = std::min(area.width() / PageWidth, area.height() / PageHeight);
    return scale > 0 ? std::max(TextPixels, SmallTextPixels() / scale) : TextPixels;
}

}  // namespace

double PimoSketchTextPixels(const QRect& area) {
    return SketchTextSize(area) * std::min(area.width() / PageWidth, area.height() / PageHeight);
}

std::vector<PimoSketchText> PaintPimoSketch(QPainter& painter, const QRect& area, int k, std::vector<QRectF>* shapes) {
    const PimoSketchKind kind = PimoSketchOf(k);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    painter.translate(area.topLeft());
    painter.scale(area.width() / PageWidth, area.height() / PageHeight);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::ceil(SketchTextSize(area))));
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, PenWidth));
    SketchTexts texts(font);
    using Away = SketchTexts::Away;

    // Strata between and around the seams; the frame's edges are lines the texts keep off.
    painter.setBrush(QColor::fromRgba(PimoSketch::RockColour));
    const QRectF strata(SeamLeft, 80, SeamRight - SeamLeft, 400);
    painter.drawRect(strata);
    for (const auto& [a, b] : {std::pair{strata.topLeft(), strata.topRight()},
                               {strata.topRight(), strata.bottomRight()},
                               {strata.bottomLeft(), strata.bottomRight()},
                               {strata.topLeft(), strata.bottomLeft()}})
        texts.Shape(QRectF(a, b).normalized().adjusted(-PenWidth / 2, -PenWidth / 2, PenWidth / 2, PenWidth / 2));

    // The seams are named at their right ends, on the side away from their other texts.
    const double activeTop = kind.activeUnder ? LowerSeamTop : UpperSeamTop;
    const double previousTop = kind.activeUnder ? UpperSeamTop : LowerSeamTop;
    texts.Add(SeamNameRight, activeTop - 16, "Active seam", Away::Up, Qt::AlignRight);
    const bool previousDimsBelow = !kind.activeUnder;
    if (previousDimsBelow)
        texts.Add(SeamNameRight, previousTop - 16, "Previous seam", Away::Up, Qt::AlignRight);
    else
        texts.Add(SeamNameRight, previousTop + SeamHeight + 16, "Previous seam", Away::Down, Qt::AlignRight);

    // The interburden between the two seams.
    const double x = SeamLeft + 50;
    const double y1 = UpperSeamTop + SeamHeight;
    const double y2 = LowerSeamTop;
    Line(painter, texts, QPointF(x, y1), QPointF(x, y2));
    for (double y : {y1, y2}) Line(painter, texts, QPointF(x - 6, y), QPointF(x + 6, y));
    texts.Add(x + 12, (y1 + y2) / 2, "Interburden", Away::Down, Qt::AlignLeft);

    ActiveSeam(painter, texts, activeTop, kind.roomAndPillar);
    PreviousSeam(painter, texts, previousTop, kind.remnant, previousDimsBelow);

    const QString method = kind.roomAndPillar ? "Room-and-pillar" : "Longwall gate entries";
    const QString layout = kind.remnant ? "remnant pillar" : "gob-solid layout";
    texts.Add(PageWidth / 2, 32, method + (kind.activeUnder ? " under " : " over ") + "a previous seam with " + layout,
              Away::Up);

    const std::vector<PimoSketchText> placed = texts.Place();
    if (shapes) *shapes = texts.Shapes();
    for (const PimoSketchText& t : placed) painter.drawText(t.rect, Qt::AlignCenter, t.text);
    painter.restore();
    return placed;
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
