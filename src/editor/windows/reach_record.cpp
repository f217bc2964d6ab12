// The reach panel: display of the REACH row on which the reach cursor stands, with the crown
// elevations from the pipe's rise (T7 HEIGHT) and the pipe slope; its clearing; and its write-back
// into the reach it shows. The write-back never adds a row.
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/diagnosis_log.h"
#include "editor/windows/editor_context.h"
#include "editor/windows/record_support.h"
#include "editor/windows/records.h"
#include "platform/forms/message_box.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/shell_globals.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace pz {

namespace {

using editor::number_text;

const char* const REACH_LOCKS[] = {"CALC_PIPESIZE", "CALC_FROM_ELEV", "CALC_TO_ELEV"};

// The value control of lock button 3, 4 or 5.
QWidget& lock_value(EDIT_NR& w, int button) {
    if (button == 3) return *w.Combo2;
    return *w.Text1[button == 4 ? 16 : 17];
}

void computed_look(EDIT_NR& w) {
    for (int b = 3; b <= 5; ++b) {
        w.set_lock(b, true);
        w.set_fore_colour(lock_value(w, b), COMPUTED_BLUE);
    }
}

// The labels that a reach fills: no end nodes, no crowns, no slope.
void empty_labels(EDIT_NR& w) {
    for (int i : {23, 24}) w.Label1[i]->setText(QString());
    w.Label2[0]->setText(QString());
    w.Label2[1]->setText(QString());
    w.Label1[25]->setText(QStringLiteral("Pipe Slope"));
}

// Captions of the reach's number boxes, as messages name them.
struct ReachBox {
    int index;
    const char* field;
    const char* caption;
};
const ReachBox REACH_BOXES[] = {{14, "LENGTH", "Length"}, {16, "ELEV1", "Invert-From"}, {17, "ELEV2", "Invert-To"}};

// What the reach panel's controls show, field by field.
editor::PageState reach_page(EDIT_NR& w) {
    editor::PageState page;
    page.push_back({"PIPE_NAME", editor::list_state(*w.Combo2)});
    for (const ReachBox& b : REACH_BOXES) page.push_back({b.field, w.Text1[b.index]->text()});
    page.push_back({"BARRELS", editor::list_state(*w.Combo3)});
    for (int b = 3; b <= 5; ++b) page.push_back({REACH_LOCKS[b - 3], editor::lock_state(w, b)});
    return page;
}

// The reach panel from a REACH row (none: the panel reset).
void show_reach(jet::Recordset* reach) {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(REACH_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_REACH_RECORD);
    editor::log_procedure("EDIT_NR_DISPLAY_REACH_RECORD");
    editor::Showing showing(editor::ShownPage::reach);
    editor::Filling filling(w);

    for (int i : {14, 16, 17}) w.Text1[i]->set_text("");
    w.Combo2->set_list_index(0);
    w.Combo3->set_list_index(0);
    w.kept_pipe.drop();
    w.kept_barrels.drop();
    computed_look(w);
    empty_labels(w);
    w.shown_reach = ShownRecord();

    if (reach != nullptr && reach->has_current()) {
        const jet::Value pipe = reach->field("PIPE_NAME");
        const jet::Value length = reach->field("LENGTH");
        const jet::Value elev1 = reach->field("ELEV1");
        const jet::Value elev2 = reach->field("ELEV2");
        const jet::Value node1 = reach->field("NODE1");
        const jet::Value node2 = reach->field("NODE2");
        const jet::Value barrels = reach->field("BARRELS");

        w.Text1[14]->set_text(number_text(length));
        w.Text1[16]->set_text(number_text(elev1));
        w.Text1[17]->set_text(number_text(elev2));
        w.Label1[23]->setText(QString::fromStdString(vb::Trim(node1.to_string())));
        w.Label1[24]->setText(QString::fromStdString(vb::Trim(node2.to_string())));

        if (!barrels.is_null()) {
            const double b = barrels.as_double();
            if (b > 0 && b < 11 && b == static_cast<int>(b)) {
                w.Combo3->set_list_index(static_cast<int>(b) - 1);
            } else {
                // A number of barrels the list does not offer: shown, and stored back unchanged.
                w.kept_barrels.keep(barrels);
                w.Combo3->set_list_index(-1);
                w.Combo3->set_text(number_text(barrels));
            }
        }

        if (pipe.is_null()) {
            // No pipe, no crowns (empty_labels).
            w.Combo2->set_list_index(-1);
        } else {
            const std::string wanted = vb::Trim(pipe.as_string());
            int match = -1;
            for (int i = 0; i < w.Combo2->list_count() && match < 0; ++i)
                if (vb::Trim(w.Combo2->list(i)) == wanted) match = i;
            if (match >= 0) {
                w.Combo2->set_list_index(match);
            } else {
                w.kept_pipe.keep(pipe);
                w.Combo2->set_list_index(-1);
                w.Combo2->set_text(wanted);
            }
            jet::DataControl& pipes = editor::cursors().Data7;
            if (pipes.bound() && pipes.recordset().find_first(jet::eq("NAME", wanted))) {
                const double height = pipes.recordset().field("HEIGHT").to_double();
                for (int end = 0; end < 2; ++end) {
                    const double crown = height + vb::Val(w.Text1[end == 0 ? 16 : 17]->text());
                    w.Label2[end]->setText(QString::fromStdString(vb::number_text(crown)));
                }
            } else {
                w.Label2[0]->setText(QString());
                w.Label2[1]->setText(QString());
            }
        }

        for (int b = 3; b <= 5; ++b) {
            const jet::Value flag = reach->field(REACH_LOCKS[b - 3]);
            const bool computed = flag.is_null() || flag.as_bool();
            w.set_lock(b, computed);
            w.set_fore_colour(lock_value(w, b), computed ? COMPUTED_BLUE : WINDOW_TEXT_COLOUR);
        }

        const double l = length.to_double();
        const double slope = l == 0 ? 0.0 : (elev1.to_double() - elev2.to_double()) / l * 100;
        w.Label1[25]->setText(QString::fromStdString("Pipe Slope = " + vb::Format(slope, "0.0000") + "%"));
        w.shown_reach = editor::shown_from(*reach, "NODE1");
        editor::remember(w.shown_reach, reach_page(w));
    }
    w.Label3[1]->setVisible(false);
}

}  // namespace

void EDIT_NR_DISPLAY_REACH_RECORD() {
    jet::DataControl& reaches = editor::cursors().Data52;
    show_reach(reaches.bound() ? &reaches.recordset() : nullptr);
}

void editor::refresh_reach_page() {
    editor::show_again(EDIT_NR::instance().shown_reach, editor::cursors().Data52, "REACH", "NODE1", show_reach, [] {
        // The reach is gone: its node has none now, and cannot be edited until it has.
        EDIT_NR_CLEAR_REACH_DISPLAY();
        EDIT_NR::instance().SSPanel6->setVisible(false);
        EDIT_NR_ENABLE_NODE_FIELDS(0);
    });
}

void EDIT_NR_CLEAR_REACH_DISPLAY() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(REACH_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_REACH_RECORD);
    editor::log_procedure("EDIT_NR_CLEAR_REACH_DISPLAY");
    editor::Showing showing(editor::ShownPage::reach);
    editor::Filling filling(w);
    for (int i : {14, 16, 17}) w.Text1[i]->set_text("");
    w.Combo2->set_list_index(-1);
    w.Combo3->set_list_index(-1);
    w.kept_pipe.drop();
    w.kept_barrels.drop();
    computed_look(w);
    empty_labels(w);
    w.shown_reach = ShownRecord();
}

bool EDIT_NR_UPDATE_REACH_RECORD() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::log_procedure("EDIT_NR_UPDATE_REACH_RECORD");

    auto finish = [&w] {
        REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
        editor::log_add("REACH_RECORD_NEEDS_TO_BE_UPDATED = False");
        w.set_marker_caption(1, "*");
        w.Label3[1]->setVisible(false);
        return true;
    };

    editor::RecordAt at(editor::cursors().Data52, "REACH", w.shown_reach, "NODE1");
    if (!at.found()) {
        // No row is added for a reach that is not there: the panel's values are dropped, and said so.
        const std::string node = vb::Trim(w.shown_reach.shown ? w.shown_reach.name : w.Text1[0]->text());
        editor::set_status("Reach record failed to update.");
        forms::MsgBox("There is no reach leaving node '" + node + "'." + "\r" +
                      "The changes made to the reach in the editor were not saved.");
        return finish();
    }

    // Only what the engineer changed is written: the rest is as stored, whatever wrote it.
    jet::Recordset& reach = at.rs();
    auto changed = [&w](const char* field, const std::string& state) {
        return editor::changed(w.shown_reach, {field, state});
    };
    std::vector<std::string> not_numbers;
    std::vector<int> refused;
    try {
        reach.edit();
        if (changed("PIPE_NAME", editor::list_state(*w.Combo2)))
            reach.set("PIPE_NAME", w.kept_pipe.active ? w.kept_pipe.value : jet::Value(vb::Trim(w.Combo2->text())));
        for (const ReachBox& b : REACH_BOXES) {
            const std::string text = w.Text1[b.index]->text();
            if (!changed(b.field, text)) continue;
            if (!editor::is_number(text)) {
                not_numbers.push_back(std::string(b.caption) + " '" + vb::Trim(text) + "'");
                refused.push_back(b.index);
                continue;
            }
            reach.set(b.field, editor::number_of(text));
        }
        if (changed("BARRELS", editor::list_state(*w.Combo3))) {
            const int position = w.Combo3->list_index();
            jet::Value barrels = position >= 0 && position <= 10 ? jet::Value(position + 1) : jet::Value(1);
            if (position < 0 && w.kept_barrels.active) barrels = w.kept_barrels.value;
            reach.set("BARRELS", barrels);
        }
        for (int b = 3; b <= 5; ++b)
            if (changed(REACH_LOCKS[b - 3], editor::lock_state(w, b))) reach.set(REACH_LOCKS[b - 3], w.shows_computed(b));
        reach.update();
    } catch (const std::exception& e) {
        if (reach.editing()) reach.cancel_update();
        const int number = editor::error_number(e);
        forms::Beep();
        editor::log_add("Error: " + std::to_string(number) +
                        " in module: DRAIN_ZQ  Procedure: EDIT_NR_UPDATE_REACH_RECORD");
        editor::set_status("Reach record failed to update.");
        return editor::refuse("Reach record failed to update." + std::string("\r") + "Error " + vb::Str(number) +
                              " " + vb::Trim(e.what()));
    }
    {
        editor::Filling filling(w);
        for (const ReachBox& b : REACH_BOXES)
            if (std::find(refused.begin(), refused.end(), b.index) != refused.end())
                w.Text1[b.index]->set_text(editor::shown_state(w.shown_reach, b.field));
    }
    editor::remember(w.shown_reach, reach_page(w));
    editor::tell_not_numbers("Reach of node '" + vb::Trim(w.shown_reach.name) + "'", not_numbers);
    return finish();
}

}  // namespace pz
