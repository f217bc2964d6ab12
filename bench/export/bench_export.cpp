// The structure data export of generated systems of 1,000 and 10,000 nodes read from a project file,
// for one system and for all systems (two systems of n / 2 nodes with the same node names). The time
// per node should stay flat: every look-up is an indexed find.
#include "support/bench_system.h"

#include "export/engine/export_engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
using bench::node_name;

// Systems of `per_system` nodes each: a ternary tree whose root drains to the outfall, reaches in
// random order, nodes placed on a grid.
void add_system(jet::Database& db, const std::string& system, int per_system) {
    db.insert("T16", {{"SYSTEM", system}, {"OUT_NODE", "OUT"}, {"STRUCT_NAME", "EW"}, {"OUT_EL", 90.0},
                      {"XD", -100.0}, {"YD", 0.0}});
    for (int i = 0; i < per_system; ++i)
        db.insert("NODE", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"STRUCT_NAME", "MH"}, {"STATION", "1+00"},
                           {"OFFSET", 1.5}, {"INLET_ELEV", 5000.0 - i}, {"XD", 100.0 * (i % 100)},
                           {"YD", 100.0 * (i / 100)}});
    for (int i : bench::shuffled_order(per_system))
        db.insert("REACH", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                            {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}, {"PIPE_NAME", "18RCP"},
                            {"LENGTH", 100.0}, {"ELEV1", 90.0}, {"ELEV2", 89.0}});
}

void export_project(benchmark::State& state, int systems, const std::string& choice) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = bench::make_project_file("export", n, [n, systems](jet::Database& db) {
        for (int s = 0; s < systems; ++s) add_system(db, bench::numbered("S", s), n / systems);
    });
    const std::string out = path + ".txt";
    pz::exchange::ExportCursors cursors;
    cursors.bind(jet::Database::open(path));

    struct Quiet : pz::exchange::ExportReporter {
        void clear_listing() override { lines = 0; }
        void add_listing_line(const std::string&) override { ++lines; }
        void message_box(const pz::exchange::ExportMessage& m) override { last = m.text; }
        long lines = 0;
        std::string last;
    } reporter;

    for (auto _ : state) {
        const auto result = pz::exchange::run_structure_export(cursors, reporter, {choice, out});
        if (result.status != pz::exchange::ExportResult::Status::completed) state.SkipWithError(reporter.last.c_str());
        benchmark::DoNotOptimize(reporter.lines);
    }
    state.counters["per_node"] = bench::per_item(n);
    cursors.close();
    std::filesystem::remove(out);
    std::filesystem::remove(path);
}

void BM_ExportOneSystem(benchmark::State& state) { export_project(state, 1, "S0"); }
void BM_ExportAllSystems(benchmark::State& state) { export_project(state, 2, "<ALL>"); }

BENCHMARK(BM_ExportOneSystem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllSystems)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
