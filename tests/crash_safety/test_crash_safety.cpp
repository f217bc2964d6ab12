// Crash safety of the computations' writes. A child process runs a computation on a generated system
// and is killed (SIGKILL) at points spread over its run: at chosen calls of its reporter (status,
// progress, list lines: they mark the stages, the writes among them, so every point is hit on every
// machine) and after chosen times. After each kill the project opens, its integrity check is ok, and
// the tables a run writes hold wholly the state before the run or wholly the state after a complete
// run: never a part of the results beside old values.
#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "flowline_cost/engine/flowline.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "pipe_sizing/engine/run.h"
#include "support/generated_system.h"
#include "support/raw_sqlite.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace pz {
namespace {

constexpr int kNodes = 100;   // the generated system's size: a run of about a tenth of a second

enum class Computation { pipe_sizing, flow_line, storm_tabulation };

// A reporter that counts its calls and kills its own process at call number kill_at (never when 0).
class KillingReporter : public RunReporter {
public:
    explicit KillingReporter(long kill_at) : kill_at_(kill_at) {}
    void status_text(const std::string&) override { call(); }
    void progress(int) override { call(); }
    void add_message_line(const std::string&) override { call(); }
    void message_box(const RunMessage&) override { call(); }
    void hourglass(bool) override { call(); }
    long calls() const { return calls_; }

private:
    void call() {
        if (++calls_ == kill_at_) raise(SIGKILL);
    }
    long kill_at_;
    long calls_ = 0;
};

// Runs one computation on system G of the project at path, in this process; true when it completed.
// kill_at: the reporter call at which the process kills itself (0: none); *calls: the calls made.
bool run(Computation computation, const std::string& path, long kill_at = 0, long* calls = nullptr) {
    reset_globals();
    reset_intensity_state();
    ProjectCursors cursors;
    open_project(path, cursors);
    cursors.select_system("G");
    NodalArray nodal;
    KillingReporter reporter(kill_at);
    struct Count {
        const KillingReporter& reporter;
        long* calls;
        ~Count() {
            if (calls) *calls = reporter.calls();
        }
    } count{reporter, calls};
    NoPassDisplay display;
    NoVerificationList list;
    StormTabulationServices services(display, list);
    RunContext ctx{cursors, nodal, reporter};
    switch (computation) {
    case Computation::pipe_sizing: {
        pipe_sizing::PipeSizingArguments args;
        args.SYSTEM_NAME = "G";
        args.CALLER = 2;
        pipe_sizing::PipeSizingOptions options;
        options.PIPESIZ2.Combo1 = "1";
        pipe_sizing::PipeCandidates candidates;
        return pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates, args, options) == RunResult::completed;
    }
    case Computation::flow_line: {
        flowline_cost::FlowlineArguments args;
        args.SYSTEM_NAME = "G";
        std::vector<std::string> lines;
        return flowline_cost::CALC_FLOWLINE(cursors, nodal, reporter, args, lines) == RunResult::completed;
    }
    case Computation::storm_tabulation: {
        ctx.window.Check3D1 = true;
        ctx.window.Check3D2 = true;
        CalcHydraulicsArguments args;
        args.SYSTEM_NAME = "G";
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
        args.MIN_VELOCITY = 2.0f;
        return CALC_HYDRAULICS(ctx, services, args) == RunResult::completed;
    }
    }
    return false;
}

// Every value of the tables the computations write, after the program has opened the project (which
// ends a change left unfinished).
std::string state(const std::string& path) {
    jet::Database::open(path);
    test::RawConnection raw(path);
    std::string out;
    for (const char* table : {"T16", "T60", "NODE", "REACH"}) out += std::string("## ") + table + "\n" + raw.table_text(table);
    return out;
}

// Forks a child that runs the computation on path; it kills itself at reporter call kill_at, or is
// killed after `after` unless it ends first. Returns the time the child ran; *calls gets the number
// of reporter calls of a run that completed.
std::chrono::duration<double> run_child(Computation computation, const std::string& path, long kill_at,
                                        std::chrono::duration<double> after, long* calls = nullptr) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        long made = 0;
        const bool completed = run(computation, path, kill_at, &made);
        if (::write(pipe_ends[1], &made, sizeof made) != sizeof made) _exit(4);
        _exit(completed ? 0 : 3);
    }
    ::close(pipe_ends[1]);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= after) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    long made = 0;
    const bool reported = ::read(pipe_ends[0], &made, sizeof made) == sizeof made;
    ::close(pipe_ends[0]);
    if (calls) *calls = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? made : 0;
    return std::chrono::steady_clock::now() - start;
}

struct CrashSafety : ::testing::TestWithParam<Computation> {
    test::TempDir dir;

    void SetUp() override { reset_globals(); }
    void TearDown() override { reset_globals(); reset_intensity_state(); }

    // The generated system, with the computations before this one run on it.
    std::string base_project() {
        const std::string path = dir.file("base.mdb");
        {
            auto db = test::make_test_project(path);
            generated::add_generated_system(*db, "G", kNodes);
        }
        for (Computation before : {Computation::pipe_sizing, Computation::flow_line}) {
            if (before == GetParam()) break;
            EXPECT_TRUE(run(before, path));
        }
        reset_globals();
        return path;
    }
};

TEST_P(CrashSafety, AKilledRunLeavesTheOldOrTheNewStateWhole) {
    const std::string base = base_project();
    const std::string old_state = state(base);

    // The complete run: the new state, the run's length and its reporter calls.
    const std::string done = dir.file("done.mdb");
    std::filesystem::copy_file(base, done);
    long calls = 0;
    const auto length = run_child(GetParam(), done, 0, std::chrono::seconds(120), &calls);
    ASSERT_GT(calls, 10);
    const std::string new_state = state(done);
    ASSERT_NE(new_state, old_state);

    // Kill points: reporter calls spread over the run and each of its last eight calls (the writes and
    // what follows them), then a few times after the start.
    struct Point {
        long call;
        double fraction;   // of the run's length
    };
    std::vector<Point> points;
    for (int k = 1; k <= 4; ++k) points.push_back({calls * k / 5, 9.0});
    for (long c = std::max(1L, calls - 7); c <= calls; ++c) points.push_back({c, 9.0});
    for (double fraction : {0.5, 0.95}) points.push_back({0, fraction});
    int old_seen = 0, new_seen = 0;
    for (const Point& point : points) {
        SCOPED_TRACE("reporter call " + std::to_string(point.call) + " of " + std::to_string(calls) + ", time " +
                     std::to_string(point.fraction));
        const std::string path = dir.file("killed.mdb");
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-journal");
        std::filesystem::copy_file(base, path);
        run_child(GetParam(), path, point.call, length * point.fraction);
        const std::string after = state(path);
        EXPECT_TRUE(after == old_state || after == new_state) << "a part of the results was left";
        if (after == old_state) ++old_seen;
        if (after == new_state) ++new_seen;
        EXPECT_EQ(test::RawConnection(path).query("PRAGMA integrity_check"), "ok");
    }
    std::printf("run of %.3f s, %ld reporter calls: %d kills left the old state, %d the new\n", length.count(), calls,
                old_seen, new_seen);
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);   // the last call comes after the write
}

INSTANTIATE_TEST_SUITE_P(Computations, CrashSafety,
                         ::testing::Values(Computation::pipe_sizing, Computation::flow_line,
                                           Computation::storm_tabulation),
                         [](const auto& info) {
                             switch (info.param) {
                             case Computation::pipe_sizing: return std::string("PipeSizing");
                             case Computation::flow_line: return std::string("FlowLine");
                             case Computation::storm_tabulation: return std::string("StormTabulation");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace pz
