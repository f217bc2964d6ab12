#include "hydraulics/pass_limit.h"

namespace pz {

std::int16_t HGL_NOTICE_SUPPRESSED = 0;

std::string pass_limit_message(int pass_limit) {
    return "Maximum number of passes (" + std::to_string(pass_limit) + ") reached without a stabilized HGL.";
}

bool pass_limit_notice_due(int passes, int pass_limit, bool converged) { return passes >= pass_limit && !converged; }

void close_pass_limit_notice(bool do_not_show_again_ticked) { HGL_NOTICE_SUPPRESSED = do_not_show_again_ticked ? -1 : 0; }

void reset_pass_limit_notice() { HGL_NOTICE_SUPPRESSED = 0; }

}  // namespace pz
