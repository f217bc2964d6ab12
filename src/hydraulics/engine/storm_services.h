// The stages of the storm tabulation run after the network is loaded, as CALC_HYDRAULICS calls them
// (run_services.h): the verification, the user storm table, the grade line passes and the results
// writer. The hydraulics window hands its pass display and verification list to them.
#pragma once

#include "hydraulics/engine/gradeline.h"
#include "hydraulics/engine/run_services.h"
#include "hydraulics/engine/verify.h"

namespace pz {

// A verification list that keeps nothing (runs without the verification window).
class NoVerificationList : public VerificationList {
public:
    void show() override {}
    void add_line(const std::string&) override {}
};

class StormTabulationServices : public RunServices {
public:
    StormTabulationServices() = default;
    StormTabulationServices(PassDisplay& display, VerificationList& verification)
        : display_(&display), verification_(&verification) {}

    std::int16_t VERIFY_NODE_REACH_DATA(RunContext& ctx, const std::string& system) override;
    bool LOAD_USER_STORM(RunContext& ctx, const std::string& location, const std::string& frequency) override;
    RunResult CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args) override;
    void WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t& pipe_length_choice, std::int16_t& backwater_option) override;

    // What the last passes did (pass count, convergence), for the window and the tests.
    const PassOutcome& last_passes() const { return last_passes_; }

private:
    NoPassDisplay no_display_;
    NoVerificationList no_list_;
    PassDisplay* display_ = &no_display_;
    VerificationList* verification_ = &no_list_;
    PassOutcome last_passes_{};
};

}  // namespace pz
