// Set-up of the flow line and cost window tests: the shell's test set-up (scripted services, a
// system folder of its own), a copy of the sample project opened in the main window, a recording
// printer, and the two windows unloaded after each test.
#pragma once

#include "flowline_cost/windows/CALCCOST.h"
#include "flowline_cost/windows/CALCFL.h"
#include "flowline_cost/windows/flowline_cost_windows.h"
#include "platform/forms/twips.h"
#include "platform/printer/recording_printer.h"
#include "shell/shell_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

namespace pz_test {

class FlowlineCostWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto p = std::make_unique<prn::RecordingPrinter>();
        printer = p.get();
        prn::set_printer(std::move(p));
    }

    void TearDown() override {
        pz::flowline_cost::CALCFL::unload();
        pz::flowline_cost::CALCCOST::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prn::set_printer(nullptr);
        ShellTest::TearDown();
    }

    // The value of a field of the open project's first row where key = value.
    jet::Value stored(const std::string& table, const std::string& key, const std::string& value,
                      const std::string& field) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table).where(key, value));
        return rs.field(field);
    }

    // A field of a table's first row.
    jet::Value first_row(const std::string& table, const std::string& field) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table));
        return rs.field(field);
    }

    // The list lines the printer printed (each after ten blanks), with their pages.
    std::vector<std::pair<int, std::string>> printed_lines() const {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& op : printer->texts())
            if (op.text.rfind("          ", 0) == 0) lines.emplace_back(op.page, op.text.substr(10));
        return lines;
    }

    bool printed(const std::string& text) const {
        for (const auto& op : printer->texts())
            if (op.text == text) return true;
        return false;
    }

    prn::RecordingPrinter* printer = nullptr;
};

}  // namespace pz_test
