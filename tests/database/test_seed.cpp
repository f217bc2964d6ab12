#include "database/engine/field_table.h"
#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "database/engine/seed.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace pz {
namespace {

// The seed the build wrote into the data folder.
std::string built_seed() {
    const char* data = std::getenv("PZ_DATA_DIR");
    return data ? std::string(data) + "/seedv3.mdb" : std::string("seedv3.mdb");
}

class Seed : public ::testing::Test {
protected:
    std::shared_ptr<jet::Database> db = jet::Database::open(built_seed(), true);
    long count(const jet::Source& s) { return static_cast<long>(db->count(s)); }
};

TEST_F(Seed, HoldsEveryTableAndFieldOfTheFieldTable) {
    for (const auto& spec : field_table()) {
        ASSERT_TRUE(db->has_table(spec.name)) << spec.name;
        const jet::TableDef def = db->table_def(spec.name);
        ASSERT_EQ(def.fields.size(), spec.fields.size()) << spec.name;
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            EXPECT_EQ(def.fields[i].name, spec.fields[i].def.name);
            EXPECT_EQ(def.fields[i].type, spec.fields[i].def.type) << spec.name << "." << def.fields[i].name;
        }
    }
}

TEST_F(Seed, HasOneProjectRecordWithTheDefaultsTheWindowsWrite) {
    jet::Recordset t0(db, jet::Source::table("T0"));
    ASSERT_EQ(t0.record_count(), 1);
    EXPECT_EQ(t0["ENGLISH_METRIC"].as_long(), 0);
    EXPECT_EQ(t0["RESULTS_BACKCOLOR"].as_long(), 8421376);
    EXPECT_EQ(t0["RESULTS_FORECOLOR"].as_long(), 16777215);
    for (const char* f : {"PRJ_NUMBER", "PRJ_DESC", "PRJ_COUNTY", "PRJ_STATE_ROAD"}) EXPECT_EQ(t0[f].as_string(), ".") << f;
    EXPECT_EQ(t0["NEXT_NODE_USE_PREFIX"].as_long(), -1);
    EXPECT_EQ(t0["NEXT_NODE_PREFIX"].as_string(), "S-");
    EXPECT_EQ(t0["NEXT_NODE_NUMBER"].as_long(), 1);
    EXPECT_TRUE(t0["CURRENT_SYSTEM"].is_null());
    EXPECT_TRUE(t0["JC1"].is_null());
}

// Each of the diagram's pipe relation classes names the English catalogue pipe of its size: "12 Inch
// Pipe" a pipe 12 in. (1 ft) across ... "72 Inch Pipe" one 72 in. (6 ft) across.
TEST_F(Seed, EachPipeClassNamesTheCataloguePipeOfItsSize) {
    jet::Recordset t0(db, jet::Source::table("T0"));
    const int inches[] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72};
    for (int n = 0; n < 12; ++n) {
        const std::string name = t0["PIPE_CLASS_" + std::to_string(n)].to_string();
        jet::Recordset pipe(db, jet::Source::table("T7").where(jet::eq("NAME", name) && jet::eq("ENG_MET", 0)));
        ASSERT_EQ(pipe.record_count(), 1) << n << " names '" << name << "'";
        EXPECT_DOUBLE_EQ(pipe["HEIGHT"].as_double() * 12.0, inches[n]) << name;
        EXPECT_DOUBLE_EQ(pipe["WIDTH"].as_double() * 12.0, inches[n]) << name;
    }
}

TEST_F(Seed, HasTheHydraulicsOptionsAndTenLabelSets) {
    jet::Recordset t27(db, jet::Source::table("T27"));
    ASSERT_TRUE(t27.find_first(jet::eq("RECNUM", 7)));
    const int ints[] = {-1, -1, -1, 0, 0, -1, 0, 0, 50, -1, -1};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t27["LVSINT" + std::to_string(i + 1)].as_long(), ints[i]) << i + 1;
    EXPECT_FLOAT_EQ(t27["LVSSGL1"].as_single(), 10.0f);
    EXPECT_FLOAT_EQ(t27["LVSSGL2"].as_single(), 2.0f);
    EXPECT_FLOAT_EQ(t27["LVSSGL3"].as_single(), 0.01f);
    EXPECT_TRUE(t27["LVSINT12"].is_null());
    for (int set = 101; set <= 110; ++set) {
        ASSERT_TRUE(t27.find_first(jet::eq("RECNUM", set))) << set;
        EXPECT_TRUE(t27["LVSINT2"].is_null());
        EXPECT_TRUE(t27["LVSSTRC1"].is_null());
    }
    EXPECT_EQ(t27.record_count(), 11);
}

TEST_F(Seed, HasAnIdfRowForEveryZoneAndReturnPeriod) {
    EXPECT_EQ(count(jet::Source::table("T2")), 77);
    jet::Recordset t2(db, jet::Source::table("T2"));
    for (const auto& zone : idf_zones())
        for (const auto& freq : idf_frequencies()) {
            ASSERT_TRUE(t2.find_first(jet::eq("Zone", zone) && jet::eq("Freq", freq))) << zone << "/" << freq;
            for (const char* c : {"A", "B", "C", "D"}) EXPECT_TRUE(t2[c].is_null());
        }
    EXPECT_EQ(idf_zones().front(), "1");
    EXPECT_EQ(idf_zones().back(), "11");
    EXPECT_EQ(idf_frequencies(), (std::vector<std::string>{"2", "3", "5", "10", "25", "50", "100"}));
}

struct SeedPipe {
    const char* name;
    int eng_met;
    int group;
    double diameter;    // ft or m
    double area;        // pi d^2 / 4, worked by hand
    double thickness;   // d/12 + 1 in, or d/12 + 25 mm
};

const SeedPipe kPipes[] = {
    {"RCP12", 0, 1, 1.0, 0.78539816, 2.0 / 12.0},
    {"RCP18", 0, 1, 1.5, 1.76714587, 2.5 / 12.0},
    {"RCP72", 0, 1, 6.0, 28.27433388, 7.0 / 12.0},
    {"RCP300M", 1, 2, 0.3, 0.07068583, 0.050},
    {"RCP1050M", 1, 2, 1.05, 0.86590148, 0.1125},
    {"RCP1800M", 1, 2, 1.8, 2.54469005, 0.175},
};

TEST_F(Seed, PipeCatalogueHoldsRoundConcretePipesOfBothUnits) {
    EXPECT_EQ(count(jet::Source::table("T7").where("ENG_MET", 0).where("GROUPP", 1)), 14);
    EXPECT_EQ(count(jet::Source::table("T7").where("ENG_MET", 1).where("GROUPP", 2)), 14);
    EXPECT_EQ(count(jet::Source::table("T7")), 28);
    jet::Recordset t7(db, jet::Source::table("T7"));
    for (const auto& p : kPipes) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(t7.find_first(jet::eq("NAME", p.name)));
        EXPECT_EQ(t7["ENG_MET"].as_long(), p.eng_met);
        EXPECT_EQ(t7["GROUPP"].as_long(), p.group);
        EXPECT_FLOAT_EQ(t7["HEIGHT"].as_single(), static_cast<float>(p.diameter));
        EXPECT_FLOAT_EQ(t7["WIDTH"].as_single(), static_cast<float>(p.diameter));
        EXPECT_NEAR(t7["AREA"].as_double(), p.area, 1e-6 * p.area);
        EXPECT_NEAR(t7["THICKNESS"].as_double(), p.thickness, 1e-6);
        EXPECT_FLOAT_EQ(t7["N"].as_single(), 0.013f);
        EXPECT_GT(t7["COST"].as_double(), 0.0);
    }
    // In the pipe cursor's order (group, then area) the sizes rise.
    jet::Recordset english(db, jet::Source::table("T7").where("ENG_MET", 0).order_by({"GROUPP", "AREA"}));
    EXPECT_EQ(english["NAME"].as_string(), "RCP12");
    english.move_last();
    EXPECT_EQ(english["NAME"].as_string(), "RCP72");
}

TEST_F(Seed, StructureCatalogueHasEveryDiagramClassInBothUnits) {
    const std::vector<std::string> classes = {"Manhole",     "Endwall - Straight", "Endwall - Sloped", "Ditch Inlet",
                                              "Gutter Inlet", "Curb Inlet",         "Outfall"};
    for (int eng_met : {0, 1})
        for (const auto& c : classes)
            EXPECT_EQ(count(jet::Source::table("T6").where("ENG_MET", eng_met).where("DIAGRAM_CLASS_NAME", c)), 1)
                << c << " " << eng_met;
    for (jet::Recordset t6(db, jet::Source::table("T6")); !t6.eof(); t6.move_next()) {
        SCOPED_TRACE(t6["NAME"].as_string());
        EXPECT_LE(t6["NAME"].as_string().size(), 8u);
        EXPECT_FALSE(t6["TYPE_OF_STR_SHORT"].as_string().empty());
        EXPECT_GT(t6["COST_LT"].as_double(), 0.0);
        EXPECT_GT(t6["COST_GT"].as_double(), 0.0);
        EXPECT_GT(t6["MAX_INLET_HYD_CAPACITY"].as_double(), 0.0);
        EXPECT_FALSE(t6["HGL_CLEAR"].is_null());
    }
}

TEST_F(Seed, CatalogueNamesAreDistinctAcrossUnitSystems) {
    for (const char* table : {"T6", "T7"}) {
        std::set<std::string> names;
        long rows = 0;
        for (jet::Recordset rs(db, jet::Source::table(table)); !rs.eof(); rs.move_next(), ++rows)
            names.insert(rs["NAME"].as_string());
        EXPECT_EQ(static_cast<long>(names.size()), rows) << table;
    }
}

TEST_F(Seed, HoldsNoSystemOrNetwork) {
    for (const char* t : {"T1", "T16", "T30", "T60", "T71", "T85", "T177", "NODE", "REACH"})
        EXPECT_EQ(count(jet::Source::table(t)), 0) << t;
}

TEST(SeedCopy, NewProjectOpensWithoutUpgradeAndListsTheEnglishPipes) {
    reset_globals();
    test::TempDir dir;
    const std::string project = dir.file("new.mdb");
    std::filesystem::copy_file(built_seed(), project);
    ProjectCursors cursors;
    const OpenedProject opened = open_project(project, cursors);
    EXPECT_FALSE(opened.upgrade.changed());
    EXPECT_FALSE(opened.metric);
    EXPECT_TRUE(opened.systems.empty());
    EXPECT_EQ(cursors.Data7.recordset().record_count(), 14);
    EXPECT_EQ(cursors.Data7.recordset()["NAME"].as_string(), "RCP12");
    cursors.close();
    reset_globals();
}

TEST(SeedWriter, ReplacesAFileOfThatName) {
    test::TempDir dir;
    const std::string path = dir.file("seedv3.mdb");
    { std::ofstream(path) << "old"; }
    write_seed_database(path);
    auto db = jet::Database::open(path, true);
    EXPECT_EQ(db->count(jet::Source::table("T0")), 1);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
}  // namespace pz
