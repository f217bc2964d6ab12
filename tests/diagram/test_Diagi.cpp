// The diagram window: loading, the diagnosis log's commands, its emptying rules and its print.
#include "diagram/windows/NEXT_NODE_NAME.h"
#include "diagram_fixture.h"
#include "shell/windows/page_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace pz_test {
namespace {

using pz::Diagi;

class DiagiTest : public DiagramTest {};

TEST_F(DiagiTest, LoadingSetsTheFlagAndUnloadingClearsIt) {
    EXPECT_FALSE(pz::DIAGRAM_WINDOW_LOADED);
    Diagi& w = Diagi::instance();
    EXPECT_TRUE(pz::DIAGRAM_WINDOW_LOADED);
    EXPECT_EQ(w.windowTitle().toStdString(), "Storm Sewer Diagram");
    EXPECT_TRUE(w.List2->isHidden());
    EXPECT_TRUE(w.Text1->isHidden());
    EXPECT_EQ(pz::shell_hooks().DIAGRAM_WINDOW(), &w);
    Diagi::unload();
    EXPECT_FALSE(pz::DIAGRAM_WINDOW_LOADED);
    EXPECT_EQ(pz::shell_hooks().DIAGRAM_WINDOW(), nullptr);
}

TEST_F(DiagiTest, TheLogIsShownAndHiddenByItsThreeCommands) {
    Diagi& w = Diagi::instance();
    auto shown = [&w] {
        return std::vector<bool>{w.List2->isVisibleTo(&w), w.Command5->isVisibleTo(&w), w.Command6->isVisibleTo(&w),
                                 w.Command7->isVisibleTo(&w), w.Command8->isVisibleTo(&w)};
    };
    const std::vector<bool> all{true, true, true, true, true};
    const std::vector<bool> none{false, false, false, false, false};
    pz::shell_hooks().TOGGLE_DIAGNOSIS_LOG();   // the main window's menu item
    EXPECT_EQ(shown(), all);
    // A double-click on the target leaves Print and Turn Off Log as they were.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w.Label5, &dbl);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
    QCoreApplication::sendEvent(w.Label5, &dbl);
    EXPECT_EQ(shown(), all);
    Diagi::log("EntityMoved");
    w.Command8->click();
    EXPECT_EQ(shown(), none);
    Diagi::log(" - hidden");
    pz::shell_hooks().TOGGLE_DIAGNOSIS_LOG();
    EXPECT_EQ(shown(), all);
    EXPECT_EQ(log(), (std::vector<std::string>{"EntityMoved", " - hidden"}));
    pz::shell_hooks().TOGGLE_DIAGNOSIS_LOG();
    EXPECT_EQ(shown(), none);
}

TEST_F(DiagiTest, ClearEmptiesTheLog) {
    Diagi::log("a");
    Diagi::log("b");
    Diagi::instance().Command5->click();
    EXPECT_TRUE(log().empty());
}

TEST_F(DiagiTest, OnlyTheStretchAndEditorWritersEmptyALongLog) {
    struct Case {
        int lines;
        int empty_above;
        int after;
    };
    const Case cases[] = {
        {250, 200, 1},    // the reach-stretch handler
        {250, 300, 251},  // an editor record procedure
        {301, 300, 1},
        {300, 300, 301},
        {301, -1, 302},   // every other writer only appends
    };
    for (const Case& c : cases) {
        Diagi::instance().List2->clear();
        for (int i = 0; i < c.lines; ++i) Diagi::log("line");
        Diagi::log("last", c.empty_above);
        EXPECT_EQ(static_cast<int>(log().size()), c.after) << c.lines << " " << c.empty_above;
        EXPECT_EQ(log().back(), "last");
    }
}

TEST_F(DiagiTest, PrintPutsSixtyNineLinesOnAPage) {
    struct Case {
        int lines;
        std::vector<int> per_page;
    };
    for (const Case& c : {Case{0, {0}}, Case{69, {69}}, Case{70, {69, 1}}}) {
        printer->clear();
        Diagi& w = Diagi::instance();
        w.List2->clear();
        for (int i = 1; i <= c.lines; ++i) Diagi::log("log " + std::to_string(i));
        w.Command7->click();
        std::vector<int> per_page(c.per_page.size(), 0);
        int titles = 0;
        int footers = 0;
        std::vector<int> title_pages;
        for (const auto& op : printer->texts()) {
            if (op.text == "DIAGNOSIS MESSAGE LOG") title_pages.push_back(op.page), ++titles;
            if (op.text == pz::PAGE_FOOTER_NOTICE) ++footers;
            if (op.text.rfind("log ", 0) == 0) ADD_FAILURE() << "a line without its ten blanks";
            if (op.text.rfind("          log ", 0) == 0) {
                ASSERT_LE(op.page, static_cast<int>(per_page.size()));
                ++per_page[static_cast<std::size_t>(op.page - 1)];
                EXPECT_EQ(op.font.name, "ARIAL");
                EXPECT_EQ(op.font.size, 9);
            }
        }
        EXPECT_EQ(per_page, c.per_page) << c.lines;
        EXPECT_EQ(titles, static_cast<int>(c.per_page.size()));
        EXPECT_EQ(footers, titles);
        EXPECT_EQ(printer->jobs_ended(), 1);
        if (c.lines > 0) {
            EXPECT_EQ(w.List2->currentRow(), c.lines - 1);
        }
        if (c.lines == 70) {
            EXPECT_EQ(title_pages, (std::vector<int>{1, 2}));
        }
    }
}

TEST_F(DiagiTest, TheMainWindowsDiagnosisCommandIsEnabled) {
    pz::MDIForm1& main = started_window();
    main.refresh_commands();
    EXPECT_TRUE(main.diagwin->isEnabled());
}

TEST_F(DiagiTest, AFullNodeCounterProposesAndAsksForANewNumber) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->update_where("T0", jet::Criteria(),
                                    {{"NEXT_NODE_USE_PREFIX", 0}, {"NEXT_NODE_NUMBER", 32767}});
    main.Data0.refresh();
    EXPECT_EQ(pz::NEXT_NODE_NAME(), "32767");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("Project Setup"), std::string::npos);
    EXPECT_EQ(pz::NEXT_NODE_NAME(), "32767");
    jet::Recordset t0(main.cursors().db, jet::Source::table("T0"));
    EXPECT_EQ(t0.field("NEXT_NODE_NUMBER").as_long(), 32767);
}

}  // namespace
}  // namespace pz_test
