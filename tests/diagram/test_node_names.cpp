#include "diagram/engine/node_names.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

namespace {

using pz::test::Fields;

class NodeNames : public ::testing::Test {
protected:
    void SetUp() override { db = pz::test::make_test_project(dir.file("p.mdb")); }

    void set_t0(const Fields& fields) { db->update_where("T0", jet::Criteria(), fields); }

    jet::Value stored_number() {
        jet::Recordset rs(db, jet::Source::table("T0"));
        return rs.field("NEXT_NODE_NUMBER");
    }

    pz::NodeNameProposal propose() {
        jet::Recordset t0(db, jet::Source::table("T0"));
        return pz::next_node_name(t0);
    }

    pz::test::TempDir dir;
    std::shared_ptr<jet::Database> db;
};

TEST_F(NodeNames, ProposalsFromPrefixAndCounter) {
    struct Case {
        jet::Value use_prefix;
        jet::Value prefix;
        jet::Value number;
        const char* name;
        long long next;
    };
    const Case cases[] = {
        {-1, "S-", 1, "S-1", 2},
        {0, "S-", 1, "1", 2},
        {jet::Value(), "S-", 1, "1", 2},        // only True uses the prefix
        {1, "S-", 1, "1", 2},
        {-1, jet::Value(), 7, "7", 8},          // no prefix: the number alone
        {-1, " A ", 5, "A5", 6},                // the prefix is trimmed
        {-1, "INLET-", 123, "INLET-12", 124},   // cut to the 8 characters of a node name
        {-1, "S-", -5, "S--5", -4},
        {-1, "S-", jet::Value(), "S-1", 2},     // a Null counter starts at 1
    };
    for (const Case& c : cases) {
        set_t0({{"NEXT_NODE_USE_PREFIX", c.use_prefix}, {"NEXT_NODE_PREFIX", c.prefix}, {"NEXT_NODE_NUMBER", c.number}});
        const pz::NodeNameProposal p = propose();
        EXPECT_EQ(p.name, c.name);
        EXPECT_FALSE(p.counter_full);
        EXPECT_EQ(stored_number().as_long(), c.next) << c.name;
    }
}

TEST_F(NodeNames, EveryProposalUsesUpANumber) {
    set_t0({{"NEXT_NODE_USE_PREFIX", -1}, {"NEXT_NODE_PREFIX", "INLET-"}, {"NEXT_NODE_NUMBER", 123}});
    EXPECT_EQ(propose().name, "INLET-12");
    EXPECT_EQ(propose().name, "INLET-12");   // the dialog refuses the duplicate
    EXPECT_EQ(stored_number().as_long(), 125);
}

TEST_F(NodeNames, AFullCounterStillProposesAndStays) {
    set_t0({{"NEXT_NODE_USE_PREFIX", 0}, {"NEXT_NODE_NUMBER", 32767}});
    pz::NodeNameProposal p = propose();
    EXPECT_EQ(p.name, "32767");
    EXPECT_TRUE(p.counter_full);
    EXPECT_EQ(stored_number().as_long(), 32767);
    set_t0({{"NEXT_NODE_NUMBER", 32766}});
    p = propose();
    EXPECT_FALSE(p.counter_full);
    EXPECT_EQ(stored_number().as_long(), 32767);
}

}  // namespace
