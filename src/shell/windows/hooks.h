// What the main window uses of the subsystems built after it: their windows, the diagram's drawing
// and the node and reach editor's record procedures. Each subsystem fills its hooks when the program
// starts (app/main.cpp calls its registration). A command whose hook is empty stays disabled in its
// menu and tool bar; a service hook that is empty does nothing.
#pragma once

#include <functional>
#include <utility>
#include <string>
#include <vector>

class QWidget;

namespace pz {

struct ShellHooks {
    // Node and reach editor.
    std::function<void()> EDIT_NR_UPDATE_PENDING_RECORDS;   // write back the flagged records
    std::function<void()> EDIT_NR_DISPLAY_NODE_RECORD;      // node fields from Data51's current record
    std::function<void()> EDIT_NR_DISPLAY_REACH_RECORD;     // reach fields from Data52's current record
    std::function<void()> EDIT_NR_DISPLAY_OUTFALL_RECORD;   // outfall fields from Data16's current record
    std::function<void()> EDIT_NR_CLEAR_NODE_DISPLAY;
    std::function<void()> EDIT_NR_CLEAR_REACH_DISPLAY;
    std::function<void()> EDIT_NR_CLEAR_OUTFALL_DISPLAY;
    std::function<void(bool visible)> EDIT_NR_SET_VISIBLE;  // show or hide the editor
    std::function<void()> LOAD_CATALOGUE_NAME_LISTS;        // the editor's structure and pipe lists

    // Network diagram.
    std::function<void(bool fit)> DRAW_DIAGRAM;             // redraw the current system, fitted or not
    std::function<void()> SHOW_DIAGRAM_WINDOW;              // make Diagi visible, loading it when needed
    std::function<void()> SHOW_DIAGRAM_HINT;                // Diagi.Text1 visible and in front
    std::function<QWidget*()> DIAGRAM_WINDOW;               // Diagi when loaded, else nullptr
    std::function<void(int mode, double value)> ZOOM_DIAGRAM;
    std::function<void()> PRINT_DIAGRAM;                    // print with the control's dialog
    std::function<void(const std::string& header, bool footer)> PRINT_DIAGRAM_EX;   // direct to printer
    std::function<void()> TOGGLE_DIAGNOSIS_LOG;             // Diagi.List2 and its four buttons

    // Windows opened from the menus and tool bar (modal unless noted).
    std::function<void()> show_ADDNEWF;    // new project
    std::function<void()> show_REBUILD;    // project rebuild
    std::function<void()> show_SETUP;      // project setup
    std::function<void()> show_IPORTGPK;   // import wizard
    std::function<void()> show_DSXPORT;    // structure data export
    std::function<void()> show_SYSEDIT3;   // systems add/delete/rename
    std::function<void()> show_SYSEDIT2;   // system outfall and header details, modeless
    std::function<void()> show_DIVSYS;     // divide and combine systems
    std::function<void()> show_RENUM;      // renumbering
    std::function<void()> show_DEFSTRZQ;   // structure definitions
    std::function<void()> show_defpipe;    // pipe definitions
    std::function<void()> show_CLASSDEF;   // diagram object classes
    std::function<void()> show_DISPOPTS;   // label display options
    std::function<void()> show_IDF;        // IDF coefficients
    std::function<void()> show_TIMEINT;    // user time-intensity tables
    std::function<void()> show_tablefrm;   // raw table editor
    std::function<void()> show_HYDTABLE;   // storm tab print order
    std::function<void()> show_PIPESIZ2;   // pipe sizing, modeless
    std::function<void()> show_CALCFL;     // flow lines, modeless
    std::function<void()> show_CALCHYD2;   // hydraulics, modeless
    std::function<void()> show_CALCCOST;   // cost, modeless
    std::function<void()> show_V_RESULT;   // verification result list, modeless

    // Report commands of the Compute/Reports menu.
    std::function<void()> print_structures;
    std::function<void()> print_pipes;
    std::function<void()> print_nodes;
    std::function<void()> print_reaches;
    std::function<void()> IDFDATA;
    std::function<void()> userdefs;

    // Told after another project has opened, and after another system became the current one: each
    // computation window closes, or clears the results it shows of the previous project or system.
    std::vector<std::function<void()>> project_opened;
    std::vector<std::function<void(const std::string& system)>> system_changed;
    // Ends the program (Exit); the default quits the application's event loop.
    std::function<void()> end_program;
};

ShellHooks& shell_hooks();
// Empties every hook and restores the default end_program. For tests.
void reset_shell_hooks();

// EDIT_NR_UPDATE_PENDING_RECORDS through its hook (nothing while no editor is registered).
void EDIT_NR_UPDATE_PENDING_RECORDS();

// Calls a hook when it is set.
template <class F, class... Args>
void call_hook(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace pz
