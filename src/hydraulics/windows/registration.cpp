#include "hydraulics/windows/CALCHYD2.h"
#include "hydraulics/windows/HYDTABLE.h"
#include "hydraulics/windows/V_RESULT.h"
#include "shell/windows/hooks.h"

#include <QPushButton>

namespace pz {

void register_hydraulics_window() {
    ShellHooks& h = shell_hooks();
    h.show_CALCHYD2 = [] { CALCHYD2::show_window(); };
    h.show_HYDTABLE = [] { forms::show_modal<HYDTABLE>(); };
    h.show_V_RESULT = [] { V_RESULT::show_window(); };
    // Another project: the windows of the previous one close. Another system: the hydraulics
    // window lets go of its results.
    h.project_opened.push_back([] {
        CALCHYD2::Unload();
        if (V_RESULT::loaded()) V_RESULT::instance().Command3D11->click();
    });
    h.system_changed.push_back([](const std::string&) {
        if (CALCHYD2::loaded()) CALCHYD2::instance().clear_results();
    });
}

}  // namespace pz
