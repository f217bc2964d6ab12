// Program entry: the registrations and the main window's start-up (program.h), then the event loop.
// A project path given on the command line is opened once the window is shown.
#include "app/program.h"
#include "platform/forms/event_entry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/error_handler.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv) {
    forms::Application app(argc, argv);
    QApplication::setApplicationName("Pymo Zq v3");
    pz::install_error_handler();
    pz::register_program();

    int status = 0;
    if (pz::start_main_window(argc > 1 ? std::string(argv[1]) : std::string()))
        status = app.exec();
    pz::MDIForm1::unload();
    return status;
}
