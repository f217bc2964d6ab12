// Shared state of the project that engines use (no windows here). reset_globals() is for tests.
#pragma once

#include <string>

namespace pz {

extern std::string CURRENT_DATABASE;   // full path of the open project; empty while none is open
extern bool METRIC_UNITS;              // T0.ENGLISH_METRIC of the open project (true = metric)
extern double PI;                      // 4 * atan(1), set at start-up
extern float GRAVITY;                  // 32.16 ft/s^2 (single precision), set at start-up
extern std::string DIAGRAM_PALETTE_FILE;
extern std::string REPORT_FILE_PATH;

void reset_globals();

}  // namespace pz
