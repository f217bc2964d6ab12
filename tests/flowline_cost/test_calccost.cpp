// The cost window, offscreen: its defaults and list colours, Compute on the sample project (worked
// by hand below), Print, the resize rule and the main window's command that opens it.
//
// Sample system MAIN, seed prices: pipes cost 2.5 d + 15 dollars a foot (d in inches): RCP15 52.50
// x 490 ft = 25,725; RCP18 60 x 630 = 37,800; RCP24 75 x 200 = 15,000; RCP30 90 x 580 = 52,200; RCP36
// 105 x 310 = 32,550; pipes 163,275. Every structure is less than 10 ft deep: five CI-E at 3,000,
// one GI-E 2,800, three MH-E at 3,500, one EWST-E 1,500; structures 29,800. Total 193,075.
#include "window_fixture.h"

#include "database/engine/globals.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScrollBar>

using pz::flowline_cost::CALCCOST;
using pz_test::FlowlineCostWindowTest;

namespace {

class CalccostTest : public FlowlineCostWindowTest {};

TEST_F(CalccostTest, DefaultsAndColoursStoredWhenNull) {
    main_with_sample([](jet::Database& db) {
        db.update_where("T0", jet::Criteria(), {{"RESULTS_BACKCOLOR", jet::Value()}, {"RESULTS_FORECOLOR", jet::Value()}});
    });
    CALCCOST& w = CALCCOST::instance();
    EXPECT_TRUE(pz::CALCCOST_LOADED);
    EXPECT_EQ(w.windowTitle().toStdString(), "COMPUTE SYSTEM COST");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.Check3D1[i]->isChecked()) << i;
    EXPECT_EQ(w.Check3D1[0]->text().toStdString(), "Node\\Reach Details");
    EXPECT_EQ(w.List2->palette().color(QPalette::Base), QColor(0, 128, 128));
    EXPECT_EQ(w.List2->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(first_row("T0", "RESULTS_BACKCOLOR").as_long(), 8421376);
    EXPECT_EQ(first_row("T0", "RESULTS_FORECOLOR").as_long(), 16777215);
    EXPECT_EQ(w.List2->count(), 0);
    CALCCOST::unload();
    EXPECT_FALSE(pz::CALCCOST_LOADED);
}

TEST_F(CalccostTest, ATypedSystemNameThatWasNeverChosenIsRefused) {
    pz::MDIForm1& main = main_with_sample();
    CALCCOST& w = CALCCOST::instance();
    main.Combo1->set_text("DITCH");   // typed, not chosen: the cursors hold MAIN
    w.Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("current system is 'MAIN'"), std::string::npos);
    EXPECT_TRUE(list_lines(*w.List2).empty());
}

TEST_F(CalccostTest, StoredColourIsAppliedAsItIs) {
    main_with_sample([](jet::Database& db) { db.update_where("T0", jet::Criteria(), {{"RESULTS_BACKCOLOR", 0}}); });
    EXPECT_EQ(CALCCOST::instance().List2->palette().color(QPalette::Base), QColor(0, 0, 0));
}

TEST_F(CalccostTest, ComputeOnTheSampleAndPrint) {
    pz::MDIForm1& main = main_with_sample();
    CALCCOST& w = CALCCOST::instance();

    // Before any Compute: one page with the header and footer, titled with the current system.
    w.Command3D9->click();
    EXPECT_TRUE(printed("SYSTEM COST REPORT - MAIN"));
    EXPECT_TRUE(printed_lines().empty());
    printer->clear();

    w.Command3D12->click();
    EXPECT_TRUE(boxes().empty());
    const auto lines = list_lines(*w.List2);
    ASSERT_EQ(lines.size(), 4u + 10 + 4 + 5 + 2 + 4 + 4 + 4);
    EXPECT_EQ(lines[4], "CI-1    |CI-E     3,000.00|RCP15     250.00 @  52.50 13,125.00|| 16,125.00");
    // Structure sub-totals in name order (T6 holds MH-E first).
    const std::vector<std::string> structures(lines.end() - 12, lines.end() - 8);
    EXPECT_EQ(structures, (std::vector<std::string>{"CI-E    Qty:    5 =   $15,000.00", "EWST-E  Qty:    1 =    $1,500.00",
                                                    "GI-E    Qty:    1 =    $2,800.00", "MH-E    Qty:    3 =   $10,500.00"}));
    EXPECT_EQ(lines[lines.size() - 4], "Total Cost of Pipes:            $163,275.00");
    EXPECT_EQ(lines[lines.size() - 3], "Total Cost of Inlets/Manholes:   $29,800.00");
    EXPECT_EQ(lines.back(), "GRAND TOTAL FOR SYSTEM:         $193,075.00");
    EXPECT_DOUBLE_EQ(stored("T7", "NAME", "RCP18", "COST_QTY").as_double(), 630);
    EXPECT_DOUBLE_EQ(stored("T6", "NAME", "CI-E", "COST_QTY").as_double(), 5);

    main.Combo1->set_text("DITCH");
    w.Command3D9->click();
    EXPECT_TRUE(printed("SYSTEM COST REPORT - MAIN")) << "the title names the system the list was computed for";
    const auto out = printed_lines();
    ASSERT_EQ(out.size(), lines.size());
    EXPECT_EQ(out[4].second, lines[4]);
    EXPECT_EQ(printer->jobs_ended(), 1);
}

// The detail lines end in the Total column: the window is wide enough to show them whole beside
// the list's vertical scroll bar, before and after Compute.
TEST_F(CalccostTest, TheTotalColumnIsNotBehindTheScrollBar) {
    main_with_sample();
    CALCCOST& w = CALCCOST::instance();
    w.show();
    w.Command3D12->click();
    QCoreApplication::processEvents();
    ASSERT_GT(w.List2->count(), 0);
    ASSERT_TRUE(w.List2->verticalScrollBar()->isVisible()) << "more lines than the list shows";
    const QFontMetrics metrics(w.List2->font());
    int widest = 0;
    for (const std::string& line : list_lines(*w.List2))
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    EXPECT_LE(widest + 6, w.List2->viewport()->width());
    EXPECT_EQ(w.List2->horizontalScrollBar()->maximum(), 0);
}

TEST_F(CalccostTest, PanelFollowsTheWindowSize) {
    CALCCOST& w = CALCCOST::instance();
    const int height = w.Panel3D1->height();
    forms::set_twips_size(w, 3000, 1800);
    w.Form_Resize();
    EXPECT_EQ(w.Panel3D1->width(), forms::to_pixels(2775));
    EXPECT_EQ(w.Panel3D1->height(), height);
}

TEST_F(CalccostTest, TheMainWindowCommandOpensTheWindow) {
    pz::flowline_cost::register_flowline_cost_windows();
    pz::MDIForm1& main = main_with_sample();
    main.refresh_commands();
    EXPECT_TRUE(main.cost_analysis->isEnabled());
    EXPECT_TRUE(main.Command13->isEnabled());
    main.cost_analysis_Click();
    ASSERT_TRUE(CALCCOST::loaded());
    CALCCOST::instance().Command3D11->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CALCCOST::loaded());
}

}  // namespace
