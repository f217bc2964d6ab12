// Directions between two diagram points for the structure data export.
//
// CALC_AZIMUTH gives the angle of the direction from point 1 to point 2 in degrees, measured from the
// +y direction (0) turning towards the +x direction (90); COMPASS_DIRECTION turns the direction from a
// structure to the other end of one of its pipes, both given by their diagram coordinates XD and YD,
// into that angle and a compass word and letter.
#pragma once

#include <string>

namespace pz::exchange {

// Angle in degrees, 0 up to (in all but rounding) 360, of the direction from (x1, y1) to (x2, y2).
// With dx = x2 - x1 and dy = y2 - y1: dy = 0 gives 90 for dx > 0, 270 for dx < 0 and 0 for
// coinciding points; dy > 0 gives atan(dx / dy) in degrees, plus 360 when dx < 0; dy < 0 gives 180 plus
// atan(dx / dy) in degrees. Uses the shared constant PI.
double CALC_AZIMUTH(double x1, double y1, double x2, double y2);

struct CompassDirection {
    double angle = 0;       // degrees, counter-clockwise from the direction of increasing XD
    std::string word;       // "NORTH", "EAST", "SOUTH", "WEST" or "?"
    std::string letter;     // "N", "E", "S", "W" or "?"
};

// The direction from a structure at (x0, y0) to the other end of a pipe at (x1, y1), diagram
// coordinates (XD, YD; YD grows downwards on the diagram): the angle is CALC_AZIMUTH(-y0, x0, -y1, x1),
// 0 towards increasing XD, 90 towards decreasing YD, 180 towards decreasing XD, 270 towards increasing
// YD. Sectors, each without its lower bound and with its upper one: over 45 up to 135 NORTH, over 135
// up to 225 WEST, over 225 up to 315 SOUTH, over 315 up to 360 and from 0 up to 45 EAST (due east,
// angle 0, included). Coinciding points give the angle 0 and "?".
CompassDirection COMPASS_DIRECTION(double x0, double y0, double x1, double y1);

// The direction of a pipe whose other end is nowhere to be found: angle 0 and "?".
CompassDirection unknown_direction();

}  // namespace pz::exchange
