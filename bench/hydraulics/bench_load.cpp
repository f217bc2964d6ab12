// Loading a storm sewer system for the storm tabulation: the network loader with its flow-order
// sort and the reach and node loading, the structure and incoming-link steps, the accumulation
// and the downstream links, on generated systems read from a project file. The time per node
// should stay flat from 1,000 to 30,000 nodes.
#include "database/field_table.h"
#include "database/globals.h"
#include "database/project_cursors.h"
#include "hydraulics/accumulation.h"
#include "hydraulics/loader.h"
#include "hydraulics/node_loading.h"
#include "hydraulics/reach_loading.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>

namespace {

class QuietReporter : public pz::RunReporter {
public:
    void status_text(const std::string&) override {}
    void progress(int) override {}
    void add_message_line(const std::string&) override {}
    void message_box(const pz::RunMessage& m) override { last = m.text; }
    void hourglass(bool) override {}
    std::string last;
};

// "N" + i, built so that GCC 12 raises no false -Wrestrict on a literal + std::string.
std::string node_name(int i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'N');
    return name;
}

// A project with one system of n nodes: a ternary tree whose root drains to the outfall, the
// reaches stored in random order.
std::string make_project(int n) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pz-bench-load-" + std::to_string(n) + ".mdb")).string();
    std::filesystem::remove(path);
    auto db = jet::Database::create(path);
    jet::Transaction tx(*db);
    pz::create_missing_tables(*db);
    db->insert("T0", {{"ENGLISH_METRIC", false}});
    db->insert("T16", {{"SYSTEM", "BENCH"}, {"AREA1", 0.9}, {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 10.0}});
    db->insert("T7", {{"NAME", "18RCP"}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", 1.5}, {"WIDTH", 1.5},
                      {"AREA", 1.767}, {"N", 0.013}});
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int i = 0; i < n; ++i) {
        db->insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"P_C1DA", 0.5}, {"TC", 10.0},
                            {"INLET_ELEV", 100.0}, {"BASE_FLOW", 0.01}});
    }
    for (int i : order) {
        db->insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                             {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}, {"PIPE_NAME", "18RCP"},
                             {"LENGTH", 100.0}, {"ELEV1", 90.0}, {"ELEV2", 89.0}, {"BARRELS", 1}});
    }
    tx.commit();
    return path;
}

void BM_LoadSortAccumulate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::ProjectCursors cursors;
    cursors.bind(jet::Database::open(path));
    cursors.Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", "BENCH"));
    cursors.Data52.refresh();
    QuietReporter reporter;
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
        if (!linked || !pz::link_downstream(nodal, reporter)) state.SkipWithError(reporter.last.c_str());
        benchmark::DoNotOptimize(nodal.record(nodal.NODAL_COUNT).TOTALCA);
    }
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    cursors.close();
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_LoadSortAccumulate)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
