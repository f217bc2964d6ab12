// The import wizard's first step on a large file: a generated file of 905,858 comma-separated lines
// (about 56 MB) loaded, shown in a preview list and turned into the line list with its own list, as
// Load and leaving page 0 do, then split into import columns and shown in the rows page's grid. The counters give the peak resident
// memory of the process and its ratio to the file's size.
#include "import/engine/import_file_engine.h"
#include "platform/forms/line_list_view.h"
#include "platform/grid/plain_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace ex = pz::exchange;

constexpr int LINES = 905858;

const std::string& big_file() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "pz_bench_import_preview.csv").string();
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

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_import_preview";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

void counters(benchmark::State& state) {
    const double file_mb = static_cast<double>(std::filesystem::file_size(big_file())) / (1024.0 * 1024.0);
    state.counters["file_MB"] = file_mb;
    state.counters["peak_rss_MB"] = peak_rss_mb();
    state.counters["rss_per_file"] = peak_rss_mb() / file_mb;
}

// Load (the preview list) and leaving page 0 (the line list in the data preview).
void BM_LoadAndLeavePageZero(benchmark::State& state) {
    const std::string& path = big_file();
    application();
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
        if (failure != ex::LoadFailure::None) state.SkipWithError("the file could not be loaded");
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
    ex::LoadFailure failure;
    const ex::LineList lines =
        ex::line_list(std::make_shared<const ex::LoadedFile>(ex::load_import_file(big_file(), failure)), "1");
    for (auto _ : state) {
        const ex::ImportGrid grid = ex::split_lines(lines, ',');
        benchmark::DoNotOptimize(grid.cell(grid.rows() - 1, 8));
    }
    counters(state);
}
BENCHMARK(BM_SplitIntoColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving page 1 as the wizard does it: the split, then the rows page's grid showing it.
void BM_SplitAndShowTheGrid(benchmark::State& state) {
    ex::LoadFailure failure;
    const ex::LineList lines =
        ex::line_list(std::make_shared<const ex::LoadedFile>(ex::load_import_file(big_file(), failure)), "1");
    application();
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

}  // namespace
