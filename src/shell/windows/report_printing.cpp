#include "shell/windows/report_printing.h"

#include "database/engine/globals.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"
#include "platform/report/selection_formula.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/REPDATA.h"
#include "shell/windows/hooks.h"

#include <optional>

namespace pz {

namespace {

// What one command sets: its template, formula, sort field and title.
struct MainReport {
    const char* template_name;
    std::string formula;        // empty: none
    std::string sort_field;     // the detail reports set element 0, empty or "+{T7.GROUPP}"
    bool storm_data = false;    // the storm data reports clear data file 1 and set no sort or formula
    const char* title;
};

// The system the node and reach reports select: the current system, after the selector's text
// has been checked against it (a typed name that was never chosen is refused with a message).
// Empty without a main window.
std::optional<std::string> report_system() {
    if (!MDIForm1::loaded()) return std::string();
    return MDIForm1::instance().checked_system();
}

void run_main_report(const MainReport& r) {
    const std::string path = GET_REPORT_FILE_NAME(r.template_name);

    REPDATA& data = REPDATA::instance();
    data.Text1[0]->set_text(path);
    data.Text1[1]->set_text(CURRENT_DATABASE);
    data.Text1[2]->set_text(r.storm_data ? "" : "n/a");
    data.Text1[3]->set_text(r.formula);
    REPDATA::show_and_wait();   // closing it without "Continue..." is no cancel here

    report::ReportControl& control = CrystalReport1();
    control.ReportFileName = path;
    control.DataFiles[0] = CURRENT_DATABASE;
    if (r.storm_data) {
        control.DataFiles[1] = "";
    } else {
        control.SortFields[0] = r.sort_field;
        control.SelectionFormula = r.formula;
    }
    control.WindowTitle = r.title;
    try {
        control.Action = 1;
    } catch (const report::ReportError& e) {
        report::CRYSTAL_ERROR_TEXT(e.number(), r.title);
    }
}

}  // namespace

std::string GET_REPORT_FILE_NAME(const std::string& name) { return REPORT_FILE_PATH + vb::Trim(name); }

report::ReportControl& CrystalReport1() {
    static report::ReportControl control;
    control.set_parent_window(MDIForm1::loaded() ? &MDIForm1::instance() : nullptr);
    return control;
}

// The report control's selection formula is text by definition; the engine parses it into a
// condition with bound values, so the name never reaches SQL. The name's apostrophes are doubled,
// so that the formula selects exactly that system.
std::string node_report_formula(const std::string& system) {
    return "{NODE.SYSTEM} = " + report::text_constant(system);
}
std::string reach_report_formula(const std::string& system) {
    return "{REACH.SYSTEM} = " + report::text_constant(system);
}
std::string catalogue_formula(const std::string& table, bool metric) {
    return "{" + table + ".ENG_MET} = " + (metric ? "1" : "0");
}

void print_structures_Click() {
    run_main_report({"STRUCTS.RPT", catalogue_formula("T6", METRIC_UNITS), "", false, "Structure Details"});
}

void print_pipes_Click() {
    run_main_report({"PIPES.RPT", catalogue_formula("T7", METRIC_UNITS), "+{T7.GROUPP}", false, "Pipe Details"});
}

void print_nodes_Click() {
    const auto system = report_system();
    if (!system) return;
    run_main_report({"NODES.RPT", node_report_formula(*system), "", false, "Node Details"});
}

void print_reaches_Click() {
    const auto system = report_system();
    if (!system) return;
    run_main_report({"REACHES.RPT", reach_report_formula(*system), "", false, "Reach Details"});
}

void IDFDATA_Click() { run_main_report({"IDF.RPT", "", "", true, "IDF Table"}); }

void userdefs_Click() { run_main_report({"TIME_INT.RPT", "", "", true, "Time-Intensity Table"}); }

void register_report_printing() {
    ShellHooks& h = shell_hooks();
    h.print_structures = print_structures_Click;
    h.print_pipes = print_pipes_Click;
    h.print_nodes = print_nodes_Click;
    h.print_reaches = print_reaches_Click;
    h.IDFDATA = IDFDATA_Click;
    h.userdefs = userdefs_Click;
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
