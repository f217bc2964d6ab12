#include "database/engine/globals.h"

#include "platform/vb/kept_files.h"

#include <cmath>

namespace pz {

std::string CURRENT_DATABASE;
bool METRIC_UNITS = false;
double PI = 4.0 * std::atan(1.0);
float GRAVITY = 32.16f;
std::string DIAGRAM_PALETTE_FILE;
std::string REPORT_FILE_PATH;

namespace {
// The runtime's kept files read the open project from here.
[[maybe_unused]] const bool open_project_told = (vb::set_open_project_source([] { return CURRENT_DATABASE; }), true);
}  // namespace

void reset_globals() {
    CURRENT_DATABASE.clear();
    METRIC_UNITS = false;
    PI = 4.0 * std::atan(1.0);
    GRAVITY = 32.16f;
    DIAGRAM_PALETTE_FILE.clear();
    REPORT_FILE_PATH.clear();
}

}  // namespace pz
