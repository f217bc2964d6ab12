// Renaming, dividing and combining generated systems of 1,000 to 16,000 nodes in a project file.
// Each change is one transaction of a few statements (rename, combine) or one indexed find and two
// row updates a moved node (divide), so the time per node should stay flat.
#include "support/bench_system.h"

#include "systems/engine/system_engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace bench = pz::bench;
using bench::node_name;

// System BENCH of n nodes, a ternary tree draining to OUT, and the empty system PART.
std::string make_project(int n) {
    return bench::make_project_file("systems", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}});
        db.insert("T16", {{"SYSTEM", "PART"}});
        for (int i = 0; i < n; ++i) db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}});
        for (int i : bench::shuffled_order(n))
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}});
    });
}

// Every second node: the picks of a divide.
std::vector<std::string> half_of(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; i += 2) names.push_back(node_name(i));
    return names;
}

void BM_RenameSystem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    auto db = jet::Database::open(path);
    bool renamed = false;
    for (auto _ : state) {
        const auto counts = renamed ? pz::rename_system(*db, "RENAMED", "BENCH") : pz::rename_system(*db, "BENCH", "RENAMED");
        if (counts.nodes != n) state.SkipWithError("not every node was renamed");
        renamed = !renamed;
    }
    state.counters["per_node"] = bench::per_item(n);
    db.reset();
    std::filesystem::remove(path);
}

void BM_DivideSystem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    auto db = jet::Database::open(path);
    const std::vector<std::string> picks = half_of(n);
    for (auto _ : state) {
        const auto r = pz::divide_system(*db, "BENCH", "PART", picks);
        if (r.nodes_moved != static_cast<long>(picks.size())) state.SkipWithError("not every pick was moved");
        state.PauseTiming();
        pz::combine_systems(*db, "PART", "BENCH");
        db->insert("T16", {{"SYSTEM", "PART"}});
        state.ResumeTiming();
    }
    state.counters["per_node"] = bench::per_item(static_cast<double>(picks.size()));
    db.reset();
    std::filesystem::remove(path);
}

void BM_CombineSystems(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    auto db = jet::Database::open(path);
    const std::vector<std::string> picks = half_of(n);
    for (auto _ : state) {
        state.PauseTiming();
        pz::divide_system(*db, "BENCH", "PART", picks);
        state.ResumeTiming();
        if (!pz::colliding_node_names(*db, "PART", "BENCH").empty()) state.SkipWithError("names collide");
        pz::combine_systems(*db, "PART", "BENCH");
        state.PauseTiming();
        db->insert("T16", {{"SYSTEM", "PART"}});
        state.ResumeTiming();
    }
    state.counters["per_node"] = bench::per_item(static_cast<double>(picks.size()));
    db.reset();
    std::filesystem::remove(path);
}

BENCHMARK(BM_RenameSystem)->Arg(1000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideSystem)->Arg(1000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineSystems)->Arg(1000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
