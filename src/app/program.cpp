#include "app/program.h"

#include "diagram/windows/background_picture.h"
#include "diagram_events/windows/diagram_events.h"
#include "diagram/windows/registration.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/registration.h"
#include "export/windows/DSXPORT.h"
#include "import/windows/IPORTGPK.h"
#include "flowline_cost/windows/flowline_cost_windows.h"
#include "hydraulics/windows/CALCHYD2.h"
#include "hydraulics/windows/V_RESULT.h"
#include "pipe_sizing/windows/PIPESIZ2.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "renumber/windows/RENUM.h"
#include "shell/windows/ADDNEWF.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/REBUILD.h"
#include "shell/windows/SETUP.h"
#include "shell/windows/report_printing.h"
#include "systems/windows/registration.h"


namespace pz {

void register_program() {
    register_ADDNEWF();
    register_REBUILD();
    register_SETUP();
    register_report_printing();
    register_PIPESIZ2();
    register_hydraulics_window();
    // The pipe sizing window's verification lists its findings in the verification result window.
    PIPESIZ2::verification_list() = [] { return &V_RESULT_list(); };
    flowline_cost::register_flowline_cost_windows();
    register_diagram();
    register_systems();
    register_editor();
    // The diagram's background picture is the editor's background picture field.
    background_picture_text() = [] { return EDIT_NR::instance().Text3->text(); };
    register_diagram_events();
    exchange::register_DSXPORT();
    renumber::register_RENUM();
    register_IPORTGPK();
}

bool start_main_window(const std::string& project_path) {
    MDIForm1& window = MDIForm1::instance();
    window.refresh_commands();
    if (!window.MDIForm_Load()) return false;
    window.show();
    // The project opens (and its diagram's floating windows are placed) once the main window is
    // where the window manager put it.
    if (!project_path.empty()) {
        forms::when_settled(window, [&window, project_path] {
            forms::run_event([&window, &project_path] { window.open_project_file(project_path); });
        });
    }
    return true;
}

}  // namespace pz
