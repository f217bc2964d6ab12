// Twips, the old runtime's unit of length: 1440 twips an inch, 20 a point, 15 a pixel on the screen.
#pragma once

namespace vb {

constexpr int TWIPS_PER_INCH = 1440;
constexpr int TWIPS_PER_POINT = 20;
constexpr int TWIPS_PER_PIXEL = 15;

int twips_to_pixels(int twips);          // rounded to the nearest pixel, halves away from zero
int pixels_to_twips(int pixels);
double twips_to_points(double twips);
double points_to_twips(double points);
double twips_to_inches(double twips);
double inches_to_twips(double inches);

}  // namespace vb
