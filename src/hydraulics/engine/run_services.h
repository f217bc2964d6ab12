// The stages of the storm tabulation run that CALC_HYDRAULICS hands over to: the verification,
// the user storm loader, the grade line passes and the results writer. The real implementation
// lives beside the passes; tests plug in a recording double.
#pragma once

#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_result.h"

#include <cstdint>
#include <string>

namespace pz {

// The 26 arguments of CALC_HGL_PASSES, in their order. Booleans are -1 / 0.
struct HglPassArguments {
    float DEFAULT_C1 = 0;                 //  1 in  default runoff coefficients (not used by the passes)
    float DEFAULT_C2 = 0;                 //  2 in
    float DEFAULT_C3 = 0;                 //  3 in
    std::int16_t MAX_PASSES = 0;          //  4 in  pass limit, 4..32000 after the run's limits
    float IDF_A = 0;                      //  5 in  IDF coefficients for RAINFALL_INTENSITY
    float IDF_B = 0;                      //  6 in
    float IDF_C = 0;                      //  7 in
    float IDF_D = 0;                      //  8 in
    std::int16_t PIPE_LENGTH_CHOICE = 1;  //  9 in  1: LENGTH, 2: HYD_LENGTH becomes CALC_LENGTH
    std::int16_t INCLUDE_JUNCTION_LOSSES = 0;  // 10 in
    std::int16_t INCLUDE_EXIT_LOSS = 0;   // 11 in
    float OUTFALL_EXIT_LOSS_COEFF = 0;    // 12 in  exit loss coefficient at the outfall
    float OUTFALL_TAILWATER = 0;          // 13 in  tailwater elevation (ft)
    std::int16_t MINOR_LOSS_VELOCITY = 1; // 14 in  1 own reach, 2 incoming reach by JUNCTION_TERM
    float OUTFALL_EXIT_LOSS = 0;          // 15 out exit loss at the outfall (ft)
    float OUTFALL_CONTROL_EL = 0;         // 16 out control elevation at the outfall (ft)
    float MIN_VELOCITY = 0;               // 17 in  minimum velocity for travel time (ft/s)
    std::int16_t PASSES_FAILED = 0;       // 18 out -1 when the passes stopped after their message
    std::int16_t USE_FIXED_TC = 0;        // 19 in
    float FIXED_TC = 0;                   // 20 in  (min)
    std::int16_t DEEP_WELL_EXFILTRATION = 0;     // 21 in
    std::int16_t FRENCH_DRAIN_EXFILTRATION = 0;  // 22 in
    float MAX_HGL_DIFFERENCE = 0;         // 23 in  convergence tolerance (ft), 0.0001..0.25
    std::int16_t NO_NEGATIVE_Q = 0;       // 24 in  -1 or 0
    std::int16_t BACKWATER_OPTION = 0;    // 25 in  -1 or 0
    float MIN_PHYSICAL_VELOCITY_LIMIT = 0;  // 26 in minimum physical velocity (ft/s)
    std::int16_t PASSES_STOPPED = 0;      // out -1 when the passes stopped on bad data after their message
};

class RunServices {
public:
    virtual ~RunServices() = default;

    // Lists the defects of the system's NODE and REACH rows in the verification window; changes
    // no data. Returns -1 when nothing was found, 0 otherwise (the run does not consult it).
    virtual std::int16_t VERIFY_NODE_REACH_DATA(RunContext& ctx, const std::string& system) = 0;

    // Loads the user time-intensity table of location and frequency (already trimmed) from T85
    // into USER_STORM / USER_STORM_COUNT (intensity.h). Returns false when the table has no rows,
    // after its stop message: the run then ends as a data stop. A missing value inside the table
    // gives its own message and still returns true (the run goes on with the rows loaded).
    virtual bool LOAD_USER_STORM(RunContext& ctx, const std::string& location,
                                 const std::string& frequency) = 0;

    // The grade line passes over ctx.nodal in flow order. Returns completed (a pass limit reached
    // included), stopped_on_bad_data after a data stop of theirs, or failed; sets
    // args.PASSES_FAILED to -1 when they fail (the run then sets RUN_FAILED).
    virtual RunResult CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args) = 0;

    // Rewrites the system's T60 rows from ctx.nodal (one transaction) and adds its warnings to
    // the Messages list. pipe_length_choice 1: T60.LENGTH from LENGTH, else from HYD_LENGTH.
    virtual void WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t& pipe_length_choice,
                                   std::int16_t& backwater_option) = 0;
};

}  // namespace pz
