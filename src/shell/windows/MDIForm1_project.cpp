// Opening a project (the window half: file dialog, recent files, caption, system selector, menus),
// the system change Combo1_Click and the guards of the computation commands.
#include "shell/windows/MDIForm1.h"

#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/jet/errors.h"
#include "platform/report/report_preview.h"
#include "platform/vb/kept_files.h"
#include "platform/vb/text.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"

#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pz {

namespace {

const char* const PROJECT_FILTER = "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*";

// A path that names no file at all (empty, or holding a character no file name can hold).
bool bad_file_name(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

bool is_file(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void MDIForm1::FILE_OPEN_Click(int Index) {
    COUNT_COMMAND();
    if (Index == 0) {
        CMDialog1.Filter = PROJECT_FILTER;
        CMDialog1.CancelError = false;
        if (!CMDialog1.ShowOpen()) return;
        open_checked_path(CMDialog1.FileName);
    } else if (Index >= 1 && Index <= 4) {
        open_project_file(vb::Trim(vb::Mid(recent_caption(Index), 3)));
    }
}

void MDIForm1::open_project_file(const std::string& path) {
    if (bad_file_name(path)) {
        forms::Beep();
        forms::MsgBox("An error has occurred during the file open routine.", forms::Buttons::OkOnly,
                      forms::Icon::Exclamation, "Missing Project File");
        return;
    }
    if (!is_file(path)) {
        forms::Beep();
        forms::MsgBox("File '" + path + "' can not be found.\r\rUse File|Open Project pulldown and Browse to find the file.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, "Missing Project File");
        return;
    }
    open_checked_path(path);
}

void MDIForm1::open_checked_path(const std::string& path) {
    if (vb::is_seed_database(path)) {
        forms::Beep();
        forms::MsgBox("'" + path + "' is the seed database that new projects are copied from; it is never opened "
                      "as a project.\r\rUse File|New Project to make a project from it and open that.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, "Seed Database");
        return;
    }
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    OpenedProject opened;
    try {
        opened = open_project(path, cursors_, [this](const std::string& table, int percent) {
            set_status_text("Opening table " + table);
            set_progress(percent);
        });
    } catch (const std::exception& e) {
        // Nothing of the open project has changed: the cursors, the caption and the menus stay.
        set_status_text("");
        set_progress(0);
        forms::set_mouse_pointer(forms::MousePointer::Default);
        forms::Beep();
        forms::MsgBox(std::string("The project could not be opened.") + "\r\r" + e.what(), forms::Buttons::OkOnly,
                      forms::Icon::Exclamation, "ERROR");
        return;
    }
    set_status_text("");
    set_progress(0);

    // The windows that show the previous project's results close; so do its report previews.
    for (const auto& told : shell_hooks().project_opened) told();
    for (auto* preview : findChildren<report::ReportPreview*>()) preview->close();

    setWindowTitle(QString::fromStdString(opened.caption));
    current_system_.clear();
    Combo1->clear_list();
    for (const auto& s : opened.systems) Combo1->add_item(s);
    if (opened.current_system_index >= 0) Combo1->set_list_index(opened.current_system_index);

    WRITE_INI_FILE(CURRENT_DATABASE, 0);
    apply_settings(READ_INI_FILE(0));

    auto& hooks = shell_hooks();
    call_hook(hooks.LOAD_CATALOGUE_NAME_LISTS);
    call_hook(hooks.SHOW_DIAGRAM_WINDOW);
    call_hook(hooks.EDIT_NR_DISPLAY_NODE_RECORD);
    project_open_ = true;
    refresh_commands();
    call_hook(hooks.EDIT_NR_SET_VISIBLE, false);
    call_hook(hooks.SHOW_DIAGRAM_HINT);
    forms::set_mouse_pointer(forms::MousePointer::Default);

    if (std::find(opened.upgrade.created_tables.begin(), opened.upgrade.created_tables.end(), "T85") !=
        opened.upgrade.created_tables.end())
        forms::MsgBox("User Defined Storm Event Data added to database.");
    if (opened.read_only)
        forms::MsgBox(read_only_notice(CURRENT_DATABASE), forms::Buttons::OkOnly, forms::Icon::Exclamation,
                      "READ-ONLY PROJECT");
}

void MDIForm1::Combo1_Click() {
    if (!cursors_.db) return;
    // The system is the list entry chosen, never a text typed over it: commands that end in a
    // system change (renumbering, divide/combine) may find a text never settled (the focus went to
    // a menu), and it gives way to the chosen system's name.
    const int chosen = Combo1->list_index();
    const std::string s = chosen < 0 ? std::string() : vb::Trim(Combo1->list(chosen));
    if (vb::Trim(Combo1->text()) != s) Combo1->set_text(s);
    const bool another_system = s != current_system_;

    Data1.set_record_source(jet::Source::table("T1").where("SYSTEM", s));
    Data1.refresh();
    cursors_.select_system(s);
    current_system_ = s;

    jet::Recordset& systems = Data16.recordset();
    systems.find_first(jet::eq("SYSTEM", s));

    // The choice is remembered in the project, when it can be written.
    if (!cursors_.db->read_only()) {
        jet::Recordset& project = Data0.recordset();
        project.move_first();
        project.edit();
        project.set("CURRENT_SYSTEM", s);
        project.update();
    }

    auto& hooks = shell_hooks();
    call_hook(hooks.SHOW_DIAGRAM_WINDOW);
    call_hook(hooks.EDIT_NR_SET_VISIBLE, false);
    call_hook(hooks.SHOW_DIAGRAM_HINT);

    jet::Recordset& nodes = Data51.recordset();
    if (nodes.record_count() == 0) {
        call_hook(hooks.EDIT_NR_CLEAR_NODE_DISPLAY);
        call_hook(hooks.EDIT_NR_CLEAR_REACH_DISPLAY);
    } else {
        nodes.move_first();
        call_hook(hooks.EDIT_NR_DISPLAY_NODE_RECORD);
        const std::string node = vb::Trim(nodes.field("NAME").to_string());
        if (Data52.recordset().find_first(jet::eq("NODE1", node))) call_hook(hooks.EDIT_NR_DISPLAY_REACH_RECORD);
        else call_hook(hooks.EDIT_NR_CLEAR_REACH_DISPLAY);
    }
    if (!systems.find_first(jet::eq("SYSTEM", s)) || systems.field("OUT_NODE").to_string().empty())
        call_hook(hooks.EDIT_NR_CLEAR_OUTFALL_DISPLAY);
    else
        call_hook(hooks.EDIT_NR_DISPLAY_OUTFALL_RECORD);

    Command1_Click(1);

    call_hook(hooks.EDIT_NR_SET_VISIBLE, false);
    call_hook(hooks.SHOW_DIAGRAM_HINT);
    // The computation windows let go of the previous system's results.
    if (another_system)
        for (const auto& told : hooks.system_changed) told(s);
}

void MDIForm1::settle_selector_text() {
    const std::string typed = vb::Trim(Combo1->text());
    if (typed == current_system_) return;
    const int listed = Combo1->findText(QString::fromStdString(typed), Qt::MatchFixedString);
    if (!typed.empty() && listed >= 0) {
        Combo1->set_list_index(listed);
        return;
    }
    forms::Beep();
    Combo1->set_text(current_system_);
}

bool MDIForm1::check_selector() {
    const std::string typed = vb::Trim(Combo1->text());
    if (typed == current_system_) return true;
    forms::Beep();
    std::string text;
    if (current_system_.empty())
        text = "No system has been chosen yet. Choose the active system from the system list.";
    else
        text = "The system selector shows '" + typed + "', but the current system is '" + current_system_ +
               "'.\rChoose the system from the system list to make it the current system.";
    forms::MsgBox(text);
    return false;
}

std::optional<std::string> MDIForm1::checked_system() {
    if (!check_selector()) return std::nullopt;
    return current_system_;
}

bool MDIForm1::guard_computation_command() {
    COUNT_COMMAND();
    const std::string text = Combo1->text();
    if (text.empty()) {
        forms::Beep();
        forms::MsgBox("Select the active system or add a new system.\nUse EDIT | STORM SEWER SYSTEM ADD/DELETE to add system.");
        return false;
    }
    if (vb::Trim(text) == "<drains>") {
        forms::Beep();
        forms::MsgBox("This rountine can not be performed for systems '<drains>'.");
        return false;
    }
    if (!check_selector()) return false;
    EDIT_NR_UPDATE_PENDING_RECORDS();
    return true;
}

void MDIForm1::run_guarded_command(const std::function<void()>& show, bool loaded) {
    if (!guard_computation_command()) return;
    if (!show) return;
    if (!loaded) forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    show();
}

void MDIForm1::Compute_reports_2_Click() { run_guarded_command(shell_hooks().show_PIPESIZ2, PIPESIZ2_LOADED); }
void MDIForm1::Compute_reports_3_Click() { run_guarded_command(shell_hooks().show_CALCFL, CALCFL_LOADED); }
void MDIForm1::Compute_reports_4_Click() { run_guarded_command(shell_hooks().show_CALCHYD2, CALCHYD2_LOADED); }

}  // namespace pz
