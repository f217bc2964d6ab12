#include "systems/windows/window_support.h"

#include "platform/forms/message_box.h"
#include "platform/forms/twips.h"
#include "shell/windows/MDIForm1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace pz {

void refuse(const std::string& text, const std::string& title) {
    forms::Beep();
    forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, title);
}

EditProgress StatusScope::progress() const {
    MDIForm1* w = &MDIForm1::instance();
    return {[w](const std::string& t) { w->set_status_text(t); }, [w](int p) { w->set_progress(p); }};
}

void StatusScope::clear() {
    if (!MDIForm1::loaded()) return;
    MDIForm1::instance().set_status_text("");
    MDIForm1::instance().set_progress(0);
}

void restore_system_cursors() {
    MDIForm1& w = MDIForm1::instance();
    w.Data16.refresh();
    w.cursors().select_system(w.current_system());
}

void refresh_system_cursors() {
    MDIForm1& w = MDIForm1::instance();
    w.Data16.refresh();
    w.Data51.refresh();
    w.Data52.refresh();
}

QLabel* red_label(const char* text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet("color: rgb(255, 0, 0);");
    return l;
}

QFrame* button_bar(QWidget& window, double width, std::initializer_list<std::pair<QPushButton**, const char*>> buttons,
                   double left, double step, double button_width, double top, double height) {
    auto* bar = new QFrame(&window);
    bar->setFrameShape(QFrame::Panel);
    forms::set_twips_geometry(*bar, 0, 0, width, 495);
    int i = 0;
    for (const auto& [button, caption] : buttons) {
        *button = new QPushButton(caption, bar);
        forms::set_twips_geometry(**button, left + step * i++, top, button_width, height);
    }
    return bar;
}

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
