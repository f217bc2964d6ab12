// The picture box: world window, lines and their styles, texts measured in world units, child
// controls placed in world units, and what it keeps (repaint, image, PNG).
#include "platform/picture/picture_box.h"
#include "platform/forms/test_application.h"
#include "support/test_project.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr vb::Colour RED = 0x0000FF;      // 0x00BBGGRR
constexpr vb::Colour CYAN = 0xFFFF00;
constexpr vb::Colour BLACK = 0x000000;

// A 200 x 100 pixel picture with the world window x 0..20, y 0..10 (y pointing up).
struct Picture {
    picture::PictureBox box;
    Picture() {
        box.resize(200, 100);
        box.set_BackColor(BLACK);
        box.Scale(0, 10, 20, 0);
    }
    int count_in_row(const QImage& img, int row, QColor colour) const {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, row) == colour) ++n;
        return n;
    }
};

TEST(PictureBox, WorldWindowWithTopAboveBottomPointsUp) {
    Picture p;
    EXPECT_DOUBLE_EQ(p.box.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(p.box.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(p.box.ScaleWidth(), 20);
    EXPECT_DOUBLE_EQ(p.box.ScaleHeight(), -10);
    struct Case { double x, y, px, py; };
    for (Case c : {Case{0, 10, 0, 0}, Case{20, 0, 200, 100}, Case{10, 5, 100, 50}, Case{-2, 12, -20, -20}}) {
        QPointF q = p.box.to_pixels(c.x, c.y);
        EXPECT_DOUBLE_EQ(q.x(), c.px) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(q.y(), c.py) << c.x << "," << c.y;
    }
}

TEST(PictureBox, ZeroOrNonFiniteWindowsNeverDivideByZero) {
    Picture p;
    p.box.Scale(3, 5, 3, 5);   // no width, no height: widened to one unit about the value
    EXPECT_DOUBLE_EQ(p.box.ScaleWidth(), 1);
    EXPECT_DOUBLE_EQ(p.box.ScaleHeight(), 1);
    EXPECT_DOUBLE_EQ(p.box.ScaleLeft(), 2.5);
    EXPECT_TRUE(std::isfinite(p.box.to_pixels(3, 5).x()));
    p.box.Scale(0, NAN, 1, 0);   // ignored
    EXPECT_DOUBLE_EQ(p.box.ScaleWidth(), 1);
    EXPECT_DOUBLE_EQ(p.box.ScaleLeft(), 2.5);
    p.box.Line(0, 0, 1e300, -1e300);   // far off: kept, drawn clipped
    EXPECT_FALSE(p.box.image().isNull());
}

TEST(PictureBox, LineToContinuesFromTheEndOfThePreviousLine) {
    Picture p;
    p.box.set_ForeColor(CYAN);
    p.box.Line(1, 2, 3, 4);
    p.box.LineTo(5, 1);
    p.box.LineTo(6, 6, RED);
    ASSERT_EQ(p.box.items().size(), 3u);
    const auto& a = p.box.items()[1];
    EXPECT_EQ(a.x1, 3);
    EXPECT_EQ(a.y1, 4);
    EXPECT_EQ(a.x2, 5);
    EXPECT_EQ(a.y2, 1);
    EXPECT_EQ(a.colour, CYAN);
    EXPECT_EQ(p.box.items()[2].colour, RED);   // a given colour, not the current one
    EXPECT_EQ(p.box.ForeColor(), CYAN);
    EXPECT_EQ(p.box.CurrentX, 6);
    EXPECT_EQ(p.box.CurrentY, 6);
}

TEST(PictureBox, SolidAndDashedLinesAreRenderedInTheirColour) {
    Picture p;
    p.box.Line(0, 7.5, 20, 7.5, RED);            // row 25
    p.box.set_DrawStyle(picture::DrawStyle::Dash);
    p.box.Line(0, 2.5, 20, 2.5, RED);            // row 75
    EXPECT_EQ(p.box.items()[1].style, picture::DrawStyle::Dash);
    QImage img = p.box.image();
    const QColor red(255, 0, 0);
    int solid = p.count_in_row(img, 25, red) + p.count_in_row(img, 24, red);
    int dashed = p.count_in_row(img, 75, red) + p.count_in_row(img, 74, red);
    EXPECT_GE(solid, 190);
    EXPECT_GT(dashed, 40);                       // drawn ...
    EXPECT_LT(dashed, solid * 9 / 10);           // ... with gaps
    EXPECT_EQ(p.count_in_row(img, 50, red), 0);  // nothing between them
}

TEST(PictureBox, AnOpaqueTextIsNotStruckThroughByTheLineUnderIt) {
    auto drawn = [](bool transparent, int& red_in_row, int& cyan_pixels) {
        Picture p;
        p.box.Line(0, 7, 20, 7, RED);             // row 30
        p.box.FontTransparent = transparent;
        p.box.set_ForeColor(CYAN);
        p.box.CurrentX = 2;                      // the text's box centred on the line
        p.box.CurrentY = 7 + p.box.TextHeight() / 2;
        p.box.Print("HHHH");
        const QImage img = p.box.image();
        red_in_row = p.count_in_row(img, 30, QColor(255, 0, 0)) + p.count_in_row(img, 29, QColor(255, 0, 0));
        cyan_pixels = 0;   // the text's pixels, smoothed at their edges
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).green() > 100) ++cyan_pixels;
    };
    int red_through = 0, cyan_through = 0, red_masked = 0, cyan_masked = 0;
    drawn(true, red_through, cyan_through);
    drawn(false, red_masked, cyan_masked);
    QFontMetricsF fm(picture::PictureBox().font());
    EXPECT_LT(red_masked, red_through - fm.horizontalAdvance("HHHH") / 2);   // the line stops at the text
    EXPECT_GT(red_masked, 150);                                          // and goes on beside it
    EXPECT_GT(cyan_masked, 20);                                          // the text itself is drawn
}

TEST(PictureBox, TextsAreMeasuredInWorldUnits) {
    Picture p;
    QFontMetricsF fm(p.box.font(), &p.box);
    // 10 world units over 100 pixels: a tenth of a unit per pixel; 20 units over 200 pixels likewise.
    EXPECT_NEAR(p.box.TextHeight("T"), fm.height() / 10.0, 1e-12);
    EXPECT_NEAR(p.box.TextWidth("HGL = 1.0000%"), fm.horizontalAdvance("HGL = 1.0000%") / 10.0, 1e-12);
    EXPECT_GT(p.box.TextHeight(), 0);             // positive although y points up
    const double h = p.box.TextHeight();
    p.box.Scale(0, 40, 20, 0);                    // four times the world height
    EXPECT_NEAR(p.box.TextHeight(), 4 * h, 1e-12);
}

TEST(PictureBox, PrintPlacesTheTopLeftCornerAndMovesToTheNextLine) {
    Picture p;
    p.box.set_ForeColor(CYAN);
    p.box.CurrentX = 4;
    p.box.CurrentY = 8;
    const double h = p.box.TextHeight();
    p.box.Print("Dc");
    ASSERT_EQ(p.box.items().size(), 1u);
    EXPECT_EQ(p.box.items()[0].kind, picture::PictureBox::Item::Kind::Text);
    EXPECT_EQ(p.box.items()[0].x1, 4);
    EXPECT_EQ(p.box.items()[0].y1, 8);
    EXPECT_EQ(p.box.CurrentX, 0);                 // ScaleLeft
    EXPECT_NEAR(p.box.CurrentY, 8 - h, 1e-12);    // lower on an upward axis
    // The text is drawn below and right of its anchor at pixel (40, 20).
    QImage img = p.box.image();
    bool below_right = false;
    for (int y = 20; y < 20 + 20 && !below_right; ++y)
        for (int x = 40; x < 80; ++x)
            if (img.pixelColor(x, y) != QColor(0, 0, 0)) below_right = true;
    EXPECT_TRUE(below_right);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(img.pixelColor(x, y), QColor(0, 0, 0)) << x << "," << y;
}

TEST(PictureBox, ChildControlsArePlacedInWorldUnits) {
    Picture p;
    QLabel child(&p.box);
    child.setGeometry(10, 30, 40, 20);
    p.box.Scale(-5, 10, 15, 0);                   // 20 units over 200 pixels, x = 0 at pixel 50
    EXPECT_DOUBLE_EQ(p.box.child_width(child), 4);
    p.box.place_child_left(child, 2);
    EXPECT_EQ(child.x(), 70);
    EXPECT_EQ(child.y(), 30);                     // vertical place unchanged
    EXPECT_DOUBLE_EQ(p.box.child_left(child), 2);
    // 10 units over 100 pixels, y = 10 at the top: pixel row 30 is y = 7, 20 pixels are 2 units.
    EXPECT_DOUBLE_EQ(p.box.child_top(child), 7);
    EXPECT_DOUBLE_EQ(p.box.child_height(child), 2);
}

TEST(PictureBox, WhatWasDrawnStaysWhereItWasDrawnAndClsEmptiesIt) {
    Picture p;
    p.box.Line(0, 5, 10, 5, RED);                 // left half, row 50
    p.box.Scale(0, 100, 100, 0);                  // a new window does not move it
    QImage img = p.box.image();
    EXPECT_EQ(img.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(150, 50), QColor(0, 0, 0));
    // Rendered at twice the size, the picture scales with it.
    QImage big = p.box.image(QSize(400, 200));
    EXPECT_EQ(big.pixelColor(100, 100), QColor(255, 0, 0));
    p.box.Cls();
    EXPECT_TRUE(p.box.items().empty());
    EXPECT_EQ(p.box.CurrentX, 0);
    EXPECT_EQ(p.box.image().pixelColor(50, 50), QColor(0, 0, 0));
}

TEST(PictureBox, SavesAsPng) {
    pz::test::TempDir dir;
    Picture p;
    p.box.Line(0, 5, 20, 5, CYAN);
    const std::string file = dir.file("picture.png");
    ASSERT_TRUE(p.box.save_png(file));
    QImage back(QString::fromStdString(file));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(200, 100));
    EXPECT_EQ(back.pixelColor(100, 50), QColor(0, 255, 255));
}

TEST(PictureBox, PrintsOnAPage) {
    pz::test::TempDir dir;
    Picture p;
    p.box.Line(0, 5, 20, 5, CYAN);
    p.box.Print("EGL");
    const QString file = QString::fromStdString(dir.file("picture.pdf"));
    {
        QPdfWriter pdf(file);
        ASSERT_TRUE(p.box.print_to(pdf));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 500);
}

}  // namespace
