#include "editor/windows/editor_context.h"

#include "shell/windows/MDIForm1.h"

#include <QLabel>

namespace pz::editor {

ProjectCursors& cursors() { return MDIForm1::instance().cursors(); }

void set_status(const std::string& text) {
    if (MDIForm1::loaded()) MDIForm1::instance().set_status_text(text);
}

std::string current_system() {
    if (!MDIForm1::loaded()) return {};
    return MDIForm1::instance().current_system();
}

}  // namespace pz::editor
