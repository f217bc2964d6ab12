// Where events enter the program. An error that no handler took is caught here: the registered
// handler shows it (and, in the program, rolls back any open transaction) and the program goes on.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace forms {

using ErrorHandler = std::function<void(const std::exception&)>;

// Replaces the handler; an empty one restores the default, which shows the error's text in an
// exclamation box titled "ERROR" (with its number when it is a RuntimeError).
void set_unhandled_error_handler(ErrorHandler handler);
void report_unhandled(const std::exception& error);

// Runs one event handler under the error trap.
void run_event(const std::function<void()>& handler);

// Connects a signal to a handler that runs under the error trap.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&...) { run_event(handler); });
}

// Gives the program a runtime folder of its own when the session has none (XDG_RUNTIME_DIR unset, as
// in a bare root shell or a container): the folder Qt itself falls back to, <temp>/runtime-<user>,
// made and kept private, so that Qt finds it set and does not warn at every start. A folder of that
// name that belongs to another user is left alone (and Qt's warning then stands).
struct RuntimeFolder {
    RuntimeFolder();
};

// Makes a write past a limit on the size of files (ulimit -f) fail with an error (EFBIG), which the
// writer reports as the disk full, instead of ending the program without a word (SIGXFSZ).
struct WritesPastFileSizeLimitFail {
    WritesPastFileSizeLimitFail();
};

// The application object: every event it delivers runs under the error trap. Its runtime folder is
// settled first (a base class is built before the next), before Qt looks for it.
class Application : private RuntimeFolder, private WritesPastFileSizeLimitFail, public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace forms
