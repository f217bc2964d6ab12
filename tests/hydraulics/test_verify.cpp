#include "hydraulics/engine/verify.h"

#include "hydraulics_project.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using Lines = std::vector<std::string>;

struct RecordingList : VerificationList {
    int shown = 0;
    Lines lines;
    void show() override { ++shown; }
    void add_line(const std::string& line) override { lines.push_back(line); }
};

// A sound system: A and B into C, C to the outfall OUT.
struct Verify : ::testing::Test {
    test::HydraulicsProject p;
    RecordingList list;

    void SetUp() override {
        jet::Database& db = *p.db;
        test::add_system(db, "S1", {{"OUT_NODE", "OUT"}});
        test::add_node(db, "S1", "A", {{"P_C1DA", 1.0}});
        test::add_node(db, "S1", "B", {{"BASE_FLOW", 0.5}});
        test::add_node(db, "S1", "C");
        test::add_reach(db, "S1", "A", "C", {{"LENGTH", 100.0}});
        test::add_reach(db, "S1", "B", "C", {{"LENGTH", 120.0}});
        test::add_reach(db, "S1", "C", "OUT", {{"LENGTH", 80.0}});
        p.open("S1");
    }
    std::int16_t verify(const std::string& system = "S1") {
        return VERIFY_NODE_REACH_DATA(p.cursors, p.reporter, list, system);
    }
    Lines findings() const { return Lines(list.lines.begin(), list.lines.end() - (list.lines.empty() ? 0 : 1)); }
};

TEST_F(Verify, SoundSystemListsOnlyTheEnd) {
    EXPECT_EQ(verify(" S1 "), -1);   // the name is compared trimmed
    EXPECT_EQ(list.shown, 1);
    EXPECT_EQ(list.lines, Lines{"Verification Complete."});
    EXPECT_EQ(p.reporter.statuses.front(), "Verifying node and reach data integrity (pass 1) . . .A");
    EXPECT_EQ(p.reporter.statuses[3], "Verifying node and reach data integrity (pass 2) . . .A");
    EXPECT_EQ(p.reporter.progresses, (std::vector<int>{1, 2, 3, 2, 3, 4, 0}));
    EXPECT_EQ(p.reporter.status, "");
}

TEST_F(Verify, OutgoingReaches) {
    test::add_reach(*p.db, "S1", "A", "B", {{"NAME", "A2"}, {"LENGTH", 10.0}});
    test::add_node(*p.db, "S1", "D", {{"P_C2DA", 1.0}});
    EXPECT_EQ(verify(), 0);
    EXPECT_EQ(findings(), (Lines{"Node 'A' has more (2) than one outgoing reach (in system 'S1'). Reaches: A,A2.",
                                 "Node 'D' has no outgoing reach (in system 'S1')."}));
}

TEST_F(Verify, FourIncomingReachesAreAllowed) {
    for (const char* n : {"E", "F"}) {
        test::add_node(*p.db, "S1", n, {{"P_C1DA", 1.0}});
        test::add_reach(*p.db, "S1", n, "C", {{"LENGTH", 50.0}});
    }
    EXPECT_EQ(verify(), -1);
    test::add_node(*p.db, "S1", "G", {{"P_C1DA", 1.0}});
    test::add_reach(*p.db, "S1", "G", "C", {{"LENGTH", 50.0}});
    EXPECT_EQ(verify(), 0);
    const Lines second(list.lines.begin() + 1, list.lines.end() - 1);
    EXPECT_EQ(second, (Lines{"Node 'C' has to many incoming reaches (5). Max. allowed is 4.",
                             "Node 'C' has more (5) than one incoming reach (in system 'S1'). Reaches: A,B,E,F,G."}));
}

TEST_F(Verify, StubWithoutAreaOrBaseFlow) {
    p.db->update_where("NODE", jet::eq("NAME", "B"), {{"BASE_FLOW", jet::Value()}});
    EXPECT_EQ(verify(), 0);
    EXPECT_EQ(findings(), (Lines{"Node 'B' is a stub pipe AND has no area or baseflow, therefore it will generate no (ZERO) flow."}));
}

TEST_F(Verify, ReachEndsAndLengths) {
    jet::Database& db = *p.db;
    db.insert("REACH", {{"SYSTEM", "S1"}, {"NAME", "R1"}, {"NODE2", "C"}, {"LENGTH", 5.0}});
    db.insert("REACH", {{"SYSTEM", "S1"}, {"NAME", "R2"}, {"NODE1", "Q"}, {"NODE2", "Q"}, {"LENGTH", 0.0}});
    db.insert("REACH", {{"SYSTEM", "S1"}, {"NAME", "R3"}, {"NODE1", "C"}, {"LENGTH", -3.5}});
    db.insert("REACH", {{"SYSTEM", "S1"}, {"NAME", "R4"}, {"NODE1", "C"}, {"NODE2", "out"}});
    EXPECT_EQ(verify(), 0);
    const Lines expected = {
        "Node 'C' has more (3) than one outgoing reach (in system 'S1'). Reaches: C,R3,R4.",
        "Reach 'R1' is missing the 'from' node name.",
        "Reach 'R2' has an invalid from node 'Q'.",
        "Reach 'R2' has the same node 'Q' for both to and from node names.",
        "Reach 'R2' has an invalid to node 'Q'.",
        "Reach 'R2' has an invalid length (0.00)",
        "Reach 'R3' is missing the 'to' node name.",
        "Reach 'R3' has an invalid length (-3.50)",
        "Reach 'R4' has an invalid to node 'out'.",   // the outfall compares with its letter case
        "Reach 'R4' is missing a length value.",
    };
    EXPECT_EQ(findings(), expected);
}

TEST_F(Verify, ValuesNoNetworkCanHaveAreListedWithRowAndField) {
    p.db->update_where("NODE", jet::eq("NAME", "A"), {{"P_C2DA", -0.5}});
    p.db->update_where("REACH", jet::eq("NAME", "B"), {{"BARRELS", -1}});
    p.db->update_where("REACH", jet::eq("NAME", "C"), {{"HYD_LENGTH", -3.0}, {"BARRELS", 40}});   // 40 barrels: possible
    EXPECT_EQ(verify(), 0);
    EXPECT_EQ(findings(), (Lines{"NODE row 'A': P_C2DA is -.5, below zero, a value no network can have.",
                                 "REACH row 'B': BARRELS is -1, below zero, a value no network can have.",
                                 "REACH row 'C': HYD_LENGTH is -3, below zero, a value no network can have."}));
}

TEST_F(Verify, SystemWithoutRows) {
    EXPECT_EQ(verify("S9"), 0);
    EXPECT_EQ(list.shown, 1);
    EXPECT_TRUE(list.lines.empty());
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(p.reporter.boxes[0].text, "Nodes for system 'S9' could not be found.");

    test::add_node(*p.db, "S2", "X", {{"P_C1DA", 1.0}});
    EXPECT_EQ(verify("S2"), 0);
    EXPECT_EQ(list.lines, Lines{"Node 'X' has no outgoing reach (in system 'S2')."});   // no end line
    EXPECT_EQ(p.reporter.boxes.back().text, "Reaches for system 'S2' could not be found.");
}

TEST_F(Verify, RunsAppendToTheOpenList) {
    verify();
    verify();
    EXPECT_EQ(list.lines, (Lines{"Verification Complete.", "Verification Complete."}));
}

}  // namespace
}  // namespace pz
