/*
 * Paints a plan view of a retreat-mining panel, with side strips, barriers, the pillar grid, the
 * active gob and labels. PaintRetreatScene checks the scene and works out one Layout of column
 * edges and row spans with Arrange. It then paints, in this order, the sides, the panel, the
 * barriers and the labels, so the labels land on top. RetreatIllustration keeps a RetreatScene;
 * SetScene replaces it, refreshes the tooltip and accessible text, and asks for a repaint that
 * draws it through PaintRetreatScene.
 */
#include "input/RetreatIllustration.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kesp {

namespace {

// std::lround rounds halves away from zero, so 2.5 gives 3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// A rectangle from its edges, right and bottom exclusive.
QRect Span(int left, int top, int right, int bottom) {
    // A right or bottom edge before the left or top gives a zero size, so callers can test isEmpty
    // instead of getting a negative rectangle.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Each stroke climbs h pixels in h, so the start x runs from r.left()-h to r.right()+h to reach
// both corners. IntersectClip keeps any clip the caller already set while cutting the strokes to
// r.
void Hatch(QPainter& p, const QRect& r, QColor colour, int spacing, bool cross) {
    if (r.isEmpty()) return;
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(QPen(colour, 1));
    const int h = r.height();
    for (int x = r.left() - h; x <= r.right() + h; x += spacing) {
        p.drawLine(x, r.bottom(), x + h, r.top());
        if (cross) p.drawLine(x, r.top(), x + h, r.bottom());
    }
    p.restore();
}

void GobArea(QPainter& p, const QRect& r, QRgb fill, QColor hatch, int spacing, bool cross) {
    p.fillRect(r, QColor(fill));
    Hatch(p, r, hatch, spacing, cross);
}

// Text along a vertical strip, read from the bottom up; left out when it does not fit.
void UprightLabel(QPainter& p, const QRect& strip, const QString& text, QColor fg, QColor bg = Qt::transparent,
                  int margin = 0) {
    // Because the text is turned by -90 degrees, its length must fit the strip's height and its
    // line height plus margin must fit the strip's width. For example, a 60 px text needs a strip
    // at least 64 px tall.
    const QFontMetrics fm(p.font());
    const int len = fm.horizontalAdvance(text) + 4;
    const int thick = fm.height();
    if (len > strip.height() || thick + margin > strip.width()) return;
    p.save();
    p.translate(QPointF(strip.center()) + QPointF(0.5, 0.5));
    p.rotate(-90);
    const QRect box(-len / 2, -thick / 2, len, thick);
    if (bg.alpha() > 0) p.fillRect(box, bg);
    p.setPen(fg);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// Text across the drawing on a light box, centred on `centre`; left out when wider than `room`.
bool FlatLabel(QPainter& p, QPoint centre, int room, const QString& text) {
    // Returns false without drawing when the padded text is wider than room, so a caller can try a
    // shorter text.
    const QFontMetrics fm(p.font());
    const int len = fm.horizontalAdvance(text) + 6;
    if (len > room) return false;
    const QRect box(centre.x() - len / 2, centre.y() - fm.height() / 2, len, fm.height());
    p.save();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(255, 255, 255, 225));
    // The box is drawn 1 px smaller because a 1 px outline of a QRect covers one pixel past its
    // right and bottom edges.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
    return true;
}

// Where things stand across and along the drawing.
struct Layout {
    int top = 0, bottom = 0;
    int leftSideL = 0, leftSideR = 0;  // side gob or solid coal left of the panel
    int leftBarL = 0, leftBarR = 0;    // barrier (empty without one)
    int panelL = 0, panelR = 0;
    int rightBarL = 0, rightBarR = 0;
    int rightSideL = 0, rightSideR = 0;
    int gobBottom = 0;                  // the pillar line
    std::vector<int> pillarL, pillarR;  // per pillar across the panel
    std::vector<int> rowT, rowB;        // per pillar row along the panel
};

// Sides take 17% of the width for side gob or 8% for solid coal, and each barrier takes 6.5% or
// nothing. At a width of 420 these come to 71, 34 and 27 px; the panel gets what is left between
// the barriers.
Layout Arrange(const QRect& a, const RetreatScene& s) {
    Layout l;
    const int W = a.width();
    l.top = a.top();
    l.bottom = a.top() + a.height();

    const int sideGobW = Round(0.17 * W);
    const int coalW = Round(0.08 * W);
    const int barrierW = Round(0.065 * W);

    l.leftSideL = a.left();
    l.leftSideR = l.leftSideL + (s.left == PanelSide::SideGob ? sideGobW : coalW);
    l.leftBarL = l.leftSideR;
    l.leftBarR = l.leftBarL + (s.leftBarrier ? barrierW : 0);
    l.rightSideR = a.left() + W;
    l.rightSideL = l.rightSideR - (s.right == PanelSide::SideGob ? sideGobW : coalW);
    l.rightBarR = l.rightSideL;
    l.rightBarL = l.rightBarR - (s.rightBarrier ? barrierW : 0);
    l.panelL = l.leftBarR;
    l.panelR = l.rightBarL;

    // Entries one unit wide, pillars between them 2.6 units.
    const double pillarUnits = 2.6;
    const int P = s.pillarsAcross;
    // Entries count one unit and pillars 2.6 units, and pillar j starts after j+1 entries and j
    // pillars. With 5 entries and 4 pillars in 200 px, a unit is 200/15.4 ≈ 12.99, and pillar 0
    // spans about 13 to 47.
    const double unit = (l.panelR - l.panelL) / (s.entries + P * pillarUnits);
    for (int j = 0; j < P; ++j) {
        const double left = l.panelL + (j + 1) * unit + j * pillarUnits * unit;
        l.pillarL.push_back(Round(left));
        l.pillarR.push_back(Round(left + pillarUnits * unit));
    }

    // Crosscuts take a quarter of the row pitch, half of one at each end.
    const int R = s.Rows();
    // Each row gives up cut/2 at the top and bottom of its pitch, so inner crosscuts are a full
    // cut wide. At a height of 148 with 4 rows the pitch is 37 and the cut is 9.62, so row 0 spans
    // 5 to 32.
    const double pitch = static_cast<double>(a.height()) / R;
    const double cut = 0.26 * pitch;
    for (int r = 0; r < R; ++r) {
        l.rowT.push_back(Round(a.top() + r * pitch + cut / 2));
        l.rowB.push_back(Round(a.top() + (r + 1) * pitch - cut / 2));
    }
    // The pillar line lies gobRows pitches below the top, and the active gob reaches down to it.
    l.gobBottom = Round(a.top() + s.gobRows * pitch);
    return l;
}

const QColor ActiveHatch(0xb0, 0x86, 0x45);
const QColor SideHatch(0x86, 0x8e, 0x98);

void PaintSide(QPainter& p, const RetreatScene& s, const Layout& l, bool leftSide) {
    const PanelSide side = leftSide ? s.left : s.right;
    const QRect strip =
        leftSide ? Span(l.leftSideL, l.top, l.leftSideR, l.bottom) : Span(l.rightSideL, l.top, l.rightSideR, l.bottom);
    // Solid coal gets only a fill and a label: no hatch and no row of pillars.
    if (side == PanelSide::SolidCoal) {
        p.fillRect(strip, QColor(RetreatIllustration::CoalColour));
        UprightLabel(p, strip, "Solid coal", QColor(0xe0, 0xe0, 0xe0));
        return;
    }
    GobArea(p, strip, RetreatIllustration::SideGobColour, SideHatch, 7, true);

    // A row of pillars left in the side gob along its barrier.
    const bool row = leftSide ? s.rowA : s.rowB;
    QRect labelStrip = strip;
    if (row) {
        // The row is 2/5 of the strip wide and sits a gap (at least 2 px) off the barrier-side
        // edge. For a 71 px strip that is 28 px wide with a 5 px gap. Its pillars use the panel's
        // row spans so they line up across.
        const int rowW = strip.width() * 2 / 5;
        const int gap = std::max(2, strip.width() / 12);
        const int rowL = leftSide ? l.leftSideR - gap - rowW : l.rightSideL + gap;
        const QRect rowRect = Span(rowL, l.top, rowL + rowW, l.bottom);
        for (std::size_t r = 0; r < l.rowT.size(); ++r) {
            const QRect pillar = Span(rowRect.left(), l.rowT[r], rowRect.left() + rowW, l.rowB[r]);
            p.fillRect(pillar, QColor(RetreatIllustration::RowPillarColour));
            p.setPen(QPen(QColor(0x14, 0x3a, 0x66), 1));
            p.drawRect(pillar.adjusted(0, 0, -1, -1));
        }
        UprightLabel(p, rowRect.adjusted(-4, 0, 4, 0), leftSide ? "Row A" : "Row B", Qt::black,
                     QColor(255, 255, 255, 230));
        // The side gob label moves to the part of the strip beyond the row. right()+1 turns
        // QRect's inclusive right edge into Span's exclusive one.
        labelStrip = leftSide ? Span(strip.left(), l.top, rowL, l.bottom)
                              : Span(rowRect.right() + 1, l.top, strip.right() + 1, l.bottom);
    }
    UprightLabel(p, labelStrip, leftSide ? "Side gob 1" : "Side gob 2", Qt::black);
}

void PaintBarrier(QPainter& p, const RetreatScene& s, const Layout& l, bool leftSide) {
    const QRect bar =
        leftSide ? Span(l.leftBarL, l.top, l.leftBarR, l.bottom) : Span(l.rightBarL, l.top, l.rightBarR, l.bottom);
    // With no barrier on this side the span is empty and nothing is drawn.
    if (bar.isEmpty()) return;
    p.fillRect(bar, QColor(RetreatIllustration::BarrierColour));
    const bool slab = leftSide ? s.leftSlabCut : s.rightSlabCut;
    int labelTop = l.top;
    if (slab && s.activeGob) {
        // The slab cut is taken from the barrier's face along the active gob.
        const int depth = std::max(3, bar.width() / 2);
        const QRect cut = leftSide ? Span(bar.right() + 1 - depth, l.top, bar.right() + 1, l.gobBottom)
                                   : Span(bar.left(), l.top, bar.left() + depth, l.gobBottom);
        GobArea(p, cut, RetreatIllustration::ActiveGobColour, ActiveHatch, 6, false);
        p.setPen(QPen(QColor(0x30, 0x24, 0x18), 1, Qt::DotLine));
        const int face = leftSide ? cut.left() : cut.right();
        p.drawLine(face, l.top, face, l.gobBottom);
        p.save();
        QFont small = p.font();
        // The label font is the cut's width less 4, kept between 7 and three quarters of the
        // current size. A 13 px cut under a 14 px font gives 9.
        small.setPixelSize(std::clamp(cut.width() - 4, 7, std::max(7, small.pixelSize() * 3 / 4)));
        p.setFont(small);
        UprightLabel(p, cut, "Slab cut", Qt::black, Qt::transparent, 2);
        p.restore();
        // The Barrier label then starts below the slab cut so the two do not overlap.
        labelTop = l.gobBottom;
    }
    p.setPen(QPen(QColor(0x20, 0x18, 0x10), 1));
    p.drawLine(bar.left(), l.top, bar.left(), l.bottom);
    p.drawLine(bar.right(), l.top, bar.right(), l.bottom);
    UprightLabel(p, Span(bar.left(), labelTop, bar.right() + 1, l.bottom), "Barrier", QColor(0xf0, 0xe6, 0xd8));
}

void PaintPanel(QPainter& p, const RetreatScene& s, const Layout& l) {
    // The active gob is hatched first, so pillars drawn after it sit on top.
    if (s.activeGob) {
        GobArea(p, Span(l.panelL, l.top, l.panelR, l.gobBottom), RetreatIllustration::ActiveGobColour, ActiveHatch, 6,
                false);
    }
    for (int r = 0; r < s.Rows(); ++r) {
        for (int c = 0; c < s.pillarsAcross; ++c) {
            const QRect pillar = Span(l.pillarL[c], l.rowT[r], l.pillarR[c], l.rowB[r]);
            switch (s.At(r, c)) {
                case PillarState::Standing: p.fillRect(pillar, QColor(RetreatIllustration::CoalColour)); break;
                case PillarState::Left:
                    p.fillRect(pillar, QColor(RetreatIllustration::LeftPillarColour));
                    p.setPen(QPen(QColor(0x5a, 0x2c, 0x00), 1));
                    p.drawRect(pillar.adjusted(0, 0, -1, -1));
                    break;
                case PillarState::Extracted:
                    // Where the pillar stood before it was mined.
                    p.setPen(QPen(QColor(0x7a, 0x5a, 0x28), 1, Qt::DashLine));
                    // With no brush, the outline of an extracted pillar leaves the gob hatch under
                    // it showing.
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(pillar.adjusted(0, 0, -1, -1));
                    break;
            }
        }
    }
    if (s.activeGob) {
        // The pillar line, across the panel and the slab cuts.
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2, Qt::DashLine));
        // On a side with a slab cut, the pillar line carries on across the whole barrier.
        const int from = s.leftSlabCut ? l.leftBarL : l.panelL;
        const int to = s.rightSlabCut ? l.rightBarR : l.panelR;
        p.drawLine(from, l.gobBottom, to, l.gobBottom);
    }
}

void PaintLabels(QPainter& p, const RetreatScene& s, const Layout& l) {
    if (!s.activeGob) {
        FlatLabel(p, QPoint((l.panelL + l.panelR) / 2, (l.top + l.bottom) / 2), l.panelR - l.panelL, "Development");
        return;
    }
    // Over the extracted pillars between the blocks left at the barriers.
    const int from = s.leftBlock > 0 ? l.pillarR[s.leftBlock - 1] : l.panelL;
    // Left blocks end at the right edge of pillar leftBlock-1, and right blocks start at pillar
    // P-rightBlock. With 4 pillars and one block on each side, the label is centred between
    // pillarR[0] and pillarL[3].
    const int to = s.rightBlock > 0 ? l.pillarL[s.pillarsAcross - s.rightBlock] : l.panelR;
    const QPoint centre((from + to) / 2, (l.top + l.gobBottom) / 2);
    // Falls back to the shorter Gob, and shows no label when neither text fits.
    if (!FlatLabel(p, centre, to - from, "Active gob")) FlatLabel(p, centre, to - from, "Gob");
}

}  // namespace

void PaintRetreatScene(QPainter& p, const QRect& area, const RetreatScene& s) {
    // Nothing is painted for areas under 20 px either way, for no pillars across, or when the
    // pillar list does not hold exactly Rows times pillarsAcross states, which PaintPanel reads by
    // row and column.
    if (area.width() < 20 || area.height() < 20 || s.pillarsAcross < 1 ||
        static_cast<int>(s.pillars.size()) != s.Rows() * s.pillarsAcross) {
        return;
    }
    p.save();
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = p.font();
    // The text is a tenth of the height, kept between 8 and 14 px. An area 148 px high gives 14
    // and one 85 px high gives 8.
    font.setPixelSize(std::clamp(area.height() / 10, 8, 14));
    p.setFont(font);

    // The opening colour goes down first, so entries and crosscuts left unpainted show as
    // openings.
    p.fillRect(area, QColor(RetreatIllustration::OpeningColour));
    const Layout l = Arrange(area, s);
    PaintSide(p, s, l, true);
    PaintSide(p, s, l, false);
    PaintPanel(p, s, l);
    PaintBarrier(p, s, l, true);
    PaintBarrier(p, s, l, false);
    PaintLabels(p, s, l);

    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    p.restore();
}

// Starts with scene 0 for 5 entries. The constructor sets only the tooltip; the accessible
// description is set by SetScene.
RetreatIllustration::RetreatIllustration(QWidget* parent) : QWidget(parent), scene_(RetreatSceneFor(0, 5)) {
    setObjectName("Picture2");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setToolTip(QString::fromStdString(scene_.caption));
}

// update schedules the repaint rather than painting now.
void RetreatIllustration::SetScene(const RetreatScene& scene) {
    scene_ = scene;
    setToolTip(QString::fromStdString(scene_.caption));
    setAccessibleDescription(QString::fromStdString(scene_.caption));
    update();
}

void RetreatIllustration::ShowIllustration(int picture, int entries) { SetScene(RetreatSceneFor(picture, entries)); }

QSize RetreatIllustration::sizeHint() const { return {420, 148}; }

QSize RetreatIllustration::minimumSizeHint() const { return {240, 85}; }

void RetreatIllustration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintRetreatScene(p, rect(), scene_);
}

}  // namespace kesp
