// Prepared inserts (Database::inserter): every row stored exactly as Database::insert stores the
// same names and values, the same refusals, and the connection's life, schema and transactions.
#include "jet_test_util.h"

#include <sqlite3.h>

#include <cmath>
#include <span>

using namespace jet;
using jet_test::kAllTypes;

namespace {

const std::vector<std::string> kNames{"T", "M", "I", "L", "S", "D", "B", "W"};

class Inserts : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::create(dir.file("i.mdb"));
        db->create_table(kAllTypes);
    }
    // The row with this id, every field as read back.
    std::vector<Value> row(std::int64_t id) {
        Recordset rs(db, Source::table("F"));
        rs.set_bookmark(id);
        std::vector<Value> out;
        for (const auto& n : kNames) out.push_back(rs[n]);
        return out;
    }
    // How SQLite holds each field of the row: its storage class and its text, so that a value
    // bound as a real and one bound as text are told apart even where they read back alike.
    std::string raw(std::int64_t id) {
        std::string out;
        sqlite3_stmt* s = nullptr;
        sqlite3* handle = nullptr;
        EXPECT_EQ(sqlite3_open_v2(db->path().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_prepare_v2(handle,
                                     "SELECT typeof(T), quote(T), typeof(M), quote(M), typeof(I), quote(I), typeof(L), "
                                     "quote(L), typeof(S), quote(S), typeof(D), quote(D), typeof(B), quote(B), "
                                     "typeof(W), quote(W) FROM F WHERE rowid = ?",
                                     -1, &s, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < 16; ++i) out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))) + "|";
        sqlite3_finalize(s);
        sqlite3_close_v2(handle);
        return out;
    }
    pz::test::TempDir dir;
    std::shared_ptr<Database> db;
};

std::string shown(const Value& v) { return v.is_text() ? "'" + v.as_string() + "'" : v.to_string("<null>"); }

}  // namespace

TEST_F(Inserts, EveryValueIsStoredAsInsertStoresIt) {
    const Value cases[] = {
        Value(),                          // Null in every type
        Value("abcde"),                   // text that fits the Text field; a number field converts or refuses it
        Value(""),
        Value("héllo"),                   // five characters, six bytes
        Value(std::string("a\0b", 3)),    // NUL is made U+FFFD where stored
        Value("\xff" "ab"),               // a byte that begins no character: U+FFFD
        Value("007"),
        Value(" 42 "),
        Value("-7.5"),
        Value("2.5"),
        Value("1E-3"),
        Value("Yes"),
        Value("false"),
        Value("2023-03-15 06:00"),
        Value(0),
        Value(12),
        Value(-32768),
        Value(32767),
        Value(2147483647LL),
        Value(true),
        Value(false),
        Value(2.5),
        Value(3.5),
        Value(-0.5),
        Value(0.1),                       // not a float: rounded for Single
        Value(0.5f),                      // a float already
        Value(1e-300),                    // a float of it is 0
        Value(45000.25),
        Value::date(45000.25),
    };
    for (const Value& v : cases) {
        for (const std::string& field : kNames) {
            SCOPED_TRACE(field + " <- " + shown(v));
            std::int64_t by_insert = 0;
            int insert_error = 0;
            try {
                by_insert = db->insert("F", {{field, v}});
            } catch (const JetError& e) {
                insert_error = e.number();
            }
            Inserter one = db->inserter("F", {field});
            const Value values[] = {v};
            if (insert_error) {
                EXPECT_JET_ERROR(insert_error, one.insert(values));
                continue;
            }
            const std::int64_t by_inserter = one.insert(values);
            EXPECT_EQ(by_inserter, by_insert + 1);
            EXPECT_EQ(row(by_inserter), row(by_insert));
            EXPECT_EQ(raw(by_inserter), raw(by_insert));
        }
    }
}

TEST_F(Inserts, AWholeRowIsStoredAsInsertStoresIt) {
    const std::vector<Value> values{Value("héllo"), Value(std::string(1000, 'x')), Value(2.5), Value("-7.5"),
                                    Value(0.1),     Value(7),                     Value(0.25), Value("3/15/2023")};
    std::vector<std::pair<std::string, Value>> pairs;
    for (std::size_t i = 0; i < kNames.size(); ++i) pairs.emplace_back(kNames[i], values[i]);
    const auto by_insert = db->insert("F", pairs);
    Inserter all = db->inserter("f", {"t", "m", "i", "l", "s", "d", "b", "w"});   // names in any case
    const auto by_inserter = all.insert(values);
    EXPECT_EQ(row(by_inserter), row(by_insert));
    EXPECT_EQ(raw(by_inserter), raw(by_insert));
    EXPECT_EQ(shown(row(by_inserter)[4]), "0.1");   // Single: the float of 0.1, printed in 7 digits
    EXPECT_EQ(row(by_inserter)[2], Value(2));       // half to even
}

TEST_F(Inserts, RefusalsHaveInsertsNumbersAndTextsAndStoreNothing) {
    struct Case {
        const char* field;
        Value in;
        int error;
    };
    const Case cases[] = {
        {"T", Value("abcdef"), err::FIELD_TOO_SMALL},     // one character too many
        {"T", Value("héllos"), err::FIELD_TOO_SMALL},     // six characters in seven bytes
        {"T", Value(123456), err::FIELD_TOO_SMALL},
        {"I", Value(32768), err::OVERFLOW_},
        {"I", Value(-32769), err::OVERFLOW_},
        {"I", Value(32767.5), err::OVERFLOW_},
        {"L", Value(2147483648LL), err::OVERFLOW_},
        {"L", Value(-2147483649LL), err::OVERFLOW_},
        {"S", Value(1e39), err::OVERFLOW_},
        {"S", Value(HUGE_VAL), err::OVERFLOW_},
        {"S", Value(std::nan("")), err::OVERFLOW_},
        {"D", Value(std::nan("")), err::OVERFLOW_},
        {"D", Value(-HUGE_VAL), err::OVERFLOW_},
        {"I", Value("abc"), err::DATA_TYPE_CONVERSION},
        {"L", Value("12ft"), err::DATA_TYPE_CONVERSION},
        {"S", Value("x"), err::DATA_TYPE_CONVERSION},
        {"B", Value("maybe"), err::DATA_TYPE_CONVERSION},
        {"W", Value("2023-02-30"), err::DATA_TYPE_CONVERSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + shown(c.in));
        std::string insert_text;
        try {
            db->insert("F", {{c.field, c.in}});
            ADD_FAILURE() << "insert stored it";
        } catch (const JetError& e) {
            EXPECT_EQ(e.number(), c.error);
            insert_text = e.what();
        }
        Inserter one = db->inserter("F", {c.field});
        const Value values[] = {c.in};
        try {
            one.insert(values);
            ADD_FAILURE() << "the inserter stored it";
        } catch (const JetError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.what(), insert_text);
        }
    }
    EXPECT_EQ(db->count(Source::table("F")), 0);
}

TEST_F(Inserts, TheFirstBadValueInNameOrderIsReportedAndALaterNameReplacesAnEarlierOne) {
    Inserter twice = db->inserter("F", {"I", "T", "i"});
    const Value bad_first[] = {Value(40000), Value("toolong"), Value(1)};
    EXPECT_JET_ERROR(err::OVERFLOW_, twice.insert(bad_first));   // the replaced value is still checked
    EXPECT_JET_ERROR(err::OVERFLOW_, db->insert("F", {{"I", 40000}, {"T", "toolong"}, {"i", 1}}));
    const Value bad_second[] = {Value(1), Value("toolong"), Value(40000)};
    EXPECT_JET_ERROR(err::FIELD_TOO_SMALL, twice.insert(bad_second));
    const Value good[] = {Value(1), Value("ab"), Value(2)};
    const auto id = twice.insert(good);
    EXPECT_EQ(row(id)[2], Value(2));
    EXPECT_EQ(db->count(Source::table("F")), 1);
}

TEST_F(Inserts, EachRowKeepsItsOwnTextWhenTheValuesAreReused) {
    Inserter texts = db->inserter("F", {"T", "M", "L"});
    std::vector<Value> values{Value("ab"), Value("first memo"), Value(1)};
    const auto a = texts.insert(values);
    values[0] = Value(12);   // converted to text where it is stored
    values[1] = Value(std::string(300, 'y'));
    values[2] = Value("2");
    const auto b = texts.insert(values);
    values[0] = Value("cd");
    values[1] = Value();
    const auto c = texts.insert(values);
    EXPECT_EQ(row(a)[0], Value("ab"));
    EXPECT_EQ(row(a)[1], Value("first memo"));
    EXPECT_EQ(row(b)[0], Value("12"));
    EXPECT_EQ(row(b)[1], Value(std::string(300, 'y')));
    EXPECT_EQ(row(b)[3], Value(2));
    EXPECT_EQ(row(c)[0], Value("cd"));
    EXPECT_TRUE(row(c)[1].is_null());
    // Values that repeat from row to row stay bound, the buffer they came from changed or gone;
    // an insert of other values between is seen.
    std::vector<std::int64_t> ids;
    for (const char* text : {"sa", "sa", "ot", "sa"}) {
        std::vector<Value> row_values{Value(std::string(text)), Value(std::string(40, text[0])), Value(7)};
        ids.push_back(texts.insert(row_values));
        if (ids.size() == 2) db->insert("F", {{"T", "bw"}, {"M", "x"}, {"L", 8}});
    }
    const std::vector<std::string> stored = {"sa", "sa", "ot", "sa"};
    for (std::size_t k = 0; k < ids.size(); ++k) {
        EXPECT_EQ(row(ids[k])[0], Value(stored[k])) << k;
        EXPECT_EQ(row(ids[k])[1], Value(std::string(40, stored[k][0]))) << k;
        EXPECT_EQ(row(ids[k])[3], Value(7)) << k;
    }
}

TEST_F(Inserts, WrongTablesFieldsAndCountsAreRefused) {
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->inserter("T99", {"NAME"}));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->inserter("F", {"T", "NOPE"}));
    Inserter two = db->inserter("F", {"T", "I"});
    EXPECT_EQ(two.fields(), (std::vector<std::string>{"T", "I"}));
    const Value one[] = {Value("a")};
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, two.insert(one));
    const Value three[] = {Value("a"), Value(1), Value(2)};
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, two.insert(three));
    EXPECT_EQ(db->count(Source::table("F")), 0);
    Inserter none = db->inserter("F", {});   // a row of defaults, as insert without values makes it
    EXPECT_EQ(none.insert({}), 1);
    EXPECT_EQ(db->count(Source::table("F").where(is_null("T"))), 1);
}

TEST_F(Inserts, AReadOnlyOrClosedDatabaseRefusesRows) {
    db->insert("F", {{"T", "a"}});
    auto ro = Database::open(db->path(), true);
    EXPECT_JET_ERROR(err::READ_ONLY, ro->inserter("F", {"T"}));

    Inserter later = db->inserter("F", {"T"});
    db.reset();   // the inserter does not keep the database open
    const Value values[] = {Value("b")};
    try {
        later.insert(values);
        ADD_FAILURE() << "a closed database took a row";
    } catch (const JetError& e) {
        EXPECT_EQ(e.number(), err::OBJECT_INVALID);
        EXPECT_STREQ(e.what(), "Object invalid or no longer set.");
    }
    auto reopened = Database::open(ro->path());
    EXPECT_EQ(reopened->count(Source::table("F")), 1);
}

TEST_F(Inserts, RowsCountAsChangesAndFollowSchemaChangesAndTransactions) {
    Inserter names = db->inserter("F", {"T", "L"});
    Recordset rs(db, Source::table("F"));
    const auto before = db->change_counter("F");
    const Value a[] = {Value("a"), Value(1)};
    names.insert(a);
    EXPECT_GT(db->change_counter("F"), before);
    rs.requery();
    EXPECT_EQ(rs.record_count(), 1);

    db->add_field("F", {"RIM", FieldType::Double, 0});   // the plan is made again
    const Value b[] = {Value("b"), Value(2)};
    const auto id = names.insert(b);
    Recordset added(db, Source::table("F").where("T", "b"));
    EXPECT_TRUE(added["RIM"].is_null());
    EXPECT_EQ(added.bookmark(), id);

    {
        Transaction t(*db);
        names.insert(a);
        db->create_table({"X", {{"A", FieldType::Long, 0}}});
        Inserter x = db->inserter("X", {"A"});
        const Value one[] = {Value(1)};
        x.insert(one);
        db->rollback();   // the rows and the table are gone
        EXPECT_JET_ERROR(err::TABLE_MISSING, x.insert(one));
    }
    EXPECT_EQ(db->count(Source::table("F")), 2);
    const Value c[] = {Value("c"), Value(3)};
    names.insert(c);
    EXPECT_EQ(db->count(Source::table("F")), 3);
}

TEST_F(Inserts, FieldValuesAreReadAsARecordsetReadsThem) {
    db->insert("F", {{"T", "a"}, {"L", 1}, {"S", 0.1}});
    db->insert("F", {{"L", 2}});
    db->insert("F", {{"T", "b"}, {"L", 1}, {"S", 2.5}});
    const auto texts = db->field_values(Source::table("F").where("L", 1), "t");
    EXPECT_EQ(texts, (std::vector<Value>{Value("a"), Value("b")}));
    const auto singles = db->field_values(Source::table("F"), "S");
    ASSERT_EQ(singles.size(), 3u);
    Recordset rs(db, Source::table("F"));
    EXPECT_EQ(singles[0], rs["S"]);
    EXPECT_TRUE(singles[0].is_single());
    EXPECT_TRUE(singles[1].is_null());
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->field_values(Source::table("F"), "NOPE"));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, db->field_values(Source::table("F").where("NOPE", 1), "T"));
    EXPECT_JET_ERROR(err::TABLE_MISSING, db->field_values(Source::table("T99"), "T"));
}

// Floats given to a row writer are bound at once where their field stores them as they are
// (Single, Double); every other field and value, and a field given twice, goes the way of insert.
// Each row is stored as insert stores the same values, as SQLite holds them.
TEST_F(Inserts, ARowWriterStoresFloatsAsInsertDoes) {
    const float inf = INFINITY;
    const std::vector<std::vector<float>> rows = {
        {2.5f, 0.1f, 3.0f, -7.25f, 1e30f, 0.0f},   // T (text), S, I and L (whole numbers), D, M (memo), S again
        {-0.0f, 1.0f / 3.0f, -2.0f, 0.1f, 3.4e38f, 1.0f},
    };
    RowWriter writer(*db, "F");
    RowWriter twice(*db, "F");
    for (std::size_t pass = 0; pass < 3; ++pass) {   // the first row makes the plan; later ones bind at once
        for (const auto& r : rows) {
            writer("T", r[0]);
            writer("S", r[1]);
            writer("I", r[2]);
            writer("L", r[2]);
            writer("D", r[3]);
            writer("M", r[4]);
            const auto id = writer.insert();
            const auto same =
                db->insert("F", {{"T", r[0]}, {"S", r[1]}, {"I", r[2]}, {"L", r[2]}, {"D", r[3]}, {"M", r[4]}});
            EXPECT_EQ(raw(id), raw(same)) << pass;
            EXPECT_EQ(row(id), row(same)) << pass;
            twice("S", Value(r[1]));
            twice("D", r[3]);
            twice("S", r[5]);   // the later value, though the earlier one is bound last
            const auto id2 = twice.insert();
            const auto same2 = db->insert("F", {{"S", Value(r[1])}, {"D", r[3]}, {"S", r[5]}});
            EXPECT_EQ(raw(id2), raw(same2)) << pass;
            EXPECT_EQ(row(id2)[4], Value(r[5])) << pass;
        }
    }
    // Values a Single or Double field cannot hold are refused by insert, as Database::insert refuses them.
    const auto error_of = [](auto&& f) {
        try {
            f();
        } catch (const JetError& e) {
            return e.number();
        }
        return 0;
    };
    for (const float bad : {inf, -inf, NAN}) {
        for (const char* name : {"T", "S", "I", "L", "D", "M"}) writer(name, name[0] == 'S' || name[0] == 'D' ? bad : 1.0f);
        const int by_writer = error_of([&] { writer.insert(); });
        const int by_insert = error_of([&] {
            db->insert("F", {{"T", 1.0f}, {"S", bad}, {"I", 1.0f}, {"L", 1.0f}, {"D", bad}, {"M", 1.0f}});
        });
        EXPECT_NE(by_writer, 0);
        EXPECT_EQ(by_writer, by_insert);
    }
}

// Writers of the same fields share one statement: a float bound at once must still be the row's own
// when another writer or an insert has used the statement before the row is inserted.
TEST_F(Inserts, RowWritersOfTheSameFieldsKeepTheirOwnFloats) {
    RowWriter a(*db, "F");
    RowWriter b(*db, "F");
    for (RowWriter* w : {&a, &b}) {   // first rows: the plan is made
        (*w)("S", 1.0f);
        (*w)("D", 1.0f);
        (*w)("L", 1);
        w->insert();
    }
    // The rest of a row after its S, and the row as stored.
    const auto finish = [](RowWriter& w, float v) {
        w("D", v);
        w("L", static_cast<int>(v));
        return w.insert();
    };
    const auto expect_row = [&](std::int64_t id, float v) {
        EXPECT_EQ(row(id)[4], Value(v)) << v;
        EXPECT_EQ(row(id)[5], Value(static_cast<double>(v))) << v;
    };
    // b fills and stores a whole row while a is half way through its own.
    a("S", 10.0f);
    b("S", 20.0f);
    const auto b20 = finish(b, 20.0f);
    expect_row(finish(a, 10.0f), 10.0f);
    expect_row(b20, 20.0f);
    // An insert of the same fields between a's fields.
    a("S", 11.0f);
    db->insert("F", {{"S", 99.0f}, {"D", 99.0}, {"L", 99}});
    expect_row(finish(a, 11.0f), 11.0f);
    // The two bind in turn; a binds last, yet b has replaced its first float.
    a("S", 12.0f);
    b("S", 22.0f);
    expect_row(finish(a, 12.0f), 12.0f);
    expect_row(finish(b, 22.0f), 22.0f);
    // A float that repeats from row to row stays bound; any other bind there in between is seen.
    a("S", 12.0f);   // the float of a's row before
    expect_row(finish(a, 12.0f), 12.0f);
    db->insert("F", {{"S", 98.0f}, {"D", 98.0}, {"L", 98}});
    a("S", 12.0f);
    expect_row(finish(a, 12.0f), 12.0f);
    b("S", 12.0f);
    b("D", 23.0f);
    a("S", 12.0f);
    a("D", 12.0f);
    a("L", 12);
    expect_row(a.insert(), 12.0f);
    b("L", 23);
    const auto b23 = b.insert();
    EXPECT_EQ(row(b23)[4], Value(12.0f));
    EXPECT_EQ(row(b23)[5], Value(23.0));
}

TEST_F(Inserts, ARowWriterStoresRowsAsInsertDoesAndHoldsEveryRowToTheFirstRowsFields) {
    RowWriter writer(*db, "F");
    const auto fill = [&writer](const Value& text, const Value& whole) {
        writer("T", text);
        writer("L", whole);
        writer("t", Value("x"));   // a later name replaces an earlier one, as in insert
    };
    fill(Value("a"), Value(1));
    const auto a = writer.insert();
    fill(Value(7), Value("2.5"));
    const auto b = writer.insert();
    const auto c = db->insert("F", {{"T", 7}, {"L", "2.5"}, {"t", "x"}});
    EXPECT_EQ(row(a)[0], Value("x"));
    EXPECT_EQ(row(b), row(c));
    EXPECT_EQ(row(b)[3], Value(2));   // half to even

    writer("T", Value("b"));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, writer("M", Value("m")));   // not the first row's second field
    fill(Value("c"), Value(3));                                         // the row starts again
    writer.insert();
    writer("T", Value("d"));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, writer.insert());           // a field short
    fill(Value("e"), Value(3000000000LL));
    EXPECT_JET_ERROR(err::OVERFLOW_, writer.insert());                  // insert's own refusals
    fill(Value("f"), Value(6));
    writer.insert();
    fill(Value("g"), Value(7));
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, writer("L", Value(8)));     // a field too many
    EXPECT_EQ(db->count(Source::table("F")), 5);

    RowWriter wrong(*db, "F");
    wrong("NOPE", Value(1));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, wrong.insert());
    wrong("T", Value("i"));   // the first row's names start again after its refusal
    wrong.insert();
    EXPECT_EQ(db->count(Source::table("F")), 6);
}
