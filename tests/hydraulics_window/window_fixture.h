// Shared set-up of the hydraulics window tests: the main window with a project open (a copy of the
// sample project, or a small project built in the test), the hydraulics window's commands
// registered, scripted services, and helpers to read the project and to run the window.
#pragma once

#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/pass_limit.h"
#include "hydraulics/windows/CALCHYD2.h"
#include "hydraulics/windows/FIFTY_IT.h"
#include "hydraulics/windows/HYDTABLE.h"
#include "hydraulics/windows/V_RESULT.h"
#include "shell/windows/REPDATA.h"
#include "shell/shell_fixture.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include "hydraulics/windows/controls.h"
#include "platform/picture/picture_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QListWidget>
#include <QEvent>

#include <filesystem>

namespace pz_test {

class HydraulicsWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::register_hydraulics_window();
        pz::reset_pass_limit_notice();
        pz::CURRENT_INTENSITY_METHOD = 0;
        pz::REPORT_FILE_OVERRIDE.clear();
    }
    void TearDown() override {
        pz::CALCHYD2::unload();
        pz::V_RESULT::unload();
        flush_deletes();
        pz::reset_pass_limit_notice();
        pz::CURRENT_INTENSITY_METHOD = 0;
        ShellTest::TearDown();
    }

    // The main window with the project open and the hydraulics window shown by its menu command.
    pz::CALCHYD2& open_window(const std::string& project) {
        pz::MDIForm1& w = window_with_project(project);
        w.Compute_reports_4_Click();
        EXPECT_TRUE(pz::CALCHYD2::loaded());
        return pz::CALCHYD2::instance();
    }

    pz::CALCHYD2& reopen_window() {
        pz::CALCHYD2::instance().Command3D2_Click();
        flush_deletes();
        EXPECT_FALSE(pz::CALCHYD2::loaded());
        pz::MDIForm1::instance().Compute_reports_4_Click();
        return pz::CALCHYD2::instance();
    }

    jet::Database& db() { return *pz::MDIForm1::instance().cursors().db; }

    // A field of the T27 settings record 7.
    jet::Value setting(const std::string& slot) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table("T27").where("RECNUM", 7));
        return rs.record_count() == 0 ? jet::Value() : rs.field(slot);
    }

    long t60_rows(const std::string& system) { return db().count(jet::Source::table("T60").where("SYSTEM", system)); }

};

}  // namespace pz_test
