// The sample project renumbered by table and in flow order: every reference still resolves and a
// storm tabulation gives the same results under the new names.
#include "renumber/engine/flow_order_engine.h"
#include "renumber/engine/run.h"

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

namespace pz::renumber {
namespace {

using Row = std::map<std::string, jet::Value>;

struct Sample : test::SampleProjectTest {
    // The storm tabulation of a system; its T60 rows by FROM.
    std::map<std::string, Row> tabulate(const std::string& system) {
        EXPECT_EQ(storm_tabulation(system), RunResult::completed) << system;
        std::map<std::string, Row> out;
        jet::Recordset rs(db, jet::Source::table("T60").where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) {
            Row row;
            for (const std::string& f : rs.field_names()) row[f] = rs.field(f);
            out[row["FROM"].as_string()] = row;
        }
        return out;
    }

    // Every NODE1, NODE2 names a node of its system or the system's outfall; every outfall is named.
    void expect_references_resolve() {
        std::map<std::string, std::string> outfall;
        for (jet::Recordset rs(db, jet::Source::table("T16")); !rs.eof(); rs.move_next())
            outfall[rs.field("SYSTEM").as_string()] = rs.field("OUT_NODE").is_null() ? "" : rs.field("OUT_NODE").as_string();
        for (jet::Recordset rs(db, jet::Source::table("REACH")); !rs.eof(); rs.move_next()) {
            const std::string system = rs.field("SYSTEM").as_string();
            for (const char* end : {"NODE1", "NODE2"}) {
                const std::string node = rs.field(end).as_string();
                const bool found = db->count(jet::Source::table("NODE").where("SYSTEM", system).where("NAME", node)) == 1 ||
                                   node == outfall[system];
                EXPECT_TRUE(found) << system << " " << end << " " << node;
            }
        }
    }

    // The results after the renaming equal those before, with old names mapped to new ones.
    static void expect_same_results(const std::map<std::string, Row>& before, const std::map<std::string, Row>& after,
                                    const std::map<std::string, std::string>& new_name) {
        ASSERT_EQ(before.size(), after.size());
        ASSERT_FALSE(before.empty());
        for (const auto& [from, row] : before) {
            ASSERT_TRUE(new_name.count(from)) << from;
            auto it = after.find(new_name.at(from));
            ASSERT_NE(it, after.end()) << from;
            for (const auto& [field, value] : row) {
                jet::Value expected = value;
                if (value.is_text() && new_name.count(value.as_string())) expected = jet::Value(new_name.at(value.as_string()));
                const jet::Value& got = it->second.at(field);
                if (expected.is_number() && got.is_number())
                    EXPECT_EQ(got.as_double(), expected.as_double()) << from << " " << field;
                else
                    EXPECT_EQ(got.is_null() ? "<null>" : got.as_string(), expected.is_null() ? "<null>" : expected.as_string())
                        << from << " " << field;
            }
        }
    }
};

TEST_F(Sample, RenumberedByTheTable) {
    const auto main_before = tabulate("MAIN");
    const auto ditch_before = tabulate("DITCH");
    cursors.Data51.set_record_source(jet::Source::table("NODE"));
    cursors.Data51.refresh();
    RenumberTable table = list_renumber_table(cursors);
    ASSERT_GT(table.size(), 10u);
    SORT_RENUM_ARRAY(table, {2, false}, {4, true}, {0, true});
    fill_renumber_table(table, {"0", "1", "1", "S-", "R-"}, 1);
    ASSERT_TRUE(duplicate_check(table).passed);
    std::map<std::string, std::string> new_name;
    for (const RenumberRow& r : table) new_name[r.RENUM_NODE] = r.RENUM_NEW_NODE;

    const RenameOutcome o = renumbering_run(db, table, reporter);
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_EQ(db->count(jet::Source::table("T60")), 0);   // the old results went
    expect_references_resolve();
    expect_same_results(main_before, tabulate("MAIN"), new_name);
    expect_same_results(ditch_before, tabulate("DITCH"), new_name);
}

TEST_F(Sample, RenumberedInFlowOrder) {
    const auto before = tabulate("MAIN");
    cursors.select_system("MAIN");
    std::vector<std::string> nodes = system_node_names(cursors, "MAIN");
    std::reverse(nodes.begin(), nodes.end());
    std::vector<std::string> reaches;
    for (const std::string& n : nodes) {
        auto links = node_links(cursors, "MAIN", n);
        ASSERT_TRUE(links) << n;
        reaches.push_back(links->reach);
    }
    const FlowNames names{"M-", "MR-", "1"};
    ASSERT_FALSE(check_flow_names(db, "MAIN", names, nodes.size()));
    std::map<std::string, std::string> new_name;
    for (std::size_t k = 0; k < nodes.size(); ++k) new_name[nodes[k]] = flow_node_name(names, k);
    jet::Recordset outfall(db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
    new_name[outfall.field("OUT_NODE").as_string()] = outfall.field("OUT_NODE").as_string();

    const RenameOutcome o = apply_flow_order(db, "MAIN", nodes, reaches, names, reporter);
    ASSERT_EQ(o.result, RenumberResult::completed) << o.error;
    EXPECT_TRUE(o.skipped.empty());
    expect_references_resolve();
    expect_same_results(before, tabulate("MAIN"), new_name);
}

}  // namespace
}  // namespace pz::renumber
