#include "platform/forms/event_entry.h"

#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/twips.h"

#include <string>

namespace forms {

namespace {

void default_handler(const std::exception& error) {
    std::string text = error.what();
    if (auto* e = dynamic_cast<const RuntimeError*>(&error))
        text = "Error " + std::to_string(e->number()) + ": " + text;
    MsgBox(text, Buttons::OkOnly, Icon::Exclamation, "ERROR");
}

ErrorHandler& handler_slot() {
    static ErrorHandler h = default_handler;
    return h;
}

}  // namespace

void set_unhandled_error_handler(ErrorHandler handler) {
    handler_slot() = handler ? std::move(handler) : ErrorHandler(default_handler);
}

void report_unhandled(const std::exception& error) {
    try {
        handler_slot()(error);
    } catch (...) {
        // The handler itself failed; nothing more can be shown.
    }
}

void run_event(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        report_unhandled(e);
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { use_window_fonts(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report_unhandled(e);
    }
    return false;
}

}  // namespace forms
