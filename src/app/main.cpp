// Program entry: the main window's start-up (settings file, welcome window), then the window and
// its event loop. A project path given on the command line is opened once the window is shown.
#include "diagram/diagram_events.h"
#include "diagram/background_picture.h"
#include "diagram/registration.h"
#include "editor/EDIT_NR.h"
#include "editor/registration.h"
#include "exchange/DSXPORT.h"
#include "exchange/IPORTGPK.h"
#include "flowline_cost/flowline_cost_windows.h"
#include "hydraulics_window/CALCHYD2.h"
#include "hydraulics_window/V_RESULT.h"
#include "pipe_sizing/PIPESIZ2.h"
#include "platform/forms/event_entry.h"
#include "renumber/RENUM.h"
#include "shell/ADDNEWF.h"
#include "shell/MDIForm1.h"
#include "shell/REBUILD.h"
#include "shell/SETUP.h"
#include "shell/error_handler.h"
#include "shell/report_printing.h"
#include "systems/registration.h"

#include <QApplication>
#include <QTimer>

#include <string>

int main(int argc, char** argv) {
    forms::Application app(argc, argv);
    QApplication::setApplicationName("Pymo Zq v3");
    pz::install_error_handler();

    // The subsystems built after the shell register their windows and services here.
    pz::register_ADDNEWF();
    pz::register_REBUILD();
    pz::register_SETUP();
    pz::register_report_printing();
    pz::register_PIPESIZ2();
    pz::register_hydraulics_window();
    // The pipe sizing window's verification lists its findings in the verification result window.
    pz::PIPESIZ2::verification_list() = [] { return &pz::V_RESULT_list(); };
    pz::flowline_cost::register_flowline_cost_windows();
    pz::register_diagram();
    pz::register_systems();
    pz::register_editor();
    // The diagram's background picture is the editor's background picture field.
    pz::background_picture_text() = [] { return pz::EDIT_NR::instance().Text3->text(); };
    pz::register_diagram_events();
    pz::exchange::register_DSXPORT();
    pz::renumber::register_RENUM();
    pz::register_IPORTGPK();

    int status = 0;
    {
        pz::MDIForm1& window = pz::MDIForm1::instance();
        window.refresh_commands();
        if (window.MDIForm_Load()) {
            window.show();
            if (argc > 1) {
                std::string path = argv[1];
                QTimer::singleShot(0, &window, [&window, path] {
                    forms::run_event([&window, &path] { window.open_project_file(path); });
                });
            }
            status = app.exec();
        }
    }
    pz::MDIForm1::unload();
    return status;
}
