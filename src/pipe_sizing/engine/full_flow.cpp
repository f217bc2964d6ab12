#include "pipe_sizing/engine/full_flow.h"

#include "pipe_sizing/engine/units.h"

#include <cmath>

namespace pz::pipe_sizing {

double full_wetted_perimeter(double pi, float height, float width) {
    if (height == width) return pi * height;
    return pi * (static_cast<double>(height) + width) / 2;
}

double manning_slope(double velocity, double n, double radius, double exponent) {
    const double root = velocity * n / (MANNING_US * std::pow(radius, exponent));
    return root * root;
}

}  // namespace pz::pipe_sizing
