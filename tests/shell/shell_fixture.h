// Shared set-up of the shell tests: a temporary folder that stands for the system folder (the
// settings file goes there), scripted services, fresh shared state and hooks that record their calls.
#pragma once

#include "database/engine/globals.h"
#include "platform/forms/line_list_view.h"
#include "platform/forms/scripted.h"
#include "platform/forms/test_application.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"
#include "support/env_guard.h"
#include "support/test_project.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pz_test {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::make_unique<pz::test::TempDir>();
        system_dir = std::make_unique<pz::test::EnvGuard>("PYMOZQ_SYSTEM_DIR", dir->path().c_str());
        pz::reset_globals();
        pz::reset_shell_globals();
        pz::reset_shell_hooks();
        pz::shell_hooks().end_program = [this] { calls.push_back("end_program"); };
        services = std::make_unique<forms::ScriptedServices>();
    }

    void TearDown() override {
        pz::MDIForm1::unload();
        services.reset();
        pz::reset_shell_hooks();
        pz::reset_shell_globals();
        pz::reset_globals();
        system_dir.reset();
        dir.reset();
    }

    // Every service hook records its name (and argument) in calls.
    void record_service_hooks() {
        auto& h = pz::shell_hooks();
        auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        h.EDIT_NR_UPDATE_PENDING_RECORDS = rec("EDIT_NR_UPDATE_PENDING_RECORDS");
        h.EDIT_NR_DISPLAY_NODE_RECORD = rec("EDIT_NR_DISPLAY_NODE_RECORD");
        h.EDIT_NR_DISPLAY_REACH_RECORD = rec("EDIT_NR_DISPLAY_REACH_RECORD");
        h.EDIT_NR_DISPLAY_OUTFALL_RECORD = rec("EDIT_NR_DISPLAY_OUTFALL_RECORD");
        h.EDIT_NR_CLEAR_NODE_DISPLAY = rec("EDIT_NR_CLEAR_NODE_DISPLAY");
        h.EDIT_NR_CLEAR_REACH_DISPLAY = rec("EDIT_NR_CLEAR_REACH_DISPLAY");
        h.EDIT_NR_CLEAR_OUTFALL_DISPLAY = rec("EDIT_NR_CLEAR_OUTFALL_DISPLAY");
        h.LOAD_CATALOGUE_NAME_LISTS = rec("LOAD_CATALOGUE_NAME_LISTS");
        h.SHOW_DIAGRAM_WINDOW = rec("SHOW_DIAGRAM_WINDOW");
        h.SHOW_DIAGRAM_HINT = rec("SHOW_DIAGRAM_HINT");
        h.EDIT_NR_SET_VISIBLE = [this](bool v) { calls.push_back(v ? "EDIT_NR show" : "EDIT_NR hide"); };
        h.DRAW_DIAGRAM = [this](bool fit) { calls.push_back(fit ? "DRAW_DIAGRAM fit" : "DRAW_DIAGRAM"); };
    }

    // Every window and report hook, so that only the project state decides what is enabled.
    void fill_window_hooks() {
        auto& h = pz::shell_hooks();
        for (auto* m : {&h.show_ADDNEWF, &h.show_REBUILD, &h.show_SETUP, &h.show_IPORTGPK, &h.show_DSXPORT,
                        &h.show_SYSEDIT3, &h.show_RENUM, &h.show_DEFSTRZQ, &h.show_defpipe, &h.show_CLASSDEF,
                        &h.show_DISPOPTS, &h.show_IDF, &h.show_TIMEINT, &h.show_tablefrm, &h.show_HYDTABLE,
                        &h.show_PIPESIZ2, &h.show_CALCFL, &h.show_CALCHYD2, &h.show_CALCCOST, &h.show_V_RESULT,
                        &h.print_structures, &h.print_pipes, &h.print_nodes, &h.print_reaches, &h.IDFDATA,
                        &h.userdefs, &h.PRINT_DIAGRAM, &h.TOGGLE_DIAGNOSIS_LOG})
            *m = [] {};
        h.ZOOM_DIAGRAM = [](int, double) {};
        h.PRINT_DIAGRAM_EX = [](const std::string&, bool) {};
        if (!h.DRAW_DIAGRAM) h.DRAW_DIAGRAM = [](bool) {};
    }

    // The window after its start-up, with the welcome window passed by the script.
    pz::MDIForm1& started_window() {
        pz::MDIForm1& w = pz::MDIForm1::instance();
        EXPECT_TRUE(w.MDIForm_Load());
        return w;
    }

    // A project with two storm sewer systems MAIN and EAST and a drain system; its current system
    // is EAST. EAST has nodes E1 -> E2 and an outfall; MAIN has one node M1 without a reach.
    std::string make_project(const std::string& name = "Elm.mdb", bool metric = false) {
        std::string path = dir->file(name);
        auto db = pz::test::make_test_project(path, metric);
        pz::test::add_system(*db, "MAIN");
        pz::test::add_system(*db, "DRN", {{"DRAIN_TYPE", 1}});
        pz::test::add_system(*db, "EAST", {{"OUT_NODE", "OUT1"}});
        pz::test::add_node(*db, "MAIN", "M1");
        pz::test::add_node(*db, "EAST", "E1");
        pz::test::add_node(*db, "EAST", "E2");
        pz::test::add_reach(*db, "EAST", "E1", "E2");
        db->update_where("T0", jet::Criteria(), {{"CURRENT_SYSTEM", "EAST"}});
        return path;
    }

    pz::MDIForm1& window_with_project(const std::string& path) {
        pz::MDIForm1& w = started_window();
        services->file_dialog.choose(path);
        w.FILE_OPEN_Click(0);
        return w;
    }

    // A copy of the sample project (systems MAIN, current, and DITCH) in the test's folder under
    // `name`; `change` edits the copy before it is returned.
    std::string sample_copy(const std::string& name = "sample.mdb",
                            const std::function<void(jet::Database&)>& change = {}) {
        const std::string from = pz::test::sample_project_file();
        EXPECT_TRUE(std::filesystem::exists(from)) << from;
        const std::string to = dir->file(name);
        std::filesystem::copy_file(from, to);
        if (change) {
            auto db = jet::Database::open(to);
            change(*db);
        }
        return to;
    }

    // The main window with a copy of the sample project open; `change` edits the copy before it is
    // opened.
    pz::MDIForm1& main_with_sample(const std::function<void(jet::Database&)>& change = {}) {
        return window_with_project(sample_copy("sample.mdb", change));
    }

    std::string settings_file() const {
        return pz::test::read_file_bytes(dir->path() + "/PymoZqV3.INI");
    }

    const std::vector<forms::ScriptedMessageBox::Shown>& boxes() const { return services->message_box.shown(); }

    // The texts of the message boxes shown, first to last.
    std::vector<std::string> texts_shown() const {
        std::vector<std::string> out;
        for (const auto& s : boxes()) out.push_back(s.request.text);
        return out;
    }

    // The entries of a list or combo box, first to last.
    template <class Box>
    static std::vector<std::string> entries(const Box& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.list_count(); ++i) out.push_back(box.list(i));
        return out;
    }

    // The lines of a list, first to last.
    static std::vector<std::string> list_lines(const QListWidget& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
        return out;
    }
    static std::vector<std::string> list_lines(const forms::LineListView& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.text(i));
        return out;
    }

    // Windows unloaded during a test are deleted now.
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<pz::test::TempDir> dir;
    std::unique_ptr<pz::test::EnvGuard> system_dir;  // PYMOZQ_SYSTEM_DIR on dir while a test runs
    std::unique_ptr<forms::ScriptedServices> services;
    std::vector<std::string> calls;
};

}  // namespace pz_test
