// Shared set-up of the systems window tests: the main window with a project open (a copy of the
// sample project, or a small project built by the shell fixture), the service hooks recording their
// calls, the systems windows registered, and helpers to read the project and save screens.
#pragma once

#include "shell/windows/REPDATA.h"
#include "shell/shell_fixture.h"
#include "systems/engine/catalogue_names.h"
#include "systems/windows/registration.h"
#include "systems/windows/system_lists.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace pz_test {

class SystemsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        record_service_hooks();
        pz::register_systems();
        pz::reset_catalogue_names();
        pz::reset_system_lists();
        pz::REPORT_FILE_OVERRIDE.clear();
    }
    void TearDown() override {
        flush_deletes();
        pz::reset_catalogue_names();
        pz::reset_system_lists();
        ShellTest::TearDown();
    }

    pz::MDIForm1& main_window() { return pz::MDIForm1::instance(); }
    jet::Database& db() { return *pz::MDIForm1::instance().cursors().db; }
    std::string project_bytes() { return pz::test::read_file_bytes(pz::CURRENT_DATABASE); }

    long count(const std::string& table, const jet::Criteria& c) {
        return static_cast<long>(db().count(jet::Source::table(table).where(c)));
    }
    long rows_of(const std::string& table, const std::string& system) { return count(table, jet::eq("SYSTEM", system)); }
    jet::Value value(const std::string& table, const jet::Criteria& c, const std::string& field) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table).where(c));
        return rs.eof() ? jet::Value() : rs.field(field);
    }

    std::vector<std::string> selector() {
        std::vector<std::string> out;
        for (int i = 0; i < main_window().Combo1->list_count(); ++i) out.push_back(main_window().Combo1->list(i));
        return out;
    }

    const forms::MessageBoxRequest& last_box() const { return boxes().back().request; }

    // Saves the window's picture under $PZ_BUILD_DIR/screens/ for the eye.
    static void save_screen(QWidget& w, const std::string& name) {
        const char* build = std::getenv("PZ_BUILD_DIR");
        const std::string folder = std::string(build != nullptr ? build : ".") + "/screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/" + name), "PNG")) << name;
    }
};

}  // namespace pz_test
