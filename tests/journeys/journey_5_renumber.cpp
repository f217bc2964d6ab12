// Journey 5: the imported system (journey 4's path) renumbered in flow order with a typed node
// prefix (Edit > Renumber Nodes & Reaches, the flow-order panel's Add All and Apply), then computed
// again: the same results under the new names.
#include "journeys/network_journey.h"

#include "renumber/windows/RENUM.h"

#include <QLineEdit>

#include <algorithm>
#include <map>

namespace pz::journey {
namespace {

class Journey5 : public NetworkJourney {
protected:
    Journey5() : NetworkJourney(5) {}
};

// Disabled: the Renumber window's flow-order panel (Add All, the node prefix, Apply) lies right of
// the window, which has a fixed size, so no click reaches it (only the Tab order does, unseen).
TEST_F(Journey5, DISABLED_RenumberedInFlowOrderSameResults) {
    imported_system();
    MDIForm1& w = main_window();
    step("the storm event of IMP in the editor: IDF zone 1, 10 years, C 0.9");
    set_storm_event("10", "0.9", NETWORK[0][0], NETWORK[1][0]);
    step("the storm tabulation of IMP before the renumbering");
    storm_tabulation("1_computed");
    const std::vector<Result> before = results();
    ASSERT_EQ(before.size(), std::size(NETWORK)) << where();

    step("Edit > Renumber Nodes & Reaches: flow order, node prefix N-");
    modal([&] { menu(*w.Edit_pulldown, *w.renum_pd); },
          {[&](QWidget& d) {
              auto& renumber = static_cast<renumber::RENUM&>(d);
              click(*renumber.Command3D1[3], "the flow order's Add All");
              wait_for([&] { return renumber.List2->count() == static_cast<int>(std::size(NETWORK)); },
                       "every node in the new order", 5000);
              fill(*renumber.Text2, "N-", "the new node prefix");
              look("2_flow_order");
              modal([&] { click(*renumber.Command3D2, "the flow order's Apply"); },
                    {answer("New node range will be N-1 to N-5", "OK"), answer("Renumbering complete.")},
                    "the renumbering");
          }},
          "the renumber window");
    ASSERT_NE(wait_window("Diagi"), nullptr) << where();
    look("3_renumbered");

    step("the storm tabulation of IMP after the renumbering");
    storm_tabulation("4_computed_again");
    const std::vector<Result> after = results();
    ASSERT_EQ(after.size(), before.size()) << where();

    // Every reach under its new names: the node names in flow order map old to new one to one, and
    // each reach keeps its flow, grade lines and velocity exactly.
    std::map<std::string, std::string> renamed;
    for (const Result& r : after) {
        EXPECT_EQ(r.from.rfind("N-", 0), 0u) << where() << ": the reach from " << r.from << " is not renamed";
    }
    auto key = [](const Result& r) { return std::make_tuple(r.q, r.hgl_up, r.hgl_dn, r.velocity); };
    for (const Result& old : before) {
        const auto same = std::find_if(after.begin(), after.end(), [&](const Result& r) { return key(r) == key(old); });
        ASSERT_NE(same, after.end()) << where() << ": no reach after the renumbering has the results of " << old.from;
        renamed[old.from] = same->from;
    }
    for (const Result& old : before) {
        if (old.to == outfall_) continue;
        const auto next = std::find_if(after.begin(), after.end(), [&](const Result& r) { return r.from == renamed[old.from]; });
        ASSERT_NE(next, after.end()) << where();
        EXPECT_EQ(next->to, renamed[old.to]) << where() << ": the reach from " << old.from << " leads elsewhere";
    }
    std::vector<std::string> names;
    for (const auto& [old, now] : renamed) names.push_back(now);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"N-1", "N-2", "N-3", "N-4", "N-5"})) << where();
}

}  // namespace
}  // namespace pz::journey
