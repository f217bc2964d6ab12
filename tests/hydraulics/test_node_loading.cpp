#include "hydraulics/engine/node_loading.h"

#include "hydraulics_project.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using test::Fields;
using test::HydraulicsProject;

struct NodeCase {
    // Every node has an inlet elevation, which the run needs; `node` may give its own.
    explicit NodeCase(const Fields& node, bool metric = false) : p(metric) {
        Fields fields = {{"INLET_ELEV", 100.0}};
        fields.insert(fields.end(), node.begin(), node.end());
        test::add_node(*p.db, "S1", "A", fields);
    }
    bool load(DefaultRunoff defaults = {0.9f, 0.8f, 0.7f}) {
        record.NAME = fixed_text("A", 8);
        NodeRows rows(p.db, "S1", METRIC_UNITS);
        return load_node_data(record, rows, defaults, METRIC_UNITS, p.reporter, "S1");
    }
    // The structure step over one record for node A.
    NODAL_RECORD structure() {
        p.nodal.clear();
        p.nodal.PIPE_NODAL_ARRAY.push_back(record);
        p.nodal.PIPE_NODAL_ARRAY[1].NAME = fixed_text("A", 8);
        p.nodal.NODAL_COUNT = 1;
        NodeRows rows(p.db, "S1", METRIC_UNITS);
        load_structure_data(p.nodal, rows, METRIC_UNITS);
        return p.nodal.record(1);
    }
    HydraulicsProject p;
    NODAL_RECORD record;
};

TEST(NodeLoading, CopiesTheNodesOwnValues) {
    Fields f = {{"STATION", "10+00"}, {"OFFSET", 12.5}, {"BASELINE", "BL1"}, {"SEQUENCER", 4}, {"TC", 12.0},
                {"P_C1DA", 1.5}, {"INLET_ELEV", 100.25}, {"MIN_HGL", 98.5}, {"DW_STAGE1", 1.0},
                {"DW_STAGE8", 8.0}, {"DW_DISCHARGE8", 0.8}, {"JUNC_LOSS_COEFF", 0.5}, {"BASE_FLOW", 2.0}};
    NodeCase c(f);
    ASSERT_TRUE(c.load());
    const NODAL_RECORD& r = c.record;
    EXPECT_EQ(r.STATION, fixed_text("10+00", 12));
    EXPECT_EQ(r.OFFSET, 12.5f);
    EXPECT_EQ(r.BASELINE, fixed_text("BL1", 20));
    EXPECT_EQ(r.SEQUENCER, 4);
    EXPECT_EQ(r.INITIAL_TC, 12);
    EXPECT_EQ(r.P_C1DA, 1.5f);
    EXPECT_EQ(r.INLET_ELEV, 100.25f);
    EXPECT_EQ(r.MIN_HGL, 98.5);
    EXPECT_EQ(r.DW_STAGE[0], 1);
    EXPECT_EQ(r.DW_STAGE[7], 8);
    EXPECT_EQ(r.DW_STAGE[8], 0);
    EXPECT_FLOAT_EQ(r.DW_DISCHARGE[7], 0.8f);
    EXPECT_EQ(r.JUNC_LOSS_COEFF, 0.5f);
    EXPECT_EQ(r.BASE_FLOW, 2);
}

TEST(NodeLoading, RunoffCoefficientOwnOrDefault) {
    struct Case {
        jet::Value calc, own;
        float expected;
    } cases[] = {
        {jet::Value(0), jet::Value(0.45), 0.45f}, {jet::Value(-1), jet::Value(0.45), 0.9f},
        {jet::Value(), jet::Value(0.45), 0.9f},   {jet::Value(1), jet::Value(0.45), 0.9f},
        {jet::Value(0), jet::Value(), 0.0f},
    };
    for (const Case& k : cases) {
        NodeCase c({{"CALC_RUNOFF_C1", k.calc}, {"RUNOFF_C1", k.own}});
        ASSERT_TRUE(c.load());
        EXPECT_FLOAT_EQ(c.record.RUNOFF_C1, k.expected);
        EXPECT_FLOAT_EQ(c.record.RUNOFF_C2, 0.8f);  // CALC_RUNOFF_C2 Null: the default
    }
}

TEST(NodeLoading, MetricAreasElevationsAndBaseFlowAreConverted) {
    NodeCase c({{"P_C1DA", 1.0}, {"INLET_ELEV", 10.0}, {"MIN_HGL", 10.0}, {"BASE_FLOW", 2.0}, {"OFFSET", 3.0},
                {"TC", 15.0}, {"JUNC_LOSS_COEFF", 0.4}, {"DW_STAGE1", 2.0}, {"CALC_RUNOFF_C1", 0},
                {"RUNOFF_C1", 0.5}},
               true);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.record.P_C1DA, 2.4709999f);
    EXPECT_FLOAT_EQ(c.record.INLET_ELEV, 32.808334f);
    EXPECT_DOUBLE_EQ(c.record.MIN_HGL, 32.8083339792);
    EXPECT_FLOAT_EQ(c.record.BASE_FLOW, 70.62934f);
    EXPECT_EQ(c.record.OFFSET, 3);
    EXPECT_EQ(c.record.INITIAL_TC, 15);
    EXPECT_FLOAT_EQ(c.record.JUNC_LOSS_COEFF, 0.4f);
    EXPECT_EQ(c.record.DW_STAGE[0], 2);
    EXPECT_EQ(c.record.RUNOFF_C1, 0.5f);
}

TEST(NodeLoading, NodeWithoutItsRowStopsNamingIt) {
    NodeCase c({});
    c.record.NAME = fixed_text("B", 8);
    NodeRows rows(c.p.db, "S1", false);
    EXPECT_FALSE(load_node_data(c.record, rows, {}, false, c.p.reporter, "S1"));
    ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
    EXPECT_NE(c.p.reporter.boxes[0].text.find("Node 'B' of system 'S1' cannot be found."), std::string::npos);
}

TEST(StructureLoading, DitchNodeHasNoStructure) {
    NodeCase c({{"NODE_TYPE", 1}, {"STRUCT_NAME", "INLET1"}});
    test::add_structure(*c.p.db, "INLET1", 0, {{"HGL_CLEAR", 1.0}});
    const NODAL_RECORD r = c.structure();
    EXPECT_EQ(r.NODE_TYPE, 1);
    EXPECT_EQ(r.STRUCT_NAME, "<none>  ");
    EXPECT_EQ(r.HGL_CLEAR, 9999);
    EXPECT_EQ(r.MAX_INLET_HYD_CAPACITY, 9999);
    EXPECT_EQ(r.TYPE_OF_STR_SHORT, "");
}

TEST(StructureLoading, StructureNodeTakesItsCatalogueLimits) {
    for (const jet::Value& kind : {jet::Value(0), jet::Value(2), jet::Value(-1), jet::Value()}) {
        NodeCase c({{"NODE_TYPE", kind}, {"STRUCT_NAME", "INLET1"}});
        test::add_structure(*c.p.db, "INLET1", 0,
                            {{"HGL_CLEAR", 1.5}, {"MAX_INLET_HYD_CAPACITY", 4.0}, {"TYPE_OF_STR_SHORT", " P-5 "}});
        const NODAL_RECORD r = c.structure();
        EXPECT_EQ(r.NODE_TYPE, 0);
        EXPECT_EQ(r.STRUCT_NAME, "INLET1  ");
        EXPECT_EQ(r.HGL_CLEAR, 1.5f);
        EXPECT_EQ(r.MAX_INLET_HYD_CAPACITY, 4);
        EXPECT_EQ(r.TYPE_OF_STR_SHORT, "P-5   ");
    }
}

TEST(StructureLoading, MetricCapacityIsConvertedClearanceIsNot) {
    NodeCase c({{"STRUCT_NAME", "INLET1"}}, true);
    test::add_structure(*c.p.db, "INLET1", 1, {{"HGL_CLEAR", 0.3}, {"MAX_INLET_HYD_CAPACITY", 0.5}});
    const NODAL_RECORD r = c.structure();
    EXPECT_FLOAT_EQ(r.MAX_INLET_HYD_CAPACITY, 17.657238f);
    EXPECT_FLOAT_EQ(r.HGL_CLEAR, 0.3f);
}

TEST(StructureLoading, ShortTypeFromTheNameWhenTheCatalogueHasNone) {
    struct Case {
        const char* name;
        jet::Value short_type;
        const char* expected;
    } cases[] = {
        {"CURBINL1", jet::Value(), "CURBI?"},
        {"S1", jet::Value(""), "S1?   "},
        {"S1", jet::Value("   "), "      "},
    };
    for (const Case& k : cases) {
        NodeCase c(Fields{{"STRUCT_NAME", k.name}});
        test::add_structure(*c.p.db, k.name, 0, {{"TYPE_OF_STR_SHORT", k.short_type}});
        EXPECT_EQ(c.structure().TYPE_OF_STR_SHORT, k.expected) << k.name;
    }
}

TEST(StructureLoading, StructureMissingOrOfTheOtherUnits) {
    NodeCase missing(Fields{{"STRUCT_NAME", "NOPE"}});
    test::add_structure(*missing.p.db, "INLET1", 0);
    NODAL_RECORD r = missing.structure();
    EXPECT_EQ(r.STRUCT_NAME, "NOPE    ");
    EXPECT_EQ(r.HGL_CLEAR, 0);
    EXPECT_EQ(r.MAX_INLET_HYD_CAPACITY, 0);
    EXPECT_EQ(r.TYPE_OF_STR_SHORT, "??    ");

    NodeCase null_name(Fields{{"STRUCT_NAME", jet::Value()}});
    r = null_name.structure();
    EXPECT_EQ(r.STRUCT_NAME, "");
    EXPECT_EQ(r.TYPE_OF_STR_SHORT, "??    ");

    NodeCase other_units(Fields{{"STRUCT_NAME", "INLET1"}});  // an English project
    test::add_structure(*other_units.p.db, "INLET1", 1, {{"HGL_CLEAR", 1.0}, {"TYPE_OF_STR_SHORT", "M"}});
    test::add_structure(*other_units.p.db, "INLET1", 0, {{"HGL_CLEAR", 2.0}, {"TYPE_OF_STR_SHORT", "E"}});
    r = other_units.structure();
    EXPECT_EQ(r.HGL_CLEAR, 2);
    EXPECT_EQ(r.TYPE_OF_STR_SHORT, "E     ");
}

// Records named and linked as the loader leaves them: name i drains to to i.
NodalArray linked(std::initializer_list<std::pair<const char*, const char*>> reaches) {
    NodalArray nodal;
    for (auto [name, to] : reaches) {
        NODAL_RECORD r;
        r.NAME = fixed_text(name, 8);
        r.TO = fixed_text(to, 8);
        nodal.PIPE_NODAL_ARRAY.push_back(r);
    }
    nodal.NODAL_COUNT = static_cast<int>(reaches.size());
    return nodal;
}

TEST(IncomingLinks, UpToFourInIncreasingOrder) {
    NodalArray nodal = linked({{"X", "Y"}, {"P", "MH-7"}, {"Y", "OUT"}, {"Q", "Z"}, {"R", "MH-7"}, {"Z", "Y"},
                               {"S", "MH-7"}, {"T", "Y"}, {"U", "MH-7"}, {"MH-7", "OUT"}});
    test::RecordingReporter reporter;
    ASSERT_TRUE(find_incoming_links(nodal, reporter));
    const NODAL_RECORD& mh7 = nodal.record(10);
    EXPECT_EQ((std::vector<int>{mh7.IN1, mh7.IN2, mh7.IN3, mh7.IN4}), (std::vector<int>{2, 5, 7, 9}));
    const NODAL_RECORD& y = nodal.record(3);
    EXPECT_EQ((std::vector<int>{y.IN1, y.IN2, y.IN3, y.IN4}), (std::vector<int>{1, 6, 8, 0}));
    EXPECT_EQ(nodal.record(1).IN1, 0);
}

TEST(IncomingLinks, FifthIncomingReachStops) {
    NodalArray nodal = linked({{"A", "MH-7"}, {"B", "MH-7"}, {"C", "MH-7"}, {"D", "MH-7"}, {"E", "MH-7"},
                               {"MH-7", "OUT"}});
    test::RecordingReporter reporter;
    EXPECT_FALSE(find_incoming_links(nodal, reporter));
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::critical);
    EXPECT_EQ(reporter.boxes[0].text,
              "Maximum(4) number of incoming pipes has been exceeded at inlet 'MH-7'.\r"
              " Correct this situation and rerun this calculation.");
}

}  // namespace
}  // namespace pz
