// The design steps of one system as the windows run them with their default options: pipe sizing
// (group 1 by the maximum HGL slope, or all pipes flowing full), flow lines, the storm tabulation
// (junction and exit losses, 50 passes, 0.01 ft) and the cost. Shared by the whole-run golden test
// and the benchmarks; no test framework here.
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
        : cursors(cursors), reporter(reporter), services(display, no_list), system(std::move(system)) {}

    // caller 2: the pipe sizing window's sizing; 1: the hydraulics window's all pipes flowing full.
    RunResult size_pipes(std::int16_t caller, const std::string& pipe_group = "1") {
        pipe_sizing::PipeSizingArguments args;
        args.SYSTEM_NAME = system;
        args.CALLER = caller;
        pipe_sizing::PipeSizingOptions options;
        options.PIPESIZ2.Combo1 = pipe_group;
        options.CALCHYD2.Check3D1 = true;
        options.CALCHYD2.Check3D2 = true;
        pipe_sizing::PipeCandidates candidates;
        RunContext ctx{cursors, nodal, reporter};
        return pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates, args, options);
    }

    RunResult set_flow_lines() {
        flowline_cost::FlowlineArguments args;
        args.SYSTEM_NAME = system;
        std::vector<std::string> list;
        return flowline_cost::CALC_FLOWLINE(cursors, nodal, reporter, args, list);
    }

    // The passes' outcome is kept in last_passes.
    RunResult storm_tabulation() {
        RunContext ctx{cursors, nodal, reporter};
        ctx.window.Check3D1 = true;   // junction losses
        ctx.window.Check3D2 = true;   // exit loss
        CalcHydraulicsArguments args;
        args.SYSTEM_NAME = system;
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
        args.MIN_VELOCITY = 2.0f;
        args.NO_NEGATIVE_Q = -1;
        args.BACKWATER_OPTION = -1;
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
};

}  // namespace pz::design
