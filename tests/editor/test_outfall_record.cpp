// The Outfall/System page: display of the system row with its storm event lists, its clearing, and
// its write-back, which refuses values its fields cannot take and keeps what no list offers.
#include "editor_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <QLabel>
#include <QRadioButton>

namespace pz_test {
namespace {

using pz::EDIT_NR;

TEST_F(EditorTest, TheOutfallPageOfMainShowsItsRowInIdfMode) {
    main_with_sample();
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Text14->text(), "OUT-1");
    EXPECT_EQ(w.Text15->text(), "25+40");
    EXPECT_EQ(w.Text16->text(), "0");
    EXPECT_EQ(w.Text13->text(), "95.5");
    EXPECT_EQ(w.Text17->text(), "92.7");
    EXPECT_EQ(w.Text4->text(), ".9");
    EXPECT_EQ(w.Text5->text(), ".35");
    EXPECT_EQ(w.Label11[1]->text().toStdString(), "1900");
    EXPECT_EQ(w.Combo10->text(), "OUT-E");
    EXPECT_EQ(w.Combo11[0]->text(), "1");
    EXPECT_EQ(w.Combo12[0]->text(), "10");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_EQ(w.Label7[1]->text().toStdString(), "Zone");
    EXPECT_FALSE(w.Combo11[0]->isHidden());
    EXPECT_TRUE(w.Combo11[1]->isHidden());
    EXPECT_EQ(w.Text200->text(), "Sample");
}

TEST_F(EditorTest, UserTableListsComeSortedWithTheStoredTableSelected) {
    main_with_sample([](jet::Database& db) {
        db.delete_where("T85", jet::Criteria());
        for (const char* f : {"25", "2", "10"})
            for (double t : {5.0, 10.0}) db.insert("T85", {{"LOCATION", "NORTH"}, {"FREQUENCY", f}, {"TIME", t}});
        db.insert("T85", {{"LOCATION", "SOUTH"}, {"FREQUENCY", "5"}, {"TIME", 5.0}});
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"),
                        {{"INTENSITY_METHOD", 2}, {"LOCATION", "SOUTH"}, {"FREQUENCY", "5"}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(entries(*w.Combo11[1]), (std::vector<std::string>{"NORTH", "SOUTH"}));
    EXPECT_EQ(w.Combo11[1]->text(), "SOUTH");
    EXPECT_EQ(entries(*w.Combo12[1]), (std::vector<std::string>{"5"}));
    EXPECT_EQ(w.Combo12[1]->text(), "5");
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.Label7[1]->text().toStdString(), "Location");
    // Choosing NORTH lists its frequencies in text order, the first selected.
    w.Combo11[1]->set_list_index(0);
    EXPECT_EQ(entries(*w.Combo12[1]), (std::vector<std::string>{"10", "2", "25"}));
    EXPECT_EQ(w.Combo12[1]->text(), "10");
}

TEST_F(EditorTest, AUserTableNoListOffersIsStoredBackAndTheOptionsKeepTheLists) {
    main_with_sample([](jet::Database& db) {
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"LOCATION", "GONE"}, {"FREQUENCY", "7"}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Combo11[1]->list_index(), -1);
    EXPECT_EQ(w.Combo12[1]->list_index(), -1);
    // Switching to the user tables and back keeps every list and selection.
    const std::string zone = w.Combo11[0]->text();
    w.Option1[1]->click();
    EXPECT_EQ(w.Label7[1]->text().toStdString(), "Location");
    EXPECT_FALSE(w.Combo11[1]->isHidden());
    w.Option1[0]->click();
    EXPECT_EQ(w.Combo11[0]->text(), zone);
    EXPECT_EQ(w.Combo11[1]->list_count(), 1);
    w.outfall_GotFocus();
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_OUTFALL_RECORD());
    EXPECT_EQ(system_field("MAIN", "LOCATION").as_string(), "GONE");
    EXPECT_EQ(system_field("MAIN", "FREQUENCY").as_string(), "7");
    // Choosing a location replaces both.
    w.Combo11[1]->set_list_index(0);
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_OUTFALL_RECORD());
    EXPECT_EQ(system_field("MAIN", "LOCATION").as_string(), "SAMPLE");
    EXPECT_EQ(system_field("MAIN", "FREQUENCY").as_string(), "10");
}

TEST_F(EditorTest, AllNullSystemRowShowsZerosAndNoSelections) {
    main_with_sample([](jet::Database& db) {
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"),
                        {{"OUT_STA", jet::Value()}, {"OUT_OFF", jet::Value()}, {"STRUCT_NAME", jet::Value()},
                         {"ZONE", jet::Value()}, {"FREQ", jet::Value()}, {"INTENSITY_METHOD", jet::Value()},
                         {"LOCATION", jet::Value()}, {"FREQUENCY", jet::Value()}, {"AREA1", jet::Value()},
                         {"XD", jet::Value()}, {"DESIGNED BY", jet::Value()}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Text15->text(), "");
    EXPECT_EQ(w.Text16->text(), "0");
    EXPECT_EQ(w.Text4->text(), "0");
    EXPECT_EQ(w.Label11[1]->text().toStdString(), "0");
    EXPECT_EQ(w.Combo10->list_index(), -1);
    EXPECT_EQ(w.Combo11[0]->list_index(), -1);
    EXPECT_EQ(w.Combo12[0]->list_index(), -1);
    EXPECT_EQ(w.Combo11[1]->list_index(), -1);
    EXPECT_TRUE(w.Option1[0]->isChecked());
}

TEST_F(EditorTest, TheOutfallWriteBackStoresThePageAndKeepsWhatNoListOffers) {
    main_with_sample([](jet::Database& db) {
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"INTENSITY_METHOD", 2}, {"FREQ", 100}, {"ZONE", 77}});
    });
    EDIT_NR& w = editor();
    EXPECT_EQ(w.Combo12[0]->list_index(), -1);
    EXPECT_EQ(w.Combo11[0]->list_index(), -1);
    w.outfall_GotFocus();
    w.Text17->set_text("91.25");
    w.Text15->set_text(" 25+41 ");
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_OUTFALL_RECORD());
    EXPECT_FLOAT_EQ(system_field("MAIN", "OUT_TW").as_single(), 91.25f);
    EXPECT_EQ(system_field("MAIN", "OUT_STA").as_string(), " 25+41 ");
    EXPECT_EQ(system_field("MAIN", "INTENSITY_METHOD").as_long(), 2);
    EXPECT_EQ(system_field("MAIN", "FREQ").as_long(), 100);
    EXPECT_EQ(system_field("MAIN", "ZONE").as_long(), 77);
    EXPECT_EQ(system_field("MAIN", "OUT_NODE").as_string(), "OUT-1");

    // The engineer's own choices replace them.
    w.Option1[0]->click();
    w.Combo12[0]->set_list_index(4);
    ASSERT_TRUE(pz::EDIT_NR_UPDATE_OUTFALL_RECORD());
    EXPECT_EQ(system_field("MAIN", "INTENSITY_METHOD").as_long(), 0);
    EXPECT_EQ(system_field("MAIN", "FREQ").as_long(), 25);
    EXPECT_EQ(system_field("MAIN", "ZONE").as_long(), 77);
}

TEST_F(EditorTest, OutfallValuesThatAreNoNumbersAreRefusedAndKeepTheirStoredValues) {
    main_with_sample();
    EDIT_NR& w = editor();
    struct Case { forms::TextBox* EDIT_NR::*box; const char* field; const char* text; const char* says; };
    const Case cases[] = {{&EDIT_NR::Text13, "OUT_EL", "9x5", "Inlet/Top El. '9x5' is not a number."},
                          {&EDIT_NR::Text4, "AREA1", "1,5", "Area 1 '1,5' is not a number."},
                          {&EDIT_NR::Text17, "OUT_TW", "abc", "Tailwater/Weir El. 'abc' is not a number."}};
    for (const Case& c : cases) {
        pz::EDIT_NR_DISPLAY_OUTFALL_RECORD();
        const std::string shown = (w.*c.box)->text();
        const jet::Value stored = system_field("MAIN", c.field);
        services->message_box.clear();
        w.outfall_GotFocus();
        (w.*c.box)->set_text(c.text);
        w.Text200->set_text("R. Roe");   // a good change beside the bad one is stored
        forms::run_event([] { pz::MDIForm1::instance().Command1_Click(0); });   // redraw: a save point
        ASSERT_EQ(boxes().size(), 1u) << c.says;
        EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
        EXPECT_NE(boxes()[0].request.text.find(c.says), std::string::npos) << boxes()[0].request.text;
        EXPECT_NE(boxes()[0].request.text.find("The stored value is kept."), std::string::npos);
        EXPECT_EQ(system_field("MAIN", c.field).to_string(), stored.to_string()) << c.says;
        EXPECT_EQ((w.*c.box)->text(), shown) << c.says;
        EXPECT_EQ(system_field("MAIN", "DESIGNED BY").to_string(), "R. Roe");
        EXPECT_FALSE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
        // Nothing waits any more: the next save point writes nothing and says nothing.
        services->message_box.clear();
        pz::MDIForm1::instance().Command1_Click(0);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(EditorTest, NoEditorBoxTakesMoreCharactersThanItsField) {
    main_with_sample();
    EDIT_NR& w = editor();
    struct Case { QLineEdit* box; int size; };
    const Case cases[] = {{w.Text1[1], 12},           {w.Text15, 12},           {w.Text3, 200},
                          {w.Combo1->lineEdit(), 8}, {w.Combo2->lineEdit(), 8}, {w.Combo10->lineEdit(), 8}};
    for (const Case& c : cases) {
        ASSERT_NE(c.box, nullptr);
        c.box->clear();
        QTest::keyClicks(c.box, QString(c.size + 3, 'W'));
        EXPECT_EQ(c.box->text().size(), c.size) << c.box->objectName().toStdString();
    }
    // A pipe name typed to its full length is stored whole; the save point does not fail.
    click_node("CI-1");
    w.Combo2_GotFocus();
    w.Combo2->lineEdit()->clear();
    QTest::keyClicks(w.Combo2->lineEdit(), "RCP24ABCDE");
    services->message_box.clear();
    pz::save_pending_edits(true);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(reach_field("MAIN", "CI-1", "PIPE_NAME").to_string(), "RCP24ABC");
}

TEST_F(EditorTest, AClearedOutfallPageWritesNothing) {
    main_with_sample();
    EDIT_NR& w = editor();
    pz::EDIT_NR_CLEAR_OUTFALL_DISPLAY();
    EXPECT_EQ(w.Text16->text(), "0");
    EXPECT_EQ(w.Text3->text(), "");
    const std::string before = bytes();
    w.outfall_GotFocus();
    w.Text15->set_text("99+99");
    pz::save_pending_edits(true);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
}

TEST_F(EditorTest, BrowseSetsThePictureMarksThePageAndRedraws) {
    main_with_sample();
    EDIT_NR& w = editor();
    calls.clear();
    services->file_dialog.cancel();
    w.Command1_Click();
    EXPECT_FALSE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_TRUE(calls.empty());
    services->file_dialog.choose("/tmp/site.bmp");
    w.Command1_Click();
    EXPECT_EQ(w.Text3->text(), "/tmp/site.bmp");
    EXPECT_TRUE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(w.Label3[2]->isHidden());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "DRAW_DIAGRAM fit");
    EXPECT_EQ(system_field("MAIN", "BACKGROUND_PICTURE").to_string(), "");
    pz::save_pending_edits(true);
    EXPECT_EQ(system_field("MAIN", "BACKGROUND_PICTURE").to_string(), "/tmp/site.bmp");
}

}  // namespace
}  // namespace pz_test
