// The system-wide data of a storm tabulation run, read after the incoming links:
//  - the system header step: default runoff coefficients, storm event (rainfall intensity method,
//    IDF zone and return period, or the user table's location and frequency, which it has loaded),
//    the window's two loss switches, the outfall's exit loss coefficient and tailwater (ft; a metric
//    value x 3.2808), then the project identification of T0 that the run's final write copies into
//    the system's T16 row;
//  - the IDF step: the coefficients A..D of I = A + B·L + C·L² + D·L³ (L = ln t) for the storm's
//    zone and return period from T2, when the method is the IDF equation.
#pragma once

#include "hydraulics/engine/node_loading.h"
#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_services.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pz {

struct SystemHeader {
    float DEFAULT_C1 = 0, DEFAULT_C2 = 0, DEFAULT_C3 = 0;  // T16.AREA1..AREA3, 0 when Null
    std::int16_t STORM_ZONE = 0;                          // T16.ZONE, 0 when Null
    std::int16_t STORM_FREQ = 0;                          // T16.FREQ (years), 0 when Null
    std::string STORM_LOCATION;                           // T16.LOCATION (method 1 only)
    std::string STORM_FREQUENCY;                          // T16.FREQUENCY (method 1 only)
    std::int16_t INCLUDE_JUNCTION_LOSSES = 0;             // -1 / 0, from CALCHYD2.Check3D1
    std::int16_t INCLUDE_EXIT_LOSS = 0;                   // -1 / 0, from CALCHYD2.Check3D2
    float OUTFALL_EXIT_LOSS_COEFF = 0;                    // T16.EXIT_LOSS_COEFF, 0 when Null
    float OUTFALL_TAILWATER = 0;                          // T16.OUT_TW in ft, 0 when Null
    float IDF_A = 0, IDF_B = 0, IDF_C = 0, IDF_D = 0;     // T2.A..D, 0 when Null or not read
    // T0.PRJ_NUMBER, PRJ_DESC, PRJ_COUNTY, PRJ_STATE_ROAD; two blanks where T0 has none.
    std::string PROJECT_IDENTIFICATION[4];
};

// The T16 fields that receive SystemHeader::PROJECT_IDENTIFICATION, in its order.
extern const char* const PROJECT_IDENTIFICATION_FIELDS[4];

// The system's T16 row: positions ctx.cursors.Data16 on it. False (after a stop message naming the
// system) when T16 has no row of that name.
bool find_system_row(RunContext& ctx, const std::string& system);

// The system's outfall node (T16.OUT_NODE without blanks); "" when the system has none or no row.
std::string read_outfall_node(ProjectCursors& cursors, const std::string& system);

// The default runoff coefficients of the system row on which Data16 stands.
DefaultRunoff read_default_runoff(RunContext& ctx);

// System header step. Sets CURRENT_INTENSITY_METHOD (intensity.h) and, for method 1, has
// services.LOAD_USER_STORM load the table. Returns false when the system has no T16 row, or when the
// user table has no rows (after LOAD_USER_STORM's stop message). A Null tailwater gives its warning
// box and the run goes on with 0.
bool load_system_header(RunContext& ctx, RunServices& services, const std::string& system, SystemHeader& header);

// The texts of the IDF step that differ between the runs that share it.
struct IdfTexts {
    // Joins the zone and the return period in the stop when T2 has no row for them:
    // "ZONE '" + zone + joiner + freq + "' cannot be found in the IDF Table."
    std::string zone_freq_joiner = "' and/or FREQ '";
};

// IDF step. Nothing is read unless CURRENT_INTENSITY_METHOD is 0. Returns false after the stop
// message when T2 has no row for the zone and return period (then *row_missing is set true when
// given), or the product of A..D is 0.
bool load_idf_coefficients(RunContext& ctx, SystemHeader& header, const IdfTexts& texts = {},
                           bool* row_missing = nullptr);

// The tailwater of the system row on which Data16 stands, shared with pipe sizing: T16.OUT_TW in ft
// (a metric value x 3.2808); a Null value gives the warning box and 0.
float read_tailwater(RunContext& ctx);

}  // namespace pz
