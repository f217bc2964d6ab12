// Tables, names, criteria, row changes, transactions and compaction.
#include "jet_test_util.h"

using namespace jet;

namespace {

class Db : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::create(dir.file("p.mdb"));
        db->create_table({"NODE",
                          {{"SYSTEM", FieldType::Text, 8},
                           {"NAME", FieldType::Text, 8},
                           {"AREA", FieldType::Single, 0},
                           {"N", FieldType::Integer, 0}}});
    }
    std::vector<std::string> names(const Source& s) {
        std::vector<std::string> out;
        for (Recordset rs(db, s); !rs.eof(); rs.move_next()) out.push_back(rs["NAME"].to_string("<null>"));
        return out;
    }
    pz::test::TempDir dir;
    std::shared_ptr<Database> db;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Db, NamesWithBlanksSqlWordsAndDigitsWorkEverywhere) {
    const TableDef def{"GROUP BY",
                       {{"DESIGNED BY", FieldType::Text, 20},
                        {"FROM", FieldType::Text, 8},
                        {"TO", FieldType::Text, 8},
                        {"TYPE", FieldType::Integer, 0},
                        {"TIME", FieldType::Double, 0},
                        {"DEFAULT", FieldType::Text, 8},
                        {"GROUP", FieldType::Long, 0},
                        {"OFFSET", FieldType::Single, 0},
                        {"1", FieldType::Text, 8},
                        {"5", FieldType::Text, 8},
                        {"say \"hi\"", FieldType::Text, 8}}};
    db->create_table(def);
    db->create_index("group by", {"FROM", "TO"});
    db->add_field("GROUP BY", {"SELECT", FieldType::Long, 0});
    db->insert("GROUP BY", {{"DESIGNED BY", "O'Brien"}, {"FROM", "A"}, {"TO", "B"}, {"TYPE", 1}, {"TIME", 2.5},
                            {"DEFAULT", "d"}, {"GROUP", 3}, {"OFFSET", 1.5}, {"1", "one"}, {"5", "five"},
                            {"say \"hi\"", "q"}, {"SELECT", 9}});
    db->insert("GROUP BY", {{"FROM", "C"}, {"1", "uno"}});
    EXPECT_EQ(db->count(Source::table("GROUP BY").where("1", "ONE")), 1);
    EXPECT_EQ(db->update_where("GROUP BY", eq("FROM", "c") && is_null("TO"), {{"TO", "D"}, {"GROUP", 4}}), 1);
    Recordset rs(db, Source::table("group by").order_by({{"GROUP", true}}));
    EXPECT_EQ(rs["to"].as_string(), "D");
    ASSERT_TRUE(rs.find_first(eq("DESIGNED BY", "o'brien")));
    EXPECT_EQ(rs["say \"hi\""].as_string(), "q");
    EXPECT_EQ(rs["select"].as_long(), 9);
    rs.edit();
    rs.set("5", "FIVE");
    rs.update();
    EXPECT_EQ(db->count(Source::table("GROUP BY").where("5", "five").where("OFFSET", 1.5)), 1);
    EXPECT_EQ(db->delete_where("GROUP BY", eq("TIME", 2.5)), 1);
    EXPECT_EQ(db->count(Source::table("GROUP BY")), 1);
    EXPECT_EQ(db->table_names(), (Names{"NODE", "GROUP BY"}));
}

TEST_F(Db, UnknownTablesAndFieldsAreReportedByNumber) {
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->insert("T99", {{"NAME", "x"}}));
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->table_def("T99"));
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->count(Source::table("T99")));
    EXPECT_JET_ERROR(err::TABLE_MISSING, Recordset(db, Source::table("T99")));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->insert("NODE", {{"NAMEX", "x"}}));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->delete_where("NODE", eq("NAMEX", "x")));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->update_where("NODE", eq("NAME", "x"), {{"NAMEX", 1}}));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->count(Source::table("NODE").order_by({"NAMEX"})));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->create_index("NODE", {"NAMEX"}));
    try {
        db->table_def("T99");
    } catch (const JetError& e) {
        EXPECT_STREQ(e.what(), "The database engine cannot find the input table or query 'T99'. Make sure it exists "
                               "and that its name is spelled correctly.");
    }
    EXPECT_TRUE(db->has_table("node"));
    EXPECT_FALSE(db->has_table("NODE2"));
}

TEST_F(Db, ValuesWithApostrophesAndOddCharactersAreOrdinary) {
    const std::string odd[] = {"O'Hare", "a''b", "'; DROP", "x\"y", "50%_", "tab\tx", "\xC3\xA9t\xC3\xA9"};
    for (const auto& s : odd) db->insert("NODE", {{"NAME", s}});
    for (const auto& s : odd) {
        EXPECT_EQ(db->count(Source::table("NODE").where("NAME", s)), 1) << s;
        Recordset rs(db, Source::table("NODE"));
        ASSERT_TRUE(rs.find_first(eq("NAME", s))) << s;
        EXPECT_EQ(rs["NAME"].as_string(), s);
    }
    EXPECT_EQ(db->delete_where("NODE", eq("NAME", "O'Hare")), 1);
    EXPECT_EQ(db->count(Source::table("NODE")), 6);
    EXPECT_TRUE(db->has_table("NODE"));
}

TEST_F(Db, TextComparesAndSortsWithoutRegardToCase) {
    for (const char* n : {"b2", "A1", "a3", "B1", "c"}) db->insert("NODE", {{"NAME", n}});
    EXPECT_EQ(names(Source::table("NODE").order_by({"NAME"})), (Names{"A1", "a3", "B1", "b2", "c"}));
    EXPECT_EQ(db->count(Source::table("NODE").where("name", "B1")), 1);
    EXPECT_EQ(db->count(Source::table("NODE").where("NAME", "b1")), 1);
    EXPECT_EQ(db->count(Source::table("NODE").where(lt("NAME", "B"))), 2);
    EXPECT_EQ(db->count(Source::table("NODE").where(ge("NAME", "b"))), 3);
    Recordset rs(db, Source::table("NODE"));
    EXPECT_TRUE(rs.find_first(eq("NAME", "C")));
    EXPECT_TRUE(rs.find_first(gt("NAME", "B1") && lt("NAME", "C")));
    EXPECT_EQ(rs["NAME"].as_string(), "b2");
}

TEST_F(Db, UnsortedSourcesKeepInsertionOrderAndTiesBreakByIt) {
    db->insert("NODE", {{"NAME", "z"}, {"N", 2}});
    db->insert("NODE", {{"NAME", "a"}, {"N", 1}});
    db->insert("NODE", {{"NAME", "m"}, {"N", 2}});
    db->insert("NODE", {{"NAME", "b"}, {"N", 1}});
    db->delete_where("NODE", eq("NAME", "b"));
    db->insert("NODE", {{"NAME", "k"}, {"N", 1}});
    EXPECT_EQ(names(Source::table("NODE")), (Names{"z", "a", "m", "k"}));
    EXPECT_EQ(names(Source::table("NODE").order_by({"N"})), (Names{"a", "k", "z", "m"}));
    EXPECT_EQ(names(Source::table("NODE").order_by({{"N", true}})), (Names{"z", "m", "a", "k"}));
}

TEST_F(Db, NullEmptyAndZeroAreThreeValues) {
    db->insert("NODE", {{"NAME", "null"}});
    db->insert("NODE", {{"NAME", "empty"}, {"SYSTEM", ""}, {"N", 0}});
    db->insert("NODE", {{"NAME", "zero"}, {"SYSTEM", "0"}, {"N", 0}});
    EXPECT_EQ(names(Source::table("NODE").where(is_null("SYSTEM"))), (Names{"null"}));
    EXPECT_EQ(names(Source::table("NODE").where("SYSTEM", "")), (Names{"empty"}));
    EXPECT_EQ(names(Source::table("NODE").where("SYSTEM", 0)), (Names{"zero"}));   // 0 is compared as "0"
    EXPECT_EQ(names(Source::table("NODE").where("N", 0)), (Names{"empty", "zero"}));
    // A comparison with a Null field is false, and so is its negation (three-valued logic).
    EXPECT_EQ(names(Source::table("NODE").where(ne("SYSTEM", "x"))), (Names{"empty", "zero"}));
    EXPECT_EQ(names(Source::table("NODE").where(!eq("SYSTEM", ""))), (Names{"zero"}));
    EXPECT_EQ(names(Source::table("NODE").where(eq("SYSTEM", Value()))), (Names{}));
    EXPECT_EQ(names(Source::table("NODE").where(is_null("SYSTEM") || eq("N", 5))), (Names{"null"}));
    EXPECT_EQ(names(Source::table("NODE").where(not_null("N"))), (Names{"empty", "zero"}));
}

TEST_F(Db, InMemoryFindsAgreeWithSqlConditions) {
    for (int i = 0; i < 12; ++i)
        db->insert("NODE", {{"NAME", "n" + std::to_string(i)},
                            {"SYSTEM", i % 3 == 0 ? Value() : Value(i % 2 ? "A" : "b")},
                            {"N", i % 4 == 0 ? Value() : Value(i)},
                            {"AREA", i * 0.1}});
    const Criteria cases[] = {
        eq("SYSTEM", "a"),
        ne("SYSTEM", "A"),
        !(eq("SYSTEM", "A") && gt("N", 3)),
        eq("SYSTEM", "B") || lt("N", 4),
        !(is_null("N") || eq("N", 7)),
        le("AREA", 0.3) && ge("AREA", 0.1),   // criterion rounded like the Single field
        eq("AREA", 0.7),
        eq("N", "5"),                          // numeric text compares as a number
        Criteria::any_of({}),
        Criteria(),
    };
    for (const auto& c : cases) {
        Names sql = names(Source::table("NODE").where(c));
        Names mem;
        Recordset rs(db, Source::table("NODE"));
        for (bool ok = rs.find_first(c); ok; ok = rs.find_next(c)) mem.push_back(rs["NAME"].as_string());
        EXPECT_EQ(sql, mem);
    }
    EXPECT_EQ(names(Source::table("NODE").where(eq("AREA", 0.7))), (Names{"n7"}));
    EXPECT_JET_ERROR(err::CRITERIA_TYPE_MISMATCH, db->count(Source::table("NODE").where("N", "five")));
}

TEST_F(Db, InsertUpdateDeleteReportWhatTheyChanged) {
    const auto a = db->insert("NODE", {{"SYSTEM", "S"}, {"NAME", "a"}});
    const auto b = db->insert("NODE", {{"SYSTEM", "S"}, {"NAME", "b"}, {"NAME", "c"}});   // the later name wins
    EXPECT_LT(a, b);
    EXPECT_EQ(names(Source::table("NODE")), (Names{"a", "c"}));
    EXPECT_EQ(db->update_where("NODE", eq("SYSTEM", "s"), {{"N", 7}}), 2);
    EXPECT_EQ(db->update_where("NODE", eq("SYSTEM", "none"), {{"N", 8}}), 0);
    EXPECT_JET_ERROR(err::OVERFLOW_, db->update_where("NODE", Criteria(), {{"N", 70000}}));
    EXPECT_EQ(db->count(Source::table("NODE").where("N", 7)), 2);
    EXPECT_EQ(db->delete_where("NODE", eq("NAME", "A")), 1);
    EXPECT_EQ(db->delete_where("NODE", Criteria()), 1);
    EXPECT_EQ(db->count(Source::table("NODE")), 0);
}

TEST_F(Db, DeletingEveryRowEmptiesTheTableAndCountsTheRows) {
    for (int i = 0; i < 300; ++i) db->insert("NODE", {{"SYSTEM", "S"}, {"NAME", "n" + std::to_string(i)}, {"N", i}});
    Recordset rs(db, Source::table("NODE"));
    const auto before = db->change_counter("NODE");
    {
        Transaction t(*db);
        EXPECT_EQ(db->delete_where("NODE", Criteria()), 300);
        EXPECT_EQ(db->count(Source::table("NODE")), 0);
    }   // rolled back: every row is back
    EXPECT_EQ(db->count(Source::table("NODE")), 300);
    EXPECT_EQ(db->delete_where("NODE", Criteria()), 300);
    EXPECT_GT(db->change_counter("NODE"), before);
    rs.requery();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db->insert("NODE", {{"NAME", "again"}}), 1);   // row ids start again, as after deleting each row
    EXPECT_EQ(db->delete_where("NODE", Criteria()), 1);
    EXPECT_EQ(db->delete_where("NODE", Criteria()), 0);
}

TEST_F(Db, AddedFieldsAreNullInExistingRows) {
    db->insert("NODE", {{"NAME", "a"}});
    db->add_field("NODE", {"RIM_ELEV", FieldType::Double, 0});
    db->add_field("NODE", {"LABEL", FieldType::Text, 4});
    Recordset rs(db, Source::table("NODE"));
    EXPECT_TRUE(rs["RIM_ELEV"].is_null());
    EXPECT_TRUE(rs["LABEL"].is_null());
    EXPECT_JET_ERROR(err::FIELD_TOO_SMALL, db->insert("NODE", {{"LABEL", "toolong"}}));
    EXPECT_EQ(db->field_def("NODE", "label")->size, 4);
}

TEST_F(Db, FailedTransactionLeavesTheFileIdentical) {
    db->create_table({"T16", {{"SYSTEM", FieldType::Text, 8}, {"OUT_NODE", FieldType::Text, 8}}});
    for (int i = 0; i < 5; ++i) db->insert("NODE", {{"SYSTEM", "S"}, {"NAME", "n" + std::to_string(i)}, {"N", i}});
    db->insert("T16", {{"SYSTEM", "S"}, {"OUT_NODE", "n4"}});
    const std::string before = jet_test::dump(*db);
    try {
        Transaction tx(*db);
        db->update_where("NODE", Criteria(), {{"SYSTEM", "R"}});
        db->delete_where("T16", Criteria());
        db->create_table({"T60", {{"X", FieldType::Long, 0}}});
        db->add_field("NODE", {"EXTRA", FieldType::Long, 0});
        Recordset rs(db, Source::table("NODE"));
        rs.edit();
        rs.set("NAME", "changed");
        rs.update();
        db->insert("NODE", {{"NAME", "far too long"}});   // fails: the transaction does not commit
        tx.commit();
        FAIL() << "the insert should have failed";
    } catch (const JetError& e) {
        EXPECT_EQ(e.number(), err::FIELD_TOO_SMALL);
    }
    EXPECT_FALSE(db->in_transaction());
    EXPECT_FALSE(db->has_table("T60"));
    EXPECT_FALSE(db->field_def("NODE", "EXTRA").has_value());
    EXPECT_EQ(jet_test::dump(*db), before);
    // And through another connection to the file.
    auto other = Database::open(db->path(), true);
    EXPECT_EQ(jet_test::dump(*other), before);
}

TEST_F(Db, TransactionsNest) {
    Transaction outer(*db);
    db->insert("NODE", {{"NAME", "outer"}});
    {
        Transaction inner(*db);
        EXPECT_EQ(db->transaction_depth(), 2);
        db->insert("NODE", {{"NAME", "lost"}});
    }   // rolled back: only the inner work is undone
    EXPECT_EQ(db->transaction_depth(), 1);
    {
        Transaction inner(*db);
        db->insert("NODE", {{"NAME", "kept"}});
        inner.commit();
    }
    EXPECT_TRUE(db->in_transaction());
    outer.commit();
    EXPECT_FALSE(db->in_transaction());
    EXPECT_EQ(names(Source::table("NODE")), (Names{"outer", "kept"}));
    EXPECT_JET_ERROR(err::NO_TRANSACTION, db->commit());
    EXPECT_JET_ERROR(err::NO_TRANSACTION, db->rollback());
    EXPECT_JET_ERROR(err::NO_TRANSACTION, outer.commit());
}

TEST_F(Db, TransactionDestructorNeverThrowsWhenTheTransactionIsAlreadyGone) {
    {
        Transaction tx(*db);
        db->insert("NODE", {{"NAME", "x"}});
        db->rollback();   // someone ended it by hand
    }                     // the destructor has nothing to do and does not throw
    EXPECT_FALSE(db->in_transaction());
    EXPECT_EQ(db->count(Source::table("NODE")), 0);
}

TEST_F(Db, RecordsetsSeeARollback) {
    db->insert("NODE", {{"NAME", "a"}});
    Recordset rs(db, Source::table("NODE"));
    ASSERT_TRUE(rs.find_first(eq("NAME", "a")));
    {
        Transaction tx(*db);
        db->update_where("NODE", Criteria(), {{"NAME", "b"}});
        Recordset inside(db, Source::table("NODE"));
        EXPECT_TRUE(inside.find_first(eq("NAME", "b")));
        EXPECT_TRUE(rs.find_first(eq("NAME", "b")));
    }
    EXPECT_TRUE(rs.find_first(eq("NAME", "a")));
    EXPECT_EQ(rs["NAME"].as_string(), "a");
}

TEST_F(Db, CompactionWritesACopyWithTheSameContent) {
    {
        Transaction tx(*db);
        for (int i = 0; i < 100; ++i) db->insert("NODE", {{"NAME", "n" + std::to_string(i)}, {"N", i}});
        tx.commit();
    }
    db->delete_where("NODE", lt("N", 90));
    db->create_index("NODE", {"SYSTEM", "NAME"});
    const std::string target = dir.file("compact it.mdb");
    db->compact_to(target);
    auto copy = Database::open(target);
    EXPECT_EQ(jet_test::dump(*copy), jet_test::dump(*db));
    EXPECT_EQ(copy->table_def("NODE").fields.size(), 4u);
    EXPECT_JET_ERROR(err::DATABASE_EXISTS, db->compact_to(target));
    Transaction tx(*db);
    EXPECT_JET_ERROR(err::GENERAL, db->compact_to(dir.file("other.mdb")));
}

TEST_F(Db, AReadOnlyProjectRefusesChanges) {
    db->insert("NODE", {{"NAME", "a"}});
    auto ro = Database::open(db->path(), true);
    EXPECT_JET_ERROR(err::READ_ONLY, ro->insert("NODE", {{"NAME", "b"}}));
    EXPECT_JET_ERROR(err::READ_ONLY, ro->create_table({"X", {{"A", FieldType::Long, 0}}}));
    Recordset rs(ro, Source::table("NODE"));
    EXPECT_EQ(rs["NAME"].as_string(), "a");
    EXPECT_JET_ERROR(err::READ_ONLY, rs.edit());
    EXPECT_JET_ERROR(err::READ_ONLY, rs.delete_current());
}

TEST_F(Db, RepeatedInsertsOfOneFieldListStoreEachRowsOwnValuesAfterSchemaChanges) {
    for (int i = 0; i < 3; ++i) db->insert("NODE", {{"NAME", "a" + std::to_string(i)}, {"N", i}, {"name", "b" + std::to_string(i)}});
    EXPECT_EQ(names(Source::table("NODE")), (Names{"b0", "b1", "b2"}));   // a later name replaces an earlier one
    EXPECT_JET_ERROR(err::OVERFLOW_, db->insert("NODE", {{"NAME", "c"}, {"N", 40000}, {"name", "d"}}));
    db->add_field("NODE", {"RIM", FieldType::Double, 0});
    db->insert("NODE", {{"NAME", "e"}, {"N", 7}, {"name", "f"}});
    db->insert("NODE", {{"NAME", "g"}, {"RIM", 1.5}});
    Recordset rs(db, Source::table("NODE").where("NAME", "g"));
    EXPECT_EQ(rs["RIM"].as_double(), 1.5);
    EXPECT_EQ(names(Source::table("NODE")), (Names{"b0", "b1", "b2", "f", "g"}));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->insert("NODE", {{"NAME", "h"}, {"NOPE", 1}}));
}
