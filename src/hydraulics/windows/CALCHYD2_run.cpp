// The hydraulics window's run command: Compute (the storm tabulation, CALC_HYDRAULICS) and FULL
// (the full-flow pipe sizing run, CALC_PIPE_SIZES with caller 1). The options are read and checked
// first; out-of-range pass limits and tolerances are corrected with a message, other bad options
// stop the command. The run reports through the window: status text and progress on the main
// window, lines into List2, message boxes, the two gauges and the pass limit notice.
//
// After a completed storm tabulation the profile's node list is filled and the results cursor
// DATA60 points at the system's rows. After a data stop the window stays open with its messages,
// draws no profile and leaves DATA60 on the record source it had before; after a failed run
// (RUN_FAILED -1) the window unloads.
#include "hydraulics/windows/CALCHYD2.h"

#include "shell/windows/results_title.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/ditch_slope.h"
#include "hydraulics/engine/gradeline.h"
#include "hydraulics/engine/run_reporter.h"
#include "hydraulics/engine/storm_services.h"
#include "hydraulics/windows/FIFTY_IT.h"
#include "hydraulics/windows/V_RESULT.h"
#include "hydraulics/windows/controls.h"
#include "hydraulics/windows/option_values.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/window_reporter.h"

#include "pipe_sizing/engine/run.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace pz {

// What the runs tell the window.
class CALCHYD2Reporter : public WindowReporter, public PassDisplay {
public:
    explicit CALCHYD2Reporter(CALCHYD2& w) : w_(w) {}

    // The reporter is made with the window, before its Messages list.
    void add_message_line(const std::string& line) override { w_.List2->addItem(QString::fromStdString(line)); }

    void pass_gauge_range(int minimum, int maximum) override {
        w_.Gauge1[0]->set_Min(minimum);
        w_.Gauge1[0]->set_Max(maximum);
    }
    void pass_gauge_value(int value) override { w_.Gauge1[0]->set_Value(value); }
    void hgl_gauge(float minimum, float maximum, float value) override {
        w_.Gauge1[1]->set_Min(minimum);
        w_.Gauge1[1]->set_Max(maximum);
        w_.Gauge1[1]->set_Value(value);
    }
    void scale_label(int index, const std::string& caption) override {
        if (!w_.Label6.contains(index)) return;
        w_.Label6[index]->setText(QString::fromStdString(caption));
        w_.Label6[index]->repaint();
    }
    void pass_label(const std::string& caption) override {
        w_.Label7->setText(QString::fromStdString(caption));
        w_.Label7->repaint();
    }
    void hgl_difference_label(const std::string& caption) override {
        w_.Label8->setText(QString::fromStdString(caption));
        w_.Label8->repaint();
    }
    void beep() override { forms::Beep(); }
    void pass_limit_notice(const std::string& message) override { FIFTY_IT::show_notice(message); }

private:
    CALCHYD2& w_;
};

std::unique_ptr<RunReporter> make_CALCHYD2_reporter(CALCHYD2& w) { return std::make_unique<CALCHYD2Reporter>(w); }

namespace {

void correction(const char* message) {
    forms::Beep();
    forms::MsgBox(message);
}

void stop(const std::string& message, forms::Icon icon, const std::string& title) {
    forms::Beep();
    forms::MsgBox(message, forms::Buttons::OkOnly, icon, title);
}

std::int16_t boolean(bool on) { return on ? -1 : 0; }

}  // namespace

bool CALCHYD2::travel_time_velocity(float& fps) {
    const double t = text_value(Text4->text());
    if (!(t > 0)) {
        fps = 0;
        return true;
    }
    if (METRIC_UNITS && t > 2) {
        stop(TRAVEL_VELOCITY_METRIC_MESSAGE, forms::Icon::Exclamation, {});
        return false;
    }
    if (!METRIC_UNITS && t > 6) {
        stop(TRAVEL_VELOCITY_ENGLISH_MESSAGE, forms::Icon::Exclamation, {});
        return false;
    }
    fps = travel_velocity_fps(t, METRIC_UNITS);
    return true;
}

void CALCHYD2::Command3D1_Click(int Index) {
    if (running_) return;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_);

    // 1.
    SSIndexTab1->setCurrentIndex(1);
    List2->clear();
    // 2-3. Pass limit and tolerance, corrected to their ranges.
    const Corrected passes = corrected_pass_limit(Text3->text());
    if (passes.corrected) {
        correction(PASS_LIMIT_MESSAGE);
        Text3->set_text(passes.value <= 4 ? "4" : "32000");
    }
    const Corrected tolerance = corrected_tolerance(Text6->text());
    if (tolerance.corrected) {
        correction(TOLERANCE_MESSAGE);
        Text6->set_text(tolerance.value <= 0.0001f ? "0.0001" : "0.25");
    }
    const auto P = static_cast<std::int16_t>(passes.value);
    const auto D = static_cast<float>(tolerance.value);
    // 4-5. Progress display.
    SSPanel3->show();
    SSPanel3->repaint();
    Gauge1[0]->set_Min(0);
    Gauge1[0]->set_Max(P);
    Gauge1[0]->set_Value(0);
    Gauge1[1]->set_Min(D);
    Gauge1[1]->set_Max(10);
    Gauge1[1]->set_Value(10);
    const float quarter = static_cast<float>(P) / 4.0f;
    for (int i = 0; i <= 4; ++i) {
        Label6[i]->setText(QString::fromStdString(vb::number_text(static_cast<long long>(vb::Int(i * quarter)))));
        Label6[i]->repaint();
    }
    const float span = (10.0f - D) / 4.0f;
    for (int i = 5; i <= 9; ++i) {
        Label6[i]->setText(QString::fromStdString(vb::number_text(static_cast<float>((i - 5) * span))));
        Label6[i]->repaint();
    }
    // 6-7.
    const std::int16_t deep_well = boolean(SSCheck1->isChecked());
    const std::int16_t french_drain = boolean(SSCheck2->isChecked());
    const std::int16_t no_negative_q = boolean(SSCheck3->isChecked());
    const bool fixed_tc = !SSOption1[0]->isChecked();
    const double tc = text_value(Text5->text());
    if (fixed_tc && (tc < 1 || tc > 120)) {
        stop(FIXED_TC_MESSAGE, forms::Icon::Exclamation, "INVALID DATA");
        return;
    }
    // 8-9.
    MDIForm1& main = MDIForm1::instance();
    const auto chosen = main.checked_system();   // a typed name that was never chosen is refused
    if (!chosen) return;
    const std::string system = *chosen;
    List2->clear();
    std::int16_t method = 0;
    float sizing_velocity = 0;
    if (Option3D4->isChecked()) method = 1;
    else if (Option3D1->isChecked()) {
        method = 2;
        const double v = text_value(Text2->text());
        if (!(v > 0)) {
            stop(SIZING_VELOCITY_MESSAGE, forms::Icon::Exclamation, "INVALID DATA");
            return;
        }
        sizing_velocity = static_cast<float>(v);
    } else if (Option3D2->isChecked()) method = 3;
    // 10-13.
    const std::int16_t minor_loss_velocity = Option3D5[0]->isChecked() ? 1 : 2;
    const std::int16_t backwater = SSOption2[1]->isChecked() ? 0 : -1;
    const std::int16_t maintain_max_q = boolean(Check3D5->isChecked());
    float travel_velocity = 0;
    if (!travel_time_velocity(travel_velocity)) return;
    const float min_physical_velocity = minimum_physical_velocity(Text7->text());
    // 14. Ditch slopes.
    std::int16_t slope_error = 0;
    CHECK_DITCH_SLOPES(main.cursors(), system, slope_error, -1,
                       [this](const std::string& line) { List2->addItem(QString::fromStdString(line)); });
    if (slope_error != 0) {
        correction(DITCH_SLOPE_MESSAGE);
        return;
    }
    // 15.
    jet::DataControl& results = main.DATA60;
    const jet::Source before = results.record_source();
    results.set_record_source(jet::Source::table("T60"));
    results.refresh();

    HydraulicsWindowReads reads;
    reads.Option3D7_0 = Option3D7[0]->isChecked();
    reads.Check3D1 = Check3D1->isChecked();
    reads.Check3D2 = Check3D2->isChecked();
    reads.Check3D3 = Check3D3->isChecked();
    reads.Check3D4 = Check3D4->isChecked();
    reads.Text1 = Text1->text();
    auto& display = static_cast<CALCHYD2Reporter&>(*reporter_);
    StormTabulationServices services(display, V_RESULT_list());
    RunContext ctx{main.cursors(), nodal_, *reporter_, reads};

    if (Index == 0) {
        // 16. Full-flow pipe sizing.
        pipe_sizing::PipeSizingArguments args;
        args.SYSTEM_NAME = system;
        args.MAINTAIN_MAX_Q = maintain_max_q;
        args.CALLER = 1;
        args.VERIFY_FIRST = 0;
        args.TRAVEL_TIME_METHOD = method;
        args.MIN_VELOCITY = sizing_velocity;
        pipe_sizing::PipeSizingOptions options;
        options.CALCHYD2 = pipe_sizing::full_flow_reads(reads);
        pipe_sizing::PipeCandidates candidates;
        last_run_ = pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates, args, options);
    } else {
        // 17. The storm tabulation.
        CalcHydraulicsArguments args;
        args.SYSTEM_NAME = system;
        args.MAINTAIN_MAX_Q = maintain_max_q;
        args.VERIFY_FIRST = 0;
        args.TRAVEL_TIME_METHOD = method;
        args.MIN_VELOCITY = travel_velocity;
        args.MAX_PASSES = P;
        args.MINOR_LOSS_VELOCITY = minor_loss_velocity;
        args.RUN_FAILED = 0;
        args.USE_FIXED_TC = boolean(fixed_tc);
        args.FIXED_TC = fixed_tc ? static_cast<float>(tc) : 0.0f;
        args.DEEP_WELL_EXFILTRATION = deep_well;
        args.FRENCH_DRAIN_EXFILTRATION = french_drain;
        args.MAX_HGL_DIFFERENCE = D;
        args.NO_NEGATIVE_Q = no_negative_q;
        args.BACKWATER_OPTION = backwater;
        args.MIN_PHYSICAL_VELOCITY_LIMIT = min_physical_velocity;
        last_run_ = CALC_HYDRAULICS(ctx, services, args);
        if (args.RUN_FAILED == -1) {
            Unload();
            return;
        }
        if (last_run_ != RunResult::completed) {
            // Nothing was written: the results cursor goes back to what it showed.
            results.set_record_source(before);
            if (results.database() != nullptr && !before.empty()) results.refresh();
            return;
        }
        FILL_PROFILE_NODES();
    }
    results_system_ = system;
    setWindowTitle(QString::fromStdString(results_title("Compute Hydraulics", system)));
    // 18.
    results.set_record_source(jet::Source::table("T60").where("SYSTEM", system));
    results.refresh();
}

}  // namespace pz
