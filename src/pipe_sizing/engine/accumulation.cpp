#include "pipe_sizing/engine/accumulation.h"

#include "hydraulics/engine/accumulation.h"

namespace pz::pipe_sizing {

namespace {

float sum(float a, float b) { return static_cast<float>(static_cast<double>(a) + b); }
float product(float a, float b) { return static_cast<float>(static_cast<double>(a) * b); }

}  // namespace

void ACCUMULATE_DRAINAGE_AREAS(NodalArray& nodal, RunReporter& reporter) {
    reporter.status_text("Validate Tc min's and drainage areas");
    reporter.progress(55);
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        APPLY_TC_DEFAULTS(r);
        r.C1DS = r.P_C1DA;
        r.C2DS = r.P_C2DA;
        r.C3DS = r.P_C3DA;
        r.Qbasetot = r.BASE_FLOW;
        for (std::int16_t u : {r.IN1, r.IN2, r.IN3, r.IN4}) {
            if (u == 0) continue;
            const NODAL_RECORD& up = nodal.record(u);
            r.Qbasetot = sum(r.Qbasetot, up.Qbasetot);
            r.C1DS = sum(r.C1DS, up.C1DS);
            r.C2DS = sum(r.C2DS, up.C2DS);
            r.C3DS = sum(r.C3DS, up.C3DS);
        }
        r.C1CA = product(r.C1DS, r.RUNOFF_C1);
        r.C2CA = product(r.C2DS, r.RUNOFF_C2);
        r.C3CA = product(r.C3DS, r.RUNOFF_C3);
        r.TOTALCA = static_cast<float>(static_cast<double>(r.C1CA) + r.C2CA + r.C3CA);
    }
}

}  // namespace pz::pipe_sizing
