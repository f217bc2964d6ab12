#include "systems/window_frame.h"

#include "platform/forms/twips.h"
#include "shell/MDIForm1.h"

#include <QWidget>

namespace pz {

QSize outer_twips_size(const QWidget& window) {
    return {forms::to_twips(window.width()) + FRAME_WIDTH_TWIPS, forms::to_twips(window.height()) + FRAME_HEIGHT_TWIPS};
}

void set_outer_twips_size(QWidget& window, int width, int height) {
    forms::set_twips_size(window, width - FRAME_WIDTH_TWIPS, height - FRAME_HEIGHT_TWIPS);
}

std::shared_ptr<jet::Database> project_database(const std::string& path) {
    if (MDIForm1::loaded()) {
        const auto& db = MDIForm1::instance().cursors().db;
        if (db != nullptr && db->path() == path) return db;
    }
    return jet::Database::open(path);
}

}  // namespace pz
