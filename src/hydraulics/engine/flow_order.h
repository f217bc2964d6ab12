// Flow-direction order of a system's reaches: every reach after all reaches that flow into its
// upstream node.
//
// The order is the one of repeated passes over the reaches in load order, in which a reach not yet
// placed is placed at once when no unplaced reach (itself included) has its node as downstream
// node; a reach placed during a pass frees the reaches of its downstream node, and those standing
// later in load order are placed in the same pass, those standing earlier in the next one. Names
// compare exactly (letter case and blanks count). Reaches in a loop, and every reach below one, are
// never placed.
//
// Here the passes are simulated by events: each reach waits on a count of the unplaced reaches
// flowing into its node; the reaches freed during a pass are kept in a heap by load position, so
// the whole order costs O(n log n) instead of the O(n³) of the scans.
#pragma once

#include <string>
#include <vector>

namespace pz {

struct FlowOrder {
    std::vector<int> order;     // positions (0-based, in load order) of the placed reaches, in flow order
    std::vector<int> unplaced;  // positions of the reaches never placed, ascending
};

// names[i] is reach i's upstream node, to[i] its downstream node.
FlowOrder flow_direction_order(const std::vector<std::string>& names, const std::vector<std::string>& to);

}  // namespace pz
