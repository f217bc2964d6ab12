#include "pipe_sizing/engine/validation.h"

#include "pipe_sizing/engine/messages.h"

namespace pz::pipe_sizing {

bool VALIDATE_PIPE_NAMES(NodalArray& nodal, const PipeCandidates& candidates, RunReporter& reporter) {
    reporter.status_text("Validate pipe names and pointers");
    reporter.progress(61);
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        if (r.PIPE_NAME.empty()) {
            reporter.message_box(msg::stop(msg::missing_pipe_name(r.NAME)));
            return false;
        }
        const int k = candidates.find_exact(r.PIPE_NAME);
        if (k == 0) {
            reporter.message_box(msg::stop(msg::pipe_not_in_table(r.PIPE_NAME)));
            return false;
        }
        r.CANDIDATE_INDEX = static_cast<std::int16_t>(k);
    }
    return true;
}

}  // namespace pz::pipe_sizing
