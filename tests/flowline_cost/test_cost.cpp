// The system cost on a small system worked by hand.
//
// System C1 (English): N1 (structure CI, inlet 105), N2 (MH, 104) and N3 (MH, 100); N1 and N2 drain
// into N3, N3 to the outfall. CI costs 2,000 at most 10 ft deep and 2,500 deeper; MH 3,000 and 4,500.
// P15 costs 40 a foot, P18 50.
//   N1: P15, 100 ft from 95.00: depth 10.00, at the limit: CI 2,000; pipe 4,000.
//   N2: P15, 150 ft from 93.99: depth 10.01: MH 4,500; pipe 6,000.
//   N3: P18, 200 ft from 88.00: depth 12: MH 4,500; pipe 10,000.
//   Pipes 250 ft of P15 = 10,000 and 200 ft of P18 = 10,000; structures CI 1 = 2,000, MH 2 = 9,000;
//   total 20,000 + 11,000 = 31,000.
#include "flowline_cost/engine/cost.h"

#include "flowline_project.h"
#include "support/raw_sqlite.h"

#include <gtest/gtest.h>

#include <functional>

namespace pz::flowline_cost {
namespace {

using test::add_node;
using test::add_pipe;
using test::add_reach;
using test::add_structure;

struct CostSystem {
    explicit CostSystem(bool metric = false) : p(metric) {
        jet::Database& db = *p.db;
        const int units = metric ? 1 : 0;
        add_structure(db, "CI", units, {{"COST_LT", 2000.0}, {"COST_GT", 2500.0}});
        add_structure(db, "MH", units, {{"COST_LT", 3000.0}, {"COST_GT", 4500.0}});
        add_pipe(db, "P15", 1.25, units, 1, {{"COST", 40.0}});
        add_pipe(db, "P18", 1.5, units, 1, {{"COST", 50.0}});
        test::add_system(db, "C1", {{"OUT_NODE", "OUT"}});
        add_node(db, "C1", "N1", {{"STRUCT_NAME", "CI"}, {"INLET_ELEV", 105.0}});
        add_node(db, "C1", "N2", {{"STRUCT_NAME", "MH"}, {"INLET_ELEV", 104.0}});
        add_node(db, "C1", "N3", {{"STRUCT_NAME", "MH"}, {"INLET_ELEV", 100.0}});
        add_reach(db, "C1", "N1", "N3", {{"PIPE_NAME", "P15"}, {"LENGTH", 100.0}, {"ELEV1", 95.0}, {"ELEV2", 91.0}});
        add_reach(db, "C1", "N2", "N3", {{"PIPE_NAME", "P15"}, {"LENGTH", 150.0}, {"ELEV1", 93.99}, {"ELEV2", 89.5}});
        add_reach(db, "C1", "N3", "OUT", {{"PIPE_NAME", "P18"}, {"LENGTH", 200.0}, {"ELEV1", 88.0}});
        options.SYSTEM = "C1";
        options.metric = metric;
    }

    RunResult run() {
        p.open("C1");
        p.reporter.boxes.clear();
        return compute_system_cost(p.cursors, p.reporter, options, listing);
    }

    double accumulator(const char* table, const char* name, const char* field) {
        return p.value(table, "NAME", name, field).to_double(-1);
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& b : p.reporter.boxes) {
            EXPECT_EQ(b.title, "INVALID DATA");
            EXPECT_EQ(b.icon, MessageIcon::exclamation);
            texts.push_back(b.text);
        }
        return texts;
    }

    test::FlowlineProject p;
    CostOptions options;
    std::vector<std::string> listing;
};

const std::vector<std::string> FULL_LISTING = {
    "  ",
    " ",
    "Node     Inlet      Cost   Pipe      Length   Unit Cst   Cost       Total",
    "___________________________________________________________________________",
    "N1      |CI       2,000.00|P15       100.00 @  40.00  4,000.00||  6,000.00",
    "N2      |MH       4,500.00|P15       150.00 @  40.00  6,000.00|| 10,500.00",
    "N3      |MH       4,500.00|P18       200.00 @  50.00 10,000.00|| 14,500.00",
    "  ",
    "_____ SUB TOTALS ____________________________",
    " ",
    "PIPES:",
    "P15        250.00 @    $40.00 =   $10,000.00",
    "P18        200.00 @    $50.00 =   $10,000.00",
    "  ",
    "INLETS/MANHOLES:",
    "CI      Qty:    1 =    $2,000.00",
    "MH      Qty:    2 =    $9,000.00",
    "  ",
    "  ",
    "_____ TOTALS ______________________________",
    " ",
    "Total Cost of Pipes:             $20,000.00",
    "Total Cost of Inlets/Manholes:   $11,000.00",
    "___________________________________________",
    "GRAND TOTAL FOR SYSTEM:          $31,000.00",
};

TEST(SystemCost, SmallSystemWorkedByHand) {
    CostSystem c;
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.listing, FULL_LISTING);
    EXPECT_TRUE(c.p.reporter.boxes.empty());
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_QTY"), 250);
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_DOLLARS"), 10000);
    EXPECT_DOUBLE_EQ(c.accumulator("T6", "MH", "COST_QTY"), 2);
    EXPECT_DOUBLE_EQ(c.accumulator("T6", "MH", "COST_DOLLARS"), 9000);
    EXPECT_EQ(c.p.reporter.status, "");
    EXPECT_EQ(c.p.reporter.last_progress, 0);
    EXPECT_FALSE(c.p.reporter.busy);
    const auto& s = c.p.reporter.statuses;
    EXPECT_NE(std::find(s.begin(), s.end(), "Computing cost for structure . . .N2"), s.end());
    EXPECT_EQ(c.p.db->transaction_depth(), 0);
}

TEST(SystemCost, EveryRunStartsFromZeroInEveryCatalogueRow) {
    CostSystem c;
    // A metric pipe and structure the project's cursors do not hold, with totals of an earlier run.
    add_pipe(*c.p.db, "P450", 0.45, 1, 2, {{"COST_QTY", 99.0}, {"COST_DOLLARS", 990.0}});
    add_structure(*c.p.db, "MH-M", 1, {{"COST_QTY", 3.0}, {"COST_DOLLARS", 300.0}});
    ASSERT_EQ(c.run(), RunResult::completed);
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.listing, FULL_LISTING) << "a second run gives the same listing";
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_QTY"), 250);
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P450", "COST_QTY"), 0);
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P450", "COST_DOLLARS"), 0);
    EXPECT_DOUBLE_EQ(c.accumulator("T6", "MH-M", "COST_QTY"), 0);
}

// A project whose pipe quantity is a whole-number field stores every sum rounded (halves to even)
// and adds the next length to the sum as stored: 100.4 stored 100, then 100 + 150.4 = 250.4 stored
// 250 (not 250.8 rounded to 251). The amounts, a Double, are 4,016 + 6,016 = 10,032.
TEST(SystemCost, WholeNumberAccumulatorsRoundEverySumAsItIsStored) {
    CostSystem c;
    const std::string path = c.p.dir.file("project.mdb");
    c.p.db.reset();
    test::raw_exec(path, "ALTER TABLE T7 DROP COLUMN COST_QTY; ALTER TABLE T7 ADD COLUMN COST_QTY LONG;"
                         "UPDATE REACH SET LENGTH = 100.4 WHERE NAME = 'N1';"
                         "UPDATE REACH SET LENGTH = 150.4 WHERE NAME = 'N2';");
    c.p.db = jet::Database::open(path);
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.accumulator("T7", "P15", "COST_QTY"), 250);
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_DOLLARS"), 10032);
    EXPECT_EQ(c.accumulator("T6", "MH", "COST_QTY"), 2);
    EXPECT_EQ(c.listing[11], "P15        250.00 @    $40.00 =   $10,032.00");
}

TEST(SystemCost, NodeWithoutOutgoingReachIsMeasuredToTheLowestReachEnteringIt) {
    CostSystem c;
    c.p.db->delete_where("REACH", jet::eq("NAME", "N3"));
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.box_texts(), std::vector<std::string>{"Node 'N3' outgoing reach not found."});
    // The lowest end entering N3 is N2's at 89.50: 10.50 deep, so MH costs 4,500.
    EXPECT_EQ(c.listing[6], "N3      |MH       4,500.00|            0.00 @   0.00      0.00||  4,500.00");
    EXPECT_EQ(c.listing[7], "         (no outgoing reach: depth taken to the lowest reach end entering the node, 89.50)");
    EXPECT_DOUBLE_EQ(c.accumulator("T6", "MH", "COST_DOLLARS"), 9000);
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P18", "COST_QTY"), 0);

    // A node no reach touches is priced as at most 10 ft deep, whatever the node before it read.
    CostSystem d;
    add_node(*d.p.db, "C1", "N4", {{"STRUCT_NAME", "MH"}, {"INLET_ELEV", 500.0}});
    ASSERT_EQ(d.run(), RunResult::completed);
    EXPECT_EQ(d.listing[7], "N4      |MH       3,000.00|            0.00 @   0.00      0.00||  3,000.00");
    EXPECT_EQ(d.listing[8], "         (no reach at the node: priced as a structure at most 10 ft deep)");
}

// N2's reach made a ditch (REACH_TYPE 2): no pipe is priced for it, with or without a pipe name left
// in its row, and no message; N2's structure is still measured from the ditch's upstream end (93.99:
// 10.01 deep, MH 4,500). Pipes 100 ft of P15 = 4,000 and 200 ft of P18 = 10,000; structures 11,000.
TEST(SystemCost, DitchReachIsNotPricedAsAPipe) {
    for (const char* pipe : {"P15", ""}) {
        SCOPED_TRACE(pipe);
        CostSystem c;
        c.p.db->update_where("REACH", jet::eq("NAME", "N2"),
                             {{"REACH_TYPE", 2}, {"PIPE_NAME", *pipe ? jet::Value(pipe) : jet::Value()}});
        ASSERT_EQ(c.run(), RunResult::completed);
        EXPECT_TRUE(c.box_texts().empty());
        EXPECT_EQ(c.listing[5], "N2      |MH       4,500.00|            0.00 @   0.00      0.00||  4,500.00");
        EXPECT_EQ(c.listing[11], "P15        100.00 @    $40.00 =    $4,000.00");
        EXPECT_EQ(c.listing.back(), "GRAND TOTAL FOR SYSTEM:          $25,000.00");
        EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_QTY"), 100);
    }
}

TEST(SystemCost, BadDataIsReportedAndTheRunGoesOn) {
    struct Case {
        const char* name;
        std::function<void(jet::Database&)> change;
        std::vector<std::string> messages;
        int detail;                // listing line of the node concerned
        std::string line;
    };
    const Case cases[] = {
        {"missing pipe name", [](jet::Database& db) { db.update_where("REACH", jet::eq("NAME", "N1"), {{"PIPE_NAME", jet::Value()}}); },
         {"Node 'N1' is missing the pipe name."}, 4,
         "N1      |CI       2,000.00|          100.00 @   0.00      0.00||  2,000.00"},
        {"pipe not in the table", [](jet::Database& db) { db.update_where("REACH", jet::eq("NAME", "N1"), {{"PIPE_NAME", "P99"}}); },
         {"Pipe 'P99' can not be found in the pipe table."}, 4,
         "N1      |CI       2,000.00|P99       100.00 @   0.00      0.00||  2,000.00"},
        {"pipe without cost", [](jet::Database& db) { db.update_where("T7", jet::eq("NAME", "P18"), {{"COST", 0.0}}); },
         {"Pipe 'P18' has an invalid cost."}, 6,
         "N3      |MH       4,500.00|P18       200.00 @   0.00      0.00||  4,500.00"},
        {"missing inlet name", [](jet::Database& db) { db.update_where("NODE", jet::eq("NAME", "N1"), {{"STRUCT_NAME", ""}}); },
         {"Node 'N1' is missing the inlet name."}, 4,
         "N1      |             0.00|P15       100.00 @  40.00  4,000.00||  4,000.00"},
        {"inlet not in the table", [](jet::Database& db) { db.update_where("NODE", jet::eq("NAME", "N1"), {{"STRUCT_NAME", "XX"}}); },
         {"Inlet 'XX' can not be found in the inlet table."}, 4,
         "N1      |XX           0.00|P15       100.00 @  40.00  4,000.00||  4,000.00"},
        {"shallow price missing", [](jet::Database& db) { db.update_where("T6", jet::eq("NAME", "CI"), {{"COST_LT", 0.0}}); },
         {"Inlet 'CI' has an invalid <10' cost."}, 4,
         "N1      |CI           0.00|P15       100.00 @  40.00  4,000.00||  4,000.00"},
        {"deep price missing", [](jet::Database& db) { db.update_where("T6", jet::eq("NAME", "MH"), {{"COST_GT", -5.0}}); },
         {"Inlet 'MH' has an invalid >10' cost.", "Inlet 'MH' has an invalid >10' cost."}, 5,
         "N2      |MH          -5.00|P15       150.00 @  40.00  6,000.00||  5,995.00"},
        {"reach and structure", [](jet::Database& db) {
             db.update_where("REACH", jet::eq("NAME", "N2"), {{"PIPE_NAME", "P99"}});
             db.update_where("NODE", jet::eq("NAME", "N2"), {{"STRUCT_NAME", "YY"}});
         },
         {"Pipe 'P99' can not be found in the pipe table.", "Inlet 'YY' can not be found in the inlet table."}, 5,
         "N2      |YY           0.00|P99       150.00 @   0.00      0.00||      0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CostSystem c;
        k.change(*c.p.db);
        ASSERT_EQ(c.run(), RunResult::completed);
        EXPECT_EQ(c.box_texts(), k.messages);
        ASSERT_GT(c.listing.size(), static_cast<std::size_t>(k.detail));
        EXPECT_EQ(c.listing[static_cast<std::size_t>(k.detail)], k.line);
    }
}

// Text where a number belongs (put into the file past the database layer) is not priced as 0: the
// run stops naming table, row and field, and the catalogue totals keep their values.
TEST(SystemCost, TextInANumberFieldStopsTheRunAndKeepsTheTotals) {
    struct Case {
        const char* sql;
        std::string text;
    } cases[] = {
        {"UPDATE REACH SET LENGTH = 'abc' WHERE NAME = 'N1'", "REACH row 'N1': LENGTH is 'abc', not a number."},
        {"UPDATE REACH SET ELEV1 = 'NaN' WHERE NAME = 'N2'", "REACH row 'N2': ELEV1 is 'NaN', not a number."},
        {"UPDATE NODE SET INLET_ELEV = 'x' WHERE NAME = 'N3'", "NODE row 'N3': INLET_ELEV is 'x', not a number."},
        {"UPDATE T7 SET COST = 'forty' WHERE NAME = 'P15'", "T7 row 'P15': COST is 'forty', not a number."},
        {"UPDATE T6 SET COST_LT = '2k' WHERE NAME = 'CI'", "T6 row 'CI': COST_LT is '2k', not a number."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        CostSystem c;
        c.p.db->update_where("T7", jet::eq("NAME", "P18"), {{"COST_QTY", 7.0}, {"COST_DOLLARS", 350.0}});
        test::raw_exec(c.p.db->path(), k.sql);
        EXPECT_EQ(c.run(), RunResult::stopped_on_bad_data);
        const std::string text = k.text + "\r Correct this value and rerun this calculation.";
        EXPECT_EQ(c.box_texts(), std::vector<std::string>{text});
        EXPECT_EQ(c.listing, (std::vector<std::string>{"The cost of system 'C1' could not be computed.", text}));
        EXPECT_EQ(c.accumulator("T7", "P18", "COST_QTY"), 7.0);
        EXPECT_EQ(c.accumulator("T7", "P18", "COST_DOLLARS"), 350.0);
        EXPECT_EQ(c.p.db->transaction_depth(), 0);
    }
}

// An empty text in a number field (put into the file past the database layer) counts as 0, as Null
// does: the totals worked by hand from the 31,000 of the system, a cost of 0 named as for any 0.
TEST(SystemCost, AnEmptyTextInANumberFieldCountsAsZero) {
    struct Case {
        const char* sql;
        const char* total;
        std::vector<std::string> messages;
    } cases[] = {
        {"UPDATE REACH SET LENGTH = '' WHERE NAME = 'N1'", "$27,000.00", {}},      // no 100 ft of P15: -4,000
        {"UPDATE REACH SET ELEV1 = '' WHERE NAME = 'N1'", "$31,500.00", {}},       // CI 105 ft deep: 2,500
        {"UPDATE NODE SET INLET_ELEV = '' WHERE NAME = 'N2'", "$29,500.00", {}},   // MH not deep: 3,000
        {"UPDATE T7 SET COST = '' WHERE NAME = 'P15'", "$21,000.00",               // 250 ft of P15 at 0
         {"Pipe 'P15' has an invalid cost.", "Pipe 'P15' has an invalid cost."}},
        {"UPDATE T6 SET COST_LT = '' WHERE NAME = 'CI'", "$29,000.00", {"Inlet 'CI' has an invalid <10' cost."}},
        {"UPDATE T6 SET COST_GT = '' WHERE NAME = 'MH'", "$22,000.00",             // N2 and N3 at 0
         {"Inlet 'MH' has an invalid >10' cost.", "Inlet 'MH' has an invalid >10' cost."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        CostSystem c;
        test::raw_exec(c.p.db->path(), k.sql);
        ASSERT_EQ(c.run(), RunResult::completed);
        EXPECT_EQ(c.box_texts(), k.messages);
        EXPECT_EQ(c.listing.back(), std::string("GRAND TOTAL FOR SYSTEM:          ") + k.total);
    }
}

TEST(SystemCost, PipeWithoutCostIsStillListedWithItsLength) {
    CostSystem c;
    c.p.db->update_where("T7", jet::eq("NAME", "P18"), {{"COST", 0.0}});
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.listing[12], "P18        200.00 @     $0.00 =        $0.00");
    EXPECT_EQ(c.listing.back(), "GRAND TOTAL FOR SYSTEM:          $21,000.00");
}

TEST(SystemCost, DepthLimitIsTenFeetOrItsMetres) {
    struct Case { bool metric; double inlet, elev1, cost; };
    const Case cases[] = {
        {false, 105.0, 95.0, 3000},  {false, 105.0, 94.99, 4500},   // 10.00 and 10.01 ft
        {true, 10.0, 6.952, 3000},   {true, 10.0, 6.95, 4500},      // 3.048 m and 3.05 m
        {true, 10.048, 7.0, 3000},   {true, 10.048, 6.999, 4500},   // 3.048 m, though 10.048 is a float 10.0480003
    };
    for (const Case& k : cases) {
        CostSystem c(k.metric);
        c.p.db->update_where("NODE", jet::eq("NAME", "N1"), {{"STRUCT_NAME", "MH"}, {"INLET_ELEV", k.inlet}});
        c.p.db->update_where("REACH", jet::eq("NAME", "N1"), {{"ELEV1", k.elev1}});
        ASSERT_EQ(c.run(), RunResult::completed);
        EXPECT_DOUBLE_EQ(c.accumulator("T6", "MH", "COST_DOLLARS"), k.cost + 9000) << k.metric << " " << k.elev1;
    }
}

TEST(SystemCost, PricesFromTheCatalogueOfTheProjectsUnitsWhereverTheCursorsPoint) {
    // A metric MH (priced 1 and 2) stands before the English one in T6, and a metric P18 (7 a metre)
    // before the English one in T7; the main window's cursors are on the whole tables, as pipe
    // sizing leaves Data7. The English project is priced from its own rows: the hand-worked 31,000.
    CostSystem c;
    jet::Database& db = *c.p.db;
    db.delete_where("T6", jet::eq("NAME", "MH"));
    db.delete_where("T7", jet::eq("NAME", "P18"));
    add_structure(db, "MH", 1, {{"COST_LT", 1.0}, {"COST_GT", 2.0}});
    add_structure(db, "MH", 0, {{"COST_LT", 3000.0}, {"COST_GT", 4500.0}});
    add_pipe(db, "P18", 0.45, 1, 2, {{"COST", 7.0}});
    add_pipe(db, "P18", 1.5, 0, 1, {{"COST", 50.0}});
    add_structure(db, "AA", 0, {{"COST_LT", 100.0}, {"COST_GT", 100.0}});   // after MH in T6, before it by name
    db.update_where("NODE", jet::eq("NAME", "N1"), {{"STRUCT_NAME", "AA"}});
    c.p.open("C1");
    c.p.cursors.Data6.set_record_source(jet::Source::table("T6"));
    c.p.cursors.Data6.refresh();
    c.p.cursors.Data7.set_record_source(jet::Source::table("T7"));
    c.p.cursors.Data7.refresh();
    ASSERT_EQ(compute_system_cost(c.p.cursors, c.p.reporter, c.options, c.listing), RunResult::completed);
    // N1 now costs 100 instead of 2,000: 29,100 in all; structures listed by name, AA before MH.
    EXPECT_EQ(c.listing[15], "AA      Qty:    1 =      $100.00");
    EXPECT_EQ(c.listing[16], "MH      Qty:    2 =    $9,000.00");
    EXPECT_EQ(c.listing[12], "P18        200.00 @    $50.00 =   $10,000.00");
    EXPECT_EQ(c.listing.back(), "GRAND TOTAL FOR SYSTEM:          $29,100.00");
}

TEST(SystemCost, BlocksFollowTheCheckBoxes) {
    CostSystem c;
    c.options.details = false;
    c.options.subtotals = false;
    ASSERT_EQ(c.run(), RunResult::completed);
    const std::vector<std::string> totals(FULL_LISTING.end() - 8, FULL_LISTING.end());
    EXPECT_EQ(c.listing, totals);

    c.options.grand_totals = false;
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_TRUE(c.listing.empty());
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P18", "COST_DOLLARS"), 10000) << "the accumulators are filled all the same";
}

TEST(SystemCost, SystemWithoutNodesCostsNothing) {
    CostSystem c;
    c.options.SYSTEM = "NONE";
    c.options.details = false;
    ASSERT_EQ(c.run(), RunResult::completed);
    EXPECT_EQ(c.listing.back(), "GRAND TOTAL FOR SYSTEM:               $0.00");
    EXPECT_DOUBLE_EQ(c.accumulator("T7", "P15", "COST_QTY"), 0);
}

TEST(SystemCost, RefusedWithoutAProject) {
    ProjectCursors cursors;
    test::RecordingReporter reporter;
    std::vector<std::string> listing;
    EXPECT_EQ(compute_system_cost(cursors, reporter, CostOptions{}, listing), RunResult::failed);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text, "No project is open: open a project first.");
    EXPECT_TRUE(listing.empty());
}

}  // namespace
}  // namespace pz::flowline_cost
