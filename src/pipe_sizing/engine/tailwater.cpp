#include "pipe_sizing/engine/tailwater.h"

#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/units.h"

namespace pz::pipe_sizing {

void BACK_IN_TAILWATER(NodalArray& nodal, float tailwater_ft, bool metric, RunReporter& reporter) {
    reporter.status_text("Adjust HGL by backing in the TAILWATER");
    reporter.progress(79);
    for (int i = nodal.NODAL_COUNT; i >= 1; --i) {
        NODAL_RECORD& r = nodal.record(i);
        r.HGL_DN = (i == nodal.NODAL_COUNT) ? tailwater_ft : nodal.record(r.DOWN_INDEX).HGL_UP;
        r.HGL_UP = static_cast<float>(static_cast<double>(r.FRICTION_SLOPE) * r.LENGTH + r.HGL_DN);
        if (i == nodal.NODAL_COUNT) continue;

        const float clearance = static_cast<float>(static_cast<double>(r.INLET_ELEV) - r.HGL_UP);
        const float compared = metric ? static_cast<float>(clearance * METRES_PER_FOOT) : clearance;
        if (compared < r.HGL_CLEAR) reporter.add_message_line(msg::clearance_warning(clearance, r.NAME, metric));
    }
}

}  // namespace pz::pipe_sizing
