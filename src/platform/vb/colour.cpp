#include "platform/vb/colour.h"

#include "platform/vb/errors.h"

namespace vb {

namespace {

// Dark colours at half intensity (0x80), light ones at full; 7 is light grey, 8 dark grey.
constexpr Colour PALETTE[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace

Colour QBColor(int index)
{
    if (index < 0 || index > 15)
        throw make_error(err::INVALID_PROCEDURE_CALL);
    return PALETTE[index];
}

Colour RGB(int red, int green, int blue)
{
    if (red < 0 || green < 0 || blue < 0)
        throw make_error(err::INVALID_PROCEDURE_CALL);
    auto clamp = [](int v) { return v > 255 ? 255 : v; };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

int red_of(Colour c) { return c & 0xFF; }
int green_of(Colour c) { return (c >> 8) & 0xFF; }
int blue_of(Colour c) { return (c >> 16) & 0xFF; }

}  // namespace vb
