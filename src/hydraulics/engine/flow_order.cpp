#include "hydraulics/engine/flow_order.h"

#include <functional>
#include <queue>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace pz {

FlowOrder flow_direction_order(const std::vector<std::string>& names, const std::vector<std::string>& to) {
    if (names.size() != to.size()) throw std::invalid_argument("flow_direction_order: names and to differ in size");
    const int n = static_cast<int>(names.size());

    // Per distinct node name: how many unplaced reaches flow into it, and the reaches leaving it.
    struct Node {
        int inflowing = 0;
        std::vector<int> leaving;
    };
    std::unordered_map<std::string_view, Node> nodes;
    nodes.reserve(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i) nodes[names[i]].leaving.push_back(i);
    std::vector<Node*> downstream(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        auto it = nodes.find(to[i]);
        if (it != nodes.end()) {  // a name without reaches of its own (the outfall) blocks nothing
            ++it->second.inflowing;
            downstream[static_cast<std::size_t>(i)] = &it->second;
        }
    }

    std::priority_queue<int, std::vector<int>, std::greater<>> this_pass;
    std::vector<int> next_pass;
    for (int i = 0; i < n; ++i)
        if (nodes[names[i]].inflowing == 0) this_pass.push(i);

    FlowOrder result;
    result.order.reserve(static_cast<std::size_t>(n));
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    while (!this_pass.empty()) {
        while (!this_pass.empty()) {
            const int i = this_pass.top();
            this_pass.pop();
            placed[static_cast<std::size_t>(i)] = 1;
            result.order.push_back(i);
            Node* down = downstream[static_cast<std::size_t>(i)];
            if (down != nullptr && --down->inflowing == 0) {
                for (int j : down->leaving) {
                    if (j > i)
                        this_pass.push(j);  // the scan has yet to reach it in this pass
                    else
                        next_pass.push_back(j);
                }
            }
        }
        for (int j : next_pass) this_pass.push(j);
        next_pass.clear();
    }
    for (int i = 0; i < n; ++i)
        if (!placed[static_cast<std::size_t>(i)]) result.unplaced.push_back(i);
    return result;
}

}  // namespace pz
