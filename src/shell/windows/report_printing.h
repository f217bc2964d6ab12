// Report printing from the main window: the template path, the main window's report control and
// the six report commands of the Compute/Reports menu (node, reach, pipe and structure details, IDF
// and user defined storm data). Each command builds its template path and selection formula, shows
// the Report Data window, then runs the report control with the path it built (an edit made in the
// window does not change these six reports) and reports an engine error through
// CRYSTAL_ERROR_TEXT under the command's title.
#pragma once

#include "platform/report/report_control.h"

#include <string>

namespace pz {

// REPORT_FILE_PATH followed by the template name without its blanks at both ends. Adds no
// separator and checks nothing.
std::string GET_REPORT_FILE_NAME(const std::string& name);

// The main window's report control (CrystalReport1). Its preview windows belong to the main
// window when it is loaded.
report::ReportControl& CrystalReport1();

// The selection formulas of the detail reports; an apostrophe in the name is doubled
// ({NODE.SYSTEM} = 'O''NEIL'), so that the formula selects exactly that system.
std::string node_report_formula(const std::string& system);     // {NODE.SYSTEM} = '<system>'
std::string reach_report_formula(const std::string& system);    // {REACH.SYSTEM} = '<system>'
std::string catalogue_formula(const std::string& table, bool metric);   // {T6.ENG_MET} = 1 or 0

// The six commands (menu items print_structures, print_pipes, print_nodes, print_reaches,
// IDFDATA, userdefs).
void print_structures_Click();
void print_pipes_Click();
void print_nodes_Click();
void print_reaches_Click();
void IDFDATA_Click();
void userdefs_Click();

// Puts the six commands into the main window's hooks.
void register_report_printing();

}  // namespace pz
