// Journey 4: a small comma-separated file of six structures (five nodes and the outfall they drain
// to) and five pipes imported into a new system with File > Utilities > Import Storm Sewer, nodes
// first, then pipes: the diagram draws the system at once; the system computed; its structure data
// exported and the file read back.
#include "journeys/network_journey.h"

#include <fstream>
#include <sstream>

namespace pz::journey {
namespace {

class Journey4 : public NetworkJourney {
protected:
    Journey4() : NetworkJourney(4) {}
};

TEST_F(Journey4, ImportedSystemDrawnComputedExported) {
    imported_system();
    MDIForm1& w = main_window();

    step("the diagram draws the imported system at once");
    for (const auto& n : NETWORK) {
        EXPECT_NE(diagram().FindEntityByName(n[0]), nullptr) << where() << ": the diagram shows no " << n[0];
        reach(diagram_viewport(), shape_point(n[0]), std::string("the shape of ") + n[0]);
    }
    look("1_drawn");

    step("the storm event of IMP in the editor: IDF zone 1, 10 years, C 0.9");
    set_storm_event("10", "0.9", NETWORK[0][0], NETWORK[1][0]);

    step("the storm tabulation of IMP");
    storm_tabulation("2_computed");

    step("Compute/Reports > Export Drainage Structure Data, read back");
    const std::string exported = file("structures.csv");
    modal([&] { menu(*w.compute_pulldown, *w.dr_str_table); },
          {[&](QWidget& d) {
              look("3_exporter");
              auto* name = d.findChild<forms::TextBox*>();
              if (name != nullptr) fill(*name, QString::fromStdString(exported), "the export file's name");
              modal([&] { click_button(d, "Export"); }, {answer("")}, "the export");
              click_button(d, "Close");
          }},
          "the structure data exporter");
    std::ifstream in(exported, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    ASSERT_FALSE(content.empty()) << where() << ": nothing written to " << exported;
    for (const auto& n : NETWORK) EXPECT_NE(content.find(n[0]), std::string::npos) << where() << ": no " << n[0];
    EXPECT_NE(content.find(outfall_), std::string::npos) << where() << ": no outfall line";
}

}  // namespace
}  // namespace pz::journey
