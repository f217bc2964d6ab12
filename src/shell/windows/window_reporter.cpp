#include "shell/windows/window_reporter.h"

#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"

#include <QListWidget>

namespace pz {

namespace {

forms::Icon icon_of(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::critical: return forms::Icon::Critical;
    case MessageIcon::exclamation: return forms::Icon::Exclamation;
    case MessageIcon::information: return forms::Icon::Information;
    case MessageIcon::question: return forms::Icon::Question;
    case MessageIcon::none: break;
    }
    return forms::Icon::None;
}

}  // namespace

void WindowReporter::status_text(const std::string& text) { forms::services().status_line().set_status_text(text); }

void WindowReporter::progress(int percent) { forms::services().status_line().set_progress(percent); }

void WindowReporter::add_message_line(const std::string& line) {
    if (list_ != nullptr) list_->addItem(QString::fromStdString(line));
}

void WindowReporter::message_box(const RunMessage& message) {
    if (message.beep) forms::Beep();
    forms::MsgBox(message.text, forms::Buttons::OkOnly, icon_of(message.icon), message.title);
}

void WindowReporter::hourglass(bool busy) {
    forms::set_mouse_pointer(busy ? forms::MousePointer::Hourglass : forms::MousePointer::Default);
}

}  // namespace pz
