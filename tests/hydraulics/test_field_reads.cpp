// The column cache's reads (a Field after prefetch) give what the field's own read gives: the same
// number, or the same stop, for numbers at and past the ends of what each field type holds.
#include "hydraulics/engine/field_reads.h"

#include "support/raw_sqlite.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace pz {
namespace {

// The outcome of a read: the number, "null", or the stop's text.
template <class Read>
std::string outcome(Read read) {
    try {
        const auto v = read();
        if (!v) return "null";
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*v));
        return text;
    } catch (const field_reads::UnusableValue& e) {
        return e.what();
    }
}

TEST(FieldReads, TheColumnCacheRefusesWhatTheFieldsOwnReadRefuses) {
    test::TempDir dir;
    const std::string path = dir.file("reads.mdb");
    auto db = jet::Database::create(path);
    db->create_table({"T",
                      {{"NAME", jet::FieldType::Text, 8},
                       {"S", jet::FieldType::Single, 0},
                       {"D", jet::FieldType::Double, 0},
                       {"I", jet::FieldType::Integer, 0}}});
    enum class As { single, dbl, integer };
    struct Case {
        const char* field;
        const char* stored;   // SQL literal, written past the database layer
        As as;
        const char* expected;   // the number, or the start of the stop
    };
    const Case cases[] = {
        {"S", "1.5", As::single, "1.5"},
        {"S", "1e300", As::single, "T row 'R': S is INF, not a number."},
        {"S", "-1e300", As::single, "T row 'R': S is -INF, not a number."},
        {"S", "1e300", As::dbl, "T row 'R': S is INF, not a number."},   // a Single read as a Double
        {"D", "1e300", As::dbl, "1e+300"},
        {"D", "1e300", As::single, "T row 'R': D is 1E+300, beyond what the field holds."},
        {"I", "32767", As::integer, "32767"},
        {"I", "-32768", As::integer, "-32768"},
        {"I", "32768", As::integer, "T row 'R': I is 32768, beyond what the field holds."},
        {"I", "-32769", As::integer, "T row 'R': I is -32769, beyond what the field holds."},
    };
    for (const Case& c : cases) {
        const std::string trace = std::string(c.field) + " = " + c.stored;
        SCOPED_TRACE(trace);
        db->delete_where("T", jet::Criteria());
        db->insert("T", {{"NAME", "R"}});
        test::raw_exec(path, std::string("UPDATE T SET ") + c.field + " = " + c.stored);
        const auto read = [&](const jet::Recordset& rs, const auto& key) {
            switch (c.as) {
            case As::single:
                return outcome([&] { return field_reads::as_single(rs, key); });
            case As::dbl:
                return outcome([&] { return field_reads::as_double(rs, key); });
            case As::integer:
                return outcome([&] { return field_reads::as_integer(rs, key); });
            }
            return std::string();
        };
        jet::Recordset cached(db, jet::Source::table("T"));
        const field_reads::Field field = field_reads::field_of(cached, c.field);
        field_reads::prefetch(cached, {field});
        ASSERT_NE(cached.peek_at(field.position).kind, jet::Peek::none) << "not read from the cache";
        const std::string by_cache = read(cached, field);
        jet::Recordset plain(db, jet::Source::table("T"));
        const std::string by_name = read(plain, std::string(c.field));
        EXPECT_EQ(by_cache.rfind(c.expected, 0), 0u) << by_cache;
        EXPECT_EQ(by_cache, by_name);
    }
}

}  // namespace
}  // namespace pz
