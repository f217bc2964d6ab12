// What the benchmarks of the computations share: a reporter that shows nothing, the order in which a
// generated system's reaches are stored, the project file of a generated system, the main window's
// node and reach cursors over it, and the per-node time counter.
#pragma once

#include "bench_files.h"
#include "bench_names.h"

#include "database/engine/field_table.h"
#include "database/engine/project_cursors.h"
#include "hydraulics/engine/run_reporter.h"
#include "platform/jet/jet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace pz::bench {

// Shows nothing; keeps the text of the last message box (for SkipWithError) and counts the lines
// added to the messages list.
class QuietReporter : public RunReporter {
public:
    void status_text(const std::string&) override {}
    void progress(int) override {}
    void add_message_line(const std::string&) override { ++lines; }
    void message_box(const RunMessage& m) override { last = m.text; }
    void hourglass(bool) override {}
    std::string last;
    long lines = 0;
};

// 0 .. n - 1 in a fixed random order: the order in which a generated system's reaches are stored.
inline std::vector<int> shuffled_order(int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

// Writes the project <temp>/pz-bench-<process id>-<name>-<n>.mdb anew (temp_file): every table,
// the T0 row of an English project, and the rows `add_rows` inserts, in one transaction. Returns its
// path.
inline std::string make_project_file(const std::string& name, int n,
                                     const std::function<void(jet::Database&)>& add_rows) {
    const std::string path = temp_file(name + "-" + std::to_string(n) + ".mdb");
    std::filesystem::remove(path);
    auto db = jet::Database::create(path);
    jet::Transaction tx(*db);
    create_missing_tables(*db);
    db->insert("T0", {{"ENGLISH_METRIC", false}});
    add_rows(*db);
    tx.commit();
    return path;
}

// Binds the cursors to the project at path, with the node and reach cursors (Data51, Data52) on one
// system.
inline void bind_system(ProjectCursors& cursors, const std::string& path, const std::string& system) {
    cursors.bind(jet::Database::open(path));
    cursors.select_system(system);
}

// Time per item (node, or node and pass) of one iteration, for state.counters.
inline benchmark::Counter per_item(double items) {
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace pz::bench
