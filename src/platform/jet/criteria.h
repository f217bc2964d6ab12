// Structured search criteria and record sources. Values are always bound as parameters; field and
// table names are checked against the table's definition and quoted, never spliced from input.
#pragma once

#include "value.h"

#include <memory>
#include <string>
#include <vector>

namespace jet {

// A condition on a record: comparisons of a field with a value, Null tests, and/or/not.
// Text comparisons ignore case, as in the old engine. A comparison with a Null field is false.
class Criteria {
public:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, IsNull, NotNull, And, Or, Not, True };

    Criteria() : op_(Op::True) {}
    static Criteria compare(Op op, std::string field, Value value);
    static Criteria is_null(std::string field);
    static Criteria not_null(std::string field);
    static Criteria all_of(std::vector<Criteria> parts);
    static Criteria any_of(std::vector<Criteria> parts);
    static Criteria negate(Criteria part);

    Op op() const { return op_; }
    const std::string& field() const { return field_; }
    const Value& value() const { return value_; }
    const std::vector<Criteria>& parts() const { return parts_; }
    bool always_true() const { return op_ == Op::True; }

    Criteria operator&&(const Criteria& other) const { return all_of({*this, other}); }
    Criteria operator||(const Criteria& other) const { return any_of({*this, other}); }
    Criteria operator!() const { return negate(*this); }

private:
    Op op_;
    std::string field_;
    Value value_;
    std::vector<Criteria> parts_;
};

inline Criteria eq(std::string f, Value v) { return Criteria::compare(Criteria::Op::Eq, std::move(f), std::move(v)); }
inline Criteria ne(std::string f, Value v) { return Criteria::compare(Criteria::Op::Ne, std::move(f), std::move(v)); }
inline Criteria lt(std::string f, Value v) { return Criteria::compare(Criteria::Op::Lt, std::move(f), std::move(v)); }
inline Criteria le(std::string f, Value v) { return Criteria::compare(Criteria::Op::Le, std::move(f), std::move(v)); }
inline Criteria gt(std::string f, Value v) { return Criteria::compare(Criteria::Op::Gt, std::move(f), std::move(v)); }
inline Criteria ge(std::string f, Value v) { return Criteria::compare(Criteria::Op::Ge, std::move(f), std::move(v)); }
inline Criteria is_null(std::string f) { return Criteria::is_null(std::move(f)); }
inline Criteria not_null(std::string f) { return Criteria::not_null(std::move(f)); }

struct SortKey {
    std::string field;
    bool descending = false;
};

// What a recordset or data control reads: one table, an optional condition, an optional order.
// An unsorted source keeps insertion order; a sorted one breaks ties by insertion order.
class Source {
public:
    Source() = default;
    static Source table(std::string name) { Source s; s.table_ = std::move(name); return s; }

    Source& where(Criteria c) { criteria_ = criteria_.always_true() ? std::move(c) : (criteria_ && c); return *this; }
    Source& where(std::string field, Value v) { return where(eq(std::move(field), std::move(v))); }
    Source& order_by(std::vector<SortKey> keys) { order_ = std::move(keys); return *this; }
    Source& order_by(std::initializer_list<const char*> fields) {
        order_.clear();
        for (auto* f : fields) order_.push_back({f, false});
        return *this;
    }

    const std::string& table_name() const { return table_; }
    const Criteria& criteria() const { return criteria_; }
    const std::vector<SortKey>& order() const { return order_; }
    bool empty() const { return table_.empty(); }

private:
    std::string table_;
    Criteria criteria_;
    std::vector<SortKey> order_;
};

}  // namespace jet
