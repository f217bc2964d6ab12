// The verification result window: the findings of a project with a bad node through the
// hydraulics window's Verify Data, the window opened from the menu, its list size on resizing, and
// its printout.
#include "window_fixture.h"

#include "platform/forms/twips.h"
#include "platform/printer/recording_printer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using pz_test::HydraulicsWindowTest;

namespace {

TEST_F(HydraulicsWindowTest, VerifyDataListsTheFindingsOfABadNode) {
    const std::string project = sample_copy();
    {
        // CI-5 loses its reach: a node without an outgoing reach.
        auto d = jet::Database::open(project);
        d->delete_where("REACH", jet::eq("NAME", "CI-5") && jet::eq("SYSTEM", "MAIN"));
    }
    pz::CALCHYD2& w = open_window(project);
    w.Command3D7->click();
    ASSERT_TRUE(pz::V_RESULT::loaded());
    pz::V_RESULT& v = pz::V_RESULT::instance();
    EXPECT_EQ(v.windowTitle(), "VERIFY NODES AND REACHES");
    EXPECT_EQ(v.Label3->text(), "MAIN");
    const auto lines = list_lines(*v.List2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "Verification Complete.");
    bool named = false;
    for (const auto& l : lines)
        if (l.find("CI-5") != std::string::npos) named = true;
    EXPECT_TRUE(named);
    EXPECT_EQ(v.List2->palette().color(QPalette::Base), QColor(0, 128, 128));

    // A second verification, of another system, appends and names that system.
    pz::MDIForm1& main = pz::MDIForm1::instance();
    main.Combo1->set_list_index(main.Combo1->findText("DITCH"));
    w.Command3D7->click();
    EXPECT_EQ(v.Label3->text(), "DITCH");
    EXPECT_GT(v.List2->count(), static_cast<int>(lines.size()));
}

TEST_F(HydraulicsWindowTest, OpenedFromTheMenuTheListIsEmptyAndFollowsTheWindowSize) {
    pz::MDIForm1& main = window_with_project(sample_copy());
    main.refresh_commands();
    ASSERT_TRUE(main.Verify_node_and_reach->isEnabled());
    main.Verify_node_and_reach->trigger();
    ASSERT_TRUE(pz::V_RESULT::loaded());
    pz::V_RESULT& v = pz::V_RESULT::instance();
    EXPECT_EQ(v.List2->count(), 0);
    EXPECT_EQ(v.Label3->text(), "MAIN");
    v.Form_Resize(5000, 4000);
    EXPECT_EQ(v.List2->width(), forms::to_pixels(4640));
    EXPECT_EQ(v.List2->height(), forms::to_pixels(2935));
    v.Form_Resize(5000, 1800);                                   // too low: the height stays
    EXPECT_EQ(v.List2->height(), forms::to_pixels(2935));
    // Closed and shown again: an empty list.
    v.List2->addItem("x");
    v.Command3D11->click();
    flush_deletes();
    EXPECT_FALSE(pz::V_RESULT::loaded());
    main.Verify_node_and_reach->trigger();
    EXPECT_EQ(pz::V_RESULT::instance().List2->count(), 0);
}

TEST_F(HydraulicsWindowTest, VerificationListPrintsSixtySevenLinesAPage) {
    window_with_project(sample_copy());
    pz::V_RESULT::show_window();
    pz::V_RESULT& v = pz::V_RESULT::instance();
    auto recording = std::make_unique<prn::RecordingPrinter>();
    prn::RecordingPrinter* printer = recording.get();
    prn::set_printer(std::move(recording));
    for (int i = 1; i <= 68; ++i) v.List2->addItem(QString("finding %1").arg(i));
    v.Command3D9->click();
    std::vector<int> pages;
    std::vector<std::string> headers;
    for (const auto& op : printer->texts()) {
        if (op.text.rfind(" finding ", 0) == 0) pages.push_back(op.page);
        if (op.text.rfind("Page: ", 0) == 0) headers.push_back(op.text);
    }
    ASSERT_EQ(pages.size(), 68u);
    EXPECT_EQ(pages[66], 1);
    EXPECT_EQ(pages[67], 2);
    EXPECT_EQ(headers, (std::vector<std::string>{"Page: 01", "Page: 02"}));
    bool titled = false;
    for (const auto& op : printer->texts())
        if (op.text == "VERIFY NODES AND REACHES - MAIN") titled = true;
    EXPECT_TRUE(titled);
    prn::set_printer(nullptr);
}

}  // namespace
