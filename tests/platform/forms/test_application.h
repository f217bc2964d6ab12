// One QApplication for a test program, created before the first test and destroyed after the last.
// Include it in the test files that need widgets.
#pragma once

#include "platform/forms/twips.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace pz_test {

// The offscreen platform stacks no windows and passes on no size hints, and says so each time a
// window is raised or sized ("This plugin does not support raise()" / "propagateSizeHints()").
// Those notices say nothing about the program; they are dropped, every other message passes on.
inline QtMessageHandler& next_message_handler() {
    static QtMessageHandler next = nullptr;
    return next;
}

inline void drop_offscreen_notices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")) &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (next_message_handler() != nullptr) next_message_handler()(type, context, message);
}

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "pz_test";
        static char* argv[] = {name, nullptr};
        if (next_message_handler() == nullptr) next_message_handler() = qInstallMessageHandler(drop_offscreen_notices);
        if (QApplication::instance() == nullptr) app_ = new QApplication(argc, argv);
        QApplication::setApplicationName("Pymo Zq v3");
        forms::use_window_fonts();   // as forms::Application does
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const qt_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace pz_test
