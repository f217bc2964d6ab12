#include "diagram/registration.h"

#include "diagram/Diagi.h"
#include "shell/MDIForm1.h"
#include "shell/hooks.h"

namespace pz {

void register_diagram() {
    ShellHooks& h = shell_hooks();
    h.SHOW_DIAGRAM_WINDOW = [] { Diagi::show_window(); };
    h.SHOW_DIAGRAM_HINT = [] { Diagi::instance().show_hint(); };
    h.DIAGRAM_WINDOW = []() -> QWidget* { return Diagi::loaded() ? &Diagi::instance() : nullptr; };
    h.TOGGLE_DIAGNOSIS_LOG = [] { Diagi::instance().toggle_log(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
