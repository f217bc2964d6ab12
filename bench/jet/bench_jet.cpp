// Finds on a NODE-like table of 1,000, 10,000 and 50,000 rows. An equality find uses the
// recordset's hash index, so the time per find should not grow with the table.
#include "platform/jet/jet.h"
#include "support/bench_names.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using pz::bench::node_name;
using pz::bench::numbered;

// One project per row count, made on first use and removed at exit.
struct Project {
    std::string folder;
    std::shared_ptr<jet::Database> db;
    ~Project() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

jet::Database& project(int rows) {
    static std::map<int, std::unique_ptr<Project>> projects;
    auto& p = projects[rows];
    if (p) return *p->db;
    p = std::make_unique<Project>();
    std::string base = std::filesystem::temp_directory_path().string() + "/pz-bench-jet-XXXXXX";
    if (!mkdtemp(base.data())) std::abort();
    p->folder = base;
    p->db = jet::Database::create(base + "/bench.mdb");
    using jet::FieldType;
    jet::TableDef def{"NODE", {{"SYSTEM", FieldType::Text, 8}, {"NAME", FieldType::Text, 8},
                               {"STATION", FieldType::Text, 12}, {"STRUCT_NAME", FieldType::Text, 8},
                               {"XD", FieldType::Double, 0}, {"YD", FieldType::Double, 0},
                               {"INLET_ELEV", FieldType::Single, 0}, {"AREA1", FieldType::Single, 0},
                               {"C1", FieldType::Single, 0}, {"TC", FieldType::Single, 0},
                               {"CALC_RUNOFF_C1", FieldType::YesNo, 0}, {"NODE_TYPE", FieldType::Integer, 0}}};
    p->db->create_table(def);
    jet::Transaction tx(*p->db);
    for (int i = 0; i < rows; ++i)
        p->db->insert("NODE", {{"SYSTEM", numbered("S", i % 4)}, {"NAME", node_name(i)},
                               {"STATION", std::to_string(i).append("+00")}, {"STRUCT_NAME", "INLET"},
                               {"XD", i * 1.5}, {"YD", i * 0.5}, {"INLET_ELEV", 100.0 + i * 0.01},
                               {"AREA1", 0.25}, {"C1", 0.9}, {"TC", 10.0}, {"CALC_RUNOFF_C1", true},
                               {"NODE_TYPE", i % 3}});
    tx.commit();
    return *p->db;
}

// Equality finds by NAME over a recordset of the whole table, in a scattered order.
void BM_FindFirstByName(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    jet::Database& db = project(rows);
    jet::Recordset rs(db.shared_from_this(), jet::Source::table("NODE"));
    rs.find_first(jet::eq("NAME", node_name(0)));   // the first find builds the index
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % rows;
        const bool found = rs.find_first(jet::eq("NAME", node_name(i)));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FindFirstByName)->Arg(1000)->Arg(10000)->Arg(50000);

// A find and a field read, as a loop over a system's nodes does.
void BM_FindAndRead(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    jet::Database& db = project(rows);
    jet::Recordset rs(db.shared_from_this(), jet::Source::table("NODE"));
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % rows;
        rs.find_first(jet::eq("NAME", node_name(i)) && jet::eq("SYSTEM", numbered("S", i % 4)));
        benchmark::DoNotOptimize(rs["INLET_ELEV"].as_single());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindAndRead)->Arg(1000)->Arg(10000)->Arg(50000);

// 50,000 finds in a row on 50,000 rows, the index included: the whole loop stays linear.
void BM_FiftyThousandFinds(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    jet::Database& db = project(rows);
    for (auto _ : state) {
        jet::Recordset rs(db.shared_from_this(), jet::Source::table("NODE"));
        for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(rs.find_first(jet::eq("NAME", node_name(i))));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FiftyThousandFinds)->Arg(50000)->Unit(benchmark::kMillisecond);

// Opening a recordset over the whole table (loads the row ids in order).
void BM_OpenRecordset(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    jet::Database& db = project(rows);
    for (auto _ : state) {
        jet::Recordset rs(db.shared_from_this(), jet::Source::table("NODE").order_by({"NAME"}));
        benchmark::DoNotOptimize(rs.record_count());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OpenRecordset)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A loop over every row reading two fields, as a loader does.
void BM_ReadEveryRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    jet::Database& db = project(rows);
    for (auto _ : state) {
        double sum = 0;
        for (jet::Recordset rs(db.shared_from_this(), jet::Source::table("NODE")); !rs.eof(); rs.move_next())
            sum += rs["INLET_ELEV"].as_double() + rs["XD"].as_double();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadEveryRow)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
