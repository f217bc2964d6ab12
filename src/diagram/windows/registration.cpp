#include "diagram/windows/registration.h"

#include "diagram/windows/CLASSDEF.h"
#include "diagram/windows/DISPOPTS.h"
#include "diagram/windows/Diagi.h"
#include "diagram/windows/draw_diagram.h"
#include "platform/netdiagram/net_diagram.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"

namespace pz {

void register_diagram() {
    ShellHooks& h = shell_hooks();
    h.SHOW_DIAGRAM_WINDOW = [] { Diagi::show_window(); };
    h.SHOW_DIAGRAM_HINT = [] { Diagi::instance().show_hint(); };
    h.DIAGRAM_WINDOW = []() -> QWidget* { return Diagi::loaded() ? &Diagi::instance() : nullptr; };
    h.TOGGLE_DIAGNOSIS_LOG = [] { Diagi::instance().toggle_log(); };
    h.DRAW_DIAGRAM = [](bool fit) { DRAW_DIAGRAM(fit); };
    h.ZOOM_DIAGRAM = [](int mode, double value) { Diagi::instance().ndNetDiagram41->Zoom(mode, value); };
    h.PRINT_DIAGRAM = [] { Diagi::instance().ndNetDiagram41->PrintDiagram(); };
    h.PRINT_DIAGRAM_EX = [](const std::string& header, bool footer) {
        Diagi::instance().ndNetDiagram41->PrintDiagramEx(header, footer);
    };
    h.show_CLASSDEF = [] { forms::show_modal<CLASSDEF>(); };
    h.show_DISPOPTS = [] { forms::show_modal<DISPOPTS>(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
