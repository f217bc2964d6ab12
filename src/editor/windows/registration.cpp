#include "editor/windows/registration.h"

#include "editor/windows/EDIT_NR.h"
#include "editor/windows/catalogue_lists.h"
#include "editor/windows/records.h"
#include "shell/windows/hooks.h"

namespace pz {

void load_editor_catalogue_lists() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::fill_structure_lists(w, true);
    editor::fill_pipe_list(w, true);
    editor::fill_zone_list(w, true);
}

void register_editor() {
    ShellHooks& h = shell_hooks();
    h.EDIT_NR_UPDATE_PENDING_RECORDS = [] { save_pending_edits(true); };
    h.EDIT_NR_DISPLAY_NODE_RECORD = [] { EDIT_NR_DISPLAY_NODE_RECORD(); };
    h.EDIT_NR_DISPLAY_REACH_RECORD = [] { EDIT_NR_DISPLAY_REACH_RECORD(); };
    h.EDIT_NR_DISPLAY_OUTFALL_RECORD = [] { EDIT_NR_DISPLAY_OUTFALL_RECORD(); };
    h.EDIT_NR_CLEAR_NODE_DISPLAY = [] { EDIT_NR_CLEAR_NODE_DISPLAY(); };
    h.EDIT_NR_CLEAR_REACH_DISPLAY = [] { EDIT_NR_CLEAR_REACH_DISPLAY(); };
    h.EDIT_NR_CLEAR_OUTFALL_DISPLAY = [] { EDIT_NR_CLEAR_OUTFALL_DISPLAY(); };
    h.EDIT_NR_SET_VISIBLE = [](bool visible) { EDIT_NR::set_visible(visible); };
    watch_project_changes();
    // Other subsystems refill their own lists at the same moment: run theirs, then the editor's.
    auto before = h.LOAD_CATALOGUE_NAME_LISTS;
    h.LOAD_CATALOGUE_NAME_LISTS = [before] {
        if (before) before();
        load_editor_catalogue_lists();
    };
}

}  // namespace pz
