// Internal: criteria resolved against a table (field positions, values converted for comparison),
// written as SQL with parameters, and evaluated in memory with the same three-valued logic:
// a comparison with Null is unknown, NOT unknown is unknown, and only true matches.
#pragma once

#include "criteria.h"
#include "database_impl.h"
#include "field_types.h"

#include <vector>

namespace jet::detail {

struct Cond {
    Criteria::Op op = Criteria::Op::True;
    int field = -1;
    Value value;
    std::vector<Cond> parts;
};

// Checks every field name (FIELD_NOT_FOUND) and converts values (CRITERIA_TYPE_MISMATCH).
Cond resolve(const Criteria& c, const TableInfo& t);

// Appends the condition as SQL (quoted names, "?" for values) and its values in order.
void to_sql(const Cond& c, const TableInfo& t, std::string& sql, std::vector<Value>& binds);

enum class Tri { False, True, Unknown };

// A field value compared with a criterion value (both as read / converted for their field).
Tri compare(Criteria::Op op, const Value& field, const Value& value);

// get(field) returns the row's value of that field.
template <class Get>
Tri eval(const Cond& c, const Get& get) {
    using Op = Criteria::Op;
    switch (c.op) {
    case Op::True: return Tri::True;
    case Op::IsNull: return get(c.field).is_null() ? Tri::True : Tri::False;
    case Op::NotNull: return get(c.field).is_null() ? Tri::False : Tri::True;
    case Op::And: {
        Tri r = Tri::True;
        for (const auto& p : c.parts) {
            const Tri x = eval(p, get);
            if (x == Tri::False) return Tri::False;
            if (x == Tri::Unknown) r = Tri::Unknown;
        }
        return r;
    }
    case Op::Or: {
        Tri r = Tri::False;
        for (const auto& p : c.parts) {
            const Tri x = eval(p, get);
            if (x == Tri::True) return Tri::True;
            if (x == Tri::Unknown) r = Tri::Unknown;
        }
        return r;
    }
    case Op::Not: {
        const Tri x = c.parts.empty() ? Tri::True : eval(c.parts.front(), get);
        return x == Tri::Unknown ? Tri::Unknown : (x == Tri::True ? Tri::False : Tri::True);
    }
    default: return compare(c.op, get(c.field), c.value);
    }
}

// Every field position the condition reads.
void fields_of(const Cond& c, std::vector<int>& out);

}  // namespace jet::detail
