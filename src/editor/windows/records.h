// The editor's record procedures: each copies one record between the main window's cursors and the
// controls of EDIT_NR, the displays and clearings from the tables into the window, the write-backs
// from the window into the record. The window is created when it is not loaded yet.
//
// Pending edits: a write-back writes the page to the very record the page shows (found by system and
// name), so an edit never lands in another record. Each display and clearing first writes back what
// is pending for the record it replaces; a write-back that the database refuses raises
// WriteBackRefused and leaves its flag set and its record on show.
#pragma once

#include <stdexcept>
#include <string>

namespace pz {

// A pending edit that could not be written: the text says which record and why, in the program's
// own words, to be shown once by whoever stops on it.
class WriteBackRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Node page (tab "Node").
void EDIT_NR_DISPLAY_NODE_RECORD();   // the row on which Data51 stands
void EDIT_NR_CLEAR_NODE_DISPLAY();
void EDIT_NR_ENABLE_NODE_FIELDS(int enable);   // Text1(1)..Text1(13) and Combo1
// The write-backs return true when nothing is left pending: the page was written, or its record
// no longer exists (the edit is then dropped with a message). False when the database refused the
// values (refusal_text() says why); the flag then stays set.
bool EDIT_NR_UPDATE_NODE_RECORD();

// Reach panel.
void EDIT_NR_DISPLAY_REACH_RECORD();   // the row on which Data52 stands
void EDIT_NR_CLEAR_REACH_DISPLAY();
bool EDIT_NR_UPDATE_REACH_RECORD();

// Outfall/System page.
void EDIT_NR_DISPLAY_OUTFALL_RECORD();   // the row on which Data16 stands
void EDIT_NR_CLEAR_OUTFALL_DISPLAY();
bool EDIT_NR_UPDATE_OUTFALL_RECORD();

// The save point: node, reach and outfall, each only when its flag is set; a flag is cleared once
// its record is written. With log_lines the "ClickEntityEx: ...-switch" lines frame each step (every
// save point but the reach click writes them). A refused write-back raises WriteBackRefused and the
// steps after it do not run. The shell's EDIT_NR_UPDATE_PENDING_RECORDS (shell/hooks.h) runs it.
void save_pending_edits(bool log_lines = true);

// Why the last write-back was refused.
const std::string& refusal_text();

// Refills the catalogue lists of an opened project: the structures of the project's units in Combo1
// and Combo10, the pipes of Data7 in Combo2, the zones of T2 in Combo11(0).
void load_editor_catalogue_lists();

}  // namespace pz
