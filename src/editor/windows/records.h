// The editor's record procedures: each copies one record between the main window's cursors and the
// controls of EDIT_NR, the displays and clearings from the tables into the window, the write-backs
// from the window into the record. The window is created when it is not loaded yet.
//
// Pending edits: a write-back writes the page to the very record the page shows (found by system and
// name), so an edit never lands in another record, and it writes only the fields whose controls the
// engineer changed since the record was shown, so a value the engineer never saw is never stored
// over what a run or another window wrote. A number box that holds no number is refused with a
// message and keeps its stored value. Each display and clearing first writes back what is pending
// for the record it replaces; a write-back that the database refuses is told once and dropped, and
// the record is shown from the project again.
//
// What is stored is what is shown: whenever NODE, REACH or T16 rows have changed (a run, another
// window, the diagram), the records the editor shows are shown again as they are stored within a
// moment, once no transaction is open and no modal window is up (refresh_editor_if_changed).
#pragma once

#include <string>

namespace pz {

// Node page (tab "Node").
void EDIT_NR_DISPLAY_NODE_RECORD();   // the row on which Data51 stands
void EDIT_NR_CLEAR_NODE_DISPLAY();
void EDIT_NR_ENABLE_NODE_FIELDS(int enable);   // Text1(1)..Text1(13) and Combo1
// The write-backs return true when the page was written (values that are not numbers refused with a
// message), or its record no longer exists (the edit is then dropped with a message). False when
// the database refused the values (refusal_text() says why).
bool EDIT_NR_UPDATE_NODE_RECORD();

// Reach panel.
void EDIT_NR_DISPLAY_REACH_RECORD();   // the row on which Data52 stands
void EDIT_NR_CLEAR_REACH_DISPLAY();
bool EDIT_NR_UPDATE_REACH_RECORD();

// Outfall/System page.
void EDIT_NR_DISPLAY_OUTFALL_RECORD();   // the row on which Data16 stands
void EDIT_NR_CLEAR_OUTFALL_DISPLAY();
bool EDIT_NR_UPDATE_OUTFALL_RECORD();

// The save point: node, reach and outfall, each only when its flag is set; a flag is cleared after
// its write-back. With log_lines the "ClickEntityEx: ...-switch" lines frame each step (every save
// point but the reach click writes them). A refused write-back is told once and its record shown
// again as stored; the steps after it run. The shell's EDIT_NR_UPDATE_PENDING_RECORDS
// (shell/hooks.h) runs it.
void save_pending_edits(bool log_lines = true);

// The records the editor shows, shown again as stored (a record gone is cleared from its page).
void refresh_editor();
// The same, when NODE, REACH or T16 changed since the editor last looked and no transaction is
// open.
void refresh_editor_if_changed();
// Starts the timer that asks refresh_editor_if_changed every 150 ms (once; later calls do nothing).
void watch_project_changes();

// Why the last write-back was refused.
const std::string& refusal_text();

// Refills the catalogue lists of an opened project: the structures of the project's units in Combo1
// and Combo10, the pipes of Data7 in Combo2, the zones of T2 in Combo11(0).
void load_editor_catalogue_lists();

}  // namespace pz
