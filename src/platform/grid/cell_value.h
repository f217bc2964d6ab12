// The value a typed grid cell stands for, checked against its field's type before anything is
// written: a whole number for Integer and Long fields within their range, a number for Single and
// Double (the whole text, blanks at its ends aside), at most the size of a Text field, Yes/No words
// for Yes/No fields. An empty cell is Null. No Qt.
#pragma once

#include "platform/jet/jet.h"

#include <optional>
#include <string>

namespace grid {

struct CellValue {
    std::optional<jet::Value> value;   // nothing: refused
    std::string message;               // why it was refused, naming the column
};

// caption names the column in the message.
CellValue cell_value(const jet::FieldDef& field, const std::string& text, const std::string& caption);

}  // namespace grid
