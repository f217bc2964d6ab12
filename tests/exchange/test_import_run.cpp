// The import run on a small project: the destination checks, the row listing, nodes and reaches
// found or created by name in any system, every field destination, the structure and pipe links
// with their fallbacks, the log lines, and a failure in the middle of a run leaving the project
// byte-identical.
#include "import/engine/import_run_engine.h"

#include "database/engine/globals.h"
#include "import/engine/import_setup_engine.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pz::exchange {
namespace {

std::string fixture(const std::string& name) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/data/import/" + name;
}

ImportGrid grid_of(const std::string& file, int delimiter) {
    LoadFailure failure;
    const LoadedFile f = load_import_file(fixture(file), failure);
    EXPECT_EQ(failure, LoadFailure::None) << file;
    return split_lines(whole_file(f), delimiter);
}

ImportGrid grid_of_lines(std::vector<std::string> lines) {
    std::string text;
    for (auto& s : lines) text += s + "\n";
    return split_lines(whole_file(split_file_lines(text)), ',');
}

const std::vector<std::string> NODE_COLUMNS = {"Node: Name", "Node: Structure", "Node: Station", "Node: Offset",
                                               "Node: Inlet Elevation", "Node: Area 1", "Node: Area 1 C value",
                                               "Node: Initial Tc", "Node: Baseline Name"};
const std::vector<std::string> REACH_COLUMNS = {"Reach: Name", "Reach: From Node", "Reach: To Node",
                                                "Reach: From Invert Elev.", "Reach: To Invert Elev.", "Reach: Pipe",
                                                "Reach: Number of Barrels", "Reach: Length (quantity)"};

struct ImportRun : ::testing::Test {
    test::TempDir dir;
    std::string path = dir.file("p.mdb");
    std::shared_ptr<jet::Database> db = test::make_test_project(path);
    ProjectCursors cursors;

    void SetUp() override {
        reset_globals();
        test::add_system(*db, "MAIN");
        test::add_system(*db, "NEWS");
        test::add_system(*db, "MAIN-D", {{"DRAIN_TYPE", 1}});   // a drain system beside the storm sewers
        test::add_system(*db, "LOW", {{"DRAIN_TYPE", 3}});
        test::add_node(*db, "MAIN", "CI-1");
        test::add_structure(*db, "MH-E");
        test::add_structure(*db, "CI-E");
        test::add_pipe(*db, "RCP15", 1.25);
        test::add_pipe(*db, "RCP18", 1.5);
        test::add_pipe(*db, "RCP24", 2.0);
        ASSERT_EQ(add_setup(*db, "Survey"), AddSetup::Added);
        std::vector<std::string> skipped;
        save_links(*db, "Survey", LinkKind::Structure, {{"INLET, TYPE C", "CI-E"}, {"MH", "MH-E"}}, skipped);
        save_links(*db, "Survey", LinkKind::Pipe, {{"15 RCP", "RCP15"}, {"18 RCP", "RCP18"}, {"DELETED", "RCP99"}}, skipped);
        db->insert("T177", {{"SETUP_NAME", "Survey"}, {"TYPE", 3}, {"DEFAULT", 0}, {"IMPORT_PIPE_DESC", "24 in"}});
        cursors.bind(db);
        cursors.select_system("MAIN");
    }
    void TearDown() override { reset_globals(); }

    ImportOptions nodes(std::vector<std::string> columns = NODE_COLUMNS) {
        ImportOptions o;
        o.destination = "NEWS";
        o.rows = "1-8";
        o.setup = "Survey";
        o.default_structure = "MH-E";
        o.default_pipe = "RCP24";
        o.destinations = std::move(columns);
        return o;
    }
    ImportOptions reaches() {
        ImportOptions o = nodes(REACH_COLUMNS);
        o.nodes = false;
        o.rows = "1-4";
        return o;
    }
    jet::Value node(const std::string& name, const std::string& field) {
        jet::Recordset rs(db, jet::Source::table("NODE").where("NAME", name));
        return rs.field(field);
    }
    jet::Value reach(const std::string& name, const std::string& field) {
        jet::Recordset rs(db, jet::Source::table("REACH").where("NAME", name));
        return rs.field(field);
    }
    long count(const char* table) { return static_cast<long>(db->count(jet::Source::table(table))); }
};

TEST_F(ImportRun, TheDestinationAndTheListingAreCheckedBeforeAnythingIsWritten) {
    const ImportGrid g = grid_of("nodes.csv", ',');
    const std::string before = test::read_file_bytes(path);
    struct Case { std::string destination, rows, message; };
    const std::string tail = "\nExit import routine and create a new system using pulldown:\n\nEdit | Storm Sewer System Add/Delete/Rename";
    for (const Case& c : {Case{"", "1-8", "Destination System contains no system name." + tail},
                          Case{"   ", "1-8", "Destination System '' could not be found." + tail},
                          Case{"NOPE", "1-8", "Destination System 'NOPE' could not be found." + tail},
                          // Drain systems take no storm sewer nodes: they are no destination.
                          Case{"MAIN-D", "1-8", "Destination System 'MAIN-D' could not be found." + tail},
                          Case{" low", "1-8", "Destination System 'low' could not be found." + tail},
                          Case{"NEWS", "", "No rows have been selected. Import aborted."},
                          Case{"NEWS", "1,2,3,4,5,6,7,8,9,10,11",
                               "Number of commas in the row listing has exceeded 10.\nChange the row listing and try again."}}) {
        ImportOptions o = nodes();
        o.destination = c.destination;
        o.rows = c.rows;
        const ImportOutcome out = run_import(cursors, g, o);
        EXPECT_EQ(out.kind, ImportOutcome::Kind::Refused) << c.message;
        EXPECT_EQ(out.message, c.message);
    }
    ImportOptions blanks = nodes();
    blanks.rows = "  ";
    EXPECT_EQ(run_import(cursors, g, blanks).kind, ImportOutcome::Kind::Done) << "blanks parse to an empty first entry";
    EXPECT_EQ(count("NODE"), 1);
    EXPECT_EQ(test::read_file_bytes(path), before);
}

TEST_F(ImportRun, NodesAreCreatedOrUpdatedAndEveryCaseOfTheFileIsLogged) {
    const ImportOutcome out = run_import(cursors, grid_of("nodes.csv", ','), nodes());
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Done) << out.message;
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Node: N1 - New node created in System: NEWS",
        "Node: N1 - Station '10+00.00 RT' contains a reference to a baseline region 'R'. Station will been truncated at the 'R'.",
        "Node: N1 - Node data updated.",
        "Node: N2 - New node created in System: NEWS",
        "Node: N2 - Row 2, Offset: '1,025.40' goes on after its number; 1 was imported.",
        "Node: N2 - Baseline name 'CENTERLINE1' exceeds 8 characters. Name will be truncated.",
        "Node: N2 - Node data updated.",
        "Node: N3 - New node created in System: NEWS",
        "Node: N3 - Station '100+00.00 STA' exceeds 12 characters. Name will be truncated.",
        "Node: N3 - Row 3, Area 1: the cell is blank; 0 was imported and locked.",
        "Node: N3 - Row 3, Area 1 C value: the cell is blank; 0 was imported and locked.",
        "Node: N3 - Node data updated.",
        "Node: TOOLONGNAME - Name exceeds 8 characters. Row 4 not imported.",
        "Node: N2 - Node data updated.",
        "Node: CI-1 is currently in System:MAIN. Record will NOT be updated.",
        "Node: (row 7) has no name. Row not imported.",
        "Node: N4 - New node created in System: NEWS",
        "Node: N4 - Import Structure link 'Unknown' could not be found. Structure will be set to default 'MH-E'",
        "Node: N4 - Node data updated.",
    }));
    EXPECT_EQ(count("NODE"), 5) << "CI-1 and four new nodes; no second N2";
    EXPECT_EQ(node("N1", "SYSTEM").as_string(), "NEWS");
    EXPECT_EQ(node("N1", "STRUCT_NAME").as_string(), "CI-E") << "the quoted description with its comma is linked";
    EXPECT_EQ(node("N1", "STATION").as_string(), "10+00.00");
    EXPECT_FLOAT_EQ(node("N1", "OFFSET").as_single(), 12.5f);
    EXPECT_FLOAT_EQ(node("N1", "INLET_ELEV").as_single(), 101.5f);
    EXPECT_FLOAT_EQ(node("N1", "P_C1DA").as_single(), 0.5f);
    EXPECT_EQ(node("N1", "CALC_DA1").as_long(), 0);
    EXPECT_FLOAT_EQ(node("N1", "RUNOFF_C1").as_single(), 0.9f);
    EXPECT_EQ(node("N1", "CALC_RUNOFF_C1").as_long(), 0);
    EXPECT_FLOAT_EQ(node("N1", "TC").as_single(), 10.0f);
    EXPECT_EQ(node("N2", "STATION").as_string(), "13+00") << "the second row of N2 overwrote the first";
    EXPECT_FLOAT_EQ(node("N2", "OFFSET").as_single(), 1.0f);
    EXPECT_EQ(node("N2", "BASELINE").as_string(), "CL");
    EXPECT_EQ(node("N3", "STRUCT_NAME").as_string(), "MH-E") << "mh matches the link MH";
    EXPECT_EQ(node("N3", "STATION").as_string(), "100+00.00 ST");
    EXPECT_FLOAT_EQ(node("N3", "P_C1DA").as_single(), 0.0f) << "an empty cell writes 0";
    EXPECT_EQ(node("N3", "CALC_DA1").as_long(), 0);
    EXPECT_EQ(node("N4", "STRUCT_NAME").as_string(), "MH-E");
    EXPECT_TRUE(node("CI-1", "STATION").is_null()) << "the node of the other system is untouched";
}

TEST_F(ImportRun, OverwriteOffPassesExistingRecordsOverSilently) {
    ImportOptions o = nodes();
    o.rows = "1-2";
    ASSERT_EQ(run_import(cursors, grid_of("nodes.csv", ','), o).kind, ImportOutcome::Kind::Done);
    o.overwrite_nodes = false;
    o.rows = "5-6";
    const ImportOutcome out = run_import(cursors, grid_of("nodes.csv", ','), o);
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(node("N2", "STATION").as_string(), "12+50");
}

TEST_F(ImportRun, ADestinationTypedInAnotherCaseIsTheStoredSystem) {
    test::add_node(*db, "NEWS", "N1", {{"STATION", "1+00"}});
    ImportOptions o = nodes();
    o.destination = " news ";
    o.rows = "1";
    const ImportOutcome out = run_import(cursors, grid_of("nodes.csv", ','), o);
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Done);
    EXPECT_EQ(out.log.back(), "Node: N1 - Node data updated.");
    EXPECT_EQ(node("N1", "STATION").as_string(), "10+00.00");
    EXPECT_EQ(count("NODE"), 2);
}

TEST_F(ImportRun, RowsBeyondTheGridAndRangesGivenTwice) {
    ImportOptions o = nodes({"Node: Name"});
    o.rows = "1-2,2-3,9,40";
    const ImportOutcome out = run_import(cursors, grid_of("nodes.csv", ','), o);
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Node: N1 - New node created in System: NEWS",
        "Node: N2 - New node created in System: NEWS",
        "Node: N3 - New node created in System: NEWS",
        "Node: (row 9) lies beyond the last row of the import file (8). Row not imported.",
        "Node: (row 40) lies beyond the last row of the import file (8). Row not imported.",
    }));
    EXPECT_TRUE(node("N1", "STATION").is_null());
}

TEST_F(ImportRun, ReachesGetTheirDefaultsAndTheirPipesThroughTheLinks) {
    const ImportOutcome out = run_import(cursors, grid_of("reaches.txt", '\t'), reaches());
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Done) << out.message;
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Reach: N1 - New reach created in System: NEWS",
        "Reach: N1 - Reach data updated.",
        "Reach: N2 - New reach created in System: NEWS",
        "Reach: N2 - Reach data updated.",
        "Reach: N3 - New reach created in System: NEWS",
        "Reach: N3 - Import Pipe description '24 in' is not linked to an Pymo pipe. Pipe will be set to default 'RCP24'",
        "Reach: N3 - Reach data updated.",
        "Reach: N4 - New reach created in System: NEWS",
        "Reach: N4 - Import Pipe description 'DELETED' is linked to an Pymo pipe 'RCP99' that does not exist. Pipe will be set to default 'RCP24'",
        "Reach: N4 - Reach data updated.",
    }));
    EXPECT_EQ(reach("N1", "NODE1").as_string(), "N1");
    EXPECT_EQ(reach("N1", "NODE2").as_string(), "N2");
    EXPECT_FLOAT_EQ(reach("N1", "ELEV1").as_single(), 98.0f);
    EXPECT_EQ(reach("N1", "FROM_FL_CL").as_long(), -1);
    EXPECT_EQ(reach("N1", "CALC_FROM_ELEV").as_long(), 0);
    EXPECT_EQ(reach("N1", "TO_FL_CL").as_long(), -1);
    EXPECT_EQ(reach("N1", "CALC_TO_ELEV").as_long(), 0);
    EXPECT_EQ(reach("N1", "PIPE_NAME").as_string(), "RCP15");
    EXPECT_EQ(reach("N1", "CALC_PIPESIZE").as_long(), 0);
    EXPECT_FLOAT_EQ(reach("N1", "LENGTH").as_single(), 250.0f);
    EXPECT_EQ(reach("N1", "CALC_PIPEL").as_long(), 0);
    EXPECT_FLOAT_EQ(reach("N1", "HYD_LENGTH").as_single(), 0.0f) << "a new reach's default";
    EXPECT_FLOAT_EQ(reach("N2", "LENGTH").as_single(), 200.5f);
    EXPECT_EQ(reach("N3", "NODE2").as_string(), "OUT-9");
    EXPECT_EQ(reach("N3", "PIPE_NAME").as_string(), "RCP24");
    EXPECT_EQ(reach("N4", "PIPE_NAME").as_string(), "RCP24");
}

TEST_F(ImportRun, ANewReachWithOnlyItsNameHoldsTheNewReachValues) {
    ImportOptions o = reaches();
    o.destinations = {"Reach: Name", "<none>", "Node: Offset"};
    o.rows = "1";
    const ImportOutcome out = run_import(cursors, grid_of("reaches.txt", '\t'), o);
    EXPECT_EQ(out.log, (std::vector<std::string>{"Reach: N1 - New reach created in System: NEWS"}));
    for (const char* f : {"ELEV1", "ELEV2", "LENGTH", "HYD_LENGTH"}) EXPECT_DOUBLE_EQ(reach("N1", f).as_double(), 0) << f;
    for (const char* f : {"CALC_PIPEL", "CALC_FROM_ELEV", "CALC_TO_ELEV", "CALC_PIPESIZE", "FROM_FL_CL", "TO_FL_CL"})
        EXPECT_EQ(reach("N1", f).as_long(), -1) << f;
    EXPECT_EQ(reach("N1", "BARRELS").as_long(), 1);
    EXPECT_EQ(reach("N1", "SYSTEM").as_string(), "NEWS");
    EXPECT_TRUE(reach("N1", "NODE1").is_null());
}

TEST_F(ImportRun, ReachNodeNamesAreCutWithTheirLines) {
    ImportOptions o = reaches();
    o.destinations = {"Reach: Name", "Reach: From Node", "Reach: To Node", "Reach: Number of Barrels"};
    o.rows = "1-2";
    const ImportOutcome out = run_import(cursors, grid_of_lines({"N,F,T,B,", "R1,ABCDEFGHI,  MH-1234,2.5,", "R2,ABCDEFGH,X,,"}), o);
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Reach: R1 - New reach created in System: NEWS",
        "Reach: R1 - From Node 'ABCDEFGHI' exceeds 8 characters. Name will be truncated.",
        "Reach: R1 - To Node '  MH-1234' exceeds 8 characters. Name will be truncated.",
        "Reach: R1 - Reach data updated.",
        "Reach: R2 - New reach created in System: NEWS",
        "Reach: R2 - Row 2, Number of Barrels: the cell is blank; 0 was imported.",
        "Reach: R2 - Reach data updated.",
    }));
    EXPECT_EQ(reach("R1", "NODE1").as_string(), "ABCDEFGH");
    EXPECT_EQ(reach("R1", "NODE2").as_string(), "  MH-123");
    EXPECT_EQ(reach("R1", "BARRELS").as_long(), 2) << "2.5 handed to the Integer field rounds to even";
    EXPECT_EQ(reach("R2", "NODE1").as_string(), "ABCDEFGH");
    EXPECT_EQ(reach("R2", "BARRELS").as_long(), 0) << "an empty cell writes 0";
}

TEST_F(ImportRun, RowsAbove32767AreTheRowsListed) {
    std::vector<std::string> lines = {"NAME,"};
    for (int r = 1; r <= 40003; ++r) lines.push_back("R" + std::to_string(r) + ",");
    const ImportGrid g = grid_of_lines(lines);
    ImportOptions o = nodes({"Node: Name"});
    o.rows = "40000-40002,40003-40009";
    const ImportOutcome out = run_import(cursors, g, o);
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Done) << out.message;
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Node: R40000 - New node created in System: NEWS",
        "Node: R40001 - New node created in System: NEWS",
        "Node: R40002 - New node created in System: NEWS",
        "Node: R40003 - New node created in System: NEWS",
        "Node: (rows 40004-40009) lie beyond the last row of the import file (40003). Rows not imported.",
    }));
    EXPECT_EQ(count("NODE"), 5);
    o.rows = "1-2147483648";
    const ImportOutcome refused = run_import(cursors, g, o);
    EXPECT_EQ(refused.kind, ImportOutcome::Kind::Refused);
    EXPECT_EQ(refused.message, "A row number in the row listing is larger than 2147483647.\nChange the row listing and try again.");
    EXPECT_EQ(count("NODE"), 5);
}

TEST_F(ImportRun, NamesAreTrimmedAndHoldAtMostEightCharactersAndNoControlCharacter) {
    test::add_node(*db, "NEWS", "N2", {{"STATION", "1+00"}});
    ImportOptions o = nodes({"Node: Name", "Node: Station"});
    o.rows = "1-5";
    const ImportOutcome out = run_import(
        cursors, grid_of_lines({"NAME,STA,", " N2 ,2+00,", "ABCDEFGH,3+00,", "ABCDEFGHI,4+00,", "N\x01X,5+00,", "N\tY,6+00,"}), o);
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Node: N2 - Node data updated.",
        "Node: ABCDEFGH - New node created in System: NEWS",
        "Node: ABCDEFGH - Node data updated.",
        "Node: ABCDEFGHI - Name exceeds 8 characters. Row 3 not imported.",
        "Node: N?X - Name holds a control character. Row 4 not imported.",
        "Node: N?Y - Name holds a control character. Row 5 not imported.",
    }));
    EXPECT_EQ(node("N2", "STATION").as_string(), "2+00") << "' N2 ' is the node N2";
    EXPECT_EQ(node("ABCDEFGH", "NAME").as_string(), "ABCDEFGH");
    EXPECT_EQ(count("NODE"), 3) << "CI-1, N2 and ABCDEFGH: no ' N2 ' beside N2";
    // A new node named with blanks around it is stored trimmed.
    o.rows = "1";
    run_import(cursors, grid_of_lines({"NAME,STA,", "  N9 ,9+00,"}), o);
    EXPECT_EQ(node("N9", "NAME").as_string(), "N9");
}

TEST_F(ImportRun, EachKindFollowsItsOwnOverwriteBox) {
    test::add_node(*db, "NEWS", "N1", {{"STATION", "old"}});
    test::add_reach(*db, "NEWS", "N1", "OUT", {{"LENGTH", 5.0}});
    struct Case { bool nodes, overwrite_nodes, overwrite_reaches, written; };
    for (const Case& c : {Case{false, true, false, false}, Case{false, false, true, true},
                          Case{true, false, true, false}, Case{true, true, false, true}}) {
        ImportOptions o = c.nodes ? nodes({"Node: Name", "Node: Station"}) : nodes({"Reach: Name", "Reach: Length (quantity)"});
        o.nodes = c.nodes;
        o.overwrite_nodes = c.overwrite_nodes;
        o.overwrite_reaches = c.overwrite_reaches;
        o.rows = "1";
        const ImportOutcome out = run_import(cursors, grid_of_lines({"NAME,X,", "N1,7,"}), o);
        ASSERT_EQ(out.kind, ImportOutcome::Kind::Done);
        EXPECT_EQ(out.log.size(), c.written ? 1u : 0u) << c.nodes << c.overwrite_nodes << c.overwrite_reaches;
        if (c.nodes) EXPECT_EQ(node("N1", "STATION").as_string(), c.written ? "7" : "old");
        else EXPECT_DOUBLE_EQ(reach("N1", "LENGTH").as_double(), c.written ? 7.0 : 5.0);
        if (c.nodes) db->update_where("NODE", jet::eq("NAME", "N1"), {{"STATION", "old"}});
        else db->update_where("REACH", jet::eq("NAME", "N1"), {{"LENGTH", 5.0}});
    }
}

TEST_F(ImportRun, AStationIsCutAtItsFirstRWhateverItsCase) {
    struct Case { const char* cell; const char* station; bool r_line; };
    for (const Case& c : {Case{"10+00.00 RT", "10+00.00", true}, Case{"10+00.00 rt", "10+00.00", true},
                          Case{"10+00 lt", "10+00 lt", false}, Case{"rt", "", true}}) {
        db->delete_where("NODE", jet::eq("NAME", "S1"));
        ImportOptions o = nodes({"Node: Name", "Node: Station"});
        o.rows = "1";
        const ImportOutcome out = run_import(cursors, grid_of_lines({"NAME,STA,", std::string("S1,") + c.cell + ","}), o);
        EXPECT_EQ(node("S1", "STATION").as_string(), c.station) << c.cell;
        const std::string r_line = std::string("Node: S1 - Station '") + c.cell +
                                   "' contains a reference to a baseline region 'R'. Station will been truncated at the 'R'.";
        EXPECT_EQ(std::count(out.log.begin(), out.log.end(), r_line), c.r_line ? 1 : 0) << c.cell;
    }
}

TEST_F(ImportRun, EachBlankNumberCellGetsALineNamingRowFieldAndValue) {
    // What is written stays as it was: a blank C is 0 and the node's own, a blank inlet time 0.
    ImportOptions o = nodes({"Node: Name", "Node: Area 1 C value", "Node: Initial Tc", "Node: Offset", "Node: Structure Rotation"});
    o.rows = "1-2";
    const ImportOutcome out = run_import(cursors, grid_of_lines({"NAME,C,TC,OFF,ROT,", "B1,,  ,2,,", "B2,0.5,10,abc,0,"}), o);
    EXPECT_EQ(out.log, (std::vector<std::string>{
        "Node: B1 - New node created in System: NEWS",
        "Node: B1 - Row 1, Area 1 C value: the cell is blank; 0 was imported and locked.",
        "Node: B1 - Row 1, Initial Tc: the cell is blank; 0 was imported.",
        "Node: B1 - Row 1, Structure Rotation: the cell is blank; 0 was imported.",
        "Node: B1 - Node data updated.",
        "Node: B2 - New node created in System: NEWS",
        "Node: B2 - Node data updated.",
    }));
    EXPECT_DOUBLE_EQ(node("B1", "RUNOFF_C1").as_double(), 0);
    EXPECT_EQ(node("B1", "CALC_RUNOFF_C1").as_long(), 0);
    EXPECT_DOUBLE_EQ(node("B1", "TC").as_double(), 0);
    ImportOptions r = reaches();
    r.destinations = {"Reach: Name", "Reach: From Invert Elev.", "Reach: Length (hydraulic)"};
    r.rows = "1";
    const ImportOutcome reach_out = run_import(cursors, grid_of_lines({"N,E,L,", "R7,,,"}), r);
    EXPECT_EQ(reach_out.log, (std::vector<std::string>{
        "Reach: R7 - New reach created in System: NEWS",
        "Reach: R7 - Row 1, From Invert Elev.: the cell is blank; 0 was imported and locked.",
        "Reach: R7 - Row 1, Length (hydraulic): the cell is blank; 0 was imported and locked.",
        "Reach: R7 - Reach data updated.",
    }));
}

TEST_F(ImportRun, LinkTextsMatchWithoutRegardToCaseOfAccentedLetters) {
    std::vector<std::string> skipped;
    test::add_structure(*db, "GRILLE");
    cursors.Data6.refresh();
    save_links(*db, "Survey", LinkKind::Structure, {{"Puisard \xC3\xA0 grille", "GRILLE"}}, skipped);
    save_links(*db, "Survey", LinkKind::Pipe, {{"\xC5\x92 450 B\xC3\x89TON", "RCP18"}}, skipped);
    ImportOptions o = nodes({"Node: Name", "Node: Structure"});
    o.rows = "1";
    const ImportOutcome out = run_import(cursors, grid_of_lines({"NAME,S,", "P1, PUISARD \xC3\x80 GRILLE ,"}), o);
    EXPECT_EQ(out.log.size(), 2u) << "created and updated, no fallback line";
    EXPECT_EQ(node("P1", "STRUCT_NAME").as_string(), "GRILLE");
    ImportOptions r = reaches();
    r.destinations = {"Reach: Name", "Reach: Pipe"};
    r.rows = "1";
    run_import(cursors, grid_of_lines({"N,P,", "R1,\xC5\x93 450 b\xC3\xA9ton,"}), r);
    EXPECT_EQ(reach("R1", "PIPE_NAME").as_string(), "RCP18");
    // Saving the same description in another case changes the one link row.
    save_links(*db, "Survey", LinkKind::Structure, {{"PUISARD \xC3\x80 GRILLE", "MH-E"}}, skipped);
    EXPECT_EQ(stored_links(*db, "Survey", LinkKind::Structure, {"puisard \xC3\xA0 grille"}),
              (std::vector<std::string>{"MH-E"}));
    EXPECT_EQ(db->count(jet::Source::table("T177").where("TYPE", 2)), 3);
}

TEST_F(ImportRun, AFailureInTheMiddleOfARunLeavesTheProjectByteIdentical) {
    const std::string before = test::read_file_bytes(path);
    ImportOptions o = reaches();
    o.destinations = {"Reach: Name", "Reach: Number of Barrels"};
    o.rows = "1-3";
    // Row 2 hands the Integer field a number it cannot hold.
    const ImportOutcome out = run_import(cursors, grid_of_lines({"N,B,", "R1,1,", "R2,99999,", "R3,1,"}), o);
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Failed);
    EXPECT_EQ(out.message.rfind("The import stopped at row 2 (reach R2): ", 0), 0u) << out.message;
    EXPECT_NE(out.message.find("Nothing was imported"), std::string::npos);
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(count("REACH"), 0);
    EXPECT_EQ(test::read_file_bytes(path), before);
}

}  // namespace
}  // namespace pz::exchange
