// The Outfall/System page: display of the T16 row on which the system cursor stands, with the user
// time-intensity lists built from T85; its clearing; and its write-back into the system it shows,
// refused with a message when a box holds a value its field cannot take.
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/diagnosis_log.h"
#include "editor/windows/editor_context.h"
#include "editor/windows/record_support.h"
#include "editor/windows/records.h"
#include "platform/forms/message_box.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/shell_globals.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace pz {

namespace {

using editor::number_text;

// Selects the first entry of a list that `matches`; false (no selection) when none does.
template <class Match>
bool select_first(forms::ComboBox& list, Match matches) {
    for (int i = 0; i < list.list_count(); ++i) {
        if (matches(list.list(i))) {
            list.set_list_index(i);
            return true;
        }
    }
    list.set_list_index(-1);
    return false;
}

void idf_mode(EDIT_NR& w, bool idf) {
    w.Option1[idf ? 0 : 1]->setChecked(true);
    w.Option1_Click(idf ? 0 : 1);
}

// The user-table lists: every location once, the frequencies of the first location.
void build_user_table_lists(EDIT_NR& w) {
    jet::DataControl& storms = editor::cursors().Data85;
    w.Combo11[1]->clear_list();
    w.Combo12[1]->clear_list();
    if (!storms.bound()) return;
    storms.set_record_source(jet::Source::table("T85").order_by({"LOCATION", "FREQUENCY", "TIME"}));
    storms.refresh();
    jet::Recordset& rs = storms.recordset();
    std::string previous_location;
    std::string previous_frequency;
    for (; !rs.eof(); rs.move_next()) {
        const jet::Value location = rs.field("LOCATION");
        const jet::Value frequency = rs.field("FREQUENCY");
        if (location.is_null() || frequency.is_null()) continue;
        if (vb::Trim(location.as_string()) != vb::Trim(previous_location)) {
            w.Combo11[1]->add_item(location.as_string());
            previous_location = location.as_string();
        }
        if (w.Combo11[1]->list_count() == 1 && vb::Trim(previous_frequency) != vb::Trim(frequency.as_string())) {
            w.Combo12[1]->add_item(vb::Trim(frequency.as_string()));
            previous_frequency = frequency.as_string();
        }
    }
}

struct NumberBox {
    forms::TextBox* EDIT_NR::*box;
    const char* field;
    const char* caption;
};

const NumberBox NUMBER_BOXES[] = {
    {&EDIT_NR::Text16, "OUT_OFF", "Offset"},
    {&EDIT_NR::Text13, "OUT_EL", "Inlet/Top El."},
    {&EDIT_NR::Text17, "OUT_TW", "Tailwater/Weir El."},
    {&EDIT_NR::Text18, "EXIT_LOSS_COEFF", "Exit Loss Coeff."},
    {&EDIT_NR::Text4, "AREA1", "Default Runoff Coefficient of Area 1"},
    {&EDIT_NR::Text5, "AREA2", "Default Runoff Coefficient of Area 2"},
    {&EDIT_NR::Text6, "AREA3", "Default Runoff Coefficient of Area 3"},
};

// What the page's controls show, field by field.
editor::PageState outfall_page(EDIT_NR& w) {
    editor::PageState page;
    page.push_back({"OUT_STA", w.Text15->text()});
    for (const NumberBox& n : NUMBER_BOXES) page.push_back({n.field, (w.*n.box)->text()});
    page.push_back({"DESIGNED BY", w.Text200->text()});
    page.push_back({"CHECKED BY", w.Text300->text()});
    page.push_back({"STRUCT_NAME", editor::list_state(*w.Combo10)});
    page.push_back({"ZONE", editor::list_state(*w.Combo11[0])});
    page.push_back({"FREQ", editor::list_state(*w.Combo12[0])});
    page.push_back({"LOCATION", editor::list_state(*w.Combo11[1])});
    page.push_back({"FREQUENCY", editor::list_state(*w.Combo12[1])});
    page.push_back({"BACKGROUND_PICTURE", w.Text3->text()});
    page.push_back({"INTENSITY_METHOD", w.Option1[0]->isChecked() ? "0" : "1"});
    return page;
}

// A text too long for its field, in the program's words; empty when every text fits.
std::string page_fault(EDIT_NR& w) {
    struct Limit { std::string text; long size; const char* caption; };
    const Limit limits[] = {{w.Text15->text(), 12, "Station"},
                            {w.kept_outfall_structure.active ? std::string() : w.Combo10->text(), 8, "Structure"},
                            {w.Text200->text(), 50, "Designed By"},
                            {w.Text300->text(), 50, "Checked By"},
                            {w.Text3->text(), 200, "Diagram Background Picture"}};
    for (const Limit& l : limits)
        if (vb::Len(l.text) > l.size)
            return std::string(l.caption) + " '" + l.text + "' is longer than " + std::to_string(l.size) +
                   " characters.";
    return {};
}

// The Outfall/System page from a T16 row (none: left as it is, showing no record).
void show_outfall(jet::Recordset* row_shown) {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(OUTFALL_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_OUTFALL_RECORD);
    editor::log_procedure("EDIT_NR_DISPLAY_OUTFALL_RECORD");
    editor::Showing showing(editor::ShownPage::outfall);
    editor::Filling filling(w);
    for (KeptValue* k : {&w.kept_outfall_structure, &w.kept_zone, &w.kept_freq, &w.kept_location,
                         &w.kept_frequency, &w.kept_method})
        k->drop();
    w.shown_outfall = ShownRecord();

    build_user_table_lists(w);

    if (row_shown == nullptr || !row_shown->has_current()) return;
    jet::Recordset& row = *row_shown;

    w.Text14->set_text(row.field("OUT_NODE").to_string());
    w.Text15->set_text(row.field("OUT_STA").to_string());
    for (const NumberBox& n : NUMBER_BOXES) (w.*n.box)->set_text(number_text(row.field(n.field)));
    w.Label11[1]->setText(QString::fromStdString(number_text(row.field("XD"))));
    w.Label12[1]->setText(QString::fromStdString(number_text(row.field("YD"))));
    w.Text200->set_text(row.field("DESIGNED BY").to_string());
    w.Text300->set_text(row.field("CHECKED BY").to_string());
    w.Text3->set_text(row.field("BACKGROUND_PICTURE").to_string());

    // Structure: the list entry of that name; a name the list does not offer is shown as it is.
    const jet::Value structure = row.field("STRUCT_NAME");
    const std::string structure_name = vb::Trim(structure.to_string());
    w.Combo10->set_list_index(-1);
    if (!structure_name.empty() &&
        !select_first(*w.Combo10, [&](const std::string& e) { return e == structure_name; })) {
        w.kept_outfall_structure.keep(structure);
        w.Combo10->set_text(structure_name);
    }

    // Zone and return period: the entry whose number is the stored one.
    auto by_number = [](forms::ComboBox& list, const jet::Value& stored, KeptValue& kept) {
        list.set_list_index(-1);
        const double n = stored.to_double();
        if (n > 0 && !select_first(list, [n](const std::string& e) { return vb::Val(e) == n; })) kept.keep(stored);
    };
    by_number(*w.Combo11[0], row.field("ZONE"), w.kept_zone);
    by_number(*w.Combo12[0], row.field("FREQ"), w.kept_freq);

    // The user table: its location (which refills the frequencies), then its frequency.
    const jet::Value location = row.field("LOCATION");
    const jet::Value frequency = row.field("FREQUENCY");
    const std::string location_name = vb::Trim(location.to_string());
    const std::string frequency_name = vb::Trim(frequency.to_string());
    w.Combo11[1]->set_list_index(-1);
    bool location_listed = true;
    if (!location_name.empty() &&
        !select_first(*w.Combo11[1], [&](const std::string& e) { return e == location_name; })) {
        location_listed = false;
        w.kept_location.keep(location);
        w.Combo12[1]->clear_list();
    }
    w.Combo12[1]->set_list_index(-1);
    if (!frequency_name.empty() &&
        (!location_listed ||
         !select_first(*w.Combo12[1], [&](const std::string& e) { return e == frequency_name; })))
        w.kept_frequency.keep(frequency);

    const jet::Value method = row.field("INTENSITY_METHOD");
    const double m = method.to_double();
    if (m != 0 && m != 1) w.kept_method.keep(method);
    idf_mode(w, m == 0);

    w.shown_outfall = editor::shown_from(row, "");
    editor::remember(w.shown_outfall, outfall_page(w));
}

}  // namespace

void EDIT_NR_DISPLAY_OUTFALL_RECORD() {
    jet::DataControl& systems = editor::cursors().Data16;
    show_outfall(systems.bound() ? &systems.recordset() : nullptr);
}

void editor::refresh_outfall_page() {
    editor::show_again(EDIT_NR::instance().shown_outfall, editor::cursors().Data16, "T16", "", show_outfall,
                       EDIT_NR_CLEAR_OUTFALL_DISPLAY);
}

void EDIT_NR_CLEAR_OUTFALL_DISPLAY() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(OUTFALL_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_OUTFALL_RECORD);
    editor::log_procedure("EDIT_NR_CLEAR_OUTFALL_DISPLAY");
    editor::Showing showing(editor::ShownPage::outfall);
    editor::Filling filling(w);
    w.Text14->set_text("");
    w.Text15->set_text("");
    for (forms::TextBox* t : {w.Text16, w.Text13, w.Text17, w.Text18, w.Text4, w.Text5, w.Text6}) t->set_text("0");
    w.Text200->set_text("");
    w.Text300->set_text("");
    for (forms::ComboBox* c : {w.Combo10, w.Combo11[0], w.Combo12[0], w.Combo11[1], w.Combo12[1]}) c->set_list_index(-1);
    w.Label11[1]->setText(QStringLiteral("0"));
    w.Label12[1]->setText(QStringLiteral("0"));
    w.Text3->set_text("");
    idf_mode(w, true);
    for (KeptValue* k : {&w.kept_outfall_structure, &w.kept_zone, &w.kept_freq, &w.kept_location,
                         &w.kept_frequency, &w.kept_method})
        k->drop();
    w.shown_outfall = ShownRecord();
}

bool EDIT_NR_UPDATE_OUTFALL_RECORD() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::log_procedure("EDIT_NR_UPDATE_OUTFALL_RECORD");
    // A page cleared for a system without an outfall has nothing to write.
    if (!w.shown_outfall.shown) return true;

    editor::RecordAt at(editor::cursors().Data16, "T16", w.shown_outfall, "");
    const std::string system = vb::Trim(w.shown_outfall.system);
    if (!at.found()) {
        forms::MsgBox("The system '" + system + "' no longer exists." + "\r" +
                      "The changes made to its outfall in the editor were not saved.");
        return true;
    }
    const std::string fault = page_fault(w);
    if (!fault.empty())
        return editor::refuse("The outfall and system data of system '" + system + "' were not saved." + "\r" + fault);

    auto kept_or = [](const KeptValue& kept, jet::Value v) { return kept.active ? kept.value : v; };
    auto listed_number = [](forms::ComboBox& list) {
        return list.list_index() >= 0 ? vb::Val(list.text()) : 0.0;
    };
    auto listed_text = [](forms::ComboBox& list) { return list.list_index() >= 0 ? list.text() : std::string(); };

    // Only what the engineer changed is written: the rest is as stored, whatever wrote it.
    std::vector<std::string> not_numbers;
    std::vector<forms::TextBox*> refused;
    jet::Recordset& row = at.rs();
    try {
        row.edit();
        for (const editor::FieldState& f : outfall_page(w)) {
            if (!editor::changed(w.shown_outfall, f)) continue;
            const std::string field = f.field;
            const NumberBox* number = nullptr;
            for (const NumberBox& n : NUMBER_BOXES)
                if (field == n.field) number = &n;
            if (number != nullptr) {
                forms::TextBox* box = w.*number->box;
                if (!editor::is_number(box->text())) {
                    not_numbers.push_back(std::string(number->caption) + " '" + vb::Trim(box->text()) + "'");
                    refused.push_back(box);
                } else {
                    row.set(field, editor::number_of(box->text()));
                }
            } else if (field == "STRUCT_NAME") {
                row.set(field, kept_or(w.kept_outfall_structure, w.Combo10->text()));
            } else if (field == "ZONE") {
                row.set(field, kept_or(w.kept_zone, listed_number(*w.Combo11[0])));
            } else if (field == "FREQ") {
                row.set(field, kept_or(w.kept_freq, listed_number(*w.Combo12[0])));
            } else if (field == "LOCATION") {
                row.set(field, kept_or(w.kept_location, listed_text(*w.Combo11[1])));
            } else if (field == "FREQUENCY") {
                row.set(field, kept_or(w.kept_frequency, listed_text(*w.Combo12[1])));
            } else if (field == "INTENSITY_METHOD") {
                row.set(field, kept_or(w.kept_method, w.Option1[0]->isChecked() ? 0 : 1));
            } else {
                row.set(field, f.state);   // the texts: station, designer, checker, picture
            }
        }
        row.update();
    } catch (const std::exception& e) {
        if (row.editing()) row.cancel_update();
        return editor::refuse("The outfall and system data of system '" + system + "' were not saved." + "\r" +
                              "Error " + vb::Str(editor::error_number(e)) + " " + vb::Trim(e.what()));
    }
    {
        editor::Filling filling(w);
        for (const NumberBox& n : NUMBER_BOXES)
            if (std::find(refused.begin(), refused.end(), w.*n.box) != refused.end())
                (w.*n.box)->set_text(editor::shown_state(w.shown_outfall, n.field));
    }
    editor::remember(w.shown_outfall, outfall_page(w));
    editor::tell_not_numbers("The outfall and system data of system '" + system + "'", not_numbers);
    return true;
}

}  // namespace pz
