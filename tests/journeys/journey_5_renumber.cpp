// Journey 5: the imported system (journey 4's path) renumbered in flow order with a typed node
// prefix (Edit > Renumber Nodes & Reaches, the flow-order panel's Add All and Apply, reached with the
// Tab key), then computed again: the same results under the new names.
#include "journeys/network_journey.h"

#include "platform/grid/plain_grid.h"
#include "renumber/windows/RENUM.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace pz::journey {
namespace {

// The Renumber window has a fixed size and its flow-order panel lies right of what it shows, so the
// panel is worked as its user works it: with the Tab key (Shift+Tab back), typing and Space, each key
// sent to the widget that has the focus, and where the focus lands checked at every key.
class Journey5 : public NetworkJourney {
protected:
    Journey5() : NetworkJourney(5) {}

    // The focus is on `expected` (its object name in the failure message).
    bool focus_on(const QWidget& expected, const std::string& what) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, &expected) << where() << ": the focus is on " << describe(focus) << ", not on " << what
                                    << " (" << describe(&expected) << ")";
        return focus == &expected;
    }

    // Tab (or Shift+Tab) once per control of `path`, the focus checked on each in turn.
    bool tab_through(const std::vector<std::pair<QWidget*, std::string>>& path, bool back = false) {
        for (const auto& [control, what] : path) {
            key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            if (!focus_on(*control, what)) return false;
        }
        return true;
    }
};

TEST_F(Journey5, RenumberedInFlowOrderSameResults) {
    imported_system();
    MDIForm1& w = main_window();
    step("the storm event of IMP in the editor: IDF zone 1, 10 years, C 0.9");
    set_storm_event("10", "0.9", NETWORK[0][0], NETWORK[1][0]);
    step("the storm tabulation of IMP before the renumbering");
    storm_tabulation("1_computed");
    const std::vector<Result> before = results();
    ASSERT_EQ(before.size(), std::size(NETWORK)) << where();

    step("Edit > Renumber Nodes & Reaches: flow order by the Tab key, node prefix N-");
    std::vector<std::string> flow_order;   // the old node names in the new order
    modal([&] { menu(*w.Edit_pulldown, *w.renum_pd); },
          {[&](QWidget& d) {
              auto& r = static_cast<renumber::RENUM&>(d);
              wait_for([&] { return QApplication::focusWidget() == r.Command2; }, "the focus on Step 1", 5000);
              if (!focus_on(*r.Command2, "\"Step 1: Sort Nodes\"")) return click(*r.Command6, "Cancel");
              // Forward from the page's buttons, over the renumber table, into the panel, to Add All, pressed with Space.
              if (!tab_through({{r.Command1, "Step 2"}, {r.Command7, "Step 3"}, {r.Command5, "Step 4"},
                                {r.Command6, "the page's Cancel"}, {r.Grid1, "the renumber table"}, {r.Command3D1[0], "the flow order's Add"},
                                {r.Command3D1[1], "Up"}, {r.Command3D1[2], "Down"},
                                {r.Command3D1[3], "the flow order's Add All"}}))
                  return click(*r.Command6, "Cancel");
              key(Qt::Key_Space);
              wait_for([&] { return r.List2->count() == static_cast<int>(std::size(NETWORK)); },
                       "every node in the new order", 5000);
              for (int i = 0; i < r.List2->count(); ++i) flow_order.push_back(r.List2->item(i)->text().trimmed().toStdString());
              // On to the node prefix; the Tab key selects its text, which the typing replaces.
              if (!tab_through({{r.Command3D3, "the flow order's Cancel"}, {r.Command3D2, "Apply"},
                                {r.Text5, "the bypass prefix"}, {r.Text1, "the current prefix"},
                                {r.Command3D1[4], "Clear"}, {r.List4, "the ByPass list"},
                                {r.Text4, "the start number"}, {r.Text3, "the reach prefix"},
                                {r.Text2, "the new node prefix"}}))
                  return click(*r.Command6, "Cancel");
              type("N-");
              EXPECT_EQ(r.Text2->text().toStdString(), "N-") << where() << ": the node prefix typed";
              look("2_flow_order");
              // Back to Apply with Shift+Tab, pressed with Space.
              if (!tab_through({{r.Text3, "the reach prefix"}, {r.Text4, "the start number"}, {r.List4, "the ByPass list"},
                                {r.Command3D1[4], "Clear"}, {r.Text1, "the current prefix"},
                                {r.Text5, "the bypass prefix"}, {r.Command3D2, "Apply"}},
                               true))
                  return click(*r.Command6, "Cancel");
              modal([&] { key(Qt::Key_Space); },
                    {answer("New node range will be N-1 to N-5", "OK"), answer("Renumbering complete.")},
                    "the renumbering");
          }},
          "the renumber window");
    ASSERT_EQ(flow_order.size(), std::size(NETWORK)) << where();
    ASSERT_NE(wait_window("Diagi"), nullptr) << where();
    look("3_renumbered");

    step("the storm tabulation of IMP after the renumbering");
    storm_tabulation("4_computed_again");
    const std::vector<Result> after = results();
    ASSERT_EQ(after.size(), before.size()) << where();

    // The node at position i of the new order is N-<i+1>; the outfall keeps its name. Each reach,
    // taken by the position of its upper node in the flow order, has the same flow, grade lines and
    // velocity as before, between the new names of its old ends.
    std::map<std::string, std::string> renamed{{outfall_, outfall_}};
    for (std::size_t i = 0; i < flow_order.size(); ++i) renamed[flow_order[i]] = "N-" + std::to_string(i + 1);
    ASSERT_EQ(renamed.size(), flow_order.size() + 1) << where() << ": a node listed twice in the new order";
    auto by_flow_order = [](std::vector<Result> rows, const std::map<std::string, std::size_t>& position) {
        std::vector<Result> out(rows.size());
        for (Result& r : rows) {
            const auto p = position.find(r.from);
            if (p == position.end() || p->second >= out.size()) return std::vector<Result>{};
            out[p->second] = std::move(r);
        }
        return out;
    };
    std::map<std::string, std::size_t> old_position, new_position;
    for (std::size_t i = 0; i < flow_order.size(); ++i) {
        old_position[flow_order[i]] = i;
        new_position["N-" + std::to_string(i + 1)] = i;
    }
    const std::vector<Result> old_rows = by_flow_order(before, old_position);
    const std::vector<Result> new_rows = by_flow_order(after, new_position);
    ASSERT_EQ(old_rows.size(), flow_order.size()) << where() << ": a reach before leaves a node not in the new order";
    ASSERT_EQ(new_rows.size(), flow_order.size()) << where() << ": a reach after leaves a node not named N-1 to N-5";
    for (std::size_t i = 0; i < flow_order.size(); ++i) {
        const Result& was = old_rows[i];
        const Result& now = new_rows[i];
        EXPECT_EQ(now.from, renamed[was.from]) << where() << ": position " << i + 1;
        EXPECT_EQ(now.to, renamed[was.to]) << where() << ": the reach from " << was.from << " leads elsewhere";
        EXPECT_EQ(now.q, was.q) << where() << ": the flow of the reach from " << was.from;
        EXPECT_EQ(now.hgl_up, was.hgl_up) << where() << ": the upper grade line of the reach from " << was.from;
        EXPECT_EQ(now.hgl_dn, was.hgl_dn) << where() << ": the lower grade line of the reach from " << was.from;
        EXPECT_EQ(now.velocity, was.velocity) << where() << ": the velocity of the reach from " << was.from;
    }
}

}  // namespace
}  // namespace pz::journey
