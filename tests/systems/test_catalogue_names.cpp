// The pipe name list: the pipes of the project's units in group and area order, padded to 8
// characters, reloaded only once a reload was asked for, and the cursors it re-points.
#include "systems/engine/catalogue_names.h"

#include "database/engine/globals.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

struct CatalogueNames : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<jet::Database> db = test::make_test_project(dir.file("p.mdb"));
    ProjectCursors cursors;
    void SetUp() override {
        reset_globals();
        reset_catalogue_names();
    }
    void TearDown() override {
        reset_globals();
        reset_catalogue_names();
    }
    std::vector<std::string> load(bool metric) {
        METRIC_UNITS = metric;
        cursors.bind(db);
        RELOAD_PIPE_NAMES = true;
        LOAD_CATALOGUE_NAME_LISTS(cursors);
        EXPECT_EQ(PIPE_NAME_COUNT, static_cast<std::int16_t>(PIPE_NAMES.size()));
        return PIPE_NAMES;
    }
};

TEST_F(CatalogueNames, PipesOfTheUnitsInGroupThenAreaOrderPaddedToEightCharacters) {
    test::add_pipe(*db, "B-18", 1.5, 0, 2);
    test::add_pipe(*db, "A-24", 2.0, 0, 1);
    test::add_pipe(*db, "A-12", 1.0, 0, 1);
    test::add_pipe(*db, "M-300", 0.3, 1, 1);
    test::add_pipe(*db, "EIGHTCHR", 0.5, 0, 3);
    EXPECT_EQ(load(false), (std::vector<std::string>{"A-12    ", "A-24    ", "B-18    ", "EIGHTCHR"}));
    EXPECT_EQ(load(true), std::vector<std::string>{"M-300   "});
    // The pipe cursor is left on the units' catalogue, past its last row.
    EXPECT_TRUE(cursors.Data7.recordset().eof());
    EXPECT_EQ(cursors.Data7.recordset().record_count(), 1);
}

TEST_F(CatalogueNames, NoPipeOfTheUnitsGivesAnEmptyList) {
    test::add_pipe(*db, "M-300", 0.3, 1, 1);
    EXPECT_TRUE(load(false).empty());
    EXPECT_EQ(PIPE_NAME_COUNT, 0);
}

TEST_F(CatalogueNames, ManyPipesAreAllListed) {
    for (int i = 0; i < 101; ++i) test::add_pipe(*db, "P" + std::to_string(1000 + i), 0.1 + i * 0.01, 0, 1);
    const auto names = load(false);
    ASSERT_EQ(names.size(), 101u);
    EXPECT_EQ(names.front(), "P1000   ");
    EXPECT_EQ(names.back(), "P1100   ");
}

TEST_F(CatalogueNames, NothingHappensUntilAReloadIsAsked) {
    test::add_pipe(*db, "A-12", 1.0, 0, 1);
    cursors.bind(db);
    cursors.Data7.set_record_source(jet::Source::table("T7").where("NAME", "NONE"));
    cursors.Data7.refresh();
    LOAD_CATALOGUE_NAME_LISTS(cursors);
    EXPECT_EQ(PIPE_NAME_COUNT, 0);
    EXPECT_EQ(cursors.Data7.recordset().record_count(), 0);   // the cursor untouched
    RELOAD_PIPE_NAMES = true;
    LOAD_CATALOGUE_NAME_LISTS(cursors);
    EXPECT_EQ(PIPE_NAME_COUNT, 1);
}

TEST_F(CatalogueNames, TheStructureCursorIsReQueriedWithItsOwnSource) {
    cursors.bind(db);
    cursors.Data6.set_record_source(jet::Source::table("T6").where("ENG_MET", 1));
    cursors.Data6.refresh();
    test::add_structure(*db, "MH-M", 1);
    test::add_structure(*db, "MH-E", 0);
    RELOAD_PIPE_NAMES = true;
    LOAD_CATALOGUE_NAME_LISTS(cursors);
    EXPECT_EQ(cursors.Data6.recordset().record_count(), 1);
    EXPECT_EQ(cursors.Data6.recordset().field("NAME").as_string(), "MH-M");
}

}  // namespace
}  // namespace pz
