// The flow-order panel's engine: lists, name checks and the renaming of the current system.
#include "renumber/engine/flow_order_engine.h"

#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz::renumber {
namespace {

struct FlowOrder : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<jet::Database> db = test::make_test_project(dir.file("p.mdb"));
    ProjectCursors cursors;
    test::RecordingReporter reporter;
    using V = std::vector<std::string>;

    // MAIN: N7 -> N3 -> N9 -> OF, reaches RA, RB, RC; a bypass segment at N3.
    void SetUp() override {
        test::add_system(*db, "MAIN", {{"OUT_NODE", "OF"}});
        for (const char* n : {"N7", "N3", "N9"}) test::add_node(*db, "MAIN", n);
        test::add_reach(*db, "MAIN", "N7", "N3", {{"NAME", "RA"}});
        test::add_reach(*db, "MAIN", "N3", "N9", {{"NAME", "RB"}});
        test::add_reach(*db, "MAIN", "N9", "OF", {{"NAME", "RC"}});
        db->insert("T30", {{"SYSTEM", "MAIN"}, {"NAME", "BP"}, {"NODE1", "N3"}, {"NODE2", "N9"}});
        test::add_system(*db, "SIDE", {{"OUT_NODE", "OF2"}});
        test::add_node(*db, "SIDE", "s-4");
        test::add_node(*db, "SIDE", "N3");
        test::add_reach(*db, "SIDE", "N3", "OF2", {{"NAME", "R-5"}});
        cursors.bind(db);
    }
    std::vector<std::string> column(const std::string& table, const std::string& field, const std::string& system = "MAIN") {
        std::vector<std::string> out;
        jet::Recordset rs(db, jet::Source::table(table).where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(field).as_string());
        return out;
    }
};

TEST_F(FlowOrder, ListsTheSystemsNodesAndTheirLinks) {
    EXPECT_EQ(system_node_names(cursors, "MAIN"), (V{"N7", "N3", "N9"}));
    auto links = node_links(cursors, "MAIN", "N3");
    ASSERT_TRUE(links);
    EXPECT_EQ(links->reach, "RB");
    EXPECT_EQ(links->bypass, "BP");
    EXPECT_EQ(node_links(cursors, "MAIN", "N7")->bypass, "");
    EXPECT_EQ(node_links(cursors, "SIDE", "N3")->reach, "R-5");   // the node's own system
    EXPECT_FALSE(node_links(cursors, "MAIN", "OF"));
}

TEST_F(FlowOrder, RenamesInTheNewOrder) {
    const FlowNames names{"S-", "R-", "1"};
    const RenameOutcome o = apply_flow_order(db, "MAIN", {"N7", "N3", "N9"}, {"RA", "RB", "RC"}, names, reporter);
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("NODE", "NAME"), (V{"S-1", "S-2", "S-3"}));
    EXPECT_EQ(column("REACH", "NAME"), (V{"R-1", "R-2", "R-3"}));
    EXPECT_EQ(column("REACH", "NODE1"), (V{"S-1", "S-2", "S-3"}));
    EXPECT_EQ(column("REACH", "NODE2"), (V{"S-2", "S-3", "OF"}));   // the outfall keeps its name
    EXPECT_EQ(column("T16", "OUT_NODE"), (V{"OF"}));
    EXPECT_EQ(column("T30", "NODE1"), (V{"N3"}));
    EXPECT_EQ(column("T30", "NAME"), (V{"BP"}));
    EXPECT_EQ(column("NODE", "NAME", "SIDE"), (V{"s-4", "N3"}));
    EXPECT_TRUE(reporter.statuses.empty() || reporter.statuses == V{""});
}

TEST_F(FlowOrder, ANewNameEqualToAnotherListedOldName) {
    db->update_where("NODE", jet::eq("NAME", "N9") && jet::eq("SYSTEM", "MAIN"), {{"NAME", "S-1"}});
    db->update_where("REACH", jet::eq("NODE1", "N9"), {{"NODE1", "S-1"}});
    db->update_where("REACH", jet::eq("NODE2", "N9"), {{"NODE2", "S-1"}});
    cursors.bind(db);
    const RenameOutcome o = apply_flow_order(db, "MAIN", {"S-1", "N7", "N3"}, {"RC", "RA", "RB"}, {"S-", "R-", "1"}, reporter);
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("NODE", "NAME"), (V{"S-2", "S-3", "S-1"}));
    EXPECT_EQ(column("REACH", "NODE2"), (V{"S-3", "S-1", "OF"}));
}

TEST_F(FlowOrder, AMissingNodeIsPassedOverAndItsNumberGivenToNoNode) {
    const RenameOutcome o = apply_flow_order(db, "MAIN", {"N7", "GONE", "N9"}, {"RA", "XX", "RC"}, {"S-", "R-", "1"}, reporter);
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("NODE", "NAME"), (V{"S-1", "N3", "S-3"}));
    EXPECT_EQ(o.skipped.size(), 2u);
}

TEST_F(FlowOrder, NumberTexts) {
    struct Case { const char* start; V expected; };
    for (const Case& c : {Case{"007", {"S-7", "S-8"}}, Case{"1.5", {"S-1.5", "S-2.5"}}, Case{"", {"S-0", "S-1"}}}) {
        const FlowNames names{" S- ", "R-", c.start};
        EXPECT_EQ((V{flow_node_name(names, 0), flow_node_name(names, 1)}), c.expected) << c.start;
    }
}

TEST_F(FlowOrder, ChecksAgainstOtherSystems) {
    struct Case { FlowNames names; std::size_t count; const char* title; const char* text; };
    const std::vector<Case> cases = {
        {{"S-", "R-", "1"}, 3, nullptr, nullptr},
        {{"S-", "R-", "1"}, 4, "DUPLICATE NODE NAME", "Node 'S-4' is assigned to system 'SIDE'."},   // s-4, case ignored
        {{"T-", "R-", "1"}, 5, "DUPLICATE REACH NAME", "Reach 'R-5' is assigned to system 'SIDE'."},
        {{"N", "R-", "3"}, 1, "DUPLICATE NODE NAME", "Node 'N3' is assigned to system 'SIDE'."},
        {{"LONGNAME", "R-", "1"}, 1, "NAME TOO LONG", "'LONGNAME1' is longer than 8 characters. Shorten the prefix or the start number."},
    };
    for (const Case& c : cases) {
        auto refusal = check_flow_names(db, "MAIN", c.names, c.count);
        if (!c.title) {
            EXPECT_FALSE(refusal) << refusal->text;
            continue;
        }
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->title, c.title);
        EXPECT_EQ(refusal->text, c.text);
    }
}

}  // namespace
}  // namespace pz::renumber
