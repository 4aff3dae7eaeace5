// The multiple-seam sketches of the Multiple Seam tab and the large view: a painted vertical
// section through the previous seam (gob-solid layout or remnant pillar between two gobs) and
// the active seam (room-and-pillar entries or longwall gate entries) over or under it, with the
// interburden between them.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace kesp {

// A text of a sketch and where it stands, in the units of the sketch's 960 x 528 page.
struct PimoSketchText {
    QRectF rect;
    QString text;
};

// Paints sketch `k` (0..7) into `area`; returns the texts printed, and in `shapes` (when given)
// the rectangles its lines and bands cover, in page units. The texts are never smaller than the
// desktop's small font and cross no line or band: a text moves away from its line or band until
// it is clear, and one that then has no room is left out.
std::vector<PimoSketchText> PaintPimoSketch(QPainter& painter, const QRect& area, int k,
                                            std::vector<QRectF>* shapes = nullptr);
// The height in pixels of the sketch's texts when it is painted into `area`.
double PimoSketchTextPixels(const QRect& area);

class PimoSketch : public QWidget {
    Q_OBJECT
public:
    PimoSketch(int k, QSize size, QWidget* parent = nullptr);

    int Index() const { return k_; }
    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_ / 2; }

    static constexpr QRgb CoalColour = 0xff3d3d3d;   // solid coal, pillars, remnant
    static constexpr QRgb GobColour = 0xffb9bfc6;    // mined-out previous seam
    static constexpr QRgb RockColour = 0xfff4f1e8;   // strata
    static constexpr QRgb PanelColour = 0xffdcb978;  // longwall panel of the active seam

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int k_;
    QSize size_;
};

}  // namespace kesp
