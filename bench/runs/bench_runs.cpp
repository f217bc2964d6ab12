// Every run against the floor, on generated systems of 1,000, 10,000 and 30,000 nodes that a design
// would produce: the rows of tests/support/generated_system.h, the pipes sized by the program's own
// pipe sizing and the inverts set by its flow line run before anything is timed. Each benchmark
// reports floor_ratio, its time per run over the floor's (runs/floor.h) at the same size, measured
// in the same process; per_node is the time per node.
// The designed projects stay in $PZ_BENCH_DIR (default: the temporary folder) and are reused by
// later runs of the program, e.g. to measure the peak memory of one benchmark alone:
//   /usr/bin/time -v bench_runs --benchmark_filter='StormTabulation/30000'
// PZ_BENCH_NO_FLOOR=1 leaves the floor out (floor_ratio is then the time in seconds), for profiles.
#include "runs/floor.h"
#include "support/bench_system.h"
#include "support/design_steps.h"
#include "support/generated_system.h"

#include "database/globals.h"
#include "database/project_open.h"
#include "hydraulics/intensity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

namespace bench = pz::bench;
using Clock = std::chrono::steady_clock;

const std::string kSystem = "GEN";

// The design steps of the generated system, with a display that shows nothing.
struct Design {
    Design(pz::ProjectCursors& cursors, pz::RunReporter& reporter) : steps(cursors, reporter, display, kSystem) {}
    pz::NoPassDisplay display;
    pz::design::Steps steps;
};

// The designed project of n nodes (made once, then reused from its folder).
std::string designed_project(int n) {
    const char* dir = std::getenv("PZ_BENCH_DIR");
    const std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    const std::string path = (folder / ("pz-bench-designed-" + std::to_string(n) + ".mdb")).string();
    if (std::filesystem::exists(path)) return path;
    const std::string making = path + ".making";
    std::filesystem::remove(making);
    {
        auto db = jet::Database::create(making);
        jet::Transaction tx(*db);
        pz::create_missing_tables(*db);
        db->insert("T0", {{"ENGLISH_METRIC", false}});
        pz::generated::add_generated_system(*db, kSystem, n);
        tx.commit();
    }
    pz::reset_globals();
    pz::ProjectCursors cursors;
    pz::open_project(making, cursors);
    cursors.select_system(kSystem);
    bench::QuietReporter reporter;
    Design design(cursors, reporter);
    if (design.steps.size_pipes(2) != pz::RunResult::completed || design.steps.set_flow_lines() != pz::RunResult::completed)
        throw std::runtime_error("the benchmark system could not be designed: " + reporter.last);
    cursors.close();
    std::filesystem::rename(making, path);
    return path;
}

// Seconds of one floor run at n nodes: the median of five, measured once per process.
double floor_seconds(int n) {
    static std::map<int, double> measured;
    if (auto it = measured.find(n); it != measured.end()) return it->second;
    if (std::getenv("PZ_BENCH_NO_FLOOR")) return measured[n] = 1.0;   // profiling a run alone
    const std::string path = designed_project(n);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        bench::floor_run(path, kSystem);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return measured[n] = times[2];
}

// The quiet reporter that, when PZ_BENCH_STAGES is set, prints the time each status text stood.
class StageReporter : public bench::QuietReporter {
public:
    StageReporter() : show_(std::getenv("PZ_BENCH_STAGES") != nullptr) {}
    ~StageReporter() override { status_text("(end)"); }
    void status_text(const std::string& text) override {
        if (!show_) return;
        const auto now = Clock::now();
        if (!current_.empty())
            std::fprintf(stderr, "%8.1f ms  %s\n", std::chrono::duration<double, std::milli>(now - since_).count(),
                         current_.c_str());
        current_ = text.empty() ? "(no status)" : text;
        since_ = now;
    }

private:
    bool show_;
    std::string current_;
    Clock::time_point since_;
};

// Times `run` on the designed project of state.range(0) nodes, the cursors bound once.
template <class Run>
void time_run(benchmark::State& state, Run run) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = designed_project(n);
    const double floor = floor_seconds(n);
    pz::reset_globals();
    pz::reset_intensity_state();
    pz::ProjectCursors cursors;
    pz::open_project(path, cursors);
    cursors.select_system(kSystem);
    StageReporter reporter;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (run(cursors, reporter, state) != pz::RunResult::completed) {
            state.SkipWithError(reporter.last.c_str());
            break;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = seconds / runs / floor;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["per_node"] = bench::per_item(n);
    cursors.close();
    pz::reset_intensity_state();
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = designed_project(n);
    for (auto _ : state) benchmark::DoNotOptimize(bench::floor_run(path, kSystem));
    state.counters["floor_ratio"] = 1.0;
    state.counters["per_node"] = bench::per_item(n);
}

void BM_StormTabulation(benchmark::State& state) {
    double passes = 0;
    time_run(state, [&passes](pz::ProjectCursors& c, pz::RunReporter& r, benchmark::State&) {
        Design design(c, r);
        const pz::RunResult result = design.steps.storm_tabulation();
        passes += design.steps.last_passes.passes;
        return result;
    });
    state.counters["passes"] = passes / static_cast<double>(state.iterations());
}

void BM_PipeSizing(benchmark::State& state) {
    time_run(state, [](pz::ProjectCursors& c, pz::RunReporter& r, benchmark::State&) { return Design(c, r).steps.size_pipes(2); });
}

void BM_AllPipesFlowingFull(benchmark::State& state) {
    time_run(state, [](pz::ProjectCursors& c, pz::RunReporter& r, benchmark::State&) { return Design(c, r).steps.size_pipes(1); });
}

void BM_FlowLines(benchmark::State& state) {
    time_run(state, [](pz::ProjectCursors& c, pz::RunReporter& r, benchmark::State&) { return Design(c, r).steps.set_flow_lines(); });
}

void BM_SystemCost(benchmark::State& state) {
    time_run(state, [](pz::ProjectCursors& c, pz::RunReporter& r, benchmark::State&) {
        std::vector<std::string> listing;
        return Design(c, r).steps.cost(listing);
    });
}

}  // namespace

#define PZ_SIZES ->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_Floor) PZ_SIZES;
BENCHMARK(BM_StormTabulation) PZ_SIZES;
BENCHMARK(BM_PipeSizing) PZ_SIZES;
BENCHMARK(BM_AllPipesFlowingFull) PZ_SIZES;
BENCHMARK(BM_FlowLines) PZ_SIZES;
BENCHMARK(BM_SystemCost) PZ_SIZES;
