#include "systems/windows/tablefrm.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/bound_grid.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/tablefrm_columns.h"
#include "systems/windows/window_support.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pz {

namespace {

struct Rules {
    bool add, remove;
};

// The grid's columns: the listed ones whose field the table has (a project made before a field was
// added lacks it), or every field of the table in its own order when no list is given.
std::vector<grid::GridColumn> columns_for(jet::Database* db, const std::string& table, const std::vector<TableColumn>* list) {
    std::vector<grid::GridColumn> out;
    if (db == nullptr || !db->has_table(table)) return out;
    if (list == nullptr) {
        for (const jet::FieldDef& f : db->table_def(table).fields) out.push_back({f.name, f.name});
        return out;
    }
    for (const TableColumn& c : *list)
        if (db->field_def(table, c.field)) out.push_back({c.caption.empty() ? c.field : c.caption, c.field});
    return out;
}

}  // namespace

tablefrm::tablefrm() {
    setObjectName("tablefrm");
    setWindowTitle("Tables");
    setModal(true);
    forms::apply_layout_font(*this);
    SSIndexTab1 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab1, 60, 0, 11775, 8115);
    forms::set_twips_size(*this, 11865, 8235);
    forms::run_event([this] { Form_Load(); });
}

tablefrm::~tablefrm() {
    for (grid::BoundGrid* g : {TDBGrid8, TDBGrid4, TDBGrid5, TDBGrid3, TDBGrid6, TDBGrid1, TDBGrid2, TDBGrid7, TDBGrid9, TDBGrid10})
        if (g != nullptr) g->set_data_source(nullptr);
}

void tablefrm::done(int result) {
    // A row still being edited is written (or refused with its message) before the window goes.
    for (grid::BoundGrid* g : {TDBGrid8, TDBGrid4, TDBGrid5, TDBGrid3, TDBGrid6, TDBGrid1, TDBGrid2, TDBGrid7, TDBGrid9, TDBGrid10})
        if (g != nullptr) forms::run_event([g] { g->commit(); });
    QDialog::done(result);
}

void tablefrm::Form_Load() {
    const std::string system = MDIForm1::loaded() ? MDIForm1::instance().current_system() : std::string();
    const std::string path = CURRENT_DATABASE;
    if (!path.empty()) {
        db_ = project_database(path);
    }

    struct Tab {
        const char* caption;
        grid::BoundGrid** grid;
        jet::DataControl* data;
        jet::Source source;
        const char* heading;
        const std::vector<TableColumn>* columns;
        Rules rules;
    };
    const Tab tabs[] = {
        {"Project Setup", &TDBGrid8, &Data0, jet::Source::table("T0"), "Data 0 - Project Setup", &PROJECT_SETUP_COLUMNS, {false, false}},
        {"Pipe Definitions", &TDBGrid4, &Data7, jet::Source::table("T7"), "Pipe Definitions", &PIPE_DEFINITIONS_COLUMNS, {true, true}},
        {"Structure Definitions", &TDBGrid5, &Data6, jet::Source::table("T6"), "Structure Definitions",
         &STRUCTURE_DEFINITIONS_COLUMNS, {true, true}},
        {"System Oufall && Header Details", &TDBGrid3, &Data16, jet::Source::table("T16"), "Data 16 - System Header",
         nullptr, {true, true}},
        {"Level/Symbology", &TDBGrid6, &Data27, jet::Source::table("T27"), "Data 27 - Symbology", &SYMBOLOGY_COLUMNS, {true, true}},
        {"Nodes", &TDBGrid1, &Data51, jet::Source::table("NODE").where("SYSTEM", system), "Nodes", &NODES_COLUMNS, {true, true}},
        {"Reaches", &TDBGrid2, &Data52, jet::Source::table("REACH").where("SYSTEM", system), "Reachs", &REACHES_COLUMNS, {true, true}},
        {"Hydraulic Calculation Results", &TDBGrid7, &Data60, jet::Source::table("T60"), "Data 60 - Hydraulic Calculations",
         &RESULTS_COLUMNS, {false, false}},
        {"Import Setup", &TDBGrid9, &Data177, jet::Source::table("T177"), "Import Setup", &IMPORT_SETUP_COLUMNS, {true, true}},
        {"SDS Header Data", &TDBGrid10, &Data71, jet::Source::table("T71"), "", &SDS_HEADER_COLUMNS, {false, false}},
    };
    for (const Tab& t : tabs) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        if (*t.heading != '\0') layout->addWidget(new QLabel(t.heading, page));
        auto* g = new grid::BoundGrid(page);
        g->setObjectName(QString::fromStdString(t.source.table_name()));
        layout->addWidget(g, 1);
        *t.grid = g;
        g->set_AllowUpdate(true);
        g->set_AllowDelete(t.rules.remove);
        g->set_RecordSelectors(true);
        g->set_AllowColMove(false);
        // A table the project lacks (T177 before the import window created it) gives an empty tab.
        if (db_ != nullptr && db_->has_table(t.source.table_name())) {
            t.data->set_database(db_);
            t.data->set_record_source(t.source);
            t.data->refresh();
            g->set_columns(columns_for(db_.get(), t.source.table_name(), t.columns));
            g->set_data_source(t.data);
        }
        g->set_AllowAddNew(t.rules.add);
        SSIndexTab1->addTab(page, t.caption);
    }
    SSIndexTab1->setCurrentIndex(5);
    forms::centre_in_view(*this);
}

}  // namespace pz
