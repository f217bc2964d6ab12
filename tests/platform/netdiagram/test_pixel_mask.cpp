// The zoomed-out diagram's pixel mask: which pixels a line and a shape set, clipping to the area,
// and laying the mask onto an image. Expected pixels worked out from the pixel-centre rules.
#include "platform/netdiagram/pixel_mask.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace netdiagram {
namespace {

constexpr QRgb WHITE = 0xFFFFFFFF;
constexpr QRgb RED = 0xFFFF0000;
constexpr QRgb BLACK = 0xFF000000;

QImage white(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(WHITE);
    return image;
}

// The image as rows of characters: '.' white, 'r' red, 'k' black, '?' anything else.
std::string picture(const QImage& image) {
    std::string s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            s += p == WHITE ? '.' : p == RED ? 'r' : p == BLACK ? 'k' : '?';
        }
        s += '\n';
    }
    return s;
}

std::string lines_of(const QImage& image, std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) s += std::string(r) + "\n";
    (void)image;
    return s;
}

TEST(PixelMask, LinesSetOnePixelPerStepOfTheirLongerAxis) {
    struct Case {
        const char* what;
        QPointF a, b;
        std::initializer_list<const char*> expected;
    };
    const Case cases[] = {
        {"flat", {0.5, 1.5}, {5.5, 1.5}, {"......", "rrrrrr", "......", "......"}},
        {"steep, drawn from the bottom", {2.2, 3.9}, {2.7, 0.1}, {"..r...", "..r...", "..r...", "..r..."}},
        {"diagonal", {0, 0}, {3.99, 3.99}, {"r.....", ".r....", "..r...", "...r.."}},
        {"clipped on both sides", {-50, 2.5}, {50, 2.5}, {"......", "......", "rrrrrr", "......"}},
        {"outside", {-5, -5}, {-1, 3}, {"......", "......", "......", "......"}},
        {"a point", {4.5, 0.5}, {4.5, 0.5}, {"....r.", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        PixelMask mask;
        mask.reset(QRect(0, 0, 6, 4));
        mask.draw_line(c.a, c.b, mask.colour_index(RED));
        QImage image = white(6, 4);
        mask.lay_onto(image);
        EXPECT_EQ(picture(image), lines_of(image, c.expected)) << c.what;
    }
}

TEST(PixelMask, TheAreaIsAPartOfTheImageAndOnlyItIsWritten) {
    PixelMask mask;
    mask.reset(QRect(2, 1, 3, 2));   // columns 2-4, rows 1-2
    mask.draw_line(QPointF(0, 1.5), QPointF(8, 1.5), mask.colour_index(RED));
    mask.draw_line(QPointF(3.5, 0), QPointF(3.5, 4), mask.colour_index(BLACK));
    QImage image = white(7, 4);
    mask.lay_onto(image);
    EXPECT_EQ(picture(image), std::string(".......\n"
                                          "..rkr..\n"
                                          "...k...\n"
                                          ".......\n"))
        << "the later line covers the earlier one";

    // Laid once: a second image gets nothing.
    QImage again = white(7, 4);
    mask.lay_onto(again);
    EXPECT_EQ(picture(again), picture(white(7, 4)));
}

// A scrolled view redraws only the strip it uncovers: lines drawn in two areas side by side (or one
// above the other) must meet at the edge as if drawn at once.
TEST(PixelMask, ALineDrawnInTwoAreasIsTheLineDrawnInOne) {
    const QLineF lines[] = {{0.3, 0.2, 19.7, 6.9},  {19.6, 0.4, 0.2, 13.8}, {2.5, 13.9, 17.2, 0.1},
                            {9.9, 0.5, 10.2, 13.5}, {0.1, 7.3, 19.9, 6.6},  {-4, -3, 25, 17}};
    for (const QRect& cut : {QRect(0, 0, 10, 14), QRect(0, 0, 7, 14), QRect(0, 0, 20, 5), QRect(0, 0, 20, 9)}) {
        const QRect other = cut.width() < 20 ? QRect(cut.width(), 0, 20 - cut.width(), 14)
                                             : QRect(0, cut.height(), 20, 14 - cut.height());
        for (const QLineF& l : lines) {
            QImage whole = white(20, 14);
            PixelMask mask;
            mask.reset(whole.rect());
            mask.draw_line(l.p1(), l.p2(), mask.colour_index(RED));
            mask.lay_onto(whole);
            QImage parts = white(20, 14);
            for (const QRect& part : {cut, other}) {
                mask.reset(part);
                mask.draw_line(l.p1(), l.p2(), mask.colour_index(RED));
                mask.lay_onto(parts);
            }
            EXPECT_EQ(picture(parts), picture(whole)) << l.x1() << "," << l.y1() << " " << l.x2() << "," << l.y2()
                                                      << " cut at " << cut.width() << "x" << cut.height();
        }
    }
}

TEST(PixelMask, ShapesCoverThePixelsWhoseCentresAreInsideWithTheirBorder) {
    struct Case {
        const char* what;
        PixelMask::Shape shape;
        QRectF r;
        bool border;
        std::initializer_list<const char*> expected;
    };
    const Case cases[] = {
        {"rectangle", PixelMask::Shape::Rectangle, {1, 1, 4, 3}, true,
         {".......", ".kkkk..", ".krrk..", ".kkkk..", "......."}},
        {"rectangle without border", PixelMask::Shape::Rectangle, {1, 1, 4, 3}, false,
         {".......", ".rrrr..", ".rrrr..", ".rrrr..", "......."}},
        // Centre (3.5, 2.5), half sizes 3.5 and 2.5: rows at t = -0.8, -0.4, 0, 0.4, 0.8, half
        // widths 2.1, 3.21, 3.5 (ellipse) and 0.7, 2.1, 3.5 (diamond); a pixel of a row is of the
        // border where the row above or below does not reach it.
        {"ellipse", PixelMask::Shape::Ellipse, {0, 0, 7, 5}, true,
         {".kkkkk.", "krrrrrk", "krrrrrk", "krrrrrk", ".kkkkk."}},
        {"diamond", PixelMask::Shape::Diamond, {0, 0, 7, 5}, true,
         {"...k...", ".kkrkk.", "krrrrrk", ".kkrkk.", "...k..."}},
        {"a shape smaller than a pixel is its centre pixel", PixelMask::Shape::Ellipse, {2.1, 1.2, 0.3, 0.3}, true,
         {".......", "..k....", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        PixelMask mask;
        mask.reset(QRect(0, 0, 7, 5));
        const auto fill = mask.colour_index(RED);
        mask.draw_shape(c.shape, c.r, fill, c.border ? mask.colour_index(BLACK) : 0);
        QImage image = white(7, 5);
        mask.lay_onto(image);
        EXPECT_EQ(picture(image), lines_of(image, c.expected)) << c.what;
    }
}

TEST(PixelMask, AShapeCutByTheAreaKeepsItsBorderOnlyWhereItIs) {
    PixelMask mask;
    mask.reset(QRect(0, 0, 4, 3));
    mask.draw_shape(PixelMask::Shape::Rectangle, QRectF(1, 1, 10, 10), mask.colour_index(RED), mask.colour_index(BLACK));
    QImage image = white(4, 3);
    mask.lay_onto(image);
    EXPECT_EQ(picture(image), std::string("....\n"
                                          ".kkk\n"
                                          ".krr\n"));
}

TEST(PixelMask, TwoHundredFiftyFiveColours) {
    PixelMask mask;
    mask.reset(QRect(0, 0, 1, 1));
    for (int i = 0; i < 255; ++i) EXPECT_EQ(mask.colour_index(0xFF000000u | static_cast<QRgb>(i)), i + 1);
    EXPECT_EQ(mask.colour_index(0xFF000007u), 8) << "a colour in use keeps its index";
    EXPECT_EQ(mask.colour_index(RED), 0) << "no room for a new colour";
    QImage image = white(1, 1);
    mask.lay_onto(image);
    EXPECT_EQ(mask.colour_index(RED), 1) << "laying the mask onto its image frees the colours";
}

}  // namespace
}  // namespace netdiagram
