#include "hydraulics_window/CALCHYD2.h"
#include "hydraulics_window/HYDTABLE.h"
#include "hydraulics_window/V_RESULT.h"
#include "shell/hooks.h"

namespace pz {

void register_hydraulics_window() {
    ShellHooks& h = shell_hooks();
    h.show_CALCHYD2 = [] { CALCHYD2::show_window(); };
    h.show_HYDTABLE = [] { forms::show_modal<HYDTABLE>(); };
    h.show_V_RESULT = [] { V_RESULT::show_window(); };
}

}  // namespace pz
