// The design steps of one system as the windows run them with their default options: pipe sizing
// (group 1 by the maximum HGL slope, or all pipes flowing full), flow lines, the storm tabulation
// (junction and exit losses, 50 passes, 0.01 ft) and the cost. A caller that runs a step with other
// options changes its arguments below before the step. Shared by the whole-run golden test, the
// sample walkthrough and the benchmarks; no test framework here.
#pragma once

#include "database/engine/project_cursors.h"
#include "flowline_cost/engine/cost.h"
#include "flowline_cost/engine/flowline.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/gradeline.h"
#include "hydraulics/engine/storm_services.h"
#include "pipe_sizing/engine/run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pz::design {

struct Steps {
    Steps(ProjectCursors& cursors, RunReporter& reporter, PassDisplay& display, std::string system)
        : cursors(cursors), reporter(reporter), services(display, no_list), system(std::move(system)) {
        sizing_options.CALCHYD2.Check3D1 = true;
        sizing_options.CALCHYD2.Check3D2 = true;
        hydraulics_window.Check3D1 = true;   // junction losses
        hydraulics_window.Check3D2 = true;   // exit loss
        hydraulics_args.MAX_PASSES = 50;
        hydraulics_args.MAX_HGL_DIFFERENCE = 0.01f;
        hydraulics_args.MIN_VELOCITY = 2.0f;
        hydraulics_args.NO_NEGATIVE_Q = -1;
        hydraulics_args.BACKWATER_OPTION = -1;
    }

    // caller 2: the pipe sizing window's sizing; 1: the hydraulics window's all pipes flowing full.
    // The run takes sizing_args and sizing_options, with the system, caller and pipe group given.
    RunResult size_pipes(std::int16_t caller, const std::string& pipe_group = "1") {
        pipe_sizing::PipeSizingArguments args = sizing_args;   // the run may change its copy
        args.SYSTEM_NAME = system;
        args.CALLER = caller;
        pipe_sizing::PipeSizingOptions options = sizing_options;
        options.PIPESIZ2.Combo1 = pipe_group;
        pipe_sizing::PipeCandidates candidates;
        RunContext ctx{cursors, nodal, reporter};
        return pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates, args, options);
    }

    // The flow lines alone (CALC_FLOWLINE), or as the flow line window's Compute sets them, the
    // ditches' flow lines first.
    RunResult set_flow_lines() {
        flowline_cost::FlowlineArguments args = flowline_args;
        args.SYSTEM_NAME = system;
        std::vector<std::string> list;
        return flowline_cost::CALC_FLOWLINE(cursors, nodal, reporter, args, list);
    }
    RunResult set_flow_lines_with_ditches() {
        flowline_cost::FlowlineArguments args = flowline_args;
        args.SYSTEM_NAME = system;
        std::vector<std::string> list;
        return flowline_cost::set_flow_lines(cursors, nodal, reporter, system, args, list);
    }

    // The run takes hydraulics_window and hydraulics_args; the passes' outcome is kept in last_passes.
    RunResult storm_tabulation() {
        RunContext ctx{cursors, nodal, reporter};
        ctx.window = hydraulics_window;
        CalcHydraulicsArguments args = hydraulics_args;   // the run may change its copy
        args.SYSTEM_NAME = system;
        const RunResult result = CALC_HYDRAULICS(ctx, services, args);
        last_passes = services.last_passes();
        return result;
    }

    RunResult cost(std::vector<std::string>& listing) {
        flowline_cost::CostOptions options;
        options.SYSTEM = system;
        return flowline_cost::compute_system_cost(cursors, reporter, options, listing);
    }

    ProjectCursors& cursors;
    RunReporter& reporter;
    NoVerificationList no_list;
    StormTabulationServices services;
    std::string system;
    NodalArray nodal;
    PassOutcome last_passes;
    pipe_sizing::PipeSizingArguments sizing_args;
    pipe_sizing::PipeSizingOptions sizing_options;
    flowline_cost::FlowlineArguments flowline_args;
    HydraulicsWindowReads hydraulics_window;
    CalcHydraulicsArguments hydraulics_args;
};

}  // namespace pz::design
