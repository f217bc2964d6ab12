// What the structure and pipe definitions windows share: the number text they show, the refusal of
// a name taken, the write of the changed fields, the deletion of the selected definition and the
// list selection after it, a change test on the controls since a record was shown, and the run of
// a catalogue report on their own report control.
#pragma once

#include "platform/jet/jet.h"
#include "platform/report/report_control.h"

#include <string>
#include <utility>
#include <vector>

namespace forms {
class ListBox;
}

namespace pz {

// A stored number as the catalogue windows show it: seven significant digits, a leading blank when
// not negative, no zero before the point (" 1500", " .25", "-2.5"); Null shows as " 0".
std::string catalogue_number_text(const jet::Value& v);

// Before an Add: the cursor set on every row of `table` (both unit systems) and read again; true,
// after a beep and the box "<what> '<name>' already exist.", when a row is named `name`.
bool catalogue_name_taken(jet::DataControl& data, const char* table, const std::string& name,
                          const std::string& what);

// The fields whose control changed, with the values to store.
using FieldChanges = std::vector<std::pair<const char*, jet::Value>>;

// Writes `changes` to the current row in one edit; a failure cancels the edit and is thrown on.
void write_changes(jet::Recordset& rs, const FieldChanges& changes);

// Asks `ask` (Yes/No, "DELETE RECORD"); on Yes deletes every row of `table` named as the list's
// entry at `index` (its text), reads the cursor again, takes the entry out and selects the next.
void delete_listed_definition(forms::ListBox& list, int index, jet::DataControl& data, const char* table,
                              const std::string& ask);

// After the entry at `removed` was taken out: selects the entry now at that place, else the one
// before it, else nothing (each selection raises the list's Click).
void select_after_removal(forms::ListBox& list, int removed);

// Runs `template_name` from the report folder on the open project through `control` (no selection
// formula, no sort field); an engine error is shown under `title`.
void run_catalogue_report(report::ReportControl& control, const std::string& template_name, const std::string& title);

// The texts of a record's value controls as they were shown; changed() compares them with the
// controls' texts now, field by field.
struct ShownTexts {
    std::vector<std::string> texts;
    bool changed(std::size_t i, const std::string& now) const { return i >= texts.size() || texts[i] != now; }
};

}  // namespace pz
