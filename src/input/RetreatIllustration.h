// The loading illustration of the room-and-pillar Retreat tab: a painted plan view of the panel,
// its entries and pillar rows, the active gob with the pillars left in it, the side gobs behind
// their barrier pillars (with slab cuts) and rows A and B.
#pragma once

#include <QColor>
#include <QWidget>

#include "forms/retreat_picture.h"

class QPainter;

namespace kesp {

// Paints `scene` into `area`.
void PaintRetreatScene(QPainter& painter, const QRect& area, const RetreatScene& scene);

class RetreatIllustration : public QWidget {
    Q_OBJECT
public:
    explicit RetreatIllustration(QWidget* parent = nullptr);

    void SetScene(const RetreatScene& scene);
    // SetScene(RetreatSceneFor(picture, entries)).
    void ShowIllustration(int picture, int entries);

    const RetreatScene& Scene() const { return scene_; }
    int Picture() const { return scene_.picture; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Fill colours of the drawing.
    static constexpr QRgb OpeningColour = 0xfff4f1e8;     // entries and crosscuts
    static constexpr QRgb CoalColour = 0xff3d3d3d;        // standing pillars, solid coal
    static constexpr QRgb BarrierColour = 0xff5c4a38;     // barrier pillars
    static constexpr QRgb ActiveGobColour = 0xffdcb978;   // active gob and slab cuts
    static constexpr QRgb SideGobColour = 0xffb9bfc6;     // side gobs
    static constexpr QRgb LeftPillarColour = 0xffe8821a;  // pillars left in the active gob
    static constexpr QRgb RowPillarColour = 0xff2f6fb0;   // rows A and B

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RetreatScene scene_;
};

}  // namespace kesp
