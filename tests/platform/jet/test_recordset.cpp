// Recordset positions, moves, finds, edits and bookmarks; data controls.
#include "jet_test_util.h"
#include "support/raw_sqlite.h"

#include "platform/jet/database_impl.h"

#include <sqlite3.h>

#include <functional>

using namespace jet;

namespace {

class Rs : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::create(dir.file("r.mdb"));
        db->create_table({"NODE", {{"SYSTEM", FieldType::Text, 8}, {"NAME", FieldType::Text, 8}, {"N", FieldType::Long, 0}}});
        for (int i = 0; i < 5; ++i) db->insert("NODE", {{"SYSTEM", i < 3 ? "A" : "B"}, {"NAME", "n" + std::to_string(i)}, {"N", i}});
    }
    Recordset open() { return Recordset(db, Source::table("NODE")); }
    static std::string at(const Recordset& rs) {
        if (rs.bof() && rs.eof()) return "BOF+EOF";
        if (rs.bof()) return "BOF";
        if (rs.eof()) return "EOF";
        if (!rs.has_current()) return "none";
        return rs["NAME"].as_string();
    }
    pz::test::TempDir dir;
    std::shared_ptr<Database> db;
};

}  // namespace

TEST_F(Rs, ANewRecordsetStandsOnItsFirstRow) {
    Recordset rs = open();
    EXPECT_EQ(at(rs), "n0");
    EXPECT_EQ(rs.record_count(), 5);
    EXPECT_EQ(rs.absolute_position(), 0);
    Recordset none(db, Source::table("NODE").where("SYSTEM", "Z"));
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.record_count(), 0);
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none["NAME"]);
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none.move_first());
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none.move_last());
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none.move_next());
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none.bookmark());
}

TEST_F(Rs, MovesReachBofAndEofAndNoFurther) {
    Recordset rs = open();
    rs.move_last();
    EXPECT_EQ(at(rs), "n4");
    EXPECT_EQ(rs.absolute_position(), 4);
    rs.move_next();
    EXPECT_EQ(at(rs), "EOF");
    EXPECT_EQ(rs.absolute_position(), -1);
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, rs["NAME"]);
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, rs.move_next());
    rs.move_previous();
    EXPECT_EQ(at(rs), "n4");
    rs.move_first();
    rs.move_previous();
    EXPECT_EQ(at(rs), "BOF");
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, rs.move_previous());
    rs.move_next();
    EXPECT_EQ(at(rs), "n0");
}

TEST_F(Rs, PositionsAfterFindsEditsAndDeletes) {
    // Each case: steps from a fresh recordset, then the expected position.
    struct Case { const char* name; std::function<void(Recordset&)> steps; const char* expected; };
    const Case cases[] = {
        {"found", [](Recordset& r) { r.find_first(eq("NAME", "N2")); }, "n2"},
        {"failed find keeps position", [](Recordset& r) { r.move_next(); r.find_first(eq("NAME", "zz")); }, "n1"},
        {"failed find at EOF keeps EOF", [](Recordset& r) { r.move_last(); r.move_next(); r.find_first(eq("NAME", "zz")); }, "EOF"},
        {"find next after current", [](Recordset& r) { r.find_first(eq("SYSTEM", "a")); r.find_next(eq("SYSTEM", "A")); }, "n1"},
        {"find next without more keeps position", [](Recordset& r) { r.find_last(eq("SYSTEM", "A")); r.find_next(eq("SYSTEM", "A")); }, "n2"},
        {"find previous before current", [](Recordset& r) { r.move_last(); r.find_previous(eq("SYSTEM", "A")); }, "n2"},
        {"find last", [](Recordset& r) { r.find_last(eq("SYSTEM", "B")); }, "n4"},
        {"find next from BOF", [](Recordset& r) { r.move_previous(); r.find_next(eq("SYSTEM", "B")); }, "n3"},
        {"find previous from EOF", [](Recordset& r) { r.move_last(); r.move_next(); r.find_previous(eq("SYSTEM", "A")); }, "n2"},
        {"add new returns to the old position",
         [](Recordset& r) { r.move_next(); r.add_new(); r.set("NAME", "new"); r.update(); }, "n1"},
        {"add new appends at the end",
         [](Recordset& r) { r.add_new(); r.set("NAME", "new"); r.update(); r.move_last(); }, "new"},
        {"edit stays on the row", [](Recordset& r) { r.move_next(); r.edit(); r.set("NAME", "e1"); r.update(); }, "e1"},
        {"no current record after delete", [](Recordset& r) { r.move_next(); r.delete_current(); }, "none"},
        {"move next after delete", [](Recordset& r) { r.move_next(); r.delete_current(); r.move_next(); }, "n2"},
        {"move previous after delete", [](Recordset& r) { r.move_next(); r.delete_current(); r.move_previous(); }, "n0"},
        {"delete last then move next", [](Recordset& r) { r.move_last(); r.delete_current(); r.move_next(); }, "EOF"},
        {"find next after delete", [](Recordset& r) { r.move_next(); r.delete_current(); r.find_next(eq("SYSTEM", "A")); }, "n2"},
        {"requery goes to the first row", [](Recordset& r) { r.move_last(); r.requery(); }, "n0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh copy of the five rows.
        {
            Transaction tx(*db);
            db->delete_where("NODE", Criteria());
            for (int i = 0; i < 5; ++i)
                db->insert("NODE", {{"SYSTEM", i < 3 ? "A" : "B"}, {"NAME", "n" + std::to_string(i)}, {"N", i}});
            tx.commit();
        }
        Recordset rs = open();
        c.steps(rs);
        EXPECT_EQ(at(rs), c.expected);
    }
}

TEST_F(Rs, NoMatchFollowsTheLastFind) {
    Recordset rs = open();
    EXPECT_FALSE(rs.find_first(eq("NAME", "zz")));
    EXPECT_TRUE(rs.no_match());
    EXPECT_TRUE(rs.find_first(eq("NAME", "n3")));
    EXPECT_FALSE(rs.no_match());
    rs.move_next();
    EXPECT_FALSE(rs.no_match());   // moves do not touch it
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.find_first(eq("NOPE", 1)));
}

TEST_F(Rs, AddNewAndEditWriteTheFile) {
    Recordset rs = open();
    rs.add_new();
    EXPECT_TRUE(rs.editing());
    EXPECT_TRUE(rs["NAME"].is_null());
    rs.set("name", "it's");
    rs.set("N", "12");
    EXPECT_EQ(rs["NAME"].as_string(), "it's");   // reads the new row while adding
    rs.update();
    EXPECT_FALSE(rs.editing());
    EXPECT_EQ(rs.record_count(), 6);
    const Bookmark added = rs.last_modified();
    rs.set_bookmark(added);
    EXPECT_EQ(rs["N"].as_long(), 12);
    EXPECT_TRUE(rs["SYSTEM"].is_null());

    rs.move_first();
    rs.edit();
    rs.set("N", 100);
    EXPECT_EQ(rs["N"].as_long(), 100);
    rs.cancel_update();
    EXPECT_EQ(rs["N"].as_long(), 0);
    rs.edit();
    rs.set("N", 100);
    rs.update();
    EXPECT_EQ(rs.last_modified(), rs.bookmark());
    EXPECT_EQ(db->count(Source::table("NODE").where("N", 100)), 1);
    EXPECT_EQ(db->count(Source::table("NODE").where("NAME", "IT'S")), 1);
}

// Row ids in row order and in a sorted order (where they do not ascend) find their rows alike,
// before and after rows are added.
TEST_F(Rs, BookmarksFindTheirRowsInRowOrderAndInASortedOrder) {
    for (const bool descending : {false, true}) {
        Recordset rs(db, Source::table("NODE").order_by({{"N", descending}}));
        std::vector<std::pair<Bookmark, std::string>> marks;
        for (; !rs.eof(); rs.move_next()) marks.emplace_back(rs.bookmark(), rs["NAME"].as_string());
        rs.add_new();
        rs.set("NAME", "added");
        rs.set("N", -1);
        rs.update();
        marks.emplace_back(rs.last_modified(), "added");
        rs.prefetch({"NAME"});
        for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
            rs.set_bookmark(it->first);
            EXPECT_EQ(rs["NAME"].as_string(), it->second) << descending;
        }
        EXPECT_JET_ERROR(err::INVALID_BOOKMARK, rs.set_bookmark(marks.back().first + 1));
        rs.requery();
        rs.move_first();
        EXPECT_EQ(rs["NAME"].as_string(), descending ? "n4" : "added") << descending;
    }
}

// A source without an order of its own reads in insertion order, even where SQLite would answer
// through an index in another order (names inserted backwards, under an index on SYSTEM and NAME);
// a sorted source keeps insertion order among equal keys.
TEST_F(Rs, UnsortedSourcesReadInInsertionOrderWhateverTheIndexOrder) {
    db->create_table({"PIPE", {{"SYSTEM", FieldType::Text, 8}, {"NAME", FieldType::Text, 8}, {"K", FieldType::Long, 0}}});
    db->create_index("PIPE", {"SYSTEM", "NAME"});
    for (int i = 0; i < 12; ++i)
        db->insert("PIPE", {{"SYSTEM", i % 3 == 2 ? "B" : "A"}, {"NAME", "p" + std::to_string(20 - i)}, {"K", i % 2}});
    db->delete_where("PIPE", eq("NAME", "p16"));   // a gap in the row ids
    const std::vector<std::pair<Source, std::string>> cases = {
        {Source::table("PIPE"), "p20 p19 p18 p17 p15 p14 p13 p12 p11 p10 p9"},
        {Source::table("PIPE").where("SYSTEM", "a"), "p20 p19 p17 p14 p13 p11 p10"},
        {Source::table("PIPE").where("SYSTEM", "A").order_by({{"K", true}}), "p19 p17 p13 p11 p20 p14 p10"},
    };
    for (const auto& [source, expected] : cases) {
        for (const bool prefetched : {false, true}) {
            Recordset rs(db, source, prefetched ? std::vector<std::string>{"NAME"} : std::vector<std::string>{});
            std::string names;
            for (; !rs.eof(); rs.move_next()) names += (names.empty() ? "" : " ") + rs["NAME"].as_string();
            EXPECT_EQ(names, expected) << expected << " " << prefetched;
        }
    }
    // Rows far apart in row id (most of a system's rows deleted) are put in order as well.
    for (int i = 0; i < 60; ++i) db->insert("PIPE", {{"SYSTEM", "C"}, {"NAME", "q" + std::to_string(100 - i)}, {"K", 0}});
    for (int i = 0; i < 60; ++i)
        if (i != 0 && i != 30 && i != 59) db->delete_where("PIPE", eq("NAME", "q" + std::to_string(100 - i)));
    std::string names;
    for (Recordset rs(db, Source::table("PIPE").where("SYSTEM", "C")); !rs.eof(); rs.move_next())
        names += (names.empty() ? "" : " ") + rs["NAME"].as_string();
    EXPECT_EQ(names, "q100 q70 q41");
}

TEST_F(Rs, FieldsReadByPositionReadAsByName) {
    Recordset rs = open();
    const int name = rs.field_position("name");
    EXPECT_EQ(name, rs.field_position("NAME"));
    EXPECT_EQ(rs.field_position("NO_SUCH_FIELD"), -1);
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.field_at(-1));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.field_at(3));
    for (; !rs.eof(); rs.move_next()) EXPECT_EQ(rs.field_at(name), rs["NAME"]);
    rs.move_first();
    rs.edit();
    rs.set("NAME", "edited");
    EXPECT_EQ(rs.field_at(name).as_string(), "edited");   // the pending edit, as by name
    rs.cancel_update();
    Recordset none(db, Source::table("NODE").where("SYSTEM", "none"));
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, none.field_at(name));
}

// Edits row after row, each setting its own fields by name or by position, write those fields
// alone: a field an earlier edit set keeps the row's value.
TEST_F(Rs, EditsRowAfterRowWriteTheFieldsEachSets) {
    Recordset rs = open();
    const int name = rs.field_position("NAME");
    const int n = rs.field_position("N");
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.set_at(-1, 1));
    EXPECT_JET_ERROR(err::UPDATE_WITHOUT_EDIT, rs.set_at(n, 1));
    // Row i: 0 sets N, 1 NAME, 2 N, 3 N and NAME, 4 NAME and N (by name).
    for (int i = 0; !rs.eof(); ++i, rs.move_next()) {
        rs.edit();
        EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.set_at(3, 1));
        switch (i) {
        case 0: rs.set_at(n, 70); break;
        case 1: rs.set_at(name, "x1"); break;
        case 2: rs.set_at(n, 72); break;
        case 3: rs.set_at(n, 73); rs.set_at(name, "x3"); break;
        default: rs.set("name", "x4"); rs.set("N", 74); break;
        }
        EXPECT_EQ(rs["N"].as_long(), i == 1 ? 1 : 70 + i);   // the row's value where this edit leaves it
        rs.update();
    }
    const char* const expected[5][2] = {{"n0", "70"}, {"x1", "1"}, {"n2", "72"}, {"x3", "73"}, {"x4", "74"}};
    for (int i = 0; i < 5; ++i) {
        Recordset row(db, Source::table("NODE").where("NAME", expected[i][0]));
        ASSERT_EQ(row.record_count(), 1) << i;
        EXPECT_EQ(row["N"].as_string(), expected[i][1]) << i;
    }
}

TEST_F(Rs, SettingOutsideAddNewOrEditIsRefused) {
    Recordset rs = open();
    EXPECT_JET_ERROR(err::UPDATE_WITHOUT_EDIT, rs.set("NAME", "x"));
    EXPECT_JET_ERROR(err::UPDATE_WITHOUT_EDIT, rs.update());
    EXPECT_JET_ERROR(err::UPDATE_WITHOUT_EDIT, rs.cancel_update());
    rs.edit();
    rs.set("NAME", "x");
    rs.move_next();   // a move drops the pending edit
    EXPECT_FALSE(rs.editing());
    EXPECT_JET_ERROR(err::UPDATE_WITHOUT_EDIT, rs.set("NAME", "y"));
    EXPECT_EQ(db->count(Source::table("NODE").where("NAME", "x")), 0);
    EXPECT_JET_ERROR(err::INVALID_BOOKMARK, rs.last_modified());
    rs.move_last();
    rs.move_next();
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, rs.edit());
    EXPECT_JET_ERROR(err::NO_CURRENT_RECORD, rs.delete_current());
}

TEST_F(Rs, DeleteRemovesTheRowFromFileAndRecordset) {
    Recordset rs = open();
    int deleted = 0;
    for (; !rs.eof(); rs.move_next())
        if (rs["SYSTEM"].as_string() == "A") { rs.delete_current(); ++deleted; }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(rs.record_count(), 2);
    EXPECT_EQ(db->count(Source::table("NODE")), 2);
    rs.move_first();
    EXPECT_EQ(at(rs), "n3");
    EXPECT_EQ(rs.absolute_position(), 0);
    EXPECT_FALSE(rs.find_first(eq("NAME", "n1")));
    const Bookmark b = rs.bookmark();
    rs.delete_current();
    EXPECT_JET_ERROR(err::INVALID_BOOKMARK, rs.set_bookmark(b));
    EXPECT_JET_ERROR(err::INVALID_BOOKMARK, rs.set_bookmark(12345));
}

TEST_F(Rs, BookmarksReturnToTheirRow) {
    Recordset rs(db, Source::table("NODE").order_by({{"N", true}}));
    rs.move_next();
    const Bookmark b = rs.bookmark();
    EXPECT_EQ(rs["NAME"].as_string(), "n3");
    rs.move_last();
    rs.set_bookmark(b);
    EXPECT_EQ(rs["NAME"].as_string(), "n3");
    rs.requery();
    rs.set_bookmark(b);   // still the same row after Requery
    EXPECT_EQ(rs["NAME"].as_string(), "n3");
}

TEST_F(Rs, FindsSeeEditsMadeThroughTheRecordset) {
    Recordset rs = open();
    ASSERT_TRUE(rs.find_first(eq("NAME", "n1")));   // builds the index on NAME
    rs.edit();
    rs.set("NAME", "moved");
    rs.update();
    EXPECT_FALSE(rs.find_first(eq("NAME", "n1")));
    EXPECT_TRUE(rs.find_first(eq("NAME", "MOVED")));
    EXPECT_EQ(rs["N"].as_long(), 1);
    rs.add_new();
    rs.set("NAME", "moved");
    rs.set("N", 9);
    rs.update();
    EXPECT_TRUE(rs.find_last(eq("NAME", "moved")));
    EXPECT_EQ(rs["N"].as_long(), 9);
    EXPECT_TRUE(rs.find_previous(eq("NAME", "moved")));
    EXPECT_EQ(rs["N"].as_long(), 1);
    rs.edit();
    rs.set("NAME", "n1");   // back again: found once, not twice
    rs.update();
    EXPECT_TRUE(rs.find_first(eq("NAME", "n1")));
    EXPECT_FALSE(rs.find_next(eq("NAME", "n1")));
    EXPECT_TRUE(rs.find_first(eq("SYSTEM", "B") && eq("N", 4)));
    EXPECT_EQ(rs["NAME"].as_string(), "n4");
}

TEST_F(Rs, EditedKeysAreFoundInRecordsetOrder) {
    Recordset rs = open();
    ASSERT_TRUE(rs.find_first(eq("NAME", "n0")));   // builds the index on NAME
    for (const char* name : {"n4", "n1", "n3"}) {   // give rows 4, 1 and 3 the same new name, in that order
        ASSERT_TRUE(rs.find_first(eq("NAME", name)));
        rs.edit();
        rs.set("NAME", "same");
        rs.update();
    }
    std::vector<long> order;
    for (bool ok = rs.find_first(eq("NAME", "SAME")); ok; ok = rs.find_next(eq("NAME", "same"))) order.push_back(rs["N"].as_long());
    EXPECT_EQ(order, (std::vector<long>{1, 3, 4}));
    order.clear();
    for (bool ok = rs.find_last(eq("NAME", "same")); ok; ok = rs.find_previous(eq("NAME", "same"))) order.push_back(rs["N"].as_long());
    EXPECT_EQ(order, (std::vector<long>{4, 3, 1}));
}

// Equality finds on a text field against a scan of every row: keys shared by several rows, keys
// differing only in case, a table large enough to grow the index several times, and rows renamed
// and added through the recordset after the index was built.
TEST_F(Rs, TextEqualityFindsAgreeWithAScanOfEveryRow) {
    db->create_table({"K", {{"NAME", FieldType::Text, 20}}});
    {
        Transaction transaction(*db);
        for (int i = 0; i < 2000; ++i)
            db->insert("K", {{"NAME", (i % 2 ? "Key" : "KEY") + std::to_string(i % 700)}});
        transaction.commit();
    }
    Recordset rs(db, Source::table("K"));
    std::vector<std::string> names;
    for (; !rs.eof(); rs.move_next()) names.push_back(rs["NAME"].as_string());
    const auto lower = [](std::string text) {
        for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return text;
    };
    const auto expect_rows = [&](const std::string& key) {
        std::vector<int> expected;
        for (std::size_t p = 0; p < names.size(); ++p)
            if (lower(names[p]) == lower(key)) expected.push_back(static_cast<int>(p));
        std::vector<int> forward, backward;
        for (bool f = rs.find_first(eq("NAME", key)); f; f = rs.find_next(eq("NAME", key)))
            forward.push_back(static_cast<int>(rs.bookmark()) - 1);
        for (bool f = rs.find_last(eq("NAME", key)); f; f = rs.find_previous(eq("NAME", key)))
            backward.insert(backward.begin(), static_cast<int>(rs.bookmark()) - 1);
        EXPECT_EQ(forward, expected) << key;
        EXPECT_EQ(backward, expected) << key;
        // The look-ups by position find the same rows, or none.
        const int name = rs.field_position("NAME");
        std::vector<int> by_position;
        for (bool f = rs.find_first_text(name, key); f; f = rs.find_next_text(name, key))
            by_position.push_back(static_cast<int>(rs.bookmark()) - 1);
        EXPECT_EQ(by_position, expected) << key;
        EXPECT_TRUE(rs.no_match()) << key;
        EXPECT_FALSE(rs.find_next_text(name, key)) << key;   // past the last match: none again
        const bool found = rs.find_first_text(name, key);
        EXPECT_EQ(found ? static_cast<int>(rs.bookmark()) - 1 : -1, expected.empty() ? -1 : expected.front()) << key;
        EXPECT_EQ(rs.no_match(), !found) << key;
    };
    for (const std::string key : {"key0", "KEY699", "kEy350", "key700", "", "key"}) expect_rows(key);
    // Renamed rows leave their old key and join the new one; an added row joins its key.
    for (const int p : {0, 5, 1400, 1999}) {
        rs.set_bookmark(p + 1);
        rs.edit();
        rs.set("NAME", "renamed");
        rs.update();
        names[static_cast<std::size_t>(p)] = "renamed";
    }
    rs.add_new();
    rs.set("NAME", "KEY5");
    rs.update();
    names.push_back("KEY5");
    for (const std::string key : {"key0", "RENAMED", "key5", "key599", "key699"}) expect_rows(key);
}

TEST_F(Rs, TextLookUpByPositionSkipsDeletedRowsAndFallsBackForOtherFields) {
    Recordset rs = open();
    const int name = rs.field_position("NAME");
    ASSERT_TRUE(rs.find_first_text(name, "N2"));
    rs.delete_current();
    EXPECT_FALSE(rs.find_first_text(name, "n2"));
    EXPECT_TRUE(rs.find_first_text(rs.field_position("N"), "4"));   // a number field: as find_first
    EXPECT_EQ(at(rs), "n4");
    db->update_where("NODE", eq("NAME", "n3"), {{"NAME", "other"}});   // a change by someone else
    EXPECT_FALSE(rs.find_first_text(name, "n3"));
    EXPECT_TRUE(rs.find_first_text(name, "OTHER"));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.find_first_text(7, "n1"));
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.find_first_text(-1, "n1"));
}

TEST_F(Rs, FindsAndReadsSeeChangesMadeByOthers) {
    Recordset rs = open();
    ASSERT_TRUE(rs.find_first(eq("NAME", "n2")));
    db->update_where("NODE", eq("NAME", "n2"), {{"NAME", "other"}, {"N", 42}});
    EXPECT_EQ(rs["N"].as_long(), 42);   // the current row is read again
    EXPECT_FALSE(rs.find_first(eq("NAME", "n2")));
    EXPECT_TRUE(rs.find_first(eq("NAME", "other")));
    db->delete_where("NODE", eq("NAME", "other"));
    EXPECT_JET_ERROR(err::RECORD_DELETED, rs["NAME"]);
    EXPECT_FALSE(rs.find_first(eq("NAME", "other")));
    EXPECT_EQ(rs.record_count(), 5);   // membership changes on Requery
    rs.requery();
    EXPECT_EQ(rs.record_count(), 4);
}

TEST_F(Rs, RowByRowReadsSeeChangesMadeMeanwhile) {
    {
        Transaction tx(*db);
        for (int i = 5; i < 100; ++i) db->insert("NODE", {{"NAME", "n" + std::to_string(i)}, {"N", i}});
        tx.commit();
    }
    Recordset rs = open();
    long sum = 0;
    for (; !rs.eof(); rs.move_next()) {
        if (rs.absolute_position() == 15) {   // deleted by someone else after the reads began
            EXPECT_JET_ERROR(err::RECORD_DELETED, rs["N"]);
            continue;
        }
        const long n = rs["N"].as_long();
        if (n == 10) {   // rows just ahead of the current one change
            db->update_where("NODE", eq("N", 12), {{"N", 5000}});
            db->delete_where("NODE", eq("N", 15));
        }
        if (n == 90) db->update_where("NODE", eq("N", 80), {{"N", 8000}});   // and rows just behind
        sum += n;
    }
    EXPECT_EQ(sum, 99 * 100 / 2 - 12 + 5000 - 15);
    sum = 0;
    for (rs.move_last(); !rs.bof(); rs.move_previous())
        if (rs.absolute_position() != 15) sum += rs["N"].as_long();
    EXPECT_EQ(sum, 99 * 100 / 2 - 12 + 5000 - 15 - 80 + 8000);
}

TEST_F(Rs, FieldsByNameIgnoreCase) {
    Recordset rs = open();
    EXPECT_EQ(rs["name"].as_string(), "n0");
    EXPECT_EQ(rs["Name"].as_string(), "n0");
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs["NAMES"]);
    EXPECT_EQ(rs.field_names(), (std::vector<std::string>{"SYSTEM", "NAME", "N"}));
}

TEST_F(Rs, RecordsetOverAFilteredSortedSource) {
    Recordset rs(db, Source::table("NODE").where("SYSTEM", "a").order_by({{"N", true}}));
    EXPECT_EQ(rs.record_count(), 3);
    EXPECT_EQ(at(rs), "n2");
    rs.add_new();
    rs.set("SYSTEM", "B");   // does not match the source, stays until Requery
    rs.set("NAME", "x");
    rs.update();
    EXPECT_EQ(rs.record_count(), 4);
    EXPECT_TRUE(rs.find_first(eq("NAME", "x")));
    rs.requery();
    EXPECT_EQ(rs.record_count(), 3);
}

TEST_F(Rs, DataControlRebuildsItsRecordsetOnRefresh) {
    DataControl data;
    EXPECT_FALSE(data.bound());
    EXPECT_JET_ERROR(err::INVALID_ARGUMENT, data.refresh());
    data.set_database(db);
    data.set_record_source(Source::table("NODE").where("SYSTEM", "B"));
    EXPECT_TRUE(data.bound());
    EXPECT_EQ(data.recordset().record_count(), 2);
    data.set_record_source(Source::table("NODE").where("SYSTEM", "A"));
    data.refresh();
    EXPECT_EQ(data.recordset().record_count(), 3);
    data.set_record_source(Source::table("T99"));
    EXPECT_JET_ERROR(err::TABLE_MISSING, data.refresh());
    data.close();
    EXPECT_FALSE(data.bound());
}

TEST_F(Rs, DeletingEveryRowInALoopStaysLinear) {
    // 10,000 rows deleted front to back, moving first each time: each step must be cheap.
    db->delete_where("NODE", Criteria());
    {
        Transaction tx(*db);
        for (int i = 0; i < 10000; ++i) db->insert("NODE", {{"N", i}});
        tx.commit();
    }
    Recordset rs = open();
    Transaction tx(*db);
    long seen = 0;
    while (!rs.eof()) {
        EXPECT_EQ(rs.absolute_position(), 0);
        if (rs["N"].as_long() != seen) break;
        rs.delete_current();
        ++seen;
        if (rs.record_count() == 0) break;
        rs.move_first();
    }
    tx.commit();
    EXPECT_EQ(seen, 10000);
    EXPECT_EQ(db->count(Source::table("NODE")), 0);
}

TEST_F(Rs, PrefetchedFieldsReadAsTheRowsAreAndFollowEditsAndOthersChanges) {
    Recordset rs = open();
    rs.prefetch({"NAME", "n"});
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs.prefetch({"NOPE"}));
    rs.move_next();
    EXPECT_EQ(rs["N"].as_long(), 1);
    EXPECT_TRUE(rs["N"].is_integer());
    EXPECT_EQ(rs["SYSTEM"].as_string(), "A");   // not prefetched: read with its row
    rs.edit();
    rs.set("N", 10);
    EXPECT_EQ(rs["N"].as_long(), 10);           // the edit's value while editing
    EXPECT_EQ(rs["NAME"].as_string(), "n1");    // unchanged fields as the row is
    rs.update();
    EXPECT_EQ(rs["N"].as_long(), 10);
    rs.add_new();
    rs.set("NAME", "n5");
    rs.update();
    rs.move_last();
    EXPECT_EQ(rs["NAME"].as_string(), "n5");
    EXPECT_TRUE(rs["N"].is_null());
    db->update_where("NODE", eq("NAME", "n2"), {{"N", 42}});
    db->delete_where("NODE", eq("NAME", "n3"));
    rs.move_first();
    rs.move_next();
    rs.move_next();
    EXPECT_EQ(rs["N"].as_long(), 42);
    rs.move_next();
    EXPECT_JET_ERROR(err::RECORD_DELETED, rs["NAME"]);
    EXPECT_JET_ERROR(err::RECORD_DELETED, rs.edit());
}

TEST_F(Rs, ReadsFromRowToRowTurnToColumnReadsThatStillSeeEveryRowAsItIs) {
    {
        Transaction tx(*db);
        for (int i = 5; i < 200; ++i) db->insert("NODE", {{"NAME", "n" + std::to_string(i)}, {"N", i}});
        tx.commit();
    }
    Recordset rs = open();
    long sum = 0;
    for (; !rs.eof(); rs.move_next()) {
        sum += rs["N"].as_long();
        if (rs["N"].as_long() == 100) {
            rs.edit();
            rs.set("N", 1000);
            rs.update();
            EXPECT_EQ(rs["N"].as_long(), 1000);
        }
    }
    EXPECT_EQ(sum, 199 * 200 / 2);
    rs.move_first();
    ASSERT_TRUE(rs.find_first(eq("N", 1000)));
    EXPECT_EQ(rs["NAME"].as_string(), "n100");
    Recordset other = open();
    ASSERT_TRUE(other.find_first(eq("NAME", "n100")));
    EXPECT_EQ(other["N"].as_long(), 1000);
}

TEST_F(Rs, ColumnReadsGiveBackEachValueWithItsTypeAndNull) {
    db->create_table({"T", {{"NAME", FieldType::Text, 40},
                            {"NOTE", FieldType::Memo, 0},
                            {"S", FieldType::Single, 0},
                            {"D", FieldType::Double, 0},
                            {"L", FieldType::Long, 0},
                            {"B", FieldType::YesNo, 0},
                            {"W", FieldType::DateTime, 0}}});
    const std::string long_text(300, 'x');
    db->insert("T", {{"NAME", "a"}, {"NOTE", long_text}, {"S", 0.1f}, {"D", -2.5}, {"L", -7}, {"B", true}, {"W", Value::date(45000.75)}});
    db->insert("T", {{"NAME", ""}, {"B", false}});   // the rest Null
    db->insert("T", {{"NAME", "a much longer name than fits"}, {"D", 1e300}, {"L", 2147483647}});
    const std::vector<std::string> fields{"NAME", "NOTE", "S", "D", "L", "B", "W"};
    Recordset by_rows(db, Source::table("T"));
    Recordset by_columns(db, Source::table("T"));
    by_columns.prefetch(fields);
    for (int row = 0; row < 3; ++row) {
        for (const std::string& f : fields) {
            const Value a = by_rows[f];
            const Value b = by_columns[f];
            EXPECT_EQ(a, b) << row << " " << f;
            EXPECT_EQ(a.is_single(), b.is_single()) << row << " " << f;
            EXPECT_EQ(a.is_boolean(), b.is_boolean()) << row << " " << f;
            EXPECT_EQ(a.is_date(), b.is_date()) << row << " " << f;
            EXPECT_EQ(a.to_string("<null>"), b.to_string("<null>")) << row << " " << f;
        }
        by_rows.move_next();
        by_columns.move_next();
    }
    by_columns.move_first();
    EXPECT_EQ(by_columns["S"].as_string(), "0.1");
    EXPECT_EQ(by_columns["B"].as_string(), "True");
    EXPECT_EQ(by_columns["NOTE"].as_string(), long_text);
    by_columns.move_next();
    EXPECT_TRUE(by_columns["NAME"].is_text());
    EXPECT_EQ(by_columns["NAME"].as_string(), "");
    EXPECT_TRUE(by_columns["S"].is_null());
    EXPECT_EQ(by_columns["B"].as_string(), "False");
    // Texts edited longer and shorter, and to Null, read back as written; the others stay.
    by_columns.edit();
    by_columns.set("NAME", "grown from nothing to this");
    by_columns.set("NOTE", "short");
    by_columns.update();
    by_columns.move_first();
    by_columns.edit();
    by_columns.set("NAME", Value());
    by_columns.update();
    EXPECT_TRUE(by_columns["NAME"].is_null());
    EXPECT_EQ(by_columns["NOTE"].as_string(), long_text);
    by_columns.move_next();
    EXPECT_EQ(by_columns["NAME"].as_string(), "grown from nothing to this");
    EXPECT_EQ(by_columns["NOTE"].as_string(), "short");
    by_columns.move_next();
    EXPECT_EQ(by_columns["NAME"].as_string(), "a much longer name than fits");
    EXPECT_EQ(by_columns["D"].as_double(), 1e300);
    EXPECT_TRUE(by_columns.find_first(eq("NAME", "GROWN FROM NOTHING TO THIS")));
    EXPECT_EQ(by_columns["NOTE"].as_string(), "short");
}

// Every kind of stored value reads from the column cache as it reads with its row, in the field's
// kind: numbers converted for the field (a whole real in a whole-number field as a whole number, a
// Single as its float), text made valid UTF-8, numbers and blobs in text fields as text, numeric text
// in number fields as its number. The file holds what another tool may write: the table is made
// without declared types (no conversion on storing), then given types (other tools' names for
// Single and Double, under which whole numbers read back as stored).
TEST_F(Rs, EveryStoredValueReadsFromTheColumnCacheAsWithItsRow) {
    struct Case {
        const char* field;
        const char* stored;   // SQL
        Value expected;
    };
    const std::vector<Case> cases = {
        {"T", "NULL", Value()},
        {"L", "NULL", Value()},
        {"S", "0.1", Value(0.1f)},
        {"S", "7", Value(7.0f)},
        {"S", "16777217", Value(16777216.0f)},   // the nearest float
        {"S", "'2.5'", Value(2.5f)},
        {"S", "'x'", Value("x")},
        {"D", "0.1", Value(0.1)},
        {"D", "3", Value(3.0)},
        {"D", "'2.5'", Value(2.5)},
        {"I", "-3.0", Value(-3)},
        {"L", "12.0", Value(12)},
        {"L", "2.5", Value(2.5)},
        {"L", "1e19", Value(1e19)},   // whole, but too large to be held as a whole number
        {"L", "5000000000", Value(5000000000LL)},
        {"L", "'42'", Value(42)},
        {"L", "'abc'", Value("abc")},
        {"T", "'abc'", Value("abc")},
        {"T", "''", Value("")},
        {"M", "'caf' || char(233)", Value("caf\xC3\xA9")},
        {"T", "CAST(X'61FF62' AS TEXT)", Value("a\xEF\xBF\xBD" "b")},
        {"T", "CAST(X'610062' AS TEXT)", Value("a\xEF\xBF\xBD" "b")},
        {"T", "X'4142'", Value("AB")},
        {"M", "X'41FF'", Value("A\xEF\xBF\xBD")},
        {"T", "12", Value("12")},
        {"T", "2.5", Value("2.5")},
        {"B", "1", Value(true)},
        {"W", "45000.5", Value::date(45000.5)},
    };
    const std::string path = dir.file("cells.mdb");
    Database::create(path).reset();
    std::string sql = "CREATE TABLE C (K, T, M, I, L, S, D, B, W);";
    for (std::size_t i = 0; i < cases.size(); ++i)
        sql += "INSERT INTO C (K, " + std::string(cases[i].field) + ") VALUES (" + std::to_string(i) + ", " + cases[i].stored + ");";
    sql += "PRAGMA writable_schema = ON;"
           "UPDATE sqlite_master SET sql = 'CREATE TABLE C (K LONG, T TEXT(20), M LONGTEXT, I INTEGER16, L LONG, S SINGLE,"
           " D NUMBER, B YESNO, W DATETIME)' WHERE name = 'C';";
    pz::test::raw_exec(path, sql);
    ASSERT_EQ(pz::test::RawConnection(path).query("SELECT typeof(L) FROM C WHERE K = 11"), "real");
    auto file = Database::open(path);
    Recordset by_columns(file, Source::table("C"), {"T", "M", "I", "L", "S", "D", "B", "W"});
    for (std::size_t i = 0; i < cases.size(); ++i, by_columns.move_next()) {
        const Case& c = cases[i];
        const std::string what = std::string(c.field) + " = " + c.stored;
        const Recordset by_rows(file, Source::table("C").where("K", static_cast<long>(i)));   // its one row, read whole
        ASSERT_EQ(by_columns["K"].as_long(), static_cast<long>(i));
        const int f = by_columns.field_position(c.field);
        for (const Value& v : {by_rows.field_at(f), by_columns.field_at(f)}) {
            EXPECT_EQ(v, c.expected) << what << ": " << v.to_string("<null>");
            EXPECT_EQ(v.is_single(), c.expected.is_single()) << what;
            EXPECT_EQ(v.is_boolean(), c.expected.is_boolean()) << what;
            EXPECT_EQ(v.is_date(), c.expected.is_date()) << what;
        }
        const Peek peek = by_columns.peek_at(f);
        EXPECT_NE(peek.kind, Peek::none) << what;
        const Value peeked = peek.kind == Peek::whole  ? Value(peek.whole_number)
                             : peek.kind == Peek::real ? Value(peek.real_number)
                             : peek.kind == Peek::text ? Value(peek.text_value)
                                                       : Value();
        EXPECT_EQ(peeked, c.expected) << what;
        // The other fields of the row are Null.
        for (const char* other : {"T", "M", "I", "L", "S", "D", "B", "W"})
            if (std::string(other) != c.field) {
                EXPECT_EQ(by_columns.peek_at(by_columns.field_position(other)).kind, Peek::null) << what << " " << other;
            }
    }
}

// The cache holds a column in four bytes a row until a value needs eight: the values held before
// that, and those written through the recordset after it, read back as they were stored.
TEST_F(Rs, AColumnHeldNarrowKeepsItsValuesWhenAWideValueArrives) {
    db->create_table({"T", {{"NAME", FieldType::Text, 10},
                            {"S", FieldType::Single, 0},
                            {"D", FieldType::Double, 0},
                            {"L", FieldType::Long, 0}}});
    db->insert("T", {{"NAME", "a"}, {"S", -1.17549435e-38f}, {"L", -2147483647 - 1}});
    db->insert("T", {{"NAME", "b"}, {"S", 3.4e38f}, {"L", -1}});
    db->insert("T", {{"NAME", "c"}, {"D", 1.0 / 3}});
    // A whole number wider than 32 bits, as another program may store in a Long field.
    pz::test::raw_exec(dir.file("r.mdb"), "UPDATE T SET L = 4294967296 WHERE NAME = 'c'");
    Recordset rs(db, Source::table("T"));
    rs.prefetch({"NAME", "S", "D", "L"});
    EXPECT_TRUE(rs["D"].is_null());
    EXPECT_EQ(rs["S"].as_single(), -1.17549435e-38f);
    EXPECT_TRUE(rs["S"].is_single());
    EXPECT_EQ(rs["L"].as_long(), -2147483647 - 1);
    rs.move_next();
    EXPECT_EQ(rs["S"].as_single(), 3.4e38f);
    EXPECT_EQ(rs["L"].as_long(), -1);
    rs.move_next();
    EXPECT_EQ(rs["D"].as_double(), 1.0 / 3);
    EXPECT_EQ(rs["L"].as_double(), 4294967296.0);
    // A wide value written into a column read while it was all Null.
    Recordset other(db, Source::table("T"));
    other.prefetch({"D"});
    other.edit();
    other.set("D", 0.1);
    other.update();
    EXPECT_EQ(other["D"].as_double(), 0.1);
    other.move_next();
    EXPECT_TRUE(other["D"].is_null());
    other.move_next();
    EXPECT_EQ(other["D"].as_double(), 1.0 / 3);
}

TEST_F(Rs, EveryFieldOfAWideTableIsFoundByNameInAnyCaseAndNoOtherName) {
    TableDef wide{"WIDE", {}};
    for (int i = 0; i < 70; ++i) wide.fields.push_back({"Field_" + std::to_string(i), FieldType::Long, 0});
    db->create_table(wide);
    std::vector<std::pair<std::string, Value>> row;
    for (int i = 0; i < 70; ++i) row.emplace_back("FIELD_" + std::to_string(i), i * 10);
    db->insert("WIDE", row);
    Recordset rs(db, Source::table("WIDE"));
    for (int i = 0; i < 70; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(rs["field_" + n].as_long(), i * 10) << n;
        EXPECT_EQ(rs["FIELD_" + n].as_long(), i * 10) << n;
        EXPECT_EQ(rs["fIeLd_" + n].as_long(), i * 10) << n;
    }
    for (const char* unknown : {"", "FIELD_", "FIELD_70", "FIELD_1 ", " FIELD_1", "FIELD_01", "FIELD-1"})
        EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, rs[unknown]);
}

// A column read over no rows holds no row; the rows added afterwards read back through it, and
// edit as any other row (the first node of a system that has none).
TEST_F(Rs, RowsAddedAfterAColumnReadOverNoRowsReadBack) {
    const std::vector<std::pair<const char*, std::function<void(Recordset&)>>> reads = {
        {"F", [](Recordset& rs) { EXPECT_FALSE(rs.find_first(eq("NAME", "m0"))); }},
        {"P", [](Recordset& rs) { rs.prefetch({"NAME", "N"}); }},
    };
    for (const auto& [how, read] : reads) {
        Recordset rs(db, Source::table("NODE").where("SYSTEM", std::string("Z") + how));
        ASSERT_EQ(rs.record_count(), 0) << how;
        read(rs);
        for (int i = 0; i < 2; ++i) {
            rs.add_new();
            rs.set("SYSTEM", std::string("Z") + how);
            rs.set("NAME", "m" + std::to_string(i));
            rs.set("N", 10 + i);
            rs.update();
            rs.set_bookmark(rs.last_modified());
            EXPECT_EQ(rs["NAME"].as_string(), "m" + std::to_string(i)) << how;
            EXPECT_EQ(rs["N"].as_long(), 10 + i) << how;
        }
        rs.move_first();
        rs.edit();
        rs.set("N", 20);
        rs.update();
        EXPECT_EQ(rs["N"].as_long(), 20) << how;
        ASSERT_TRUE(rs.find_first(eq("NAME", "m1"))) << how;
        EXPECT_EQ(rs["N"].as_long(), 11) << how;
    }
}

// A recordset made (or re-queried) with fields to read at once holds them for every row; a peek
// gives a held field of the current row as stored, without making a Value, and nothing where the
// field must be read with its row.
TEST_F(Rs, FieldsReadWithTheRowsArePeekedAsStoredAndOthersAreNot) {
    db->create_table({"T", {{"NAME", FieldType::Text, 10},
                            {"S", FieldType::Single, 0},
                            {"L", FieldType::Long, 0},
                            {"B", FieldType::YesNo, 0},
                            {"D", FieldType::Double, 0}}});
    for (int i = 0; i < 3; ++i) db->insert("T", {{"NAME", "n" + std::to_string(i)}});   // L Null in the first rows
    db->insert("T", {{"NAME", "a"}, {"S", 0.1f}, {"L", -7}, {"B", true}, {"D", 1.0 / 3}});
    EXPECT_JET_ERROR(err::FIELD_NOT_FOUND, Recordset(db, Source::table("T"), {"NAME", "NOPE"}));
    Recordset rs(db, Source::table("T"), {"NAME", "S", "L", "B"});
    const int name = rs.field_position("NAME"), s = rs.field_position("S"), l = rs.field_position("L"),
              b = rs.field_position("B"), d = rs.field_position("D");
    for (int row = 0; row < 3; ++row, rs.move_next()) {
        EXPECT_EQ(rs.peek_at(l).kind, Peek::null) << row;
        EXPECT_EQ(rs.peek_at(name).text_value, "n" + std::to_string(row));
    }
    EXPECT_EQ(rs.peek_at(name).kind, Peek::text);
    EXPECT_EQ(rs.peek_at(name).text_value, "a");
    EXPECT_EQ(rs.peek_at(s).kind, Peek::real);
    EXPECT_EQ(rs.peek_at(s).real_number, static_cast<double>(0.1f));
    EXPECT_EQ(rs.peek_at(l).kind, Peek::whole);
    EXPECT_EQ(rs.peek_at(l).whole_number, -7);
    EXPECT_EQ(rs.peek_at(b).kind, Peek::whole);
    EXPECT_EQ(rs.peek_at(b).whole_number, rs.field_at(b).as_long());
    EXPECT_EQ(rs.peek_at(d).kind, Peek::none);   // not held: read with its row
    EXPECT_EQ(rs.peek_at(99).kind, Peek::none);
    rs.edit();
    EXPECT_EQ(rs.peek_at(l).kind, Peek::none);   // the row being edited
    rs.set("L", 12);
    rs.update();
    EXPECT_EQ(rs.peek_at(l).whole_number, 12);
    // A change by someone else drops what is held until it is read again.
    db->update_where("T", eq("NAME", "a"), {{"L", 5}});
    EXPECT_EQ(rs.peek_at(l).kind, Peek::none);
    EXPECT_EQ(rs.field_at(l).as_long(), 5);
    rs.requery({"L"});
    rs.move_last();
    EXPECT_EQ(rs.peek_at(l).whole_number, 5);
    rs.move_next();
    EXPECT_EQ(rs.peek_at(l).kind, Peek::none);   // no current row
}

namespace {

// Counts the statements the connection runs (each one, outside a transaction, takes and drops the
// file's lock).
class StatementCount {
public:
    explicit StatementCount(Database& db) : db_(db.impl().db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCount::traced, this);
    }
    ~StatementCount() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    int count = 0;

private:
    static int traced(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCount*>(self)->count;
        return 0;
    }
    sqlite3* db_;
};

}  // namespace

// A catalogue looked up row by row in any order (a structure per node) costs one statement for all
// its rows while it is small; a larger source reads the rows it is sent to, a block at a time when
// the reads go from row to row. What a change of the table leaves is read again.
TEST_F(Rs, ASmallSourceIsReadWholeOnceForRowReadsInAnyOrder) {
    struct Case {
        int rows;
        bool one_statement;   // read whole
    };
    for (const Case c : {Case{1, true}, Case{7, true}, Case{32, true}, Case{33, false}}) {
        db->create_table({"S" + std::to_string(c.rows), {{"NAME", FieldType::Text, 8}, {"V", FieldType::Long, 0}}});
        const std::string table = "S" + std::to_string(c.rows);
        for (int i = 0; i < c.rows; ++i) db->insert(table, {{"NAME", "s" + std::to_string(i)}, {"V", 100 + i}});
        Recordset rs(db, Source::table(table));
        const int name = rs.field_position("NAME");
        ASSERT_TRUE(rs.find_first_text(name, "s0"));   // the names' column and index, read once
        StatementCount statements(*db);
        for (int k = 0; k < 3 * c.rows; ++k) {
            const int i = (k * 5 + 3) % c.rows;   // every row, out of order, each more than once
            ASSERT_TRUE(rs.find_first_text(name, "s" + std::to_string(i)));
            ASSERT_EQ(rs["V"].as_long(), 100 + i) << c.rows << " " << i;
        }
        // The rows at once (and, past a few rows, the field read by column): never a statement a row.
        if (c.one_statement) EXPECT_LE(statements.count, 2) << c.rows;
        else EXPECT_GT(statements.count, 3) << c.rows;
        // A change by another recordset is seen at the next read.
        db->update_where(table, eq("NAME", "s0"), {{"V", 7}});
        ASSERT_TRUE(rs.find_first_text(name, "s0"));
        EXPECT_EQ(rs["V"].as_long(), 7) << c.rows;
    }
}
