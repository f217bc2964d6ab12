#include "database/engine/field_table.h"
#include "database/engine/project_cursors.h"
#include "database/engine/schema_upgrade.h"
#include "support/test_project.h"

#include <gtest/gtest.h>


namespace pz {
namespace {

// Every row of a table as text, field by field, in insertion order.
std::vector<std::string> dump(const std::shared_ptr<jet::Database>& db, const std::string& table) {
    std::vector<std::string> rows;
    for (jet::Recordset rs(db, jet::Source::table(table)); !rs.eof(); rs.move_next()) {
        std::string row;
        for (const auto& name : rs.field_names()) {
            const jet::Value v = rs[name];
            row += name + "=" + (v.is_null() ? std::string("<Null>") : v.as_string()) + ";";
        }
        rows.push_back(row);
    }
    return rows;
}

// A project from before the upgrade, with rows in the tables the upgrade changes.
class PreUpgradeProject : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::make_pre_upgrade_project(path);
        db->update_where("T0", jet::Criteria(), {{"PRJ_NUMBER", "FP-1"}, {"CURRENT_SYSTEM", "S1"}});
        test::add_system(*db, "S1", {{"OUT_NODE", "OUT"}, {"OUT_TW", 12.5}});
        test::add_node(*db, "S1", "N1", {{"INLET_ELEV", 101.25}, {"STRUCT_NAME", "CI-E"}});
        test::add_node(*db, "S1", "N2", {{"INLET_ELEV", 100.5}});
        test::add_reach(*db, "S1", "N1", "N2", {{"LENGTH", 150.0}, {"PIPE_NAME", "RCP18"}, {"ELEV1", 96.0}});
        test::add_reach(*db, "S1", "N2", "OUT", {{"LENGTH", 80.0}, {"BARRELS", 2}});
        for (const char* t : {"T0", "T16", "NODE", "REACH"}) before[t] = dump(db, t);
    }

    test::TempDir dir;
    std::string path = dir.file("old.mdb");
    std::shared_ptr<jet::Database> db;
    std::map<std::string, std::vector<std::string>> before;
};

TEST_F(PreUpgradeProject, GainsTheUpgradeFieldsAsNullAndKeepsEveryValue) {
    ASSERT_FALSE(db->field_def("REACH", "FD_GND_EL").has_value());
    const SchemaUpgrade report = upgrade_project_schema(*db);

    EXPECT_EQ(report.added_fields.size(), 36u);
    EXPECT_TRUE(report.created_tables.empty());
    for (const auto& spec : field_table())
        for (const auto& f : spec.fields) {
            const auto def = db->field_def(spec.name, f.def.name);
            ASSERT_TRUE(def.has_value()) << spec.name << "." << f.def.name;
            EXPECT_EQ(def->type, f.def.type) << spec.name << "." << f.def.name;
        }

    jet::Recordset reach(db, jet::Source::table("REACH"));
    EXPECT_EQ(reach.record_count(), 2);
    EXPECT_EQ(reach["NAME"].as_string(), "N1");
    EXPECT_FLOAT_EQ(reach["LENGTH"].as_single(), 150.0f);
    EXPECT_EQ(reach["PIPE_NAME"].as_string(), "RCP18");
    for (const char* added : {"FD_GND_EL", "FD_K1", "DITCH_TYPE", "DITCH_DIM_6", "CALC_PIPESIZE", "REACH_STATUS"})
        EXPECT_TRUE(reach[added].is_null()) << added;
    jet::Recordset t0(db, jet::Source::table("T0"));
    EXPECT_EQ(t0["PRJ_NUMBER"].as_string(), "FP-1");
    for (const char* added : {"PRJ_STATE_ROAD", "NEXT_NODE_USE_PREFIX", "NEXT_NODE_PREFIX", "NEXT_NODE_NUMBER"})
        EXPECT_TRUE(t0[added].is_null()) << added;

    // Every value that was there is there still: the old fields' texts are unchanged.
    for (const auto& [table, rows] : before) {
        const auto after = dump(db, table);
        ASSERT_EQ(after.size(), rows.size()) << table;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(after[i].substr(0, rows[i].size()), rows[i]) << table << " row " << i;
    }
}

TEST_F(PreUpgradeProject, SecondRunChangesNothing) {
    upgrade_project_schema(*db);
    db.reset();
    const std::string once = test::read_file_bytes(path);
    db = jet::Database::open(path);
    const SchemaUpgrade again = upgrade_project_schema(*db);
    EXPECT_FALSE(again.changed());
    db.reset();
    EXPECT_EQ(test::read_file_bytes(path), once);
}

TEST_F(PreUpgradeProject, FailedUpgradeLeavesNothingOfItself) {
    db.reset();
    const std::string original = test::read_file_bytes(path);
    auto read_only = jet::Database::open(path, true);
    EXPECT_THROW(upgrade_project_schema(*read_only), jet::JetError);
    read_only.reset();
    EXPECT_EQ(test::read_file_bytes(path), original);
}

TEST_F(PreUpgradeProject, HalvesDivideTheTables) {
    const SchemaUpgrade first = UPDATE_DATABASE_FIELDS(*db);
    ASSERT_EQ(first.added_fields.size(), 4u);
    EXPECT_EQ(first.added_fields[0], (std::pair<std::string, std::string>{"T0", "PRJ_STATE_ROAD"}));
    const SchemaUpgrade second = UPDATE_DATABASE_FIELDS_2(*db);
    EXPECT_EQ(second.added_fields.size(), 32u);
    EXPECT_EQ(second.added_fields.front().second, "FD_GND_EL");
    EXPECT_TRUE(second.touched("reach"));
    EXPECT_FALSE(second.touched("T0"));
}

TEST(SchemaUpgrade, CreatesMissingTablesAndKeepsForeignFields) {
    test::TempDir dir;
    auto db = jet::Database::create(dir.file("p.mdb"));
    for (const char* t : {"T0", "T16", "NODE", "REACH"}) create_table_from_field_table(*db, t);
    // A table of an older layout: a field the field table does not know, and a field of another type.
    db->create_table({"T6", {{"NAME", jet::FieldType::Text, 8}, {"OLD_NOTE", jet::FieldType::Text, 30},
                             {"COST_LT", jet::FieldType::Double, 0}}});
    db->insert("T6", {{"NAME", "MH"}, {"OLD_NOTE", "kept"}, {"COST_LT", 1234.5678}});

    const SchemaUpgrade report = upgrade_project_schema(*db);
    EXPECT_EQ(report.created_tables,
              (std::vector<std::string>{"T1", "T2", "T7", "T27", "T30", "T60", "T71", "T85", "T177"}));
    EXPECT_TRUE(report.touched("T6"));
    EXPECT_EQ(db->field_def("T6", "COST_LT")->type, jet::FieldType::Double);
    jet::Recordset t6(db, jet::Source::table("T6"));
    EXPECT_EQ(t6["OLD_NOTE"].as_string(), "kept");
    EXPECT_DOUBLE_EQ(t6["COST_LT"].as_double(), 1234.5678);
    EXPECT_TRUE(t6["HGL_CLEAR"].is_null());
    EXPECT_EQ(db->table_def("T85").fields.size(), 4u);
}

TEST(SchemaUpgrade, RebindsTheStructureCursorWhenT6Changed) {
    test::TempDir dir;
    auto db = jet::Database::create(dir.file("p.mdb"));
    for (const auto& spec : field_table()) {
        jet::TableDef def = spec.definition();
        if (spec.name == "T6") def.fields.pop_back();   // lacks TYPE_OF_STR_SHORT
        db->create_table(def);
    }
    db->insert("T0", {{"ENGLISH_METRIC", jet::Value(false)}});
    ProjectCursors cursors;
    cursors.bind(db);
    cursors.Data6.set_record_source(jet::Source::table("T6").where("ENG_MET", 1));

    const SchemaUpgrade report = upgrade_project_schema(*db, &cursors);
    ASSERT_TRUE(report.touched("T6"));
    EXPECT_EQ(cursors.Data6.record_source().table_name(), "T6");
    EXPECT_TRUE(cursors.Data6.record_source().criteria().always_true());
    EXPECT_NO_THROW(cursors.Data6.recordset().field_names());
}

}  // namespace
}  // namespace pz
