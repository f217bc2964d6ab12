// Shared pieces of the pipe sizing tests: a reporter that records what a run told its window, a
// stand-in for the verification and the user storm table, records and candidates built in memory,
// and a project on disk with the main window's cursors bound to it.
#pragma once

#include "database/engine/globals.h"
#include "database/engine/project_cursors.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_services.h"
#include "pipe_sizing/engine/candidates.h"
#include "support/recording_reporter.h"
#include "support/recording_services.h"
#include "support/system_project.h"
#include "support/test_project.h"

#include <cmath>
#include <string>
#include <vector>

namespace pz::test {

// The recording reporter, starting from a status and an hourglass a run must set itself.
class Reporter : public RecordingReporter {
public:
    Reporter() {
        status = "before";
        busy = true;
    }
};

// Verification and user storm: records the calls; the user table is flat at `intensity` in/hr.
class Services : public RecordingServices {
public:
    bool LOAD_USER_STORM(RunContext& ctx, const std::string& location, const std::string& frequency) override {
        if (!RecordingServices::LOAD_USER_STORM(ctx, location, frequency)) return false;
        USER_STORM = {{0, intensity}, {5, intensity}, {500, intensity}, {99999, intensity}};
        USER_STORM_COUNT = 2;
        return true;
    }

    float intensity = 4.0f;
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

// A project on disk with the main window's cursors bound to it and pointed at one system, the
// pipe cursor on the catalogue a run of the project's units reads.
struct SizingProject : SystemProject<Reporter> {
    explicit SizingProject(bool metric = false) : SystemProject<Reporter>(metric) { reset_intensity_state(); }
    ~SizingProject() { reset_intensity_state(); }
    void open(const std::string& system) {
        SystemProject<Reporter>::open(system);
        cursors.Data7.set_record_source(pipe_sizing::project_pipe_source(METRIC_UNITS));
        cursors.Data7.refresh();
    }

    Services services;
    pipe_sizing::PipeCandidates candidates;
};

}  // namespace pz::test
