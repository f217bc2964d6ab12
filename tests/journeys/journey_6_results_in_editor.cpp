// Journey 6: a run's results in the editor. The sample's system MAIN with the editor open on a
// reach whose inverts are computed, Compute/Reports > Step 3: Set Flow Lines and its Compute; the
// editor shows the inverts the run stored; one field of the reach (its length) changed by keys and
// saved by a click on another node; the run's inverts stay stored and shown.
#include "journeys/journey.h"

#include "editor/windows/EDIT_NR.h"
#include "platform/forms/text_box.h"
#include "platform/jet/database.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QListWidget>

#include <iostream>

namespace pz::journey {
namespace {

class Journey6 : public Journey {
protected:
    Journey6() : Journey(6) {}

    // A field of the reach that leaves `node` in MAIN, as stored.
    jet::Value stored(const std::string& node, const std::string& field) {
        auto db = jet::Database::open(project_, true);
        auto v = db->field_values(jet::Source::table("REACH").where("SYSTEM", "MAIN").where("NODE1", node), field);
        return v.empty() ? jet::Value() : v.front();
    }

    // A stored number as the editor shows it.
    static std::string shown(const jet::Value& v) { return vb::Trim(vb::Str(v.as_single())); }

    std::string project_;
};

TEST_F(Journey6, AFlowLineRunShownInTheEditorAndKeptByItsNextSave) {
    // The first two reaches of MAIN; the first one's inverts cleared and left to the run, so that
    // what the editor shows before the run differs from what the run stores.
    project_ = sample_copy("sample.mdb");
    std::string node;
    std::string other;
    {
        auto db = jet::Database::open(project_);
        auto reaches = db->field_values(jet::Source::table("REACH").where("SYSTEM", "MAIN"), "NODE1");
        ASSERT_GE(reaches.size(), 2u);
        node = vb::Trim(reaches[0].to_string());
        other = vb::Trim(reaches[1].to_string());
        db->update_where("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NODE1", node),
                         {{"ELEV1", 0}, {"ELEV2", 0}, {"CALC_FROM_ELEV", -1}, {"CALC_TO_ELEV", -1}});
    }
    MDIForm1& w = start(project_);

    step("choose MAIN, then a click on the node " + node + ": the editor shows its reach");
    choose(*w.Combo1, "MAIN", "the system selector");
    wait_for([&] { return w.current_system() == "MAIN"; }, "MAIN to become the current system");
    ASSERT_NE(wait_window("Diagi"), nullptr) << where();
    click(diagram_viewport(), "the node " + node, shape_point(node));
    ASSERT_TRUE(wait_for([] { return EDIT_NR::visible_now(); }, "the editor to open", 5000)) << where();
    EDIT_NR& editor = EDIT_NR::instance();
    ASSERT_TRUE(wait_for([&] { return editor.Text1[0]->text() == node; }, "the editor to show " + node, 5000));
    EXPECT_EQ(editor.Text1[16]->text(), "0") << where();
    EXPECT_EQ(editor.Text1[17]->text(), "0") << where();
    look("1_editor_on_the_reach");

    step("Compute/Reports > Step 3: Set Flow Lines, then Compute");
    menu(*w.compute_pulldown, *w.Compute_reports_3);
    QWidget* flow = wait_window("CALCFL");
    ASSERT_NE(flow, nullptr) << where();
    click_button(*flow, "Compute");
    auto* listed = flow->findChild<QListWidget*>("List2");
    ASSERT_NE(listed, nullptr) << where();
    wait_for([&] { return listed->count() > 0; }, "the flow lines to be listed");
    const jet::Value elev1 = stored(node, "ELEV1");
    const jet::Value elev2 = stored(node, "ELEV2");
    std::cout << node << " inverts after the run: " << elev1.to_string() << " / " << elev2.to_string() << "\n";
    ASSERT_GT(elev1.to_double(), 0) << where() << ": the run set no upstream invert";
    ASSERT_GT(elev2.to_double(), 0) << where() << ": the run set no downstream invert";
    // The editor, open all along, shows what the run stored.
    EXPECT_TRUE(wait_for([&] { return editor.Text1[16]->text() == shown(elev1); },
                         "the editor to show the upstream invert " + shown(elev1), 5000));
    EXPECT_EQ(editor.Text1[17]->text(), shown(elev2)) << where();
    look("2_flow_lines_in_the_editor");
    click_button(*flow, "Close");

    step("the reach's length changed by keys, saved by a click on the node " + other);
    const double length = stored(node, "LENGTH").to_double() + 10;
    const std::string typed = vb::Trim(vb::Str(length));
    fill(*editor.Text1[14], QString::fromStdString(typed), "the reach's Length");
    EXPECT_EQ(editor.Text1[14]->text(), typed) << where();
    look("3_length_typed");
    click(diagram_viewport(), "the node " + other, shape_point(other));
    wait_for([&] { return editor.Text1[0]->text() == other; }, "the editor to show " + other, 5000);
    EXPECT_DOUBLE_EQ(stored(node, "LENGTH").to_double(), length) << where() << ": the length typed";
    EXPECT_EQ(stored(node, "ELEV1").to_string(), elev1.to_string()) << where() << ": the run's upstream invert";
    EXPECT_EQ(stored(node, "ELEV2").to_string(), elev2.to_string()) << where() << ": the run's downstream invert";

    step("back on the node " + node + ": the editor shows the run's inverts and the length typed");
    click(diagram_viewport(), "the node " + node, shape_point(node));
    wait_for([&] { return editor.Text1[0]->text() == node; }, "the editor to show " + node, 5000);
    EXPECT_EQ(editor.Text1[14]->text(), typed) << where();
    EXPECT_EQ(editor.Text1[16]->text(), shown(elev1)) << where();
    EXPECT_EQ(editor.Text1[17]->text(), shown(elev2)) << where();
    look("4_saved");
}

}  // namespace
}  // namespace pz::journey
