// The whole storm tabulation of one system: load and sort, the grade line passes to convergence and
// the rewrite of its T60 rows, on generated systems of 1,000, 10,000 and 30,000 nodes read from a
// project file. The time per node per pass (counter per_node_pass) should stay flat as the system grows.
#include "support/bench_system.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace bench = pz::bench;
using bench::node_name;
using bench::numbered;

// Round pipes of 1 to 20 ft for the generated systems, Manning's n 0.013.
constexpr int kPipeSizes = 20;

// A project with one system of n nodes: a ternary tree whose root drains to the outfall, each node
// with 0.05 acre and 10 minutes; level k of the tree lies k ft above the outfall, every reach 100 ft
// long on a 1 % slope, its pipe the smallest whose full-flow capacity carries about 0.5 cfs per node above.
std::string make_project(int n) {
    return bench::make_project_file("storm", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}, {"AREA1", 0.9}, {"AREA2", 0.35}, {"AREA3", 0.6},
                          {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 80.0}, {"EXIT_LOSS_COEFF", 1.0}, {"INTENSITY_METHOD", 0}});
        db.insert("T2", {{"Zone", "1"}, {"Freq", "10"}, {"A", 12.6688}, {"B", -1.6754}, {"C", -0.5455}, {"D", 0.0849}});
        std::vector<double> capacity(kPipeSizes + 1);
        for (int d = 1; d <= kPipeSizes; ++d) {
            const double area = std::atan(1.0) * d * d;
            capacity[static_cast<std::size_t>(d)] = 1.486 / 0.013 * area * std::pow(d / 4.0, 2.0 / 3.0) * 0.1;
            db.insert("T7", {{"NAME", numbered("P", d)}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", d},
                             {"WIDTH", d}, {"AREA", area}, {"N", 0.013}});
        }
        // Subtree sizes and levels of the ternary tree (parent of i is (i - 1) / 3).
        std::vector<int> above(static_cast<std::size_t>(n), 1), level(static_cast<std::size_t>(n), 0);
        for (int i = n - 1; i > 0; --i) above[static_cast<std::size_t>((i - 1) / 3)] += above[static_cast<std::size_t>(i)];
        for (int i = 1; i < n; ++i) level[static_cast<std::size_t>(i)] = level[static_cast<std::size_t>((i - 1) / 3)] + 1;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"P_C1DA", 0.05}, {"TC", 10.0},
                               {"INLET_ELEV", 100.0 + level[k]}, {"JUNC_LOSS_COEFF", 0.5}});
            int d = 1;
            while (d < kPipeSizes && capacity[static_cast<std::size_t>(d)] < 0.5 * above[k]) ++d;
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)},
                                {"PIPE_NAME", numbered("P", d)}, {"LENGTH", 100.0}, {"HYD_LENGTH", 100.0},
                                {"ELEV1", 90.0 + level[k] + 1.0}, {"ELEV2", 90.0 + level[k]}, {"BARRELS", 1}});
        }
    });
}

void BM_StormTabulation(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::reset_globals();
    pz::ProjectCursors cursors;
    bench::bind_system(cursors, path, "BENCH");
    bench::QuietReporter reporter;
    pz::NodalArray nodal;
    pz::StormTabulationServices services;
    double passes = 0;
    for (auto _ : state) {
        pz::RunContext ctx{cursors, nodal, reporter};
        ctx.window.Check3D1 = true;   // junction losses
        ctx.window.Check3D2 = true;   // exit loss
        pz::CalcHydraulicsArguments args;
        args.SYSTEM_NAME = "BENCH";
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
        args.MIN_VELOCITY = 2.0f;
        args.NO_NEGATIVE_Q = -1;
        args.BACKWATER_OPTION = -1;
        if (pz::CALC_HYDRAULICS(ctx, services, args) != pz::RunResult::completed) {
            state.SkipWithError(reporter.last.c_str());
            break;
        }
        passes += services.last_passes().passes;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["passes"] = passes / runs;
    state.counters["per_node"] = bench::per_item(n);
    state.counters["per_node_pass"] = bench::per_item(n * passes / runs);
    cursors.close();
    pz::reset_intensity_state();
    if (!std::getenv("PZ_BENCH_KEEP")) std::filesystem::remove(path);
}

// The grade line passes alone, to convergence, with the final sweep, on a copy of the array that a
// storm tabulation of the same system loaded.
void BM_GradeLinePasses(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::reset_globals();
    pz::ProjectCursors cursors;
    bench::bind_system(cursors, path, "BENCH");
    bench::QuietReporter reporter;
    pz::NodalArray loaded;
    {
        pz::RunContext ctx{cursors, loaded, reporter};
        pz::CalcHydraulicsArguments args;
        args.SYSTEM_NAME = "BENCH";
        if (pz::CALC_HYDRAULICS(ctx, args) != pz::RunResult::completed) state.SkipWithError(reporter.last.c_str());
    }
    pz::NoPassDisplay display;
    for (auto _ : state) {
        state.PauseTiming();
        pz::NodalArray nodal = loaded;
        state.ResumeTiming();
        pz::RunContext ctx{cursors, nodal, reporter};
        pz::HglPassArguments args;
        args.MAX_PASSES = 50;
        args.IDF_A = 12.6688f;
        args.IDF_B = -1.6754f;
        args.IDF_C = -0.5455f;
        args.IDF_D = 0.0849f;
        args.INCLUDE_JUNCTION_LOSSES = -1;
        args.INCLUDE_EXIT_LOSS = -1;
        args.OUTFALL_EXIT_LOSS_COEFF = 1.0f;
        args.OUTFALL_TAILWATER = 80.0f;
        args.MIN_VELOCITY = 2.0f;
        args.MAX_HGL_DIFFERENCE = 0.0001f;
        args.BACKWATER_OPTION = -1;
        args.MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f;
        const pz::PassOutcome out = pz::CALC_HGL_PASSES(ctx, args, display);
        benchmark::DoNotOptimize(out.passes);
        state.counters["passes"] = out.passes;
        state.counters["per_node_pass"] = bench::per_item(static_cast<double>(n) * out.passes);
    }
    cursors.close();
    pz::reset_intensity_state();
    if (!std::getenv("PZ_BENCH_KEEP")) std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_GradeLinePasses)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StormTabulation)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
