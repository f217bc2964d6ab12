// The storm tab print order window after a run on the sample project: the system's rows in the
// grid, sorting, an edited sequence reaching NODE.SEQUENCER when the window closes, and rows
// without a sequence leaving their nodes as they were.
#include "window_fixture.h"

#include "platform/grid/bound_grid.h"

#include <QPushButton>

using pz_test::HydraulicsWindowTest;

namespace {

class PrintOrderTest : public HydraulicsWindowTest {
protected:
    void SetUp() override {
        HydraulicsWindowTest::SetUp();
        pz::CALCHYD2& w = open_window(sample_copy());
        w.Command3D1[1]->click();
        ASSERT_EQ(t60_rows("MAIN"), 10);
    }
    jet::Value node_sequence(const std::string& name) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db,
                          jet::Source::table("NODE").where("NAME", name).where("SYSTEM", "MAIN"));
        return rs.field("SEQUENCER");
    }
    int row_of(grid::BoundGrid& g, const std::string& from) {
        for (int r = 0; r < g.row_count(); ++r)
            if (g.text(r, 1) == from) return r;
        return -1;
    }
};

TEST_F(PrintOrderTest, AnEditedSequenceReachesItsNodeWhenTheWindowCloses) {
    std::vector<std::string> first_rows;
    services->dialogs.on("HYDTABLE", [&](QDialog& d) {
        auto& w = static_cast<pz::HYDTABLE&>(d);
        grid::BoundGrid& g = *w.TDBGrid1;
        EXPECT_EQ(w.windowTitle(), "Storm Tab Print Order");
        EXPECT_EQ(g.row_count(), 10);
        EXPECT_EQ(g.columns()[0].caption, "Sequence");
        EXPECT_EQ(g.columns()[5].caption, "Structure");
        EXPECT_FALSE(g.AllowAddNew());
        EXPECT_FALSE(g.AllowDelete());
        EXPECT_TRUE(g.RecordSelectors());
        EXPECT_FALSE(g.set_text(0, 1, "X"));                     // only the sequence is editable
        for (int r = 0; r < g.row_count(); ++r) first_rows.push_back(g.text(r, 1));
        const int ew = row_of(g, "EW-1");
        g.set_current_cell(ew, 0);
        EXPECT_TRUE(g.set_text(ew, 0, "0"));                     // EW-1 first
        w.Command1->click();                                      // re-sorted by the edited numbers
        EXPECT_EQ(g.text(0, 1), "EW-1");
        w.Command3->click();                                      // by node name, as text
        EXPECT_EQ(g.text(0, 1), "CI-1");
        const int ci5 = row_of(g, "CI-5");
        g.set_current_cell(ci5, 0);
        g.set_text(ci5, 0, "42");                                 // still being edited when the window closes
        w.Command2->click();
        return w.result();
    });
    pz::MDIForm1::instance().porder_Click();
    flush_deletes();
    EXPECT_FALSE(pz::HYDTABLE::loaded());
    // Sorted by sequence at first: the nodes' numbers 1..10 in the order the sample lists them.
    ASSERT_EQ(first_rows.size(), 10u);
    EXPECT_EQ(first_rows[0], "CI-1");
    EXPECT_EQ(first_rows[9], "EW-1");
    EXPECT_EQ(node_sequence("EW-1").as_integer(), 0);
    EXPECT_EQ(node_sequence("CI-5").as_integer(), 42);
    EXPECT_EQ(node_sequence("CI-1").as_integer(), 1);
    // The next run carries the order into T60.
    pz::CALCHYD2::instance().Command3D1[1]->click();
    jet::Recordset t60(pz::MDIForm1::instance().cursors().db, jet::Source::table("T60").where("FROM", "CI-5"));
    EXPECT_EQ(t60.field("SEQUENCER").as_integer(), 42);
}

TEST_F(PrintOrderTest, RowsWithoutASequenceLeaveTheirNodesAsTheyWere) {
    // A full-flow run leaves T60 without sequences; here the rows are emptied directly.
    db().update_where("T60", jet::eq("SYSTEM", "MAIN"), {{"SEQUENCER", jet::Value()}});
    // A node of the same name in another system must not take this system's number.
    db().insert("NODE", {{"SYSTEM", "DITCH"}, {"NAME", "MH-1"}, {"SEQUENCER", 77}});
    services->dialogs.on("HYDTABLE", [&](QDialog& d) {
        auto& w = static_cast<pz::HYDTABLE&>(d);
        grid::BoundGrid& g = *w.TDBGrid1;
        const int mh1 = row_of(g, "MH-1");
        g.set_current_cell(mh1, 0);
        g.set_text(mh1, 0, "3");
        d.reject();                                               // closed without Close: copied all the same
        return d.result();
    });
    pz::MDIForm1::instance().porder_Click();
    flush_deletes();
    EXPECT_EQ(node_sequence("CI-1").as_integer(), 1);             // unchanged, not 0
    EXPECT_EQ(node_sequence("EW-1").as_integer(), 10);
    EXPECT_EQ(node_sequence("MH-1").as_integer(), 3);
    jet::Recordset other(pz::MDIForm1::instance().cursors().db,
                         jet::Source::table("NODE").where("SYSTEM", "DITCH").where("NAME", "MH-1"));
    EXPECT_EQ(other.field("SEQUENCER").as_integer(), 77);
}

TEST_F(PrintOrderTest, TheHydraulicsWindowsButtonOpensTheSameWindow) {
    int opened = 0;
    services->dialogs.on("HYDTABLE", [&](QDialog& d) {
        ++opened;
        d.reject();
        return d.result();
    });
    pz::CALCHYD2::instance().SSCommand1->click();
    EXPECT_EQ(opened, 1);
}

}  // namespace
