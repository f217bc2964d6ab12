#include "systems/windows/registration.h"

#include "platform/forms/single_instance.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"
#include "systems/windows/DEFSTRZQ.h"
#include "systems/windows/DIVSYS.h"
#include "systems/windows/IDF.h"
#include "systems/windows/SYSEDIT2.h"
#include "systems/windows/SYSEDIT3.h"
#include "systems/windows/TIMEINT.h"
#include "systems/engine/catalogue_names.h"
#include "systems/windows/defpipe.h"
#include "systems/windows/tablefrm.h"

namespace pz {

void register_systems() {
    ShellHooks& h = shell_hooks();
    h.show_SYSEDIT3 = [] { forms::show_modal<SYSEDIT3>(); };
    h.show_SYSEDIT2 = [] { SYSEDIT2::show_window(); };
    h.show_DIVSYS = [] { forms::show_modal<DIVSYS>(); };
    h.show_DEFSTRZQ = [] { forms::show_modal<DEFSTRZQ>(); };
    h.show_defpipe = [] { forms::show_modal<defpipe>(); };
    h.show_IDF = [] { forms::show_modal<IDF>(); };
    h.show_TIMEINT = [] { forms::show_modal<TIMEINT>(); };
    h.show_tablefrm = [] { forms::show_modal<tablefrm>(); };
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
