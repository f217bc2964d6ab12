#include "hydraulics/engine/flow_order.h"

#include "hydraulics/engine/nodal_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace pz {
namespace {

// The sort as the network loader's description gives it: repeated passes over the records in
// index order, each record tested against every record, at most count + 1 passes.
FlowOrder repeated_pass_sort(const std::vector<std::string>& names, std::vector<std::string> to) {
    const int n = static_cast<int>(names.size());
    const std::string marker(PLACED_MARKER);
    FlowOrder result;
    int placed = 0;
    int pass = 0;
    while (!(placed >= n || pass >= n + 1)) {
        for (int i = 0; i < n; ++i) {
            if (to[i] == marker) continue;
            bool blocked = false;
            for (int k = 0; k < n; ++k)
                if (to[k] == names[i]) blocked = true;
            if (!blocked) {
                ++placed;
                result.order.push_back(i);
                to[i] = marker;
            }
        }
        ++pass;
    }
    for (int i = 0; i < n; ++i)
        if (to[i] != marker) result.unplaced.push_back(i);
    return result;
}

std::string name8(const std::string& s) { return fixed_text(s, 8); }

struct Network {
    std::vector<std::string> names, to;
};

Network network(std::initializer_list<std::pair<const char*, const char*>> reaches) {
    Network net;
    for (auto [from, down] : reaches) {
        net.names.push_back(name8(from));
        net.to.push_back(name8(down));
    }
    return net;
}

std::vector<std::string> ordered_names(const Network& net, const FlowOrder& f) {
    std::vector<std::string> out;
    for (int i : f.order) out.push_back(net.names[i].substr(0, net.names[i].find_last_not_of(' ') + 1));
    return out;
}

using Names = std::vector<std::string>;

TEST(FlowOrder, ChainInEitherStorageOrder) {
    const Network downstream_first = network({{"C", "D"}, {"B", "C"}, {"A", "B"}});
    const Network upstream_first = network({{"A", "B"}, {"B", "C"}, {"C", "D"}});
    EXPECT_EQ(ordered_names(downstream_first, flow_direction_order(downstream_first.names, downstream_first.to)),
              (Names{"A", "B", "C"}));
    EXPECT_EQ(ordered_names(upstream_first, flow_direction_order(upstream_first.names, upstream_first.to)),
              (Names{"A", "B", "C"}));
}

TEST(FlowOrder, BranchesFreedInTheSamePassKeepArrayOrder) {
    const Network net = network({{"C", "D"}, {"A", "C"}, {"B", "C"}});
    const FlowOrder f = flow_direction_order(net.names, net.to);
    EXPECT_EQ(ordered_names(net, f), (Names{"A", "B", "C"}));
    EXPECT_TRUE(f.unplaced.empty());
}

TEST(FlowOrder, ReachIntoItsOwnNodeIsNeverPlaced) {
    const Network net = network({{"A", "B"}, {"B", "B"}});
    const FlowOrder f = flow_direction_order(net.names, net.to);
    EXPECT_EQ(ordered_names(net, f), (Names{"A"}));
    EXPECT_EQ(f.unplaced, (std::vector<int>{1}));
}

TEST(FlowOrder, LoopAndReachesBelowItStayUnplaced) {
    const Network net = network({{"A", "B"}, {"B", "A"}, {"C", "A"}, {"D", "E"}});
    const FlowOrder f = flow_direction_order(net.names, net.to);
    EXPECT_EQ(ordered_names(net, f), (Names{"C", "D"}));
    EXPECT_EQ(f.unplaced, (std::vector<int>{0, 1}));
}

TEST(FlowOrder, LetterCaseCounts) {
    const Network net = network({{"A1", "X"}, {"B", "a1"}});
    EXPECT_EQ(ordered_names(net, flow_direction_order(net.names, net.to)), (Names{"A1", "B"}));
}

TEST(FlowOrder, NodeNamedLikeTheMarkerSortsLikeAnyOther) {
    const Network net = network({{"qqqqqqqq", "OUT"}, {"A", "qqqqqqqq"}});
    const FlowOrder f = flow_direction_order(net.names, net.to);
    EXPECT_EQ(ordered_names(net, f), (Names{"A", "qqqqqqqq"}));
    EXPECT_TRUE(f.unplaced.empty());
}

// Random systems: forests drained to one or more outfalls, stored in random order, some with a
// loop, a reach into its own node, two reaches from one node, or names that differ in case only.
Network random_network(std::mt19937& rng) {
    std::uniform_int_distribution<int> size(1, 40);
    const int n = size(rng);
    auto coin = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::vector<std::string> node(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) node[i] = name8((coin(0.1) ? "n" : "N") + std::to_string(pick(0, coin(0.2) ? 5 : 999)));
    Network net;
    // Node i drains to a node of higher index (a forest), or to one of a few outfalls.
    for (int i = 0; i < n; ++i) {
        net.names.push_back(node[i]);
        if (i + 1 < n && !coin(0.15))
            net.to.push_back(node[pick(i + 1, std::min(n - 1, i + 1 + pick(0, 6)))]);
        else
            net.to.push_back(name8("OUT" + std::to_string(pick(0, 2))));
    }
    if (coin(0.3)) {  // a loop: a reach turned back upstream
        const int i = pick(0, n - 1);
        net.to[i] = node[pick(0, i)];
    }
    if (coin(0.05)) {  // a reach from a node that already has one
        net.names.push_back(node[pick(0, n - 1)]);
        net.to.push_back(node[pick(0, n - 1)]);
    }
    std::vector<int> perm(net.names.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::shuffle(perm.begin(), perm.end(), rng);
    Network shuffled;
    for (int p : perm) {
        shuffled.names.push_back(net.names[p]);
        shuffled.to.push_back(net.to[p]);
    }
    return shuffled;
}

TEST(FlowOrder, SameOrderAsTheRepeatedPassesOnRandomSystems) {
    std::mt19937 rng(20240611);
    int with_loops = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const Network net = random_network(rng);
        const FlowOrder expected = repeated_pass_sort(net.names, net.to);
        const FlowOrder actual = flow_direction_order(net.names, net.to);
        ASSERT_EQ(actual.order, expected.order) << "trial " << trial;
        ASSERT_EQ(actual.unplaced, expected.unplaced) << "trial " << trial;
        with_loops += !expected.unplaced.empty();
    }
    EXPECT_GT(with_loops, 400);  // the loop cases were exercised, not only clean trees
}

}  // namespace
}  // namespace pz
