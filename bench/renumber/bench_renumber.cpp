// Renumbering a generated system of 1,000 to 16,000 nodes by table (listing, fill, duplicate check
// and the renaming) and in flow order. The time per node should stay flat: every row is found in
// one snapshot read per table and written by its position.
#include "support/bench_system.h"

#include "renumber/engine/flow_order_engine.h"
#include "renumber/engine/run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
using bench::node_name;

// One system of n nodes: a ternary tree whose root drains to the outfall, reaches in random order.
std::string make_project(int n) {
    return bench::make_project_file("renumber", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}});
        for (int i = 0; i < n; ++i) db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}});
        for (int i : bench::shuffled_order(n))
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}});
    });
}

void BM_RenumberByTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors;
    cursors.bind(jet::Database::open(path));
    bench::QuietReporter reporter;
    const char* prefixes[2] = {"S-", "T-"};
    int round = 0;
    for (auto _ : state) {
        cursors.Data51.refresh();
        cursors.Data16.refresh();
        pz::renumber::RenumberTable table = pz::renumber::list_renumber_table(cursors);
        const std::string prefix = prefixes[round++ % 2];
        pz::renumber::fill_renumber_table(table, {"0", "1", "1", prefix, prefix}, 1);
        if (!pz::renumber::duplicate_check(table).passed) state.SkipWithError("duplicates");
        const auto outcome = pz::renumber::renumbering_run(cursors.db, table, reporter);
        if (outcome.result != pz::renumber::RenumberResult::completed) state.SkipWithError(outcome.error.c_str());
    }
    state.counters["per_node"] = bench::per_item(n);
    cursors.close();
    std::filesystem::remove(path);
}

void BM_RenumberInFlowOrder(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors;
    bench::bind_system(cursors, path, "BENCH");
    bench::QuietReporter reporter;
    const char* prefixes[2] = {"S-", "T-"};
    int round = 0;
    for (auto _ : state) {
        cursors.select_system("BENCH");
        const std::vector<std::string> nodes = pz::renumber::system_node_names(cursors, "BENCH");
        std::vector<std::string> reaches;
        reaches.reserve(nodes.size());
        for (const std::string& node : nodes) reaches.push_back(pz::renumber::node_links(cursors, "BENCH", node)->reach);
        const pz::renumber::FlowNames names{prefixes[round % 2], prefixes[round % 2], "1"};
        ++round;
        if (pz::renumber::check_flow_names(cursors.db, "BENCH", names, nodes.size())) state.SkipWithError("conflict");
        const auto outcome = pz::renumber::apply_flow_order(cursors.db, "BENCH", nodes, reaches, names, reporter);
        if (outcome.result != pz::renumber::RenumberResult::completed) state.SkipWithError(outcome.error.c_str());
    }
    state.counters["per_node"] = bench::per_item(n);
    cursors.close();
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_RenumberByTable)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberInFlowOrder)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);
