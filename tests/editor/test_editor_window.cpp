// The editor window: its lists after the load step and the project opening, the enable and disable
// command, the focus handlers that mark a record as pending, the change log, and pictures of both
// tabs for the eye.
#include "editor_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace pz_test {
namespace {

using pz::EDIT_NR;

TEST_F(EditorTest, OpeningTheSampleFillsTheListsAndShowsTheFirstNodeHidden) {
    main_with_sample();
    ASSERT_TRUE(EDIT_NR::loaded());
    EXPECT_TRUE(pz::EDIT_NR_LOADED);
    EDIT_NR& w = editor();
    EXPECT_EQ(w.windowTitle().toStdString(), "Edit Storm Sewer");
    EXPECT_FALSE(EDIT_NR::visible_now());
    EXPECT_EQ(entries(*w.Combo3), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(entries(*w.Combo12[0]), (std::vector<std::string>{"2", "3", "5", "10", "25", "50"}));
    EXPECT_EQ(entries(*w.Combo1), entries(*w.Combo10));
    EXPECT_FALSE(entries(*w.Combo1).empty());
    EXPECT_EQ(w.Text1[0]->text(), "CI-1");
    EXPECT_EQ(w.Label1[23]->text().toStdString(), "CI-1");
    EXPECT_EQ(w.Text14->text(), "OUT-1");
    // Opening a project refilled the lists once: no entry is listed twice.
    auto zones = entries(*w.Combo11[0]);
    EXPECT_EQ(std::set<std::string>(zones.begin(), zones.end()).size(), zones.size());
    auto structures = entries(*w.Combo1);
    EXPECT_EQ(std::set<std::string>(structures.begin(), structures.end()).size(), structures.size());
}

TEST_F(EditorTest, StructureListsHoldTheProjectUnitsOnlyAndZonesOnceTrimmed) {
    main_with_sample([](jet::Database& db) {
        db.delete_where("T6", jet::Criteria());
        db.delete_where("T2", jet::Criteria());
        pz::test::add_structure(db, "ENG-A", 0);
        pz::test::add_structure(db, "MET-A", 1);
        pz::test::add_structure(db, "NUL-A", 0, {{"ENG_MET", jet::Value()}});
        pz::test::add_structure(db, "ENG-B", 0);
        for (const char* zone : {" 2 ", "2", "b", "B", "1"}) db.insert("T2", {{"ZONE", zone}});
        db.insert("T2", {{"ZONE", jet::Value()}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(entries(*w.Combo1), (std::vector<std::string>{"ENG-A", "ENG-B"}));
    EXPECT_EQ(entries(*w.Combo10), (std::vector<std::string>{"ENG-A", "ENG-B"}));
    EXPECT_EQ(entries(*w.Combo11[0]), (std::vector<std::string>{"2", "b", "B", "1"}));
    // The outfall display chose MAIN's zone 1.
    EXPECT_EQ(w.Combo11[0]->text(), "1");
}

TEST_F(EditorTest, EmptyCataloguesGiveEmptyListsAndTheProjectStillOpens) {
    main_with_sample([](jet::Database& db) {
        db.delete_where("T2", jet::Criteria());
        db.delete_where("T6", jet::Criteria());
        db.delete_where("T7", jet::Criteria());
    });
    EDIT_NR& w = editor();
    EXPECT_TRUE(pz::MDIForm1::instance().project_open());
    EXPECT_EQ(w.Combo1->list_count(), 0);
    EXPECT_EQ(w.Combo2->list_count(), 0);
    EXPECT_EQ(w.Combo10->list_count(), 0);
    EXPECT_EQ(w.Combo11[0]->list_count(), 0);
    // The reach keeps its pipe, which no list offers.
    EXPECT_EQ(w.Combo2->text(), "RCP15");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EditorTest, ReopeningAProjectRebuildsTheOutfallStructureAndZoneLists) {
    pz::MDIForm1& main = main_with_sample();
    const int structures = editor().Combo10->list_count();
    const int zones = editor().Combo11[0]->list_count();
    {
        auto db = cursors().db;
        pz::test::add_structure(*db, "NEW-S", 0);
        db->insert("T2", {{"ZONE", "ZZ"}});
    }
    services->file_dialog.choose(path);
    main.FILE_OPEN_Click(0);
    EXPECT_EQ(editor().Combo10->list_count(), structures + 1);
    EXPECT_EQ(editor().Combo1->list_count(), structures + 1);
    EXPECT_EQ(editor().Combo11[0]->list_count(), zones + 1);
}

TEST_F(EditorTest, EnableAndDisableTouchTheNodeAndReachFieldsOnly) {
    main_with_sample();
    EDIT_NR& w = editor();
    w.Command3_Click(0);
    for (auto& [i, box] : w.Text1) EXPECT_FALSE(box->isEnabled()) << i;
    for (auto& [i, b] : w.SSCommand1) EXPECT_FALSE(b->isEnabled()) << i;
    EXPECT_FALSE(w.Combo1->isEnabled());
    EXPECT_FALSE(w.Combo2->isEnabled());
    EXPECT_FALSE(w.Combo3->isEnabled());
    EXPECT_TRUE(w.Text15->isEnabled());
    EXPECT_TRUE(w.Combo10->isEnabled());
    w.Command3_Click(2);
    for (auto& [i, box] : w.Text1) EXPECT_TRUE(box->isEnabled()) << i;
    EXPECT_TRUE(w.Combo3->isEnabled());

    pz::EDIT_NR_ENABLE_NODE_FIELDS(0);
    EXPECT_TRUE(w.Text1[0]->isEnabled());
    EXPECT_FALSE(w.Text1[1]->isEnabled());
    EXPECT_FALSE(w.Text1[13]->isEnabled());
    EXPECT_TRUE(w.Text1[14]->isEnabled());
    EXPECT_FALSE(w.Combo1->isEnabled());
    EXPECT_TRUE(w.SSCommand1[0]->isEnabled());
    pz::EDIT_NR_ENABLE_NODE_FIELDS(-1);
    EXPECT_TRUE(w.Text1[1]->isEnabled());
}

TEST_F(EditorTest, EnteringAFieldMarksItsRecordAndLeavingItWritesNothing) {
    main_with_sample();
    EDIT_NR& w = editor();
    pz::editor::log_clear();

    w.Text1_GotFocus(0);   // the locked node name
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_TRUE(log().empty());

    w.Text1_GotFocus(3);
    w.Text1_GotFocus(3);
    EXPECT_TRUE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(w.Label3[0]->isHidden());
    EXPECT_EQ(log(), (std::vector<std::string>{"NODE_RECORD_NEEDS_TO_BE_UPDATED = True",
                                              "NODE_RECORD_NEEDS_TO_BE_UPDATED = True"}));

    pz::editor::log_clear();
    w.Text1_GotFocus(16);
    EXPECT_TRUE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(w.Label3[1]->isHidden());
    EXPECT_EQ(w.Label3[1]->text().toStdString(), "CI-1");
    EXPECT_EQ(log(), (std::vector<std::string>{"REACH_RECORD_NEEDS_TO_BE_UPDATED = True",
                                              "Update Trigger: Reach changed to 'CI-1'"}));

    w.Option1_GotFocus(1);
    EXPECT_TRUE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(w.Label3[2]->isHidden());
    EXPECT_EQ(log().back(), "OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = True");

    // Nothing was written by entering or leaving.
    EXPECT_EQ(node_field("MAIN", "CI-1", "STATION").to_string(), "10+00");
}

TEST_F(EditorTest, AReachFieldEnteredWithoutACurrentReachReportsInTheStatusText) {
    main_with_sample();
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();   // the panel shows no reach to name either
    cursors().Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", "NONE"));
    cursors().Data52.refresh();
    pz::editor::log_clear();
    editor().Text1_GotFocus(14);
    EXPECT_TRUE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(log().back(), "Error 3021 in Text1.Gotfocus");
    EXPECT_EQ(pz::MDIForm1::instance().Label1->text().toStdString(), "Error 3021 - No record found. Text1.Gotfocus");
    // A lock button of the reach names the marker after the node instead.
    editor().SSCommand1_GotFocus(4);
    EXPECT_EQ(editor().Label3[1]->text().toStdString(), "CI-1");
}

TEST_F(EditorTest, EveryTextChangeIsLoggedWithTheNodeName) {
    main_with_sample();
    pz::editor::log_clear();
    editor().Text1[2]->set_text("12.5");
    EXPECT_EQ(log(), (std::vector<std::string>{"Form: EDIT_NR,  Node Name: CI-1,  Change made to Field: Offset '12.5'"}));
    editor().Text1[16]->set_text(" 99 ");
    EXPECT_EQ(log().back(), "Form: EDIT_NR,  Node Name: CI-1,  Change made to Field: Invert-From ' 99 '");
}

TEST_F(EditorTest, ARecordProcedureEmptiesALogOfMoreThanThreeHundredLines) {
    main_with_sample();
    pz::editor::log_clear();
    for (int i = 0; i < 300; ++i) pz::editor::log_add("x");
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();
    EXPECT_EQ(pz::editor::log_count(), 304);   // its name, then the three emptied boxes
    EXPECT_EQ(log()[300], "EDIT_NR_CLEAR_REACH_DISPLAY");
    pz::EDIT_NR_CLEAR_REACH_DISPLAY();
    EXPECT_EQ(log(), (std::vector<std::string>{"EDIT_NR_CLEAR_REACH_DISPLAY"}));
}

TEST_F(EditorTest, TheHiddenBarrelsBoxSelectsTheNumberItHolds) {
    main_with_sample();
    EDIT_NR& w = editor();
    w.Text2->set_text("3");
    EXPECT_EQ(w.Combo3->list_index(), 2);
    EXPECT_EQ(w.Combo3->text(), "3");
    for (const char* t : {"0", "11", "", "abc"}) {
        w.Text2->set_text(t);
        EXPECT_EQ(w.Combo3->list_index(), 2) << t;
    }
}

TEST_F(EditorTest, TheEditorShowsAtTheTopLeftAndItsCloseBoxHidesIt) {
    main_with_sample();
    EDIT_NR::set_visible(true);
    EXPECT_TRUE(EDIT_NR::visible_now());
    editor().close();
    EXPECT_TRUE(EDIT_NR::loaded());
    EXPECT_FALSE(EDIT_NR::visible_now());
    editor().Form_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text.rfind("WIDTH = ", 0), 0u);
}

TEST_F(EditorTest, PicturesOfBothTabs) {
    main_with_sample();
    click_node("CI-1");
    EDIT_NR& w = editor();
    const char* build = std::getenv("PZ_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string folder = std::string(build) + "/screens";
    std::filesystem::create_directories(folder);
    w.SSIndexTab1->setCurrentIndex(0);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/editor_node.png")));
    pz::EDIT_NR_DISPLAY_OUTFALL_RECORD();
    w.SSIndexTab1->setCurrentIndex(1);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/editor_outfall.png")));
    // A node without an outgoing reach uncovers the hint.
    w.SSIndexTab1->setCurrentIndex(0);
    w.SSPanel6->setVisible(false);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/editor_node_without_reach.png")));
}

}  // namespace
}  // namespace pz_test
