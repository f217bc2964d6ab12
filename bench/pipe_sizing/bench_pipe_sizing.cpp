// The pipe sizing run on generated systems read from a project file: the sizing from the pipe sizing
// window (every reach chosen from a group of 14 round pipes by the slope limit, the names written
// back) and the hydraulics window's all-pipes-flowing-full run (T60 rewritten). The time per node
// should stay flat from 1,000 to 10,000 nodes.
#include "support/bench_system.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/run_services.h"
#include "pipe_sizing/engine/candidates.h"
#include "pipe_sizing/engine/run.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace bench = pz::bench;
using bench::node_name;
using bench::numbered;

class NoServices : public pz::RunServices {
public:
    std::int16_t VERIFY_NODE_REACH_DATA(pz::RunContext&, const std::string&) override { return -1; }
    bool LOAD_USER_STORM(pz::RunContext&, const std::string&, const std::string&) override { return true; }
    pz::RunResult CALC_HGL_PASSES(pz::RunContext&, pz::HglPassArguments&) override { return pz::RunResult::failed; }
    void WRITE_HYD_RESULTS(pz::RunContext&, std::int16_t&, std::int16_t&) override {}
};

// One system of n nodes: a ternary tree whose root drains to the outfall, the reaches stored in
// random order; an IDF row; group 1 of round pipes 12 to 72 inches.
std::string make_project(int n) {
    return bench::make_project_file("pipe-sizing", n, [n](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"AREA1", 0.9}, {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 10.0}});
        db.insert("T2", {{"Zone", "1"}, {"Freq", "10"}, {"A", 12.0}, {"B", -2.0}, {"C", 0.05}, {"D", -0.01}});
        for (int inches = 12; inches <= 72; inches += 6) {
            const double d = inches / 12.0;
            db.insert("T7", {{"NAME", numbered("RCP", inches)}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", d},
                             {"WIDTH", d}, {"AREA", std::atan(1.0) * d * d}, {"N", 0.013}});
        }
        for (int i = 0; i < n; ++i) {
            db.insert("NODE", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"P_C1DA", 0.02}, {"TC", 10.0},
                               {"INLET_ELEV", 100.0}, {"BASE_FLOW", 0.001}});
        }
        for (int i : bench::shuffled_order(n)) {
            db.insert("REACH", {{"SYSTEM", "BENCH"}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                                {"NODE2", i == 0 ? std::string("OUT") : node_name((i - 1) / 3)}, {"PIPE_NAME", "RCP72"},
                                {"LENGTH", 100.0}, {"CALC_PIPESIZE", -1}, {"BARRELS", 1}});
        }
    });
}

void run(benchmark::State& state, std::int16_t caller) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = make_project(n);
    pz::reset_globals();
    pz::ProjectCursors cursors;
    cursors.bind(jet::Database::open(path));
    cursors.Data7.set_record_source(pz::pipe_sizing::project_pipe_source(false));
    cursors.Data7.refresh();
    bench::QuietReporter reporter;
    NoServices services;
    pz::NodalArray nodal;
    pz::pipe_sizing::PipeCandidates candidates;
    pz::pipe_sizing::PipeSizingOptions options;
    options.PIPESIZ2.Combo1 = "1";
    options.PIPESIZ2.Text3 = "0.5";
    for (auto _ : state) {
        pz::pipe_sizing::PipeSizingArguments args;
        args.SYSTEM_NAME = "BENCH";
        args.CALLER = caller;
        pz::RunContext ctx{cursors, nodal, reporter};
        const pz::RunResult result = pz::pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates, args, options);
        if (result != pz::RunResult::completed) {
            state.SkipWithError(reporter.last.c_str());
            break;
        }
    }
    state.counters["per_node"] = bench::per_item(n);
    std::filesystem::remove(path);
}

void BM_SizePipes(benchmark::State& state) { run(state, 2); }
void BM_AllPipesFlowingFull(benchmark::State& state) { run(state, 1); }

}  // namespace

BENCHMARK(BM_SizePipes)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPipesFlowingFull)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
