// The offscreen platform stacks no windows and passes on no size hints, and says so each time a
// window is raised or sized ("This plugin does not support raise()" / "propagateSizeHints()").
// Those notices say nothing about the program: drop_offscreen_notices() installs a message handler
// that drops them on that platform and passes every other message on. Call it before the
// QApplication is made.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace pz_test {

inline QtMessageHandler& next_message_handler() {
    static QtMessageHandler next = nullptr;
    return next;
}

inline void pass_on_all_but_offscreen_notices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")) &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (next_message_handler() != nullptr) next_message_handler()(type, context, message);
}

inline void drop_offscreen_notices() {
    if (next_message_handler() == nullptr) next_message_handler() = qInstallMessageHandler(pass_on_all_but_offscreen_notices);
}

}  // namespace pz_test
