// Every run against its floor, on generated systems of 1,000, 10,000, 30,000 and 32,767 nodes (the
// most a computation holds) on the seed's catalogues (tests/support/generated_system.h,
// add_catalogue_system: the seed's structures mixed at random, flows its pipes carry), each run on
// a fresh copy of the project in the state a user starts it from: pipe sizing on the generated
// system (pipes not yet sized), the flow line run on it once sized by the program's own pipe
// sizing, the storm tabulation, all pipes flowing full and the cost on it once its inverts are set
// by the program's flow line run too. After each run the copy is checked for what the run must have
// written, and the storm tabulation's network for a design's grade lines and velocities (a failed
// check is an error, not a time). The floor (runs/floor.h) reads what the runs read and writes what
// the run beside it writes; it runs on a fresh copy of the same project just before each run, in
// the same process, so that each run has its floor taken under the same load. Run and floor are
// timed alike, from the open of the file to its close.
// Counters: wall_ms and cpu_ms (the process's CPU time, every thread) are medians of the rounds;
// floor_ratio and cpu_ratio the medians of each round's run over its floor, in wall and CPU time;
// floor_ms and floor_cpu_ms the floor's medians; per_node the median wall time per node.
// Rounds: 15 at 1,000 nodes, 9 at 10,000, 5 above (PZ_BENCH_ROUNDS sets them all).
// The projects stay in $PZ_BENCH_DIR (default: the temporary folder; a folder of your own, so no other
// program holds the files; a RAM disk such as /dev/shm leaves out the disk's flushes) and are reused
// by later runs of the program, e.g. to measure the peak memory of one benchmark alone:
//   PZ_BENCH_NO_FLOOR=1 PZ_BENCH_ROUNDS=1 /usr/bin/time -v bench_runs --benchmark_filter='StormTabulation/30000'
// PZ_BENCH_NO_FLOOR=1 leaves the floor out, for profiles; PZ_BENCH_STAGES=1 prints the wall and CPU
// time of each stage of a run.
#include "runs/floor.h"
#include "support/bench_system.h"
#include "support/design_steps.h"
#include "support/generated_system.h"

#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "database/engine/seed.h"
#include "hydraulics/engine/intensity.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

// The state of a project a run starts from.
enum class Stage { generated, sized, designed };
const char* const kStageNames[] = {"generated", "sized", "designed"};

std::filesystem::path bench_folder() {
    const char* dir = std::getenv("PZ_BENCH_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

// Writes what the file holds to the disk, so that a run's own flushes do not pay for the copy.
void flush_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("cannot flush " + path);
    ::close(fd);
}

// path: a copy of the file at from, flushed, without a journal.
void copy_project(const std::string& from, const std::string& path) {
    std::filesystem::remove(path + "-journal");
    std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
    flush_file(path);
}

void open_system(pz::ProjectCursors& cursors, const std::string& path) {
    pz::reset_globals();
    pz::reset_intensity_state();
    pz::open_project(path, cursors);
    cursors.select_system(kSystem);
}

// The project of n nodes in a stage (made once, then reused from its folder): the generated system
// on the seed's catalogues, then sized by the pipe sizing, then with its inverts set by the flow line
// run. Each is made under a name of this process's own and renamed into place, so that two programs
// making it at once do not collide.
std::string project_in(int n, Stage stage) {
    const std::string path = (bench_folder() / ("pz-bench-catalogue-" + std::string(kStageNames[static_cast<int>(stage)]) +
                                                "-" + std::to_string(n) + ".mdb"))
                                 .string();
    if (std::filesystem::exists(path)) return path;
    const std::string making = path + "." + std::to_string(::getpid()) + ".making";
    std::filesystem::remove(making);
    if (stage == Stage::generated) {
        pz::write_seed_database(making);
        auto db = jet::Database::open(making);
        jet::Transaction tx(*db);
        pz::create_missing_tables(*db);
        pz::generated::add_catalogue_system(*db, kSystem, n);
        tx.commit();
    } else {
        copy_project(project_in(n, stage == Stage::sized ? Stage::generated : Stage::sized), making);
        pz::ProjectCursors cursors;
        open_system(cursors, making);
        bench::QuietReporter reporter;
        Design design(cursors, reporter);
        const pz::RunResult result =
            stage == Stage::sized ? design.steps.size_pipes(2) : design.steps.set_flow_lines();
        cursors.close();
        if (result != pz::RunResult::completed)
            throw std::runtime_error("the benchmark system could not be designed: " + reporter.last);
    }
    flush_file(making);
    std::filesystem::rename(making, path);
    return path;
}

// A fresh copy of the project at from, to run on: one file per process, removed when the process ends.
std::string fresh_copy(const std::string& from) {
    static const std::string path = [] {
        std::string p = (bench_folder() / ("pz-bench-run-" + std::to_string(::getpid()) + ".mdb")).string();
        static const std::string removed = p;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove(removed, ec);
            std::filesystem::remove(removed + "-journal", ec);
        });
        return p;
    }();
    copy_project(from, path);
    return path;
}

// The number the query gives for the project at path, the system bound to ?1.
long long query_number(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(s, 1, kSystem.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
    }
    const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    if (value < 0) throw std::runtime_error(std::string("query failed: ") + sql + ": " + error);
    return value;
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

double cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// With PZ_BENCH_MARK set, each timed stretch begins and ends with a failing access() of a path that
// names it, so that a trace of the process (strace -f) shows where the run or floor begins and ends:
// runs/count_syscalls.sh counts the system calls between the marks.
void mark(const char* where) {
    static const bool marking = std::getenv("PZ_BENCH_MARK") != nullptr;
    if (marking) (void)::access(where, F_OK);
}

template <class F>
Times measure(F f) {
    mark("/pz-bench-mark/start");
    struct End {
        ~End() { mark("/pz-bench-mark/end"); }
    } end;
    const auto wall = Clock::now();
    const double cpu = cpu_seconds();
    f();
    return {std::chrono::duration<double>(Clock::now() - wall).count(), cpu_seconds() - cpu};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int rounds(int n) {
    if (const char* r = std::getenv("PZ_BENCH_ROUNDS")) return std::max(1, std::atoi(r));
    return n <= 1000 ? 15 : n <= 10000 ? 9 : 5;
}

bool with_floor() { return std::getenv("PZ_BENCH_NO_FLOOR") == nullptr; }

// One floor run on a fresh copy of the project of n nodes in a stage, writing what `writes` says.
Times floor_once(int n, Stage stage, bench::FloorWrites writes) {
    const std::string path = fresh_copy(project_in(n, stage));
    int written = 0;
    const Times t = measure([&] { written = bench::floor_run(path, kSystem, writes); });
    if (written != n) throw std::runtime_error("the floor wrote " + std::to_string(written) + " rows");
    return t;
}

// The quiet reporter that, when PZ_BENCH_STAGES is set, prints the time each status text stood.
class StageReporter : public bench::QuietReporter {
public:
    StageReporter() : show_(std::getenv("PZ_BENCH_STAGES") != nullptr) {}
    ~StageReporter() override { status_text("(end)"); }
    void status_text(const std::string& text) override {
        if (!show_) return;
        const auto now = Clock::now();
        const double cpu = cpu_seconds();
        if (!current_.empty())
            std::fprintf(stderr, "%8.1f ms (CPU %6.1f ms)  %s\n",
                         std::chrono::duration<double, std::milli>(now - since_).count(), (cpu - cpu_since_) * 1000,
                         current_.c_str());
        current_ = text.empty() ? "(no status)" : text;
        since_ = now;
        cpu_since_ = cpu;
    }

private:
    bool show_;
    std::string current_;
    Clock::time_point since_;
    double cpu_since_ = 0;
};

// A benchmarked run: the stage it starts from, the run, and a count of the rows it must have written
// (the system bound to ?1), which must be `expected` after the run and something else before it.
struct Case {
    Stage from;
    bench::FloorWrites floor;
    std::function<pz::RunResult(Design&)> run;
    const char* written_sql;
    enum { one_per_node, at_least_one } expected;
    // Checks the first round's project further: empty, or what is wrong with it.
    std::function<std::string(const std::string& path, benchmark::State&)> check = {};
};

// Times the case on state.range(0) nodes: each round a floor run, then the run on a fresh copy,
// then the check of what it wrote.
void time_case(benchmark::State& state, const Case& c) {
    const int n = static_cast<int>(state.range(0));
    const std::string from = project_in(n, c.from);
    auto written = [&](const std::string& path) {
        const long long count = query_number(path, c.written_sql);
        return c.expected == Case::one_per_node ? count == n : count >= 1;
    };
    if (written(from)) {
        state.SkipWithError("the starting project holds already what the run writes: the check proves nothing");
        return;
    }
    std::vector<double> wall, cpu, floor_wall, floor_cpu, wall_ratio, cpu_ratio;
    for (auto _ : state) {
        for (int round = 0; round < rounds(n); ++round) {
            Times floor;
            if (with_floor()) floor = floor_once(n, c.from, c.floor);
            const std::string path = fresh_copy(from);
            pz::RunResult result = pz::RunResult::failed;
            StageReporter reporter;
            // Timed as the floor is: from the open of the file to its close.
            const Times run = measure([&] {
                pz::ProjectCursors cursors;
                reporter.status_text("(opening the project)");
                open_system(cursors, path);
                {
                    Design design(cursors, reporter);
                    result = c.run(design);
                }
                reporter.status_text("(closing the project)");
                cursors.close();
                reporter.status_text("");
            });
            if (result != pz::RunResult::completed) {
                state.SkipWithError(("the run did not complete: " + reporter.last).c_str());
                return;
            }
            if (!written(path)) {
                state.SkipWithError(("the run did not write what it must: " + std::string(c.written_sql)).c_str());
                return;
            }
            if (c.check && wall.empty()) {
                if (const std::string wrong = c.check(path, state); !wrong.empty()) {
                    state.SkipWithError(wrong.c_str());
                    return;
                }
            }
            wall.push_back(run.wall);
            cpu.push_back(run.cpu);
            if (with_floor()) {
                floor_wall.push_back(floor.wall);
                floor_cpu.push_back(floor.cpu);
                wall_ratio.push_back(run.wall / floor.wall);
                cpu_ratio.push_back(run.cpu / floor.cpu);
            }
        }
        state.SetIterationTime(median(wall));
    }
    state.counters["wall_ms"] = median(wall) * 1000;
    state.counters["cpu_ms"] = median(cpu) * 1000;
    if (with_floor()) {
        state.counters["floor_ms"] = median(floor_wall) * 1000;
        state.counters["floor_cpu_ms"] = median(floor_cpu) * 1000;
        state.counters["floor_ratio"] = median(wall_ratio);
        state.counters["cpu_ratio"] = median(cpu_ratio);
    }
    state.counters["per_node"] = bench::per_item(n);
    pz::reset_intensity_state();
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        for (int round = 0; round < rounds(n); ++round) {
            const Times t = floor_once(n, Stage::designed, bench::FloorWrites::t60_rows);
            wall.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        state.SetIterationTime(median(wall));
    }
    state.counters["wall_ms"] = median(wall) * 1000;
    state.counters["cpu_ms"] = median(cpu) * 1000;
    state.counters["per_node"] = bench::per_item(n);
}

// What the runs write: the T60 row of every reach (the designed project has none yet), the sizing's
// results in every node (Null before it) and a pipe other than the generated RCP12 in some reach, both
// inverts of every reach, and the cost's quantities in the structure and pipe catalogues.
const char* const kT60Rows = "SELECT count(*) FROM T60 WHERE SYSTEM = ?1";
const char* const kSizedRows =
    "SELECT count(*) FROM NODE WHERE SYSTEM = ?1 AND P_Q IS NOT NULL"
    " AND EXISTS (SELECT 1 FROM REACH WHERE SYSTEM = ?1 AND PIPE_NAME <> 'RCP12')";
const char* const kInvertRows = "SELECT count(*) FROM REACH WHERE SYSTEM = ?1 AND ELEV1 IS NOT NULL AND ELEV2 IS NOT NULL";
const char* const kCostRows =
    "SELECT count(*) FROM T6 WHERE COST_QTY > 0 AND EXISTS (SELECT 1 FROM T7 WHERE COST_QTY > 0) AND ?1 IS NOT NULL";

// The designed network is one an engineer would have: the grade line below the rim at 99 % of the
// nodes or more, no velocity above 20 ft/s and two reaches in three or more at 0.5 ft/s or more (the
// laterals of the smallest areas flow slower; counters below_rim and v_in_range, the shares, v_min and
// v_max).
std::string check_design(const std::string& path, benchmark::State& state) {
    const long long rows = query_number(path, kT60Rows);
    const long long below = query_number(path, "SELECT count(*) FROM T60 WHERE SYSTEM = ?1 AND HGL_UP < INLET_EL");
    const long long in_range =
        query_number(path, "SELECT count(*) FROM T60 WHERE SYSTEM = ?1 AND VELOCITY >= 0.5 AND VELOCITY <= 20");
    const long long v_min = query_number(path, "SELECT CAST(min(VELOCITY) * 1000 AS INTEGER) FROM T60 WHERE SYSTEM = ?1");
    const long long v_max = query_number(path, "SELECT CAST(max(VELOCITY) * 1000 AS INTEGER) FROM T60 WHERE SYSTEM = ?1");
    const auto share = [rows](long long part) { return rows ? static_cast<double>(part) / static_cast<double>(rows) : 0.0; };
    state.counters["below_rim"] = share(below);
    state.counters["v_in_range"] = share(in_range);
    state.counters["v_min"] = static_cast<double>(v_min) / 1000;
    state.counters["v_max"] = static_cast<double>(v_max) / 1000;
    const std::string figures = ": " + std::to_string(below) + " of " + std::to_string(rows) + " below the rim, " +
                                std::to_string(in_range) + " at 0.5 to 20 ft/s, the fastest " +
                                std::to_string(v_max) + " ft/s / 1000";
    if (below * 100 < rows * 99) return "the grade line is above the rim at more than 1 % of the nodes" + figures;
    if (v_max > 20000 || in_range * 3 < rows * 2) return "velocities outside a design range" + figures;
    return {};
}

void BM_StormTabulation(benchmark::State& state) {
    double passes = 0;
    int runs = 0;
    time_case(state, {Stage::designed, bench::FloorWrites::t60_rows,
                      [&](Design& d) {
                          const pz::RunResult result = d.steps.storm_tabulation();
                          passes += d.steps.last_passes.passes;
                          ++runs;
                          return result;
                      },
                      kT60Rows, Case::one_per_node, check_design});
    if (runs) state.counters["passes"] = passes / runs;
}

void BM_PipeSizing(benchmark::State& state) {
    time_case(state, {Stage::generated, bench::FloorWrites::sizing_results, [](Design& d) { return d.steps.size_pipes(2); }, kSizedRows, Case::one_per_node});
}

void BM_AllPipesFlowingFull(benchmark::State& state) {
    time_case(state, {Stage::designed, bench::FloorWrites::t60_rows, [](Design& d) { return d.steps.size_pipes(1); }, kT60Rows, Case::one_per_node});
}

void BM_FlowLines(benchmark::State& state) {
    time_case(state, {Stage::sized, bench::FloorWrites::inverts, [](Design& d) { return d.steps.set_flow_lines(); }, kInvertRows, Case::one_per_node});
}

void BM_SystemCost(benchmark::State& state) {
    time_case(state, {Stage::designed, bench::FloorWrites::cost_quantities,
                      [](Design& d) {
                          std::vector<std::string> listing;
                          return d.steps.cost(listing);
                      },
                      kCostRows, Case::at_least_one});
}

}  // namespace

#define PZ_SIZES ->Arg(1000)->Arg(10000)->Arg(30000)->Arg(32767)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)
BENCHMARK(BM_Floor) PZ_SIZES;
BENCHMARK(BM_StormTabulation) PZ_SIZES;
BENCHMARK(BM_PipeSizing) PZ_SIZES;
BENCHMARK(BM_AllPipesFlowingFull) PZ_SIZES;
BENCHMARK(BM_FlowLines) PZ_SIZES;
BENCHMARK(BM_SystemCost) PZ_SIZES;
