#include "database/engine/field_table.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace pz {
namespace {

using jet::FieldType;

const FieldSpec* find_field(const std::string& table, const std::string& field) {
    const TableSpec* t = find_table_spec(table);
    if (!t) return nullptr;
    for (const auto& f : t->fields)
        if (f.def.name == field) return &f;
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(FieldTable, HoldsEveryTableOfTheProjectInOrder) {
    std::vector<std::string> names;
    for (const auto& t : field_table()) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"T0", "T1", "T2", "T6", "T7", "T16", "T27", "T30", "T60", "T71",
                                               "T85", "T177", "NODE", "REACH"}));
    EXPECT_NE(find_table_spec("node"), nullptr);
    EXPECT_EQ(find_table_spec("T29"), nullptr);
}

TEST(FieldTable, EveryFieldHasOneNameAndAUsableSize) {
    std::size_t count = 0;
    for (const auto& t : field_table()) {
        std::set<std::string> seen;
        for (const auto& f : t.fields) {
            ++count;
            EXPECT_TRUE(seen.insert(upper(f.def.name)).second) << t.name << "." << f.def.name << " twice";
            if (f.def.type == FieldType::Text) {
                EXPECT_GE(f.def.size, 1) << t.name << "." << f.def.name;
                EXPECT_LE(f.def.size, 255) << t.name << "." << f.def.name;
            } else {
                EXPECT_EQ(f.def.size, 0) << t.name << "." << f.def.name;
            }
        }
    }
    EXPECT_EQ(count, 806u);   // one per field of the schema index
}

struct StatedField {
    const char* table;
    const char* field;
    FieldType type;
    int size;        // Text: the least size that holds what the program writes
    unsigned origin;
};

// Types and sizes the program's use fixes, and a few of the sizes chosen to hold what is written.
const StatedField kStated[] = {
    {"T0", "CURRENT_SYSTEM", FieldType::Text, 8, STATED},
    {"T0", "ENGLISH_METRIC", FieldType::YesNo, 0, STATED},
    {"T0", "RESULTS_BACKCOLOR", FieldType::Long, 0, STATED},
    {"T0", "PRJ_STATE_ROAD", FieldType::Text, 30, UPGRADE},
    {"T0", "NEXT_NODE_USE_PREFIX", FieldType::Integer, 0, UPGRADE},
    {"T0", "NEXT_NODE_PREFIX", FieldType::Text, 6, UPGRADE},
    {"T0", "NEXT_NODE_NUMBER", FieldType::Integer, 0, UPGRADE},
    {"T0", "PRJ_NUMBER", FieldType::Text, 20, SIZE_CHOSEN},
    {"T0", "PRJ_DESC", FieldType::Text, 30, SIZE_CHOSEN},
    {"T2", "Zone", FieldType::Text, 2, SIZE_CHOSEN},
    {"T2", "Freq", FieldType::Text, 3, SIZE_CHOSEN},
    {"T2", "A", FieldType::Single, 0, STATED},
    {"T7", "GROUPP", FieldType::Long, 0, CHOSEN},
    {"T16", "DESIGNED BY", FieldType::Text, 20, SIZE_CHOSEN},
    {"T16", "PRJ_STATE_ROAD", FieldType::Text, 30, SIZE_CHOSEN},
    {"T27", "LVSSTRC1", FieldType::Text, 50, SIZE_CHOSEN},
    {"T60", "TYPE", FieldType::Text, 8, SIZE_CHOSEN},
    {"T60", "FLOW_COND", FieldType::Text, 8, SIZE_CHOSEN},   // "CRITICAL"
    {"T60", "MIN_HGL", FieldType::Double, 0, STATED},
    {"NODE", "BASELINE", FieldType::Text, 20, SIZE_CHOSEN},  // the node record and T60.BL_NAME hold 20
    {"NODE", "XD", FieldType::Double, 0, STATED},
    {"REACH", "CALC_FROM_ELEV", FieldType::YesNo, 0, STATED},
    {"REACH", "FD_GND_EL", FieldType::Single, 0, UPGRADE},
    {"REACH", "FD_K1", FieldType::Double, 0, UPGRADE},
    {"REACH", "DITCH_TYPE", FieldType::Integer, 0, UPGRADE},
    {"REACH", "DITCH_DIM_6", FieldType::Double, 0, UPGRADE},
    {"REACH", "WARN_EGL_DEPTH_MAX", FieldType::Single, 0, UPGRADE},
    {"REACH", "REACH_STATUS", FieldType::Integer, 0, UPGRADE},
};

TEST(FieldTable, KeepsTheTypesTheProgramReliesOn) {
    for (const auto& s : kStated) {
        SCOPED_TRACE(std::string(s.table) + "." + s.field);
        const FieldSpec* f = find_field(s.table, s.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->def.type, s.type);
        if (s.type == FieldType::Text) {
            EXPECT_GE(f->def.size, s.size);
        }
        EXPECT_EQ(f->origin, s.origin);
    }
}

TEST(FieldTable, UpgradeAddsTheReachAndSetupFieldsOnly) {
    std::vector<std::string> added;
    for (const auto& t : field_table())
        for (const auto& f : t.fields)
            if (f.origin & UPGRADE) added.push_back(t.name + "." + f.def.name);
    EXPECT_EQ(added.size(), 36u);   // 32 reach fields and 4 setup fields
    EXPECT_EQ(std::count_if(added.begin(), added.end(), [](const std::string& n) { return n.rfind("REACH.", 0) == 0; }),
              32);
}

TEST(FieldTable, ImportSetupAndUserStormTablesHaveTheirFieldsInOrder) {
    auto names = [](const char* table) {
        std::vector<std::string> out;
        for (const auto& f : find_table_spec(table)->fields) out.push_back(f.def.name);
        return out;
    };
    EXPECT_EQ(names("T85"), (std::vector<std::string>{"LOCATION", "FREQUENCY", "TIME", "INTENSITY"}));
    EXPECT_EQ(names("T177"), (std::vector<std::string>{"SETUP_NAME", "TYPE", "DEFAULT", "IMPORT_COLUMN_HEADER",
                                                       "PYMO_DEST_FIELD", "IMPORT_STRUCTURE_DESC",
                                                       "PYMO_STRUCTURE_NAME", "IMPORT_PIPE_DESC", "PYMO_PIPE_NAME"}));
    EXPECT_TRUE(find_table_spec("T85")->indexes.empty());
    EXPECT_TRUE(find_table_spec("T177")->indexes.empty());
}

class TableCreation : public ::testing::Test {
protected:
    test::TempDir dir;
    std::shared_ptr<jet::Database> db = jet::Database::create(dir.file("p.mdb"));
};

TEST_F(TableCreation, CreatesOneTableWithItsFieldsInOrder) {
    create_table_from_field_table(*db, "T85");
    const jet::TableDef def = db->table_def("T85");
    ASSERT_EQ(def.fields.size(), 4u);
    EXPECT_EQ(def.fields[0].name, "LOCATION");
    EXPECT_EQ(def.fields[0].type, FieldType::Text);
    EXPECT_EQ(def.fields[0].size, 20);
    EXPECT_EQ(def.fields[2].name, "TIME");
    EXPECT_EQ(def.fields[2].type, FieldType::Single);
    EXPECT_EQ(db->table_names(), std::vector<std::string>{"T85"});
}

TEST_F(TableCreation, RefusesATableThatExistsAndKeepsItsRows) {
    create_table_from_field_table(*db, "T85");
    db->insert("T85", {{"LOCATION", "Elm"}, {"TIME", 10.0}});
    try {
        create_table_from_field_table(*db, "T85");
        FAIL() << "no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), jet::err::TABLE_EXISTS);
    }
    EXPECT_EQ(db->count(jet::Source::table("T85")), 1);
}

TEST_F(TableCreation, RefusesANameTheFieldTableDoesNotKnow) {
    try {
        create_table_from_field_table(*db, "T29");
        FAIL() << "no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), jet::err::TABLE_MISSING);
    }
    EXPECT_TRUE(db->table_names().empty());
}

TEST_F(TableCreation, CreatesOnlyTheMissingTables) {
    create_table_from_field_table(*db, "T0");
    create_table_from_field_table(*db, "NODE");
    const auto created = create_missing_tables(*db);
    EXPECT_EQ(created.size(), field_table().size() - 2);
    EXPECT_EQ(std::count(created.begin(), created.end(), "T0"), 0);
    EXPECT_EQ(created.front(), "T1");
    EXPECT_EQ(created.back(), "REACH");
    EXPECT_TRUE(create_missing_tables(*db).empty());
}

TEST(FieldTableProject, AwkwardFieldNamesStoreAndReadBack) {
    test::TempDir dir;
    auto db = test::make_test_project(dir.file("p.mdb"));
    db->insert("T16", {{"SYSTEM", "S1"}, {"DESIGNED BY", "O'Neil"}, {"CHECKED BY", "Ann"}});
    db->insert("T60", {{"SYSTEM", "S1"}, {"FROM", "A"}, {"TO", "B"}, {"TYPE", "DITCH"}, {"OFFSET", 2.5},
                       {"FLOW_COND", "CRITICAL"}});
    db->insert("T177", {{"SETUP_NAME", "x"}, {"TYPE", 0}, {"DEFAULT", -1}});
    db->insert("T85", {{"LOCATION", "Elm"}, {"FREQUENCY", "10"}, {"TIME", 5.0}, {"INTENSITY", 7.5}});
    db->update_where("T0", jet::Criteria(), {{"1", "one"}, {"SDS_TOPLEFTx", 1.5}});

    jet::Recordset t16(db, jet::Source::table("T16"));
    EXPECT_EQ(t16["DESIGNED BY"].as_string(), "O'Neil");
    jet::Recordset t60(db, jet::Source::table("T60").where("FROM", "a"));
    ASSERT_EQ(t60.record_count(), 1);
    EXPECT_EQ(t60["TO"].as_string(), "B");
    EXPECT_EQ(t60["TYPE"].as_string(), "DITCH");
    EXPECT_EQ(t60["FLOW_COND"].as_string(), "CRITICAL");
    jet::Recordset t0(db, jet::Source::table("T0"));
    EXPECT_EQ(t0["1"].as_string(), "one");
    EXPECT_EQ(db->count(jet::Source::table("T177").where("DEFAULT", -1)), 1);
}

TEST(FieldTableProject, NodesAndReachesTakeDuplicateNames) {
    test::TempDir dir;
    auto db = test::make_test_project(dir.file("p.mdb"));
    test::add_node(*db, "S1", "N1");
    test::add_node(*db, "S1", "N1");
    test::add_reach(*db, "S1", "N1", "OUT");
    test::add_reach(*db, "S1", "N1", "OUT");
    EXPECT_EQ(db->count(jet::Source::table("NODE").where("NAME", "N1")), 2);
    EXPECT_EQ(db->count(jet::Source::table("REACH").where("NODE1", "N1")), 2);
}

}  // namespace
}  // namespace pz
