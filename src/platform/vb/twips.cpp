#include "platform/vb/twips.h"

#include <cmath>

namespace vb {

int twips_to_pixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TWIPS_PER_PIXEL));
}

int pixels_to_twips(int pixels) { return pixels * TWIPS_PER_PIXEL; }
double twips_to_points(double twips) { return twips / TWIPS_PER_POINT; }
double points_to_twips(double points) { return points * TWIPS_PER_POINT; }
double twips_to_inches(double twips) { return twips / TWIPS_PER_INCH; }
double inches_to_twips(double inches) { return inches * TWIPS_PER_INCH; }

}  // namespace vb
