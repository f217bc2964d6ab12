// Helpers of the record procedures: finding the record a page shows, number texts, error numbers,
// the refusal text and the code-filling guard.
#pragma once

#include "editor/windows/EDIT_NR.h"
#include "platform/jet/jet.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pz::editor {

// The row of the record a page shows (`shown`, by SYSTEM and, unless name_field is empty, by that
// field): the cursor's own current row when it stands on it, otherwise a recordset of its own, so
// that the cursor does not move. Not found when the record is gone or its project is not open.
class RecordAt {
public:
    RecordAt(jet::DataControl& cursor, const std::string& table, const ShownRecord& shown,
             const std::string& name_field);
    bool found() const { return rs_ != nullptr; }
    jet::Recordset& rs() { return *rs_; }

private:
    std::optional<jet::Recordset> own_;
    jet::Recordset* rs_ = nullptr;
};

// What a page shows, keyed for RecordAt, from the current row of a recordset.
ShownRecord shown_from(jet::Recordset& rs, const std::string& name_field);

// A stored number as the displays show it: the runtime's number text without blanks (.5, -.25,
// 7 digits for a Single); a Null shows as if_null.
std::string number_text(const jet::Value& v, double if_null = 0);

// The error number of a database, runtime or window error; 0 for any other.
int error_number(const std::exception& e);

// The text between single quotes, as the log and the messages name a record.
std::string in_quotes(const std::string& text);

// Records why the last write-back was refused and returns false.
bool refuse(const std::string& text);

// A field of a page with the state its control shows now (see ShownRecord::controls).
struct FieldState {
    const char* field;
    std::string state;
};
using PageState = std::vector<FieldState>;
std::string list_state(const forms::ComboBox& list);   // its position and its text
std::string lock_state(const EDIT_NR& w, int index);   // computed or locked
// The page's states become those of the record shown.
void remember(ShownRecord& shown, const PageState& page);
// Whether the control of a field shows something else than when its record was shown.
bool changed(const ShownRecord& shown, const FieldState& now);
// The text the control of a field showed when its record was shown.
std::string shown_state(const ShownRecord& shown, const char* field);

// Whether a number box holds a number the database takes: digits with a full stop, a sign, an
// exponent, blanks around it. An empty box counts as 0.
bool is_number(const std::string& text);
// A number box's value (0 for an empty box); the text is a number (is_number).
double number_of(const std::string& text);
// Tells the engineer, after a beep, which typed values of a record were not numbers and so were
// not stored: "INVALID DATA", one line a value.
void tell_not_numbers(const std::string& record, const std::vector<std::string>& refused);

// Marks the controls as being filled by code while it lives.
class Filling {
public:
    explicit Filling(EDIT_NR& w) : w_(w) { ++w_.filling; }
    ~Filling() { --w_.filling; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    EDIT_NR& w_;
};

// Before a display or clearing replaces a page: writes back what is pending for it and clears its
// flag. A write-back the database refused is told once (refusal_text()); the edit is dropped, so
// that no window waits for it, and the page is shown from the project again.
void settle(bool& flag, bool (*update)());
// Tells the last refusal, once, in the program's words.
void tell_refusal();

// A page shown again from the record it shows (`shown`, found as RecordAt finds it): `show` with
// that row, or `gone` when the record no longer exists. Nothing when the page shows no record.
void show_again(const ShownRecord& shown, jet::DataControl& cursor, const std::string& table,
                const std::string& name_field, const std::function<void(jet::Recordset*)>& show,
                const std::function<void()>& gone);
// A page was just shown (or cleared) from the project as it stands: only a later change of its
// tables shows it again (refresh_editor_if_changed).
enum class ShownPage { node = 0, reach = 1, outfall = 2 };
void note_shown(ShownPage page);
// note_shown at the end of a display or clearing, whichever way it ends.
class Showing {
public:
    explicit Showing(ShownPage page) : page_(page) {}
    ~Showing() { note_shown(page_); }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    ShownPage page_;
};
// Each page shown again from the record it shows, as stored; a page whose record is gone is cleared.
void refresh_node_page();
void refresh_reach_page();
void refresh_outfall_page();

}  // namespace pz::editor
