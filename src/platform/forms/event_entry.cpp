#include "platform/forms/event_entry.h"

#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/twips.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

RuntimeFolder::RuntimeFolder() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr && *std::getenv("XDG_RUNTIME_DIR") != 0) return;
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr) return;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / (std::string("runtime-") + user->pw_name);
    if (error) return;
    mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return;
    if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

WritesPastFileSizeLimitFail::WritesPastFileSizeLimitFail() { std::signal(SIGXFSZ, SIG_IGN); }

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
