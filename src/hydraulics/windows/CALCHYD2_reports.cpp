// The hydraulics window's print commands: Storm Tabs (the storm tabulation report of the current
// system's T60 rows, through the report engine) and Print (the Messages list on the printer between
// the page header and footer, 69 lines a page).
#include "hydraulics/windows/CALCHYD2.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/intensity.h"
#include "shell/windows/listing_print.h"
#include "hydraulics/windows/storm_tab_report.h"
#include "platform/printer/printer.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/REPDATA.h"

#include <QListWidget>
#include <QRadioButton>

namespace pz {

void CALCHYD2::Command3D3_Click() {
    MDIForm1& main = MDIForm1::instance();
    const auto chosen = main.checked_system();
    if (!chosen) return;
    const std::string system = *chosen;
    const std::string formula = storm_tab_formula(system);
    // 2. The results cursor is refreshed and the systems cursor stands on the system's row.
    if (main.DATA60.bound()) main.DATA60.refresh();
    SheetStorm storm;
    storm.method = CURRENT_INTENSITY_METHOD;
    if (main.Data16.bound()) {
        jet::Recordset& row = main.Data16.recordset();
        if (row.find_first(jet::eq("SYSTEM", system))) {
            storm.method = field_reads::as_integer(row, "INTENSITY_METHOD").value_or(storm.method);
            storm.zone = field_reads::as_integer(row, "ZONE").value_or(0);
            storm.frequency_years = field_reads::as_integer(row, "FREQ").value_or(0);
            storm.table_location = field_reads::as_text(row, "LOCATION").value_or("");
            storm.table_frequency = field_reads::as_text(row, "FREQUENCY").value_or("");
            if (const auto tw = field_reads::as_single(row, "OUT_TW"))
                storm.tailwater_ft = METRIC_UNITS ? *tw * 3.2808 : static_cast<double>(*tw);
        }
    }
    // 4-5. The template, confirmed (or changed) in the report data window.
    const std::string proposed = REPORT_FILE_PATH + storm_tab_template(Option3D6[0]->isChecked(), CURRENT_INTENSITY_METHOD);
    REPDATA& data = REPDATA::instance();
    data.Text1[0]->set_text(proposed);
    data.Text1[1]->set_text(CURRENT_DATABASE);
    data.Text1[2]->set_text(CURRENT_DATABASE);
    data.Text1[3]->set_text(formula);
    // Closed without "Continue...": the report is cancelled, so that a template confirmed for
    // another report never runs here.
    if (!REPDATA::show_and_wait()) return;
    // 6-8.
    CrystalReport1.set_parent_window(&main);
    CrystalReport1.ReportFileName = REPORT_FILE_OVERRIDE;
    CrystalReport1.DataFiles[0] = CURRENT_DATABASE;
    CrystalReport1.DataFiles[1] = CURRENT_DATABASE;
    CrystalReport1.SortFields[0] = "";
    CrystalReport1.SelectionFormula = formula;
    CrystalReport1.HeadingNotes = storm_tab_notes(system, storm, !Option3D6[0]->isChecked());
    try {
        CrystalReport1.Action = 1;
    } catch (const report::ReportError& e) {
        report::CRYSTAL_ERROR_TEXT(e.number(), "Hydraulic Calculations");
    }
}

void CALCHYD2::Command3D4_Click() {
    const std::string title = "HYDRAULIC CALCULATIONS MESSAGES - " + MDIForm1::instance().current_system();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(List2->count()));
    for (int i = 0; i < List2->count(); ++i) lines.push_back(List2->item(i)->text().toStdString());
    print_listing(prn::printer(), title, lines, 69, std::string(10, ' '), [this](int i) { List2->setCurrentRow(i); });
}

}  // namespace pz
