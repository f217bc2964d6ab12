#include "systems/windows/window_unloads.h"

#include "platform/forms/mdi.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"

#include "diagram/windows/Diagi.h"
#include "editor/windows/EDIT_NR.h"

#include <QMdiSubWindow>

namespace pz {

namespace {

// Unloads a child window of the main window together with its frame.
template <class Window>
void unload_child() {
    if (!Window::loaded()) return;
    QMdiSubWindow* frame = forms::mdi_frame(Window::instance());
    Window::unload();
    if (frame != nullptr) {
        frame->hide();
        frame->deleteLater();
    }
}

}  // namespace

void unload_diagram_and_editor() {
    // The editor's pending edits are written first (a refused one is told and dropped).
    EDIT_NR_UPDATE_PENDING_RECORDS();
    if (DIAGRAM_WINDOW_LOADED) unload_child<Diagi>();
    DIAGRAM_WINDOW_LOADED = false;
    if (EDIT_NR_LOADED) unload_child<EDIT_NR>();
    EDIT_NR_LOADED = false;
}

}  // namespace pz
