// Default node names: the name the new-node dialog proposes, made from the project setup record's
// counter NEXT_NODE_NUMBER and its optional prefix NEXT_NODE_PREFIX (used only when
// NEXT_NODE_USE_PREFIX is True), cut to the 8 characters of a node name. Every proposal uses up one
// number of the counter.
#pragma once

#include "platform/jet/jet.h"

#include <string>

namespace pz {

struct NodeNameProposal {
    std::string name;
    // True when the counter stands at 32767, the largest value its field holds: the proposal is
    // made with it, the counter stays, and the engineer is asked for a new number.
    bool counter_full = false;
};

// The proposal from the current row of t0 (the T0 record), advancing its NEXT_NODE_NUMBER by one
// (a Null counter is first stored as 1). Database errors pass to the caller.
NodeNameProposal next_node_name(jet::Recordset& t0);

// The message shown when the counter is full.
extern const char* const NODE_COUNTER_FULL_MESSAGE;

}  // namespace pz
