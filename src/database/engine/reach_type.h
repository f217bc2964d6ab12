// The kind of a reach, from its REACH_TYPE: 2 is a ditch, 0 and 1 (1 a French-drain pipe) are pipes.
// One rule for every run: the storm tabulation gives a ditch its own section, pipe sizing chooses no
// pipe for it, the flow line run leaves its ends to its nodes' elevations, and the cost and the
// export give it no pipe, whatever pipe name the row still holds.
#pragma once

#include "platform/jet/value.h"

#include <cstdint>

namespace pz {

inline constexpr std::int16_t DITCH_REACH_TYPE = 2;

constexpr bool is_ditch_reach(std::int64_t reach_type) { return reach_type == DITCH_REACH_TYPE; }

// A stored REACH_TYPE: Null, or a value that is not a number, is a pipe.
inline bool is_ditch_reach(const jet::Value& stored) {
    return stored.is_number() && stored.as_double() == DITCH_REACH_TYPE;
}

}  // namespace pz
