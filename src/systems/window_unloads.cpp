#include "systems/window_unloads.h"

#include "platform/forms/mdi.h"
#include "shell/hooks.h"
#include "shell/shell_globals.h"

#ifdef PZ_HAVE_DIAGRAM
#include "diagram/Diagi.h"
#endif
#ifdef PZ_HAVE_EDITOR
#include "editor/EDIT_NR.h"
#endif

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
    // The editor's pending edits are written first; a refused write-back raises, so the window does
    // not open and nothing is lost.
    EDIT_NR_UPDATE_PENDING_RECORDS();
#ifdef PZ_HAVE_DIAGRAM
    if (DIAGRAM_WINDOW_LOADED) unload_child<Diagi>();
#endif
    DIAGRAM_WINDOW_LOADED = false;
#ifdef PZ_HAVE_EDITOR
    if (EDIT_NR_LOADED) unload_child<EDIT_NR>();
#endif
    EDIT_NR_LOADED = false;
}

}  // namespace pz
