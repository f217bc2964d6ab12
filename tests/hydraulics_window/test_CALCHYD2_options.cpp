// The hydraulics window's options on the sample project: what the first opening shows and stores,
// the handlers that store each option the moment it changes, the options coming back on
// reopening, and option texts that the settings record cannot hold.
#include "window_fixture.h"

#include "database/engine/globals.h"
#include "platform/forms/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using pz_test::HydraulicsWindowTest;

namespace {

TEST_F(HydraulicsWindowTest, FirstOpeningShowsTheDefaultsAndCreatesRecordSeven) {
    const std::string project = sample_copy();
    {
        auto d = jet::Database::open(project);
        d->delete_where("T27", jet::eq("RECNUM", 7));
    }
    pz::CALCHYD2& w = open_window(project);
    EXPECT_TRUE(pz::CALCHYD2_LOADED);
    EXPECT_EQ(w.windowTitle(), "Compute Hydraulics");
    EXPECT_EQ(w.SSIndexTab1->count(), 3);
    EXPECT_EQ(w.SSIndexTab1->tabText(2), "Profile");
    EXPECT_TRUE(w.SSOption1[0]->isChecked());               // computed Tc
    EXPECT_TRUE(w.Check3D6->isChecked());
    EXPECT_EQ(w.Text4->text(), "2.00");
    EXPECT_TRUE(w.Text4->isEnabled());
    EXPECT_FALSE(w.Check3D2->isChecked());
    EXPECT_FALSE(w.Check3D1->isChecked());
    EXPECT_FALSE(w.Option3D5[0]->isVisibleTo(&w));           // the velocity choice is hidden
    EXPECT_TRUE(w.Option3D5[0]->isChecked());
    EXPECT_TRUE(w.SSOption2[0]->isChecked());
    EXPECT_EQ(w.Text3->text(), "50");
    EXPECT_EQ(w.Text6->text(), ".01");
    EXPECT_EQ(w.Text5->text(), "10");
    EXPECT_FALSE(w.SSCheck1->isChecked());
    EXPECT_FALSE(w.SSCheck2->isChecked());
    EXPECT_TRUE(w.SSCheck3->isChecked());
    EXPECT_TRUE(w.Option3D7[1]->isChecked());                // quantity lengths, whatever was stored
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
    EXPECT_FALSE(w.SSPanel3->isVisibleTo(&w));
    EXPECT_TRUE(w.Option3D6[0]->isChecked());                // English report units
    EXPECT_FALSE(w.Option3D3[0]->isVisibleTo(&w));           // metric projects only
    EXPECT_EQ(w.Label2->text(), "Min. Velocity (ft/s)");
    EXPECT_EQ(w.Text1->text(), "1.00");
    EXPECT_EQ(setting("RECNUM").as_integer(), 7);
    EXPECT_EQ(setting("LVSINT1").as_integer(), 0);           // stored by the load's choice of lengths
    // White on teal, stored back into T0.
    EXPECT_EQ(w.List2->palette().color(QPalette::Base), QColor(0, 128, 128));
    EXPECT_EQ(w.List2->palette().color(QPalette::Text), QColor(255, 255, 255));
    jet::Recordset t0(pz::MDIForm1::instance().cursors().db, jet::Source::table("T0"));
    EXPECT_EQ(t0.field("RESULTS_BACKCOLOR").as_long(), 8421376);
    EXPECT_EQ(t0.field("RESULTS_FORECOLOR").as_long(), 16777215);
}

TEST_F(HydraulicsWindowTest, EachOptionIsStoredWhenItChangesAndComesBackOnReopening) {
    pz::CALCHYD2& w = open_window(sample_copy());
    w.SSOption1[1]->click();                 // fixed Tc
    w.Check3D1->click();                     // junction losses: the velocity choice appears
    EXPECT_TRUE(w.Option3D5[1]->isVisibleTo(&w));
    w.Option3D5[1]->click();
    w.SSOption2[1]->click();
    w.Check3D2->click();
    w.Text5->set_text("25");
    w.Command1[2]->click();                  // "1k"
    w.Command2[3]->click();                  // ".001"
    EXPECT_EQ(w.Text3->text(), "1000");
    EXPECT_EQ(w.Text6->text(), ".001");
    EXPECT_EQ(setting("LVSINT3").as_integer(), 0);
    EXPECT_EQ(setting("LVSINT5").as_integer(), -1);
    EXPECT_EQ(setting("LVSINT2").as_integer(), 0);
    EXPECT_EQ(setting("LVSINT11").as_integer(), 0);
    EXPECT_EQ(setting("LVSINT4").as_integer(), -1);
    EXPECT_EQ(setting("LVSINT9").as_integer(), 1000);
    EXPECT_NEAR(setting("LVSSGL1").as_double(), 25.0, 1e-6);
    EXPECT_NEAR(setting("LVSSGL3").as_double(), 0.001, 1e-9);
    // Clearing the travel-time velocity stores 0; ticking it again gives 2.00.
    w.Check3D6->click();
    EXPECT_EQ(w.Text4->text(), "0");
    EXPECT_FALSE(w.Text4->isEnabled());
    EXPECT_EQ(setting("LVSINT6").as_integer(), 0);
    EXPECT_EQ(setting("LVSSGL2").as_double(), 0.0);

    pz::CALCHYD2& again = reopen_window();
    EXPECT_TRUE(again.SSOption1[1]->isChecked());
    EXPECT_TRUE(again.Check3D1->isChecked());
    EXPECT_TRUE(again.Option3D5[1]->isChecked());
    EXPECT_TRUE(again.Option3D5[1]->isVisibleTo(&again));
    EXPECT_TRUE(again.SSOption2[1]->isChecked());
    EXPECT_TRUE(again.Check3D2->isChecked());
    EXPECT_EQ(again.Text5->text(), "25");
    EXPECT_EQ(again.Text3->text(), "1000");
    EXPECT_EQ(again.Text6->text(), ".001");
    EXPECT_FALSE(again.Check3D6->isChecked());
    EXPECT_EQ(again.Text4->text(), "0");
    EXPECT_FALSE(again.Text4->isEnabled());
}

TEST_F(HydraulicsWindowTest, OptionGroupsStoreTheChoiceWhicheverButtonReports) {
    pz::CALCHYD2& w = open_window(sample_copy());
    struct Case { int index, value, stored; };
    for (Case c : {Case{0, -1, -1}, Case{0, 0, 0}, Case{1, -1, 0}, Case{1, 0, -1}}) {
        w.SSOption2_Click(c.index, c.value);
        EXPECT_EQ(setting("LVSINT11").as_integer(), c.stored) << c.index << "," << c.value;
    }
    w.Option3D7_Click(0, -1);                // the lengths choice always stores False
    EXPECT_EQ(setting("LVSINT1").as_integer(), 0);
    w.SSCheck2_Click(-1);
    EXPECT_EQ(setting("LVSINT8").as_integer(), -1);
    w.SSCheck2_Click(1);                     // only -1 is True
    EXPECT_EQ(setting("LVSINT8").as_integer(), 0);
}

TEST_F(HydraulicsWindowTest, APresetAlreadyShownStoresNothing) {
    pz::CALCHYD2& w = open_window(sample_copy());
    ASSERT_EQ(w.Text3->text(), "50");
    db().update_where("T27", jet::eq("RECNUM", 7), {{"LVSINT9", 7}});
    w.Command1[0]->click();                  // "50" again: no change, no write
    EXPECT_EQ(setting("LVSINT9").as_integer(), 7);
    w.Command1[4]->click();                  // "32k" is 32000, not 32768
    EXPECT_EQ(w.Text3->text(), "32000");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 32000);
    w.Command1_Click(7);                     // no such preset: nothing happens
    EXPECT_EQ(w.Text3->text(), "32000");
}

TEST_F(HydraulicsWindowTest, TypingStoresTheLeadingNumberOnEveryChange) {
    pz::CALCHYD2& w = open_window(sample_copy());
    w.Text3->set_text("2");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 2);
    w.Text3->set_text("25");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 25);
    w.Text5->set_text("12abc");
    EXPECT_NEAR(setting("LVSSGL1").as_double(), 12.0, 1e-6);
    w.Text6->set_text("");
    EXPECT_EQ(setting("LVSSGL3").as_double(), 0.0);
    EXPECT_TRUE(boxes().empty());
    // Text1 is reformatted when it loses the focus and stores nothing.
    for (auto [typed, shown] : {std::pair{"abc", "0.00"}, std::pair{"1.5", "1.50"}, std::pair{".5", "0.50"}}) {
        w.Text1->set_text(typed);
        w.Text1_LostFocus();
        EXPECT_EQ(w.Text1->text(), shown);
    }
}

TEST_F(HydraulicsWindowTest, ANumberTheRecordCannotHoldIsRefusedWithTheWindowsMessage) {
    pz::CALCHYD2& w = open_window(sample_copy());
    w.Text3->set_text("40000");              // beyond the 16-bit slot
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Itterations must be between 4 and 32000");
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_EQ(w.Text3->text(), "32000");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 32000);
    w.Text3->set_text("-1e9");
    EXPECT_EQ(w.Text3->text(), "4");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 4);
    w.Text6->set_text("1e300");              // beyond a Single
    EXPECT_EQ(w.Text6->text(), ".25");
    EXPECT_NEAR(setting("LVSSGL3").as_double(), 0.25, 1e-7);
    w.Text5->set_text("9e999");              // beyond a double
    EXPECT_EQ(w.Text5->text(), "120");
    EXPECT_TRUE(pz::CALCHYD2::loaded());
}

TEST_F(HydraulicsWindowTest, StoredValuesAreShownWithinTheirLimits) {
    const std::string project = sample_copy();
    struct Case { double stored; const char* shown; };
    for (Case c : {Case{-1, "2.00"}, Case{25, "10.00"}, Case{0.5, "0.50"}}) {
        {
            auto d = jet::Database::open(project);
            d->delete_where("T27", jet::eq("RECNUM", 7));
            d->insert("T27", {{"RECNUM", 7}, {"LVSSGL2", c.stored}, {"LVSSGL3", 0.0001}});
        }
        pz::CALCHYD2& w = pz::MDIForm1::loaded() && pz::CALCHYD2::loaded() ? reopen_window() : open_window(project);
        EXPECT_EQ(w.Text4->text(), c.shown) << c.stored;
        EXPECT_EQ(w.Text6->text(), ".0001");
        pz::CALCHYD2::instance().Command3D2_Click();
        flush_deletes();
    }
}

TEST_F(HydraulicsWindowTest, AMetricProjectKeepsItsStoredTravelTimeVelocity) {
    const std::string project = sample_copy();
    {
        auto d = jet::Database::open(project);
        d->update_where("T0", jet::Criteria(), {{"ENGLISH_METRIC", true}});
        d->delete_where("T27", jet::eq("RECNUM", 7));
        d->insert("T27", {{"RECNUM", 7}, {"LVSSGL2", 1.25}});
    }
    pz::CALCHYD2& w = open_window(project);
    ASSERT_TRUE(pz::METRIC_UNITS);
    EXPECT_EQ(w.Text4->text(), "1.25");
    EXPECT_NEAR(setting("LVSSGL2").as_double(), 1.25, 1e-6);   // not the metric default 0.61
    EXPECT_TRUE(w.Option3D6[1]->isChecked());
    EXPECT_TRUE(w.Option3D3[0]->isVisibleTo(&w));
    EXPECT_EQ(w.Label2->text(), "Min. Velocity (m/s)");
    EXPECT_EQ(w.Text2->text(), "0.610");
    EXPECT_EQ(w.Text1->text(), "0.305");
    EXPECT_EQ(setting("LVSINT1").as_integer(), 0);
    // Nothing stored: the metric default 2 ft/s = 0.61 m/s is shown and stored, not 2 m/s.
    db().update_where("T27", jet::eq("RECNUM", 7), {{"LVSSGL2", jet::Value()}});
    pz::CALCHYD2& fresh = reopen_window();
    EXPECT_EQ(fresh.Text4->text(), "0.61");
    EXPECT_NEAR(setting("LVSSGL2").as_double(), 0.61, 1e-6);
}

TEST_F(HydraulicsWindowTest, ResizingMovesTheCommandColumnAndStretchesThePages) {
    pz::CALCHYD2& w = open_window(sample_copy());
    w.apply_layout(4001, 3501);
    EXPECT_EQ(w.SSIndexTab1->width(), forms::to_pixels(2246));
    EXPECT_EQ(w.Panel3D2->width(), forms::to_pixels(1886));
    EXPECT_EQ(w.List2->width(), forms::to_pixels(1976));
    EXPECT_EQ(w.Picture1->height(), forms::to_pixels(2316));
    EXPECT_EQ(w.List2->height(), forms::to_pixels(2001));
    EXPECT_EQ(w.Command3D7->x(), forms::to_pixels(2601));
    EXPECT_EQ(w.Frame6->x(), forms::to_pixels(2486));
    EXPECT_EQ(w.Option3D6[0]->x(), w.Command3D3->x() + forms::to_pixels(100));
    // The print button's top is the list's bottom edge.
    EXPECT_EQ(w.Command3D4->y(), w.List2->y() + w.List2->height());
    // Too narrow and too low: nothing changes.
    const QSize list = w.List2->size();
    w.apply_layout(4000, 3500);
    EXPECT_EQ(w.List2->size(), list);
}

}  // namespace

// Every box stores -1 when ticked and 0 when cleared, again and again; the boxes with a dependant
// show or fill it anew each time they are ticked.
TEST_F(HydraulicsWindowTest, TickingAndClearingEachBoxAgainStoresEachState) {
    pz::CALCHYD2& w = open_window(sample_copy());
    struct Box {
        QCheckBox* box;
        const char* slot;
    };
    for (const Box& b : {Box{w.Check3D1, "LVSINT5"}, Box{w.Check3D2, "LVSINT4"}, Box{w.Check3D6, "LVSINT6"},
                         Box{w.SSCheck1, "LVSINT7"}, Box{w.SSCheck2, "LVSINT8"}, Box{w.SSCheck3, "LVSINT10"}}) {
        for (int k = 0; k < 3; ++k) {
            b.box->click();
            const bool on = b.box->isChecked();
            EXPECT_EQ(setting(b.slot).as_integer(), on ? -1 : 0) << b.slot << " click " << k;
            if (b.box == w.Check3D1) {
                EXPECT_EQ(w.Option3D5[0]->isVisibleTo(&w), on) << k;
                EXPECT_EQ(w.Option3D5[1]->isVisibleTo(&w), on) << k;
            }
            if (b.box == w.Check3D6) {
                EXPECT_EQ(w.Text4->isEnabled(), on) << k;
                EXPECT_EQ(w.Text4->text(), on ? "2.00" : "0") << k;
                EXPECT_NEAR(setting("LVSSGL2").as_double(), on ? 2.0 : 0.0, 1e-9) << k;
            }
        }
    }
}
