// The outfall and header window on a copy of the sample project (MAIN current: outfall OUT-1 with
// structure OUT-E, IDF zone 1 and 10 years; DITCH on the user table SAMPLE / 10): what it shows,
// what Update and Close write, the values it cannot show kept as stored, the row of the system it
// shows, the outfall name carried to the reaches, and its reload after a catalogue change.
#include "systems_fixture.h"

#include "systems/windows/DEFSTRZQ.h"
#include "systems/windows/SYSEDIT2.h"
#include "platform/vb/number.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using pz_test::SystemsTest;

namespace {

class OutfallTest : public SystemsTest {
protected:
    void TearDown() override {
        if (pz::SYSEDIT2::loaded()) pz::SYSEDIT2::unload();
        SystemsTest::TearDown();
    }
    pz::SYSEDIT2& open_window() {
        main_window().SS_Outfall_Click();
        EXPECT_TRUE(pz::SYSEDIT2::loaded());
        EXPECT_TRUE(pz::SYSEDIT2_LOADED);
        return pz::SYSEDIT2::instance();
    }
    jet::Value header(const std::string& system, const std::string& field) {
        return value("T16", jet::eq("SYSTEM", system), field);
    }
    void set_header(const std::string& system, const pz::test::Fields& fields) {
        db().update_where("T16", jet::eq("SYSTEM", system), fields);
        main_window().Data16.refresh();
    }
};

TEST_F(OutfallTest, TheHiddenMenuItemOpensTheCurrentSystemsRow) {
    pz::MDIForm1& w = window_with_project(sample_copy());
    EXPECT_FALSE(w.SS_Outfall->isVisible());
    EXPECT_TRUE(static_cast<bool>(pz::shell_hooks().show_SYSEDIT2));
    EXPECT_EQ(w.SS_Outfall->text(), "SS Outfall && Header Details");
    pz::SYSEDIT2& s = open_window();
    EXPECT_EQ(s.windowTitle(), "SS System Outfall & Header Details");
    EXPECT_EQ(s.shown_system(), "MAIN");
    EXPECT_EQ(s.Text14->text(), "OUT-1");
    EXPECT_EQ(s.Combo10->text(), "OUT-E");
    EXPECT_EQ(entries(*s.Combo10),
              (std::vector<std::string>{"MH-E", "EWST-E", "EWSL-E", "DI-E", "GI-E", "CI-E", "OUT-E"}));   // English only
    EXPECT_TRUE(s.Option1[0]->isChecked());
    EXPECT_EQ(s.Label7[1]->text(), "Zone");
    EXPECT_EQ(s.Combo1[0]->text(), "1");
    EXPECT_EQ(s.Combo2[0]->text(), "10");
    EXPECT_EQ(entries(*s.Combo1[1]), std::vector<std::string>{"SAMPLE"});
    EXPECT_EQ(s.Combo1[1]->list_index(), -1);   // the IDF method: no location selected
    EXPECT_EQ(s.Combo7->text(), "Structure");
    EXPECT_FALSE(s.Frame1->isVisibleTo(&s));
    const jet::Value tw = header("MAIN", "OUT_TW");
    EXPECT_EQ(s.Text17->text(), vb::Str(tw.as_single()));
    for (int i = 0; i < 3; ++i) {
        s.SSIndexTab1->setCurrentIndex(i);
        save_screen(s, "outfall_header_tab" + std::to_string(i) + ".png");
    }
}

TEST_F(OutfallTest, UpdateWritesTheRowAndCloseWritesAndCloses) {
    window_with_project(sample_copy());
    pz::SYSEDIT2& s = open_window();
    s.Text2->set_text("  J. O'Neil ");
    s.Text4->set_text("0.75 and more");
    s.Text5->set_text("letters");
    s.Text15->set_text("  12+50  ");
    s.Command3D4[1]->click();
    EXPECT_TRUE(pz::SYSEDIT2::loaded());
    EXPECT_EQ(header("MAIN", "DESIGNED BY").as_string(), "  J. O'Neil ");
    EXPECT_FLOAT_EQ(header("MAIN", "AREA1").as_single(), 0.75f);
    EXPECT_FLOAT_EQ(header("MAIN", "AREA2").as_single(), 0.0f);
    EXPECT_EQ(header("MAIN", "OUT_STA").as_string(), "12+50");
    EXPECT_EQ(header("MAIN", "OUT_NODE").as_string(), "OUT-1");
    s.Text3->set_text("Checker");
    s.Command3D2[2]->click();
    flush_deletes();
    EXPECT_FALSE(pz::SYSEDIT2::loaded());
    EXPECT_FALSE(pz::SYSEDIT2_LOADED);
    EXPECT_EQ(header("MAIN", "CHECKED BY").as_string(), "Checker");
}

TEST_F(OutfallTest, ValuesItCannotShowAreWrittenBackAsStored) {
    window_with_project(sample_copy());
    set_header("MAIN", {{"OUT_BL", "BL-7"}, {"INTENSITY_METHOD", 2}, {"ZONE", 12}, {"FREQ", 4},
                        {"LOCATION", "NOWHERE"}, {"FREQUENCY", "7"}, {"STRUCT_NAME", "OUT-M"}});
    pz::SYSEDIT2& s = open_window();
    EXPECT_TRUE(s.Option1[0]->isChecked());   // method 2 shows the IDF option
    EXPECT_EQ(s.Combo1[0]->list_index(), -1);
    EXPECT_EQ(s.Combo2[0]->list_index(), -1);
    EXPECT_EQ(s.Combo10->text(), "");          // a metric structure in an English project
    s.Command3D4[1]->click();
    EXPECT_EQ(header("MAIN", "OUT_BL").as_string(), "BL-7");
    EXPECT_EQ(header("MAIN", "INTENSITY_METHOD").as_integer(), 2);
    EXPECT_EQ(header("MAIN", "ZONE").as_integer(), 12);
    EXPECT_EQ(header("MAIN", "FREQ").as_integer(), 4);
    EXPECT_EQ(header("MAIN", "LOCATION").as_string(), "NOWHERE");
    EXPECT_EQ(header("MAIN", "FREQUENCY").as_string(), "7");
    EXPECT_EQ(header("MAIN", "STRUCT_NAME").as_string(), "OUT-M");
    // Once the engineer changes a control, its value is written.
    s.Combo1[0]->set_list_index(2);
    s.Option1[1]->click();
    s.Combo10->set_list_index(0);
    s.Command3D4[1]->click();
    EXPECT_EQ(header("MAIN", "ZONE").as_integer(), 3);
    EXPECT_EQ(header("MAIN", "INTENSITY_METHOD").as_integer(), 1);
    EXPECT_EQ(header("MAIN", "STRUCT_NAME").as_string(), "MH-E");
    EXPECT_EQ(header("MAIN", "FREQ").as_integer(), 4);   // untouched
}

TEST_F(OutfallTest, TheUserTableBranchAndTheLocationsFrequencies) {
    window_with_project(sample_copy());
    for (const char* f : {"2", "2", "10", "25"}) db().insert("T85", {{"LOCATION", "TOWN"}, {"FREQUENCY", f}, {"TIME", 5.0f}});
    main_window().Combo1->set_list_index(1);   // DITCH, on SAMPLE / 10
    pz::SYSEDIT2& s = open_window();
    EXPECT_EQ(s.shown_system(), "DITCH");
    EXPECT_TRUE(s.Option1[1]->isChecked());
    EXPECT_EQ(s.Label7[1]->text(), "Location");
    EXPECT_FALSE(s.Combo1[0]->isVisibleTo(&s));
    EXPECT_EQ(entries(*s.Combo1[1]), (std::vector<std::string>{"SAMPLE", "TOWN"}));
    EXPECT_EQ(s.Combo1[1]->text(), "SAMPLE");
    EXPECT_EQ(s.Combo2[1]->text(), "10");
    s.Combo1[1]->set_list_index(1);   // the frequencies compare as text
    EXPECT_EQ(entries(*s.Combo2[1]), (std::vector<std::string>{"10", "2", "25"}));
    EXPECT_EQ(s.Combo2[1]->text(), "10");
    // Switching the option twice changes none of the four storm-event fields.
    s.Combo1[1]->set_list_index(0);
    s.Combo2[1]->set_list_index(0);
    s.Option1[0]->click();
    s.Option1[1]->click();
    s.Command3D4[1]->click();
    EXPECT_EQ(header("DITCH", "LOCATION").as_string(), "SAMPLE");
    EXPECT_EQ(header("DITCH", "FREQUENCY").as_string(), "10");
    EXPECT_EQ(header("DITCH", "INTENSITY_METHOD").as_integer(), 1);
    EXPECT_EQ(header("DITCH", "ZONE").as_integer(), 1);
}

TEST_F(OutfallTest, ItWritesToTheSystemItShowsAndNothingWithoutARow) {
    window_with_project(sample_copy());
    const jet::Value ditch_designer = header("DITCH", "DESIGNED BY");
    pz::SYSEDIT2& s = open_window();
    main_window().Combo1->set_list_index(1);   // DITCH becomes current while MAIN is shown
    s.Text2->set_text("Shown");
    s.Command3D4[1]->click();
    EXPECT_EQ(header("MAIN", "DESIGNED BY").as_string(), "Shown");
    EXPECT_EQ(header("DITCH", "DESIGNED BY").to_string(), ditch_designer.to_string());
    pz::SYSEDIT2::unload();

    // The current system's row is gone: the window shows and saves nothing.
    db().delete_where("T16", jet::eq("SYSTEM", "DITCH"));
    main_window().Data16.refresh();
    const std::string before = project_bytes();
    pz::SYSEDIT2& empty = open_window();
    EXPECT_EQ(empty.shown_system(), "");
    EXPECT_EQ(empty.Text14->text(), "");
    empty.Text2->set_text("Nobody");
    empty.Command3D4[1]->click();
    EXPECT_EQ(project_bytes(), before);
}

TEST_F(OutfallTest, ANewOutfallNameIsCarriedToTheReachesThatEndedAtTheOldOne) {
    window_with_project(sample_copy());
    const long into_old = count("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NODE2", "OUT-1"));
    ASSERT_GT(into_old, 0);
    pz::SYSEDIT2& s = open_window();
    s.Text14->set_text(" OUT-9 ");
    s.Command3D4[1]->click();
    EXPECT_EQ(header("MAIN", "OUT_NODE").as_string(), "OUT-9");
    EXPECT_EQ(count("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NODE2", "OUT-1")), 0);
    EXPECT_EQ(count("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NODE2", "OUT-9")), into_old);
}

TEST_F(OutfallTest, ClosingTheStructureWindowReloadsTheOpenWindow) {
    window_with_project(sample_copy());
    pz::SYSEDIT2& s = open_window();
    s.Text2->set_text("unsaved");
    services->input_box.answer("OUT-NEW");
    services->dialogs.on("DEFSTRZQ", [](QDialog& d) {
        auto& w = static_cast<pz::DEFSTRZQ&>(d);
        w.Command3D1->click();
        w.Command3D3->click();
        return w.result();
    });
    main_window().Structure_pulldown_Click();
    EXPECT_EQ(entries(*s.Combo10).back(), "OUT-NEW");
    EXPECT_EQ(s.Text2->text(), header("MAIN", "DESIGNED BY").as_string());   // the stored value again
    EXPECT_NE(s.Text2->text(), "unsaved");
    EXPECT_EQ(s.Combo10->text(), "OUT-E");
}

}  // namespace
