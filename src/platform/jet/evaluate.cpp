// Criteria resolved against a table: SQL with parameters, and the same test in memory.
#include "evaluate.h"

#include <cmath>

namespace jet::detail {

namespace {

bool is_text_field(const TableInfo& t, int f) {
    const auto type = t.def.fields[static_cast<std::size_t>(f)].type;
    return type == FieldType::Text || type == FieldType::Memo;
}

const char* sql_operator(Criteria::Op op) {
    switch (op) {
    case Criteria::Op::Eq: return " = ?";
    case Criteria::Op::Ne: return " <> ?";
    case Criteria::Op::Lt: return " < ?";
    case Criteria::Op::Le: return " <= ?";
    case Criteria::Op::Gt: return " > ?";
    case Criteria::Op::Ge: return " >= ?";
    default: return "";
    }
}

}  // namespace

Cond resolve(const Criteria& c, const TableInfo& t) {
    Cond r;
    r.op = c.op();
    switch (c.op()) {
    case Criteria::Op::True: break;
    case Criteria::Op::And:
    case Criteria::Op::Or:
    case Criteria::Op::Not:
        r.parts.reserve(c.parts().size());
        for (const auto& p : c.parts()) r.parts.push_back(resolve(p, t));
        break;
    case Criteria::Op::IsNull:
    case Criteria::Op::NotNull: r.field = t.field(c.field()); break;
    default: {
        r.field = t.field(c.field());
        // A text field's criterion value is never refused, so its error subject is not built.
        const FieldDef& f = t.def.fields[static_cast<std::size_t>(r.field)];
        const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
        r.value = compare_value(f, c.value(), text ? std::string() : t.subject(r.field));
        break;
    }
    }
    return r;
}

void to_sql(const Cond& c, const TableInfo& t, std::string& sql, std::vector<Value>& binds) {
    using Op = Criteria::Op;
    switch (c.op) {
    case Op::True: sql += "1"; return;
    case Op::And:
    case Op::Or:
        if (c.parts.empty()) { sql += c.op == Op::And ? "1" : "0"; return; }
        sql += "(";
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            if (i) sql += c.op == Op::And ? " AND " : " OR ";
            to_sql(c.parts[i], t, sql, binds);
        }
        sql += ")";
        return;
    case Op::Not:
        sql += "NOT (";
        if (c.parts.empty()) sql += "1";
        else to_sql(c.parts.front(), t, sql, binds);
        sql += ")";
        return;
    case Op::IsNull:
    case Op::NotNull:
        sql += quote(t.def.fields[static_cast<std::size_t>(c.field)].name);
        sql += c.op == Op::IsNull ? " IS NULL" : " IS NOT NULL";
        return;
    default:
        sql += quote(t.def.fields[static_cast<std::size_t>(c.field)].name);
        sql += sql_operator(c.op);
        if (is_text_field(t, c.field)) sql += " COLLATE NOCASE";
        binds.push_back(c.value);
        return;
    }
}

Tri compare(Criteria::Op op, const Value& field, const Value& value) {
    if (field.is_null() || value.is_null()) return Tri::Unknown;
    int cmp;
    if (field.is_text() && value.is_text()) {
        cmp = compare_nocase(std::get<std::string>(field.raw()), std::get<std::string>(value.raw()));
    } else if (field.is_number() && value.is_number()) {
        if (field.is_integer() && value.is_integer()) {
            const auto a = std::get<std::int64_t>(field.raw()), b = std::get<std::int64_t>(value.raw());
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            const double a = field.as_double(), b = value.as_double();
            if (std::isnan(a) || std::isnan(b)) return Tri::Unknown;
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        }
    } else {
        cmp = field.is_number() ? -1 : 1;   // numbers sort before text, as in the file
    }
    bool r = false;
    switch (op) {
    case Criteria::Op::Eq: r = cmp == 0; break;
    case Criteria::Op::Ne: r = cmp != 0; break;
    case Criteria::Op::Lt: r = cmp < 0; break;
    case Criteria::Op::Le: r = cmp <= 0; break;
    case Criteria::Op::Gt: r = cmp > 0; break;
    case Criteria::Op::Ge: r = cmp >= 0; break;
    default: break;
    }
    return r ? Tri::True : Tri::False;
}

void fields_of(const Cond& c, std::vector<int>& out) {
    if (c.field >= 0) out.push_back(c.field);
    for (const auto& p : c.parts) fields_of(p, out);
}

}  // namespace jet::detail
