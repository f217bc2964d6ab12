// The pass limit notice: when the grade line passes reach their limit without the grade line
// settling, the engineer is told so (the notice window FIFTY_IT, which the hydraulics window shows)
// and may silence the notice for the rest of the session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pz {

// -1 once the engineer ticked "Do not show this message again for this session." and closed the
// notice; 0 at program start. Written only by close_pass_limit_notice, read by the passes.
extern std::int16_t HGL_NOTICE_SUPPRESSED;

// The notice's message line: "Maximum number of passes (<limit>) reached without a stabilized HGL.",
// and when reaches alternate (flipping: their names, in flow order) a second paragraph naming them
// (the first 10, then how many more).
std::string pass_limit_message(int pass_limit, const std::vector<std::string>& flipping = {});

// The Messages list lines that name each alternating reach; none when there is none.
std::vector<std::string> alternation_lines(const std::vector<std::string>& flipping);

// Whether the passes end with the notice: the last pass reached the limit and its change of the
// summed grade line was not below the tolerance.
bool pass_limit_notice_due(int passes, int pass_limit, bool converged);

// The notice's "Close": suppresses later notices when the box is ticked, re-enables them otherwise.
void close_pass_limit_notice(bool do_not_show_again_ticked);

// Back to the program-start state. For tests.
void reset_pass_limit_notice();

}  // namespace pz
