// Critical depth: the depth stepping of critical_depth.h, and a search that gives its result in
// far fewer evaluations of the section.
//
// The skip: where the true energy E(y) is convex (E' = 1 - Q² T / (g A³) rises with y; true for a
// circle and for the trapezoid, V, box and round ditches, whose T / A³ falls as y rises), no step
// difference inside a run of steps exceeds the difference of its last step. When that last
// difference, as the stepping computes it, falls below minus a margin far above the rounding of
// two energies, no step of the run can show a rise, and the run is passed over with the energy of
// its last depth. Elliptical pipes (interpolated table) and ditches with bank breaks are stepped.
// Which runs are tried changes the work, not the depth found, since every run passed over is proved
// free of a rise by the same test. The length of the next run is aimed (RunAim below) from the
// fall of the energy per step seen last; a run that is not passed over is quartered.
// The depths of a run are the float sums of the stepping, found without adding step by step: in a
// binade every sum rounds to the same increment (DEPTH_AFTER_STEPS).
#include "hydraulics/engine/critical_depth.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/normal_depth.h"
#include "hydraulics/engine/section_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pz {

namespace {

constexpr float kNoPreviousEnergy = 9999999.0f;  // before the first depth
constexpr int kShortestRun = 4;   // two evaluations stand for at least four steps

struct Energy {
    const Section& section;
    float flow;
    float two_g;

    // E at depth y exactly as the stepping forms it (single-precision result).
    float operator()(float y, float* velocity_head = nullptr) const {
        const float area = SECTION_AREA(section, y);
        const float velocity = area > 0 ? flow / area : 0.0f;
        const double head = static_cast<double>(velocity) * velocity / two_g;
        if (velocity_head) *velocity_head = static_cast<float>(head);
        return static_cast<float>(static_cast<double>(y) + head);
    }
};

// The sections whose true energy is convex in y (with dimensions that make a real section).
bool convex_energy(const Section& s) {
    const int kind = s.kind, ditch_type = s.DITCH_TYPE;
    const double d0 = s.DITCH_DIM[0], d1 = s.DITCH_DIM[1], d2 = s.DITCH_DIM[2];
    if (kind == 0) return true;
    if (kind != 2) return false;
    switch (ditch_type) {
    case 0: return d0 >= 0 && d1 >= 0 && d2 >= 0;   // trapezoid
    case 1: return d0 >= 0 && d1 >= 0;               // V bottom
    case 2:                                          // box
    case 3: return d0 > 0;                           // round
    default: return false;
    }
}

// The margin of the skip test for a run that starts after a depth of energy `energy` and velocity
// head `head`: each energy is within a few units of 2^-24 of (E + velocity head); the margin is
// many times that, taken where both are largest (the start of the run). Exact: a power of two.
double skip_margin(float energy, float head) { return (static_cast<double>(energy) + head) * 0x1p-16; }

// Rough base-2 logarithm and power (within 0.2%) for the aim below, a few operations each; x > 0.
double rough_log2(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const double t = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull) - 1.0;   // [0, 1)
    return static_cast<double>(static_cast<int>(bits >> 52) - 1023) + t * (1.4235 + t * (-0.5877 + t * 0.1656));
}
double rough_exp2(double y) {
    if (!(y > -1000.0)) y = -1000.0;   // a NaN too
    if (y > 1000.0) y = 1000.0;
    int whole = static_cast<int>(y);
    if (whole > y) --whole;
    const double f = y - whole;
    const double power = std::bit_cast<double>(static_cast<std::uint64_t>(whole + 1023) << 52);
    return power * (1.0 + f * (0.6954 + f * (0.2269 + f * 0.0774)));
}

// The length of the next run. With F = Q² T / (g A³), so that E' = 1 - F, the fall of the energy
// per step is about (F - 1) step; a run can be passed over while, at its end, that fall exceeds
// the margin. F is taken to shrink as a power of the depth, F ∝ y^-m, with m = 4 (a circle
// filling from its bottom) until two depths show it; the run is aimed at 90% of the way to the
// depth where the fall meets the margin, and at most half way to the end of a run that failed.
// A wrong aim costs evaluations only.
class RunAim {
public:
    explicit RunAim(float step) : per_step_(1.0 / step) {}

    // The first depth, before any fall is seen: F = 2 a h / y for an area growing as y^a, with a
    // = 1.5 for a circle near its bottom.
    void first(float depth, float head) { fall_ = 3.0 * head / depth; }

    // The step difference `difference` at `depth`, the end of a single step or of a run passed
    // over (`from` its start; 0 for a single step).
    void seen(float from, float depth, double difference) {
        const double fall = 1.0 - difference * per_step_;
        if (from > 0 && fall > 1.0 && fall_ > fall)
            power_ = std::clamp(rough_log2(fall_ / fall) / rough_log2(static_cast<double>(depth) / from), 2.5, 10.0);
        fall_ = fall;
    }

    // A run from `from` that failed the test at `depth` with the difference `difference`.
    void failed(float from, float depth, double difference) {
        const double fall = 1.0 - difference * per_step_;
        if (fall > 0.0 && fall_ > fall) {
            const double power = rough_log2(fall_ / fall) / rough_log2(static_cast<double>(depth) / from);
            if (power > power_) power_ = std::min(power, 20.0);   // a steep guess still lets runs through
        }
        if (depth < ceiling_) ceiling_ = depth;
    }

    // Steps of the next run from depth `from` with the margin `margin` below `limit`; 0 for a
    // single step.
    int steps(float from, double margin, float limit) const {
        const double threshold = 1.0 + margin * per_step_;
        if (!(fall_ > threshold)) return 0;
        const double aim = static_cast<double>(from) * rough_exp2(rough_log2(fall_ / threshold) / power_);
        double steps = 0.9 * (aim - from) * per_step_;
        if (ceiling_ > from) steps = std::min(steps, 0.5 * (ceiling_ - from) * per_step_);
        steps = std::min({steps, (static_cast<double>(limit) - from) * per_step_ - 1, 1e7});
        return steps >= kShortestRun ? static_cast<int>(steps) : 0;   // whole steps, cut down
    }

private:
    double per_step_;
    double fall_ = 0;      // F at the last depth
    double power_ = 4;     // m
    double ceiling_ = std::numeric_limits<double>::infinity();   // end of the shortest failed run
};

}  // namespace

// Within a binade [2^(e-1), 2^e) the floats are the multiples of u = 2^(e-24), so y + step rounds
// to y + d with the same d for every y there (the sum rounded is the step rounded to a multiple of
// u), unless the step is an odd multiple of u / 2 (a tie, rounded to even, which depends on y):
// then, at the step that leaves the binade, and outside the normal positive floats, the step is
// added as is.
float DEPTH_AFTER_STEPS(float y, float step, int count) {
    if (!(step > 0)) {
        for (; count > 0; --count) y += step;
        return y;
    }
    while (count > 0) {
        const float next = y + step;
        const int biased = static_cast<int>(std::bit_cast<std::uint32_t>(y) >> 23);   // 1 .. 254: normal, positive
        if (biased == 0 || biased > 253 || !(next <= std::numeric_limits<float>::max())) {
            y = next;
            --count;
            continue;
        }
        const double u = std::bit_cast<double>(static_cast<std::uint64_t>(biased - 150 + 1023) << 52);
        const double per_u = std::bit_cast<double>(static_cast<std::uint64_t>(150 - biased + 1023) << 52);   // 1 / u, exact
        const double top = u * 16777216.0;   // 2^24 u
        const double units = static_cast<double>(step) * per_u;   // exact, below 2^24 when next < top
        if (next >= top || units - static_cast<double>(static_cast<std::int64_t>(units)) == 0.5) {
            y = next;
            --count;
            continue;
        }
        // In units of u (exact): the increment, and the room left below top.
        const auto d = static_cast<std::int64_t>((static_cast<double>(next) - y) * per_u);
        if (d == 0) return y;   // the step is lost in the rounding
        const auto room = static_cast<std::int64_t>((top - y) * per_u);
        // The sums y + k d, k = 1 .. fit, stay below top: fit = (room - 1) / d, found without the
        // division when all `count` fit.
        const int k = count * d < room ? count : static_cast<int>(std::min<std::int64_t>((room - 1) / d, count));
        y = static_cast<float>(static_cast<double>(y) + static_cast<double>(k * d) * u);   // exact
        count -= k;
    }
    return y;
}

void CRITICAL_DEPTH_BY_STEPS(const Section& SECTION, float FLOW, float& CRIT_DEPTH, float& DEPTH_STEP, int& STEP_COUNT) {
    if (DEPTH_STEP <= 0) DEPTH_STEP = 0.001f;
    STEP_COUNT = 0;
    const float step = DEPTH_STEP;
    const float limit = SECTION.kind == 2 ? DITCH_TRIAL_HEIGHT : SECTION.HEIGHT;
    const Energy energy_at{SECTION, FLOW, 2 * GRAVITY};
    float previous_energy = kNoPreviousEnergy;
    float previous_depth = 0;

    for (CRIT_DEPTH = step; CRIT_DEPTH <= limit; CRIT_DEPTH += step) {
        ++STEP_COUNT;
        const float energy = energy_at(CRIT_DEPTH);
        if (previous_energy < kNoPreviousEnergy && energy > previous_energy) {
            CRIT_DEPTH = static_cast<float>((static_cast<double>(previous_depth) + CRIT_DEPTH) / 2);
            return;
        }
        previous_depth = CRIT_DEPTH;
        previous_energy = energy;
    }
}

void CRITICAL_DEPTH(const Section& SECTION, float FLOW, float& CRIT_DEPTH, float& DEPTH_STEP, int& STEP_COUNT) {
    if (DEPTH_STEP <= 0) DEPTH_STEP = 0.001f;
    STEP_COUNT = 0;
    const float step = DEPTH_STEP;
    const float limit = SECTION.kind == 2 ? DITCH_TRIAL_HEIGHT : SECTION.HEIGHT;
    const Energy energy_at{SECTION, FLOW, 2 * GRAVITY};
    const bool may_skip = convex_energy(SECTION);
    float previous_energy = kNoPreviousEnergy;
    float previous_head = 0;
    float previous_depth = 0;
    RunAim aim(step);
    int run = 0;               // steps of the run to try; 0: aim one
    bool single = false;       // the next depth is stepped (the aim found no run)

    CRIT_DEPTH = step;
    while (CRIT_DEPTH <= limit) {
        if (may_skip && !single && previous_energy < kNoPreviousEnergy) {
            const double margin = skip_margin(previous_energy, previous_head);
            if (run == 0) run = aim.steps(previous_depth, margin, limit);
            if (run == 0) {
                single = true;
                continue;
            }
            // The last two depths of the next `run` steps, summed as the stepping sums them.
            const float before_last = DEPTH_AFTER_STEPS(CRIT_DEPTH, step, run - 2);
            const float last = before_last + step;
            if (last <= limit) {
                float last_head = 0;
                const float e_before = energy_at(before_last);
                const float e_last = energy_at(last, &last_head);
                const double difference = static_cast<double>(e_last) - e_before;
                if (difference < -margin && e_before < previous_energy) {
                    aim.seen(previous_depth, last, difference);
                    STEP_COUNT += run;
                    previous_depth = last;
                    previous_energy = e_last;
                    previous_head = last_head;
                    CRIT_DEPTH = last + step;
                    run = 0;
                    continue;
                }
                aim.failed(previous_depth, last, difference);
            }
            run /= 4;
            if (run < kShortestRun) {
                run = 0;
                single = true;
            }
            continue;
        }
        ++STEP_COUNT;
        float head = 0;
        const float energy = energy_at(CRIT_DEPTH, &head);
        if (previous_energy < kNoPreviousEnergy && energy > previous_energy) {
            CRIT_DEPTH = static_cast<float>((static_cast<double>(previous_depth) + CRIT_DEPTH) / 2);
            return;
        }
        if (previous_energy < kNoPreviousEnergy) aim.seen(0, CRIT_DEPTH, static_cast<double>(energy) - previous_energy);
        else aim.first(CRIT_DEPTH, head);
        single = false;
        previous_depth = CRIT_DEPTH;
        previous_energy = energy;
        previous_head = head;
        CRIT_DEPTH += step;
    }
}

}  // namespace pz
