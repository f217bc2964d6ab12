// The save points: the diagram's click, the redraw command, the computation menus and tool buttons,
// Exit, the system change and the unloading of the editor each write the pending edits back, node,
// reach and outfall in this order, each into the record it was made on.
#include "editor_fixture.h"

#include <QLabel>
#include <QMdiArea>

namespace pz_test {
namespace {

using pz::EDIT_NR;

const std::vector<std::string> NODE_SAVE_LINES = {
    "ClickEntityEx: NODE_RECORD_NEEDS_TO_BE_UPDATED-switch = TRUE",
    "EDIT_NR_UPDATE_NODE_RECORD",
    "NODE_RECORD_NEEDS_TO_BE_UPDATED = False",
    "EDIT_NR_UPDATE_NODE_RECORD: At the exit line Node Name = 'CI-1'",
    "ClickEntityEx: NODE_RECORD_NEEDS_TO_BE_UPDATED-switch = FALSE"};

TEST_F(EditorTest, NoPendingEditWritesNothingAndLogsNothing) {
    main_with_sample();
    const std::string before = bytes();
    pz::editor::log_clear();
    pz::save_pending_edits(true);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(bytes(), before);
}

TEST_F(EditorTest, EnteringAFieldThenAComputationMenuWritesTheShownNode) {
    pz::MDIForm1& main = main_with_sample();
    editor().Text1_GotFocus(2);
    pz::editor::log_clear();
    main.Compute_reports_2_Click();
    EXPECT_EQ(log(), NODE_SAVE_LINES);
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    // Nothing was changed, so the Null minimum grade line elevation shown as 0 stays Null.
    EXPECT_TRUE(node_field("MAIN", "CI-1", "MIN_HGL").is_null());
}

TEST_F(EditorTest, EachSavePointWritesTheEdit) {
    struct Case {
        const char* name;
        std::function<void(pz::MDIForm1&)> act;
    };
    const Case cases[] = {
        {"redraw", [](pz::MDIForm1& m) { m.Command1_Click(1); }},
        {"pipe sizes tool button", [](pz::MDIForm1& m) { m.Command3_Click(0); }},
        {"flow lines menu", [](pz::MDIForm1& m) { m.Compute_reports_3_Click(); }},
        {"storm tabs menu", [](pz::MDIForm1& m) { m.Compute_reports_4_Click(); }},
        {"cost", [](pz::MDIForm1& m) { m.cost_analysis_Click(); }},
        {"exit", [](pz::MDIForm1& m) { m.Exit_program_Click(); }},
    };
    double offset = 1;
    for (const Case& c : cases) {
        pz::MDIForm1& main = pz::MDIForm1::loaded() ? pz::MDIForm1::instance() : main_with_sample();
        type_in(2, vb::Trim(vb::Str(offset)));
        c.act(main);
        EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), offset) << c.name;
        EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED) << c.name;
        offset += 1;
    }
}

TEST_F(EditorTest, TheClickWritesTheEditedNodeThenShowsTheClickedOne) {
    main_with_sample();
    EDIT_NR& w = editor();
    type_in(2, "4.5");   // CI-1's offset
    type_in(14, "255");  // CI-1's reach
    w.outfall_GotFocus();
    w.Text18->set_text("0.8");
    pz::editor::log_clear();
    click_node("MH-1");
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 4.5);
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "CI-1", "LENGTH").as_double(), 255);
    EXPECT_FLOAT_EQ(system_field("MAIN", "EXIT_LOSS_COEFF").as_single(), 0.8f);
    EXPECT_DOUBLE_EQ(node_field("MAIN", "MH-1", "OFFSET").as_double(), 0);
    EXPECT_EQ(w.Text1[0]->text(), "MH-1");
    // Node, reach, outfall, in this order.
    auto l = log();
    auto at = [&l](const std::string& line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    EXPECT_LT(at("EDIT_NR_UPDATE_NODE_RECORD"), at("EDIT_NR_UPDATE_REACH_RECORD"));
    EXPECT_LT(at("EDIT_NR_UPDATE_REACH_RECORD"), at("EDIT_NR_UPDATE_OUTFALL_RECORD"));
    EXPECT_LT(at("EDIT_NR_UPDATE_OUTFALL_RECORD"), at("EDIT_NR_DISPLAY_NODE_RECORD"));
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED || pz::REACH_RECORD_NEEDS_TO_BE_UPDATED ||
                 pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
}

TEST_F(EditorTest, ASystemChangeWritesThePendingEditsToTheirOwnRecords) {
    pz::MDIForm1& main = main_with_sample();
    EDIT_NR& w = editor();
    type_in(2, "6");
    type_in(14, "251");
    w.outfall_GotFocus();
    w.Text17->set_text("90.75");
    main.Combo1->set_list_index(main.Combo1->findText("DITCH"));
    main.Combo1_Click();
    EXPECT_EQ(main.current_system(), "DITCH");
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 6);
    EXPECT_DOUBLE_EQ(reach_field("MAIN", "CI-1", "LENGTH").as_double(), 251);
    EXPECT_FLOAT_EQ(system_field("MAIN", "OUT_TW").as_single(), 90.75f);
    // DITCH's first node, reach and row are untouched and shown.
    EXPECT_DOUBLE_EQ(node_field("DITCH", "DI-1", "OFFSET").as_double(), 0);
    EXPECT_DOUBLE_EQ(reach_field("DITCH", "DI-1", "LENGTH").as_double(), 150);
    EXPECT_FLOAT_EQ(system_field("DITCH", "OUT_TW").as_single(), 90.6f);
    EXPECT_EQ(w.Text1[0]->text(), "DI-1");
    EXPECT_EQ(w.Text14->text(), "OUT-2");
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED || pz::REACH_RECORD_NEEDS_TO_BE_UPDATED ||
                 pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
}

TEST_F(EditorTest, ADeletionOnTheDiagramWritesTheEditBeforeItRefillsTheEditor) {
    main_with_sample();
    click_node("MH-2");
    type_in(2, "2.5");
    // Another node deleted: the editor is refilled with the system's first node and its reach.
    cursors().db->delete_where("NODE", jet::eq("NAME", "CI-5"));
    cursors().Data51.refresh();
    cursors().Data51.recordset().move_first();
    pz::EDIT_NR_DISPLAY_NODE_RECORD();
    EXPECT_DOUBLE_EQ(node_field("MAIN", "MH-2", "OFFSET").as_double(), 2.5);
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 0);
    EXPECT_EQ(editor().Text1[0]->text(), "CI-1");
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
}

TEST_F(EditorTest, AFailedWriteBackIsToldOnceAndBlocksNeitherTheCommandNorTheLaterSteps) {
    pz::MDIForm1& main = main_with_sample();
    EDIT_NR& w = editor();
    const std::string length = w.Text1[14]->text();
    const jet::Value stored = reach_field("MAIN", "CI-1", "LENGTH");
    type_in(14, "1e40");   // too large for the Single of LENGTH
    w.outfall_GotFocus();
    w.Text200->set_text("R. Roe");
    calls.clear();
    forms::run_event([&main] { main.Command1_Click(1); });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("Reach record failed to update."), std::string::npos);
    EXPECT_EQ(boxes()[0].request.title, "ERROR");
    EXPECT_EQ(calls, std::vector<std::string>{"DRAW_DIAGRAM fit"});   // the redraw went on
    EXPECT_EQ(reach_field("MAIN", "CI-1", "LENGTH").to_string(), stored.to_string());
    EXPECT_EQ(w.Text1[14]->text(), length);   // the stored length shown again
    EXPECT_FALSE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(system_field("MAIN", "DESIGNED BY").to_string(), "R. Roe");   // the later step ran
    // Nothing waits any more: the next window opens without a word.
    services->message_box.clear();
    forms::run_event([&main] { main.Command1_Click(1); });
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EditorTest, UnloadingTheEditorWritesItsPendingEditsFirst) {
    pz::MDIForm1& main = main_with_sample();
    EDIT_NR::set_visible(true);
    const auto frames = main.mdi_area->subWindowList().size();
    type_in(2, "8");
    EDIT_NR::unload();
    EXPECT_EQ(main.mdi_area->subWindowList().size(), frames - 1);
    EXPECT_FALSE(EDIT_NR::loaded());
    EXPECT_FALSE(pz::EDIT_NR_LOADED);
    EXPECT_DOUBLE_EQ(node_field("MAIN", "CI-1", "OFFSET").as_double(), 8);
    // A new window loads its lists once and shows the open padlocks.
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Combo3->list_count(), 10);
    for (int b = 0; b <= 5; ++b) EXPECT_TRUE(w.shows_computed(b));
}

}  // namespace
}  // namespace pz_test
