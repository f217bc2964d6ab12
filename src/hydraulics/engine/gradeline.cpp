#include "hydraulics/engine/gradeline.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include "hydraulics/engine/critical_depth.h"
#include "hydraulics/engine/junction_loss.h"
#include "hydraulics/engine/parallel_for.h"
#include "hydraulics/engine/pass_limit.h"
#include "hydraulics/engine/upstream_sweep.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <cmath>
#include <string>
#include <vector>

namespace pz {

namespace {

constexpr float MIN_TOLERANCE = 0.0001f;
constexpr float MAX_TOLERANCE = 0.25f;
constexpr float GAUGE_CAP = 32750.0f;
const std::string TERMINATED = "Hydraulics Calculations Terminated.";

// Main window progress in pass 1, 2, 3 and from pass 4 on.
int pass_progress(int pass) { return pass == 1 ? 40 : pass == 2 ? 53 : pass == 3 ? 67 : 80; }

}  // namespace

RunMessage sweep_stop_message(SweepStop stop, const NODAL_RECORD& r) {
    const std::string reach = vb::Trim(r.NAME);
    const std::string pipe = vb::Trim(r.PIPE_NAME);
    const std::string fix_pipe = "Use pulldown Edit>Pipe Defitinions to correct the pipe definition.";
    switch (stop) {
    case SweepStop::zero_area:
        return {"Invalid Data in Pipe Definition",
                "A pipe has been defined with a cross sectional 'Area' of 0\n" + fix_pipe + "\n\n" + TERMINATED,
                MessageIcon::critical, true};
    case SweepStop::zero_flow:
        return {"INVALID CONDITION",
                "NODE '" + reach + "' has zero flow moving through it.\r"
                "This is an invalid condition and can be corrected by entering a very\r"
                "small base flow (ie. 0.001 cfs) to this node in the Node Edit window.",
                MessageIcon::exclamation, true};
    case SweepStop::zero_perimeter:
        return {"INVALID DATA",
                "Pipe '" + pipe + "' of reach '" + reach + "' has a width and height of 0.\r" + fix_pipe + "\r\r" +
                    TERMINATED,
                MessageIcon::exclamation, true};
    case SweepStop::zero_roughness:
        if (is_ditch_reach(r.REACH_TYPE))
            return {"INVALID DATA",
                    "Ditch reach '" + reach + "' has a Manning's n of 0.\r"
                    "Enter the ditch's Manning's n in the Node Edit window.\r\r" + TERMINATED,
                    MessageIcon::exclamation, true};
        return {"INVALID DATA",
                "Pipe '" + pipe + "' of reach '" + reach + "' has a Manning's n of 0.\r" + fix_pipe + "\r\r" + TERMINATED,
                MessageIcon::exclamation, true};
    case SweepStop::zero_length:
        return {"INVALID DATA",
                "Reach '" + reach + "' has " + (r.HYD_LENGTH > 0 ? "a center-to-center length but " : "") +
                    "a length of 0.\r" + "Enter the reach length in the Node Edit window.\r\r" + TERMINATED,
                MessageIcon::exclamation, true};
    case SweepStop::zero_travel_velocity:
        return {"INVALID DATA",
                "Reach '" + reach + "' flows full at a negative velocity and no minimum velocity for travel time is set.\r"
                "Enter a base flow at node '" + reach + "' or a minimum velocity for travel time.\r\r" + TERMINATED,
                MessageIcon::exclamation, true};
    case SweepStop::none: break;
    }
    return {};
}

bool gauge_reaches_its_cap(double d, float maximum) {
    return d > GAUGE_CAP && static_cast<int>(std::lround(maximum)) < GAUGE_CAP;
}

PassOutcome CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args, PassDisplay& display) {
    NodalArray& nodal = ctx.nodal;
    RunReporter& reporter = ctx.reporter;
    PassOutcome outcome;

    if (args.MAX_HGL_DIFFERENCE > MAX_TOLERANCE) args.MAX_HGL_DIFFERENCE = MAX_TOLERANCE;
    if (args.MAX_HGL_DIFFERENCE < MIN_TOLERANCE) args.MAX_HGL_DIFFERENCE = MIN_TOLERANCE;
    const float tolerance = args.MAX_HGL_DIFFERENCE;
    const int limit = args.MAX_PASSES;

    int pass = 0;
    double sum = 0.0;
    double previous = -1000.0;
    int display_step = static_cast<int>(static_cast<float>(limit) / 50.0f);
    if (display_step < 1) display_step = 1;
    int display_counter = 0;
    // The difference gauge as the run command left it: minimum the tolerance, maximum 10.
    float hgl_minimum = tolerance;
    float hgl_maximum = 10.0f;
    SweepState sweep_state;
    const double two_g = 2.0 * GRAVITY;

    display.pass_gauge_range(1, limit);

    // Full (1) or partial (0) flow of every record after the last three upstream sweeps, to
    // recognise passes that alternate between two states.
    std::vector<char> state_now, state_before, state_before_that;
    auto converged = [&] { return std::fabs(previous - sum) < tolerance; };
    // What each pass starts from: no flow reductions handed on, the times of concentration of the
    // nodes themselves.
    auto start_values = [&args](NODAL_RECORD& r) {
        r.DW_FLOW_REDUCTION_SUB = 0.0f;
        r.FD_FLOW_REDUCTION_SUB = 0.0f;
        r.TC = args.USE_FIXED_TC == -1 ? args.FIXED_TC : r.INITIAL_TC;
    };
    bool started = false;   // the records hold the next pass's start values already
    while (!((converged() && pass >= 4) || pass >= limit)) {
        ++pass;
        const double d = std::fabs(previous - sum);

        if (pass == 3) {
            hgl_minimum = tolerance;
            hgl_maximum = d < tolerance ? 10.0f : d < 1.0 ? 1.0f : static_cast<float>(d);
            display.hgl_gauge(hgl_minimum, hgl_maximum, static_cast<float>(d));
            const long m = std::lround(hgl_maximum);
            for (int k = 5; k <= 9; ++k)
                display.scale_label(k, vb::number_text(static_cast<float>((m - tolerance) / 4.0f * (k - 5))));
        }

        ++display_counter;
        if (display_counter % display_step == 0 && pass > 3) {
            if (gauge_reaches_its_cap(d, hgl_maximum)) {
                hgl_maximum = GAUGE_CAP;
                display.hgl_gauge(hgl_minimum, GAUGE_CAP, GAUGE_CAP);
            }
            display.pass_gauge_value(pass);
            display.pass_label(std::to_string(pass));
            display.hgl_difference_label(vb::Format(d, "0.0000"));
            display_counter = 0;
        }

        reporter.progress(pass_progress(pass));
        previous = sum;

        if (!started)
            for (int i = 1; i <= nodal.NODAL_COUNT; ++i) start_values(nodal.record(i));

        const SweepOutcome sweep = DOWNSTREAM_SWEEP(nodal, args, pass, sweep_state, reporter);
        if (sweep.stop != SweepStop::none) {
            outcome.passes = pass;
            outcome.stop = sweep;
            reporter.message_box(sweep_stop_message(sweep.stop, nodal.record(sweep.record)));
            if (sweep.stop == SweepStop::zero_flow) {
                args.PASSES_FAILED = -1;
                outcome.result = RunResult::failed;
            } else {
                reporter.hourglass(false);
                args.PASSES_STOPPED = -1;
                outcome.result = RunResult::stopped_on_bad_data;
            }
            return outcome;
        }

        // One walk over the records after the upstream sweep, which changes neither flow reduction:
        // a deep-well reduction anywhere, the flow states and the grade-line sum. A pass before the
        // fourth is always followed by another, whose start values the same walk then sets.
        UPSTREAM_SWEEP(nodal, args);
        state_before_that.swap(state_before);
        state_before.swap(state_now);
        state_now.resize(static_cast<std::size_t>(nodal.NODAL_COUNT));
        started = pass < 4 && pass < limit;
        bool deep_well_reduction = false;
        sum = 0.0;
        for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
            NODAL_RECORD& r = nodal.record(i);
            deep_well_reduction = deep_well_reduction || r.DW_FLOW_REDUCTION != 0.0f || r.DW_FLOW_REDUCTION_SUB != 0.0f;
            state_now[static_cast<std::size_t>(i - 1)] = flows_full(r) ? 1 : 0;
            sum += r.HGL_UP;
            if (started) start_values(r);
        }
        reporter.add_message_line(" ");
        reporter.add_message_line("PASS = " + std::to_string(pass));
        if (deep_well_reduction) reporter.add_message_line(" ");
    }

    outcome.passes = pass;
    outcome.converged = converged();
    outcome.last_difference = std::fabs(previous - sum);

    std::vector<std::string> flipping;
    if (pass_limit_notice_due(pass, limit, outcome.converged)) {
        // Records whose flow changed in the last pass back to what it was the pass before.
        const std::size_t n = state_now.size();
        if (state_before.size() == n && state_before_that.size() == n) {
            for (std::size_t k = 0; k < n; ++k) {
                if (state_now[k] != state_before[k] && state_now[k] == state_before_that[k]) {
                    outcome.alternating.push_back(static_cast<int>(k) + 1);
                    flipping.push_back(vb::Trim(nodal.record(static_cast<int>(k) + 1).NAME));
                }
            }
        }
        for (const std::string& line : alternation_lines(flipping)) reporter.add_message_line(line);
        display.beep();
        if (HGL_NOTICE_SUPPRESSED != -1) display.pass_limit_notice(pass_limit_message(limit, flipping));
    }

    // Final sweep: critical depth and energy grade line of every reach. Each reach reads and
    // writes its own record only, so the reaches are shared among threads.
    parallel_for(1, nodal.NODAL_COUNT, [&nodal, two_g](int i) {
        NODAL_RECORD& r = nodal.record(i);
        const float flow = static_cast<float>(static_cast<double>(r.Q) / r.BARRELS);
        float step = 0.001f;
        int steps = 0;
        CRITICAL_DEPTH(section_of(r), flow, r.P_CRIT_DEPTH, step, steps);
        const double v = reach_velocity(r);
        const double head = v * v / two_g;
        r.EGL_UP = static_cast<float>(head + r.HGL_UP);
        r.EGL_DN = static_cast<float>(head + r.HGL_DN);
    });

    reporter.add_message_line(" ");
    reporter.add_message_line("Total Passes = " + vb::Str(pass));
    reporter.add_message_line(" ");
    reporter.hourglass(false);
    return outcome;
}

}  // namespace pz
