// The lock buttons: each click switches a value between computed and locked, shows it, and stores the
// calculate flag at once in the node or reach the editor shows.
#include "editor_fixture.h"

#include <QLabel>

namespace pz_test {
namespace {

using pz::EDIT_NR;

TEST_F(EditorTest, ALockButtonTogglesItsFlagAndStoresItAtOnce) {
    main_with_sample();
    EDIT_NR& w = editor();
    const std::pair<int, const char*> buttons[] = {{0, "CALC_RUNOFF_C1"}, {1, "CALC_RUNOFF_C2"}, {2, "CALC_RUNOFF_C3"},
                                                   {3, "CALC_PIPESIZE"},  {4, "CALC_FROM_ELEV"}, {5, "CALC_TO_ELEV"}};
    for (const auto& [button, field] : buttons) {
        auto stored_flag = [&, field = field, button = button] {
            return (button <= 2 ? node_field("MAIN", "CI-1", field) : reach_field("MAIN", "CI-1", field)).as_long();
        };
        ASSERT_TRUE(w.shows_computed(button));
        w.SSCommand1_Click(button);
        EXPECT_FALSE(w.shows_computed(button)) << field;
        EXPECT_EQ(stored_flag(), 0) << field;
        w.SSCommand1_Click(button);
        EXPECT_TRUE(w.shows_computed(button)) << field;
        EXPECT_EQ(stored_flag(), -1) << field;
    }
    // A coefficient locked keeps the value it showed: the system's default becomes the node's own,
    // and shown again from the project it is the same.
    const std::string shown = w.Text1[9]->text();
    w.SSCommand1_Click(0);
    EXPECT_EQ(w.fore_colour(*w.Text1[9]), pz::WINDOW_TEXT_COLOUR);
    EXPECT_FLOAT_EQ(node_field("MAIN", "CI-1", "RUNOFF_C1").as_single(), static_cast<float>(vb::Val(shown)));
    pz::refresh_editor();
    EXPECT_DOUBLE_EQ(vb::Val(w.Text1[9]->text()), vb::Val(shown));
    EXPECT_FALSE(w.shows_computed(0));
    w.SSCommand1_Click(5);
    EXPECT_EQ(w.fore_colour(*w.Text1[17]), pz::WINDOW_TEXT_COLOUR);
    EXPECT_EQ(w.Label3[1]->text().toStdString(), "CI-1");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EditorTest, ALockButtonWritesTheShownRecordWhereverTheCursorsStand) {
    main_with_sample();
    EDIT_NR& w = editor();
    cursors().Data51.recordset().find_first(jet::eq("NAME", "MH-1"));
    cursors().Data52.recordset().find_first(jet::eq("NAME", "MH-1"));
    w.SSCommand1_Click(1);
    w.SSCommand1_Click(3);
    EXPECT_EQ(node_field("MAIN", "CI-1", "CALC_RUNOFF_C2").as_long(), 0);
    EXPECT_EQ(node_field("MAIN", "MH-1", "CALC_RUNOFF_C2").as_long(), -1);
    EXPECT_EQ(reach_field("MAIN", "CI-1", "CALC_PIPESIZE").as_long(), 0);
    EXPECT_EQ(reach_field("MAIN", "MH-1", "CALC_PIPESIZE").as_long(), -1);
}

TEST_F(EditorTest, ALockButtonOfANodeWithoutItsReachStillWritesTheNode) {
    main_with_sample([](jet::Database& db) { db.delete_where("REACH", jet::eq("NAME", "CI-3")); });
    EDIT_NR& w = editor();
    click_node("CI-3");
    EXPECT_TRUE(w.SSPanel6->isHidden());
    w.SSCommand1_Click(0);
    EXPECT_EQ(node_field("MAIN", "CI-3", "CALC_RUNOFF_C1").as_long(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EditorTest, ALockButtonWithNoRecordShownBeepsSaysSoAndTogglesNothing) {
    main_with_sample();
    EDIT_NR& w = editor();
    pz::EDIT_NR_CLEAR_NODE_DISPLAY();
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();
    const std::string before = bytes();
    w.SSCommand1_Click(2);
    w.SSCommand1_Click(4);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_EQ(boxes()[0].request.text,
              "The Node record pointer is not pointing at any record.\rClick on another node and try changing field again.");
    EXPECT_TRUE(w.shows_computed(2));
    EXPECT_TRUE(w.shows_computed(4));
    EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace pz_test
