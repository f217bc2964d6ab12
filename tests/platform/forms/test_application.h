// One QApplication for a test program, created before the first test and destroyed after the last.
// Include it in the test files that need widgets.
#pragma once

#include "platform/forms/twips.h"
#include "support/offscreen_notices.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace pz_test {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "pz_test";
        static char* argv[] = {name, nullptr};
        drop_offscreen_notices();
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
