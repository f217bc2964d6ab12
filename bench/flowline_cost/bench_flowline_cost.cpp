// The flow line run and the system cost on generated systems of 1,000 to 16,000 nodes read from a
// project file. The time per node should stay flat: every look-up is an indexed find.
#include "support/bench_system.h"

#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "flowline_cost/engine/cost.h"
#include "flowline_cost/engine/flowline.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
using bench::node_name;

// One system of n nodes: a ternary tree whose root drains to the outfall, reaches in random order.
std::string make_project(int n) {
    return bench::make_project_file("flowline", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}});
        db.insert("T6", {{"NAME", "MH"}, {"ENG_MET", 0}, {"MIN_PIPE_COVER", 1.0}, {"COST_LT", 3000.0}, {"COST_GT", 4500.0}});
        db.insert("T7", {{"NAME", "18RCP"}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", 1.5}, {"WIDTH", 1.5},
                         {"AREA", 1.767}, {"N", 0.013}, {"THICKNESS", 0.2}, {"COST", 60.0}});
        for (int i = 0; i < n; ++i)
            db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"STRUCT_NAME", "MH"}, {"INLET_ELEV", 5000.0 - i}});
        for (int i : bench::shuffled_order(n)) {
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}, {"PIPE_NAME", "18RCP"},
                                {"LENGTH", 100.0}, {"ELEV1", 90.0}, {"ELEV2", 89.0}, {"FROM_FL_CL", -1},
                                {"TO_FL_CL", -1}, {"CALC_FROM_ELEV", true}, {"CALC_TO_ELEV", true}});
        }
    });
}

pz::ProjectCursors open(const std::string& path) {
    pz::ProjectCursors cursors;
    bench::bind_system(cursors, path, "BENCH");
    cursors.Data7.set_record_source(pz::pipe_catalogue_source(false));
    cursors.Data7.refresh();
    return cursors;
}

void BM_FlowLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors = open(path);
    bench::QuietReporter reporter;
    pz::NodalArray nodal;
    pz::flowline_cost::FlowlineArguments args;
    args.SYSTEM_NAME = "BENCH";
    std::vector<std::string> list;
    for (auto _ : state) {
        const auto result = pz::flowline_cost::CALC_FLOWLINE(cursors, nodal, reporter, args, list);
        if (result != pz::RunResult::completed) state.SkipWithError(reporter.last.c_str());
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    cursors.close();
    std::filesystem::remove(path);
}

void BM_SystemCost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors = open(path);
    bench::QuietReporter reporter;
    pz::flowline_cost::CostOptions options;
    options.SYSTEM = "BENCH";
    std::vector<std::string> listing;
    for (auto _ : state) {
        pz::flowline_cost::compute_system_cost(cursors, reporter, options, listing);
        benchmark::DoNotOptimize(listing.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    cursors.close();
    std::filesystem::remove(path);
}

BENCHMARK(BM_FlowLines)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemCost)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
