// The system changes without windows: add, delete, rename, divide and combine on small projects;
// names with an apostrophe; a failure part way leaving the file byte for byte as it was; and the
// sample project's storm tabulation giving the same results after a rename and after a divide
// combined back.
#include "systems/engine/system_engine.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "support/recording_reporter.h"
#include "support/sample_run.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace pz {
namespace {

using jet::eq;
using jet::Source;

struct EngineTest : ::testing::Test {
    test::TempDir dir;
    std::string path = dir.file("p.mdb");
    std::shared_ptr<jet::Database> db = test::make_test_project(path);

    long count(const std::string& table, const jet::Criteria& c) { return static_cast<long>(db->count(Source::table(table).where(c))); }
    long rows_of(const std::string& table, const std::string& system) { return count(table, eq("SYSTEM", system)); }
    std::string system_of(const std::string& table, const std::string& key, const std::string& value) {
        jet::Recordset rs(db, Source::table(table).where(key, value));
        return rs.field("SYSTEM").to_string();
    }

    // MAIN: A -> B -> C -> D -> outfall OUT; EAST: E1 -> E2 -> OUT2.
    void two_systems() {
        test::add_system(*db, "MAIN", {{"OUT_NODE", "OUT"}});
        test::add_system(*db, "EAST", {{"OUT_NODE", "OUT2"}});
        const char* main_nodes[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            test::add_node(*db, "MAIN", main_nodes[i]);
            test::add_reach(*db, "MAIN", main_nodes[i], i < 3 ? main_nodes[i + 1] : "OUT");
        }
        test::add_node(*db, "EAST", "E1");
        test::add_node(*db, "EAST", "E2");
        test::add_reach(*db, "EAST", "E1", "E2");
        test::add_reach(*db, "EAST", "E2", "OUT2");
    }
};

TEST_F(EngineTest, NewNamesAreRefusedWhenBlankOrLongerThanEightCharacters) {
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {{"MAIN", ""},
                 {"O'NEIL", ""},
                 {"ABCDEFGH", ""},
                 {"ABCDEFGHI", "New system name limited to 8 characters."},
                 {" ABCDEFGH", "New system name limited to 8 characters."},   // counted as typed
                 {"   ", "Enter the new system name."},
                 {"", "Enter the new system name."}};
    for (const Case& c : cases) {
        const NameRefusal r = check_new_system_name(c.typed);
        EXPECT_EQ(r.message, c.message) << c.typed;
        EXPECT_EQ(static_cast<bool>(r), *c.message != '\0') << c.typed;
    }
    EXPECT_EQ(check_new_system_name("   ").title, "MISSING DATA");
    EXPECT_EQ(check_new_system_name("ABCDEFGHI").title, "INVALID DATA");
}

TEST_F(EngineTest, AddClearsRowsLeftUnderTheNameAndLeavesOtherSystemsAlone) {
    two_systems();
    // Rows of an earlier system NEW, whose T16 row is gone, and a row of another system.
    test::add_node(*db, "new", "X1");
    test::add_reach(*db, "NEW", "X1", "OUT9");
    db->insert("T1", {{"SYSTEM", "NEW"}});
    db->insert("T30", {{"SYSTEM", "NEW"}});
    db->insert("T60", {{"SYSTEM", "NEW"}, {"FROM", "X1"}});
    db->insert("T60", {{"SYSTEM", "MAIN"}, {"FROM", "A"}});
    EXPECT_FALSE(system_exists(*db, "NEW"));
    add_system(*db, "NEW");
    EXPECT_TRUE(system_exists(*db, "new"));   // letter case ignored
    for (const char* table : {"NODE", "REACH", "T1", "T30", "T60"}) EXPECT_EQ(rows_of(table, "NEW"), 0) << table;
    EXPECT_EQ(rows_of("T60", "MAIN"), 1);
    EXPECT_EQ(rows_of("NODE", "MAIN"), 4);
    jet::Recordset header(db, Source::table("T16").where("SYSTEM", "NEW"));
    EXPECT_TRUE(header.field("DRAIN_TYPE").is_null());
    EXPECT_TRUE(header.field("OUT_NODE").is_null());
}

TEST_F(EngineTest, DeleteRemovesTheHeaderNodesAndReachesOfThatSystemOnly) {
    two_systems();
    db->insert("T60", {{"SYSTEM", "MAIN"}, {"FROM", "A"}});
    delete_system(*db, "main");
    EXPECT_FALSE(system_exists(*db, "MAIN"));
    EXPECT_EQ(rows_of("NODE", "MAIN"), 0);
    EXPECT_EQ(rows_of("REACH", "MAIN"), 0);
    EXPECT_EQ(rows_of("T60", "MAIN"), 1);   // results keep the deleted name
    EXPECT_EQ(rows_of("NODE", "EAST"), 2);
    EXPECT_EQ(rows_of("REACH", "EAST"), 2);
}

TEST_F(EngineTest, RenameRewritesHeaderNodesAndReachesAndKeepsOtherTablesOldName) {
    two_systems();
    db->insert("T60", {{"SYSTEM", "MAIN"}, {"FROM", "A"}});
    db->insert("T1", {{"SYSTEM", "MAIN"}});
    std::vector<std::string> texts;
    std::vector<int> percents;
    EditProgress p{[&](const std::string& t) { texts.push_back(t); }, [&](int v) { percents.push_back(v); }};
    const RenameCounts n = rename_system(*db, "MAIN", "O'NEIL", p);
    EXPECT_EQ(n.nodes, 4);
    EXPECT_EQ(n.reaches, 4);
    EXPECT_FALSE(system_exists(*db, "MAIN"));
    EXPECT_TRUE(system_exists(*db, "O'NEIL"));
    EXPECT_EQ(rows_of("NODE", "O'NEIL"), 4);
    EXPECT_EQ(rows_of("REACH", "O'NEIL"), 4);
    EXPECT_EQ(rows_of("T60", "MAIN"), 1);
    EXPECT_EQ(rows_of("T1", "MAIN"), 1);
    EXPECT_EQ(rows_of("NODE", "EAST"), 2);
    jet::Recordset header(db, Source::table("T16").where("SYSTEM", "O'NEIL"));
    EXPECT_EQ(header.field("OUT_NODE").as_string(), "OUT");   // the rest of the row stays
    EXPECT_EQ(texts, (std::vector<std::string>{"Updating system header and outfall record", "Updating nodes",
                                               "Updating reaches", "System name change complete"}));
    // 0, 5, then one a node (5 + 4), 50, one a reach (50 + 4), 100.
    EXPECT_EQ(percents, (std::vector<int>{0, 5, 9, 50, 54, 100}));
    // And back again, through the apostrophe.
    rename_system(*db, "o'neil", "MAIN");
    EXPECT_EQ(rows_of("NODE", "MAIN"), 4);
    EXPECT_FALSE(system_exists(*db, "O'NEIL"));
}

TEST_F(EngineTest, RenameProgressStopsAtFiftyAndAHundred) {
    test::add_system(*db, "BIG");
    for (int i = 0; i < 60; ++i) {
        test::add_node(*db, "BIG", "N" + std::to_string(i));
        test::add_reach(*db, "BIG", "N" + std::to_string(i), "N" + std::to_string(i + 1));
    }
    std::vector<int> percents;
    rename_system(*db, "BIG", "LARGE", {{}, [&](int v) { percents.push_back(v); }});
    EXPECT_EQ(percents, (std::vector<int>{0, 5, 50, 50, 100, 100}));
}

TEST_F(EngineTest, DivideMovesPickedNodesOfThatSystemWithTheReachLeavingEach) {
    two_systems();
    // A node of the same name in another system must stay there.
    test::add_node(*db, "EAST", "B");
    add_system(*db, "WEST");
    const DivideResult r = divide_system(*db, "MAIN", "WEST", {"B", " C ", "D", "Z"});
    EXPECT_EQ(r.nodes_moved, 3);
    EXPECT_EQ(r.reaches_moved, 3);
    EXPECT_EQ(r.missing_nodes, std::vector<std::string>{"Z"});
    EXPECT_TRUE(r.nodes_without_reach.empty());
    EXPECT_EQ(count("NODE", eq("NAME", "B") && eq("SYSTEM", "EAST")), 1);
    EXPECT_EQ(count("NODE", eq("NAME", "B") && eq("SYSTEM", "WEST")), 1);
    EXPECT_EQ(system_of("NODE", "NAME", "A"), "MAIN");
    EXPECT_EQ(system_of("NODE", "NAME", "C"), "WEST");
    // The reach from A into the moved B stays; D's reach keeps its NODE2, the old outfall.
    EXPECT_EQ(system_of("REACH", "NODE1", "A"), "MAIN");
    jet::Recordset d(db, Source::table("REACH").where("NODE1", "D"));
    EXPECT_EQ(d.field("SYSTEM").as_string(), "WEST");
    EXPECT_EQ(d.field("NODE2").as_string(), "OUT");
}

TEST_F(EngineTest, DivideReportsNodesWithoutAReach) {
    test::add_system(*db, "S");
    test::add_node(*db, "S", "LONE");
    add_system(*db, "T");
    const DivideResult r = divide_system(*db, "S", "T", {"LONE"});
    EXPECT_EQ(r.nodes_moved, 1);
    EXPECT_EQ(r.nodes_without_reach, std::vector<std::string>{"LONE"});
}

TEST_F(EngineTest, CombineMovesEveryRowAndDeletesTheMergedHeader) {
    two_systems();
    EXPECT_TRUE(colliding_node_names(*db, "EAST", "MAIN").empty());
    std::vector<int> percents;
    const CombineCounts n = combine_systems(*db, "EAST", "MAIN", {{}, [&](int v) { percents.push_back(v); }});
    EXPECT_EQ(n.nodes, 2);
    EXPECT_EQ(n.reaches, 2);
    EXPECT_EQ(percents, (std::vector<int>{2, 4}));
    EXPECT_FALSE(system_exists(*db, "EAST"));
    EXPECT_EQ(rows_of("NODE", "MAIN"), 6);
    EXPECT_EQ(rows_of("REACH", "MAIN"), 6);
    jet::Recordset e2(db, Source::table("REACH").where("NODE1", "E2"));
    EXPECT_EQ(e2.field("NODE2").as_string(), "OUT2");
}

TEST_F(EngineTest, CollidingNodeNamesIgnoreLetterCase) {
    two_systems();
    test::add_node(*db, "EAST", "b");
    test::add_node(*db, "EAST", "O'NEIL");
    test::add_node(*db, "MAIN", "o'neil");
    EXPECT_EQ(colliding_node_names(*db, "EAST", "MAIN"), (std::vector<std::string>{"b", "O'NEIL"}));
}

TEST_F(EngineTest, CombineOfAnEmptySystemStillDeletesItsHeader) {
    two_systems();
    test::add_system(*db, "EMPTY");
    const CombineCounts n = combine_systems(*db, "EMPTY", "MAIN");
    EXPECT_EQ(n.nodes + n.reaches, 0);
    EXPECT_FALSE(system_exists(*db, "EMPTY"));
}

TEST_F(EngineTest, CombineProgressHoldsAtAHundred) {
    test::add_system(*db, "A");
    test::add_system(*db, "B");
    for (int i = 0; i < 70; ++i) {
        test::add_node(*db, "A", "N" + std::to_string(i));
        test::add_reach(*db, "A", "N" + std::to_string(i), "N" + std::to_string(i + 1));
    }
    std::vector<int> percents;
    combine_systems(*db, "A", "B", {{}, [&](int v) { percents.push_back(v); }});
    EXPECT_EQ(percents, (std::vector<int>{70, 100}));
}

// A failure part way: the progress sink throws at its n-th call.
struct Failure : std::runtime_error {
    Failure() : std::runtime_error("injected") {}
};
EditProgress failing_at(int n) {
    auto calls = std::make_shared<int>(0);
    return {{}, [calls, n](int) {
                if (++*calls == n) throw Failure();
            }};
}

TEST_F(EngineTest, AFailurePartWayLeavesTheFileByteForByteAsItWas) {
    two_systems();
    add_system(*db, "WEST");
    const std::string before = test::read_file_bytes(path);
    // Rename: after the header and the nodes were rewritten, before the reaches.
    EXPECT_THROW(rename_system(*db, "MAIN", "RENAMED", failing_at(3)), Failure);
    EXPECT_EQ(test::read_file_bytes(path), before);
    EXPECT_TRUE(system_exists(*db, "MAIN"));
    EXPECT_EQ(rows_of("NODE", "MAIN"), 4);
    // Divide: after the first two nodes moved.
    EXPECT_THROW(divide_system(*db, "MAIN", "WEST", {"A", "B", "C"}, failing_at(2)), Failure);
    EXPECT_EQ(test::read_file_bytes(path), before);
    EXPECT_EQ(rows_of("NODE", "WEST"), 0);
    // Combine: after the nodes moved, before the reaches and the header.
    EXPECT_THROW(combine_systems(*db, "EAST", "MAIN", failing_at(1)), Failure);
    EXPECT_EQ(test::read_file_bytes(path), before);
    EXPECT_TRUE(system_exists(*db, "EAST"));
    EXPECT_EQ(rows_of("NODE", "EAST"), 2);
    EXPECT_FALSE(db->in_transaction());
}

// The sample project's storm tabulation before and after the changes.
struct SampleTabulation : test::SampleProjectTest {
    // T60 of the system after a run, by upstream node, every field but SYSTEM as text.
    std::map<std::string, std::map<std::string, std::string>> tabulate(const std::string& system) {
        EXPECT_EQ(storm_tabulation(system), RunResult::completed);
        std::map<std::string, std::map<std::string, std::string>> out;
        for (jet::Recordset rs(db, Source::table("T60").where("SYSTEM", system)); !rs.eof(); rs.move_next()) {
            auto& row = out[rs.field("FROM").as_string()];
            for (const std::string& f : rs.field_names())
                if (f != "SYSTEM") row[f] = rs.field(f).to_string("<null>");
        }
        return out;
    }
};

TEST_F(SampleTabulation, RenameAndADivideCombinedBackGiveTheSameResults) {
    const auto before = tabulate("MAIN");
    ASSERT_EQ(before.size(), 10u);

    rename_system(*db, "MAIN", "O'NEIL");
    EXPECT_EQ(tabulate("O'NEIL"), before);

    add_system(*db, "PART");
    const DivideResult d = divide_system(*db, "O'NEIL", "PART", {"CI-1", "CI-2", "MH-1"});
    EXPECT_EQ(d.nodes_moved, 3);
    EXPECT_EQ(d.reaches_moved, 3);
    EXPECT_TRUE(colliding_node_names(*db, "PART", "O'NEIL").empty());
    combine_systems(*db, "PART", "O'NEIL");
    EXPECT_FALSE(system_exists(*db, "PART"));
    EXPECT_EQ(tabulate("O'NEIL"), before);
}

}  // namespace
}  // namespace pz
