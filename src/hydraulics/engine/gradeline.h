// The grade line passes of a storm tabulation run. Flows depend on times of concentration, those
// on velocities, velocities on whether a reach flows full, and that on the grade line carried up
// from the outfall; so the passes repeat
//   1. the downstream sweep (reach_pass.h): intensities, flows, exfiltration, velocities, normal
//      depths, times of concentration, junction losses;
//   2. the upstream sweep (upstream_sweep.h): the grade line from the outfall up, full or partial;
//   3. the sum of HGL_UP over all records,
// until the sum changes by less than the tolerance after at least four passes, or the pass limit is
// reached. A final sweep then sets each reach's critical depth and its energy grade line
//   EGL = HGL + V² / (2 g)  at both ends (ft; V ft/s; g = 32.16 ft/s²).
// Passes that reach the limit because reaches change between full and partial flow on every pass
// are recognised: those reaches are named in the Messages list and in the notice.
#pragma once

#include "hydraulics/engine/reach_pass.h"
#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_result.h"
#include "hydraulics/engine/run_services.h"

#include <string>
#include <vector>

namespace pz {

// The hydraulics window's pass display: the pass gauge Gauge1(0), the grade-line difference gauge
// Gauge1(1) with its scale labels Label6(5..9), the pass label Label7, the difference label Label8,
// the beep and the pass limit notice (pass_limit.h). The window implements it; tests record it.
class PassDisplay {
public:
    virtual ~PassDisplay() = default;
    virtual void pass_gauge_range(int minimum, int maximum) = 0;
    virtual void pass_gauge_value(int value) = 0;
    virtual void hgl_gauge(float minimum, float maximum, float value) = 0;
    virtual void scale_label(int index, const std::string& caption) = 0;
    virtual void pass_label(const std::string& caption) = 0;
    virtual void hgl_difference_label(const std::string& caption) = 0;
    virtual void beep() = 0;
    // Shows the notice modally with its message line; the window's Close sets HGL_NOTICE_SUPPRESSED.
    virtual void pass_limit_notice(const std::string& message) = 0;
};

// A display that shows nothing (runs without a window).
class NoPassDisplay : public PassDisplay {
public:
    void pass_gauge_range(int, int) override {}
    void pass_gauge_value(int) override {}
    void hgl_gauge(float, float, float) override {}
    void scale_label(int, const std::string&) override {}
    void pass_label(const std::string&) override {}
    void hgl_difference_label(const std::string&) override {}
    void beep() override {}
    void pass_limit_notice(const std::string&) override {}
};

struct PassOutcome {
    RunResult result = RunResult::completed;  // stopped_on_bad_data after a data stop, failed after the zero-flow stop
    int passes = 0;                           // passes run (the last one may have stopped part way)
    bool converged = false;                   // the last pass changed the summed grade line by less than the tolerance
    double last_difference = 0.0;             // |change of the summed HGL_UP| in the last complete pass (ft)
    SweepOutcome stop{};                      // where the downstream sweep stopped, if it did
    std::vector<int> alternating;             // at the pass limit: the records whose flow changed between
                                              // full and partial in the last pass back to the state of the
                                              // pass before (the passes alternate between two states)
};

// Runs the passes over ctx.nodal with the run values of args; clamps args.MAX_HGL_DIFFERENCE to
// 0.0001..0.25 in place and writes args.OUTFALL_EXIT_LOSS and args.OUTFALL_CONTROL_EL. Stops:
//   zero-area pipe, and the records the downstream sweep cannot compute (no perimeter, LENGTH 0,
//   Manning's n 0, no travel velocity): the message
//   naming it, args.PASSES_STOPPED = -1, result stopped_on_bad_data, nothing after it computed;
//   zero flow in a reach flowing full: its message, args.PASSES_FAILED = -1, result failed.
// The grade-line sum is kept in double precision: a single-precision sum of a few hundred
// elevations cannot resolve a tolerance of 0.0001 ft.
PassOutcome CALC_HGL_PASSES(RunContext& ctx, HglPassArguments& args, PassDisplay& display);

// The message box of a sweep stop at record r.
RunMessage sweep_stop_message(SweepStop stop, const NODAL_RECORD& r);

// The difference gauge's cap after a displayed pass: true when the change d between two passes
// exceeds 32750 and the gauge's maximum, read as a whole number, is below 32750; the gauge's
// maximum and value are then set to 32750.
bool gauge_reaches_its_cap(double d, float maximum);

}  // namespace pz
