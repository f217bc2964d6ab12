// The six lock buttons: a click switches a value between computed by the program and locked by the
// engineer, shows the state on the button and in the value's colour, and stores the calculate flag
// at once in the record the editor shows.
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/editor_context.h"
#include "editor/windows/record_support.h"
#include "platform/forms/message_box.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <QPushButton>

namespace pz {

namespace {

struct Lock {
    const char* field;
    bool node;   // NODE record, else REACH
};

const Lock LOCKS[] = {{"CALC_RUNOFF_C1", true}, {"CALC_RUNOFF_C2", true}, {"CALC_RUNOFF_C3", true},
                      {"CALC_PIPESIZE", false}, {"CALC_FROM_ELEV", false}, {"CALC_TO_ELEV", false}};

}  // namespace

void EDIT_NR::SSCommand1_Click(int Index) {
    if (Index < 0 || Index > 5) return;
    const Lock& lock = LOCKS[Index];
    const ShownRecord& shown = lock.node ? shown_node : shown_reach;
    editor::RecordAt at(lock.node ? editor::cursors().Data51 : editor::cursors().Data52, lock.node ? "NODE" : "REACH",
                        shown, lock.node ? "NAME" : "NODE1");
    if (!at.found()) {
        forms::Beep();
        forms::MsgBox(std::string("The Node record pointer is not pointing at any record.") + "\r" +
                      "Click on another node and try changing field again.");
        return;
    }
    if (shown_reach.shown) set_marker_caption(1, vb::Trim(shown_reach.name));

    const bool computed = !shows_computed(Index);
    set_lock(Index, computed);
    QWidget& value = Index <= 2 ? static_cast<QWidget&>(*Text1[9 + Index])
                     : Index == 3 ? static_cast<QWidget&>(*Combo2)
                                  : static_cast<QWidget&>(*Text1[Index == 4 ? 16 : 17]);
    set_fore_colour(value, computed ? COMPUTED_BLUE : WINDOW_TEXT_COLOUR);

    jet::Recordset& rs = at.rs();
    try {
        rs.edit();
        rs.set(lock.field, computed);
        // A coefficient locked is the node's own from now on: the value shown beside the lock,
        // which the computed one was, unless what is typed there is no number.
        const std::string shown = Index <= 2 ? Text1[9 + Index]->text() : std::string();
        if (Index <= 2 && !computed && editor::is_number(shown))
            rs.set(std::string("RUNOFF_C") + std::to_string(Index + 1), editor::number_of(shown));
        rs.update();
    } catch (const std::exception& e) {
        if (rs.editing()) rs.cancel_update();
        forms::Beep();
        forms::MsgBox("Error: " + vb::Str(editor::error_number(e)) + " has occurred.");
    }
}

}  // namespace pz
