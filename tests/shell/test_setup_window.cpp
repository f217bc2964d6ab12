// The project setup window on a test project: defaults written on open, units stored at once,
// "OK" storing the rest in one update, the next node number's range, the junction-loss page.
#include "shell_fixture.h"

#include "platform/forms/twips.h"
#include "shell/windows/SETUP.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using pz_test::ShellTest;

namespace {

class SetupWindowTest : public ShellTest {
protected:
    std::string project;

    void SetUp() override {
        ShellTest::SetUp();
        pz::SETUP::JUNCTION_CASE_NUMBER = 0;
        project = make_project();
    }
    void TearDown() override {
        pz::SETUP::unload();
        ShellTest::TearDown();
    }

    void set_t0(const pz::test::Fields& values) {
        jet::Database::open(project)->update_where("T0", jet::Criteria(), values);
    }
    jet::Value t0(const std::string& field) {
        auto db = jet::Database::open(project, true);
        jet::Recordset rs(db, jet::Source::table("T0"));
        return rs.field(field);
    }
    pz::SETUP& opened() {
        window_with_project(project);
        return pz::SETUP::instance();
    }
    // A key typed into the coefficient box: the text changes, then the key is released.
    void type_key(pz::SETUP& w, const std::string& text_after) {
        w.Text1->set_text(text_after);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Text1, &release);
    }
};

TEST_F(SetupWindowTest, OpeningWritesTheDefaultsOfNullFields) {
    set_t0({{"PRJ_NUMBER", nullptr}, {"PRJ_DESC", nullptr}, {"PRJ_COUNTY", nullptr}, {"PRJ_STATE_ROAD", nullptr},
            {"NEXT_NODE_USE_PREFIX", nullptr}, {"NEXT_NODE_PREFIX", nullptr}, {"NEXT_NODE_NUMBER", nullptr}});
    pz::SETUP& w = opened();
    EXPECT_EQ(w.windowTitle(), "PROJECT SETUP");
    EXPECT_EQ(w.size(), forms::twips_size(6420, 3135));
    EXPECT_EQ(w.SSIndexTab2->currentIndex(), 0);
    EXPECT_EQ(w.SSIndexTab2->tabText(2), "Node Numbers");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.Text2[i]->text(), ".");
    EXPECT_TRUE(w.Option3D1->isChecked());
    EXPECT_FALSE(w.Option3D2->isChecked());
    EXPECT_TRUE(w.SSCheck1->isChecked());
    EXPECT_TRUE(w.Text3->isEnabled());
    EXPECT_EQ(w.Text3->text(), "S-");
    EXPECT_EQ(w.Text4->text(), "1");
    pz::SETUP::unload();   // closed without OK: the defaults stay written
    for (const char* f : {"PRJ_NUMBER", "PRJ_DESC", "PRJ_COUNTY", "PRJ_STATE_ROAD"}) EXPECT_EQ(t0(f), jet::Value(".")) << f;
    EXPECT_EQ(t0("ENGLISH_METRIC").as_long(), 0);
    EXPECT_EQ(t0("NEXT_NODE_USE_PREFIX").as_long(), -1);
    EXPECT_EQ(t0("NEXT_NODE_PREFIX").as_string(), "S-");
    EXPECT_EQ(t0("NEXT_NODE_NUMBER").as_long(), 1);
}

TEST_F(SetupWindowTest, StoredValuesShowAsTheyAre) {
    set_t0({{"PRJ_NUMBER", "  4151-1 "}, {"NEXT_NODE_USE_PREFIX", 1}, {"NEXT_NODE_PREFIX", "MH-"},
            {"NEXT_NODE_NUMBER", 0}, {"ENGLISH_METRIC", jet::Value(true)}});
    pz::SETUP& w = opened();
    EXPECT_EQ(w.Text2[0]->text(), "4151-1");
    EXPECT_FALSE(w.SSCheck1->isChecked());   // 1 is not True (-1)
    EXPECT_FALSE(w.Text3->isEnabled());
    EXPECT_EQ(w.Text3->text(), "MH-");
    EXPECT_EQ(w.Text4->text(), "1");          // a stored 0 shows as 1 ...
    EXPECT_TRUE(w.Option3D2->isChecked());
    pz::SETUP::unload();
    EXPECT_EQ(t0("NEXT_NODE_NUMBER").as_long(), 0);   // ... and stays 0 without OK
}

TEST_F(SetupWindowTest, UnitsAreStoredTheMomentTheyAreChosen) {
    pz::SETUP& w = opened();
    ASSERT_FALSE(pz::METRIC_UNITS);
    w.Option3D2->click();
    EXPECT_TRUE(pz::METRIC_UNITS);
    EXPECT_EQ(t0("ENGLISH_METRIC").as_long(), -1);
    w.Option3D1->click();
    EXPECT_FALSE(pz::METRIC_UNITS);
    EXPECT_EQ(t0("ENGLISH_METRIC").as_long(), 0);
}

TEST_F(SetupWindowTest, OkStoresTheBoxes) {
    struct Case {
        std::string next_number;
        long stored;
    };
    for (const Case& c : {Case{"", 1}, Case{"   ", 1}, Case{" 250 ", 250}, Case{"2.5", 2}, Case{"3.5", 4},
                          Case{"-32768", -32768}, Case{"32767", 32767}}) {
        pz::SETUP& w = opened();
        w.Text2[0]->set_text("  FP 1 ");
        w.Text2[1]->set_text("");
        w.Text2[2]->set_text("   ");
        w.Text2[3]->set_text("SR 60");
        w.SSCheck1->click();   // cleared: the prefix box is disabled at once, 0 is stored by OK
        EXPECT_FALSE(w.Text3->isEnabled());
        w.Text3->set_text(" ");
        w.Text4->set_text(c.next_number);
        w.Command3D21->click();
        EXPECT_EQ(w.result(), QDialog::Accepted) << c.next_number;
        pz::SETUP::unload();
        pz::MDIForm1::unload();
        EXPECT_EQ(t0("PRJ_NUMBER").as_string(), "FP 1");
        EXPECT_EQ(t0("PRJ_DESC").as_string(), ".");
        EXPECT_EQ(t0("PRJ_COUNTY").as_string(), ".");
        EXPECT_EQ(t0("PRJ_STATE_ROAD").as_string(), "SR 60");
        EXPECT_EQ(t0("NEXT_NODE_USE_PREFIX").as_long(), 0);
        EXPECT_EQ(t0("NEXT_NODE_PREFIX"), jet::Value(""));   // an empty prefix is stored as such
        EXPECT_EQ(t0("NEXT_NODE_NUMBER").as_long(), c.stored) << c.next_number;
        set_t0({{"NEXT_NODE_USE_PREFIX", -1}});
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SetupWindowTest, ANextNumberThatIsNoNumberOrTooLargeIsRefused) {
    set_t0({{"NEXT_NODE_NUMBER", 7}, {"PRJ_NUMBER", "A"}});
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c : {Case{"32768", "between -32768 and 32767"}, Case{"-32769", "between -32768 and 32767"},
                          Case{"99999999", "between -32768 and 32767"}, Case{"1e10", "between -32768 and 32767"},
                          Case{"abc", "'abc' is not a number"}, Case{"12abc", "'12abc' is not a number"},
                          Case{"1,5", "'1,5' is not a number"}}) {
        const char* text = c.text;
        pz::SETUP& w = opened();
        w.Text2[0]->set_text("B");
        w.Text4->set_text(text);
        services->message_box.clear();
        w.Command3D21_Click();
        ASSERT_EQ(boxes().size(), 1u) << text;
        EXPECT_NE(boxes()[0].request.text.find(c.says), std::string::npos) << boxes()[0].request.text;
        EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
        EXPECT_TRUE(boxes()[0].after_beep);
        EXPECT_NE(w.result(), QDialog::Accepted);         // the window stays open
        EXPECT_EQ(w.SSIndexTab2->currentIndex(), 2);
        pz::SETUP::unload();
        pz::MDIForm1::unload();
        EXPECT_EQ(t0("NEXT_NODE_NUMBER").as_long(), 7);   // nothing stored
        EXPECT_EQ(t0("PRJ_NUMBER").as_string(), "A");
    }
}

TEST_F(SetupWindowTest, JunctionLossCasesStepAndStoreAtEveryKeyRelease) {
    pz::SETUP& w = opened();
    const std::size_t shown_before = boxes().size();
    type_key(w, "5");                     // no case shown yet: nothing stored, nothing refused
    type_key(w, "0.5");
    for (int n = 1; n <= 14; ++n) EXPECT_TRUE(t0("JC" + std::to_string(n)).is_null());
    EXPECT_EQ(boxes().size(), shown_before);
    EXPECT_EQ(pz::SETUP::JUNCTION_CASE_NUMBER, 0);
    EXPECT_EQ(w.Label3->text().toStdString().find("Current: 1"), std::string::npos);
    w.Command3D1->click();                // Previous from 0 shows case 1
    EXPECT_EQ(w.Label3->text(), "Current: 1 of 14");
    EXPECT_EQ(w.Label2->text(), "0-10 degree bend in trunk line\n\nNo laterals");
    EXPECT_EQ(w.Text1->text(), " 0");
    w.Command3D1->click();
    EXPECT_EQ(pz::SETUP::JUNCTION_CASE_NUMBER, 1);
    for (int i = 0; i < 15; ++i) w.Command3D2->click();
    EXPECT_EQ(w.Label3->text(), "Current: 14 of 14");
    w.Command3D1->click();
    EXPECT_EQ(w.Label2->text(), "Two similar sized pipes enter\nOne larger pipe exits");

    for (int i = 0; i < 8; ++i) w.Command3D1->click();   // case 5
    ASSERT_EQ(pz::SETUP::JUNCTION_CASE_NUMBER, 5);
    std::vector<double> stored;
    for (const char* text : {"0", "0.", "0.6", "0.65"}) {
        type_key(w, text);
        stored.push_back(t0("JC5").as_double());
    }
    EXPECT_DOUBLE_EQ(stored[0], 0.0);
    EXPECT_DOUBLE_EQ(stored[1], 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(stored[2]), 0.6f);
    EXPECT_FLOAT_EQ(static_cast<float>(stored[3]), 0.65f);
    type_key(w, "1e39");                  // beyond a Single: refused, the stored value stays
    EXPECT_FLOAT_EQ(static_cast<float>(t0("JC5").as_double()), 0.65f);
    EXPECT_EQ(boxes().back().request.title, "INVALID DATA");

    pz::SETUP::unload();                  // the case survives closing
    pz::SETUP& again = pz::SETUP::instance();
    EXPECT_EQ(pz::SETUP::JUNCTION_CASE_NUMBER, 5);
    again.Command3D2->click();
    again.Command3D1->click();
    EXPECT_EQ(again.Text1->text(), " .65");
}

}  // namespace
