// Per-pipe formulas of the pipe sizing run for a pipe flowing full. Symbols:
//   D rise (ft), B span (ft), A full section area (ft²), P wetted perimeter (ft), R = A / P (ft),
//   Q flow of the reach (cfs), q = Q / barrels the flow of one barrel, V = q / A (ft/s),
//   n Manning's roughness, S friction slope (ft/ft).
// Manning's equation in US customary units, V = (1.486 / n) R^(2/3) S^(1/2), solved for the slope:
//   S = (V n / (1.486 R^(2/3)))²
// The wetted perimeter is pi D for a round pipe (B = D) and pi (D + B) / 2 otherwise (the perimeter
// of an ellipse taken from its mean diameter).
#pragma once

#include <cstdint>

namespace pz::pipe_sizing {

// The exponent 2/3 in the precision each stage has always used: pipe selection works in double
// precision, the full-flow hydraulics with the single-precision value 0.6666667.
inline constexpr double TWO_THIRDS = 2.0 / 3.0;
inline constexpr double TWO_THIRDS_SINGLE = static_cast<double>(2.0f / 3.0f);

// Wetted perimeter P (ft) of the full section of a pipe of rise height and span width (ft).
double full_wetted_perimeter(double pi, float height, float width);

// Friction slope S (ft/ft) of velocity (ft/s) in a full section of hydraulic radius (ft) with
// roughness n; exponent is TWO_THIRDS or TWO_THIRDS_SINGLE.
double manning_slope(double velocity, double n, double radius, double exponent);

// The barrels of a reach as the runs count them: a stored count below 1 (0 or Null) is one barrel.
inline int barrel_count(std::int16_t stored) { return stored < 1 ? 1 : stored; }

// The flow of one barrel (cfs), in single precision.
inline float flow_per_barrel(float q, std::int16_t stored_barrels) {
    return static_cast<float>(static_cast<double>(q) / barrel_count(stored_barrels));
}

}  // namespace pz::pipe_sizing
