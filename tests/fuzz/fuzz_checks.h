// Checks of one fuzz input for the text readers, shared by the libFuzzer targets (scripts/fuzz)
// and the corpus replay in the test suite. Each returns "" when the input was handled safely, else
// what went wrong.
#pragma once

#include <string>
#include <string_view>

namespace pz::fuzz {

// Report template text: parse_report_template either gives a template or raises ReportError 20525.
std::string check_report_template(std::string_view text);

// A selection formula: it parses (or raises ReportError 20515), and its criteria, run on a small
// table, select in SQL what they select in memory, raise only the engine's criteria errors, and
// leave the table file byte for byte as it was.
std::string check_selection_formula(std::string_view text);

// A settings file: READ_INI_FILE reads it without raising, its values hold no line break, and the
// file WRITE_INI_FILE then writes reads back the same.
std::string check_settings_file(std::string_view bytes);

// An import file: its lines, the split into import columns by several delimiters, the line list
// from start rows, the row listing and the cells' numbers, without an exception other than the
// runtime's overflow of a number too large, and every line and cell is UTF-8 without a line end
// or a quote mark.
std::string check_import_file(std::string_view bytes);

}  // namespace pz::fuzz
