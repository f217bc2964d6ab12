#include "flowline_cost/windows/flowline_cost_windows.h"

#include "flowline_cost/windows/CALCCOST.h"
#include "flowline_cost/windows/CALCFL.h"
#include "shell/windows/hooks.h"

namespace pz::flowline_cost {

void register_flowline_cost_windows() {
    shell_hooks().show_CALCFL = [] { CALCFL::show_window(); };
    shell_hooks().show_CALCCOST = [] { CALCCOST::show_window(); };
    // Another project closes the windows; another system clears the previous system's listing.
    shell_hooks().project_opened.push_back([] {
        if (CALCFL::loaded()) CALCFL::instance().Command3D11_Click();
        if (CALCCOST::loaded()) CALCCOST::instance().Command3D11_Click();
    });
    shell_hooks().system_changed.push_back([](const std::string&) {
        if (CALCFL::loaded()) CALCFL::instance().clear_listing();
        if (CALCCOST::loaded()) CALCCOST::instance().clear_listing();
    });
}

}  // namespace pz::flowline_cost
