#include "hydraulics/engine/flow_order.h"

#include <functional>
#include <memory_resource>
#include <queue>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace pz {

FlowOrder flow_direction_order(const std::vector<std::string>& names, const std::vector<std::string>& to) {
    if (names.size() != to.size()) throw std::invalid_argument("flow_direction_order: names and to differ in size");
    const int n = static_cast<int>(names.size());
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    // Per distinct upstream node name: its number, how many unplaced reaches flow into it, and the
    // reaches leaving it (in increasing index order, from `first` on in `leaving`).
    std::pmr::monotonic_buffer_resource arena;   // the map's entries, freed at once
    std::pmr::unordered_map<std::string_view, int> node_index(&arena);
    node_index.reserve(at(n));
    std::vector<int> node_of(at(n));
    for (int i = 0; i < n; ++i)
        node_of[at(i)] = node_index.try_emplace(names[at(i)], static_cast<int>(node_index.size())).first->second;
    const int nodes = static_cast<int>(node_index.size());
    std::vector<int> first(at(nodes) + 1, 0);
    for (int i = 0; i < n; ++i) ++first[at(node_of[at(i)]) + 1];
    for (int k = 0; k < nodes; ++k) first[at(k) + 1] += first[at(k)];
    std::vector<int> leaving(at(n));
    {
        std::vector<int> next(first.begin(), first.end() - 1);
        for (int i = 0; i < n; ++i) leaving[at(next[at(node_of[at(i)])]++)] = i;
    }
    std::vector<int> inflowing(at(nodes), 0);
    std::vector<int> downstream(at(n), -1);
    for (int i = 0; i < n; ++i) {
        const auto it = node_index.find(to[at(i)]);
        if (it != node_index.end()) {  // a name without reaches of its own (the outfall) blocks nothing
            ++inflowing[at(it->second)];
            downstream[at(i)] = it->second;
        }
    }

    std::priority_queue<int, std::vector<int>, std::greater<>> this_pass;
    std::vector<int> next_pass;
    for (int i = 0; i < n; ++i)
        if (inflowing[at(node_of[at(i)])] == 0) this_pass.push(i);

    FlowOrder result;
    result.order.reserve(at(n));
    std::vector<char> placed(at(n), 0);
    while (!this_pass.empty()) {
        while (!this_pass.empty()) {
            const int i = this_pass.top();
            this_pass.pop();
            placed[at(i)] = 1;
            result.order.push_back(i);
            const int down = downstream[at(i)];
            if (down >= 0 && --inflowing[at(down)] == 0) {
                for (int k = first[at(down)]; k < first[at(down) + 1]; ++k) {
                    const int j = leaving[at(k)];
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
        if (!placed[at(i)]) result.unplaced.push_back(i);
    return result;
}

}  // namespace pz
