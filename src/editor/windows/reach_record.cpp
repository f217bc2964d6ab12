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

}  // namespace

void EDIT_NR_DISPLAY_REACH_RECORD() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(REACH_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_REACH_RECORD);
    editor::log_procedure("EDIT_NR_DISPLAY_REACH_RECORD");
    editor::Filling filling(w);

    for (int i : {14, 16, 17}) w.Text1[i]->set_text("");
    w.Combo2->set_list_index(0);
    w.Combo3->set_list_index(0);
    w.kept_pipe.drop();
    w.kept_barrels.drop();
    computed_look(w);
    w.shown_reach = ShownRecord();

    jet::DataControl& reaches = editor::cursors().Data52;
    jet::Recordset* reach = reaches.bound() ? &reaches.recordset() : nullptr;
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
    }
    w.Label3[1]->setVisible(false);
}

void EDIT_NR_CLEAR_REACH_DISPLAY() {
    EDIT_NR& w = EDIT_NR::instance();
    editor::settle(REACH_RECORD_NEEDS_TO_BE_UPDATED, EDIT_NR_UPDATE_REACH_RECORD);
    editor::log_procedure("EDIT_NR_CLEAR_REACH_DISPLAY");
    editor::Filling filling(w);
    for (int i : {14, 16, 17}) w.Text1[i]->set_text("");
    w.Combo2->set_list_index(-1);
    w.Combo3->set_list_index(-1);
    w.kept_pipe.drop();
    w.kept_barrels.drop();
    computed_look(w);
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

    jet::Recordset& reach = at.rs();
    try {
        const std::string node = vb::Trim(w.shown_reach.name);
        reach.edit();
        reach.set("NAME", node);
        reach.set("NODE1", node);
        reach.set("PIPE_NAME", w.kept_pipe.active ? w.kept_pipe.value : jet::Value(vb::Trim(w.Combo2->text())));
        reach.set("LENGTH", vb::Val(w.Text1[14]->text()));
        reach.set("ELEV1", vb::Val(w.Text1[16]->text()));
        reach.set("ELEV2", vb::Val(w.Text1[17]->text()));
        const int position = w.Combo3->list_index();
        jet::Value barrels = position >= 0 && position <= 10 ? jet::Value(position + 1) : jet::Value(1);
        if (position < 0 && w.kept_barrels.active) barrels = w.kept_barrels.value;
        reach.set("BARRELS", barrels);
        for (int b = 3; b <= 5; ++b) reach.set(REACH_LOCKS[b - 3], w.shows_computed(b));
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
    return finish();
}

}  // namespace pz
