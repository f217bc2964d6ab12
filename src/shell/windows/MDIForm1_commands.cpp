// The main window's menu and tool bar commands: the windows they open, the redraw, zoom and
// diagram print, the diagnosis toggle, Special Table Edit and Exit.
#include "shell/windows/MDIForm1.h"

#include "database/engine/globals.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/single_instance.h"
#include "platform/vb/format.h"
#include "shell/windows/ABOUT.h"
#include "shell/windows/LICAGREE.h"
#include "shell/windows/SETUPFIL.h"
#include "shell/windows/TECHSUPP.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"
#include "shell/windows/versions.h"

namespace pz {

void MDIForm1::New_Project_Pulldown_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_ADDNEWF);
}

void MDIForm1::Rebuild_Project_Pulldown_Click() { call_hook(shell_hooks().show_REBUILD); }

void MDIForm1::SetupFiles_Click() { forms::show_modal<SETUPFIL>(); }

void MDIForm1::file_Click(int k) {
    if (recent_caption(k).size() > 2) FILE_OPEN_Click(k);
}

void MDIForm1::importss_Click() { call_hook(shell_hooks().show_IPORTGPK); }

bool MDIForm1::write_back_pending_edits() {
    try {
        EDIT_NR_UPDATE_PENDING_RECORDS();
        return true;
    } catch (const std::exception& e) {
        if (cursors_.db) {
            while (cursors_.db->in_transaction()) cursors_.db->rollback();
        }
        forms::Beep();
        std::string text = std::string("The changes in the node and reach editor could not be saved:") + "\r\r" +
                           e.what() + "\r\r" + "End the program without them?";
        return forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Exclamation, "WARNING", 2) ==
               forms::Answer::Yes;
    }
}

void MDIForm1::Exit_program_Click() {
    // The editor's pending edits are not yet in the database: write them back before ending.
    if (!write_back_pending_edits()) return;
    ending_ = true;
    call_hook(shell_hooks().end_program);
}

void MDIForm1::Project_Pulldown_Click() { call_hook(shell_hooks().show_SETUP); }

void MDIForm1::SS_ADD_Click() { call_hook(shell_hooks().show_SYSEDIT3); }

void MDIForm1::SS_Outfall_Click() { call_hook(shell_hooks().show_SYSEDIT2); }

void MDIForm1::divide_combine_Click() {
    // Whatever happened in the window, the system change brings the diagram and the editor back.
    // An error is not swallowed: it reaches the event's error trap.
    call_hook(shell_hooks().show_DIVSYS);
    Combo1_Click();
}

void MDIForm1::renum_pd_Click() {
    // Any failure of the window or of the system change after it ends the command quietly.
    try {
        call_hook(shell_hooks().show_RENUM);
        Combo1_Click();
    } catch (...) {
    }
    forms::set_mouse_pointer(forms::MousePointer::Default);
}

void MDIForm1::Structure_pulldown_Click() { call_hook(shell_hooks().show_DEFSTRZQ); }
void MDIForm1::Pipe_pulldown_Click() { call_hook(shell_hooks().show_defpipe); }
void MDIForm1::pipeclass_Click() { call_hook(shell_hooks().show_CLASSDEF); }
void MDIForm1::IDF_COEFF_Click() { call_hook(shell_hooks().show_IDF); }
void MDIForm1::TIME_INTENSITY_Click() { call_hook(shell_hooks().show_TIMEINT); }
void MDIForm1::porder_Click() { call_hook(shell_hooks().show_HYDTABLE); }
void MDIForm1::Verify_node_and_reach_Click() { call_hook(shell_hooks().show_V_RESULT); }
void MDIForm1::dr_str_table_Click() { call_hook(shell_hooks().show_DSXPORT); }

void MDIForm1::cost_analysis_Click() {
    EDIT_NR_UPDATE_PENDING_RECORDS();
    call_hook(shell_hooks().show_CALCCOST);
}

void MDIForm1::licagreex_Click() { forms::show_modal<LICAGREE>(); }
void MDIForm1::techsuppq_Click() { forms::show_modal<TECHSUPP>(); }
void MDIForm1::versionss_Click() { forms::show_modal<versions>(); }
void MDIForm1::aboutpymo_Click() { forms::show_modal<ABOUT>(); }

void MDIForm1::tableedit_Click() {
    const std::string text =
        "The 'Special Table Edit' screen is used to fix internal database problems and should\r"
        "be used only with instruction from Pymo tech support. (555) 010-7720\r\r"
        "Do you want to continue?";
    if (forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Exclamation, "Special Table Edit", 2) ==
        forms::Answer::Yes)
        call_hook(shell_hooks().show_tablefrm);
}

void MDIForm1::diagwin_Click() { call_hook(shell_hooks().TOGGLE_DIAGNOSIS_LOG); }

void MDIForm1::Command1_Click(int Index) {
    COUNT_COMMAND();
    EDIT_NR_UPDATE_PENDING_RECORDS();
    // A diagram window the user closed comes back with the redraw, and with it its overview and
    // tools palette.
    auto& hooks = shell_hooks();
    if (project_open_ && hooks.DIAGRAM_WINDOW) {
        const QWidget* diagram = hooks.DIAGRAM_WINDOW();
        if (diagram == nullptr || !diagram->isVisible()) call_hook(hooks.SHOW_DIAGRAM_WINDOW);
    }
    call_hook(hooks.DRAW_DIAGRAM, Index != 0);
}

void MDIForm1::Command3_Click(int Index) {
    COUNT_COMMAND();
    EDIT_NR_UPDATE_PENDING_RECORDS();
    if (Index == 0) Compute_reports_2_Click();
    else Compute_reports_4_Click();
}

void MDIForm1::Command4_Click() { Compute_reports_3_Click(); }

void MDIForm1::Command5_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_DISPOPTS);
    Command1_Click(0);
}

void MDIForm1::Command6_Click(int Index) {
    if (Index == 0) call_hook(shell_hooks().ZOOM_DIAGRAM, 1, 25.0);
    else call_hook(shell_hooks().ZOOM_DIAGRAM, 2, 33.0);
}

std::string MDIForm1::direct_print_header(const std::tm& today) const {
    return CURRENT_DATABASE + " {" + current_system_ + "}    " + vb::Format(today, "mmm d, yyyy");
}

void MDIForm1::Command7_Click(int Index) {
    COUNT_COMMAND();
    if (Index == 0) call_hook(shell_hooks().PRINT_DIAGRAM);
    else call_hook(shell_hooks().PRINT_DIAGRAM_EX, direct_print_header(vb::Now()), true);
}

void MDIForm1::Command8_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_SETUP);
}

void MDIForm1::Command9_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_SYSEDIT3);
}

void MDIForm1::Command10_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_DEFSTRZQ);
}

void MDIForm1::Command11_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_defpipe);
}

void MDIForm1::Command12_Click() { call_hook(shell_hooks().show_CLASSDEF); }

void MDIForm1::Command13_Click() {
    COUNT_COMMAND();
    call_hook(shell_hooks().show_CALCCOST);
}

}  // namespace pz
