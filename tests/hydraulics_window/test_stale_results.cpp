// The hydraulics window never shows another project's or another system's results: its caption
// names the system of its results; choosing another system clears them; opening another project
// closes the window, the verification list and the report preview of the previous one.
#include "window_fixture.h"

#include "platform/report/report_preview.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using pz_test::HydraulicsWindowTest;

namespace {

class StaleResultsTest : public HydraulicsWindowTest {
protected:
    pz::CALCHYD2& computed() {
        pz::CALCHYD2& w = open_window(sample_copy());
        w.Command3D1[1]->click();
        EXPECT_EQ(w.last_run_result(), pz::RunResult::completed);
        return w;
    }
    static void choose_system(const std::string& name) {
        pz::MDIForm1& main = pz::MDIForm1::instance();
        const int index = main.Combo1->findText(QString::fromStdString(name));
        ASSERT_GE(index, 0) << name;
        main.Combo1->set_list_index(index);
        ASSERT_EQ(main.current_system(), name);
    }
};

TEST_F(StaleResultsTest, TheCaptionNamesTheSystemOfTheResults) {
    pz::CALCHYD2& w = open_window(sample_copy());
    EXPECT_EQ(w.windowTitle().toStdString(), "Compute Hydraulics");
    w.Command3D1[1]->click();
    EXPECT_EQ(w.windowTitle().toStdString(), "Compute Hydraulics - MAIN");
    EXPECT_EQ(w.results_system(), "MAIN");
}

TEST_F(StaleResultsTest, AnotherSystemClearsTheMessagesAndTheProfile) {
    pz::CALCHYD2& w = computed();
    ASSERT_GT(w.List2->count(), 0);
    ASSERT_EQ(w.Combo1->list_count(), 10);
    ASSERT_FALSE(w.Picture1->items().empty());
    choose_system("MAIN");                         // the same system again: nothing changes
    EXPECT_EQ(w.Combo1->list_count(), 10);
    choose_system("DITCH");
    EXPECT_EQ(w.List2->count(), 0);
    EXPECT_EQ(w.Combo1->list_count(), 0);
    EXPECT_TRUE(w.Combo1->isHidden());
    EXPECT_TRUE(w.Command3D10->isHidden());
    EXPECT_TRUE(w.Picture1->items().empty());
    for (const auto& [index, label] : w.Label4) EXPECT_TRUE(label->isHidden()) << index;
    EXPECT_EQ(w.windowTitle().toStdString(), "Compute Hydraulics");
    EXPECT_EQ(w.results_system(), "");
    // A resize draws nothing of the cleared profile back.
    w.apply_layout(12000, 8000);
    EXPECT_TRUE(w.Picture1->items().empty());
    // A run for the new system names it.
    w.Command3D1[1]->click();
    EXPECT_EQ(w.windowTitle().toStdString(), "Compute Hydraulics - DITCH");
}

TEST_F(StaleResultsTest, AnotherProjectClosesTheWindowTheListAndThePreview) {
    pz::CALCHYD2& w = computed();
    services->dialogs.on("REPDATA", [](QDialog& d) {
        static_cast<pz::REPDATA&>(d).Command3D1->click();
        return d.result();
    });
    w.CrystalReport1.Destination = report::ReportDestination::Window;
    w.Command3D3->click();                          // Storm Tabs in a preview window
    QPointer<report::ReportPreview> preview = w.CrystalReport1.preview();
    ASSERT_FALSE(preview.isNull());
    pz::MDIForm1::instance().Verify_node_and_reach_Click();
    ASSERT_TRUE(pz::V_RESULT::loaded());

    const std::string other = sample_copy("other.mdb");
    services->file_dialog.choose(other);
    pz::MDIForm1::instance().FILE_OPEN_Click(0);
    ASSERT_EQ(pz::CURRENT_DATABASE, other);
    EXPECT_FALSE(pz::CALCHYD2::loaded());          // unloaded by the opening itself
    flush_deletes();
    EXPECT_FALSE(pz::CALCHYD2::loaded());
    EXPECT_FALSE(pz::V_RESULT::loaded());
    EXPECT_TRUE(preview.isNull());
    // Opened again, the window shows nothing of the earlier run.
    pz::MDIForm1::instance().Compute_reports_4_Click();
    ASSERT_TRUE(pz::CALCHYD2::loaded());
    EXPECT_EQ(pz::CALCHYD2::instance().List2->count(), 0);
    EXPECT_EQ(pz::CALCHYD2::instance().Combo1->list_count(), 0);
}

}  // namespace
