#include "hydraulics/engine/calc_hydraulics.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/accumulation.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/header_loading.h"
#include "hydraulics/engine/loader.h"
#include "hydraulics/engine/node_loading.h"
#include "hydraulics/engine/reach_loading.h"
#include "hydraulics/engine/storm_services.h"
#include "platform/jet/jet.h"

#include <exception>

namespace pz {

namespace {

// Every stop but a completed run: normal pointer, progress 0, empty status text.
RunResult common_end(RunContext& ctx, RunResult result) {
    ctx.reporter.hourglass(false);
    ctx.reporter.progress(0);
    ctx.reporter.status_text("");
    return result;
}

std::int16_t strict_boolean(std::int16_t v) { return v != 0 ? -1 : 0; }

// The stages from the load to the run values in T16; the caller catches what they raise.
RunResult run_stages(RunContext& ctx, RunServices& services, CalcHydraulicsArguments& args, float min_velocity) {
    const std::string& system = args.SYSTEM_NAME;
    if (!find_system_row(ctx, system)) return RunResult::stopped_on_bad_data;
    const DefaultRunoff defaults = read_default_runoff(ctx);
    const bool metric = METRIC_UNITS;
    {
        // The loading cursors, and the rows they hold in memory, go once the records are filled.
        ReachRows reach_rows(ctx.cursors.db, system, metric);
        NodeRows node_rows(ctx.cursors.db, system, metric);
        reach_rows.centre_to_centre = ctx.window.Option3D7_0;

        // Load, sort, loop check, then the master reload: reach half, node half and its structure
        // (the node's row found once for both).
        const RecordFiller fill = [&](int, NODAL_RECORD& record) {
            if (!load_reach_data(record, reach_rows, metric, ctx.reporter) ||
                !load_node_data(record, node_rows, defaults, metric, ctx.reporter, system))
                return false;
            load_node_structure(record, node_rows, metric, true);
            return true;
        };
        if (!LOAD_NODAL_ARRAY(reach_rows.reaches, ctx.nodal, ctx.reporter, system, fill)) return RunResult::stopped_on_bad_data;
        check_every_node_has_its_reach(node_rows.nodes, ctx.nodal, read_outfall_node(ctx.cursors, system), system);
        ctx.rows_found_by_load = true;
    }
    ctx.reporter.status_text("Deterimning 'IN' field inter-connections");
    ctx.reporter.progress(38);
    if (!find_incoming_links(ctx.nodal, ctx.reporter)) return RunResult::stopped_on_bad_data;

    SystemHeader header;
    if (!load_system_header(ctx, services, system, header)) return RunResult::stopped_on_bad_data;
    if (!load_idf_coefficients(ctx, header)) return RunResult::stopped_on_bad_data;

    ctx.reporter.status_text("Validate Tc min's and drainage areas");
    ctx.reporter.progress(55);
    accumulate_areas(ctx.nodal);
    ctx.reporter.status_text("Verify that all 'TO' inlets exist");
    ctx.reporter.progress(67);
    if (!link_downstream(ctx.nodal, ctx.reporter, read_outfall_node(ctx.cursors, system))) return RunResult::stopped_on_bad_data;

    // The passes.
    ctx.reporter.status_text("Calculate hydraulics");
    ctx.reporter.progress(73);
    if (args.MAX_PASSES <= 0) args.MAX_PASSES = 50;
    if (args.MAX_PASSES > 32000) args.MAX_PASSES = 32000;
    if (args.MAX_HGL_DIFFERENCE > 0.25f) args.MAX_HGL_DIFFERENCE = 0.25f;
    if (args.MAX_HGL_DIFFERENCE < 0.0001f) args.MAX_HGL_DIFFERENCE = 0.0001f;
    std::int16_t pipe_length_choice = ctx.window.Option3D7_0 ? 2 : 1;

    ctx.reporter.progress(20);
    HglPassArguments pass;
    pass.DEFAULT_C1 = header.DEFAULT_C1;
    pass.DEFAULT_C2 = header.DEFAULT_C2;
    pass.DEFAULT_C3 = header.DEFAULT_C3;
    pass.MAX_PASSES = args.MAX_PASSES;
    pass.IDF_A = header.IDF_A;
    pass.IDF_B = header.IDF_B;
    pass.IDF_C = header.IDF_C;
    pass.IDF_D = header.IDF_D;
    pass.PIPE_LENGTH_CHOICE = pipe_length_choice;
    pass.INCLUDE_JUNCTION_LOSSES = header.INCLUDE_JUNCTION_LOSSES;
    pass.INCLUDE_EXIT_LOSS = header.INCLUDE_EXIT_LOSS;
    pass.OUTFALL_EXIT_LOSS_COEFF = header.OUTFALL_EXIT_LOSS_COEFF;
    pass.OUTFALL_TAILWATER = header.OUTFALL_TAILWATER;
    pass.MINOR_LOSS_VELOCITY = args.MINOR_LOSS_VELOCITY;
    pass.MIN_VELOCITY = min_velocity;
    pass.PASSES_FAILED = 0;
    pass.USE_FIXED_TC = args.USE_FIXED_TC;
    pass.FIXED_TC = args.FIXED_TC;
    pass.DEEP_WELL_EXFILTRATION = args.DEEP_WELL_EXFILTRATION;
    pass.FRENCH_DRAIN_EXFILTRATION = args.FRENCH_DRAIN_EXFILTRATION;
    pass.MAX_HGL_DIFFERENCE = args.MAX_HGL_DIFFERENCE;
    pass.NO_NEGATIVE_Q = args.NO_NEGATIVE_Q;
    pass.BACKWATER_OPTION = args.BACKWATER_OPTION;
    pass.MIN_PHYSICAL_VELOCITY_LIMIT = args.MIN_PHYSICAL_VELOCITY_LIMIT;
    const RunResult passes = services.CALC_HGL_PASSES(ctx, pass);
    if (pass.PASSES_FAILED != 0) {
        args.RUN_FAILED = -1;
        return RunResult::failed;
    }
    if (pass.PASSES_STOPPED != 0) return RunResult::stopped_on_bad_data;
    if (passes != RunResult::completed) return passes;

    // Results: T60, the outfall values and the project identification in T16, in one transaction,
    // so that a failure or a stop anywhere in them leaves both tables as they were.
    jet::Transaction transaction(*ctx.cursors.db);
    std::int16_t backwater = args.BACKWATER_OPTION;
    services.WRITE_HYD_RESULTS(ctx, pipe_length_choice, backwater);
    if (!find_system_row(ctx, system)) return RunResult::stopped_on_bad_data;
    jet::Recordset& row = ctx.cursors.Data16.recordset();
    row.edit();
    for (int k = 0; k < 4; ++k) row.set(PROJECT_IDENTIFICATION_FIELDS[k], header.PROJECT_IDENTIFICATION[k]);
    row.set("TAILWATER_IN_FEET", header.OUTFALL_TAILWATER);
    row.set("EXIT_LOSS_16", pass.OUTFALL_EXIT_LOSS);
    row.set("CONTROL_EL_16", pass.OUTFALL_CONTROL_EL);
    row.set("JUMP_TO_CROWN", static_cast<int>(args.BACKWATER_OPTION));
    row.update();
    transaction.commit();
    return RunResult::completed;
}

}  // namespace

RunResult CALC_HYDRAULICS(RunContext& ctx, RunServices& services, CalcHydraulicsArguments& args) {
    ctx.system_name = args.SYSTEM_NAME;
    const float min_velocity = args.MIN_VELOCITY;
    ctx.reporter.hourglass(true);
    if (args.MAINTAIN_MAX_Q != -1) args.MAINTAIN_MAX_Q = 0;
    args.NO_NEGATIVE_Q = strict_boolean(args.NO_NEGATIVE_Q);
    args.BACKWATER_OPTION = strict_boolean(args.BACKWATER_OPTION);
    ctx.nodal.clear();
    ctx.rows_found_by_load = false;
    if (ctx.empty_pipe_candidates) ctx.empty_pipe_candidates();

    try {
        if (args.VERIFY_FIRST == -1) services.VERIFY_NODE_REACH_DATA(ctx, args.SYSTEM_NAME);
        const RunResult result = run_stages(ctx, services, args, min_velocity);
        if (result != RunResult::completed) return common_end(ctx, result);
        ctx.reporter.hourglass(false);
        return result;
    } catch (const field_reads::UnusableValue& e) {
        // A value the run cannot use: a data stop like any other, before anything is written.
        ctx.reporter.message_box({"INVALID DATA", e.what(), MessageIcon::critical, true});
        return common_end(ctx, RunResult::stopped_on_bad_data);
    } catch (const jet::JetError& e) {
        ctx.reporter.message_box({"ERROR",
                                  "Error " + std::to_string(e.number()) + " in the storm tabulation of system '" +
                                      args.SYSTEM_NAME + "':" + "\r" + e.what() + "\r" +
                                      "Hydraulics Calculations Terminated.",
                                  MessageIcon::exclamation, true});
    } catch (const std::exception& e) {
        ctx.reporter.message_box({"ERROR",
                                  std::string("Error in the storm tabulation of system '") + args.SYSTEM_NAME + "':" +
                                      "\r" + e.what() + "\r" + "Hydraulics Calculations Terminated.",
                                  MessageIcon::exclamation, true});
    }
    // A failed write was rolled back; the results cursor may have been refreshed inside it.
    try {
        if (ctx.cursors.DATA60.bound()) ctx.cursors.DATA60.refresh();
    } catch (const std::exception&) {
        // The run's own error has been shown; the cursor is refreshed again when the window shows it.
    }
    return common_end(ctx, RunResult::failed);
}

RunResult CALC_HYDRAULICS(RunContext& ctx, CalcHydraulicsArguments& args) {
    StormTabulationServices services;
    return CALC_HYDRAULICS(ctx, services, args);
}

}  // namespace pz
