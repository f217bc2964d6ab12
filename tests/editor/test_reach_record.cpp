// The reach panel: display of a reach with its crowns and slope, its clearing, and its write-back,
// which writes the reach it shows and never adds a row.
#include "editor_fixture.h"

#include <QLabel>
#include <QLocale>

#include <clocale>

namespace pz_test {
namespace {

using pz::EDIT_NR;

std::string slope_line(EDIT_NR& w) { return w.Label1[25]->text().toStdString(); }

TEST_F(EditorTest, TheFirstReachOfTheSampleShowsInvertsCrownsAndSlope) {
    main_with_sample();
    EDIT_NR& w = editor();
    // CI-1 -> CI-2, RCP15 (rise 1.25 ft), inverts 108.55 and 106.00 over 250 ft: 2.55 / 250 = 1.02 %.
    EXPECT_EQ(w.Text1[14]->text(), "250");
    EXPECT_EQ(w.Text1[16]->text(), "108.55");
    EXPECT_EQ(w.Text1[17]->text(), "106");
    EXPECT_EQ(w.Combo2->text(), "RCP15");
    EXPECT_EQ(w.Combo3->text(), "1");
    EXPECT_EQ(w.Label1[23]->text().toStdString(), "CI-1");
    EXPECT_EQ(w.Label1[24]->text().toStdString(), "CI-2");
    EXPECT_EQ(w.Label2[0]->text().toStdString(), "109.8");
    EXPECT_EQ(w.Label2[1]->text().toStdString(), "107.25");
    EXPECT_EQ(slope_line(w), "Pipe Slope = 1.0200%");
    for (int b = 3; b <= 5; ++b) EXPECT_TRUE(w.shows_computed(b)) << b;
    EXPECT_EQ(w.fore_colour(*w.Combo2), pz::COMPUTED_BLUE);
}

TEST_F(EditorTest, NumberTextsUseAFullStopWhateverTheLocale) {
    const QLocale before;
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where the system has it
    main_with_sample();
    EDIT_NR& w = editor();
    const std::string coefficient = w.Text1[10]->text();
    const std::string crown = w.Label2[0]->text().toStdString();
    const std::string slope = slope_line(w);
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(before);
    EXPECT_EQ(coefficient, "0.35");
    EXPECT_EQ(crown, "109.8");
    EXPECT_EQ(slope, "Pipe Slope = 1.0200%");
}

TEST_F(EditorTest, ReachDisplayCases) {
    main_with_sample();
    EDIT_NR& w = editor();
    auto db = cursors().db;
    pz::test::add_pipe(*db, "P045", 0.45);
    cursors().Data7.refresh();
    struct Case {
        jet::Value elev1, elev2, length, barrels, pipe, lock;
        const char* invert1; const char* length_text; const char* slope; const char* crown1; const char* barrels_text;
        int barrels_index; bool computed;
    };
    const Case cases[] = {
        {100.5, 99.5, 200.0, 3, "RCP15", 0, "100.5", "200", "Pipe Slope = 0.5000%", "101.75", "3", 2, false},
        {99.5, 100.0, 200.0, 10, "RCP15", -1, "99.5", "200", "Pipe Slope = -0.2500%", "100.75", "10", 9, true},
        {99.5, 98.0, 0.0, jet::Value(), "RCP15", jet::Value(), "99.5", "0", "Pipe Slope = 0.0000%", "100.75", "1", 0, true},
        {jet::Value(), 98.0, jet::Value(), 1, "RCP15", -1, "0", "0", "Pipe Slope = 0.0000%", "1.25", "1", 0, true},
        {10.2, 9.0, 100.0, 1, "P045", -1, "10.2", "100", "Pipe Slope = 1.2000%", "10.6499999880791", "1", 0, true},
        {10.2, 9.0, 100.0, 1, "NOSUCH", -1, "10.2", "100", "Pipe Slope = 1.2000%", "", "1", 0, true},
    };
    for (const Case& c : cases) {
        db->update_where("REACH", jet::eq("NAME", "CI-1"),
                         {{"ELEV1", c.elev1}, {"ELEV2", c.elev2}, {"LENGTH", c.length}, {"BARRELS", c.barrels},
                          {"PIPE_NAME", c.pipe}, {"CALC_PIPESIZE", c.lock}});
        cursors().Data52.recordset().find_first(jet::eq("NAME", "CI-1"));
        pz::EDIT_NR_DISPLAY_REACH_RECORD();
        EXPECT_EQ(w.Text1[16]->text(), c.invert1) << c.slope;
        EXPECT_EQ(w.Text1[14]->text(), c.length_text) << c.slope;
        EXPECT_EQ(slope_line(w), c.slope);
        EXPECT_EQ(w.Label2[0]->text().toStdString(), c.crown1) << c.slope;
        EXPECT_EQ(w.Combo3->text(), c.barrels_text) << c.slope;
        EXPECT_EQ(w.Combo3->list_index(), c.barrels_index) << c.slope;
        EXPECT_EQ(w.shows_computed(3), c.computed) << c.slope;
        EXPECT_EQ(w.fore_colour(*w.Combo2), c.computed ? pz::COMPUTED_BLUE : pz::WINDOW_TEXT_COLOUR) << c.slope;
    }
}

TEST_F(EditorTest, ClearingTheReachPanelLeavesNoSelectionAndOpenPadlocks) {
    main_with_sample();
    EDIT_NR& w = editor();
    w.set_lock(4, false);
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();
    EXPECT_EQ(w.Text1[14]->text(), "");
    EXPECT_EQ(w.Combo2->list_index(), -1);
    EXPECT_EQ(w.Combo3->list_index(), -1);
    EXPECT_TRUE(w.shows_computed(4));
    EXPECT_EQ(w.fore_colour(*w.Text1[16]), pz::COMPUTED_BLUE);
}

TEST_F(EditorTest, TheReachWriteBackStoresWhatWasChangedAndRefusesWhatIsNoNumber) {
    main_with_sample();
    EDIT_NR& w = editor();
    const std::string elev2_shown = w.Text1[17]->text();
    const jet::Value elev2 = reach_field("MAIN", "CI-1", "ELEV2");
    type_in(14, "12.5");
    type_in(16, "");
    type_in(17, "abc");
    w.Combo3_GotFocus();
    w.Combo3->set_list_index(9);
    w.Combo2->set_text(" MYPIPE ");
    w.set_lock(4, false);
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_REACH_RECORD());
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "CI-1", "LENGTH").as_double(), 12.5);
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "CI-1", "ELEV1").as_double(), 0);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "ELEV2").to_string(), elev2.to_string());   // refused, kept
    EXPECT_EQ(w.Text1[17]->text(), elev2_shown);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("Reach of node 'CI-1':\rInvert-To 'abc' is not a number."),
              std::string::npos) << boxes()[0].request.text;
    EXPECT_EQ(reach_field("MAIN", "CI-1", "BARRELS").as_long(), 10);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "PIPE_NAME").as_string(), "MYPIPE");
    EXPECT_EQ(reach_field("MAIN", "CI-1", "CALC_FROM_ELEV").as_long(), 0);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "CALC_TO_ELEV").as_long(), -1);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "NODE2").as_string(), "CI-2");
    EXPECT_FALSE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_TRUE(w.Label3[1]->isHidden());
    EXPECT_EQ(w.Label3[1]->text().toStdString(), "*");
    EXPECT_TRUE(logged("Update Trigger: Reach changed to '*'"));
}

TEST_F(EditorTest, AFlowLineRunsInvertsSurviveAChangeOfTheLengthInThePanel) {
    main_with_sample();
    EDIT_NR& w = editor();
    // The run writes the inverts (and a pipe) while the panel shows the values before it.
    cursors().db->update_where("REACH", jet::eq("NODE1", "CI-1"), {{"ELEV1", 99.25}, {"ELEV2", 99.106}, {"PIPE_NAME", "RCP21"}});
    type_in(14, "260");
    click_node("CI-2");
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "CI-1", "LENGTH").as_double(), 260);
    EXPECT_FLOAT_EQ(reach_field("MAIN", "CI-1", "ELEV1").as_single(), 99.25f);
    EXPECT_FLOAT_EQ(reach_field("MAIN", "CI-1", "ELEV2").as_single(), 99.106f);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "PIPE_NAME").as_string(), "RCP21");
    click_node("CI-1");
    EXPECT_EQ(w.Text1[16]->text(), "99.25");
    EXPECT_EQ(w.Text1[17]->text(), "99.106");
    EXPECT_EQ(w.Combo2->text(), "RCP21");
    // A run leaves the reach cursor elsewhere: the pending-edit marker still names the reach shown.
    cursors().Data52.recordset().find_first(jet::eq("NAME", "MH-3"));
    w.Text1_GotFocus(14);
    EXPECT_EQ(w.Label3[1]->text().toStdString(), "CI-1");
}

TEST_F(EditorTest, AReachWithoutAPipeShowsNoCrowns) {
    main_with_sample([](jet::Database& db) { db.update_where("REACH", jet::eq("NAME", "CI-2"), {{"PIPE_NAME", jet::Value()}}); });
    EDIT_NR& w = editor();
    ASSERT_FALSE(w.Label2[0]->text().isEmpty());   // CI-1's reach has a pipe: its crowns
    click_node("CI-2");
    EXPECT_EQ(w.Combo2->list_index(), -1);
    EXPECT_EQ(w.Label2[0]->text().toStdString(), "");
    EXPECT_EQ(w.Label2[1]->text().toStdString(), "");
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();
    EXPECT_EQ(w.Label1[23]->text().toStdString(), "");
    EXPECT_EQ(w.Label2[0]->text().toStdString(), "");
}

TEST_F(EditorTest, BarrelsAndPipesNoListOffersAreStoredBackUnlessChanged) {
    main_with_sample([](jet::Database& db) {
        db.update_where("REACH", jet::eq("NAME", "CI-1"), {{"BARRELS", 11}, {"PIPE_NAME", "RCP99"}});
        db.update_where("REACH", jet::eq("NAME", "CI-2"), {{"BARRELS", 0}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Combo3->list_index(), -1);
    EXPECT_EQ(w.Combo3->text(), "11");
    EXPECT_EQ(w.Combo2->text(), "RCP99");
    EXPECT_EQ(w.Label2[0]->text().toStdString(), "");
    type_in(14, "260");
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_REACH_RECORD());
    EXPECT_EQ(reach_field("MAIN", "CI-1", "BARRELS").as_long(), 11);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "PIPE_NAME").as_string(), "RCP99");

    click_node("CI-2");
    EXPECT_EQ(w.Combo3->text(), "0");
    w.Combo3_GotFocus();
    w.Combo3->set_list_index(1);   // the engineer picks 2 barrels
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_REACH_RECORD());
    EXPECT_EQ(reach_field("MAIN", "CI-2", "BARRELS").as_long(), 2);
}

TEST_F(EditorTest, ARefusedReachWriteBackSaysSoInTheStatusTextAndChangesNothing) {
    main_with_sample();
    EDIT_NR& w = editor();
    const std::string before = bytes();
    type_in(16, "1e40");   // too large for the Single of ELEV1
    EXPECT_FALSE(pz::EDIT_NR_UPDATE_REACH_RECORD());
    EXPECT_EQ(pz::MDIForm1::instance().Label1->text().toStdString(), "Reach record failed to update.");
    EXPECT_TRUE(logged("Error: 6 in module: DRAIN_ZQ  Procedure: EDIT_NR_UPDATE_REACH_RECORD"));
    EXPECT_FALSE(w.Label3[1]->isHidden());
    EXPECT_TRUE(bytes() == before);
}

TEST_F(EditorTest, TheReachWriteBackNeverAddsARow) {
    main_with_sample();
    const long reaches = cursors().db->count(jet::Source::table("REACH"));
    type_in(14, "99");
    cursors().db->delete_where("REACH", jet::eq("NAME", "CI-1"));
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_REACH_RECORD());
    EXPECT_EQ(cursors().db->count(jet::Source::table("REACH")), reaches - 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("There is no reach leaving node 'CI-1'."), std::string::npos);
    EXPECT_FALSE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
}

}  // namespace
}  // namespace pz_test
