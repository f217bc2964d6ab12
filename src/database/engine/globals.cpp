#include "database/engine/globals.h"

#include <cmath>

namespace pz {

std::string CURRENT_DATABASE;
bool METRIC_UNITS = false;
double PI = 4.0 * std::atan(1.0);
float GRAVITY = 32.16f;
std::string DIAGRAM_PALETTE_FILE;
std::string REPORT_FILE_PATH;

void reset_globals() {
    CURRENT_DATABASE.clear();
    METRIC_UNITS = false;
    PI = 4.0 * std::atan(1.0);
    GRAVITY = 32.16f;
    DIAGRAM_PALETTE_FILE.clear();
    REPORT_FILE_PATH.clear();
}

}  // namespace pz
