#include "hydraulics/engine/header_loading.h"

#include "hydraulics/engine/intensity.h"
#include "hydraulics_project.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using test::Fields;
using test::HydraulicsProject;

struct HeaderCase {
    explicit HeaderCase(const Fields& system, bool metric = false) : p(metric) {
        reset_intensity_state();
        test::add_system(*p.db, "S1", system);
        p.open("S1");
    }
    ~HeaderCase() { reset_intensity_state(); }
    bool header() {
        RunContext ctx = p.context();
        ctx.window = window;
        return load_system_header(ctx, services, "S1", h);
    }
    bool idf() {
        RunContext ctx = p.context();
        return load_idf_coefficients(ctx, h);
    }
    HydraulicsProject p;
    test::RecordingServices services;
    HydraulicsWindowReads window;
    SystemHeader h;
};

const Fields kSystem = {{"AREA1", 0.9}, {"AREA2", jet::Value()}, {"AREA3", 0.3}, {"ZONE", 2},
                        {"FREQ", 25},   {"EXIT_LOSS_COEFF", 1.0}, {"OUT_TW", 10.0}};

void add_idf(jet::Database& db, const char* zone, const char* freq, const Fields& coefficients) {
    Fields f = {{"Zone", zone}, {"Freq", freq}};
    f.insert(f.end(), coefficients.begin(), coefficients.end());
    db.insert("T2", f);
}

TEST(SystemHeader, ReadsTheSystemRowAndTheWindowSwitches) {
    HeaderCase c(kSystem);
    c.window.Check3D1 = false;
    c.window.Check3D2 = true;
    ASSERT_TRUE(c.header());
    EXPECT_FLOAT_EQ(c.h.DEFAULT_C1, 0.9f);
    EXPECT_EQ(c.h.DEFAULT_C2, 0);
    EXPECT_FLOAT_EQ(c.h.DEFAULT_C3, 0.3f);
    EXPECT_EQ(c.h.STORM_ZONE, 2);
    EXPECT_EQ(c.h.STORM_FREQ, 25);
    EXPECT_EQ(c.h.INCLUDE_JUNCTION_LOSSES, 0);
    EXPECT_EQ(c.h.INCLUDE_EXIT_LOSS, -1);
    EXPECT_EQ(c.h.OUTFALL_EXIT_LOSS_COEFF, 1);
    EXPECT_EQ(c.h.OUTFALL_TAILWATER, 10);
    EXPECT_EQ(CURRENT_INTENSITY_METHOD, 0);
    EXPECT_EQ(c.p.reporter.statuses.back(), "Loading system header");
    EXPECT_EQ(c.p.reporter.progresses.back(), 43);
    EXPECT_TRUE(c.services.calls.empty());
}

TEST(SystemHeader, MetricTailwaterUsesItsOwnFactor) {
    HeaderCase c(kSystem, true);
    ASSERT_TRUE(c.header());
    EXPECT_FLOAT_EQ(c.h.OUTFALL_TAILWATER, 32.808f);
}

TEST(SystemHeader, MissingTailwaterWarnsAndGoesOnWithZero) {
    Fields f = kSystem;
    f.push_back({"OUT_TW", jet::Value()});
    HeaderCase c(f);
    ASSERT_TRUE(c.header());
    EXPECT_EQ(c.h.OUTFALL_TAILWATER, 0);
    ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
    EXPECT_EQ(c.p.reporter.boxes[0].title, "WARNING");
    EXPECT_EQ(c.p.reporter.boxes[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(c.p.reporter.boxes[0].text, "Missing TAILWATER elevation in system header.\rTAILWATER elevation set to 0.00");
}

TEST(SystemHeader, UserTableIsLoadedWithTrimmedKeys) {
    Fields f = kSystem;
    f.insert(f.end(), {{"INTENSITY_METHOD", 1}, {"LOCATION", " NORTH "}, {"FREQUENCY", jet::Value()}});
    HeaderCase c(f);
    ASSERT_TRUE(c.header());
    EXPECT_EQ(CURRENT_INTENSITY_METHOD, 1);
    EXPECT_EQ(c.services.calls, (std::vector<std::string>{"user storm 'NORTH' ''"}));
    ASSERT_TRUE(c.idf());  // T2 is not searched: it has no rows at all here
    EXPECT_EQ(c.h.IDF_A, 0);
}

TEST(SystemHeader, UserTableWithoutRowsStopsTheRun) {
    Fields f = kSystem;
    f.push_back({"INTENSITY_METHOD", 1});
    HeaderCase c(f);
    c.services.user_storm_rows = false;
    EXPECT_FALSE(c.header());
}

TEST(SystemHeader, BuiltInCurveReadsNoTable) {
    Fields f = kSystem;
    f.push_back({"INTENSITY_METHOD", 2});
    HeaderCase c(f);
    ASSERT_TRUE(c.header());
    ASSERT_TRUE(c.idf());
    EXPECT_EQ(CURRENT_INTENSITY_METHOD, 2);
    EXPECT_TRUE(c.services.calls.empty());
    EXPECT_EQ(c.p.reporter.statuses.back(), "Load IDF coefficints from IDF table");
    EXPECT_EQ(c.p.reporter.progresses.back(), 49);
}

// The identification is read here and written only with the run's results.
TEST(SystemHeader, ProjectIdentificationIsReadForTheResults) {
    HeaderCase c(kSystem);
    c.p.db->update_where("T0", jet::Criteria(),
                         {{"PRJ_NUMBER", ""}, {"PRJ_DESC", " "}, {"PRJ_COUNTY", jet::Value()}, {"PRJ_STATE_ROAD", "SR 9"}});
    c.p.cursors.Data0.refresh();
    ASSERT_TRUE(c.header());
    EXPECT_EQ(c.h.PROJECT_IDENTIFICATION[0], "  ");
    EXPECT_EQ(c.h.PROJECT_IDENTIFICATION[1], " ");
    EXPECT_EQ(c.h.PROJECT_IDENTIFICATION[2], "  ");
    EXPECT_EQ(c.h.PROJECT_IDENTIFICATION[3], "SR 9");
    for (const char* field : PROJECT_IDENTIFICATION_FIELDS)
        EXPECT_TRUE(c.p.value("T16", "SYSTEM", "S1", field).is_null()) << field;
}

TEST(IdfCoefficients, RowOfTheZoneAndReturnPeriod) {
    HeaderCase c(kSystem);
    add_idf(*c.p.db, "2", "10", {{"A", 9.0}, {"B", 9.0}, {"C", 9.0}, {"D", 9.0}});
    add_idf(*c.p.db, "2", "25", {{"A", 1.5}, {"B", -0.5}, {"C", 0.25}, {"D", -0.01}});
    c.p.cursors.Data2.refresh();
    ASSERT_TRUE(c.header());
    ASSERT_TRUE(c.idf());
    EXPECT_EQ(c.h.IDF_A, 1.5f);
    EXPECT_EQ(c.h.IDF_B, -0.5f);
    EXPECT_EQ(c.h.IDF_C, 0.25f);
    EXPECT_FLOAT_EQ(c.h.IDF_D, -0.01f);
}

TEST(IdfCoefficients, MissingRowStops) {
    HeaderCase c(kSystem);
    ASSERT_TRUE(c.header());
    EXPECT_FALSE(c.idf());
    ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
    EXPECT_EQ(c.p.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(c.p.reporter.boxes[0].icon, MessageIcon::critical);
    EXPECT_EQ(c.p.reporter.boxes[0].text, "ZONE ' 2' and/or FREQ ' 25' cannot be found in the IDF Table.");
}

TEST(IdfCoefficients, ZeroOrNullCoefficientStops) {
    for (const jet::Value& c_value : {jet::Value(), jet::Value(0.0)}) {
        HeaderCase c(kSystem);
        add_idf(*c.p.db, "2", "25", {{"A", 1.5}, {"B", -0.5}, {"C", c_value}, {"D", -0.01}});
        c.p.cursors.Data2.refresh();
        ASSERT_TRUE(c.header());
        EXPECT_FALSE(c.idf());
        ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
        EXPECT_EQ(c.p.reporter.boxes[0].text,
                  "Coefficients for ZONE ' 2' FREQ ' 25' contain zero values. Correct these values in the IDF Table.");
    }
}

TEST(SystemHeader, SystemWithoutItsRowStops) {
    HeaderCase c(kSystem);
    RunContext ctx = c.p.context();
    EXPECT_FALSE(load_system_header(ctx, c.services, "S9", c.h));
    ASSERT_EQ(c.p.reporter.boxes.size(), 1u);
    EXPECT_NE(c.p.reporter.boxes[0].text.find("System 'S9'"), std::string::npos);
}

}  // namespace
}  // namespace pz
