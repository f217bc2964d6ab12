#include "systems/windows/TIMEINT.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/bound_grid.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"
#include "platform/vb/text.h"
#include "shell/windows/REPDATA.h"
#include "systems/windows/TIMEADD.h"
#include "systems/windows/window_support.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace pz {

namespace {

jet::Source all_tables() { return jet::Source::table("T85").order_by({"LOCATION", "FREQUENCY", "TIME"}); }

constexpr int LOCATION_COLUMN = 2;
constexpr int FREQUENCY_COLUMN = 3;

}  // namespace

TIMEINT::TIMEINT() {
    setObjectName("TIMEINT");
    setWindowTitle("TIME-INTENSITY EDIT");
    setModal(true);
    forms::apply_layout_font(*this);
    Panel3D3 = button_bar(*this, 4065, {{&Command3D7, "Add"}, {&Command3D10, "Delete"}, {&SSCommand1, "Print"}, {&Command3D9, "Close"}},
                          120, 960, 855, 45, 300);
    Label1.add(0, new QLabel("Location", this));
    forms::set_twips_geometry(*Label1[0], 240, 660, 1200, 195);
    Combo1 = new forms::ComboBox(this, false);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 180, 855, 3720, 315);
    Label1.add(1, new QLabel("Frequency", this));
    forms::set_twips_geometry(*Label1[1], 240, 1320, 1200, 195);
    Combo2 = new forms::ComboBox(this, false);
    Combo2->setObjectName("Combo2");
    forms::set_twips_geometry(*Combo2, 180, 1515, 3720, 315);
    TDBGrid1_Caption = new QLabel("Time - Intensity Table", this);
    TDBGrid1_Caption->setAlignment(Qt::AlignCenter);
    forms::set_twips_geometry(*TDBGrid1_Caption, 180, 1905, 3735, 195);
    TDBGrid1 = new grid::BoundGrid(this);
    TDBGrid1->set_columns({{"Time (minutes)", "TIME", false, "Standard"},
                           {"Intensity (in/hr)", "INTENSITY", false, "Standard"},
                           {"Location", "LOCATION"},
                           {"Frequency", "FREQUENCY"}});
    TDBGrid1->set_AllowUpdate(true);
    TDBGrid1->set_AllowAddNew(true);
    TDBGrid1->set_AllowDelete(true);
    TDBGrid1->set_RecordSelectors(true);
    TDBGrid1->set_AllowColMove(false);
    TDBGrid1->BeforeUpdate = [this](bool& cancel) { TDBGrid1_BeforeUpdate(cancel); };
    forms::set_twips_geometry(*TDBGrid1, 180, 2100, 3735, 3195);
    Command1 = new QPushButton("Refresh", this);
    forms::set_twips_geometry(*Command1, 2940, 5460, 975, 315);

    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { Combo1_Click(); });
    forms::on(Combo2, &forms::ComboBox::Click, this, [this] { Combo2_Click(); });
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command3D7, &QPushButton::clicked, this, [this] { Command3D7_Click(); });
    forms::on(Command3D10, &QPushButton::clicked, this, [this] { Command3D10_Click(); });
    forms::on(Command3D9, &QPushButton::clicked, this, [this] { Command3D9_Click(); });
    forms::on(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    CrystalReport1.set_parent_window(this);
    forms::run_event([this] { Form_Load(); });
}

TIMEINT::~TIMEINT() { TDBGrid1->set_data_source(nullptr); }

void TIMEINT::done(int result) {
    // A row still being entered is written (or refused with its message) before the window goes.
    forms::run_event([this] { TDBGrid1->commit(); });
    QDialog::done(result);
}

void TIMEINT::Form_Load() {
    set_outer_twips_size(*this, 4185, 6285);
    const std::string path = vb::RTrim(CURRENT_DATABASE);
    if (!path.empty()) {
        db_ = project_database(path);
        Data85.set_database(db_);
        Data85.set_record_source(jet::Source::table("T85"));
        Data85.refresh();
        TDBGrid1->set_data_source(&Data85);
    }
    forms::centre_in_view(*this);
    forms::set_mouse_pointer(forms::MousePointer::Default);
    Combo1->clear_list();
    Combo2->clear_list();
    if (!Data85.bound() || Data85.recordset().record_count() == 0) {
        present(false);
        return;
    }
    show_source(all_tables());
    ADD_DATA();
    present(true);
}

// The two presentations: tables present (every control shown and enabled), or none (Delete,
// Refresh and the grid hidden, the lists disabled, their labels greyed).
void TIMEINT::present(bool tables) {
    tables_present_ = tables;
    Command3D10->setVisible(tables);
    Command1->setVisible(tables);
    TDBGrid1->setVisible(tables);
    TDBGrid1_Caption->setVisible(tables);
    Combo1->setEnabled(tables);
    Combo2->setEnabled(tables);
    const QString colour = tables ? QString() : QStringLiteral("color: palette(mid);");
    Label1[0]->setStyleSheet(colour);
    Label1[1]->setStyleSheet(colour);
}

void TIMEINT::show_source(jet::Source source) {
    if (!Data85.bound()) return;
    TDBGrid1->commit();
    Data85.set_record_source(std::move(source));
    TDBGrid1->refresh_source();
}

void TIMEINT::ADD_DATA() {
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    show_source(all_tables());
    Combo1->clear_list();
    Combo2->clear_list();
    if (Data85.bound() && Data85.recordset().record_count() > 0) {
        std::string last_location, last_frequency;
        for (jet::Recordset& rs = Data85.recordset(); !rs.eof(); rs.move_next()) {
            const std::string location = vb::Trim(rs.field("LOCATION").to_string());
            if (location != last_location) {
                Combo1->add_item(location);
                last_location = location;
            }
            if (Combo1->list_count() != 1) continue;
            const std::string frequency = vb::Trim(rs.field("FREQUENCY").to_string());
            if (frequency != last_frequency) {
                Combo2->add_item(frequency);
                last_frequency = frequency;
            }
        }
        if (Combo1->list_count() > 0) Combo1->set_list_index(0);
        if (Combo2->list_count() > 0) Combo2->set_list_index(0);
    }
    forms::set_mouse_pointer(forms::MousePointer::Default);
}

void TIMEINT::show_data(const std::string& location, const std::string& frequency) {
    const std::string l = vb::Trim(location);
    if (!frequency.empty()) {
        show_source(jet::Source::table("T85").where("LOCATION", l).where("FREQUENCY", vb::Trim(frequency)).order_by(
            {"LOCATION", "FREQUENCY", "TIME"}));
        return;
    }
    show_source(jet::Source::table("T85").where("LOCATION", l).order_by({"LOCATION", "FREQUENCY", "TIME"}));
    Combo2->clear_list();
    if (!Data85.bound()) return;
    std::string last;
    for (jet::Recordset& rs = Data85.recordset(); !rs.eof(); rs.move_next()) {
        const std::string f = vb::Trim(rs.field("FREQUENCY").to_string());
        if (f != last) {
            Combo2->add_item(f);
            last = f;
        }
    }
    if (Combo2->list_count() > 0) Combo2->set_list_index(0);
}

void TIMEINT::Combo1_Click() { show_data(vb::Trim(Combo1->text()), ""); }
void TIMEINT::Combo2_Click() { show_data(vb::Trim(Combo1->text()), vb::Trim(Combo2->text())); }

void TIMEINT::Command1_Click() {
    if (!Data85.bound()) return;
    TDBGrid1->refresh_source();
}

void TIMEINT::Command3D7_Click() {
    forms::services().dialogs().run(TIMEADD::instance());
    TIMEADD::unload();
    ADD_DATA();
    if (Data85.bound() && Data85.recordset().record_count() > 0) present(true);
}

void TIMEINT::Command3D10_Click() {
    const std::string location = vb::Trim(Combo1->text());
    const std::string frequency = vb::Trim(Combo2->text());
    const std::string ask = "Delete Location '" + location + "' Frequency '" + frequency + "'";
    if (forms::MsgBox(ask, forms::Buttons::YesNo, forms::Icon::Question, "DELETE TIME-INTENSITY TABLE", 2) !=
        forms::Answer::Yes)
        return;
    if (db_ == nullptr) return;
    TDBGrid1->cancel_edits();
    db_->delete_where("T85", jet::eq("LOCATION", location) && jet::eq("FREQUENCY", frequency));
    ADD_DATA();
}

void TIMEINT::Command3D9_Click() { accept(); }

void TIMEINT::TDBGrid1_BeforeUpdate(bool& cancel) {
    const std::string location = vb::Trim(Combo1->text());
    const std::string frequency = vb::Trim(Combo2->text());
    if (location.empty() || frequency.empty()) {
        // No table is chosen (the last one was deleted): a row would belong to no table.
        cancel = true;
        forms::Beep();
        forms::MsgBox("Create a table with Add first: the row belongs to no location and frequency.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, "MISSING DATA");
        return;
    }
    const int row = TDBGrid1->current_row();
    TDBGrid1->set_text(row, LOCATION_COLUMN, location);
    TDBGrid1->set_text(row, FREQUENCY_COLUMN, frequency);
}

void TIMEINT::SSCommand1_Click() {
    REPDATA& data = REPDATA::instance();
    data.Text1[0]->set_text(REPORT_FILE_PATH + "TIME_INT.RPT");
    data.Text1[1]->set_text(CURRENT_DATABASE);
    data.Text1[2]->set_text("");
    data.Text1[3]->set_text("");
    // Closed without "Continue...": no report, so an earlier report's path is never run.
    if (!REPDATA::show_and_wait()) return;
    CrystalReport1.ReportFileName = REPORT_FILE_OVERRIDE;
    CrystalReport1.DataFiles[0] = CURRENT_DATABASE;
    CrystalReport1.DataFiles[1] = "";
    CrystalReport1.WindowTitle = "Time-Intensity Table";
    try {
        CrystalReport1.Action = 1;
    } catch (const report::ReportError& e) {
        report::CRYSTAL_ERROR_TEXT(e.number(), "Time-Intensity Table");
    }
}

}  // namespace pz
