#include "hydraulics/engine/loader.h"

#include "hydraulics_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pz {
namespace {

using test::HydraulicsProject;

struct LoaderTest : ::testing::Test {
    HydraulicsProject p;

    void reaches(std::initializer_list<std::pair<const char*, const char*>> list, const std::string& system = "S1") {
        for (auto [from, to] : list) test::add_reach(*p.db, system, from, to);
    }
    bool load(const RecordFiller& fill = {}) {
        p.open("S1");
        return LOAD_NODAL_ARRAY(p.cursors, p.nodal, p.reporter, "S1", fill);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 1; i <= p.nodal.NODAL_COUNT; ++i) out.push_back(p.nodal.record(i).NAME);
        return out;
    }
};

std::vector<std::string> padded(std::initializer_list<const char*> list) {
    std::vector<std::string> out;
    for (const char* s : list) out.push_back(fixed_text(s, 8));
    return out;
}

TEST_F(LoaderTest, ChainStoredDownstreamFirstLoadsInFlowOrder) {
    reaches({{"C", "D"}, {"B", "C"}, {"A", "B"}});
    reaches({{"X", "A"}}, "S2");  // another system's reach is not loaded
    ASSERT_TRUE(load());
    EXPECT_EQ(p.nodal.NODAL_COUNT, 3);
    EXPECT_EQ(names(), padded({"A", "B", "C"}));
    EXPECT_EQ(std::vector<std::string>(p.nodal.FLOW_ORDER_NAMES.begin() + 1, p.nodal.FLOW_ORDER_NAMES.end()),
              padded({"A", "B", "C"}));
    EXPECT_TRUE(p.reporter.boxes.empty());
}

TEST_F(LoaderTest, StatusTextsAndProgressOfEachStep) {
    reaches({{"A", "B"}});
    ASSERT_TRUE(load());
    EXPECT_EQ(p.reporter.statuses,
              (std::vector<std::string>{"Loading pipe nodal array", "Sorting pipe nodal array in flow direction order",
                                        "Checking for circular references", "Sorting master node array"}));
    EXPECT_EQ(p.reporter.progresses, (std::vector<int>{7, 14, 18, 20}));
}

TEST_F(LoaderTest, FillerGetsEachRecordInFlowOrderWithTheMarker) {
    reaches({{"C", "D"}, {"A", "C"}, {"B", "C"}});
    std::vector<std::string> seen;
    ASSERT_TRUE(load([&](int i, NODAL_RECORD& r) {
        EXPECT_EQ(&r, &p.nodal.record(i));
        EXPECT_EQ(r.TO, "qqqqqqqq");
        EXPECT_EQ(r.LENGTH, 0);
        seen.push_back(std::to_string(i) + r.NAME);
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"1A       ", "2B       ", "3C       "}));
}

TEST_F(LoaderTest, FillerCanEndTheLoad) {
    reaches({{"A", "B"}, {"B", "C"}});
    int calls = 0;
    EXPECT_FALSE(load([&](int, NODAL_RECORD&) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(LoaderTest, LoopMessageListsTheDownstreamNodesOfTheLoopedReaches) {
    reaches({{"A", "B"}, {"B", "A"}, {"C", "A"}});
    EXPECT_FALSE(load());
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    const RunMessage& box = p.reporter.boxes[0];
    EXPECT_EQ(box.title, "INVALID DATA");
    EXPECT_EQ(box.icon, MessageIcon::critical);
    EXPECT_TRUE(box.beep);
    EXPECT_EQ(box.text,
              "The following pipes are in a loop. Correct these pipe connections and rerun this calculation.\r\r"
              "Pipes: B A ");
    // The array as the sort left it: load order, the placed record marked.
    EXPECT_EQ(p.nodal.record(3).TO, "qqqqqqqq");
    EXPECT_EQ(p.nodal.record(1).TO, fixed_text("B", 8));
}

TEST_F(LoaderTest, ReachIntoItsOwnNodeIsALoop) {
    reaches({{"A", "A"}});
    EXPECT_FALSE(load());
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("Pipes: A "), std::string::npos);
}

TEST_F(LoaderTest, LoopTextIsTheCallersWhereItsDiffers) {
    reaches({{"A", "A"}});
    p.open("S1");
    LoaderTexts texts;
    texts.loop_text = "Loop found.";
    EXPECT_FALSE(LOAD_NODAL_ARRAY(p.cursors, p.nodal, p.reporter, "S1", {}, texts));
    EXPECT_EQ(p.reporter.boxes.at(0).text, "Loop found.\r\rPipes: A ");
}

TEST_F(LoaderTest, LetterCaseCountsInTheSort) {
    reaches({{"B", "a1"}, {"A1", "OUT"}});
    ASSERT_TRUE(load());
    EXPECT_EQ(names(), padded({"B", "A1"}));
}

TEST_F(LoaderTest, SystemWithoutReachesStopsNamingIt) {
    EXPECT_FALSE(load());
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("System 'S1' has no reaches."), std::string::npos);
    EXPECT_EQ(p.nodal.NODAL_COUNT, 0);
}

TEST_F(LoaderTest, ReachWithoutDownstreamNodeStopsNamingIt) {
    test::add_reach(*p.db, "S1", "A", "B", {{"NODE2", jet::Value()}});
    EXPECT_FALSE(load());
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("Reach 'A' of system 'S1'"), std::string::npos);
}

// A node drains through one reach: a second reach from it, a duplicated row or the node's name in
// another case would lose a reach's flow, so the load stops naming the node and both reaches.
TEST_F(LoaderTest, NodeWithTwoOutgoingReachesStopsNamingBoth) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> extra;   // NAME, NODE1 of a second reach from A
        const char* text;
    };
    const std::vector<Case> cases = {
        {"second reach", {{"A2", "A"}}, "'A' (to 'B') and 'A2' (to 'C')"},
        {"duplicated row", {{"A", "A"}}, "'A' (to 'B') and 'A' (to 'C')"},
        {"name in another case", {{"a", " a"}}, "'A' (to 'B') and 'a' (to 'C')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HydraulicsProject q;
        test::add_reach(*q.db, "S1", "A", "B");
        test::add_reach(*q.db, "S1", "B", "C");
        for (auto [name, node1] : c.extra) test::add_reach(*q.db, "S1", node1, "C", {{"NAME", name}});
        q.open("S1");
        EXPECT_FALSE(LOAD_NODAL_ARRAY(q.cursors, q.nodal, q.reporter, "S1"));
        ASSERT_EQ(q.reporter.boxes.size(), 1u);
        EXPECT_EQ(q.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(q.reporter.boxes[0].text, std::string("Node 'A' is the upstream node of more than one reach: ") +
                                                c.text + ".\rA node has one outgoing reach: correct the reaches "
                                                         "and rerun this calculation.");
    }
}

}  // namespace
}  // namespace pz
