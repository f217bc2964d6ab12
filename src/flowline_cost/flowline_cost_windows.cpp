#include "flowline_cost/flowline_cost_windows.h"

#include "flowline_cost/CALCCOST.h"
#include "flowline_cost/CALCFL.h"
#include "shell/hooks.h"

namespace pz::flowline_cost {

void register_flowline_cost_windows() {
    shell_hooks().show_CALCFL = [] { CALCFL::show_window(); };
    shell_hooks().show_CALCCOST = [] { CALCCOST::show_window(); };
}

}  // namespace pz::flowline_cost
