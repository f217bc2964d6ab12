// Field types: what each stores, what it refuses, and how the file describes its columns.
#include "jet_test_util.h"

#include "platform/jet/field_types.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>

using namespace jet;
using jet_test::kAllTypes;

namespace {

class Fields : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::create(dir.file("f.mdb"));
        db->create_table(kAllTypes);
    }
    Value stored(const std::string& field, const Value& v) {
        const auto id = db->insert("F", {{field, v}});
        Recordset rs(db, Source::table("F"));
        rs.set_bookmark(id);
        return rs[field];
    }
    pz::test::TempDir dir;
    std::shared_ptr<Database> db;
};

struct StoreCase {
    const char* field;
    Value in;
    Value out;   // expected value read back (kind and content)
};

struct RefuseCase {
    const char* field;
    Value in;
    int error;
};

}  // namespace

TEST_F(Fields, EachTypeStoresItsKindOfValue) {
    const float tenth = 0.1f;
    const StoreCase cases[] = {
        {"T", Value("abcde"), Value("abcde")},          // exactly the size
        {"T", Value(""), Value("")},                    // empty text is not Null
        {"T", Value("héllo"), Value("héllo")},          // size counts characters, not bytes
        {"T", Value(12), Value("12")},                  // numbers into text become their text
        {"T", Value(0.5f), Value("0.5")},
        {"M", Value(std::string(1000, 'x')), Value(std::string(1000, 'x'))},
        {"M", Value("007"), Value("007")},              // text stays text (no numeric affinity)
        {"I", Value(-32768), Value(-32768)},
        {"I", Value(32767), Value(32767)},
        {"I", Value(2.5), Value(2)},                    // half to even
        {"I", Value(3.5), Value(4)},
        {"I", Value(" 42 "), Value(42)},                // numeric text converts
        {"L", Value(2147483647LL), Value(2147483647LL)},
        {"L", Value(-2147483648LL), Value(-2147483648LL)},
        {"L", Value("-7.5"), Value(-8)},
        {"S", Value(0.1), Value(tenth)},                // rounded to float when stored
        {"S", Value(3), Value(3.0f)},
        {"S", Value("2.5"), Value(2.5f)},
        {"D", Value(0.1), Value(0.1)},
        {"D", Value(7), Value(7.0)},                    // a whole Double reads back as a real
        {"D", Value("1E-3"), Value(0.001)},
        {"B", Value(true), Value(true)},
        {"B", Value(1), Value(true)},                   // any non-zero is stored -1
        {"B", Value(0.25), Value(true)},
        {"B", Value(0), Value(false)},
        {"B", Value("Yes"), Value(true)},
        {"B", Value("false"), Value(false)},
        {"W", Value(45000.25), Value::date(45000.25)},
        {"W", Value("2023-03-15 06:00"), Value::date(45000.25)},
        {"W", Value("3/15/2023"), Value::date(45000.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + (c.in.is_text() ? "'" + c.in.as_string() + "'" : c.in.as_string()));
        const Value got = stored(c.field, c.in);
        EXPECT_EQ(got, c.out) << got.to_string("<null>");
        EXPECT_EQ(got.as_string(), c.out.as_string());
    }
}

TEST_F(Fields, ValuesThatDoNotFitAreRefused) {
    const RefuseCase cases[] = {
        {"T", Value("abcdef"), err::FIELD_TOO_SMALL},
        {"T", Value(123456), err::FIELD_TOO_SMALL},
        {"I", Value(32768), err::OVERFLOW_},
        {"I", Value(-32769), err::OVERFLOW_},
        {"I", Value(32767.5), err::OVERFLOW_},
        {"L", Value(2147483648LL), err::OVERFLOW_},
        {"S", Value(1e39), err::OVERFLOW_},
        {"D", Value(std::nan("")), err::OVERFLOW_},
        {"D", Value(HUGE_VAL), err::OVERFLOW_},
        {"I", Value("abc"), err::DATA_TYPE_CONVERSION},
        {"I", Value(""), err::DATA_TYPE_CONVERSION},
        {"L", Value("12ft"), err::DATA_TYPE_CONVERSION},
        {"S", Value("x"), err::DATA_TYPE_CONVERSION},
        {"D", Value("1,5"), err::DATA_TYPE_CONVERSION},
        {"B", Value("maybe"), err::DATA_TYPE_CONVERSION},
        {"W", Value("2023-02-30"), err::DATA_TYPE_CONVERSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_JET_ERROR(c.error, db->insert("F", {{c.field, c.in}}));
        // The same through a recordset edit, and nothing was stored.
        Recordset rs(db, Source::table("F"));
        rs.add_new();
        EXPECT_JET_ERROR(c.error, rs.set(c.field, c.in));
        rs.cancel_update();
    }
    EXPECT_EQ(db->count(Source::table("F")), 0);
}

// The inserts bind a value the field stores as it is without converting it: that must be exactly
// the value the conversion would give.
TEST(StoredAsIs, OnlyValuesTheConversionGivesBackUnchanged) {
    const Value values[] = {Value(),       Value("abcde"),  Value("abcdef"),   Value(""),         Value("h\xC3\xA9llo"),
                            Value(std::string("a\0b", 3)), Value("\xff"),     Value("12"),       Value(0),
                            Value(-32768), Value(-32769),   Value(32767),      Value(32768),      Value(2147483647LL),
                            Value(2147483648LL),            Value(-2147483648LL), Value(-2147483649LL),
                            Value(true),   Value(0.5f),     Value(0.1),        Value(1e-300),     Value(1e39),
                            Value(HUGE_VAL), Value(std::nan("")), Value(2.5),  Value::date(45000.25)};
    int as_is = 0;
    for (const FieldDef& f : kAllTypes.fields) {
        for (const Value& v : values) {
            SCOPED_TRACE(f.name + " <- " + v.to_string("<null>"));
            if (!detail::stored_as_is(f, v)) continue;
            ++as_is;
            EXPECT_EQ(detail::stored_value(f, v, "F." + f.name), v);
        }
    }
    EXPECT_EQ(detail::stored_as_is(kAllTypes.fields[0], Value("abcdef")), false);   // one too many for Text(5)
    EXPECT_EQ(detail::stored_as_is(kAllTypes.fields[4], Value(0.1)), false);       // not a float yet
    EXPECT_EQ(detail::stored_as_is(kAllTypes.fields[4], Value(0.5f)), true);
    EXPECT_EQ(detail::stored_as_is(kAllTypes.fields[2], Value(32768)), false);
    EXPECT_GE(as_is, 20);
}

TEST_F(Fields, NullStaysNullInEveryType) {
    const auto id = db->insert("F", {{"T", Value()}, {"I", Value()}, {"B", Value()}});
    Recordset rs(db, Source::table("F"));
    rs.set_bookmark(id);
    for (const auto& f : kAllTypes.fields) EXPECT_TRUE(rs[f.name].is_null()) << f.name;
}

TEST_F(Fields, DefinitionsReadBackFromTheFile) {
    const TableDef back = db->table_def("f");
    ASSERT_EQ(back.name, "F");
    ASSERT_EQ(back.fields.size(), kAllTypes.fields.size());
    for (std::size_t i = 0; i < back.fields.size(); ++i) {
        EXPECT_EQ(back.fields[i].name, kAllTypes.fields[i].name);
        EXPECT_EQ(back.fields[i].type, kAllTypes.fields[i].type) << back.fields[i].name;
        if (back.fields[i].type == FieldType::Text) {
            EXPECT_EQ(back.fields[i].size, 5);
        }
    }
    // Also after reopening, through a fresh connection.
    db.reset();
    auto again = Database::open(dir.file("f.mdb"));
    EXPECT_EQ(again->field_def("F", "w")->type, FieldType::DateTime);
    EXPECT_FALSE(again->field_def("F", "nope").has_value());
}

TEST_F(Fields, TheFileDescribesItselfWithSensibleAffinity) {
    db->insert("F", {{"T", "12"}, {"M", "34"}, {"I", 5}, {"L", 6}, {"S", 2.0}, {"D", 3.0}, {"B", true}, {"W", 45000.5}});
    db.reset();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.file("f.mdb").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    struct Col { const char* name; const char* declared; const char* storage; };
    const Col cols[] = {{"T", "TEXT(5)", "text"},  {"M", "LONGTEXT", "text"}, {"I", "INTEGER16", "integer"},
                        {"L", "LONG", "integer"},  {"S", "FLOAT4", "real"},   {"D", "DOUBLE", "real"},
                        {"B", "YESNO", "integer"}, {"W", "DATETIME", "real"}};
    for (const auto& c : cols) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT type FROM pragma_table_info('F') WHERE name = ?", -1, &s, nullptr), SQLITE_OK);
        sqlite3_bind_text(s, 1, c.name, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), c.declared);
        sqlite3_finalize(s);
        const std::string q = std::string("SELECT typeof(\"") + c.name + "\") FROM F";
        ASSERT_EQ(sqlite3_prepare_v2(raw, q.c_str(), -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), c.storage) << c.name;
        sqlite3_finalize(s);
    }
    // Yes/No is -1 in the file.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "SELECT B FROM F", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), -1);
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

TEST(DeclaredType, NamesForEveryType) {
    EXPECT_EQ(declared_type(FieldType::Text, 8), "TEXT(8)");
    EXPECT_EQ(declared_type(FieldType::Memo, 0), "LONGTEXT");
    EXPECT_EQ(declared_type(FieldType::Integer, 0), "INTEGER16");
    EXPECT_EQ(declared_type(FieldType::Long, 0), "LONG");
    EXPECT_EQ(declared_type(FieldType::Single, 0), "FLOAT4");
    EXPECT_EQ(declared_type(FieldType::Double, 0), "DOUBLE");
    EXPECT_EQ(declared_type(FieldType::YesNo, 0), "YESNO");
    EXPECT_EQ(declared_type(FieldType::DateTime, 0), "DATETIME");
}

TEST_F(Fields, BadDefinitionsAreRefused) {
    EXPECT_JET_ERROR(err::TABLE_EXISTS, db->create_table({"F", {{"X", FieldType::Long, 0}}}));
    EXPECT_JET_ERROR(err::TABLE_EXISTS, db->create_table({"f", {{"X", FieldType::Long, 0}}}));
    EXPECT_JET_ERROR(err::FIELD_EXISTS, db->create_table({"G", {{"X", FieldType::Long, 0}, {"x", FieldType::Text, 4}}}));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, db->create_table({"G", {{"X", FieldType::Text, 0}}}));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, db->create_table({"G", {{"X", FieldType::Text, 256}}}));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, db->create_table({"G", {}}));
    EXPECT_JET_ERROR(err::INVALID_NAME, db->create_table({"A.B", {{"X", FieldType::Long, 0}}}));
    EXPECT_JET_ERROR(err::INVALID_NAME, db->create_table({"G", {{"[X]", FieldType::Long, 0}}}));
    EXPECT_JET_ERROR(err::FIELD_EXISTS, db->add_field("F", {"t", FieldType::Long, 0}));
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->add_field("NOPE", {"X", FieldType::Long, 0}));
    EXPECT_FALSE(db->has_table("G"));
}
