#include "database/engine/project_cursors.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

// Two systems: NORTH with three nodes and two reaches, SOUTH with one node and one reach, stored
// interleaved.
TEST(ProjectCursors, SelectSystemShowsThatSystemsNodesAndReachesInStoredOrder) {
    test::TempDir dir;
    auto db = test::make_test_project(dir.file("p.mdb"));
    test::add_node(*db, "NORTH", "N1");
    test::add_node(*db, "SOUTH", "S1");
    test::add_node(*db, "NORTH", "N3");
    test::add_node(*db, "NORTH", "N2");
    test::add_reach(*db, "NORTH", "N3", "N1");
    test::add_reach(*db, "SOUTH", "S1", "OUT");
    test::add_reach(*db, "NORTH", "N1", "OUT");

    ProjectCursors cursors;
    cursors.bind(db);
    EXPECT_EQ(cursors.Data51.recordset().record_count(), 4);

    cursors.select_system("NORTH");
    std::vector<std::string> nodes, reaches;
    for (jet::Recordset& rs = cursors.Data51.recordset(); !rs.eof(); rs.move_next()) nodes.push_back(rs["NAME"].as_string());
    for (jet::Recordset& rs = cursors.Data52.recordset(); !rs.eof(); rs.move_next()) reaches.push_back(rs["NAME"].as_string());
    EXPECT_EQ(nodes, (std::vector<std::string>{"N1", "N3", "N2"}));
    EXPECT_EQ(reaches, (std::vector<std::string>{"N3", "N1"}));

    cursors.select_system("south");   // names compare without regard to case
    ASSERT_EQ(cursors.Data51.recordset().record_count(), 1);
    EXPECT_EQ(cursors.Data51.recordset()["NAME"].as_string(), "S1");
    EXPECT_EQ(cursors.Data52.recordset().record_count(), 1);

    cursors.select_system("WEST");
    EXPECT_TRUE(cursors.Data51.recordset().eof());
    EXPECT_TRUE(cursors.Data52.recordset().eof());
}

}  // namespace
}  // namespace pz
