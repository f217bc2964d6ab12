// Helpers of the record procedures: finding the record a page shows, number texts, error numbers,
// the refusal text and the code-filling guard.
#pragma once

#include "editor/windows/EDIT_NR.h"
#include "platform/jet/jet.h"

#include <exception>
#include <optional>
#include <string>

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

// Before a display or clearing replaces a page: writes back what is pending for it, clearing its
// flag; raises WriteBackRefused when the write-back was refused.
void settle(bool& flag, bool (*update)());

}  // namespace pz::editor
