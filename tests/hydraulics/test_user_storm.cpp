#include "hydraulics/engine/user_storm.h"

#include "database/engine/field_table.h"
#include "database/engine/globals.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics_project.h"
#include "support/raw_sqlite.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

struct UserStorm : ::testing::Test {
    test::HydraulicsProject p;

    void SetUp() override {
        reset_intensity_state();
        jet::Database& db = *p.db;
        // Stored out of order; another table and another frequency beside it.
        for (auto [t, i] : {std::pair{20.0, 4.0}, {5.0, 6.0}, {10.0, 5.0}})
            db.insert("T85", {{"LOCATION", "TOWN"}, {"FREQUENCY", "10"}, {"TIME", t}, {"INTENSITY", i}});
        db.insert("T85", {{"LOCATION", "TOWN"}, {"FREQUENCY", "25"}, {"TIME", 5.0}, {"INTENSITY", 9.0}});
        db.insert("T85", {{"LOCATION", "CITY"}, {"FREQUENCY", "10"}, {"TIME", 5.0}, {"INTENSITY", 8.0}});
        p.open("S1");
    }
    void TearDown() override { reset_intensity_state(); }
    bool load(const std::string& location, const std::string& frequency) {
        return LOAD_USER_STORM(p.cursors, p.reporter, location, frequency);
    }
};

TEST_F(UserStorm, LoadsTheRowsInTimeOrderWithTheirEnds) {
    ASSERT_TRUE(load("  TOWN ", " 10"));
    ASSERT_EQ(USER_STORM_COUNT, 3);
    ASSERT_EQ(USER_STORM.size(), 5u);
    const float times[] = {0, 5, 10, 20, 99999};
    const float intensities[] = {6, 6, 5, 4, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(USER_STORM[static_cast<std::size_t>(i)].TIME, times[i]) << i;
        EXPECT_EQ(USER_STORM[static_cast<std::size_t>(i)].INTENSITY, intensities[i]) << i;
    }
    CURRENT_INTENSITY_METHOD = 1;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(7.5f, 0, 0, 0, 0), 5.5f);
    EXPECT_EQ(p.cursors.Data85.recordset().record_count(), 3);   // left on the table's rows
    EXPECT_TRUE(p.reporter.boxes.empty());
}

TEST_F(UserStorm, TableWithoutRowsStops) {
    EXPECT_FALSE(load("NOWHERE", "10"));
    EXPECT_EQ(USER_STORM_COUNT, 0);
    EXPECT_EQ(USER_STORM.size(), 2u);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_NE(p.reporter.boxes[0].text.find("'NOWHERE'"), std::string::npos);
}

TEST_F(UserStorm, MissingIntensityEndsTheLoad) {
    p.db->insert("T85", {{"LOCATION", "TOWN"}, {"FREQUENCY", "10"}, {"TIME", 30.0}});
    p.db->update_where("T85", jet::eq("LOCATION", "TOWN") && jet::eq("TIME", 20.0), {{"INTENSITY", jet::Value()}});
    EXPECT_TRUE(load("TOWN", "10"));
    EXPECT_EQ(USER_STORM_COUNT, 4);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text, "Missing data in 'Intensity' field of User-Defined Time-Intensity table");
    EXPECT_EQ(p.reporter.boxes[0].icon, MessageIcon::none);
    EXPECT_FALSE(p.reporter.busy);
    // Entry 3 has its time; it and the later entries have no intensity, and no end entry was set.
    EXPECT_EQ(USER_STORM[3].TIME, 20.0f);
    EXPECT_EQ(USER_STORM[3].INTENSITY, 0.0f);
    EXPECT_EQ(USER_STORM[4].TIME, 0.0f);
    EXPECT_EQ(USER_STORM[5].TIME, 0.0f);
}

TEST_F(UserStorm, MissingTimeNamesTheTimeField) {
    p.db->insert("T85", {{"LOCATION", "CITY"}, {"FREQUENCY", "10"}, {"INTENSITY", 3.0}});
    EXPECT_TRUE(load("CITY", "10"));   // the Null time sorts first
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text, "Missing data in 'Time' field of User-Defined Time-Intensity table");
}

// Text where a time or an intensity belongs is no number the run can use: the load raises the stop
// naming the table's row and field, and the run that called it stops on it.
TEST_F(UserStorm, TextInATimeOrIntensityStopsNamingTheRow) {
    const std::pair<const char*, std::string> cases[] = {
        {"UPDATE T85 SET INTENSITY = 'heavy' WHERE LOCATION = 'TOWN' AND TIME = 10",
         "T85 row 'TOWN 10 at 10': INTENSITY is 'heavy', not a number."},
        {"UPDATE T85 SET TIME = '1h' WHERE LOCATION = 'CITY'", "T85 row 'CITY 10 at 1h': TIME is '1h', not a number."},
    };
    for (const auto& [sql, text] : cases) {
        SCOPED_TRACE(text);
        test::raw_exec(p.db->path(), sql);
        const std::string location = text.substr(9, 4);
        try {
            load(location, "10");
            ADD_FAILURE() << "loaded";
        } catch (const field_reads::UnusableValue& e) {
            EXPECT_EQ(std::string(e.what()), text + "\r Correct this value and rerun this calculation.");
        }
    }
}

// A storm lasts some time and rain does not fall upward: a time of 0 or less, or an intensity below
// zero, stops the load naming the row and the field; a time just above 0 and an intensity of 0 load.
TEST_F(UserStorm, TimeOfZeroOrLessOrIntensityBelowZeroStopsNamingTheRow) {
    struct Case {
        double time, intensity;
        std::string text;   // "" when the row loads
    };
    const Case cases[] = {
        {0.0, 7.0, "T85 row 'TOWN 10 at 0': TIME is 0, not a storm duration above 0."},
        {-5.0, 7.0, "T85 row 'TOWN 10 at -5': TIME is -5, not a storm duration above 0."},
        {1.0, -1.0, "T85 row 'TOWN 10 at 1': INTENSITY is -1, below zero, a value no storm can have."},
        {-1.0, -1.0, "T85 row 'TOWN 10 at -1': TIME is -1, not a storm duration above 0."},
        {0.01, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const jet::Criteria added = jet::eq("LOCATION", "TOWN") && jet::eq("FREQUENCY", "10") && jet::eq("TIME", c.time);
        p.db->insert("T85", {{"LOCATION", "TOWN"}, {"FREQUENCY", "10"}, {"TIME", c.time}, {"INTENSITY", c.intensity}});
        try {
            EXPECT_TRUE(load("TOWN", "10"));
            EXPECT_EQ(c.text, "") << "loaded";
            EXPECT_EQ(USER_STORM_COUNT, 4);
        } catch (const field_reads::UnusableValue& e) {
            EXPECT_EQ(std::string(e.what()), c.text + "\r Correct this value and rerun this calculation.");
        }
        p.db->delete_where("T85", added);
    }
}

TEST(CreateT85, AddsTheEmptyTableOnce) {
    test::TempDir dir;
    const std::string path = dir.file("old.mdb");
    {
        // A project from before the user storm tables: its other tables, without T85.
        auto old = jet::Database::create(path);
        for (const auto& spec : field_table())
            if (spec.name != "T85") create_table_from_field_table(*old, spec.name);
        old->insert("T0", {{"ENGLISH_METRIC", jet::Value(false)}});
    }
    CURRENT_DATABASE = path;
    std::vector<std::string> told;
    CREATE_T85_TABLE([&](const std::string& text) { told.push_back(text); });
    EXPECT_EQ(told, (std::vector<std::string>{"User Defined Storm Event Data added to database."}));

    auto db = jet::Database::open(path);
    const jet::TableDef def = db->table_def("T85");
    ASSERT_EQ(def.fields.size(), 4u);
    EXPECT_EQ(def.fields[0].name, "LOCATION");
    EXPECT_EQ(def.fields[0].type, jet::FieldType::Text);
    EXPECT_EQ(def.fields[0].size, 20);
    EXPECT_EQ(def.fields[1].name, "FREQUENCY");
    EXPECT_EQ(def.fields[2].name, "TIME");
    EXPECT_EQ(def.fields[2].type, jet::FieldType::Single);
    EXPECT_EQ(def.fields[3].name, "INTENSITY");
    EXPECT_EQ(db->count(jet::Source::table("T85")), 0);

    // A second time the table exists: the failure reaches the caller and the rows stay.
    db->insert("T85", {{"LOCATION", "X"}});
    try {
        CREATE_T85_TABLE();
        ADD_FAILURE() << "no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), jet::err::TABLE_EXISTS);
    }
    EXPECT_EQ(db->count(jet::Source::table("T85")), 1);
    reset_globals();
}

}  // namespace
}  // namespace pz
