// The import of generated node and reach files of 1,000 and 10,000 rows into a new system: the
// file's lines, the split into import columns and the import run (one transaction). The time per
// row should stay flat: every name and link look-up is an indexed find.
#include "support/bench_names.h"
#include "support/bench_system.h"

#include "import/engine/import_file_engine.h"
#include "import/engine/import_run_engine.h"
#include "import/engine/import_setup_engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
namespace ex = pz::exchange;
using bench::node_name;

std::string node_file(int n) {
    std::string text = "NAME,STRUCTURE,STATION,OFFSET,INLET EL,AREA1,C1,TC,\r\n";
    for (int i = 0; i < n; ++i)
        text += node_name(i) + ",\"INLET, TYPE C\"," + std::to_string(i) + "+00 RT,12.5," + std::to_string(5000 - i) +
                ".25,0.5,0.9,10,\r\n";
    return text;
}

std::string reach_file(int n) {
    std::string text = "NAME\tFROM\tTO\tINV1\tINV2\tPIPE\tLENGTH\t\n";
    for (int i = 0; i < n; ++i)
        text += node_name(i) + "\t" + node_name(i) + "\t" + (i == 0 ? std::string("OUT") : node_name((i - 1) / 3)) +
                "\t90.5\t89.5\t18 RCP\t100\t\n";
    return text;
}

// An empty project with the system, a structure, a pipe and the set-up with its two links.
std::string make_project(int n) {
    return bench::make_project_file("import", n, [](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}});
        db.insert("T6", {{"NAME", "CI"}, {"ENG_MET", 0}});
        db.insert("T7", {{"NAME", "18RCP"}, {"ENG_MET", 0}});
        db.insert("T177", {{"SETUP_NAME", "S"}, {"TYPE", 0}, {"DEFAULT", -1}});
        db.insert("T177", {{"SETUP_NAME", "S"}, {"TYPE", 2}, {"DEFAULT", 0}, {"IMPORT_STRUCTURE_DESC", "INLET, TYPE C"},
                           {"PYMO_STRUCTURE_NAME", "CI"}});
        db.insert("T177", {{"SETUP_NAME", "S"}, {"TYPE", 3}, {"DEFAULT", 0}, {"IMPORT_PIPE_DESC", "18 RCP"},
                           {"PYMO_PIPE_NAME", "18RCP"}});
    });
}

void run(benchmark::State& state, bool nodes) {
    const int n = static_cast<int>(state.range(0));
    const std::string empty = make_project(n);
    const std::string path = empty + ".run.mdb";
    const std::string bytes = nodes ? node_file(n) : reach_file(n);
    ex::ImportOptions o;
    o.destination = "BENCH";
    o.nodes = nodes;
    o.rows = "1-" + std::to_string(n);
    o.setup = "S";
    o.default_structure = "CI";
    o.default_pipe = "18RCP";
    o.destinations = nodes ? std::vector<std::string>{"Node: Name", "Node: Structure", "Node: Station", "Node: Offset",
                                                      "Node: Inlet Elevation", "Node: Area 1", "Node: Area 1 C value",
                                                      "Node: Initial Tc"}
                           : std::vector<std::string>{"Reach: Name", "Reach: From Node", "Reach: To Node",
                                                      "Reach: From Invert Elev.", "Reach: To Invert Elev.",
                                                      "Reach: Pipe", "Reach: Length (quantity)"};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        std::filesystem::copy_file(empty, path);
        pz::ProjectCursors cursors;
        bench::bind_system(cursors, path, "BENCH");
        state.ResumeTiming();
        const ex::ImportGrid grid = ex::split_lines(ex::whole_file(ex::split_file_lines(bytes)), nodes ? ',' : '\t');
        const ex::ImportOutcome out = ex::run_import(cursors, grid, o);
        if (out.kind != ex::ImportOutcome::Kind::Done) state.SkipWithError(out.message.c_str());
        benchmark::DoNotOptimize(out.log.size());
        state.PauseTiming();
        cursors.close();
        state.ResumeTiming();
    }
    state.counters["per_row"] = bench::per_item(n);
    std::filesystem::remove(path);
    std::filesystem::remove(empty);
}

void BM_ImportNodes(benchmark::State& state) { run(state, true); }
void BM_ImportReaches(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_ImportNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportReaches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
