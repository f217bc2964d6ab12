// The node page: display of the NODE row on which the node cursor stands, with the current system's
// default runoff coefficients for the computed ones; its clearing; enabling its fields; and its
// write-back into the node it shows.
#include "database/engine/globals.h"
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

#include <algorithm>
#include <vector>

namespace pz {

namespace {

using editor::number_text;

// The NODE fields of the boxes Text1(1) to Text1(13), in index order.
const char* const NODE_BOXES[] = {"STATION",  "OFFSET",    "INLET_ELEV", "MIN_HGL",   "JUNC_LOSS_COEFF",
                                  "P_C1DA",   "P_C2DA",    "P_C3DA",     "RUNOFF_C1", "RUNOFF_C2",
                                  "RUNOFF_C3", "TC",       "BASE_FLOW"};
const char* const CALC_RUNOFF[] = {"CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3"};
const char* const DEFAULT_C[] = {"AREA1", "AREA2", "AREA3"};

// A system's default coefficient as the node page shows it: the number with its leading zero and a
// full stop (0.45), a Null as 0.
std::string default_text(const jet::Value& v) {
    if (v.is_null()) return "0";
    if (v.is_single()) return vb::number_text(v.as_single());
    return vb::number_text(v.as_double());
}

// The current system's T16 row on the system cursor; false when it has none.
bool find_system_row() {
    jet::DataControl& systems = editor::cursors().Data16;
    if (!systems.bound()) return false;
    return systems.recordset().find_first(jet::eq("SYSTEM", editor::current_system()));
}

std::string trimmed(const forms::TextBox* box) { return vb::Trim(box->text()); }

// Captions of the boxes Text1(1) to Text1(13), as messages name them.
const char* const NODE_CAPTIONS[] = {"Station",      "Offset",       "Inlet/Top Elev", "Min HGL Elev", "Junc Loss Coef",
                                     "Area 1 Acres", "Area 2 Acres", "Area 3 Acres",   "Area 1 'C'",   "Area 2 'C'",
                                     "Area 3 'C'",   "Initial Tc",   "Base Flow"};

// What the node page's controls show, field by field.
editor::PageState node_page(EDIT_NR& w) {
    editor::PageState page;
    for (int i = 1; i <= 13; ++i) page.push_back({NODE_BOXES[i - 1], w.Text1[i]->text()});
    page.push_back({"STRUCT_NAME", editor::list_state(*w.Combo1)});
    for (int n = 0; n < 3; ++n) page.push_back({CALC_RUNOFF[n], editor::lock_state(w, n)});
    return page;
}

bool changed(EDIT_NR& w, const char* field, const std::string& state) {
    return editor::changed(w.shown_node, {field, state});
}

// The node page from a NODE row (none: the page reset, as at the end of the nodes).
void show_node(jet::Recordset* node) {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(NODE_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_NODE_RECORD);
    editor::log_procedure("EDIT_NR_DISPLAY_NODE_RECORD");
    editor::Showing showing(editor::ShownPage::node);
    editor::Filling filling(w);

    for (int i = 0; i <= 13; ++i) w.Text1[i]->set_text("");
    w.Combo1->set_list_index(-1);
    w.kept_structure.drop();
    for (int n = 0; n < 3; ++n) {
        w.set_lock(n, true);
        w.set_fore_colour(*w.Text1[9 + n], COMPUTED_BLUE);
    }
    w.shown_node = ShownRecord();

    const bool system_found = find_system_row();
    if (node == nullptr || !node->has_current()) return;

    // The stored position, as the diagram draws it; none is shown while the node has none.
    for (const char* xy : {"XD", "YD"}) {
        const jet::Value v = node->field(xy);
        const std::string text = v.is_null() ? "" : number_text(v);
        (xy[0] == 'X' ? w.Label11[0] : w.Label12[0])->setText(QString::fromStdString(text));
    }

    w.Text1[0]->set_text(vb::Trim(node->field("NAME").to_string()));
    w.Text1[1]->set_text(vb::Trim(node->field("STATION").to_string()));
    for (int i = 2; i <= 13; ++i) w.Text1[i]->set_text(number_text(node->field(NODE_BOXES[i - 1])));

    const jet::Value structure = node->field("STRUCT_NAME");
    if (!structure.is_null()) {
        const std::string wanted = vb::Trim(structure.as_string());
        int match = -1;
        for (int i = 0; i < w.Combo1->list_count() && match < 0; ++i)
            if (vb::Trim(w.Combo1->list(i)) == wanted) match = i;
        if (match >= 0) {
            w.Combo1->set_list_index(match);
        } else {
            // A structure the list does not offer: shown as its name and stored back unchanged.
            w.kept_structure.keep(structure);
            w.Combo1->set_text(wanted);
        }
    }

    jet::Recordset* system = system_found ? &editor::cursors().Data16.recordset() : nullptr;
    for (int n = 0; n < 3; ++n) {
        const jet::Value flag = node->field(CALC_RUNOFF[n]);
        const bool computed = flag.is_null() || flag.as_bool();
        w.set_lock(n, computed);
        forms::TextBox* box = w.Text1[9 + n];
        if (!computed) {
            w.set_fore_colour(*box, WINDOW_TEXT_COLOUR);
            continue;
        }
        w.set_fore_colour(*box, COMPUTED_BLUE);
        const std::string text = system != nullptr ? default_text(system->field(DEFAULT_C[n])) : "";
        if (box->text() != text) box->set_text(text);
    }

    w.Label3[0]->setVisible(false);
    w.shown_node = editor::shown_from(*node, "NAME");
    editor::remember(w.shown_node, node_page(w));
}

}  // namespace

void EDIT_NR_DISPLAY_NODE_RECORD() {
    jet::DataControl& nodes = editor::cursors().Data51;
    show_node(nodes.bound() ? &nodes.recordset() : nullptr);
}

void editor::refresh_node_page() {
    editor::show_again(EDIT_NR::instance().shown_node, editor::cursors().Data51, "NODE", "NAME", show_node,
                       EDIT_NR_CLEAR_NODE_DISPLAY);
}

void EDIT_NR_CLEAR_NODE_DISPLAY() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(NODE_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_NODE_RECORD);
    editor::log_procedure("EDIT_NR_CLEAR_NODE_DISPLAY");
    editor::Showing showing(editor::ShownPage::node);
    editor::Filling filling(w);

    for (int i = 0; i <= 13; ++i) w.Text1[i]->set_text("");
    w.Label11[0]->setText(QStringLiteral("0"));
    w.Label12[0]->setText(QStringLiteral("0"));
    w.Combo1->set_list_index(-1);
    w.kept_structure.drop();
    for (int n = 0; n < 3; ++n) {
        w.set_lock(n, true);
        w.set_fore_colour(*w.Text1[9 + n], 0);
    }
    w.shown_node = ShownRecord();
    if (!find_system_row()) {
        for (int n = 0; n < 3; ++n) w.Text1[9 + n]->set_text("");
        return;
    }
    jet::Recordset& system = editor::cursors().Data16.recordset();
    for (int n = 0; n < 3; ++n) w.Text1[9 + n]->set_text(default_text(system.field(DEFAULT_C[n])));
}

void EDIT_NR_ENABLE_NODE_FIELDS(int enable) {
    EDIT_NR& w = EDIT_NR::instance();
    for (int i = 1; i <= 13; ++i) w.Text1[i]->setEnabled(enable != 0);
    w.Combo1->setEnabled(enable != 0);
}

bool EDIT_NR_UPDATE_NODE_RECORD() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::log_procedure("EDIT_NR_UPDATE_NODE_RECORD");
    const std::string name = trimmed(w.Text1[0]);

    auto finish = [&w, &name] {
        NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
        editor::log_add("NODE_RECORD_NEEDS_TO_BE_UPDATED = False");
        w.Label3[0]->setVisible(false);
        editor::log_add("EDIT_NR_UPDATE_NODE_RECORD: At the exit line Node Name = " + editor::in_quotes(name));
        return true;
    };

    editor::RecordAt at(editor::cursors().Data51, "NODE", w.shown_node, "NAME");
    if (!at.found()) {
        // The page shows no node, or its node is gone: nothing to write it to.
        w.Label16->setText(QStringLiteral("*"));
        if (w.shown_node.shown) {
            editor::set_status("3021 - No current record");
            forms::MsgBox("The node '" + vb::Trim(w.shown_node.name) + "' of system '" + vb::Trim(w.shown_node.system) +
                          "' no longer exists." + "\r" + "The changes made to it in the editor were not saved.");
        }
        return finish();
    }

    // Only what the engineer changed is written: the rest is as stored, whatever wrote it.
    jet::Recordset& node = at.rs();
    std::vector<std::string> not_numbers;
    std::vector<int> refused;
    try {
        node.edit();
        if (changed(w, "STATION", w.Text1[1]->text())) node.set("STATION", trimmed(w.Text1[1]));
        for (int i = 2; i <= 13; ++i) {
            const std::string text = w.Text1[i]->text();
            // A coefficient locked now is stored at the value shown beside its lock.
            const int n = i - 9;
            const bool locked_now =
                n >= 0 && n < 3 && !w.shows_computed(n) && changed(w, CALC_RUNOFF[n], editor::lock_state(w, n));
            if (!changed(w, NODE_BOXES[i - 1], text) && !locked_now) continue;
            if (!editor::is_number(text)) {
                not_numbers.push_back(std::string(NODE_CAPTIONS[i - 1]) + " '" + vb::Trim(text) + "'");
                refused.push_back(i);
                continue;
            }
            node.set(NODE_BOXES[i - 1], editor::number_of(text));
        }
        if (changed(w, "STRUCT_NAME", editor::list_state(*w.Combo1)))
            node.set("STRUCT_NAME",
                     w.kept_structure.active ? w.kept_structure.value : jet::Value(vb::Trim(w.Combo1->text())));
        for (int n = 0; n < 3; ++n) {
            const bool c_refused = std::find(refused.begin(), refused.end(), 9 + n) != refused.end();
            if (changed(w, CALC_RUNOFF[n], editor::lock_state(w, n)) && !c_refused)
                node.set(CALC_RUNOFF[n], w.shows_computed(n));
        }
        node.update();
    } catch (const std::exception& e) {
        if (node.editing()) node.cancel_update();
        const int number = editor::error_number(e);
        editor::log_add("Error: " + std::to_string(number) +
                        " in module: DRAIN_ZQ  Procedure: EDIT_NR_UPDATE_NODE_RECORD - Node Name = " +
                        editor::in_quotes(name));
        return editor::refuse("Error " + vb::Str(number) + " " + vb::Trim(e.what()) + " has occured." + "\r" +
                              "Node record was not updated");
    }
    {
        // A refused box shows its stored value again (and a coefficient its stored lock).
        editor::Filling filling(w);
        for (int i : refused) {
            w.Text1[i]->set_text(editor::shown_state(w.shown_node, NODE_BOXES[i - 1]));
            const int n = i - 9;
            if (n < 0 || n > 2) continue;
            const bool computed = editor::shown_state(w.shown_node, CALC_RUNOFF[n]) == "computed";
            w.set_lock(n, computed);
            w.set_fore_colour(*w.Text1[i], computed ? COMPUTED_BLUE : WINDOW_TEXT_COLOUR);
        }
    }
    editor::remember(w.shown_node, node_page(w));
    editor::tell_not_numbers("Node '" + name + "'", not_numbers);
    return finish();
}

}  // namespace pz
