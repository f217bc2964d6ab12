// The bound grid on a T60 recordset: columns bound to fields, editing rules, the write when the
// row is left, typed values checked against the field types, the hooks, adding, deleting and
// re-binding.
#include "platform/grid/bound_grid.h"
#include "platform/grid/cell_value.h"
#include "platform/forms/scripted.h"
#include "platform/forms/test_application.h"
#include "support/test_project.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using jet::Value;

class BoundGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = pz::test::make_test_project(dir.file("grid.mdb"));
        for (auto [from, seq, offset] : {std::tuple{"N3", 3, 1.5}, std::tuple{"N1", 1, 0.25}, std::tuple{"N2", 2, 10.0}})
            db->insert("T60", {{"SYSTEM", "S"}, {"FROM", from}, {"SEQUENCER", seq}, {"OFFSET", offset}});
        db->insert("T60", {{"SYSTEM", "OTHER"}, {"FROM", "X9"}, {"SEQUENCER", 9}});
        data.set_database(db);
        data.set_record_source(jet::Source::table("T60").where("SYSTEM", "S"));
        data.refresh();
        g.set_columns({{"Sequence", "SEQUENCER"}, {"From Node", "FROM", true}, {"Offset", "OFFSET", true, "0.00"}});
        g.set_data_source(&data);
    }

    Value stored(const std::string& from, const std::string& field) {
        jet::Recordset rs(db, jet::Source::table("T60").where("FROM", from));
        return rs.field(field);
    }

    pz::test::TempDir dir;
    std::shared_ptr<jet::Database> db;
    jet::DataControl data;
    forms::ScriptedServices services;
    grid::BoundGrid g;
};

TEST_F(BoundGridTest, ShowsTheBoundFieldsOfEveryRowInRecordsetOrder) {
    ASSERT_EQ(g.row_count(), 3);
    EXPECT_EQ(g.model()->columnCount(), 3);
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Sequence");
    EXPECT_EQ(g.text(0, 1), "N3");
    EXPECT_EQ(g.text(1, 2), "0.25");   // number format
    EXPECT_EQ(g.text(2, 2), "10.00");
    EXPECT_EQ(g.text(0, 0), "3");
    EXPECT_EQ(g.model()->rowCount(), 3);   // no add-new row unless allowed
}

TEST_F(BoundGridTest, EditsReachTheRecordWhenTheRowIsLeft) {
    g.set_current_cell(0, 0);
    ASSERT_TRUE(g.set_text(0, 0, "7"));
    EXPECT_TRUE(g.row_changed());
    EXPECT_EQ(g.text(0, 0), "7");
    EXPECT_EQ(g.model()->headerData(0, Qt::Vertical).toString(), QString::fromUtf8("\u270E"));
    EXPECT_EQ(stored("N3", "SEQUENCER").as_integer(), 3);   // not yet written
    g.set_current_cell(1, 0);                               // leaving the row writes it
    EXPECT_EQ(stored("N3", "SEQUENCER").as_integer(), 7);
    EXPECT_FALSE(g.row_changed());
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), QString::fromUtf8("\u25B6"));
    // An emptied cell is Null; commit() writes without leaving the row.
    ASSERT_TRUE(g.set_text(1, 0, ""));
    EXPECT_TRUE(g.commit());
    EXPECT_TRUE(stored("N1", "SEQUENCER").is_null());
}

TEST_F(BoundGridTest, TheOpenCellEditorIsTakenByCommit) {
    g.set_current_cell(2, 0);
    g.edit(g.model()->index(2, 0));
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("12");
    EXPECT_TRUE(g.commit());
    EXPECT_EQ(stored("N2", "SEQUENCER").as_integer(), 12);
}

TEST_F(BoundGridTest, ValuesTheFieldCannotTakeAreRefusedWithAMessage) {
    struct Case { const char* text; bool accepted; };
    for (Case c : {Case{"abc", false}, Case{"40000", false}, Case{"1.5", false}, Case{"-32768", true},
                   Case{" 32767 ", true}, Case{"1e2", true}, Case{"12abc", false}}) {
        services.message_box.clear();
        g.set_current_cell(0, 0);
        EXPECT_EQ(g.set_text(0, 0, c.text), c.accepted) << c.text;
        EXPECT_EQ(services.message_box.shown().size(), c.accepted ? 0u : 1u) << c.text;
        g.cancel_edits();
    }
    services.message_box.clear();
    EXPECT_FALSE(g.set_text(0, 0, "x"));
    ASSERT_EQ(services.message_box.shown().size(), 1u);
    EXPECT_EQ(services.message_box.shown()[0].request.text, "Enter a whole number from -32768 to 32767 for Sequence.");
    EXPECT_TRUE(services.message_box.shown()[0].after_beep);
    EXPECT_EQ(g.text(0, 0), "3");   // the former value stays

    jet::FieldDef name{"FROM", jet::FieldType::Text, 8};
    EXPECT_FALSE(grid::cell_value(name, "ABCDEFGHI", "From Node").value);
    EXPECT_EQ(grid::cell_value(name, "ABCDEFGHI", "From Node").message, "From Node holds at most 8 characters.");
    jet::FieldDef offset{"OFFSET", jet::FieldType::Single, 0};
    EXPECT_EQ(grid::cell_value(offset, "2.5", "Offset").value->as_double(), 2.5);
    EXPECT_FALSE(grid::cell_value(offset, "nan", "Offset").value);
}

TEST_F(BoundGridTest, LockedColumnsAndDisallowedUpdatesCannotBeEdited) {
    EXPECT_FALSE(g.set_text(0, 1, "Z1"));            // locked
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable);
    g.set_AllowUpdate(false);
    EXPECT_FALSE(g.set_text(0, 0, "5"));
    EXPECT_FALSE(g.delete_row(0));                   // deleting not allowed either
    EXPECT_EQ(g.row_count(), 3);
}

TEST_F(BoundGridTest, BeforeUpdateMayCancelTheWrite) {
    int before = 0, after = 0;
    bool cancel_next = true;
    g.BeforeUpdate = [&](bool& cancel) { ++before; cancel = cancel_next; };
    g.AfterUpdate = [&] { ++after; };
    g.set_current_cell(0, 0);
    g.set_text(0, 0, "8");
    g.set_current_cell(1, 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(stored("N3", "SEQUENCER").as_integer(), 3);
    EXPECT_EQ(g.text(0, 0), "3");                    // the row's changes are dropped
    cancel_next = false;
    g.set_text(1, 0, "8");
    g.set_current_cell(2, 0);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(stored("N1", "SEQUENCER").as_integer(), 8);
}

TEST_F(BoundGridTest, AddingAndDeletingRowsWhenAllowed) {
    g.set_AllowAddNew(true);
    g.set_AllowDelete(true);
    g.set_columns({{"Sequence", "SEQUENCER"}, {"From Node", "FROM"}, {"System", "SYSTEM"}});
    EXPECT_EQ(g.model()->rowCount(), 4);             // three rows and the blank add-new row
    ASSERT_TRUE(g.set_text(3, 1, "N4"));
    ASSERT_TRUE(g.set_text(3, 2, "S"));
    ASSERT_TRUE(g.set_text(3, 0, "4"));
    EXPECT_TRUE(g.commit());
    EXPECT_EQ(stored("N4", "SEQUENCER").as_integer(), 4);
    EXPECT_EQ(g.row_count(), 4);
    EXPECT_EQ(g.model()->rowCount(), 5);
    EXPECT_TRUE(g.delete_row(0));
    EXPECT_EQ(db->count(jet::Source::table("T60").where("FROM", "N3")), 0);
    EXPECT_EQ(g.row_count(), 3);
    EXPECT_EQ(g.text(0, 1), "N1");
}

TEST_F(BoundGridTest, ReBindShowsTheNewRecordSourceAfterWritingTheChangedRow) {
    g.set_current_cell(2, 0);
    g.set_text(2, 0, "0");                           // N2 first when sorted by sequence
    data.set_record_source(jet::Source::table("T60").where("SYSTEM", "S").order_by({"SEQUENCER"}));
    g.refresh_source();
    EXPECT_EQ(stored("N2", "SEQUENCER").as_integer(), 0);
    ASSERT_EQ(g.row_count(), 3);
    EXPECT_EQ(g.text(0, 1), "N2");
    EXPECT_EQ(g.text(1, 1), "N1");
    EXPECT_EQ(g.text(2, 1), "N3");
    data.set_record_source(jet::Source::table("T60").where("SYSTEM", "NONE"));
    data.refresh();
    g.ReBind();
    EXPECT_EQ(g.row_count(), 0);
}

}  // namespace
