// Label texts of nodes, reaches and the outfall from small projects with hand-set rows.
#include "diagram/engine/labels.h"
#include "support/system_project.h"

#include <gtest/gtest.h>

namespace {

using pz::test::Fields;

class Labels : public ::testing::Test {
protected:
    void SetUp() override { pz::test::add_system(*p.db, "S1", {{"OUT_NODE", "OF1"}}); }

    // Display set 1 with these switches on (-1), every other one Null.
    void set_switches(const std::vector<std::string>& on, int recnum = 101) {
        Fields f{{"RECNUM", recnum}};
        for (const auto& s : on) f.emplace_back(s, -1);
        p.db->insert("T27", f);
    }

    pz::LabelBuilder builder(int set_index = 0, bool preload = false) {
        p.open("S1");
        return pz::LabelBuilder(pz::LabelContext{p.cursors, "S1", set_index, false,
                                                 [this](const std::string& t) { messages.push_back(t); }},
                                preload);
    }

    std::string node(const std::string& name, int set_index = 0) {
        pz::LabelBuilder b = builder(set_index);
        EXPECT_TRUE(p.cursors.Data51.recordset().find_first(jet::eq("NAME", name)));
        return b.node_label();
    }
    std::string reach(const std::string& node1, int set_index = 0) {
        pz::LabelBuilder b = builder(set_index);
        EXPECT_TRUE(p.cursors.Data52.recordset().find_first(jet::eq("NODE1", node1)));
        return b.reach_label();
    }

    pz::test::SystemProject<> p;
    std::vector<std::string> messages;
};

TEST_F(Labels, NodeLabelOfTheExample) {
    pz::test::add_node(*p.db, "S1", "I-3",
                       {{"STATION", "12+50"}, {"OFFSET", -15}, {"INLET_ELEV", 101.25}, {"P_C1DA", 0.5}, {"P_C2DA", 0.7},
                        {"P_C3DA", 0}, {"RUNOFF_C1", 0.9}, {"RUNOFF_C2", 0.5}, {"RUNOFF_C3", 0}, {"CALC_RUNOFF_C1", 0},
                        {"CALC_RUNOFF_C2", 0}, {"CALC_RUNOFF_C3", 0}});
    p.db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "I-3"}, {"P_LOCAL_CA", 0.8}});
    set_switches({"LVSINT2", "LVSINT4", "LVSINT12", "LVSINT13"});
    EXPECT_EQ(node("I-3"), "I-3\r12+50 (-15.00)\rInEl: 101.25\rTotArea: 1.20 (0.67)\rLocCA: 0.80");
}

TEST_F(Labels, NodeLinesAndTheirNullRules) {
    pz::test::add_node(*p.db, "S1", "N1", {{"INLET_ELEV", 10}, {"OFFSET", 12.5}});
    pz::test::add_node(*p.db, "S1", "N2",
                       {{"P_C1DA", 2}, {"RUNOFF_C1", 0.5}, {"CALC_RUNOFF_C1", -1}, {"P_C2DA", 3}, {"RUNOFF_C2", 0.5}});
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"AREA1", 0.9}});
    p.db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "N2"}, {"P_LOCAL_CA", 1.5}, {"INTENSITY", 4}});
    set_switches({"LVSINT2", "LVSINT3", "LVSINT4", "LVSINT9", "LVSINT12", "LVSSGL18", "LVSINT20"});
    // A Null station leaves the blank of " ("; a Null structure an empty line; no T60 row: no result lines.
    EXPECT_EQ(node("N1"), "N1\r (12.50)\r\rInEl: 10.00\rArea1: 0.00 (0.00)\rTotArea: 0.00 (0.00)");
    // Area 1 takes the system's coefficient (switch True); total 5, weighted (2 x 0.9 + 3 x 0.5) / 5.
    EXPECT_EQ(node("N2"), "N2\r (0.00)\r\rInEl: 0.00\rArea1: 2.00 (0.90)\rTotArea: 5.00 (0.66)\rLocQ: 6.00\rClr: 0.00");
}

TEST_F(Labels, OnlyTrueSwitchesALine) {
    pz::test::add_node(*p.db, "S1", "N1", {{"INLET_ELEV", 10}});
    p.db->insert("T27", {{"RECNUM", 101}, {"LVSINT4", 1}, {"LVSINT5", 0}});
    EXPECT_EQ(node("N1"), "N1");
}

TEST_F(Labels, AMissingSetIsCreatedByTheNodeLabelAndReportedByTheOthers) {
    pz::test::add_node(*p.db, "S1", "N1");
    pz::test::add_reach(*p.db, "S1", "N1", "OF1");
    // Set 3 active, record 103 missing.
    EXPECT_EQ(builder(2).outfall_label(), "OF1") << "the name line stays, so the entity is found by name";
    EXPECT_EQ(reach("N1", 2), "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Display option '3' cannot be found.\rUse 'Display Options' button to define this option.");
    EXPECT_EQ(node("N1", 2), "N1");
    EXPECT_EQ(messages.size(), 2u) << "the node label shows nothing";
    jet::Recordset t27(p.db, jet::Source::table("T27").where("RECNUM", 103));
    EXPECT_FALSE(t27.eof()) << "record 103 created";
    EXPECT_EQ(builder(2).outfall_label(), "OF1");
    EXPECT_EQ(messages.size(), 2u);
    // No selection: record 100, reported as set 0.
    EXPECT_EQ(reach("N1", -1), "");
    EXPECT_EQ(messages.back(), "Display option '0' cannot be found.\rUse 'Display Options' button to define this option.");
}

TEST_F(Labels, OutfallLabelOfTheExampleAndAllOn) {
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"),
                       {{"OUT_STA", "10+50.00"}, {"OUT_OFF", 12.5}, {"OUT_EL", 14.2}, {"OUT_TW", 8}});
    set_switches({"LVSSGL10", "LVSSGL12", "LVSSGL13"});
    EXPECT_EQ(builder().outfall_label(), "OF1\r10+50.00 (12.50)\rTop El: (14.20)\rTailWater El: (8.00)");
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"OUT_STA", jet::Value()}, {"OUT_OFF", jet::Value()},
                                                        {"OUT_EL", -1.5}, {"OUT_TW", jet::Value()}});
    p.db->delete_where("T27", jet::Criteria());
    set_switches({"LVSSGL9", "LVSSGL10", "LVSSGL11", "LVSSGL12", "LVSSGL13", "LVSSGL14", "LVSSGL15", "LVSSGL16",
                  "LVSSGL17"});
    EXPECT_EQ(builder().outfall_label(), "OF1\r (0.00)\r\rTop El: (-1.50)\rExit Loss Coef: (0.00)\rTailWater El: (0.00)"
                                         "\rExit Loss: (0.00)\rControl El: (0.00)");
}

TEST_F(Labels, ReachLabelOfTheExample) {
    pz::test::add_reach(*p.db, "S1", "S-12", "OF1",
                        {{"PIPE_NAME", "18RCP"}, {"CALC_PIPESIZE", 0}, {"LENGTH", 245.3}, {"ELEV1", 101.2}, {"ELEV2", 100.5}});
    p.db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "S-12"}, {"Q", 12.4}, {"FLOW_COND", "SUB"}});
    set_switches({"LVSINT21", "LVSINT22", "LVSINT23", "LVSINT26", "LVSINT28", "LVSSGL2", "LVSSGL5"});
    EXPECT_EQ(reach("S-12"), "S-12\r18RCP(L)\r245.30ft\rInvert El: 101.20 -> 100.50\rSlope: 0.2854%\rQ:12.40cfs\rPARTIAL");
}

TEST_F(Labels, ReachLinesPipeLookupsAndRepairs) {
    pz::test::add_pipe(*p.db, "RCP18", 1.5);
    pz::test::add_reach(*p.db, "S1", "A", "B",
                        {{"PIPE_NAME", "RCP18"}, {"CALC_PIPESIZE", jet::Value()}, {"LENGTH", 0}, {"ELEV1", 10},
                         {"ELEV2", 11}, {"CALC_FROM_ELEV", -1}, {"CALC_TO_ELEV", 0}});
    pz::test::add_reach(*p.db, "S1", "C", "B", {{"CALC_PIPESIZE", 0}, {"LENGTH", 100}, {"ELEV1", 10}, {"ELEV2", 11}});
    p.db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "A"}, {"HGL_UP", 12}, {"HGL_DN", 11}, {"LENGTH", 50},
                         {"FLOW_COND", "FULL"}});
    set_switches({"LVSINT22", "LVSINT24", "LVSINT25", "LVSINT27", "LVSINT28", "LVSSGL4", "LVSSGL5"});
    EXPECT_EQ(reach("A"), "RCP18\rN: 0.0130\rCrown El: 11.50 -> 12.50\rInvert El: 10.00 -> 11.00(L)\r"
                          "Slope: <invalid length>\rHGL Slope: 2.0000%\rFULL");
    jet::Recordset r(p.db, jet::Source::table("REACH").where("NODE1", "A"));
    EXPECT_EQ(r.field("CALC_PIPESIZE").as_long(), -1) << "a Null lock is stored True";
    // No pipe: "<none>" with the lock, no n line, the crown line shows the inverts; a rising reach
    // has a negative slope; no results row, no result lines.
    EXPECT_EQ(reach("C"), "<none>(L)\rCrown El: 10.00 -> 11.00\rInvert El: 10.00(L) -> 11.00(L)\rSlope: -1.0000%");
}

TEST_F(Labels, ADrawingsBuilderReadsTheResultsOnce) {
    pz::test::add_node(*p.db, "S1", "N1");
    p.db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "n1"}, {"HGL_AT_NODE", 7.25}});
    set_switches({"LVSINT19"});
    pz::LabelBuilder b = builder(0, true);
    p.cursors.Data51.recordset().find_first(jet::eq("NAME", "N1"));
    EXPECT_EQ(b.node_label(), "N1\rHGL: 7.25") << "names compare without regard to case";
}

}  // namespace
