#include "pipe_sizing/engine/full_flow_hydraulics.h"

#include "pipe_sizing/engine/full_flow.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/reach_flow.h"
#include "pipe_sizing/engine/units.h"

namespace pz::pipe_sizing {

namespace {

bool stop(RunReporter& reporter, const std::string& text) {
    reporter.message_box(msg::stop(text));
    return false;
}

// The slope with a head h (ft) spread over the reach: (h + Sf L) / L.
float with_head(float slope, double head, float length) {
    return static_cast<float>((head + static_cast<double>(slope) * length) / length);
}

}  // namespace

bool COMPUTE_FULL_FLOW_HYDRAULICS(NodalArray& nodal, const PipeCandidates& candidates, const FullFlowValues& values,
                                  RunReporter& reporter) {
    reporter.status_text("Calculate hydraulics");
    reporter.progress(73);
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        const float t = r.TC;
        reach_flow(nodal, r, t, values.IDF_A, values.IDF_B, values.IDF_C, values.IDF_D, values.MAINTAIN_MAX_Q);

        // The node's own runoff against the capacity of its inlet.
        const float local_q = static_cast<float>(
            (static_cast<double>(r.P_C1DA) * r.RUNOFF_C1 + static_cast<double>(r.P_C2DA) * r.RUNOFF_C2 +
             static_cast<double>(r.P_C3DA) * r.RUNOFF_C3) *
            r.INTENSITY);
        const float compared = values.metric ? static_cast<float>(local_q * CMS_PER_CFS) : local_q;
        if (compared > r.MAX_INLET_HYD_CAPACITY)
            reporter.add_message_line(msg::inlet_capacity_warning(local_q, r.MAX_INLET_HYD_CAPACITY, r.NAME, values.metric));

        // The reach's pipe flowing full.
        const PIPE_CANDIDATE& c = candidates.record(r.CANDIDATE_INDEX);
        if (!(c.AREA > 0)) return stop(reporter, msg::zero_area(c.NAME));
        r.N = c.N;
        const double P = full_wetted_perimeter(values.pi, c.HEIGHT, c.WIDTH);
        const double R = c.AREA / P;
        r.VELOCITY = static_cast<float>(static_cast<double>(flow_per_barrel(r.Q, r.BARRELS)) / c.AREA);
        r.FRICTION_SLOPE = static_cast<float>(manning_slope(r.VELOCITY, r.N, R, TWO_THIRDS_SINGLE));

        const double velocity_head = static_cast<double>(r.VELOCITY) * r.VELOCITY / (2 * values.gravity);
        if (values.INCLUDE_JUNCTION_LOSSES) {
            if (r.JUNC_LOSS_COEFF > 3 || r.JUNC_LOSS_COEFF < 0) return stop(reporter, msg::invalid_structure_loss(r.NAME));
            if (r.LENGTH == 0) return stop(reporter, msg::zero_length(r.NAME, false));
            r.FRICTION_SLOPE = with_head(r.FRICTION_SLOPE, r.JUNC_LOSS_COEFF * velocity_head, r.LENGTH);
        }
        if (i == nodal.NODAL_COUNT && values.INCLUDE_EXIT_LOSS) {
            if (!values.EXIT_LOSS_COEFF) return stop(reporter, msg::missing_exit_loss());
            const float k = *values.EXIT_LOSS_COEFF;
            if (k > 3 || k < 0) return stop(reporter, msg::invalid_exit_loss());
            if (r.LENGTH == 0) return stop(reporter, msg::zero_length(r.NAME, true));
            r.FRICTION_SLOPE = with_head(r.FRICTION_SLOPE, k * velocity_head, r.LENGTH);
        }

        // Travel time and the downstream time of concentration.
        r.TF = r.VELOCITY > 0 ? travel_minutes(r.LENGTH, r.VELOCITY, values.TRAVEL_TIME_METHOD, values.MIN_VELOCITY_FPS) : 0;
        pass_time_downstream(nodal, i, r, t);
    }
    return true;
}

}  // namespace pz::pipe_sizing
