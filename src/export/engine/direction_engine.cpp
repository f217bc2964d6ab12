#include "export/engine/direction_engine.h"

#include "database/engine/globals.h"

#include <cmath>

namespace pz::exchange {

double CALC_AZIMUTH(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dy == 0) {
        if (dx > 0) return 90;
        if (dx < 0) return 270;
        return 0;
    }
    const double a = std::atan(dx / dy) * (180 / PI);
    if (dy > 0) return dx < 0 ? a + 360 : a;
    return a + 180;
}

CompassDirection unknown_direction() { return {0, std::string("?"), std::string("?")}; }

CompassDirection COMPASS_DIRECTION(double x0, double y0, double x1, double y1) {
    if (x0 == x1 && y0 == y1) return unknown_direction();
    const double a = CALC_AZIMUTH(-y0, x0, -y1, x1);
    const char* word = "WEST";
    if (a > 45 && a <= 135) word = "NORTH";
    // Due east gives 0 (a tiny negative angle lost in 360 gives 360): both are east.
    else if (a <= 45 || (a > 315 && a <= 360)) word = "EAST";
    else if (a > 225 && a <= 315) word = "SOUTH";
    return {a, std::string(word), std::string(word, 1)};
}

}  // namespace pz::exchange
