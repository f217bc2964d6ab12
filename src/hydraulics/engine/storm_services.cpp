#include "hydraulics/engine/storm_services.h"

#include "hydraulics/engine/results.h"
#include "hydraulics/engine/user_storm.h"

namespace pz {

std::int16_t StormTabulationServices::VERIFY_NODE_REACH_DATA(RunContext& ctx, const std::string& system) {
    return pz::VERIFY_NODE_REACH_DATA(ctx.cursors, ctx.reporter, *verification_, system);
}

bool StormTabulationServices::LOAD_USER_STORM(RunContext& ctx, const std::string& location,
                                              const std::string& frequency) {
    return pz::LOAD_USER_STORM(ctx.cursors, ctx.reporter, location, frequency);
}

RunResult StormTabulationServices::CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args) {
    last_passes_ = pz::CALC_HGL_PASSES(ctx, args, *display_);
    return last_passes_.result;
}

void StormTabulationServices::WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t& pipe_length_choice,
                                                std::int16_t& /*backwater_option: not read by the writer*/) {
    pz::WRITE_HYD_RESULTS(ctx, pipe_length_choice);
}

}  // namespace pz
