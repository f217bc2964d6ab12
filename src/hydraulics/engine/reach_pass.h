// The downstream sweep of a grade line pass: first record to last, in flow order, so each record is
// visited after every record that drains into its node. Per record:
//   intensity I at TC; local runoff and total flow Q = ΣC·A · I + base flow; exfiltration;
//   full-flow velocity and capacity by Manning (1.486):  Vf = (1.486 / n) · R^(2/3) · √|S|,
//     CAPACITY = Vf · A · barrels, with S = (ELEV1 - ELEV2) / LENGTH and R = A / P of the full pipe;
//   velocity V = Q / barrels / A and friction slope Sf = (n · V / (1.486 · R^(2/3)))²;
//   normal depth and velocity; TC handed on to the downstream node, TC + L / Vt / 60, with the
//   travel time TF and ENERGY = Q · 31.2228 · Vt² · 1.356; the minimum-slope value; junction loss.
// Lengths ft, flows cfs, velocities ft/s, times minutes, intensities in/hr.
#pragma once

#include "hydraulics/engine/section_geometry.h"

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "hydraulics/engine/run_services.h"

#include <string>
#include <vector>

namespace pz {

// The section kind that SECTION_GEOMETRY, NORMAL_DEPTH and CRITICAL_DEPTH take for a reach: 2 for a
// ditch (REACH_TYPE 2); for a pipe 0 (circular) when WIDTH equals HEIGHT or the pipe has no span
// (WIDTH 0 or less), else 1 (elliptical).
int section_kind(const NODAL_RECORD& r);
// The Messages line of a pipe whose downstream end lies above its upstream end, whose full-flow
// capacity and velocity are therefore negative: "Reach: <name> slopes upward ...".
std::string adverse_slope_line(const NODAL_RECORD& r);
// The record's cross-section: its kind, pipe span and rise, ditch shape and dimensions.
Section section_of(const NODAL_RECORD& r);

// Why a sweep stopped short; every stop names record `record`.
enum class SweepStop {
    none,
    zero_area,             // a pipe whose AREA is 0
    zero_flow,             // a reach flowing full with VELOCITY 0 (the run fails)
    zero_perimeter,        // a pipe whose WIDTH and HEIGHT give no perimeter
    zero_length,           // a positive length chosen for hydraulics while LENGTH is 0
    zero_roughness,        // a pipe whose Manning's n is 0, or a ditch whose DITCH_MANNINGS is 0
    zero_travel_velocity,  // a reach flowing full at a negative velocity with no minimum velocity
};

struct SweepOutcome {
    SweepStop stop = SweepStop::none;
    int record = 0;   // index of the record that stopped the sweep
};

// Working values of one run that the sweep keeps from pass to pass.
// The inputs and results of a record's last normal depth: a pass whose inputs are the same to the
// bit takes the results again instead of repeating the search (the search is a pure function).
struct NormalDepthMemo {
    bool valid = false;
    Section section;
    float flow = 0, roughness = 0, slope = 0, tolerance = 0;
    float depth = 0, velocity = 0, area = 0, wetted = 0, tolerance_after = 0;
    int iterations = 0;
};

// A pipe's R^(2/3) for Manning and its minimum-slope value, with the inputs they came from (the
// same on every pass unless the pipe changes).
struct PipePowersMemo {
    bool r23_valid = false;
    float radius = 0;
    double r23 = 0;
    bool slope_valid = false;
    float height = 0, n = 0, velocity_limit = 0;
    float min_physical_velocity = 0;
};

struct SweepState {
    float normal_depth_tolerance = 0.001f;  // tolerance handed to NORMAL_DEPTH (by reference)
    std::vector<char> junction_warned;      // per record: the junction-loss warning was shown
    std::vector<NormalDepthMemo> normal_depths;   // per record
    std::vector<PipePowersMemo> pipe_powers;      // per record
    std::vector<char> adverse_warned;             // per record: its adverse slope has its Messages line
};

// One downstream sweep over nodal for pass number `pass` (1 for the first), with the run values in
// args. Writes the records in place; Messages lines (French drain) and the junction-loss warning go
// to reporter. Returns at the first record that cannot be computed, without computing it further.
SweepOutcome DOWNSTREAM_SWEEP(NodalArray& nodal, const HglPassArguments& args, int pass, SweepState& state,
                              RunReporter& reporter);

}  // namespace pz
