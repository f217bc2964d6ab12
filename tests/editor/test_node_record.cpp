// The node page: display of a node with the system's default coefficients, its clearing, and its
// write-back into the node it shows.
#include "editor_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <iterator>
#include <vector>

namespace pz_test {
namespace {

using pz::EDIT_NR;

TEST_F(EditorTest, TheFirstNodeOfTheSampleShowsItsFieldsAndTheSystemDefaults) {
    main_with_sample();
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Text1[0]->text(), "CI-1");
    EXPECT_EQ(w.Text1[1]->text(), "10+00");
    EXPECT_EQ(w.Text1[2]->text(), "0");
    EXPECT_EQ(w.Text1[3]->text(), "111");
    EXPECT_EQ(w.Text1[4]->text(), "0");      // MIN_HGL is Null in the sample
    EXPECT_EQ(w.Text1[5]->text(), ".5");
    EXPECT_EQ(w.Text1[6]->text(), ".6");
    EXPECT_EQ(w.Text1[7]->text(), ".4");
    EXPECT_EQ(w.Text1[12]->text(), "10");
    EXPECT_EQ(w.Combo1->text(), "CI-E");
    EXPECT_GE(w.Combo1->list_index(), 0);
    EXPECT_EQ(w.Label11[0]->text().toStdString(), "100");
    EXPECT_EQ(w.Label12[0]->text().toStdString(), "100");
    // Computed coefficients show MAIN's defaults 0.9, 0.35, 0.6 with their leading zero, in blue.
    EXPECT_EQ(w.Text1[9]->text(), "0.9");
    EXPECT_EQ(w.Text1[10]->text(), "0.35");
    EXPECT_EQ(w.Text1[11]->text(), "0.6");
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(w.shows_computed(n));
        EXPECT_EQ(w.fore_colour(*w.Text1[9 + n]), pz::COMPUTED_BLUE);
    }
}

TEST_F(EditorTest, NodeDisplayFormattingCases) {
    main_with_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-1"),
                        {{"CALC_RUNOFF_C1", 0}, {"RUNOFF_C1", 0.5}, {"CALC_RUNOFF_C2", jet::Value()},
                         {"RUNOFF_C2", 0.8}, {"XD", 0.0}, {"YD", -5.0}, {"STATION", "12+50   "},
                         {"OFFSET", jet::Value()}, {"STRUCT_NAME", "MH-E "}, {"INLET_ELEV", -0.25}});
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"AREA3", jet::Value()}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Text1[9]->text(), ".5");
    EXPECT_FALSE(w.shows_computed(0));
    EXPECT_EQ(w.fore_colour(*w.Text1[9]), pz::WINDOW_TEXT_COLOUR);
    EXPECT_EQ(w.Text1[10]->text(), "0.35");   // Null flag: computed, the system's default
    EXPECT_TRUE(w.shows_computed(1));
    EXPECT_EQ(w.Text1[11]->text(), "0");      // computed with a Null default
    EXPECT_EQ(w.Label11[0]->text().toStdString(), "0");    // the stored position, as drawn
    EXPECT_EQ(w.Label12[0]->text().toStdString(), "-5");
    EXPECT_EQ(w.Text1[1]->text(), "12+50");
    EXPECT_EQ(w.Text1[2]->text(), "0");
    EXPECT_EQ(w.Text1[3]->text(), "-.25");
    EXPECT_EQ(w.Combo1->text(), "MH-E");
    EXPECT_GE(w.Combo1->list_index(), 0);
}

TEST_F(EditorTest, TheDisplayAtTheEndOfTheNodesResetsThePageAndKeepsTheCoordinates) {
    main_with_sample();
    EDIT_NR& w = editor();
    cursors().Data51.recordset().move_last();
    cursors().Data51.recordset().move_next();
    pz::EDIT_NR_DISPLAY_NODE_RECORD();
    for (int i = 0; i <= 13; ++i) EXPECT_EQ(w.Text1[i]->text(), "") << i;
    EXPECT_EQ(w.Combo1->list_index(), -1);
    EXPECT_EQ(w.Label11[0]->text().toStdString(), "100");
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(w.shows_computed(n));
}

TEST_F(EditorTest, ClearingShowsZeroCoordinatesAndTheDefaultsInBlack) {
    main_with_sample();
    EDIT_NR& w = editor();
    pz::EDIT_NR_CLEAR_NODE_DISPLAY();
    EXPECT_EQ(w.Text1[0]->text(), "");
    EXPECT_EQ(w.Label11[0]->text().toStdString(), "0");
    EXPECT_EQ(w.Text1[9]->text(), "0.9");
    EXPECT_EQ(w.fore_colour(*w.Text1[9]), 0);
}

TEST_F(EditorTest, TheWriteBackStoresNumbersAndRefusesWhatIsNoNumber) {
    main_with_sample();
    EDIT_NR& w = editor();
    struct Case { int box; const char* typed; const char* field; bool number; double stored; };
    const Case cases[] = {{2, " 3.5 ", "OFFSET", true, 3.5},   {4, "-.25", "MIN_HGL", true, -0.25},
                          {5, "+4", "JUNC_LOSS_COEFF", true, 4}, {6, "1e1", "P_C1DA", true, 10},
                          {13, "", "BASE_FLOW", true, 0},
                          {3, "abc", "INLET_ELEV", false, 0},   {7, "12x", "P_C2DA", false, 0},
                          {8, "12.5ft", "P_C3DA", false, 0},    {12, "1,250", "TC", false, 0}};
    std::vector<std::string> shown_before(14);
    for (int i = 0; i <= 13; ++i) shown_before[static_cast<std::size_t>(i)] = w.Text1[i]->text();
    std::vector<jet::Value> stored_before;
    for (const Case& c : cases) stored_before.push_back(node_field("MAIN", "CI-1", c.field));
    for (const Case& c : cases) type_in(c.box, c.typed);
    type_in(1, "  12+50  ");
    w.Combo1_GotFocus();
    w.Combo1->set_text("");
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        if (c.number) {
            EXPECT_FLOAT_EQ(static_cast<float>(node_field("MAIN", "CI-1", c.field).to_double()), static_cast<float>(c.stored))
                << c.field;
        } else {
            // Refused: the stored value is kept and shown again.
            EXPECT_EQ(node_field("MAIN", "CI-1", c.field).to_string(), stored_before[k].to_string()) << c.field;
            EXPECT_EQ(w.Text1[c.box]->text(), shown_before[static_cast<std::size_t>(c.box)]) << c.field;
        }
    }
    EXPECT_EQ(node_field("MAIN", "CI-1", "STATION").as_string(), "12+50");
    EXPECT_EQ(node_field("MAIN", "CI-1", "STRUCT_NAME").as_string(), "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
    EXPECT_TRUE(boxes()[0].after_beep);
    for (const char* says : {"Node 'CI-1':", "Inlet/Top Elev 'abc' is not a number.", "Area 2 Acres '12x' is not a number.",
                             "Area 3 Acres '12.5ft' is not a number.", "Initial Tc '1,250' is not a number.",
                             "The stored value is kept."})
        EXPECT_NE(boxes()[0].request.text.find(says), std::string::npos) << says << " in " << boxes()[0].request.text;
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_TRUE(w.Label3[0]->isHidden());
    EXPECT_EQ(log().back(), "EDIT_NR_UPDATE_NODE_RECORD: At the exit line Node Name = 'CI-1'");
}

TEST_F(EditorTest, TheNodeWriteBackWritesOnlyTheFieldsTheEngineerChanged) {
    main_with_sample([](jet::Database& db) { db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"MIN_HGL", jet::Value()}}); });
    EDIT_NR& w = editor();
    const std::string runoff_c1 = node_field("MAIN", "CI-1", "RUNOFF_C1").to_string();
    // Another window stores new values while the page shows the old ones.
    cursors().db->update_where("NODE", jet::eq("NAME", "CI-1"), {{"INLET_ELEV", 104.5}, {"TC", 12}});
    ASSERT_NE(w.Text1[3]->text(), "104.5");   // the page still shows the value before
    type_in(2, "7");
    type_in(12, w.Text1[12]->text());   // entered, not changed
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").to_double(), 7);
    EXPECT_FLOAT_EQ(node_field("MAIN", "CI-1", "INLET_ELEV").as_single(), 104.5f);
    EXPECT_EQ(node_field("MAIN", "CI-1", "TC").to_double(), 12);
    // A Null the page showed as 0 stays Null; the computed coefficient shown is not stored.
    EXPECT_TRUE(node_field("MAIN", "CI-1", "MIN_HGL").is_null());
    EXPECT_EQ(node_field("MAIN", "CI-1", "RUNOFF_C1").to_string(), runoff_c1);
}

TEST_F(EditorTest, ACoefficientTypedWhereTheDefaultIsShownIsLockedAndStored) {
    main_with_sample();
    EDIT_NR& w = editor();
    ASSERT_TRUE(w.shows_computed(1));
    ASSERT_EQ(w.Text1[10]->text(), "0.35");   // MAIN's default
    w.Text1_GotFocus(10);
    w.Text1[10]->setFocus();
    w.Text1[10]->selectAll();
    QTest::keyClicks(w.Text1[10], ".7");
    // Said at once: the lock closes and the value is the node's own.
    EXPECT_FALSE(w.shows_computed(1));
    EXPECT_EQ(w.fore_colour(*w.Text1[10]), pz::WINDOW_TEXT_COLOUR);
    click_node("CI-2");
    EXPECT_FLOAT_EQ(node_field("MAIN", "CI-1", "RUNOFF_C2").as_single(), 0.7f);
    EXPECT_EQ(node_field("MAIN", "CI-1", "CALC_RUNOFF_C2").as_long(), 0);
    click_node("CI-1");
    EXPECT_EQ(w.Text1[10]->text(), ".7");
    EXPECT_FALSE(w.shows_computed(1));
    // Letters typed there are refused: the default and its open lock come back.
    w.Text1_GotFocus(9);
    w.Text1[9]->setFocus();
    w.Text1[9]->selectAll();
    QTest::keyClicks(w.Text1[9], "x");
    EXPECT_FALSE(w.shows_computed(0));
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    EXPECT_TRUE(w.shows_computed(0));
    EXPECT_EQ(w.Text1[9]->text(), "0.9");
    EXPECT_EQ(node_field("MAIN", "CI-1", "CALC_RUNOFF_C1").as_long(), -1);
}

TEST_F(EditorTest, AfterAnotherWindowWritesTheEditorShowsWhatIsStored) {
    main_with_sample();
    EDIT_NR& w = editor();
    pz::refresh_editor_if_changed();   // what the opening showed is what the editor has seen
    cursors().db->update_where("NODE", jet::eq("NAME", "CI-1"), {{"INLET_ELEV", 104.5}});
    cursors().db->update_where("REACH", jet::eq("NODE1", "CI-1"), {{"ELEV1", 99.25}, {"ELEV2", 99.106}});
    // The editor looks again within a moment.
    for (int i = 0; i < 40 && w.Text1[3]->text() != "104.5"; ++i) QTest::qWait(25);
    EXPECT_EQ(w.Text1[3]->text(), "104.5");
    EXPECT_EQ(w.Text1[16]->text(), "99.25");
    EXPECT_EQ(w.Text1[17]->text(), "99.106");
    // Not while a transaction is open: a run's rows are shown once it has committed.
    {
        jet::Transaction t(*cursors().db);
        cursors().db->update_where("NODE", jet::eq("NAME", "CI-1"), {{"INLET_ELEV", 105}});
        pz::refresh_editor_if_changed();
        EXPECT_EQ(w.Text1[3]->text(), "104.5");
        t.commit();
    }
    pz::refresh_editor_if_changed();
    EXPECT_EQ(w.Text1[3]->text(), "105");
    // Not while the engineer types in one of its boxes: what is typed stays as typed.
    EDIT_NR::set_visible(true);
    QWidget* top = w.window();
    top->show();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    w.Text1_GotFocus(2);
    w.Text1[2]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.Text1[2]);
    {
        w.Text1[2]->setText("7");
        cursors().db->update_where("NODE", jet::eq("NAME", "CI-1"), {{"TC", 11}});
        QTest::qWait(400);
        EXPECT_EQ(w.Text1[2]->text(), "7");
        EXPECT_EQ(w.Text1[12]->text(), "10");
        w.Text1[2]->clearFocus();
        w.SSIndexTab1->setFocus();
        for (int i = 0; i < 40 && w.Text1[12]->text() != "11"; ++i) QTest::qWait(25);
        EXPECT_EQ(w.Text1[12]->text(), "11");
        EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 7);   // written back first
    }
    // A node deleted meanwhile leaves the page empty.
    cursors().db->delete_where("NODE", jet::eq("NAME", "CI-1"));
    pz::refresh_editor_if_changed();
    EXPECT_EQ(w.Text1[0]->text(), "");
}

TEST_F(EditorTest, TheNodeWriteBackGoesToItsOwnRecordWhereverTheCursorStands) {
    main_with_sample();
    type_in(2, "7");
    // The cursor moves to another node (as a move on the diagram does).
    cursors().Data51.recordset().find_first(jet::eq("NAME", "CI-3"));
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 7);
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-3", "OFFSET").as_double(), 0);
    EXPECT_EQ(vb::Trim(cursors().Data51.recordset().field("NAME").as_string()), "CI-3");
}

TEST_F(EditorTest, AStructureNoListOffersIsShownAndStoredBackUnlessChanged) {
    main_with_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"STRUCT_NAME", "ci-e"}});
        db.update_where("NODE", jet::eq("NAME", "CI-2"), {{"STRUCT_NAME", "GONE"}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Combo1->list_index(), -1);
    EXPECT_EQ(w.Combo1->text(), "ci-e");
    type_in(2, "1");
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    EXPECT_EQ(node_field("MAIN", "CI-1", "STRUCT_NAME").as_string(), "ci-e");

    click_node("CI-2");
    EXPECT_EQ(w.Combo1->text(), "GONE");
    w.Combo1_GotFocus();
    w.Combo1->set_list_index(0);   // the engineer picks a listed structure
    const std::string picked = w.Combo1->text();
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    EXPECT_EQ(node_field("MAIN", "CI-2", "STRUCT_NAME").as_string(), picked);
}

TEST_F(EditorTest, AWriteBackTheDatabaseRefusesIsToldOnceAndBlocksNothing) {
    main_with_sample();
    EDIT_NR& w = editor();
    const std::string before = bytes();
    type_in(2, "5");
    type_in(3, "1e40");   // too large for the Single of INLET_ELEV
    click_node_event("CI-2");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("Node record was not updated"), std::string::npos);
    EXPECT_NE(boxes()[0].request.text.find("The editor shows the stored values again."), std::string::npos);
    EXPECT_EQ(bytes(), before);   // the row is written whole or not at all
    // The click went on; nothing is left waiting, so the next save point and Exit pass.
    EXPECT_EQ(w.Text1[0]->text(), "CI-2");
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    pz::MDIForm1::instance().Exit_program_Click();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "end_program") != calls.end());
}

TEST_F(EditorTest, AnEditOfANodeDeletedMeanwhileIsDroppedWithAMessage) {
    main_with_sample();
    type_in(2, "5");
    cursors().db->delete_where("NODE", jet::eq("NAME", "CI-1"));
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("'CI-1'"), std::string::npos);
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(editor().Label16->text().toStdString(), "*");
    editor().SSIndexTab1_MouseMove();
    EXPECT_EQ(editor().Label16->text().toStdString(), "");
}

TEST_F(EditorTest, ANameWithAnApostropheIsFoundAndWritten) {
    main_with_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"NAME", "O'NEIL"}});
        db.update_where("REACH", jet::eq("NAME", "CI-1"), {{"NAME", "O'NEIL"}, {"NODE1", "O'NEIL"}});
    });
    EXPECT_EQ(editor().Text1[0]->text(), "O'NEIL");
    type_in(2, "3");
    type_in(14, "251");
    pz::save_pending_edits(true);
    EXPECT_DOUBLE_EQ(node_field("MAIN", "O'NEIL", "OFFSET").as_double(), 3);
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "O'NEIL", "LENGTH").as_double(), 251);
}

}  // namespace
}  // namespace pz_test
