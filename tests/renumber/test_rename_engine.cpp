// Renaming across tables from the renumber table: what each row reaches, refusals, failures.
#include "renumber/engine/run.h"

#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz::renumber {
namespace {

RenumberRow row(const std::string& system, const std::string& node, const std::string& new_node,
                const std::string& new_reach = "", long long line = 10) {
    RenumberRow r;
    r.RENUM_LINE = line;
    r.RENUM_SYSTEM = system;
    r.RENUM_NODE = node;
    r.RENUM_NEW_NODE = new_node;
    r.RENUM_NEW_REACH = new_reach;
    return r;
}

struct Rename : ::testing::Test {
    test::TempDir dir;
    std::string path = dir.file("p.mdb");
    std::shared_ptr<jet::Database> db = test::make_test_project(path);
    test::RecordingReporter reporter;

    // MAIN: A -> B -> C -> OF (outfall), D -> B; reaches named after their upstream nodes.
    void main_system() {
        test::add_system(*db, "MAIN", {{"OUT_NODE", "OF"}});
        for (const char* n : {"A", "B", "C", "D"}) test::add_node(*db, "MAIN", n);
        test::add_reach(*db, "MAIN", "A", "B");
        test::add_reach(*db, "MAIN", "B", "C");
        test::add_reach(*db, "MAIN", "C", "OF");
        test::add_reach(*db, "MAIN", "D", "B");
    }
    std::vector<std::string> column(const std::string& table, const std::string& field, const std::string& system = "MAIN") {
        std::vector<std::string> out;
        jet::Recordset rs(db, jet::Source::table(table).where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(field).is_null() ? "<null>" : rs.field(field).as_string());
        return out;
    }
    RenameOutcome run(const RenumberTable& t) { return renumbering_run(db, t, reporter); }
    using V = std::vector<std::string>;
};

TEST_F(Rename, SwappedNamesReachEveryReference) {
    main_system();
    const RenameOutcome o = run({row("MAIN", "A", "B"), row("MAIN", "B", "A")});
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("NODE", "NAME"), (V{"B", "A", "C", "D"}));
    EXPECT_EQ(column("REACH", "NODE1"), (V{"B", "A", "C", "D"}));
    EXPECT_EQ(column("REACH", "NODE2"), (V{"A", "C", "OF", "A"}));
    EXPECT_EQ(column("REACH", "NAME"), (V{"A", "B", "C", "D"}));   // no reach names asked for
    EXPECT_TRUE(o.skipped.empty());
}

TEST_F(Rename, ANumberingMovedOnByOne) {
    main_system();
    const RenameOutcome o = run({row("MAIN", "A", "B"), row("MAIN", "B", "C"), row("MAIN", "C", "D"), row("MAIN", "D", "E")});
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("NODE", "NAME"), (V{"B", "C", "D", "E"}));
    EXPECT_EQ(column("REACH", "NODE2"), (V{"C", "D", "OF", "C"}));
}

TEST_F(Rename, TheOutfallRowRenamesOutNodeAndTheReachIntoIt) {
    main_system();
    ASSERT_EQ(run({row("MAIN", "OF", "OUT-1")}).result, RenumberResult::completed);
    EXPECT_EQ(column("T16", "OUT_NODE"), (V{"OUT-1"}));
    EXPECT_EQ(column("REACH", "NODE2"), (V{"B", "C", "OUT-1", "B"}));
    EXPECT_EQ(column("NODE", "NAME"), (V{"A", "B", "C", "D"}));
}

TEST_F(Rename, TheOutfallIsFoundWithoutRegardToLetterCaseAsNodesAndReachEndsAre) {
    // The outfall stored as "of ", the reach into it as "OF": one name to the database, renamed together.
    for (const char* row_name : {"OF", "of"}) {
        db->delete_where("T16", jet::eq("SYSTEM", "MAIN"));
        db->delete_where("NODE", jet::eq("SYSTEM", "MAIN"));
        db->delete_where("REACH", jet::eq("SYSTEM", "MAIN"));
        main_system();
        db->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", "of "}});
        const RenameOutcome o = run({row("MAIN", row_name, "OUT-1")});
        ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
        EXPECT_EQ(column("T16", "OUT_NODE"), (V{"OUT-1"})) << row_name;
        EXPECT_EQ(column("REACH", "NODE2"), (V{"B", "C", "OUT-1", "B"})) << row_name;
    }
}

TEST_F(Rename, ANodeAtTheDownstreamEndOfThreeReaches) {
    main_system();
    test::add_node(*db, "MAIN", "E");
    test::add_reach(*db, "MAIN", "E", "B");
    ASSERT_EQ(run({row("MAIN", "B", "S-5")}).result, RenumberResult::completed);
    EXPECT_EQ(column("REACH", "NODE2"), (V{"S-5", "C", "OF", "S-5", "S-5"}));
}

TEST_F(Rename, ReachNamesFollowTheNodeAndWorkWithoutANewNodeName) {
    main_system();
    // Row B gives both names; row C only a reach name (its reach is found by its present name);
    // row OF asks for a reach name where no reach leaves: reported, not applied.
    const RenameOutcome o = run({row("MAIN", "B", "S-2", "R-2", 20), row("MAIN", "C", "", "R-3", 30),
                                 row("MAIN", "OF", "", "R-9", 40)});
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(column("REACH", "NAME"), (V{"A", "R-2", "R-3", "D"}));
    EXPECT_EQ(column("REACH", "NODE1"), (V{"A", "S-2", "C", "D"}));
    ASSERT_EQ(o.skipped.size(), 1u);
    EXPECT_EQ(o.skipped[0], "Line 40: no reach leaves node 'OF' in system 'MAIN'; no reach takes the name 'R-9'.");
}

TEST_F(Rename, ARenameTouchesOnlyItsOwnSystem) {
    main_system();
    test::add_system(*db, "SIDE", {{"OUT_NODE", "OF"}});
    test::add_node(*db, "SIDE", "A");
    test::add_node(*db, "SIDE", "Q");
    test::add_reach(*db, "SIDE", "A", "Q");
    test::add_reach(*db, "SIDE", "Q", "OF");
    // Old names a, of in another case: found as the database finds them.
    ASSERT_EQ(run({row("MAIN", "a", "S-1", "R-1"), row("MAIN", "OF", "S-9")}).result, RenumberResult::completed);
    EXPECT_EQ(column("NODE", "NAME"), (V{"S-1", "B", "C", "D"}));
    EXPECT_EQ(column("NODE", "NAME", "SIDE"), (V{"A", "Q"}));
    EXPECT_EQ(column("REACH", "NODE1", "SIDE"), (V{"A", "Q"}));
    EXPECT_EQ(column("REACH", "NAME", "SIDE"), (V{"A", "Q"}));
    EXPECT_EQ(column("REACH", "NODE2", "SIDE"), (V{"Q", "OF"}));
    EXPECT_EQ(column("T16", "OUT_NODE", "SIDE"), (V{"OF"}));
    EXPECT_EQ(column("T16", "OUT_NODE"), (V{"S-9"}));
}

TEST_F(Rename, ResultsOfARenamedSystemGoBypassSegmentsStay) {
    main_system();
    test::add_system(*db, "SIDE");
    db->insert("T60", {{"SYSTEM", "MAIN"}, {"FROM", "A"}});
    db->insert("T60", {{"SYSTEM", "SIDE"}, {"FROM", "A"}});
    db->insert("T30", {{"SYSTEM", "MAIN"}, {"NAME", "B-1"}, {"NODE1", "A"}, {"NODE2", "C"}});
    ASSERT_EQ(run({row("MAIN", "A", "S-1")}).result, RenumberResult::completed);
    EXPECT_EQ(db->count(jet::Source::table("T60").where("SYSTEM", "MAIN")), 0);
    EXPECT_EQ(db->count(jet::Source::table("T60").where("SYSTEM", "SIDE")), 1);
    EXPECT_EQ(column("T30", "NODE1"), (V{"A"}));
}

TEST_F(Rename, NamesWithAnApostropheWork) {
    main_system();
    test::add_node(*db, "MAIN", "O'B");
    test::add_reach(*db, "MAIN", "O'B", "C");
    ASSERT_EQ(run({row("MAIN", "O'B", "P'Q", "R'1")}).result, RenumberResult::completed);
    EXPECT_EQ(column("NODE", "NAME").back(), "P'Q");
    EXPECT_EQ(column("REACH", "NAME").back(), "R'1");
}

TEST_F(Rename, StepTextsShowTemporaryThenNewNamesAndAreClearedAtTheEnd) {
    main_system();
    ASSERT_EQ(run({row("MAIN", "A", "S-12")}).result, RenumberResult::completed);
    const V expected = {"Section 1: Pass 1: Node Name Change: R",     // "A" shifted by 17
                        "Section 1: Pass 1: Reach (Node1) Change: R",
                        "Section 1: Pass 2: Node Name Change: S-12",
                        "Section 1: Pass 2: Reach (Node1) Change: S-12", ""};
    EXPECT_EQ(reporter.statuses, expected);
    EXPECT_EQ(reporter.last_progress, 0);
    EXPECT_EQ(temporary_name("S-12"), "d>BC");
    EXPECT_EQ(temporary_name(" ~x"), "1~x");   // past '}' a character stays
}

// Refusals and failures leave the file byte for byte as it was.
struct Untouched : Rename {
    std::string before;
    void SetUp() override {
        main_system();
        test::add_system(*db, "SIDE", {{"OUT_NODE", "OUT2"}});
        test::add_node(*db, "SIDE", "Z");
        test::add_reach(*db, "SIDE", "Z", "OUT2", {{"NAME", "RZ"}});
        db->insert("T60", {{"SYSTEM", "MAIN"}, {"FROM", "A"}});
        db.reset();
        before = test::read_file_bytes(path);
        db = jet::Database::open(path);
    }
    void expect_untouched() {
        db.reset();
        EXPECT_EQ(test::read_file_bytes(path), before);
    }
};

TEST_F(Untouched, RefusedTables) {
    struct Case { const char* what; RenumberTable table; const char* refusal; };
    const std::vector<Case> cases = {
        {"a node name of another system", {row("MAIN", "A", "z")},
         "Node name 'z' would be held 2 times (systems MAIN, SIDE)."},
        {"an outfall's name", {row("MAIN", "A", "out2")}, "Node name 'out2' would be held 2 times (systems MAIN, SIDE)."},
        {"a reach name of another system", {row("MAIN", "A", "", "rz")},
         "Reach name 'rz' would be held 2 times (systems MAIN, SIDE)."},
        {"a node name too long", {row("MAIN", "B", "", ""), row("MAIN", "A", "S-1234567", "", 30)},
         "Line 30: the new node name 'S-1234567' is longer than 8 characters."},
        {"a reach name too long", {row("MAIN", "A", "", "R-1234567")},
         "Line 10: the new reach name 'R-1234567' is longer than 8 characters."},
    };
    for (const Case& c : cases) {
        const RenameOutcome o = run(c.table);
        EXPECT_EQ(o.result, RenumberResult::refused) << c.what;
        ASSERT_FALSE(o.refusals.empty()) << c.what;
        EXPECT_EQ(o.refusals.front(), c.refusal) << c.what;
    }
    expect_untouched();
}

struct FailingReporter : test::RecordingReporter {
    int fail_at;
    int calls = 0;
    explicit FailingReporter(int n) : fail_at(n) {}
    void progress(int percent) override {
        RecordingReporter::progress(percent);
        if (percent != 0 && ++calls == fail_at) throw std::runtime_error("injected");
    }
};

TEST_F(Untouched, AFailureInTheMiddleRollsEverythingBack) {
    const RenumberTable t = {row("MAIN", "A", "S-1", "R-1"), row("MAIN", "B", "S-2", "R-2"), row("MAIN", "C", "S-3", "R-3"),
                             row("MAIN", "OF", "S-9")};
    for (int n : {1, 5, 12, 20}) {
        FailingReporter failing(n);
        const RenameOutcome o = renumbering_run(db, t, failing);
        EXPECT_EQ(o.result, RenumberResult::failed) << n;
        EXPECT_EQ(o.error, "injected");
        EXPECT_EQ(failing.status, "");
        EXPECT_EQ(failing.last_progress, 0);
    }
    expect_untouched();
}

}  // namespace
}  // namespace pz::renumber
