#include "hydraulics/engine/reach_pass.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include "hydraulics/engine/exfiltration.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/junction_loss.h"
#include "hydraulics/engine/normal_depth.h"
#include "hydraulics/engine/upstream_sweep.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <cmath>
#include <cstring>

namespace pz {

namespace {

constexpr float TWO_THIRDS_SINGLE = 0.6666667f;   // the exponent of the full-flow formulas

float to_single(double x) { return static_cast<float>(x); }

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// NORMAL_DEPTH, or the results it gave these same inputs in an earlier pass. A zero slope leaves
// the depth and velocity as they were, so that case is always computed.
void normal_depth_of(NormalDepthMemo& memo, const Section& section, float flow, float roughness, float slope,
                     float& depth, float& velocity, float& area, float& wetted, float& tolerance, int& iterations) {
    const bool same = memo.valid && slope != 0.0f && same_bits(memo.flow, flow) && same_bits(memo.roughness, roughness) &&
                      same_bits(memo.slope, slope) && same_bits(memo.tolerance, tolerance) &&
                      std::memcmp(&memo.section, &section, sizeof section) == 0;
    if (same) {
        depth = memo.depth;
        velocity = memo.velocity;
        area = memo.area;
        wetted = memo.wetted;
        tolerance = memo.tolerance_after;
        iterations = memo.iterations;
        return;
    }
    memo.valid = slope != 0.0f;
    memo.section = section;
    memo.flow = flow;
    memo.roughness = roughness;
    memo.slope = slope;
    memo.tolerance = tolerance;
    NORMAL_DEPTH(section, flow, roughness, slope, depth, velocity, area, wetted, tolerance, iterations);
    memo.depth = depth;
    memo.velocity = velocity;
    memo.area = area;
    memo.wetted = wetted;
    memo.tolerance_after = tolerance;
    memo.iterations = iterations;
}

// Percent slope at which a circular pipe of diameter height flowing full moves at the minimum
// physical velocity (Manning with 1.49); 0 without a diameter or a roughness.
float min_physical_velocity_slope(float height, float n, float velocity_limit) {
    const double pi = PI;
    const double pr = height * pi;
    const double ar = (height / 2.0) * (height / 2.0) * pi;
    if (!(pr > 0.0 && n > 0.0f)) return 0.0f;
    const double v_per_slope = (1.49 / n) * std::pow(ar / pr, 2.0 / 3.0);
    const double root = velocity_limit / v_per_slope;
    return to_single(100.0 * root * root);
}

}  // namespace

std::string adverse_slope_line(const NODAL_RECORD& r) {
    return "Reach: " + vb::Trim(r.NAME) + " slopes upward (adverse slope " + vb::Format(r.P_PHY_SLOPE * 100.0f, "0.00") +
           "%): its full flow CAPACITY and VELOCITY_PHYS are shown negative.";
}

int section_kind(const NODAL_RECORD& r) {
    if (is_ditch_reach(r.REACH_TYPE)) return 2;
    // A pipe definition without a span (WIDTH Null, so 0) is a round pipe of diameter HEIGHT: as
    // an ellipse of no width it would have no flow area at any depth.
    return r.WIDTH == r.HEIGHT || r.WIDTH <= 0.0f ? 0 : 1;
}

Section section_of(const NODAL_RECORD& r) {
    return Section{section_kind(r), r.WIDTH, r.HEIGHT, r.DITCH_TYPE,
                   {r.DITCH_DIM_0, r.DITCH_DIM_1, r.DITCH_DIM_2, r.DITCH_DIM_3, r.DITCH_DIM_4, r.DITCH_DIM_5, r.DITCH_DIM_6}};
}

SweepOutcome DOWNSTREAM_SWEEP(NodalArray& nodal, const HglPassArguments& args, int pass, SweepState& state,
                              RunReporter& reporter) {
    const int count = nodal.NODAL_COUNT;
    const double pi = PI;
    const double two_g = 2.0 * GRAVITY;
    const MessageLineSink add_line = [&reporter](const std::string& line) { reporter.add_message_line(line); };
    if (state.junction_warned.size() < static_cast<std::size_t>(count) + 1)
        state.junction_warned.resize(static_cast<std::size_t>(count) + 1, 0);
    if (state.normal_depths.size() < static_cast<std::size_t>(count) + 1)
        state.normal_depths.resize(static_cast<std::size_t>(count) + 1);

    if (state.pipe_powers.size() < static_cast<std::size_t>(count) + 1)
        state.pipe_powers.resize(static_cast<std::size_t>(count) + 1);
    if (state.adverse_warned.size() < static_cast<std::size_t>(count) + 1)
        state.adverse_warned.resize(static_cast<std::size_t>(count) + 1, 0);

    for (int i = 1; i <= count; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        const bool pipe = !is_ditch_reach(r.REACH_TYPE);
        PipePowersMemo& powers = state.pipe_powers[static_cast<std::size_t>(i)];

        // 1-4: intensity, local runoff, runoff of the accumulated C·A, total flow.
        r.INTENSITY = flow_intensity(r.TC, args.IDF_A, args.IDF_B, args.IDF_C, args.IDF_D, r.NAME);
        r.LOCAL_Q = to_single((static_cast<double>(r.P_C2DA) * r.RUNOFF_C2 + static_cast<double>(r.RUNOFF_C1) * r.P_C1DA +
                               static_cast<double>(r.P_C3DA) * r.RUNOFF_C3) * r.INTENSITY);
        r.Qro = to_single(static_cast<double>(r.TOTALCA) * r.INTENSITY);
        r.Q = to_single(static_cast<double>(r.TOTALCA) * r.INTENSITY + r.Qbasetot);

        // 5-8: exfiltration, no negative flow, reductions handed downstream.
        DEEP_WELL_STEP(r, args.DEEP_WELL_EXFILTRATION);
        FRENCH_DRAIN_STEP(r, args.FRENCH_DRAIN_EXFILTRATION, add_line);
        if (args.NO_NEGATIVE_Q != 0 && r.Q < 0.0f) r.Q = 0.00001f;
        HAND_ON_REDUCTIONS(nodal, i);

        // 9: full section of a pipe; a ditch has none.
        float perimeter = 0.0f;
        float radius = 0.0f;
        if (pipe) {
            // A round pipe's perimeter is its diameter's (HEIGHT), whatever span its definition holds.
            perimeter = section_kind(r) == 0 ? to_single(r.HEIGHT * pi)
                                             : to_single((static_cast<double>(r.WIDTH) + r.HEIGHT) / 2.0 * pi);
            if (perimeter == 0.0f) return {SweepStop::zero_perimeter, i};
            radius = to_single(static_cast<double>(r.AREA) / perimeter);
        } else {
            r.AREA = 0.0f;
        }

        // 10-12: barrels, length, physical slope (always over the quantity length).
        if (r.BARRELS == 0) r.BARRELS = 1;
        const float L = args.PIPE_LENGTH_CHOICE == 1 ? r.LENGTH : r.HYD_LENGTH;
        r.CALC_LENGTH = L;
        // The slope divides by the length, whichever length the run uses: a reach without one
        // would show a slope, a capacity and a travel time of 0.
        if (r.LENGTH == 0.0f) return {SweepStop::zero_length, i};
        if (L <= 0.0f) {
            r.P_PHY_SLOPE = 0.0f;
        } else {
            r.P_PHY_SLOPE = to_single((static_cast<double>(r.ELEV1) - r.ELEV2) / r.LENGTH);
        }

        // 13: full-flow velocity and capacity, velocity and friction slope.
        if (!pipe) {
            r.VELOCITY_PHYS = 0.0f;
            r.CAPACITY = 0.0f;
            r.VELOCITY = 0.0f;
            r.FRICTION_SLOPE = 0.0f;
            // A ditch without roughness would flow at no depth and endless speed.
            if (r.DITCH_MANNINGS == 0.0f) return {SweepStop::zero_roughness, i};
        } else {
            if (r.N == 0.0f) return {SweepStop::zero_roughness, i};
            if (!powers.r23_valid || !same_bits(powers.radius, radius)) {
                powers.r23 = std::pow(static_cast<double>(radius), static_cast<double>(TWO_THIRDS_SINGLE));
                powers.radius = radius;
                powers.r23_valid = true;
            }
            const double r23 = powers.r23;
            r.VELOCITY_PHYS = to_single((1.486 / r.N) * r23 * std::sqrt(std::fabs(static_cast<double>(r.P_PHY_SLOPE))));
            r.CAPACITY = to_single(static_cast<double>(r.VELOCITY_PHYS) * r.AREA * r.BARRELS);
            if (r.P_PHY_SLOPE < 0.0f) {
                r.VELOCITY_PHYS = -r.VELOCITY_PHYS;
                r.CAPACITY = -r.CAPACITY;
                if (!state.adverse_warned[static_cast<std::size_t>(i)]) {
                    state.adverse_warned[static_cast<std::size_t>(i)] = 1;
                    reporter.add_message_line(adverse_slope_line(r));
                }
            }
            if (r.AREA == 0.0f) return {SweepStop::zero_area, i};
            r.VELOCITY = to_single(static_cast<double>(r.Q) / r.BARRELS / r.AREA);
            const double sf_root = r.N * static_cast<double>(r.VELOCITY) / (1.486 * r23);
            r.FRICTION_SLOPE = to_single(sf_root * sf_root);
        }

        // 14: normal depth and velocity (left as they were when the slope is 0).
        {
            float area = 0.0f, wetted = 0.0f;
            int iterations = 0;
            normal_depth_of(state.normal_depths[static_cast<std::size_t>(i)], section_of(r),
                            to_single(static_cast<double>(r.Q) / r.BARRELS), pipe ? r.N : r.DITCH_MANNINGS,
                            r.P_PHY_SLOPE, r.P_NORMAL_DEPTH, r.NORMAL_VELOCITY, area, wetted,
                            state.normal_depth_tolerance, iterations);
            if (!pipe)
                r.P_EGL_DEPTH = to_single(static_cast<double>(r.NORMAL_VELOCITY) * r.NORMAL_VELOCITY / two_g + r.P_NORMAL_DEPTH);
        }

        // 15: time of concentration handed on, travel time and energy (not for the outfall reach).
        const bool full = flows_full(r);
        r.TIMED_FULL = full ? 1 : 0;
        if (i < count) {
            float vt = 0.0f;
            if (full) {
                if (r.VELOCITY == 0.0f) return {SweepStop::zero_flow, i};
                vt = r.VELOCITY < args.MIN_VELOCITY ? args.MIN_VELOCITY : r.VELOCITY;
                if (vt == 0.0f) return {SweepStop::zero_travel_velocity, i};
            } else {
                if (r.NORMAL_VELOCITY == 0.0f) r.NORMAL_VELOCITY = 0.0001f;
                vt = r.NORMAL_VELOCITY;
            }
            const double travel = static_cast<double>(L) / vt / 60.0;
            const int d = r.DOWN_INDEX;
            if (d > i && d <= count) {
                NODAL_RECORD& down = nodal.record(d);
                if (args.USE_FIXED_TC == -1) down.TC = args.FIXED_TC;
                else if (down.TC < r.TC + travel) down.TC = to_single(r.TC + travel);
            }
            r.TF = to_single(travel);
            r.ENERGY = to_single(static_cast<double>(r.Q) * 31.2228 * vt * vt * 1.356);
        }

        // 16: the minimum-slope value (min_physical_velocity_slope).
        if (!powers.slope_valid || !same_bits(powers.height, r.HEIGHT) || !same_bits(powers.n, r.N) ||
            !same_bits(powers.velocity_limit, args.MIN_PHYSICAL_VELOCITY_LIMIT)) {
            powers.min_physical_velocity = min_physical_velocity_slope(r.HEIGHT, r.N, args.MIN_PHYSICAL_VELOCITY_LIMIT);
            powers.height = r.HEIGHT;
            powers.n = r.N;
            powers.velocity_limit = args.MIN_PHYSICAL_VELOCITY_LIMIT;
            powers.slope_valid = true;
        }
        r.MIN_PHYSICAL_VELOCITY = powers.min_physical_velocity;

        // 17: junction loss at the node.
        JUNCTION_LOSS(nodal, i, pass, args.INCLUDE_JUNCTION_LOSSES, args.MINOR_LOSS_VELOCITY, state.junction_warned,
                      reporter);
    }
    return {};
}

}  // namespace pz
