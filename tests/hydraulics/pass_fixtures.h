// Fixtures of the grade line pass tests: a reporter and a pass display that record what a run
// shows, and builders of small nodal arrays in flow order.
#pragma once

#include "hydraulics/engine/gradeline.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

#include <string>
#include <vector>

namespace pz::passtest {

struct RecordingReporter : RunReporter {
    std::vector<std::string> statuses;
    std::vector<int> progresses;
    std::vector<std::string> lines;
    std::vector<RunMessage> boxes;
    std::vector<bool> pointers;   // hourglass(true/false) calls in order

    void status_text(const std::string& text) override { statuses.push_back(text); }
    void progress(int percent) override { progresses.push_back(percent); }
    void add_message_line(const std::string& line) override { lines.push_back(line); }
    void message_box(const RunMessage& message) override { boxes.push_back(message); }
    void hourglass(bool busy) override { pointers.push_back(busy); }

    int count_lines(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
};

struct RecordingDisplay : PassDisplay {
    std::vector<std::pair<int, int>> pass_ranges;
    std::vector<int> pass_values;
    struct Gauge { float minimum, maximum, value; };
    std::vector<Gauge> hgl;
    std::vector<std::pair<int, std::string>> scale;
    std::vector<std::string> pass_captions, difference_captions, notices;
    int beeps = 0;

    void pass_gauge_range(int minimum, int maximum) override { pass_ranges.push_back({minimum, maximum}); }
    void pass_gauge_value(int value) override { pass_values.push_back(value); }
    void hgl_gauge(float minimum, float maximum, float value) override { hgl.push_back({minimum, maximum, value}); }
    void scale_label(int index, const std::string& caption) override { scale.push_back({index, caption}); }
    void pass_label(const std::string& caption) override { pass_captions.push_back(caption); }
    void hgl_difference_label(const std::string& caption) override { difference_captions.push_back(caption); }
    void beep() override { ++beeps; }
    void pass_limit_notice(const std::string& message) override { notices.push_back(message); }
};

// A circular pipe reach as the loader leaves it: round pipe of diameter d (ft), n 0.013, one barrel,
// flow lines elev1 -> elev2 over length (ft), crowns set, FLOW_TYPE "FULL".
inline NODAL_RECORD pipe_record(const std::string& name, const std::string& to, double d, float elev1, float elev2,
                                float length) {
    NODAL_RECORD r;
    r.NAME = fixed_text(name, 8);
    r.TO = fixed_text(to, 8);
    r.PIPE_NAME = fixed_text("RCP", 8);
    r.REACH_TYPE = 0;
    r.WIDTH = r.HEIGHT = static_cast<float>(d);
    r.AREA = static_cast<float>(3.14159265358979 * d * d / 4.0);
    r.N = 0.013f;
    r.BARRELS = 1;
    r.ELEV1 = elev1;
    r.ELEV2 = elev2;
    r.CL_UP = static_cast<float>(elev1 + d);
    r.CL_DN = static_cast<float>(elev2 + d);
    r.LENGTH = r.HYD_LENGTH = length;
    r.FLOW_TYPE = fixed_text("FULL", 7);
    r.INITIAL_TC = r.TC = 10.0f;
    return r;
}

// A nodal array of the records in the order given; DOWN_INDEX and IN1..IN4 follow from NAME and TO.
inline NodalArray make_array(const std::vector<NODAL_RECORD>& records) {
    NodalArray a;
    for (const auto& r : records) a.PIPE_NODAL_ARRAY.push_back(r);
    a.NODAL_COUNT = static_cast<int>(records.size());
    for (int i = 1; i <= a.NODAL_COUNT; ++i) {
        for (int k = i + 1; k <= a.NODAL_COUNT; ++k) {
            if (a.record(k).NAME != a.record(i).TO) continue;
            a.record(i).DOWN_INDEX = static_cast<std::int16_t>(k);
            NODAL_RECORD& down = a.record(k);
            std::int16_t* slots[] = {&down.IN1, &down.IN2, &down.IN3, &down.IN4};
            for (auto* s : slots)
                if (*s == 0) { *s = static_cast<std::int16_t>(i); break; }
            break;
        }
    }
    return a;
}

}  // namespace pz::passtest
