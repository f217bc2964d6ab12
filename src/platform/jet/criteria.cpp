// Construction of criteria values.
#include "criteria.h"

namespace jet {

Criteria Criteria::compare(Op op, std::string field, Value value) {
    Criteria c;
    c.op_ = op;
    c.field_ = std::move(field);
    c.value_ = std::move(value);
    return c;
}

Criteria Criteria::is_null(std::string field) {
    Criteria c;
    c.op_ = Op::IsNull;
    c.field_ = std::move(field);
    return c;
}

Criteria Criteria::not_null(std::string field) {
    Criteria c;
    c.op_ = Op::NotNull;
    c.field_ = std::move(field);
    return c;
}

Criteria Criteria::all_of(std::vector<Criteria> parts) {
    Criteria c;
    c.op_ = Op::And;
    for (auto& p : parts) {
        if (p.op_ == Op::True) continue;               // "and true" adds nothing
        if (p.op_ == Op::And) {                        // flatten nested ands
            for (auto& q : p.parts_) c.parts_.push_back(std::move(q));
        } else {
            c.parts_.push_back(std::move(p));
        }
    }
    if (c.parts_.empty()) return Criteria();
    if (c.parts_.size() == 1) return std::move(c.parts_.front());
    return c;
}

Criteria Criteria::any_of(std::vector<Criteria> parts) {
    Criteria c;
    c.op_ = Op::Or;
    for (auto& p : parts) {
        if (p.op_ == Op::True) return Criteria();      // "or true" is true
        c.parts_.push_back(std::move(p));
    }
    if (c.parts_.size() == 1) return std::move(c.parts_.front());
    return c;   // no parts: matches nothing
}

Criteria Criteria::negate(Criteria part) {
    Criteria c;
    c.op_ = Op::Not;
    c.parts_.push_back(std::move(part));
    return c;
}

}  // namespace jet
