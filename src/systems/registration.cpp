#include "systems/registration.h"

#include "platform/forms/single_instance.h"
#include "shell/MDIForm1.h"
#include "shell/hooks.h"
#include "systems/SYSEDIT3.h"
#include "systems/catalogue_names.h"

namespace pz {

void register_systems() {
    ShellHooks& h = shell_hooks();
    h.show_SYSEDIT3 = [] { forms::show_modal<SYSEDIT3>(); };
    // The project open calls this hook once the cursors are bound and METRIC_UNITS is set; the
    // refill already registered (the editor's lists) keeps its place after the name lists.
    auto earlier = h.LOAD_CATALOGUE_NAME_LISTS;
    h.LOAD_CATALOGUE_NAME_LISTS = [earlier] {
        RELOAD_PIPE_NAMES = true;
        if (MDIForm1::loaded()) LOAD_CATALOGUE_NAME_LISTS(MDIForm1::instance().cursors());
        if (earlier) earlier();
    };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
