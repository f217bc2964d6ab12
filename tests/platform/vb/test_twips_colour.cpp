#include "platform/vb/vb.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, ScreenAndPrinterUnits)
{
    const int cases[][2] = {{1440, 96}, {15, 1}, {7, 0}, {8, 1}, {-8, -1}, {0, 0}, {7640, 509}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::twips_to_pixels(c[0]), c[1]) << c[0];
    EXPECT_EQ(vb::pixels_to_twips(96), 1440);
    EXPECT_DOUBLE_EQ(vb::twips_to_points(240), 12.0);
    EXPECT_DOUBLE_EQ(vb::points_to_twips(9), 180.0);
    EXPECT_DOUBLE_EQ(vb::twips_to_inches(720), 0.5);
    EXPECT_DOUBLE_EQ(vb::inches_to_twips(8.5), 12240.0);
}

TEST(Colour, OldSixteenColourPalette)
{
    const vb::Colour expected[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(vb::QBColor(i), expected[i]) << i;
    EXPECT_THROW(vb::QBColor(16), vb::VbError);
    EXPECT_THROW(vb::QBColor(-1), vb::VbError);
}

TEST(Colour, RgbAndComponents)
{
    EXPECT_EQ(vb::RGB(192, 192, 192), 12632256);
    EXPECT_EQ(vb::RGB(255, 0, 0), 255);
    EXPECT_EQ(vb::RGB(0, 0, 255), 16711680);
    EXPECT_EQ(vb::RGB(300, 0, 0), 255);
    EXPECT_THROW(vb::RGB(-1, 0, 0), vb::VbError);
    // 8421376 = &H808000, teal: no red, half green, half blue.
    EXPECT_EQ(vb::red_of(8421376), 0);
    EXPECT_EQ(vb::green_of(8421376), 128);
    EXPECT_EQ(vb::blue_of(8421376), 128);
    EXPECT_EQ(vb::red_of(vb::RGB(1, 2, 3)), 1);
    EXPECT_EQ(vb::blue_of(vb::RGB(1, 2, 3)), 3);
}

}  // namespace
