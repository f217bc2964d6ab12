// The system header and rainfall stages of a pipe sizing run:
//   LOAD_SYSTEM_HEADER: the storm of the system (rainfall intensity method, IDF zone and return
//     period, or the user time-intensity table, which it has loaded) and, for the hydraulics window's
//     full-flow run, the window's two loss switches, the outfall's exit loss coefficient and the
//     tailwater (shared read: ft, a missing one warned about and taken as 0);
//   LOAD_IDF_COEFFICIENTS: the coefficients A..D of the zone and return period (shared IDF step).
// Unlike the storm tabulation's header step, nothing is written to the system row.
#pragma once

#include "hydraulics/engine/header_loading.h"
#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_services.h"

#include <optional>
#include <string>

namespace pz::pipe_sizing {

struct PipeSizingHeader {
    SystemHeader storm;                    // zone, return period, user table key, IDF coefficients
    bool INCLUDE_JUNCTION_LOSSES = false;  // full-flow run: CALCHYD2.Check3D1
    bool INCLUDE_EXIT_LOSS = false;        // full-flow run: CALCHYD2.Check3D2
    std::optional<float> EXIT_LOSS_COEFF;  // full-flow run: T16.EXIT_LOSS_COEFF as stored, empty when Null
    float TAILWATER = 0;                   // full-flow run: T16.OUT_TW (ft), 0 when Null
};

// Status "Loading system header" at 43. Sets CURRENT_INTENSITY_METHOD; for method 1 loads the user
// table through services. full_flow: also the switches (from the arguments), the exit loss coefficient
// and the tailwater. Returns false after a stop message: no system row, or a user table without rows.
bool LOAD_SYSTEM_HEADER(RunContext& ctx, RunServices& services, const std::string& system, bool full_flow,
                        bool include_junction_losses, bool include_exit_loss, PipeSizingHeader& header);

enum class IdfOutcome { loaded, stopped, row_missing };

// Status "Load IDF coefficints from IDF table" at 49; for method 0 the coefficients, stopping with
// "ZONE ' z' FREQ ' f' cannot be found in the IDF Table." (row_missing) or the zero-coefficient stop.
IdfOutcome LOAD_IDF_COEFFICIENTS(RunContext& ctx, PipeSizingHeader& header);

}  // namespace pz::pipe_sizing
