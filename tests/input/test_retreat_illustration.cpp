#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "input/RetreatIllustration.h"
#include "support/gui_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Pixels of exactly `colour` inside `region` of `img`.
int Count(const QImage& img, QRgb colour, QRect region = {}) {
    if (region.isNull()) region = img.rect();
    region &= img.rect();
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if ((img.pixel(x, y) | 0xff000000u) == colour) ++n;
    return n;
}

QImage Render(RetreatIllustration& w, int picture, int entries, QSize size, const QString& name) {
    w.resize(size);
    w.ShowIllustration(picture, entries);
    SaveSnapshot(w, name);
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(RetreatIllustration, NamedAfterThePictureAndFollowsTheScene) {
    GuiApp();
    RetreatIllustration w;
    EXPECT_EQ(w.objectName(), "Picture2");
    EXPECT_EQ(w.Picture(), 0);
    w.ShowIllustration(40, 7);
    EXPECT_EQ(w.Picture(), 40);
    EXPECT_EQ(w.Scene().entries, 7);
    EXPECT_EQ(w.toolTip().toStdString(), RetreatSceneFor(40, 7).caption);
    w.SetScene(RetreatSceneFor(0, 3));
    EXPECT_EQ(w.Picture(), 0);
    EXPECT_FALSE(w.toolTip().isEmpty());
}

// One picture of each configuration; each colour shows exactly where the scene puts it.
TEST(RetreatIllustration, EachConfigurationPaintsItsGobsBarriersAndRows) {
    GuiApp();
    struct Case {
        int picture;
        const char* name;
    };
    const Case cases[] = {
        {0, "development"},    {1, "active_section"},       {10, "one_side_gob"},        {19, "one_side_gob_row_a"},
        {28, "two_side_gobs"}, {37, "two_side_gobs_row_a"}, {46, "two_side_gobs_row_b"}, {55, "two_side_gobs_rows_ab"},
    };
    RetreatIllustration w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QSize size : {QSize(321, 113), QSize(642, 226)}) {
            const QImage img =
                Render(w, c.picture, 6, size,
                       QString("retreat_%1_%2_%3").arg(c.picture, 2, 10, QChar('0')).arg(c.name).arg(size.width()));
            const RetreatScene& s = w.Scene();
            const int W = img.width(), H = img.height();
            const QRect leftPart(0, 0, W / 4, H), rightPart(W - W / 4, 0, W / 4, H);
            const QRect middle(W / 4, 0, W / 2, H);
            const QRect top(0, 0, W, H / 2 - 2), bottom(0, H / 2 + 2, W, H / 2 - 2);

            // The panel's standing pillars are always there, in the outby half.
            EXPECT_GT(Count(img, RetreatIllustration::CoalColour, bottom.intersected(middle)), W * H / 40);
            // The active gob lies inby the pillar line only.
            const int gobTop = Count(img, RetreatIllustration::ActiveGobColour, top.intersected(middle));
            EXPECT_EQ(gobTop > W * H / 40, s.activeGob);
            EXPECT_EQ(Count(img, RetreatIllustration::ActiveGobColour, bottom), 0);
            // Side gobs and barriers on the side of their loading condition.
            EXPECT_EQ(Count(img, RetreatIllustration::SideGobColour, leftPart) > H * 5, s.left == PanelSide::SideGob);
            EXPECT_EQ(Count(img, RetreatIllustration::SideGobColour, rightPart) > H * 5, s.right == PanelSide::SideGob);
            EXPECT_EQ(Count(img, RetreatIllustration::SideGobColour, middle), 0);
            EXPECT_EQ(Count(img, RetreatIllustration::BarrierColour, leftPart) > H * 3, s.leftBarrier);
            EXPECT_EQ(Count(img, RetreatIllustration::BarrierColour, rightPart) > H * 3, s.rightBarrier);
            // The slab cuts: active-gob colour inside the barriers, inby only.
            if (s.leftSlabCut) {
                EXPECT_GT(Count(img, RetreatIllustration::ActiveGobColour, leftPart.intersected(top)), 0);
            }
            if (!s.activeGob) {
                EXPECT_EQ(Count(img, RetreatIllustration::ActiveGobColour), 0);
            }
            // Rows A and B in their own side gob.
            EXPECT_EQ(Count(img, RetreatIllustration::RowPillarColour, leftPart) > H, s.rowA);
            EXPECT_EQ(Count(img, RetreatIllustration::RowPillarColour, rightPart) > H, s.rowB);
            // No pillar is left at a barrier in these pictures.
            EXPECT_EQ(Count(img, RetreatIllustration::LeftPillarColour), 0);
        }
    }
}

// The blocks of pillars left in the active gob sit at their barrier, inby the pillar line.
TEST(RetreatIllustration, PillarsLeftAtTheBarriersShowWhereTheyAre) {
    GuiApp();
    struct Case {
        int picture;
        int entries;
        int left, right;  // pillars left at each barrier
    };
    const Case cases[] = {
        {2, 6, 1, 0},  {3, 6, 0, 1},  {13, 5, 1, 1},  {23, 11, 2, 0}, {33, 8, 0, 2},
        {43, 6, 2, 1}, {53, 6, 1, 2}, {63, 11, 2, 2}, {63, 3, 2, 2},
    };
    RetreatIllustration w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QImage img = Render(w, c.picture, c.entries, QSize(420, 148),
                                  QString("retreat_leave_%1_entries_%2").arg(c.picture).arg(c.entries));
        const int W = img.width(), H = img.height();
        const QRect leftHalf(0, 0, W / 2, H), rightHalf(W / 2, 0, W - W / 2, H);
        const int atLeft = Count(img, RetreatIllustration::LeftPillarColour, leftHalf);
        const int atRight = Count(img, RetreatIllustration::LeftPillarColour, rightHalf);
        EXPECT_EQ(atLeft > 0, c.left > 0);
        EXPECT_EQ(atRight > 0, c.right > 0);
        if (c.left == 2 && c.right == 1) {
            EXPECT_GT(atLeft, atRight * 3 / 2);
        }
        if (c.left == 1 && c.right == 2) {
            EXPECT_GT(atRight, atLeft * 3 / 2);
        }
        EXPECT_EQ(Count(img, RetreatIllustration::LeftPillarColour, QRect(0, H / 2 + 2, W, H / 2)), 0);
    }
}

TEST(RetreatIllustration, PaintsAnyScenePlainOnAnImage) {
    GuiApp();
    // Every picture paints without fault on an image of the laid-out size.
    for (int picture = 0; picture < LoadingIllustrationCount; ++picture) {
        QImage img(321, 113, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        PaintRetreatScene(p, img.rect(), RetreatSceneFor(picture, 1 + picture % 11));
        p.end();
        EXPECT_GT(Count(img, RetreatIllustration::CoalColour), 500) << picture;
    }
    // A scene whose pillar list does not fit its size paints nothing.
    RetreatScene broken = RetreatSceneFor(5, 6);
    broken.pillars.pop_back();
    QImage img(200, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintRetreatScene(p, img.rect(), broken);
    p.end();
    EXPECT_EQ(Count(img, 0xffffffff), 200 * 80);
}
