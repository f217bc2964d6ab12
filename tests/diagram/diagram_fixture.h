// Set-up of the diagram window tests: the shell's test set-up (scripted services, a system folder of
// its own), fresh diagram state, the diagram registered, a recording printer, and the windows
// unloaded after each test.
#pragma once

#include "diagram/windows/Diagi.h"
#include "diagram/engine/diagram_state.h"
#include "diagram/windows/registration.h"
#include "platform/printer/recording_printer.h"
#include "shell/shell_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace pz_test {

class DiagramTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A palette of the test's own: a palette file is read under an exclusive lock, which tests
        // running side by side would contend for.
        const char* data = std::getenv("PZ_DATA_DIR");
        palette_file = dir->file("PymoZqV3.PLT");
        std::filesystem::copy_file(std::string(data ? data : ".") + "/PymoZqV3.PLT", palette_file);
        std::FILE* ini = std::fopen(dir->file("PymoZqV3.INI").c_str(), "wb");
        std::fputs(("[Pymo]\r\nDIAGRAMPALETTE=" + palette_file + "\r\n").c_str(), ini);
        std::fclose(ini);
        pz::reset_diagram_state();
        pz::register_diagram();
        auto p = std::make_unique<prn::RecordingPrinter>();
        printer = p.get();
        prn::set_printer(std::move(p));
    }

    void TearDown() override {
        pz::Diagi::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prn::set_printer(nullptr);
        pz::reset_diagram_state();
        ShellTest::TearDown();
    }

    std::vector<std::string> log() const { return pz::Diagi::instance().log_lines(); }

    prn::RecordingPrinter* printer = nullptr;
    std::string palette_file;
};

}  // namespace pz_test
