#include "hydraulics/engine/reach_loading.h"

#include "hydraulics_project.h"
#include "support/raw_sqlite.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using test::Fields;
using test::HydraulicsProject;

// Loads the reach half of node A's record from a reach A -> B with the given fields.
struct ReachCase {
    explicit ReachCase(const Fields& reach, bool metric = false) : p(metric) {
        test::add_reach(*p.db, "S1", "A", "B", reach);
    }
    bool load() {
        record.NAME = fixed_text("A", 8);
        record.TO = std::string(PLACED_MARKER);
        ReachRows rows(p.db, "S1", METRIC_UNITS);
        return load_reach_data(record, rows, METRIC_UNITS, p.reporter);
    }
    HydraulicsProject p;
    NODAL_RECORD record;
};

const Fields kPipe = {{"PIPE_NAME", "18RCP"}, {"LENGTH", 200.0}, {"HYD_LENGTH", 210.0}, {"BARRELS", 1},
                      {"ELEV1", 105.0},       {"ELEV2", 100.0}};

TEST(ReachLoading, PipeTakesItsSectionFromTheCatalogue) {
    ReachCase c(kPipe);
    test::add_pipe(*c.p.db, "18RCP", 1.5);
    ASSERT_TRUE(c.load());
    const NODAL_RECORD& r = c.record;
    EXPECT_EQ(r.TO, fixed_text("B", 8));
    EXPECT_EQ(r.PIPE_NAME, fixed_text("18RCP", 8));
    EXPECT_EQ(r.LENGTH, 200);
    EXPECT_EQ(r.HYD_LENGTH, 210);
    EXPECT_EQ(r.BARRELS, 1);
    EXPECT_EQ(r.HEIGHT, 1.5f);
    EXPECT_EQ(r.WIDTH, 1.5f);
    EXPECT_FLOAT_EQ(r.AREA, static_cast<float>(3.14159265358979 * 1.5 * 1.5 / 4));
    EXPECT_FLOAT_EQ(r.N, 0.013f);
    EXPECT_EQ(r.FLOW_TYPE, "FULL   ");
    EXPECT_EQ(r.DITCH_TYPE_RPT, "");
    EXPECT_TRUE(c.p.reporter.boxes.empty());
}

TEST(ReachLoading, ReachTypeIsLimitedToPipeOrDitch) {
    const std::pair<jet::Value, int> cases[] = {{jet::Value(-1), 0}, {jet::Value(), 0}, {jet::Value(1), 1},
                                                {jet::Value(7), 2}};
    for (const auto& [stored, expected] : cases) {
        Fields f = kPipe;
        f.insert(f.end(), {{"REACH_TYPE", stored}, {"DITCH_MANNINGS", 0.03}});
        ReachCase c(f);
        test::add_pipe(*c.p.db, "18RCP", 1.5);
        ASSERT_TRUE(c.load());
        EXPECT_EQ(c.record.REACH_TYPE, expected);
    }
}

TEST(ReachLoading, CrownElevationsBecomeInverts) {
    struct Case {
        jet::Value from_fl_cl, to_fl_cl;
        float elev1, cl_up, elev2, cl_dn;
    } cases[] = {
        {jet::Value(false), jet::Value(false), 103.5f, 105.0f, 98.5f, 100.0f},
        {jet::Value(true), jet::Value(true), 105.0f, 106.5f, 100.0f, 101.5f},
        {jet::Value(), jet::Value(), 105.0f, 106.5f, 100.0f, 101.5f},
    };
    for (const Case& k : cases) {
        Fields f = kPipe;
        f.insert(f.end(), {{"ELEV1", 105.0}, {"ELEV2", 100.0}, {"FROM_FL_CL", k.from_fl_cl}, {"TO_FL_CL", k.to_fl_cl}});
        ReachCase c(f);
        test::add_pipe(*c.p.db, "18RCP", 1.5);
        ASSERT_TRUE(c.load());
        EXPECT_EQ(c.record.ELEV1, k.elev1);
        EXPECT_EQ(c.record.CL_UP, k.cl_up);
        EXPECT_EQ(c.record.ELEV2, k.elev2);
        EXPECT_EQ(c.record.CL_DN, k.cl_dn);
    }
}

TEST(ReachLoading, FrenchDrainLengthByOption) {
    struct Case {
        jet::Value option;
        const char* field;
        jet::Value value;
        double expected;
    } cases[] = {
        {jet::Value(1), "FR_LEN_LESS", jet::Value(20.0), 180}, {jet::Value(2), "FR_LEN_FIXED", jet::Value(50.0), 50},
        {jet::Value(3), "FR_LEN_PERCENT", jet::Value(25.0), 50}, {jet::Value(0), "FR_LEN_LESS", jet::Value(5.0), 200},
        {jet::Value(4), "FR_LEN_LESS", jet::Value(5.0), 200},    {jet::Value(), "FR_LEN_LESS", jet::Value(5.0), 200},
        {jet::Value(1), "FR_LEN_LESS", jet::Value(), 0},
    };
    for (const Case& k : cases) {
        Fields f = kPipe;
        f.insert(f.end(), {{"FR_LEN_OPTION", k.option}, {k.field, k.value}});
        ReachCase c(f);
        test::add_pipe(*c.p.db, "18RCP", 1.5);
        ASSERT_TRUE(c.load());
        EXPECT_DOUBLE_EQ(c.record.FR_LENGTH, k.expected) << k.field;
    }
}

TEST(ReachLoading, MetricLengthsElevationsAndAreaAreConverted) {
    Fields f = {{"PIPE_NAME", "450"}, {"LENGTH", 100.0}, {"ELEV1", 10.0}, {"ELEV2", 9.0}, {"FROM_FL_CL", true},
                {"FD_GND_EL", 12.0}, {"FD_K1", 0.5}};
    ReachCase c(f, true);
    test::add_pipe(*c.p.db, "450", 0.45, 1, 1, {{"AREA", 1.0}});
    ASSERT_TRUE(c.load());
    EXPECT_FLOAT_EQ(c.record.LENGTH, 328.08334f);
    EXPECT_DOUBLE_EQ(c.record.FR_LENGTH, 100);  // option 0: the length as stored
    EXPECT_FLOAT_EQ(c.record.AREA, 10.763911f);
    EXPECT_FLOAT_EQ(c.record.HEIGHT, static_cast<float>(0.45 * 3.28083339792));
    EXPECT_FLOAT_EQ(c.record.ELEV1, 32.808334f);
    EXPECT_NEAR(c.record.CL_UP, c.record.ELEV1 + c.record.HEIGHT, 1e-4);
    EXPECT_DOUBLE_EQ(c.record.FD_GND_EL, 12.0);
    EXPECT_DOUBLE_EQ(c.record.FD_K1, 0.5);
}

TEST(ReachLoading, DitchTakesShapeLimitsAndReportTexts) {
    Fields f = {{"REACH_TYPE", 2}, {"DITCH_TYPE", 5}, {"DITCH_MANNINGS", 0.03}, {"LENGTH", 50.0}, {"ELEV1", 10.0}, {"ELEV2", 9.0},
                {"FROM_FL_CL", false}, {"WARN_VELOCITY_MAX_OPTION", -1}, {"WARN_VELOCITY_MAX", 4.0},
                {"PIPE_NAME", "18RCP"}};
    for (int k = 0; k < 7; ++k) f.push_back({"DITCH_DIM_" + std::to_string(k), k + 1.0});
    ReachCase c(f, true);
    ASSERT_TRUE(c.load());
    const NODAL_RECORD& r = c.record;
    EXPECT_EQ(r.REACH_TYPE, 2);
    EXPECT_EQ(r.PIPE_NAME, "");
    EXPECT_EQ(r.WIDTH, 0);
    EXPECT_EQ(r.HEIGHT, 0);
    EXPECT_EQ(r.AREA, 0);
    EXPECT_EQ(r.CL_UP, 0);
    EXPECT_FLOAT_EQ(r.ELEV1, 32.808334f);  // ditch ends as stored, converted, never lowered
    EXPECT_FLOAT_EQ(r.DITCH_MANNINGS, 0.03f);
    EXPECT_DOUBLE_EQ(r.DITCH_DIM_6, 7);      // dimensions stay in the project's units
    EXPECT_EQ(r.WARN_VELOCITY_MAX_OPTION, -1);
    EXPECT_EQ(r.WARN_VELOCITY_MAX, 4);
    EXPECT_EQ(r.FLOW_TYPE, "PARTIAL");
    EXPECT_EQ(r.DITCH_TYPE_RPT, fixed_text("4-SIDED:", 20));
    EXPECT_EQ(r.DITCH_DESC_1_RPT, fixed_text("1:1 @ht 3 2:1 4 Wide", 50));
    EXPECT_EQ(r.DITCH_DESC_2_RPT, fixed_text("5:1 @ht 7 6:1", 50));
}

TEST(ReachLoading, DitchTextsByShape) {
    struct Case {
        int type;
        double dims[7];
        DitchTexts expected;
    } cases[] = {
        {0, {2, 4, 0.5}, {"TRAPEZOID:", "2:1 4 Wide .5:1 ", ""}},
        {1, {3, -1.25}, {"V BOTTOM:", "3:1 -1.25:1 ", ""}},
        {2, {4}, {"BOX:", "4 Wide ", ""}},
        {3, {1.5}, {"ROUND:", "1.5 Radius", ""}},
        {4, {1, 2, 3, 4, 5}, {"3-SIDED:", "1:1 2 Wide ", "3:1 @ht 5 4:1"}},
        {6, {1}, {"", "", ""}},
        {-1, {1}, {"", "", ""}},
    };
    for (const Case& k : cases) {
        const DitchTexts t = ditch_report_texts(k.type, k.dims);
        EXPECT_EQ(t.type, k.expected.type) << k.type;
        EXPECT_EQ(t.first, k.expected.first) << k.type;
        EXPECT_EQ(t.second, k.expected.second) << k.type;
    }
}

TEST(ReachLoading, PipeNameWithBlanksStillFindsItsRow) {
    Fields f = kPipe;
    f.push_back({"PIPE_NAME", " 18RCP "});
    ReachCase c(f);
    test::add_pipe(*c.p.db, "18RCP", 1.5);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.record.HEIGHT, 1.5f);
}

TEST(ReachLoading, PipeOfTheProjectsUnitsIsTaken) {
    ReachCase c(kPipe, true);
    test::add_pipe(*c.p.db, "18RCP", 1.5, 0);   // English row first
    test::add_pipe(*c.p.db, "18RCP", 0.45, 1);  // the metric one
    ASSERT_TRUE(c.load());
    EXPECT_FLOAT_EQ(c.record.HEIGHT, static_cast<float>(0.45 * 3.28083339792));
}

TEST(ReachLoading, MissingPipeStopsNamingReachAndPipe) {
    struct Case {
        jet::Value pipe;
        const char* message;
    } cases[] = {
        {jet::Value("24RCP"), "Pipe '24RCP' of reach 'A' cannot be found"},
        {jet::Value(), "Reach 'A' has no pipe."},
        {jet::Value("  "), "Reach 'A' has no pipe."},
    };
    for (const Case& k : cases) {
        Fields f = kPipe;
        f.push_back({"PIPE_NAME", k.pipe});
        ReachCase c(f);
        test::add_pipe(*c.p.db, "18RCP", 1.5);
        EXPECT_FALSE(c.load());
        ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
        EXPECT_EQ(c.p.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_NE(c.p.reporter.boxes[0].text.find(k.message), std::string::npos) << c.p.reporter.boxes[0].text;
    }
}

TEST(ReachLoading, PipeOnlyInTheOtherUnitsIsMissing) {
    ReachCase c(kPipe);
    test::add_pipe(*c.p.db, "18RCP", 0.45, 1);
    EXPECT_FALSE(c.load());
    EXPECT_EQ(c.p.reporter.boxes.size(), 1u);
}

TEST(ReachLoading, NullValuesLeaveTheFreshRecord) {
    Fields f = kPipe;
    f.insert(f.end(), {{"NODE2", jet::Value()}, {"BARRELS", jet::Value()}, {"FR_LEN_OPTION", jet::Value()},
                       {"FROM_FL_CL", jet::Value()}, {"FD_K1", jet::Value()}});
    ReachCase c(f);
    test::add_pipe(*c.p.db, "18RCP", 1.5);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.record.TO, "qqqqqqqq");
    EXPECT_EQ(c.record.BARRELS, 0);   // the passes take one barrel
    EXPECT_DOUBLE_EQ(c.record.FR_LENGTH, 200);
    EXPECT_EQ(c.record.ELEV1, 105);   // an invert, as for True
    EXPECT_DOUBLE_EQ(c.record.FD_K1, 0);
}

// A value the computation needs that is Null, and any number field holding what is not a number
// of its type, stop the load with a message naming table, row and field; nothing is read as 0.
// The reads are those of the column cache, which must refuse what the field's own read refuses.
TEST(ReachLoading, NeededOrUnreadableValuesStopNamingTableRowAndField) {
    struct Case {
        const char* table;
        const char* field;
        const char* stored;   // SQL literal, written past the database layer as a damaged project holds it
        int reach_type;
        const char* message;
        int french_drain_option = 0;
    } cases[] = {
        {"REACH", "ELEV1", "NULL", 0, "REACH row 'A': ELEV1 is empty, and the calculation needs its value."},
        {"REACH", "ELEV1", "'abc'", 0, "REACH row 'A': ELEV1 is 'abc', not a number."},
        {"REACH", "ELEV1", "'NaN'", 0, "REACH row 'A': ELEV1 is 'NaN', not a number."},
        {"REACH", "ELEV2", "9e999", 0, "REACH row 'A': ELEV2 is INF, not a number."},
        {"REACH", "LENGTH", "NULL", 0, "REACH row 'A': LENGTH is empty, and the calculation needs its value."},
        {"REACH", "BARRELS", "'two'", 0, "REACH row 'A': BARRELS is 'two', not a number."},
        {"REACH", "BARRELS", "100000", 0, "REACH row 'A': BARRELS is 100000, beyond what the field holds."},
        // One past each end of an Integer, and a number a Single cannot hold although a Double can.
        {"REACH", "BARRELS", "32768", 0, "REACH row 'A': BARRELS is 32768, beyond what the field holds."},
        {"REACH", "BARRELS", "-32769", 0, "REACH row 'A': BARRELS is -32769, beyond what the field holds."},
        {"REACH", "HYD_LENGTH", "1e300", 0, "REACH row 'A': HYD_LENGTH is INF, not a number."},
        {"REACH", "HYD_LENGTH", "-1e300", 0, "REACH row 'A': HYD_LENGTH is -INF, not a number."},
        {"REACH", "FR_LEN_LESS", "1e300", 0, "REACH row 'A': FR_LEN_LESS is INF, not a number.", 1},   // read as a Double
        {"REACH", "FD_K1", "'x'", 0, "REACH row 'A': FD_K1 is 'x', not a number."},
        {"REACH", "HYD_LENGTH", "'long'", 0, "REACH row 'A': HYD_LENGTH is 'long', not a number."},
        {"REACH", "ELEV2", "NULL", 2, "REACH row 'A': ELEV2 is empty, and the calculation needs its value."},
        {"REACH", "DITCH_MANNINGS", "NULL", 2, "REACH row 'A': DITCH_MANNINGS is empty"},
        {"REACH", "DITCH_DIM_1", "'1,5'", 2, "REACH row 'A': DITCH_DIM_1 is '1,5', not a number."},
        {"T7", "N", "NULL", 0, "T7 row '18RCP': N is empty, and the calculation needs its value."},
        {"T7", "AREA", "'big'", 0, "T7 row '18RCP': AREA is 'big', not a number."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.stored);
        Fields f = kPipe;
        f.insert(f.end(), {{"REACH_TYPE", k.reach_type}, {"DITCH_MANNINGS", 0.03}, {"FR_LEN_OPTION", k.french_drain_option}});
        ReachCase c(f);
        test::add_pipe(*c.p.db, "18RCP", 1.5);
        test::raw_exec(c.p.db->path(), std::string("UPDATE ") + k.table + " SET " + k.field + " = " + k.stored);
        try {
            c.load();
            ADD_FAILURE() << "loaded";
        } catch (const field_reads::UnusableValue& e) {
            EXPECT_EQ(std::string(e.what()).rfind(k.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace pz
