#include "hydraulics/engine/upstream_sweep.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include <string_view>

namespace pz {

namespace {

float to_single(double x) { return static_cast<float>(x); }

// HGL_UP and FLOW_TYPE of a pipe that is not taken as full from its capacity: full when the grade
// line carried up from HGL_DN with the friction slope tops the normal-depth surface upstream.
void pipe_upstream_end(NODAL_RECORD& r) {
    const float carried = to_single(static_cast<double>(r.HGL_DN) + static_cast<double>(r.FRICTION_SLOPE) * r.CALC_LENGTH);
    const float normal_up = to_single(static_cast<double>(r.ELEV1) + r.P_NORMAL_DEPTH);
    if (carried > normal_up) {
        r.HGL_UP = carried;
        r.FLOW_TYPE = "FULL";
    } else {
        r.HGL_UP = normal_up;
        r.FLOW_TYPE = "PARTIAL";
    }
}

}  // namespace

bool flows_full(const NODAL_RECORD& r) {
    // Read in place: the passes ask this of every record several times a pass. The sweep's own
    // words first.
    std::string_view t = r.FLOW_TYPE;
    if (t == "FULL") return true;
    if (t == "PARTIAL") return false;
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    // Setting bit 5 turns 'F', 'U', 'L' into 'f', 'u', 'l' and no other byte into them.
    auto is = [](char c, char lower) { return (static_cast<unsigned char>(c) | 0x20) == static_cast<unsigned char>(lower); };
    return t.size() == 4 && is(t[0], 'f') && is(t[1], 'u') && is(t[2], 'l') && is(t[3], 'l');
}

void UPSTREAM_SWEEP(NodalArray& nodal, HglPassArguments& args) {
    const int count = nodal.NODAL_COUNT;
    const double two_g = 2.0 * GRAVITY;
    const float tw = args.OUTFALL_TAILWATER;

    for (int i = count; i >= 1; --i) {
        NODAL_RECORD& r = nodal.record(i);
        const bool last = i == count;
        const bool pipe = !is_ditch_reach(r.REACH_TYPE);
        const float friction_drop = to_single(static_cast<double>(r.FRICTION_SLOPE) * r.CALC_LENGTH);
        const float x = last ? 0.0f : nodal.record(r.DOWN_INDEX).HGL_AT_NODE;

        // 1: exit loss at the outfall, by the flow type the previous pass left.
        if (last && args.INCLUDE_EXIT_LOSS == -1) {
            if (flows_full(r)) {
                r.EXIT_LOSS_PARTIAL = 0.0f;
                r.EXIT_LOSS_FULL = to_single(static_cast<double>(r.VELOCITY) * r.VELOCITY / two_g * args.OUTFALL_EXIT_LOSS_COEFF);
            } else {
                r.EXIT_LOSS_FULL = 0.0f;
                r.EXIT_LOSS_PARTIAL =
                    to_single(static_cast<double>(r.NORMAL_VELOCITY) * r.NORMAL_VELOCITY / two_g * args.OUTFALL_EXIT_LOSS_COEFF);
            }
        }

        if (r.Q >= r.CAPACITY && pipe) {
            // 3: flowing full.
            r.FLOW_TYPE = "FULL";
            if (!last) {
                r.HGL_DN = x > r.CL_DN ? x : r.CL_DN;
            } else {
                const float e = r.EXIT_LOSS_FULL;
                const float e_tw = to_single(static_cast<double>(e) + tw);
                float el = 0.0f;
                if (e_tw > r.CL_DN) {
                    r.HGL_DN = e_tw;
                    el = e;
                } else {
                    r.HGL_DN = r.CL_DN;
                }
                args.OUTFALL_EXIT_LOSS = el;
                args.OUTFALL_CONTROL_EL = r.HGL_DN;
            }
            r.HGL_UP = to_single(static_cast<double>(r.HGL_DN) + friction_drop);
        } else if (!last) {
            // 4: not full, inside the network.
            const float a = to_single(static_cast<double>(r.ELEV2) + r.P_NORMAL_DEPTH);
            const float normal_up = to_single(static_cast<double>(r.ELEV1) + r.P_NORMAL_DEPTH);
            if (a > x) {
                r.HGL_UP = normal_up;
                r.HGL_DN = a;
                r.FLOW_TYPE = "PARTIAL";
            } else if (is_ditch_reach(r.REACH_TYPE)) {
                r.HGL_DN = x;
                r.HGL_UP = normal_up;
                r.FLOW_TYPE = "PARTIAL";
            } else {
                r.HGL_DN = x > r.CL_DN ? x : (args.BACKWATER_OPTION == -1 ? r.CL_DN : x);
                pipe_upstream_end(r);
            }
        } else {
            // 5: not full, the reach into the outfall.
            const float el = flows_full(r) ? r.EXIT_LOSS_FULL : r.EXIT_LOSS_PARTIAL;
            const float t = to_single(static_cast<double>(el) + tw);
            const float a = to_single(static_cast<double>(r.ELEV2) + r.P_NORMAL_DEPTH);
            if (t <= a) {
                r.HGL_UP = to_single(static_cast<double>(r.ELEV1) + r.P_NORMAL_DEPTH);
                r.HGL_DN = a;
                r.FLOW_TYPE = "PARTIAL";
            } else if (static_cast<double>(t) > static_cast<double>(a) + 0.00001) {
                r.HGL_DN = t > r.CL_DN ? t : (args.BACKWATER_OPTION == -1 ? r.CL_DN : t);
                pipe_upstream_end(r);
            }
            // Within 0.00001 ft above the normal-depth surface the previous pass's values stand.
            args.OUTFALL_EXIT_LOSS = el;
            args.OUTFALL_CONTROL_EL = r.HGL_DN;
        }

        // 6: grade line at the node, not below its minimum.
        const float at_node = to_single(static_cast<double>(r.HGL_UP) + r.JLOSS);
        if (r.MIN_HGL == 0.0) r.HGL_AT_NODE = at_node;
        else r.HGL_AT_NODE = at_node > static_cast<float>(r.MIN_HGL) ? at_node : static_cast<float>(r.MIN_HGL);
    }
}

}  // namespace pz
