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

// The application object: every event it delivers runs under the error trap.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace forms
