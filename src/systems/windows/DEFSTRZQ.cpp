#include "systems/windows/DEFSTRZQ.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/system_lists.h"
#include "systems/windows/window_support.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace pz {

namespace {

// The value boxes with their fields, in the order the record lists them.
struct ValueField {
    int index;
    const char* field;
};
const ValueField VALUES[5] = {{0, "COST_LT"}, {1, "COST_GT"}, {4, "MIN_PIPE_COVER"}, {8, "HGL_CLEAR"},
                              {9, "MAX_INLET_HYD_CAPACITY"}};

jet::DataControl& structures() { return MDIForm1::instance().Data6; }

jet::Source units_source() { return jet::Source::table("T6").where("ENG_MET", METRIC_UNITS ? 1 : 0); }

}  // namespace

const char* const DEFSTRZQ::CLASSES[7] = {"Manhole", "Endwall - Straight", "Endwall - Sloped", "Ditch Inlet",
                                          "Gutter Inlet", "Curb Inlet", "Outfall"};

DEFSTRZQ::DEFSTRZQ() {
    setObjectName("DEFSTRZQ");
    setWindowTitle("Edit Structure Definitions");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    forms::apply_layout_font(*this);

    Panel3D3 = button_bar(*this, 6975, {{&Command3D1, "Add"}, {&Command3D2, "Delete"}, {&Command3D4, "Print"}, {&Command3D3, "Close"}},
                          120, 960, 855);

    List1 = new forms::ListBox(this);
    List1->setObjectName("List1");
    forms::set_twips_geometry(*List1, 120, 615, 1815, 3375);

    Label1.add(1, new QLabel("Diagram Class", this));
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::set_twips_geometry(*Label1[1], 2040, 645, 1815, 255);
    Combo1 = new forms::ComboBox(this, false);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 3960, 615, 2535, 315);
    Label14.add(0, red_label("*", this));
    forms::set_twips_geometry(*Label14[0], 6555, 645, 195, 255);

    Frame3D1 = new QGroupBox("Cost", this);
    forms::set_twips_geometry(*Frame3D1, 2040, 1035, 4815, 1035);
    Frame3D2 = new QGroupBox("Design Parameters", this);
    forms::set_twips_geometry(*Frame3D2, 2040, 2175, 4815, 1380);
    struct Row {
        int text, label;
        const char* caption;
        QGroupBox* frame;
        int line;
    };
    const Row rows[] = {{0, 3, "Less than or equal to 10 feet deep", Frame3D1, 0},
                        {1, 4, "Greater than 10 feet deep", Frame3D1, 1},
                        {4, 8, "Min. Top of Pipe to Inlet Elev Distance", Frame3D2, 0},
                        {8, 2, "Min. HGL to Inlet Elevation Clearance", Frame3D2, 1},
                        {9, 10, "Max. Inlet Hydraulic Capacity (cfs)", Frame3D2, 2}};
    for (const Row& r : rows) {
        auto* label = new QLabel(r.caption, r.frame);
        forms::set_twips_geometry(*label, 120, 285 + 360.0 * r.line, 3255, 255);
        Label1.add(r.label, label);
        auto* box = new forms::TextBox(r.frame);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(r.text));
        forms::set_twips_geometry(*box, 3420, 255 + 360.0 * r.line, 1095, 315);
        if (r.text == 8 || r.text == 9) box->setMaxLength(20);
        Text1.add(r.text, box);
    }
    Label14.add(1, red_label("*", Frame3D2));
    forms::set_twips_geometry(*Label14[1], 4560, 285, 195, 255);
    Label14.add(2, red_label("*", this));
    forms::set_twips_geometry(*Label14[2], 2040, 3675, 195, 255);
    Label15.add(0, red_label("- Indicates required data.", this));
    forms::set_twips_geometry(*Label15[0], 2235, 3675, 3015, 255);
    Label2 = new QLabel(this);
    forms::set_twips_geometry(*Label2, 7200, 615, 1095, 255);   // beyond the right edge

    setTabOrder(Combo1, Text1[0]);
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[4]);
    setTabOrder(Text1[4], Text1[8]);
    setTabOrder(Text1[8], Text1[9]);
    setTabOrder(Text1[9], List1);

    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });
    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::on(List1, &forms::ListBox::Click, this, [this] { List1_Click(); });
    forms::on(Combo1, &forms::ComboBox::GotFocus, this, [this] { mark_pending(); });
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { mark_pending(); });
    for (const ValueField& v : VALUES) {
        forms::on(Text1[v.index], &forms::TextBox::GotFocus, this, [this] { mark_pending(); });
        forms::on(Text1[v.index], &forms::TextBox::Change, this, [this] { mark_pending(); });
    }
    CrystalReport1.set_parent_window(this);
    forms::set_twips_size(*this, 6975, 4080);
    setFixedSize(size());
    forms::run_event([this] { Form_Load(); });
}

DEFSTRZQ::~DEFSTRZQ() {
    try {
        Form_Unload();
    } catch (const std::exception& e) {
        forms::report_unhandled(e);
    }
}

void DEFSTRZQ::done(int result) {
    forms::run_event([this] { Form_Unload(); });
    QDialog::done(result);
}

void DEFSTRZQ::mark_pending() {
    if (!showing_) STRUCTURE_EDIT_PENDING = true;
}

void DEFSTRZQ::Form_Load() {
    forms::centre_in_view(*this);
    STRUCTURE_EDIT_PENDING = false;
    forms::set_mouse_pointer(forms::MousePointer::Default);
    showing_ = true;
    for (const char* c : CLASSES) Combo1->add_item(c);
    Combo1->set_list_index(0);
    showing_ = false;
    jet::DataControl& data = structures();
    if (data.database() == nullptr) return;
    structures_before_ = data.record_source();
    data.set_record_source(units_source());
    data.refresh();
    for (jet::Recordset& rs = data.recordset(); !rs.eof(); rs.move_next())
        List1->add_item(vb::Trim(rs.field("NAME").to_string()));
    if (List1->list_count() > 0) List1->set_list_index(0);
}

void DEFSTRZQ::show_values(const jet::Value& class_name, const jet::Value values[5]) {
    showing_ = true;
    int index = 0;   // a Null class shows as "Manhole"
    if (!class_name.is_null()) {
        index = -1;   // a class the list does not offer: no entry, and kept
        for (int i = 0; i < 7; ++i)
            if (vb::Trim(class_name.as_string()) == CLASSES[i]) {
                index = i;
                break;
            }
    }
    Combo1->set_list_index(index);
    shown_.texts.clear();
    for (int i = 0; i < 5; ++i) {
        Text1[VALUES[i].index]->set_text(catalogue_number_text(values[i]));
        shown_.texts.push_back(Text1[VALUES[i].index]->text());
    }
    shown_class_ = index;
    showing_ = false;
}

void DEFSTRZQ::List1_Click() {
    const std::string on_show = vb::Trim(Label2->text().toStdString());
    if (!on_show.empty()) SAVE_STRUCTURE_RECORD(on_show);
    const std::string name = vb::Trim(List1->text());
    Label2->setText(QString::fromStdString(name));
    jet::Recordset& rs = structures().recordset();
    if (!rs.find_first(jet::eq("NAME", name))) {
        forms::Beep();
        return;
    }
    jet::Value values[5];
    for (int i = 0; i < 5; ++i) values[i] = rs.field(VALUES[i].field);
    show_values(rs.field("DIAGRAM_CLASS_NAME"), values);
}

void DEFSTRZQ::SAVE_STRUCTURE_RECORD(const std::string& given) {
    const std::string name = vb::Trim(given);
    if (name.empty() || !STRUCTURE_EDIT_PENDING) return;
    jet::DataControl& data = structures();
    jet::Transaction t(*data.database());
    jet::Recordset& rs = data.recordset();
    if (!rs.find_first(jet::eq("NAME", name))) return;
    FieldChanges changes;
    for (int i = 0; i < 5; ++i) {
        const std::string now = Text1[VALUES[i].index]->text();
        if (shown_.changed(static_cast<std::size_t>(i), now))
            changes.emplace_back(VALUES[i].field, static_cast<float>(vb::Val(now)));
    }
    if (Combo1->list_index() != shown_class_ && Combo1->list_index() >= 0)
        changes.emplace_back("DIAGRAM_CLASS_NAME", jet::Value(vb::Trim(Combo1->text())));
    if (!changes.empty()) {
        changes.insert(changes.begin(), {"ENG_MET", jet::Value(METRIC_UNITS ? 1 : 0)});
        write_changes(rs, changes);
    }
    t.commit();
    Label2->clear();
    STRUCTURE_EDIT_PENDING = false;
}

void DEFSTRZQ::Command3D1_Click() {
    const std::string answer = vb::Left(forms::InputBox("Enter new structure name.", "Add a New Structure Definition"), 8);
    if (vb::Trim(answer).empty()) return;
    const std::string on_show = vb::Trim(Label2->text().toStdString());
    if (!on_show.empty()) SAVE_STRUCTURE_RECORD(on_show);
    jet::DataControl& data = structures();
    const std::string name = vb::Trim(answer);
    if (catalogue_name_taken(data, "T6", name, "Structure definition")) return;
    jet::Recordset& rs = data.recordset();
    const jet::Value zeros[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    show_values(jet::Value(CLASSES[0]), zeros);
    rs.add_new();
    rs.set("NAME", jet::Value(name));
    rs.set("ENG_MET", jet::Value(METRIC_UNITS ? 1 : 0));
    for (const ValueField& v : VALUES) rs.set(v.field, jet::Value(0.0f));
    rs.set("DIAGRAM_CLASS_NAME", jet::Value(CLASSES[0]));
    rs.update();
    Label2->setText(QString::fromStdString(name));
    List1->add_item(name);
    List1->set_list_index(List1->list_count() - 1);
}

void DEFSTRZQ::Command3D2_Click() {
    const int i = List1->list_index();
    if (i < 0) return;
    const std::string ask = std::string("WARNING: Deleting a structure used in a node definition will cause a\n") +
                            "'missing structure error' in later calculations.  Continue with delete?";
    delete_listed_definition(*List1, i, structures(), "T6", ask);
}

void DEFSTRZQ::Command3D3_Click() { accept(); }

void DEFSTRZQ::Command3D4_Click() { run_catalogue_report(CrystalReport1, "STRUCTS.RPT", "Structure Definitions"); }

void DEFSTRZQ::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    const std::string on_show = vb::Trim(Label2->text().toStdString());
    if (!on_show.empty() && structures().database() != nullptr) SAVE_STRUCTURE_RECORD(on_show);
    if (!MDIForm1::loaded() || MDIForm1::instance().cursors().db == nullptr) return;
    // The main window's structure cursor goes back to the rows it held; the name lists then
    // re-query it.
    if (!structures_before_.empty()) structures().set_record_source(structures_before_);
    catalogue_window_closed();
}

}  // namespace pz
