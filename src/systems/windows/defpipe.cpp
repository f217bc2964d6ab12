#include "systems/windows/defpipe.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/SHOWLIST.h"
#include "systems/engine/catalogue_names.h"
#include "systems/windows/system_lists.h"
#include "systems/windows/window_support.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace pz {

namespace {

jet::DataControl& pipes() { return MDIForm1::instance().Data7; }

// The boxes and their fields, in the order a save writes them.
const char* const FIELDS[10] = {"HEIGHT", "WIDTH", "AREA", "THICKNESS", "DS_DESC",
                                "GROUPP", "N", "COST", "COLUMN_IDENTIFIER", "COLUMN_ORDER"};

// A number box's text: the stored number, "0" for Null.
std::string number_box(const jet::Value& v) { return v.is_null() ? "0" : catalogue_number_text(v); }

// What a box's text is written as.
jet::Value stored_value(int box, const std::string& text) {
    switch (box) {
    case 4: return jet::Value(vb::Left(text, 20));
    case 5: return jet::Value(vb::Int(vb::Val(text)));
    case 8: return jet::Value(text);
    default: return jet::Value(static_cast<float>(vb::Val(text)));
    }
}

}  // namespace

defpipe::defpipe() {
    setObjectName("defpipe");
    setWindowTitle("Edit Pipe Definitions");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    forms::apply_layout_font(*this);

    Panel3D3 = button_bar(*this, 4275, {{&Command3D1, "Add"}, {&Command3D2, "Delete"}, {&Command3D4, "Print"}, {&Command3D3, "Close"}},
                          90, 1035, 975);
    List1 = new forms::ListBox(this);
    List1->setObjectName("List1");
    forms::set_twips_geometry(*List1, 120, 615, 1335, 3810);

    Frame3D1 = new QGroupBox("Dimensions", this);
    forms::set_twips_geometry(*Frame3D1, 1560, 555, 2595, 1860);
    Frame3D2 = new QGroupBox(this);
    forms::set_twips_geometry(*Frame3D2, 1560, 2475, 2595, 1950);
    Frame3D3 = new QGroupBox(this);
    auto label = [](const char* caption, QWidget* parent, double left, double top, double width) {
        auto* l = new QLabel(caption, parent);
        forms::set_twips_geometry(*l, left, top, width, 255);
        return l;
    };
    label("Units", Frame3D1, 120, 300, 975);
    Combo1 = new forms::ComboBox(Frame3D1, false);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 1140, 270, 1095, 315);
    const char* dims[] = {"Height", "Width", "Area", "Thickness"};
    for (int i = 0; i < 4; ++i) {
        label(dims[i], Frame3D1, 120, 660 + 285.0 * i, 975);
        Text1.add(i, new forms::TextBox(Frame3D1));
        forms::set_twips_geometry(*Text1[i], 1140, 630 + 285.0 * i, 1095, 285);
    }
    for (int i = 0; i < 5; ++i) {
        Label14.add(i, red_label("*", Frame3D1));
        forms::set_twips_geometry(*Label14[i], 2295, 300 + (i == 0 ? 0 : 360 + 285.0 * (i - 1)), 195, 255);
    }
    label("Description", Frame3D2, 120, 210, 1815);
    Text1.add(4, new forms::TextBox(Frame3D2));
    forms::set_twips_geometry(*Text1[4], 120, 450, 2355, 285);
    label("Manning's 'N'", Frame3D2, 120, 840, 1095);
    Text1.add(6, new forms::TextBox(Frame3D2));
    forms::set_twips_geometry(*Text1[6], 1260, 810, 975, 285);
    label("Group", Frame3D2, 120, 1200, 1095);
    Text1.add(5, new forms::TextBox(Frame3D2));
    forms::set_twips_geometry(*Text1[5], 1260, 1170, 615, 285);
    Command3D5 = new QPushButton("?", Frame3D2);
    forms::set_twips_geometry(*Command3D5, 1920, 1170, 315, 285);
    label("Cost per Unit", Frame3D2, 120, 1560, 1095);
    Text1.add(7, new forms::TextBox(Frame3D2));
    forms::set_twips_geometry(*Text1[7], 1260, 1530, 975, 285);
    Label14.add(5, red_label("*", Frame3D2));
    forms::set_twips_geometry(*Label14[5], 2295, 840, 195, 255);
    Label14.add(6, red_label("*", Frame3D2));
    forms::set_twips_geometry(*Label14[6], 2295, 1200, 195, 255);
    Text1.add(8, new forms::TextBox(Frame3D3));
    Text1.add(9, new forms::TextBox(Frame3D3));
    for (int i = 0; i < 10; ++i) Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    Label14.add(7, red_label("*", this));
    forms::set_twips_geometry(*Label14[7], 1560, 4500, 195, 255);
    Label15 = red_label("- Indicates required data.", this);
    forms::set_twips_geometry(*Label15, 1755, 4500, 2415, 255);

    QWidget* order[] = {Combo1, Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[6], Text1[5], Command3D5,
                        Text1[7], List1, Command3D1, Command3D3, Command3D2, Command3D4};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });
    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::on(Command3D5, &QPushButton::clicked, this, [this] { Command3D5_Click(); });
    forms::on(List1, &forms::ListBox::Click, this, [this] { List1_Click(); });
    forms::on(Combo1, &forms::ComboBox::GotFocus, this, [this] { mark_pending(); });
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { mark_pending(); });
    for (int i = 0; i < 10; ++i) {
        forms::on(Text1[i], &forms::TextBox::GotFocus, this, [this] { mark_pending(); });
        forms::on(Text1[i], &forms::TextBox::Change, this, [this] { mark_pending(); });
    }
    CrystalReport1.set_parent_window(this);
    forms::set_twips_size(*this, 4275, 4860);
    forms::run_event([this] { Form_Load(); });
}

defpipe::~defpipe() {
    try {
        Form_Unload();
    } catch (const std::exception& e) {
        forms::report_unhandled(e);
    }
}

void defpipe::done(int result) {
    forms::run_event([this] { Form_Unload(); });
    QDialog::done(result);
}

void defpipe::mark_pending() {
    if (!showing_) PIPE_RECORD_NEEDS_TO_BE_UPDATED = true;
}

void defpipe::remember_shown() {
    shown_.texts.clear();
    for (int i = 0; i < 10; ++i) shown_.texts.push_back(Text1[i]->text());
    shown_units_ = Combo1->list_index();
}

void defpipe::Form_Load() {
    forms::centre_in_view(*this);
    PIPE_RECORD_NEEDS_TO_BE_UPDATED = false;
    shown_name_.clear();
    showing_ = true;
    Combo1->add_item("Feet");
    Combo1->add_item("Meters");
    showing_ = false;
    forms::set_mouse_pointer(forms::MousePointer::Default);
    List1->clear_list();
    for (int i = 0; i < PIPE_NAME_COUNT && i < static_cast<int>(PIPE_NAMES.size()); ++i)
        List1->add_item(vb::Trim(PIPE_NAMES[static_cast<std::size_t>(i)]));
    if (List1->list_count() > 0) List1->set_list_index(0);
    Frame3D3->hide();
}

void defpipe::List1_Click() {
    if (!shown_name_.empty()) SAVE_PIPE_RECORD(shown_name_);
    shown_name_ = vb::Trim(List1->text());
    if (pipes().database() == nullptr) return;
    jet::Recordset& rs = pipes().recordset();
    if (!rs.find_first(jet::eq("NAME", shown_name_))) {
        forms::Beep();
        return;
    }
    showing_ = true;
    const jet::Value units = rs.field("ENG_MET");
    Combo1->set_list_index(!units.is_null() && units.as_double() == 1 ? 1 : 0);
    for (int i : {0, 1, 2, 3, 6, 7, 9}) Text1[i]->set_text(number_box(rs.field(FIELDS[i])));
    const jet::Value description = rs.field("DS_DESC");
    Text1[4]->set_text(description.is_null() ? " " : vb::Trim(description.as_string()));
    const jet::Value group = rs.field("GROUPP");
    Text1[5]->set_text(group.is_null() ? "0" : vb::Str(static_cast<long long>(vb::Int(group.as_double()))));
    const jet::Value identifier = rs.field("COLUMN_IDENTIFIER");
    Text1[8]->set_text(identifier.is_null() ? " " : identifier.as_string());
    remember_shown();
    showing_ = false;
}

void defpipe::SAVE_PIPE_RECORD(const std::string& given) {
    const std::string name = vb::Trim(given);
    if (name.empty() || !PIPE_RECORD_NEEDS_TO_BE_UPDATED) return;
    jet::DataControl& data = pipes();
    jet::Transaction t(*data.database());
    jet::Recordset& rs = data.recordset();
    if (rs.find_first(jet::eq("NAME", name))) {
        FieldChanges changes;
        if (Combo1->list_index() != shown_units_) {
            // Copied from a named value: GCC 12 at -O2 takes a moved temporary for an uninitialised string.
            const jet::Value units(std::max(0, Combo1->list_index()));
            changes.emplace_back("ENG_MET", units);
        }
        for (int i = 0; i < 10; ++i) {
            const std::string now = Text1[i]->text();
            if (shown_.changed(static_cast<std::size_t>(i), now)) changes.emplace_back(FIELDS[i], stored_value(i, now));
        }
        if (!changes.empty()) write_changes(rs, changes);
    }
    t.commit();
    shown_name_.clear();
    PIPE_RECORD_NEEDS_TO_BE_UPDATED = false;
}

void defpipe::Command3D1_Click() {
    const std::string answer = vb::fixed_length(forms::InputBox("Enter new pipe name.", "Add a New Pipe Definition"), 8);
    if (vb::Trim(answer).empty()) return;
    if (!shown_name_.empty()) SAVE_PIPE_RECORD(shown_name_);
    jet::DataControl& data = pipes();
    const std::string name = vb::Trim(answer);
    if (catalogue_name_taken(data, "T7", name, "Pipe record")) return;
    jet::Recordset& rs = data.recordset();
    const int units = METRIC_UNITS ? 1 : 0;
    showing_ = true;
    Combo1->set_list_index(units);
    for (int i : {0, 1, 2, 3, 5, 9}) Text1[i]->set_text(" 0");
    Text1[4]->set_text(" ");
    Text1[6]->set_text(" .012");
    Text1[7]->set_text(" 1");
    remember_shown();
    showing_ = false;
    rs.add_new();
    rs.set("NAME", jet::Value(name));
    rs.set("ENG_MET", jet::Value(units));
    for (const char* f : {"HEIGHT", "WIDTH", "AREA", "THICKNESS"}) rs.set(f, jet::Value(0.0f));
    rs.set("DS_DESC", jet::Value(" "));
    rs.set("GROUPP", jet::Value(0));
    rs.set("N", jet::Value(0.012f));
    rs.set("COST", jet::Value(1.0f));
    rs.set("COLUMN_ORDER", jet::Value(0));
    rs.update();
    shown_name_ = name;
    List1->add_item(name);
    List1->set_list_index(List1->list_count() - 1);
}

void defpipe::Command3D2_Click() {
    const int i = List1->list_index();
    if (i < 0 || List1->text().empty()) return;
    const std::string ask = std::string("WARNING: Deleting a pipe used in a reach definition will cause a\n") +
                            "'missing pipe error' in later calculations.  Continue with delete?";
    delete_listed_definition(*List1, i, pipes(), "T7", ask);
}

void defpipe::Command3D3_Click() { accept(); }

void defpipe::Command3D4_Click() { run_catalogue_report(CrystalReport1, "PIPES.RPT", "Pipe Definitions"); }

void defpipe::Command3D5_Click() { LIST_PIPE_GROUPS(); }

void defpipe::LIST_PIPE_GROUPS() {
    SHOWLIST& list = SHOWLIST::instance();
    list.List1->clear_list();
    jet::DataControl& data = pipes();
    if (data.database() != nullptr) {
        jet::Recordset& rs = data.recordset();
        for (int i = 0; i < PIPE_NAME_COUNT && i < static_cast<int>(PIPE_NAMES.size()); ++i) {
            const std::string name = vb::Trim(PIPE_NAMES[static_cast<std::size_t>(i)]);
            if (!rs.find_first(jet::eq("NAME", name))) continue;   // deleted while the window is open
            const jet::Value group = rs.field("GROUPP");
            list.List1->add_item(group.is_null() ? name : vb::Trim(vb::Str(group.as_double())) + "    " + name);
        }
    }
    list.List1->set_list_index(-1);
    forms::services().dialogs().run(list);
    SHOWLIST::unload();
}

void defpipe::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (!shown_name_.empty() && pipes().database() != nullptr) SAVE_PIPE_RECORD(shown_name_);
    if (!MDIForm1::loaded() || MDIForm1::instance().cursors().db == nullptr) return;
    pipes().refresh();
    catalogue_window_closed();
}

}  // namespace pz
