#include "shell/windows/hooks.h"

#include <QCoreApplication>

namespace pz {

namespace {
void quit_application() { QCoreApplication::exit(0); }
}  // namespace

ShellHooks& shell_hooks() {
    static ShellHooks hooks = [] {
        ShellHooks h;
        h.end_program = quit_application;
        return h;
    }();
    return hooks;
}

void reset_shell_hooks() {
    shell_hooks() = ShellHooks{};
    shell_hooks().end_program = quit_application;
}

void EDIT_NR_UPDATE_PENDING_RECORDS() { call_hook(shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS); }

}  // namespace pz
