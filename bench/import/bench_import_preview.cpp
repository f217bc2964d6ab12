// The import wizard on a large file: a generated file of 905,858 comma-separated lines (a heading
// and 905,857 nodes, about 56 MB) loaded, shown in a preview list and turned into the line list with
// its own list, as Load and leaving page 0 do, then split into import columns and shown in the rows
// page's grid, and imported whole into a project with the results list filled as the wizard fills
// it. The counters give the peak resident memory of each benchmark (counted from its start: the
// peak is reset before each) and its ratio to the file's size.
#include "support/bench_files.h"
#include "support/bench_system.h"
#include "support/bench_widgets_main.h"

#include "import/engine/import_file_engine.h"
#include "import/engine/import_run_engine.h"
#include "platform/forms/line_list_view.h"
#include "platform/grid/plain_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace ex = pz::exchange;

constexpr int LINES = 905858;

const std::string& big_file() {
    static const std::string path = [] {
        const std::string p = pz::bench::temp_file("import-preview.csv");
        std::ofstream out(p, std::ios::binary);
        out << "NAME,STRUCTURE,STATION,OFFSET,INLET EL,AREA1,C1,TC,\r\n";
        char line[160];
        for (int i = 1; i < LINES; ++i) {
            std::snprintf(line, sizeof line, "N%07d,\"INLET, TYPE C\",%d+%02d.00 RT,12.5,%d.25,0.5%d,0.9,10,\r\n", i,
                          i % 1000, i % 100, 5000 - i % 4000, i % 10);
            out << line;
        }
        return p;
    }();
    return path;
}

// The peak resident memory since the last reset_peak() (VmHWM), in MB.
double peak_rss_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;   // in kB
    return 0;
}

// Starts the peak over from what the process holds now, the memory freed since the last benchmark
// given back first.
void reset_peak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void counters(benchmark::State& state) {
    const double file_mb = static_cast<double>(std::filesystem::file_size(big_file())) / (1024.0 * 1024.0);
    const double peak = peak_rss_mb();
    state.counters["file_MB"] = file_mb;
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_per_file"] = peak / file_mb;
}

// The big file's line list from row 1, as the wizard holds it after page 0; none (the benchmark
// stopped with the error) when the file does not load.
std::optional<ex::LineList> big_file_lines(benchmark::State& state) {
    ex::LoadFailure failure;
    ex::LineList lines =
        ex::line_list(std::make_shared<const ex::LoadedFile>(ex::load_import_file(big_file(), failure)), "1");
    if (failure != ex::LoadFailure::None) {
        state.SkipWithError("the file could not be loaded");
        return std::nullopt;
    }
    return lines;
}

// Load (the preview list) and leaving page 0 (the line list in the data preview).
void BM_LoadAndLeavePageZero(benchmark::State& state) {
    const std::string& path = big_file();
    reset_peak();
    forms::LineListView preview, data_preview;
    preview.resize(665, 364);
    data_preview.resize(697, 288);
    preview.show();
    data_preview.show();
    for (auto _ : state) {
        state.PauseTiming();   // each load a first one: nothing of an earlier file is held
        preview.clear();
        data_preview.clear();
        state.ResumeTiming();
        ex::LoadFailure failure;
        auto file = std::make_shared<const ex::LoadedFile>(ex::load_import_file(path, failure));
        if (failure != ex::LoadFailure::None) {
            state.SkipWithError("the file could not be loaded");
            break;
        }
        preview.set_lines(file->size(), [file](std::size_t i) { return file->text(i); });
        QApplication::processEvents();
        const ex::LineList lines = ex::line_list(file, "1");
        data_preview.set_lines(lines.size(), [lines](std::size_t i) { return lines.text(i); });
        QApplication::processEvents();
        benchmark::DoNotOptimize(data_preview.text(LINES - 1));
    }
    counters(state);
}
BENCHMARK(BM_LoadAndLeavePageZero)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving page 1: the split into the import grid.
void BM_SplitIntoColumns(benchmark::State& state) {
    reset_peak();
    std::optional<ex::LineList> loaded = big_file_lines(state);
    if (!loaded) return;
    const ex::LineList& lines = *loaded;
    for (auto _ : state) {
        const ex::ImportGrid grid = ex::split_lines(lines, ',');
        benchmark::DoNotOptimize(grid.cell(grid.rows() - 1, 8));
    }
    counters(state);
}
BENCHMARK(BM_SplitIntoColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving page 1 as the wizard does it: the split, then the rows page's grid showing it.
void BM_SplitAndShowTheGrid(benchmark::State& state) {
    reset_peak();
    std::optional<ex::LineList> loaded = big_file_lines(state);
    if (!loaded) return;
    const ex::LineList& lines = *loaded;
    grid::PlainGrid view;
    view.resize(713, 300);
    view.show();
    for (auto _ : state) {
        auto grid = std::make_shared<const ex::ImportGrid>(ex::split_lines(lines, ','));
        view.show_cells(grid->rows(), grid->column_count + 1, [grid](int r, int k) {
            return k > 0 ? std::string(grid->cell(r, k)) : std::to_string(r);
        });
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.text(grid->rows() - 1, 8));
    }
    counters(state);
}
BENCHMARK(BM_SplitAndShowTheGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

// Import: every row of the file (loaded and split first, untimed, as the wizard holds them when
// Import is pressed) into a system of an empty project, then the results list filled with the run's
// log as the wizard fills it, on a fresh copy of the project each time. Checks the rows written and
// the lines shown; the peak memory counts the file and grid held.
void BM_ImportAllRows(benchmark::State& state) {
    const std::string empty = pz::bench::make_project_file("import-all", LINES, [](jet::Database& db) {
        db.insert("T16", {{"SYSTEM", "BENCH"}, {"OUT_NODE", "OUT"}});
        db.insert("T6", {{"NAME", "CI"}, {"ENG_MET", 0}});
        db.insert("T177", {{"SETUP_NAME", "S"}, {"TYPE", 0}, {"DEFAULT", -1}});
        db.insert("T177", {{"SETUP_NAME", "S"}, {"TYPE", 2}, {"DEFAULT", 0}, {"IMPORT_STRUCTURE_DESC", "INLET, TYPE C"},
                           {"PYMO_STRUCTURE_NAME", "CI"}});
    });
    const std::string path = pz::bench::temp_file("import-all-run.mdb");
    ex::ImportOptions o;
    o.destination = "BENCH";
    o.nodes = true;
    o.rows = "1-" + std::to_string(LINES - 1);
    o.setup = "S";
    o.default_structure = "CI";
    o.destinations = {"Node: Name", "Node: Structure", "Node: Station", "Node: Offset", "Node: Inlet Elevation",
                      "Node: Area 1", "Node: Area 1 C value", "Node: Initial Tc"};
    forms::LineListView results;
    results.resize(697, 288);
    results.show();
    std::size_t shown = 0;
    double before = 0;
    std::string wrong;
    reset_peak();
    for (auto _ : state) {
        state.PauseTiming();
        results.clear();
        std::filesystem::remove(path);
        std::filesystem::copy_file(empty, path);
        pz::ProjectCursors cursors;
        pz::bench::bind_system(cursors, path, "BENCH");
        // The wizard holds the file and its grid when Import is pressed.
        ex::LoadFailure failure;
        auto file = std::make_shared<const ex::LoadedFile>(ex::load_import_file(big_file(), failure));
        if (failure != ex::LoadFailure::None) wrong = "the file could not be loaded";
        const ex::ImportGrid grid = ex::split_lines(ex::line_list(file, "1"), ',');
        before = peak_rss_mb();
        state.ResumeTiming();
        auto out = std::make_shared<ex::ImportOutcome>(ex::run_import(cursors, grid, o));
        if (out->kind != ex::ImportOutcome::Kind::Done) wrong = out->message;
        results.set_lines(out->log.size(), [out](std::size_t i) { return out->log[i]; });
        results.scrollToBottom();
        QApplication::processEvents();
        shown = static_cast<std::size_t>(results.count());
        state.PauseTiming();
        const long long nodes = cursors.db->count(jet::Source::table("NODE").where("SYSTEM", "BENCH"));
        cursors.close();
        if (wrong.empty() && nodes != LINES - 1) wrong = "the import wrote " + std::to_string(nodes) + " nodes: " + results.text(0) + " / " + results.text(1) + " / " + results.text(results.count() - 2) + " / " + results.text(results.count() - 1);
        if (wrong.empty() && shown == 0) wrong = "the results list shows nothing";
        state.ResumeTiming();
    }
    if (!wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    state.counters["rows"] = LINES - 1;
    state.counters["result_lines"] = static_cast<double>(shown);
    state.counters["before_import_MB"] = before;
    counters(state);
}
BENCHMARK(BM_ImportAllRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return pz::bench::run_widget_benchmarks(argc, argv); }
