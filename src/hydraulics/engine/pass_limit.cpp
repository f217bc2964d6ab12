#include "hydraulics/engine/pass_limit.h"

namespace pz {

std::int16_t HGL_NOTICE_SUPPRESSED = 0;

std::string pass_limit_message(int pass_limit, const std::vector<std::string>& flipping) {
    std::string text = "Maximum number of passes (" + std::to_string(pass_limit) + ") reached without a stabilized HGL.";
    if (flipping.empty()) return text;
    constexpr std::size_t kNamed = 10;
    text += "\n\nThe passes alternate between two states: ";
    text += flipping.size() == 1 ? "reach " : "reaches ";
    for (std::size_t i = 0; i < flipping.size() && i < kNamed; ++i) {
        if (i) text += ", ";
        text += "'" + flipping[i] + "'";
    }
    if (flipping.size() > kNamed) text += " and " + std::to_string(flipping.size() - kNamed) + " more";
    text += flipping.size() == 1 ? " changes" : " change";
    text += " between full and partial flow on every pass. Their results are those of the last pass and "
            "are not settled; see the Messages list.";
    return text;
}

std::vector<std::string> alternation_lines(const std::vector<std::string>& flipping) {
    std::vector<std::string> lines;
    if (flipping.empty()) return lines;
    lines.push_back(" ");
    lines.push_back("The passes alternate between two states. Reaches changing between full and partial flow on every pass:");
    for (const std::string& name : flipping) lines.push_back("  Reach '" + name + "' (results of the last pass, not settled)");
    return lines;
}

bool pass_limit_notice_due(int passes, int pass_limit, bool converged) { return passes >= pass_limit && !converged; }

void close_pass_limit_notice(bool do_not_show_again_ticked) { HGL_NOTICE_SUPPRESSED = do_not_show_again_ticked ? -1 : 0; }

void reset_pass_limit_notice() { HGL_NOTICE_SUPPRESSED = 0; }

}  // namespace pz
