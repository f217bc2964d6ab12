// Colour values as the old runtime kept them: 0x00BBGGRR (red in the lowest byte).
#pragma once

#include <cstdint>

namespace vb {

using Colour = std::int32_t;

// The old 16-colour palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 yellow, 7 white,
// 8 grey, 9 light blue, 10 light green, 11 light cyan, 12 light red, 13 light magenta, 14 light yellow,
// 15 bright white. Outside 0..15: error 5 "Invalid procedure call".
Colour QBColor(int index);

// RGB: components above 255 count as 255; a negative one is error 5 "Invalid procedure call".
Colour RGB(int red, int green, int blue);

int red_of(Colour c);
int green_of(Colour c);
int blue_of(Colour c);

}  // namespace vb
