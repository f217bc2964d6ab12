#include "pipe_sizing/engine/reach_flow.h"

#include "hydraulics/engine/intensity.h"

namespace pz::pipe_sizing {

void reach_flow(NodalArray& nodal, NODAL_RECORD& r, float tc, float idf_a, float idf_b, float idf_c, float idf_d,
                std::int16_t maintain_max_q) {
    r.INTENSITY = flow_intensity(tc, idf_a, idf_b, idf_c, idf_d, r.NAME);
    r.Q = static_cast<float>(static_cast<double>(r.INTENSITY) * r.TOTALCA + r.Qbasetot);
    if (maintain_max_q == -1) {
        for (std::int16_t u : {r.IN1, r.IN2, r.IN3, r.IN4})
            if (u != 0 && nodal.record(u).Q > r.Q) r.Q = nodal.record(u).Q;
    }
}

float travel_minutes(float length, float velocity, std::int16_t method, float min_velocity) {
    const float v = (method == 2 && velocity < min_velocity) ? min_velocity : velocity;
    return static_cast<float>(static_cast<double>(length) / v / 60);
}

void pass_time_downstream(NodalArray& nodal, int i, const NODAL_RECORD& r, float tc) {
    if (i >= nodal.NODAL_COUNT) return;
    NODAL_RECORD& d = nodal.record(r.DOWN_INDEX);
    const float arrival = static_cast<float>(static_cast<double>(tc) + r.TF);
    if (arrival > d.TC) d.TC = arrival;
}

}  // namespace pz::pipe_sizing
