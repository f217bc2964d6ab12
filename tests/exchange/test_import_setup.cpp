// The import set-up table T177: set-ups added, listed with their default, restored by heading,
// saved, deleted; structure and pipe links stored and shown again.
#include "import/engine/import_setup_engine.h"

#include "import/engine/import_file_engine.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz::exchange {
namespace {

struct SetupTable : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<jet::Database> db = test::make_test_project(dir.file("p.mdb"));

    long rows(const jet::Criteria& c = jet::Criteria()) { return static_cast<long>(db->count(jet::Source::table("T177").where(c))); }
    jet::Value header_default(const std::string& name) {
        jet::Recordset rs(db, jet::Source::table("T177").where(jet::eq("SETUP_NAME", name) && jet::eq("TYPE", 0)));
        return rs.field("DEFAULT");
    }
};

TEST_F(SetupTable, TheTableIsMadeOnlyWhenMissingWithItsNineFields) {
    EXPECT_FALSE(ensure_setup_table(*db)) << "the schema upgrade made it";
    auto bare = jet::Database::create(dir.file("bare.mdb"));
    EXPECT_TRUE(ensure_setup_table(*bare));
    EXPECT_FALSE(ensure_setup_table(*bare));
    jet::Recordset rs(bare, jet::Source::table("T177"));
    EXPECT_EQ(rs.field_names(), (std::vector<std::string>{"SETUP_NAME", "TYPE", "DEFAULT", "IMPORT_COLUMN_HEADER",
                                                           "PYMO_DEST_FIELD", "IMPORT_STRUCTURE_DESC", "PYMO_STRUCTURE_NAME",
                                                           "IMPORT_PIPE_DESC", "PYMO_PIPE_NAME"}));
    EXPECT_EQ(rs.record_count(), 0);
    EXPECT_EQ(bare->field_def("T177", "SETUP_NAME")->size, 50);
}

TEST_F(SetupTable, AddRefusesEmptyLongQuotedAndTakenNamesAndMakesTheNewOneTheOnlyDefault) {
    EXPECT_EQ(add_setup(*db, "  "), AddSetup::Empty);
    EXPECT_EQ(add_setup(*db, std::string(51, 'x')), AddSetup::TooLong);
    EXPECT_EQ(add_setup_message(AddSetup::TooLong), "Setup name too long. (50 characters max.)");
    EXPECT_EQ(add_setup(*db, std::string(50, 'x')), AddSetup::Added);
    EXPECT_EQ(add_setup(*db, "Bob's"), AddSetup::HasQuote);
    EXPECT_EQ(add_setup(*db, " Alpha "), AddSetup::Added);
    EXPECT_EQ(add_setup(*db, "ALPHA"), AddSetup::Exists);
    EXPECT_EQ(add_setup_message(AddSetup::Exists), "Setup name already exists. Try again.");
    db->insert("T177", {{"SETUP_NAME", "Links"}, {"TYPE", 2}, {"DEFAULT", 0}, {"IMPORT_STRUCTURE_DESC", "MH"}});
    EXPECT_EQ(add_setup(*db, "links"), AddSetup::Exists) << "a name carried by a link row only";
    EXPECT_EQ(add_setup(*db, "Beta"), AddSetup::Added);
    EXPECT_EQ(header_default("Beta").as_long(), -1);
    EXPECT_EQ(header_default("Alpha").as_long(), 0);
    EXPECT_EQ(header_default(std::string(50, 'x')).as_long(), 0);
    EXPECT_EQ(header_default("Alpha").is_null(), false);
}

TEST_F(SetupTable, TheListIsInNameOrderWithTheLastMarkedDefault) {
    SetupList empty = list_setups(*db);
    EXPECT_FALSE(empty.any_rows);
    EXPECT_EQ(empty.selected, -1);
    db->insert("T177", {{"SETUP_NAME", "Beta"}, {"TYPE", 0}, {"DEFAULT", -1}});
    db->insert("T177", {{"SETUP_NAME", "Alpha"}, {"TYPE", 0}, {"DEFAULT", 0}});
    db->insert("T177", {{"SETUP_NAME", "Alpha"}, {"TYPE", 1}, {"IMPORT_COLUMN_HEADER", "N"}, {"PYMO_DEST_FIELD", "Node: Name"}});
    SetupList l = list_setups(*db);
    EXPECT_EQ(l.names, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(l.selected, 1);
    db->update_where("T177", jet::eq("SETUP_NAME", "Alpha") && jet::eq("TYPE", 0), {{"DEFAULT", -1}});
    EXPECT_EQ(list_setups(*db).selected, 1) << "both marked: the later one";
    db->update_where("T177", jet::eq("TYPE", 0), {{"DEFAULT", 0}});
    EXPECT_EQ(list_setups(*db).selected, 0) << "none marked: the first";
    mark_default(*db, "Alpha");
    EXPECT_EQ(header_default("Alpha").as_long(), -1);
    EXPECT_EQ(header_default("Beta").as_long(), 0);
    mark_default(*db, "alpha");
    EXPECT_EQ(header_default("Alpha").as_long(), 0) << "the selector's text must match exactly";
}

TEST_F(SetupTable, SaveAndRestoreGoByHeadingNotPosition) {
    ASSERT_EQ(add_setup(*db, "Survey"), AddSetup::Added);
    std::vector<std::string> skipped;
    EXPECT_EQ(save_setup(*db, "Survey", {"NAME", "STA", "JUNK", ""}, {"Node: Name", "Node: Station", "<none>", "Node: Offset"}, skipped), 2);
    EXPECT_EQ(skipped, (std::vector<std::string>{""}));
    EXPECT_EQ(rows(jet::eq("TYPE", 1)), 2);
    // Another file: the headings in another order, one the set-up does not know, one empty.
    EXPECT_EQ(restore_setup(*db, "Survey", {"STA", "OTHER", "NAME", "", "name"}),
              (std::vector<std::string>{"Node: Station", "<none>", "Node: Name", "<none>", "Node: Name"}));
    // Setting a column to <none> removes its row; headings the current file lacks stay.
    EXPECT_EQ(save_setup(*db, "Survey", {"NAME"}, {"<none>"}, skipped), 0);
    EXPECT_EQ(rows(jet::eq("TYPE", 1)), 1);
    EXPECT_EQ(restore_setup(*db, "Survey", {"STA"}), (std::vector<std::string>{"Node: Station"}));
    // A stored text that is not a destination restores as <none>.
    db->insert("T177", {{"SETUP_NAME", "Survey"}, {"TYPE", 1}, {"IMPORT_COLUMN_HEADER", "X"}, {"PYMO_DEST_FIELD", "Node: Colour"}});
    EXPECT_EQ(restore_setup(*db, "Survey", {"X"}), (std::vector<std::string>{"<none>"}));
    // Two columns with one heading write one row; the later choice stays.
    EXPECT_EQ(save_setup(*db, "Survey", {"DUP", "DUP"}, {"Node: Offset", "Node: Station"}, skipped), 2);
    EXPECT_EQ(restore_setup(*db, "Survey", {"DUP"}), (std::vector<std::string>{"Node: Station"}));
    // A heading the 50-character field cannot hold is passed over and named.
    skipped.clear();
    EXPECT_EQ(save_setup(*db, "Survey", {std::string(51, 'h')}, {"Node: Offset"}, skipped), 0);
    EXPECT_EQ(skipped.size(), 1u);
}

TEST_F(SetupTable, DeleteRemovesEveryRowOfTheSetUpAndNoOther) {
    ASSERT_EQ(add_setup(*db, "A"), AddSetup::Added);
    ASSERT_EQ(add_setup(*db, "B"), AddSetup::Added);
    std::vector<std::string> skipped;
    save_setup(*db, "A", {"1", "2", "3", "4", "5"}, {"Node: Name", "Node: Offset", "Node: TC", "Node: Station", "Node: Base Flow"}, skipped);
    save_setup(*db, "B", {"1"}, {"Node: Name"}, skipped);
    save_links(*db, "A", LinkKind::Structure, {{"MH", "MH-E"}}, skipped);
    save_links(*db, "A", LinkKind::Pipe, {{"15 RCP", "RCP15"}}, skipped);
    EXPECT_EQ(delete_setup(*db, "A"), 8) << "header, five column rows, two links";
    EXPECT_EQ(rows(jet::eq("SETUP_NAME", "A")), 0);
    EXPECT_EQ(rows(jet::eq("SETUP_NAME", "B")), 2);
}

TEST_F(SetupTable, DistinctDescriptionsSortedWithoutRegardToCase) {
    EXPECT_EQ(distinct_descriptions({"MH", "MH", "", "Inlet", "MH"}), (std::vector<std::string>{"Inlet", "MH"}));
    EXPECT_EQ(distinct_descriptions({"mh", "MH"}), (std::vector<std::string>{"MH", "mh"}));
    EXPECT_EQ(distinct_descriptions({"MH", "mh", "MH", "MH"}), (std::vector<std::string>{"MH", "mh"}))
        << "texts equal but for case stay together";
    EXPECT_EQ(distinct_descriptions({"MH ", "MH"}).size(), 2u);
    EXPECT_TRUE(distinct_descriptions({"", ""}).empty());
}

TEST_F(SetupTable, LinksAreStoredOncePerSetUpKindAndDescriptionAndShownAgain) {
    ASSERT_EQ(add_setup(*db, "S"), AddSetup::Added);
    std::vector<std::string> skipped;
    EXPECT_EQ(save_links(*db, "S", LinkKind::Structure, {{"MH", "MH-E"}, {" Inlet ", "CI-E"}}, skipped), 2);
    EXPECT_EQ(save_links(*db, "S", LinkKind::Pipe, {{"MH", "RCP15"}}, skipped), 1);
    EXPECT_EQ(save_links(*db, " S ", LinkKind::Structure, {{"mh", "MH-2"}}, skipped), 1) << "found again, changed";
    EXPECT_EQ(rows(jet::eq("TYPE", 2)), 2);
    EXPECT_EQ(rows(jet::eq("TYPE", 3)), 1);
    jet::Recordset rs(db, jet::Source::table("T177").where(jet::eq("TYPE", 2) && jet::eq("IMPORT_STRUCTURE_DESC", "Inlet")));
    EXPECT_EQ(rs.field("SETUP_NAME").as_string(), "S");
    EXPECT_EQ(rs.field("DEFAULT").as_long(), 0);
    EXPECT_TRUE(rs.field("IMPORT_COLUMN_HEADER").is_null());
    EXPECT_EQ(stored_links(*db, "S", LinkKind::Structure, {"MH", "Inlet", "MH ", "Other", std::string(51, 'd')}),
              (std::vector<std::string>{"MH-2", "CI-E", "MH-2", "", ""}));
    EXPECT_EQ(stored_links(*db, "S", LinkKind::Pipe, {"MH", "Inlet"}), (std::vector<std::string>{"RCP15", ""}));
    EXPECT_EQ(stored_links(*db, "Other", LinkKind::Pipe, {"MH"}), (std::vector<std::string>{""}));
    EXPECT_EQ(save_links(*db, "S", LinkKind::Pipe, {{std::string(51, 'd'), "RCP15"}}, skipped), 0);
    EXPECT_EQ(skipped.size(), 1u);
    EXPECT_EQ(link_kind("Node: Structure"), LinkKind::Structure);
    EXPECT_EQ(link_kind("Reach: Pipe"), LinkKind::Pipe);
}

}  // namespace
}  // namespace pz::exchange
