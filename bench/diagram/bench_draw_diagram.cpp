// Drawing generated systems of 1,000 and 10,000 nodes on the diagram window (offscreen, 1200 x 800):
// DRAW_DIAGRAM from the database to the first fitted frame, with three-line node labels, two-line
// reach labels and a T60 row per reach; then zoom and pan steps of the drawn diagram, with the Project
// View overview shown as the program shows it.
#include "database/engine/globals.h"
#include "database/engine/settings_file.h"
#include "diagram/windows/Diagi.h"
#include "diagram/engine/diagram_state.h"
#include "diagram/windows/draw_diagram.h"
#include "diagram/windows/registration.h"
#include "platform/forms/scripted.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/overview_view.h"
#include "shell/windows/MDIForm1.h"
#include "support/bench_system.h"
#include "support/bench_widgets_main.h"
#include "support/generated_system.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int VIEW_WIDTH = 1200;
constexpr int VIEW_HEIGHT = 800;
constexpr int GRID = 100;          // nodes a row
constexpr double SPACING = 48;     // diagram units between nodes

// A generated system with positions on a grid, a results row per reach and the label switches.
std::string project(int n) {
    return pz::bench::make_project_file("diagram", n, [n](jet::Database& db) {
        pz::generated::add_generated_system(db, "GEN", n);
        for (int i = 0; i < n; ++i) {
            const std::string name = pz::generated::node_name(i);
            db.update_where("NODE", jet::eq("NAME", name), {{"XD", 50 + (i % GRID) * SPACING}, {"YD", 50 + (i / GRID) * SPACING}});
            db.insert("T60", {{"SYSTEM", "GEN"}, {"FROM", name}, {"HGL_AT_NODE", 101.5 + i * 0.01}, {"Q", 2.5 + i * 0.1}});
        }
        db.update_where("T16", jet::eq("SYSTEM", "GEN"), {{"XD", 10}, {"YD", 10}});
        db.update_where("T0", jet::Criteria(), {{"CURRENT_SYSTEM", "GEN"}});
        // Node labels: name, inlet elevation, HGL; reach labels: name, Q.
        for (int r = 101; r <= 110; ++r)
            db.insert("T27", {{"RECNUM", r}, {"LVSINT4", -1}, {"LVSINT19", -1}, {"LVSINT21", -1}, {"LVSSGL2", -1}});
    });
}

struct Drawing {
    explicit Drawing(int n) {
        services = std::make_unique<forms::ScriptedServices>();
        pz::register_diagram();
        pz::DIAGRAM_PALETTE_FILE = pz::default_palette_file();
        pz::MDIForm1& main = pz::MDIForm1::instance();
        main.resize(1600, 1000);
        main.open_project_file(project(n));
        pz::Diagi& w = pz::Diagi::instance();
        w.ndNetDiagram41->setParent(nullptr);   // on its own, at the measured size
        w.ndNetDiagram41->resize(VIEW_WIDTH, VIEW_HEIGHT);
        w.ndNetDiagram41->show();
        QApplication::processEvents();
    }
    ~Drawing() {
        pz::Diagi::instance().ndNetDiagram41->setParent(&pz::Diagi::instance());
        pz::Diagi::unload();
        pz::MDIForm1::unload();
        services.reset();
    }
    netdiagram::NetDiagram& control() { return *pz::Diagi::instance().ndNetDiagram41; }
    // The fitted drawing on the screen before the steps, which are measured as the user meets
    // them: with the Project View overview shown.
    void draw_for_steps(benchmark::State& state) {
        pz::DRAW_DIAGRAM(true);
        frame();
        if (!control().overview().isVisible()) state.SkipWithError("the overview is not shown");
    }
    // The whole viewport and the overview painted on the screen (a grab would paint a picture of
    // them and leave the screen's frame to the next event, i.e. to the first step measured after
    // the drawing).
    void frame() {
        control().view().viewport()->repaint();
        control().overview().viewport()->repaint();
    }
    // What the last change exposed painted, as the event loop paints it.
    void exposed() {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }

    std::unique_ptr<forms::ScriptedServices> services;
};

void BM_DrawToFirstFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Drawing d(n);
    for (auto _ : state) {
        pz::DRAW_DIAGRAM(true);
        d.frame();
    }
    if (d.control().model().entities.size() != static_cast<std::size_t>(n + 1)) {
        const auto& shown = d.services->message_box.shown();
        state.SkipWithError(("not drawn: " + std::to_string(d.control().model().entities.size()) + " entities; " +
                             (shown.empty() ? std::string() : shown.back().request.text)).c_str());
    }
    state.counters["per_node"] = pz::bench::per_item(n);
}

void BM_DrawOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Drawing d(n);
    for (auto _ : state) pz::DRAW_DIAGRAM(true);
    state.counters["per_node"] = pz::bench::per_item(n);
}

// Every step is timed on its own: the counters give the slowest step (max_ms) beside the mean.
class Steps {
public:
    explicit Steps(benchmark::State& state) : state_(state) {}
    ~Steps() { state_.counters["max_ms"] = slowest_; }
    template <typename F>
    void step(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowest_ = std::max(slowest_, took.count());
    }

private:
    benchmark::State& state_;
    double slowest_ = 0;
};

void BM_ZoomStep(benchmark::State& state) {
    Drawing d(static_cast<int>(state.range(0)));
    d.draw_for_steps(state);
    const double base = d.control().ZoomValue();
    bool in = true;
    Steps steps(state);
    for (auto _ : state) {
        steps.step([&] {
            d.control().set_ZoomValue(in ? base * 1.25 : base);
            in = !in;
            d.exposed();
        });
    }
}

// Wheel notches from the fitted drawing to six notches in (about 85 %, the labels drawn from 55 %)
// and back, one notch a step.
void BM_ZoomLevels(benchmark::State& state) {
    Drawing d(static_cast<int>(state.range(0)));
    d.draw_for_steps(state);
    const double base = d.control().ZoomValue();
    int notch = 0;
    int direction = 1;
    Steps steps(state);
    for (auto _ : state) {
        if (notch + direction < 0 || notch + direction > 6) direction = -direction;
        notch += direction;
        steps.step([&] {
            d.control().set_ZoomValue(base * std::pow(1.25, notch));
            d.exposed();
        });
    }
    state.counters["fitted_zoom"] = base;
}

void BM_PanStep(benchmark::State& state) {
    Drawing d(static_cast<int>(state.range(0)));
    d.draw_for_steps(state);
    QScrollBar* bar = d.control().view().horizontalScrollBar();
    int step = 100;
    Steps steps(state);
    for (auto _ : state) {
        steps.step([&] {
            bar->setValue(bar->value() + step);
            step = -step;
            d.exposed();
        });
    }
}

}  // namespace

BENCHMARK(BM_DrawToFirstFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZoomStep)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZoomLevels)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(24);
BENCHMARK(BM_PanStep)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) { return pz::bench::run_widget_benchmarks(argc, argv); }
