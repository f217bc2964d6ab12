#include "pipe_sizing/engine/run.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/accumulation.h"
#include "hydraulics/engine/error_trap.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/header_loading.h"
#include "hydraulics/engine/loader.h"
#include "hydraulics/engine/node_loading.h"
#include "pipe_sizing/engine/accumulation.h"
#include "pipe_sizing/engine/full_flow_hydraulics.h"
#include "pipe_sizing/engine/header.h"
#include "pipe_sizing/engine/loading.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/results.h"
#include "pipe_sizing/engine/selection.h"
#include "pipe_sizing/engine/tailwater.h"
#include "pipe_sizing/engine/units.h"
#include "pipe_sizing/engine/validation.h"
#include "platform/vb/errors.h"
#include "platform/vb/number.h"

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

namespace pz::pipe_sizing {

namespace {

// How the stages ended.
enum class Ending { completed, stopped, stopped_in_place };

struct RunValues {
    bool full_flow = false;
    bool metric = false;
    float MIN_VELOCITY_FPS = 0;
    float MAX_VELOCITY_FPS = 0;
};

Ending run_stages(RunContext& ctx, RunServices& services, PipeCandidates& candidates, PipeSizingArguments& args,
                  const PipeSizingOptions& options, const RunValues& run) {
    const std::string& system = args.SYSTEM_NAME;
    NetworkRows rows(ctx.cursors.db, system, run.metric);

    // Stages 1 to 4: load, sort, loop check, master pass (the system's default runoff coefficients
    // are read with the first record), structures.
    std::optional<DefaultRunoff> defaults;
    const RecordFiller fill = [&](int, NODAL_RECORD& record) {
        if (!defaults) {
            if (!find_system_row(ctx, system)) return false;
            defaults = read_default_runoff(ctx);
        }
        return load_reach_and_node_data(record, rows, *defaults, run.metric, ctx.reporter);
    };
    if (!LOAD_NODAL_ARRAY(rows.reaches, ctx.nodal, ctx.reporter, system, fill)) return Ending::stopped;
    check_every_node_has_its_reach(rows.nodes, ctx.nodal, read_outfall_node(ctx.cursors, system), system);
    LOAD_STRUCTURE_DATA(ctx.nodal, rows);

    // Stage 5: the pipe table.
    CandidateSelection selection;
    selection.one_group = !run.full_flow;
    selection.group_text = options.PIPESIZ2.Combo1;
    selection.metric = run.metric;
    selection.pi = PI;
    if (!LOAD_PIPE_CANDIDATES(ctx.cursors, candidates, ctx.reporter, selection)) return Ending::stopped;

    // Stage 6: incoming links.
    ctx.reporter.status_text("Deterimning 'IN' field inter-connections");
    ctx.reporter.progress(38);
    if (!find_incoming_links(ctx.nodal, ctx.reporter)) return Ending::stopped;

    // Stages 7 and 8: system header and rainfall.
    PipeSizingHeader header;
    if (!LOAD_SYSTEM_HEADER(ctx, services, system, run.full_flow, options.CALCHYD2.Check3D1, options.CALCHYD2.Check3D2,
                            header))
        return Ending::stopped;
    switch (LOAD_IDF_COEFFICIENTS(ctx, header)) {
        case IdfOutcome::loaded: break;
        case IdfOutcome::stopped: return Ending::stopped;
        case IdfOutcome::row_missing: return Ending::stopped_in_place;
    }

    // Stages 9 to 11: Tc defaults and accumulation, pipe names, downstream links.
    ACCUMULATE_DRAINAGE_AREAS(ctx.nodal, ctx.reporter);
    if (run.full_flow && !VALIDATE_PIPE_NAMES(ctx.nodal, candidates, ctx.reporter)) return Ending::stopped;
    ctx.reporter.status_text("Verify that all 'TO' inlets exist");
    ctx.reporter.progress(67);
    if (!link_downstream(ctx.nodal, ctx.reporter, read_outfall_node(ctx.cursors, system))) return Ending::stopped;

    // Stages 12 and 13: the computation.
    const SystemHeader& storm = header.storm;
    if (run.full_flow) {
        FullFlowValues values;
        values.MAINTAIN_MAX_Q = args.MAINTAIN_MAX_Q;
        values.TRAVEL_TIME_METHOD = args.TRAVEL_TIME_METHOD;
        values.MIN_VELOCITY_FPS = run.MIN_VELOCITY_FPS;
        values.IDF_A = storm.IDF_A;
        values.IDF_B = storm.IDF_B;
        values.IDF_C = storm.IDF_C;
        values.IDF_D = storm.IDF_D;
        values.INCLUDE_JUNCTION_LOSSES = header.INCLUDE_JUNCTION_LOSSES;
        values.INCLUDE_EXIT_LOSS = header.INCLUDE_EXIT_LOSS;
        values.EXIT_LOSS_COEFF = header.EXIT_LOSS_COEFF;
        values.metric = run.metric;
        values.pi = PI;
        values.gravity = GRAVITY;
        if (!COMPUTE_FULL_FLOW_HYDRAULICS(ctx.nodal, candidates, values, ctx.reporter)) return Ending::stopped;
        BACK_IN_TAILWATER(ctx.nodal, header.TAILWATER, run.metric, ctx.reporter);
    } else {
        SelectionLimits limits;
        limits.velocity_limit = options.PIPESIZ2.Option3D1;
        limits.MAX_VELOCITY_FPS = run.MAX_VELOCITY_FPS;
        limits.max_slope_percent = vb::Val(options.PIPESIZ2.Text3);
        limits.MAINTAIN_MAX_Q = args.MAINTAIN_MAX_Q;
        limits.TRAVEL_TIME_METHOD = args.TRAVEL_TIME_METHOD;
        limits.MIN_VELOCITY_FPS = run.MIN_VELOCITY_FPS;
        limits.IDF_A = storm.IDF_A;
        limits.IDF_B = storm.IDF_B;
        limits.IDF_C = storm.IDF_C;
        limits.IDF_D = storm.IDF_D;
        limits.metric = run.metric;
        limits.pi = PI;
        if (!SELECT_PIPES(ctx.nodal, candidates, limits, ctx.reporter)) return Ending::stopped;
    }

    // Stage 14: results.
    if (!WRITE_PIPE_SIZING_RESULTS(ctx, rows, run.full_flow, system, run.metric)) return Ending::stopped;
    return Ending::completed;
}

// The error number ERROR_TRAP names an unexpected failure by.
int error_number(const std::exception& e) {
    if (auto* j = dynamic_cast<const jet::JetError*>(&e)) return j->number();
    if (auto* v = dynamic_cast<const vb::VbError*>(&e)) return v->number();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;       // out of memory
    if (dynamic_cast<const std::out_of_range*>(&e)) return 9;    // subscript out of range
    return 5;                                                    // invalid procedure call
}

}  // namespace

RunResult CALC_PIPE_SIZES(RunContext& ctx, RunServices& services, PipeCandidates& candidates,
                          PipeSizingArguments& args, const PipeSizingOptions& options) {
    RunReporter& reporter = ctx.reporter;
    const auto common_exit = [&](RunResult result) {
        reporter.hourglass(false);
        reporter.progress(0);
        reporter.status_text("");
        return result;
    };

    if (args.MAINTAIN_MAX_Q != -1) args.MAINTAIN_MAX_Q = 0;
    ctx.system_name = args.SYSTEM_NAME;
    ctx.nodal.clear();
    candidates.clear();
    CURRENT_ACTIVITY.clear();   // what an earlier step was attempting is not what this run does

    try {
        RunValues run;
        run.full_flow = args.CALLER == 1;
        run.metric = METRIC_UNITS;
        run.MIN_VELOCITY_FPS =
            run.metric ? static_cast<float>(args.MIN_VELOCITY * FEET_PER_METRE) : args.MIN_VELOCITY;
        if (!run.full_flow) {
            const double max_velocity = vb::Val(options.PIPESIZ2.Text1);
            run.MAX_VELOCITY_FPS = static_cast<float>(run.metric ? max_velocity * FEET_PER_METRE : max_velocity);
        }
        if (args.VERIFY_FIRST != 0) services.VERIFY_NODE_REACH_DATA(ctx, args.SYSTEM_NAME);

        switch (run_stages(ctx, services, candidates, args, options, run)) {
            case Ending::stopped_in_place: return RunResult::stopped_on_bad_data;
            case Ending::stopped: return common_exit(RunResult::stopped_on_bad_data);
            case Ending::completed: break;
        }
        reporter.status_text("Cleaning up temporary data arrays");
        reporter.progress(100);
        ctx.nodal.clear();
        candidates.clear();
        return common_exit(RunResult::completed);
    } catch (const field_reads::UnusableValue& e) {
        // A value the run cannot use: a data stop, before anything is written.
        reporter.message_box(msg::stop(e.what()));
        return common_exit(RunResult::stopped_on_bad_data);
    } catch (const jet::JetError& e) {
        // The database's own words (a full disk, a file that cannot be written) say what failed.
        reporter.message_box({"ERROR TRAP", error_trap_text(e.number(), e.what()), MessageIcon::exclamation, true});
    } catch (const std::exception& e) {
        ERROR_TRAP(error_number(e), [&](const std::string& text, const std::string& title) {
            reporter.message_box({title, text, MessageIcon::exclamation, true});
        });
    }
    return common_exit(RunResult::failed);
}

}  // namespace pz::pipe_sizing
