// Set-up of the editor tests: the shell's test set-up (scripted services, a system folder of its
// own), the editor's hooks registered, a copy of the sample project opened in the main window (MAIN
// current: CI-1 -> CI-2 first), and the diagram's click on a node as the click contract has it.
#pragma once

#include "diagram/windows/Diagi.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/diagnosis_log.h"
#include "editor/windows/records.h"
#include "editor/windows/registration.h"
#include "platform/forms/event_entry.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/shell_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace pz_test {

class EditorTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::register_editor();
        pz::shell_hooks().DRAW_DIAGRAM = [this](bool fit) { calls.push_back(fit ? "DRAW_DIAGRAM fit" : "DRAW_DIAGRAM"); };
        pz::editor::log_clear();
    }

    void TearDown() override {
        // Nothing is written back when the window goes at the end of a test.
        pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::EDIT_NR::unload();
        pz::Diagi::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }

    // The main window with a copy of the sample project open, its path in `path`; `change` edits
    // the copy before it is opened.
    pz::MDIForm1& main_with_sample(const std::function<void(jet::Database&)>& change = {}) {
        path = sample_copy("sample.mdb", change);
        return window_with_project(path);
    }

    pz::EDIT_NR& editor() { return pz::EDIT_NR::instance(); }
    pz::ProjectCursors& cursors() { return pz::MDIForm1::instance().cursors(); }

    // A stored field of the open project's first row of table that meets `where`.
    jet::Value stored(const std::string& table, const jet::Criteria& where, const std::string& field) {
        jet::Recordset rs(cursors().db, jet::Source::table(table).where(where));
        return rs.field(field);
    }
    jet::Value node_field(const std::string& system, const std::string& name, const std::string& field) {
        return stored("NODE", jet::eq("SYSTEM", system) && jet::eq("NAME", name), field);
    }
    jet::Value reach_field(const std::string& system, const std::string& node1, const std::string& field) {
        return stored("REACH", jet::eq("SYSTEM", system) && jet::eq("NODE1", node1), field);
    }
    jet::Value system_field(const std::string& system, const std::string& field) {
        return stored("T16", jet::eq("SYSTEM", system), field);
    }

    std::string bytes() const { return pz::test::read_file_bytes(path); }

    // The diagram's click on a node: the editor shown, the save point with its lines, the node and
    // its outgoing reach displayed, the node fields enabled when it has one.
    void click_node(const std::string& name) {
        pz::EDIT_NR::set_visible(true);
        pz::editor::log_add("ClickEntityEx: ClickedEntity '" + name + "'");
        pz::save_pending_edits(true);
        auto& c = cursors();
        c.Data51.recordset().find_first(jet::eq("NAME", name));
        pz::EDIT_NR& w = editor();
        w.SSIndexTab1->setCurrentIndex(0);
        pz::EDIT_NR_DISPLAY_NODE_RECORD();
        w.Command3_Click(1);
        if (c.Data52.recordset().find_first(jet::eq("NODE1", name))) {
            pz::EDIT_NR_DISPLAY_REACH_RECORD();
            w.SSPanel6->setVisible(true);
            pz::EDIT_NR_ENABLE_NODE_FIELDS(1);
        } else {
            w.SSPanel6->setVisible(false);
            pz::EDIT_NR_ENABLE_NODE_FIELDS(0);
        }
    }
    // The same entered where events enter the program (an error is shown, the click stops).
    void click_node_event(const std::string& name) {
        forms::run_event([this, &name] { click_node(name); });
    }

    // The engineer enters a box of Text1 and types a text in it.
    void type_in(int index, const std::string& text) {
        editor().Text1_GotFocus(index);
        editor().Text1[index]->set_text(text);
    }

    std::vector<std::string> log() const { return pz::editor::log_lines(); }
    bool logged(const std::string& line) const {
        auto l = log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }

    std::string path;
};

}  // namespace pz_test
