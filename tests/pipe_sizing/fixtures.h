// Shared pieces of the pipe sizing tests: a reporter that records what a run told its window, a
// stand-in for the verification and the user storm table, records and candidates built in memory,
// and a project on disk with the main window's cursors bound to it.
#pragma once

#include "database/globals.h"
#include "database/project_cursors.h"
#include "hydraulics/intensity.h"
#include "hydraulics/nodal_record.h"
#include "hydraulics/run_context.h"
#include "hydraulics/run_services.h"
#include "pipe_sizing/candidates.h"
#include "support/test_project.h"

#include <cmath>
#include <string>
#include <vector>

namespace pz::test {

class Reporter : public RunReporter {
public:
    void status_text(const std::string& text) override {
        status = text;
        statuses.push_back(text);
    }
    void progress(int percent) override {
        last_progress = percent;
        progresses.push_back(percent);
    }
    void add_message_line(const std::string& line) override { lines.push_back(line); }
    void message_box(const RunMessage& message) override { boxes.push_back(message); }
    void hourglass(bool on) override { busy = on; }

    std::string status = "before";
    int last_progress = -1;
    bool busy = true;
    std::vector<std::string> statuses;
    std::vector<int> progresses;
    std::vector<std::string> lines;
    std::vector<RunMessage> boxes;
};

// Verification and user storm: records the calls; the user table is flat at `intensity` in/hr.
class Services : public RunServices {
public:
    std::int16_t VERIFY_NODE_REACH_DATA(RunContext&, const std::string& system) override {
        calls.push_back("verify " + system);
        return -1;
    }
    bool LOAD_USER_STORM(RunContext& ctx, const std::string& location, const std::string& frequency) override {
        calls.push_back("user storm '" + location + "' '" + frequency + "'");
        if (!table_has_rows) {
            ctx.reporter.message_box({"INVALID DATA", "no rows", MessageIcon::critical, true});
            return false;
        }
        USER_STORM = {{0, intensity}, {5, intensity}, {500, intensity}, {99999, intensity}};
        USER_STORM_COUNT = 2;
        return true;
    }
    RunResult CALC_HGL_PASSES(RunContext&, HglPassArguments&) override { return RunResult::failed; }
    void WRITE_HYD_RESULTS(RunContext&, std::int16_t&, std::int16_t&) override {}

    float intensity = 4.0f;
    bool table_has_rows = true;
    std::vector<std::string> calls;
};

inline float single(double v) { return static_cast<float>(v); }
inline float circle_area(double d) { return single(std::atan(1.0) * d * d); }

// A round candidate of diameter d (ft), n 0.013.
inline pipe_sizing::PIPE_CANDIDATE round_pipe(const std::string& name, double d, double n = 0.013) {
    pipe_sizing::PIPE_CANDIDATE c;
    c.NAME = fixed_text(name, 8);
    c.HEIGHT = single(d);
    c.WIDTH = single(d);
    c.AREA = circle_area(d);
    c.N = single(n);
    return c;
}

inline pipe_sizing::PipeCandidates candidate_table(const std::vector<pipe_sizing::PIPE_CANDIDATE>& list) {
    pipe_sizing::PipeCandidates table;
    for (const auto& c : list) table.add(c);
    return table;
}

// A record of a reach from name to to, unlocked, of the given length, with the given own flow.
inline NODAL_RECORD reach_record(const std::string& name, const std::string& to, float length, float base_flow = 0,
                                 float tc = 10) {
    NODAL_RECORD r;
    r.NAME = fixed_text(name, 8);
    r.TO = fixed_text(to, 8);
    r.LENGTH = length;
    r.Qbasetot = base_flow;
    r.TC = tc;
    r.INITIAL_TC = tc;
    r.CALC_PIPESIZE = -1;
    return r;
}

inline NodalArray nodal_array(const std::vector<NODAL_RECORD>& records) {
    NodalArray a;
    for (const auto& r : records) a.PIPE_NODAL_ARRAY.push_back(r);
    a.NODAL_COUNT = static_cast<int>(records.size());
    return a;
}

// A project on disk with the main window's cursors bound to it and pointed at one system.
struct SizingProject {
    explicit SizingProject(bool metric = false) : db(make_test_project(dir.file("project.mdb"), metric)) {
        reset_globals();
        reset_intensity_state();
        METRIC_UNITS = metric;
    }
    ~SizingProject() {
        reset_globals();
        reset_intensity_state();
    }
    void open(const std::string& system) {
        cursors.bind(db);
        cursors.Data7.set_record_source(pipe_sizing::project_pipe_source(METRIC_UNITS));
        cursors.Data7.refresh();
        cursors.Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", system));
        cursors.Data51.refresh();
        cursors.Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", system));
        cursors.Data52.refresh();
    }
    RunContext context() { return RunContext{cursors, nodal, reporter}; }
    jet::Value value(const std::string& table, const jet::Criteria& where, const std::string& field) {
        jet::Recordset rs(db, jet::Source::table(table).where(where));
        return rs.field(field);
    }

    TempDir dir;
    std::shared_ptr<jet::Database> db;
    ProjectCursors cursors;
    NodalArray nodal;
    Reporter reporter;
    Services services;
    pipe_sizing::PipeCandidates candidates;
};

}  // namespace pz::test
