#include "hydraulics/windows/HYDTABLE.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/bound_grid.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace pz {

HYDTABLE::HYDTABLE() {
    forms::apply_layout_font(*this);
    setObjectName("HYDTABLE");
    setWindowTitle("Storm Tab Print Order");
    setModal(true);
    TDBGrid1 = new grid::BoundGrid(this);
    TDBGrid1->set_columns({{"Sequence", "SEQUENCER"},
                           {"From Node", "FROM", true},
                           {"To Node", "TO", true},
                           {"Station", "STATION", true},
                           {"Offset", "OFFSET", true, "0.00"},
                           {"Structure", "TYPE", true}});
    TDBGrid1->set_AllowUpdate(true);
    TDBGrid1->set_AllowAddNew(false);
    TDBGrid1->set_AllowDelete(false);
    TDBGrid1->set_RecordSelectors(true);
    TDBGrid1->set_AllowColMove(false);
    Label1 = new QLabel("Sort by:", this);
    Command1 = new QPushButton("Sequence", this);
    Command3 = new QPushButton("From Node", this);
    Command2 = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(TDBGrid1);
    all->addLayout(buttons);
    forms::set_twips_size(*this, 7800, 5400);
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    forms::run_event([this] { Form_Load(); });
}

HYDTABLE::~HYDTABLE() {
    // Closing by any means copies the sequences; a destructor must not throw.
    try {
        Form_Unload();
    } catch (const std::exception& e) {
        forms::report_unhandled(e);
    }
    TDBGrid1->set_data_source(nullptr);
}

void HYDTABLE::Form_Load() {
    forms::centre_in_view(*this);
    const std::string path = vb::RTrim(CURRENT_DATABASE);
    if (path.empty()) return;
    auto& main_db = MDIForm1::instance().cursors().db;
    db_ = (main_db != nullptr && main_db->path() == path) ? main_db : jet::Database::open(path);
    DATA60.set_database(db_);
    DATA60.set_record_source(jet::Source::table("T60"));
    DATA60.refresh();
    Data51.set_database(db_);
    TDBGrid1->set_data_source(&DATA60);
    show_rows(true);
}

void HYDTABLE::show_rows(bool by_sequence) {
    if (db_ == nullptr) return;
    TDBGrid1->commit();
    system_ = MDIForm1::instance().current_system();   // the menu command checked the selector
    DATA60.set_record_source(jet::Source::table("T60").where("SYSTEM", system_).order_by({by_sequence ? "SEQUENCER" : "FROM"}));
    TDBGrid1->refresh_source();
}

void HYDTABLE::Command1_Click() { show_rows(true); }
void HYDTABLE::Command3_Click() { show_rows(false); }
void HYDTABLE::Command2_Click() { accept(); }

void HYDTABLE::done(int result) {
    forms::run_event([this] { Form_Unload(); });
    QDialog::done(result);
}

void HYDTABLE::Form_Unload() {
    if (unloaded_ || db_ == nullptr) return;
    unloaded_ = true;
    TDBGrid1->commit();   // a Sequence cell still being edited counts
    jet::Recordset& rows = DATA60.recordset();
    if (rows.record_count() < 1) return;
    Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", system_));
    Data51.refresh();
    jet::Recordset& nodes = Data51.recordset();
    jet::Transaction t(*db_);
    for (rows.move_first(); !rows.eof(); rows.move_next()) {
        const jet::Value sequence = rows.field("SEQUENCER");
        if (sequence.is_null()) continue;
        const std::string from = vb::Trim(rows.field("FROM").to_string());
        if (!nodes.find_first(jet::eq("NAME", from))) continue;
        nodes.edit();
        nodes.set("SEQUENCER", sequence);
        nodes.update();
    }
    t.commit();
}

}  // namespace pz
