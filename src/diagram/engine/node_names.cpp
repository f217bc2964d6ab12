#include "diagram/engine/node_names.h"

#include "platform/vb/text.h"

#include <cstdint>

namespace pz {

const char* const NODE_COUNTER_FULL_MESSAGE =
    "The next node number has reached 32767, the largest it can hold.\r"
    "Set a new next node number in Project Setup.";

namespace {

constexpr std::int64_t LARGEST_NODE_NUMBER = 32767;   // NEXT_NODE_NUMBER is an Integer field

bool is_true(const jet::Value& v) { return v.is_number() && v.as_double() == -1.0; }

}  // namespace

NodeNameProposal next_node_name(jet::Recordset& t0) {
    const bool use_prefix = is_true(t0.field("NEXT_NODE_USE_PREFIX"));
    const std::string prefix = vb::Trim(t0.field("NEXT_NODE_PREFIX").to_string());
    const jet::Value stored = t0.field("NEXT_NODE_NUMBER");
    std::int64_t number = 1;
    if (stored.is_null()) {
        t0.edit();
        t0.set("NEXT_NODE_NUMBER", 1);
        t0.update();
    } else {
        number = stored.as_long();
    }
    const std::string digits = std::to_string(number);
    NodeNameProposal proposal;
    proposal.name = vb::Trim(vb::Left(use_prefix ? prefix + digits : digits, 8));
    if (number >= LARGEST_NODE_NUMBER) {
        proposal.counter_full = true;
        return proposal;
    }
    t0.edit();
    t0.set("NEXT_NODE_NUMBER", static_cast<long long>(number + 1));
    t0.update();
    return proposal;
}

}  // namespace pz
