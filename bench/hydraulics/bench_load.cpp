// Loading a storm sewer system for the storm tabulation: the network loader with its flow-order
// sort and the reach and node loading, the structure and incoming-link steps, the accumulation
// and the downstream links, on generated systems read from a project file. The time per node
// should stay flat from 1,000 to 30,000 nodes.
#include "support/bench_system.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/accumulation.h"
#include "hydraulics/engine/loader.h"
#include "hydraulics/engine/node_loading.h"
#include "hydraulics/engine/reach_loading.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
using bench::node_name;

// A project with one system of n nodes: a ternary tree whose root drains to the outfall, the
// reaches stored in random order.
std::string make_project(int n) {
    return bench::make_project_file("load", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"AREA1", 0.9}, {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 10.0}});
        db.insert("T7", {{"NAME", "18RCP"}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", 1.5}, {"WIDTH", 1.5},
                         {"AREA", 1.767}, {"N", 0.013}});
        for (int i = 0; i < n; ++i) {
            db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"P_C1DA", 0.5}, {"TC", 10.0},
                               {"INLET_ELEV", 100.0}, {"BASE_FLOW", 0.01}});
        }
        for (int i : bench::shuffled_order(n)) {
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)},
                                {"PIPE_NAME", "18RCP"}, {"LENGTH", 100.0}, {"ELEV1", 90.0}, {"ELEV2", 89.0},
                                {"BARRELS", 1}});
        }
    });
}

void BM_LoadSortAccumulate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors;
    bench::bind_system(cursors, path, "BENCH");
    bench::QuietReporter reporter;
    pz::NodalArray nodal;
    for (auto _ : state) {
        pz::ReachRows reach_rows(cursors.db, "BENCH", false);
        pz::NodeRows node_rows(cursors.db, "BENCH", false);
        const pz::DefaultRunoff defaults{0.9f, 0, 0};
        const bool loaded = pz::LOAD_NODAL_ARRAY(cursors, nodal, reporter, "BENCH", [&](int, pz::NODAL_RECORD& r) {
            return pz::load_reach_data(r, reach_rows, false, reporter) &&
                   pz::load_node_data(r, node_rows, defaults, false, reporter, "BENCH");
        });
        pz::load_structure_data(nodal, node_rows, false);
        const bool linked = loaded && pz::find_incoming_links(nodal, reporter);
        pz::accumulate_areas(nodal);
        if (!linked || !pz::link_downstream(nodal, reporter, "")) state.SkipWithError(reporter.last.c_str());
        benchmark::DoNotOptimize(nodal.record(nodal.NODAL_COUNT).TOTALCA);
    }
    state.counters["per_node"] = bench::per_item(n);
    cursors.close();
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_LoadSortAccumulate)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
