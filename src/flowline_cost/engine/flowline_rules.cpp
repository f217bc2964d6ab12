#include "flowline_cost/engine/flowline_rules.h"

#include "database/engine/reach_type.h"
#include "platform/vb/number.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

namespace pz::flowline_cost {

namespace {

bool is_true(std::int16_t flag) { return flag != 0; }

double dec(float v) { return decimal_value(v); }

// Downstream end of an incoming pipe reached from its upstream end at its minimum slope.
float slope_elevation(const PipeSlot& s, const Rounding& R) {
    const double drop = s.MIN_SLOPE / 100.0 * dec(s.LENGTH);
    const bool to_invert = is_true(s.TO_FL_CL);
    const bool from_invert = is_true(s.FROM_FL_CL);
    if (to_invert == from_invert) return R(dec(s.ELEV1) - drop);
    if (to_invert) return R(dec(s.ELEV1) - dec(s.HEIGHT) - drop);   // from a crown to an invert
    return R(dec(s.ELEV1) + dec(s.HEIGHT) - drop);                  // from an invert to a crown
}

// An end at the node placed at the minimum cover: an invert or a crown by `invert`.
float cover_elevation(const NodePipes& node, const PipeSlot& s, bool invert, const Rounding& R) {
    const double outside = dec(node.COVER) + dec(s.THICKNESS) + (invert ? dec(s.HEIGHT) : 0.0);
    return R(dec(node.INLET_ELEV) - outside);
}

// The end of slot j at the node and its switch: ELEV1 / FROM_FL_CL for slot 0, ELEV2 / TO_FL_CL else.
float& end_value(PipeSlot& s, int j) { return j == 0 ? s.ELEV1 : s.ELEV2; }
bool end_is_invert(const PipeSlot& s, int j) { return is_true(j == 0 ? s.FROM_FL_CL : s.TO_FL_CL); }
bool end_computed(const PipeSlot& s, int j) { return is_true(j == 0 ? s.CALC_FROM_ELEV : s.CALC_TO_ELEV); }

// Whether the end holds the other reference than the one matched (a crown under Flow Lines, an
// invert under Crown Lines), so that its invert or crown is derived through HEIGHT.
bool derived_through_height(const PipeSlot& s, int j, bool crown_lines) { return end_is_invert(s, j) == crown_lines; }

// The end's invert (Flow Lines) or crown (Crown Lines), unrounded.
double reference(const PipeSlot& s, int j, bool crown_lines) {
    const double v = dec(j == 0 ? s.ELEV1 : s.ELEV2);
    if (!derived_through_height(s, j, crown_lines)) return v;
    return crown_lines ? v + dec(s.HEIGHT) : v - dec(s.HEIGHT);
}

// The same as the target takes it: a value the end holds in that reference stands as it is; one
// derived through HEIGHT is rounded.
float target_value(const PipeSlot& s, int j, bool crown_lines, const Rounding& R) {
    return derived_through_height(s, j, crown_lines) ? R(reference(s, j, crown_lines)) : (j == 0 ? s.ELEV1 : s.ELEV2);
}

// The target over the slots from `first` on: the lowest reference, each compared before it is
// rounded; an equal one leaves the target as it was. `setter` is the slot it came from, -1 for none.
float lowest_target(const NodePipes& node, int first, bool crown_lines, const Rounding& R, int& setter) {
    float T = 0;
    setter = -1;
    for (int j = first; j < node.PIPE_COUNT; ++j) {
        const PipeSlot& s = node.slots[static_cast<std::size_t>(j)];
        if (setter >= 0 && !(reference(s, j, crown_lines) < dec(T))) continue;
        T = target_value(s, j, crown_lines, R);
        setter = j;
    }
    return T;
}

// A locked end that the target is its own derived value rounded: what the target is for it is not
// its own rounding.
bool own_rounding(const PipeSlot& s, int j, bool crown_lines, const Rounding& R, float T) {
    return derived_through_height(s, j, crown_lines) && target_value(s, j, crown_lines, R) == T;
}

}  // namespace

double decimal_value(float value) {
    if (!std::isfinite(value)) return value;
    // A run takes the same values again and again (a pipe's height and wall, a cover, an end just
    // set): the last ones are kept, by their bits.
    struct Kept {
        std::uint32_t bits = 0;
        bool held = false;
        double decimal = 0;
    };
    thread_local std::array<Kept, 1024> kept;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    Kept& slot = kept[(bits ^ (bits >> 10) ^ (bits >> 20)) & 1023u];
    if (slot.held && slot.bits == bits) return slot.decimal;
    slot = {bits, true, vb::single_decimal(value)};
    return slot.decimal;
}

std::string ROUND_FORMAT(int decimal_places) {
    if (decimal_places < 0 || decimal_places > 6) return {};
    if (decimal_places == 0) return "0";
    return "0." + std::string(static_cast<std::size_t>(decimal_places), '0');
}

Rounding::Rounding(int decimal_places) : places_(decimal_places >= 0 && decimal_places <= 6 ? decimal_places : -1) {}

float Rounding::operator()(double x) const {
    if (places_ < 0 || !std::isfinite(x)) return static_cast<float>(x);
    return static_cast<float>(vb::round_half_away(x, places_));
}

double minimum_slope(double diameter_ft, float n, float min_velocity_ft_s, double pi) {
    if (!(diameter_ft > 0) || !(n > 0)) return -1;
    const double perimeter = diameter_ft * pi;
    const double area = (diameter_ft / 2) * (diameter_ft / 2) * pi;
    const double radius = area / perimeter;
    const double k = MANNING_K / decimal_value(n);
    const double e = static_cast<float>(2.0 / 3.0);
    const double v = min_velocity_ft_s / (k * std::pow(radius, e));
    return v * v * 100;
}

bool large_enough_to_match(float height_ft, float threshold_ft) { return height_ft >= threshold_ft; }

float end_at_minimum_slope(const PipeSlot& slot, const Rounding& R) { return slope_elevation(slot, R); }

RuleOutcome apply_elevation_rules(NodePipes& node, int MATCH_OPTION, const Rounding& R, bool& THICKNESS_WARNED,
                                  bool outlet_is_ditch) {
    RuleOutcome outcome;
    const int count = node.PIPE_COUNT;

    // 1. The outgoing pipe's upstream end by cover.
    PipeSlot& out = node.slots[0];
    if (!outlet_is_ditch && is_true(out.CALC_FROM_ELEV)) {
        if (out.THICKNESS <= 0 && !THICKNESS_WARNED) {
            outcome.thickness_warning = true;
            THICKNESS_WARNED = true;
        }
        out.ELEV1 = cover_elevation(node, out, is_true(out.FROM_FL_CL), R);
    }

    // 2. The incoming pipes' downstream ends: the lower of the slope and the cover elevations; into
    //    a ditch, the slope elevation.
    for (int k = 1; k < count; ++k) {
        PipeSlot& s = node.slots[static_cast<std::size_t>(k)];
        if (!is_true(s.CALC_TO_ELEV)) continue;
        const float by_slope = slope_elevation(s, R);
        if (outlet_is_ditch) {
            s.ELEV2 = by_slope;
            continue;
        }
        const float by_cover = cover_elevation(node, s, is_true(s.TO_FL_CL), R);
        s.ELEV2 = by_slope < by_cover ? by_slope : by_cover;
    }
    if (outlet_is_ditch || (MATCH_OPTION != 0 && MATCH_OPTION != 1)) return outcome;
    const bool crown_lines = MATCH_OPTION == 1;

    // 3. The target: the lowest reference among every filled slot, locked ends included. Each end
    //    is compared before it is rounded; one derived through HEIGHT is rounded when it becomes the
    //    target.
    int setter = -1;
    const float T = lowest_target(node, 0, crown_lines, R, setter);

    // 4. Matching of the computed ends, checks of the locked ones, unrounded against the target. A
    //    locked end is never held against its own rounding: where the target is its own derived
    //    value rounded, the outgoing end is compared with the target the incoming ends give (none:
    //    nothing to compare), an incoming end with a locked outgoing end (computed ends take that
    //    rounding as their match).
    for (int j = 0; j < count; ++j) {
        PipeSlot& s = node.slots[static_cast<std::size_t>(j)];
        const bool invert = end_is_invert(s, j);
        if (end_computed(s, j)) {
            const bool matched = !is_ditch_reach(s.REACH_TYPE) && (j == 0 || is_true(s.MATCH_APPLIES));
            if (!matched) continue;
            if (!crown_lines) end_value(s, j) = invert ? T : R(dec(T) + dec(s.HEIGHT));
            else end_value(s, j) = invert ? R(dec(T) - dec(s.HEIGHT)) : T;
            continue;
        }
        const double v = reference(s, j, crown_lines);
        const bool own = own_rounding(s, j, crown_lines, R, T);
        LockFailure failure = LockFailure::none;
        if (j == 0) {
            int incoming = -1;
            const float by_incoming = own ? lowest_target(node, 1, crown_lines, R, incoming) : T;
            if ((!own || incoming >= 1) && v > dec(by_incoming))
                failure = crown_lines ? LockFailure::outgoing_crownline
                                      : (invert ? LockFailure::outgoing_flowline : LockFailure::outgoing_flowline_cl);
        } else if (!crown_lines) {
            const PipeSlot& out = node.slots[0];
            const bool below = own ? !end_computed(out, 0) && v < reference(out, 0, false) : v < dec(T);
            if (below) failure = LockFailure::incoming_flowline;
        }
        if (failure != LockFailure::none) {
            outcome.failure = failure;
            outcome.failed_slot = j;
            return outcome;
        }
    }
    return outcome;
}

}  // namespace pz::flowline_cost
