// CALC_HYDRAULICS: the storm tabulation of one system. It loads the system into the nodal array
// in flow order (loader.h), fills every record with its reach, pipe, node and structure data,
// reads the system header, storm event and IDF coefficients, accumulates areas, C x A and base
// flow down the network, checks the downstream links, and hands the array to the grade line
// passes and the results writer (run_services.h); last it records the outfall values in T16.
#pragma once

#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_result.h"
#include "hydraulics/engine/run_services.h"

#include <cstdint>
#include <string>

namespace pz {

// The run's sixteen arguments, in their order, as the hydraulics window passes them. The run
// changes some in place (noted). Booleans are -1 / 0.
struct CalcHydraulicsArguments {
    std::string SYSTEM_NAME;                  //  1 the system (selector text, trimmed)
    std::int16_t MAINTAIN_MAX_Q = 0;          //  2 not used by the storm tabulation
    std::int16_t VERIFY_FIRST = 0;            //  3 -1: run the node and reach verification first
    std::int16_t TRAVEL_TIME_METHOD = 0;      //  4 not used by the storm tabulation
    float MIN_VELOCITY = 0;                   //  5 minimum velocity for travel time (ft/s)
    std::int16_t MAX_PASSES = 50;             //  6 pass limit; <= 0 becomes 50, > 32000 becomes 32000
    std::int16_t MINOR_LOSS_VELOCITY = 1;     //  7 1 own reach, 2 incoming reach of highest energy
    std::int16_t RUN_FAILED = 0;              //  8 out: -1 when the passes failed
    std::int16_t USE_FIXED_TC = 0;            //  9 -1: a fixed time of concentration
    float FIXED_TC = 0;                       // 10 (min)
    std::int16_t DEEP_WELL_EXFILTRATION = 0;  // 11
    std::int16_t FRENCH_DRAIN_EXFILTRATION = 0;  // 12
    float MAX_HGL_DIFFERENCE = 0.01f;         // 13 tolerance (ft), clamped to 0.0001..0.25 in place
    std::int16_t NO_NEGATIVE_Q = 0;           // 14 made -1 / 0 in place
    std::int16_t BACKWATER_OPTION = 0;        // 15 made -1 / 0 in place
    float MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f; // 16 minimum physical velocity (ft/s)
};

// Runs the storm tabulation of args.SYSTEM_NAME. RUN_FAILED is set -1 only when the passes fail
// (the window then unloads itself). The result tells the window what it may do afterwards: fill
// its profile and re-point the results cursor only after RunResult::completed.
RunResult CALC_HYDRAULICS(RunContext& ctx, RunServices& services, CalcHydraulicsArguments& args);

// The same with the engine's own later stages (StormTabulationServices, storm_services.h), without
// a pass display or verification window.
RunResult CALC_HYDRAULICS(RunContext& ctx, CalcHydraulicsArguments& args);

}  // namespace pz
