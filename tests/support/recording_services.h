// A stand-in for the later stages of the storm tabulation run (verification, user storm, passes,
// results writer): it records how the run called them and answers as a test sets it up.
#pragma once

#include "hydraulics/engine/run_services.h"

#include <string>
#include <vector>

namespace pz::test {

class RecordingServices : public RunServices {
public:
    std::int16_t VERIFY_NODE_REACH_DATA(RunContext&, const std::string& system) override {
        calls.push_back("verify " + system);
        return -1;
    }
    bool LOAD_USER_STORM(RunContext& ctx, const std::string& location, const std::string& frequency) override {
        calls.push_back("user storm '" + location + "' '" + frequency + "'");
        if (user_storm_rows) return true;
        ctx.reporter.message_box({"INVALID DATA", "no rows", MessageIcon::critical, true});
        return false;
    }
    RunResult CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args) override {
        calls.push_back("passes");
        passes_args = args;
        records = ctx.nodal.PIPE_NODAL_ARRAY;
        count = ctx.nodal.NODAL_COUNT;
        args.OUTFALL_EXIT_LOSS = exit_loss;
        args.OUTFALL_CONTROL_EL = control_el;
        args.PASSES_FAILED = passes_fail ? -1 : 0;
        if (passes_fail) ctx.reporter.message_box({"INVALID CONDITION", "zero flow", MessageIcon::critical, true});
        ctx.reporter.hourglass(false);
        return passes_result;
    }
    void WRITE_HYD_RESULTS(RunContext& ctx, std::int16_t& pipe_length_choice, std::int16_t& backwater) override {
        calls.push_back("write " + std::to_string(pipe_length_choice) + " " + std::to_string(backwater));
        ctx.reporter.status_text("Writing results to database");
        ctx.reporter.progress(95);
        ctx.reporter.progress(0);
    }

    // Set up by the test.
    bool user_storm_rows = true;
    bool passes_fail = false;
    RunResult passes_result = RunResult::completed;
    float exit_loss = 0.25f;
    float control_el = 101.5f;

    // Recorded.
    std::vector<std::string> calls;
    HglPassArguments passes_args{};
    std::vector<NODAL_RECORD> records;  // the array as the passes received it
    int count = 0;
};

}  // namespace pz::test
