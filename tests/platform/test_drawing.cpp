/*
 * Tests the drawing helpers: conversion between packed BGR integers and QColor, lookup of system
 * colour codes in the application palette, and line drawing with a painter's pen, where the helper
 * reports failure as zero.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "platform/Drawing.h"
#include "support/gui_support.h"

using namespace kesp;

namespace {

TEST(Drawing, BgrValuesConvertBothWays) {
    // The low byte is red and the high byte blue, so 0x0000FF is pure red and 0xFF0000 pure blue.
    EXPECT_EQ(ColorFromBgr(0x0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromBgr(0xFF0000u), QColor(0, 0, 255));
    // Each byte maps on its own: 0x123456 gives red 0x56, green 0x34 and blue 0x12, and the next
    // line checks the way back.
    EXPECT_EQ(ColorFromBgr(0x123456u), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(BgrFromColor(QColor(0x56, 0x34, 0x12)), 0x123456u);
}

TEST(Drawing, SystemColoursFollowTheApplicationPalette) {
    kesp::testing::GuiApp();
    // The palette belongs to the whole application, so the old one is kept and put back at the end
    // for the other tests.
    const QPalette old = QGuiApplication::palette();
    QPalette p = old;
    p.setColor(QPalette::All, QPalette::Base, QColor(250, 240, 230));
    p.setColor(QPalette::All, QPalette::Text, QColor(10, 20, 30));
    p.setColor(QPalette::All, QPalette::Button, QColor(200, 201, 202));
    QGuiApplication::setPalette(p);

    EXPECT_EQ(ResolveSysColor(0x80000005u), BgrFromColor(QColor(250, 240, 230)));  // window background
    EXPECT_EQ(ResolveSysColor(0x80000008u), BgrFromColor(QColor(10, 20, 30)));     // window text
    EXPECT_EQ(ResolveSysColor(0x8000000Fu), BgrFromColor(QColor(200, 201, 202)));  // button face
    // With the top bit set the low part is a palette index; an index with no entry gives 0 rather
    // than an error.
    EXPECT_EQ(ResolveSysColor(0x80000063u), 0u);                                   // no such index
    // A value without the top bit is already a colour and comes back unchanged, zero included.
    EXPECT_EQ(ResolveSysColor(0xFF0000u), 0xFF0000u);                              // already a colour
    EXPECT_EQ(ResolveSysColor(0u), 0u);
    QGuiApplication::setPalette(old);
}

TEST(Drawing, DrawLineUsesThePenAndFailsOnAnInactivePainter) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so it has ended before the pixels are read.
        QPainter painter(&img);
        painter.setPen(QPen(Qt::black, 1));
        EXPECT_NE(DrawLine(painter, 5, 10, 35, 10), 0);
        EXPECT_NE(DrawLine(painter, 20, 0, 20, 29), 0);
    }
    // (15,10) lies on the horizontal line, (20,25) on the vertical one, and (2,2) on neither.
    EXPECT_EQ(img.pixelColor(15, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(20, 25), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
    QDir().mkpath(KESP_TEST_OUTPUT_DIR);
    img.save(QStringLiteral(KESP_TEST_OUTPUT_DIR "/drawing_lines.png"));

    // A painter made with no device is inactive, which DrawLine reports as 0.
    QPainter idle;
    EXPECT_EQ(DrawLine(idle, 0, 0, 10, 10), 0);
}

}  // namespace
