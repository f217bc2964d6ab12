// The record selection formula of a report, parsed into a jet::Criteria with bound values.
// The formula is never turned into SQL text and never evaluated as code.
//
// Grammar (words are case-insensitive):
//   formula    := [ or_expr ]                       blank formula: every record
//   or_expr    := and_expr { "or" and_expr }
//   and_expr   := not_expr { "and" not_expr }
//   not_expr   := "not" not_expr | "(" or_expr ")" | comparison | "isnull" "(" field ")"
//   comparison := field op constant | constant op field      op: = <> < <= > >=
//   field      := "{" TABLE "." FIELD "}"
//   constant   := number | 'text' | "text" | true | false
// A number is digits with an optional point and an optional leading minus ("1", "-2.5", ".5").
// true and false are the Yes/No values -1 and 0.
//
// Text constants: a quote of the text's own kind is written doubled inside it
// ({NODE.SYSTEM} = 'O''NEIL' compares with O'NEIL); a doubled quote never ends a text. A single
// quote that cannot end the text is taken as part of it too, so a name put between apostrophes
// without doubling ({NODE.SYSTEM} = 'O'NEIL') still reads as that name: a text ends at the first
// single quote of its kind after which the rest of the formula still parses. A comparison needs
// exactly one field, so a name such as x' or 'x'='x gives one comparison with that text, not a
// second condition. Only an undoubled text that itself holds a whole comparison with a field
// ({NODE.SYSTEM} <> ') can read as a second condition; the result is still a bound condition on
// the report's table, never SQL. Callers that put a name into a formula double its quotes.
#pragma once

#include "platform/jet/criteria.h"

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct FieldReference {
    std::string table;
    std::string field;
};

struct SelectionFormula {
    jet::Criteria criteria;                 // always_true() for a blank formula
    std::vector<FieldReference> fields;     // every field the formula names, in order
};

// A text constant of a formula holding exactly `text`: between apostrophes, each apostrophe of
// the text doubled (O'NEIL gives 'O''NEIL'). Callers build "{NODE.SYSTEM} = " + text_constant(name).
std::string text_constant(std::string_view text);

// Raises ReportError 20515 (error in formula) when the text is not a formula of the grammar.
SelectionFormula parse_selection_formula(std::string_view text);

// A sort field "+{TABLE.FIELD}" (ascending) or "-{TABLE.FIELD}" (descending); blanks around the
// parts are ignored. Raises ReportError 20511 when the sign is missing and 20509 when the field
// reference is not of the form {TABLE.FIELD}.
struct SortField {
    FieldReference field;
    bool descending = false;
};
SortField parse_sort_field(std::string_view text);

}  // namespace report
