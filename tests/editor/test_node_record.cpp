// The node page: display of a node with the system's default coefficients, its clearing, and its
// write-back into the node it shows.
#include "editor_fixture.h"

#include <QLabel>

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

TEST_F(EditorTest, TheWriteBackReadsNumbersAsTheRuntimeDid) {
    main_with_sample();
    EDIT_NR& w = editor();
    struct Case { int box; const char* typed; const char* field; double stored; };
    const Case cases[] = {{2, "12.5ft", "OFFSET", 12.5},  {3, "1,250", "INLET_ELEV", 1},
                          {4, "1 250", "MIN_HGL", 1250},  {5, " 3.5 ", "JUNC_LOSS_COEFF", 3.5},
                          {12, "", "TC", 0},              {13, "abc", "BASE_FLOW", 0}};
    for (const Case& c : cases) type_in(c.box, c.typed);
    type_in(1, "  12+50  ");
    w.Combo1_GotFocus();
    w.Combo1->set_text("");
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_NODE_RECORD());
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", c.field).as_double(), c.stored) << c.field;
    EXPECT_EQ(node_field("MAIN", "CI-1", "STATION").as_string(), "12+50");
    EXPECT_EQ(node_field("MAIN", "CI-1", "STRUCT_NAME").as_string(), "");
    // The computed coefficient shown is stored with its flag.
    EXPECT_FLOAT_EQ(node_field("MAIN", "CI-1", "RUNOFF_C1").as_single(), 0.9f);
    EXPECT_EQ(node_field("MAIN", "CI-1", "CALC_RUNOFF_C1").as_long(), -1);
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_TRUE(w.Label3[0]->isHidden());
    EXPECT_EQ(log().back(), "EDIT_NR_UPDATE_NODE_RECORD: At the exit line Node Name = 'CI-1'");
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

TEST_F(EditorTest, ARefusedNodeWriteBackIsShownOnceKeepsItsFlagAndExitAsks) {
    pz::MDIForm1& main = main_with_sample();
    EDIT_NR& w = editor();
    const std::string before = bytes();
    type_in(1, "1234567890123");   // STATION holds 12 characters
    click_node_event("CI-2");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("Node record was not updated"), std::string::npos);
    // The click did not move on: the edited node is still on show, its flag still set.
    EXPECT_EQ(w.Text1[0]->text(), "CI-1");
    EXPECT_EQ(w.Text1[1]->text(), "1234567890123");
    EXPECT_TRUE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(w.Label3[0]->isHidden());
    EXPECT_EQ(bytes(), before);

    // Exit asks before it ends without the change; No stays.
    services->message_box.answer(forms::Answer::No);
    main.Exit_program_Click();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].request.buttons, forms::Buttons::YesNo);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "end_program") == calls.end());
    // Mended, the station is written and Exit ends.
    w.Text1[1]->set_text("12+00");
    main.Exit_program_Click();
    EXPECT_EQ(node_field("MAIN", "CI-1", "STATION").as_string(), "12+00");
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
