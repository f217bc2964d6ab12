#include "shell/windows/error_handler.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/runtime_error.h"
#include "platform/jet/errors.h"
#include "platform/vb/errors.h"
#include "shell/windows/MDIForm1.h"

namespace pz {

std::string error_text(const std::exception& error) {
    int number = 0;
    if (auto* e = dynamic_cast<const jet::JetError*>(&error)) number = e->number();
    else if (auto* e = dynamic_cast<const vb::VbError*>(&error)) number = e->number();
    else if (auto* e = dynamic_cast<const forms::RuntimeError*>(&error)) number = e->number();
    if (number == 0) return error.what();
    return "Error " + std::to_string(number) + ": " + error.what();
}

namespace {

void handle(const std::exception& error) {
    if (MDIForm1::loaded()) {
        auto& db = MDIForm1::instance().cursors().db;
        if (db) {
            try {
                while (db->in_transaction()) db->rollback();
            } catch (...) {
            }
        }
    }
    forms::set_mouse_pointer(forms::MousePointer::Default);
    forms::Beep();
    forms::MsgBox(error_text(error), forms::Buttons::OkOnly, forms::Icon::Exclamation, "ERROR");
}

}  // namespace

void install_error_handler() { forms::set_unhandled_error_handler(handle); }

}  // namespace pz
