// The journeys on an imported system (4 and 5): the sample project, a new system IMP with its
// outfall drawn on the diagram, a comma-separated file of its five nodes and five pipes imported
// (nodes first, then pipes), its storm event set and its storm tabulation run, all through the screen.
#pragma once

#include "journeys/journey.h"

#include "import/windows/IPORTGPK.h"
#include "hydraulics/windows/CALCHYD2.h"
#include "platform/forms/text_box.h"
#include "platform/jet/database.h"
#include "platform/netdiagram/net_diagram.h"
#include "shell/windows/MDIForm1.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <string>
#include <vector>

namespace pz::journey {

// The network: a row per node with the reach that leaves it (the last drains to the outfall).
const char* const NETWORK[][9] = {
    // name, structure, station, inlet elevation, area 1, C 1, to, upstream invert, downstream invert
    {"I-1", "CI-E", "10+00", "104.0", "0.60", "0.90", "I-2", "100.00", "99.50"},
    {"I-2", "CI-E", "12+50", "103.0", "0.50", "0.90", "M-1", "99.40", "99.00"},
    {"I-3", "CI-E", "10+00", "103.5", "0.40", "0.90", "M-1", "99.60", "99.00"},
    {"M-1", "MH-E", "14+50", "102.0", "0.00", "0.90", "E-1", "98.90", "98.00"},
    {"E-1", "EWST-E", "17+50", "100.0", "0.00", "0.90", "OUTFALL", "97.90", "97.50"},
};
const char* const LENGTHS[] = {"250", "200", "180", "300", "60"};

class NetworkJourney : public Journey {
protected:
    explicit NetworkJourney(int number) : Journey(number) {}

    // The import file, the reaches draining to the outfall of the given name.
    std::string write_network(const std::string& outfall) {
        const std::string path = file("network.csv");
        std::ofstream out(path, std::ios::binary);
        out << "NAME,STRUCTURE,STATION,INLET EL,AREA1,C1,FROM,TO,INV1,INV2,PIPE,LENGTH,\r\n";
        for (std::size_t i = 0; i < std::size(NETWORK); ++i) {
            const auto& n = NETWORK[i];
            const std::string to = std::string(n[6]) == "OUTFALL" ? outfall : n[6];
            out << n[0] << ',' << n[1] << ',' << n[2] << ',' << n[3] << ',' << n[4] << ',' << n[5] << ',' << n[0]
                << ',' << to << ',' << n[7] << ',' << n[8] << ",RCP18," << LENGTHS[i] << ",\r\n";
        }
        return path;
    }

    // One run of the import wizard: the file loaded, comma-separated, every row, a new column set-up
    // with the destinations of the twelve columns, the system, nodes (0) or reaches (1), Import, Finish.
    void import_run(const std::string& path, const std::string& setup, const std::vector<QString>& destinations,
                    const std::string& system, int objects, int& logged) {
        MDIForm1& w = main_window();
        modal([&] { menu(*w.File_Pulldown, *w.Util_menu, *w.importss); },
              {[&](QWidget& d) {
                  auto& wizard = static_cast<IPORTGPK&>(d);
                  fill(*wizard.Text1, QString::fromStdString(path), "the import file's name");
                  click(*wizard.Command1, "Load");
                  click(*wizard.Command3, "Next >");
                  click(*wizard.Option2[3], "the delimiter Comma");
                  click(*wizard.Command3, "Next >");
                  click(*wizard.Command7, "Select ALL rows");
                  click(*wizard.Command3, "Next >");
                  modal([&] { click(*wizard.Command11, "the set-up's Add"); },
                        {[&](QWidget& ask) {
                            if (auto* name = ask.findChild<QLineEdit*>()) fill(*name, QString::fromStdString(setup), "the set-up's name");
                            click_button(ask, "OK");
                        }},
                        "the set-up's name");
                  for (std::size_t k = 0; k < destinations.size(); ++k)
                      choose(*wizard.Combo1[static_cast<int>(k) + 1], destinations[k],
                             "the destination of column " + std::to_string(k + 1));
                  look(setup + "_columns");
                  click(*wizard.Command3, "Next >");
                  choose(*wizard.Combo3, QString::fromStdString(system), "the destination system");
                  // The wizard proposes what the columns hold more of, counting unused ones against
                  // the nodes: the user picks what is imported.
                  click(*wizard.Option4[objects], objects == 0 ? "Nodes: Inlets & Manholes" : "Reaches");
                  click(*wizard.Command8, "Import");
                  wait_for([&] { return wizard.List3->count() > 0; }, "the import's results");
                  logged = wizard.List3->count();
                  look(setup + "_imported");
                  click(*wizard.Command6[1], "Finish");
              }},
              "the import wizard");
    }

    std::vector<std::string> names(const std::string& table) {
        auto db = jet::Database::open(project_, true);
        std::vector<std::string> out;
        for (const jet::Value& v : db->field_values(jet::Source::table(table).where("SYSTEM", "IMP"), "NAME"))
            out.push_back(v.to_string());
        return out;
    }

    // The steps up to a drawn system IMP: the sample opened, the system and its outfall, both imports.
    void imported_system() {
        project_ = sample_copy("import.mdb");
        start(project_);
        int logged = 0;
    step("a new system IMP and its outfall on the diagram");
        add_system("IMP");
        if (wait_window("Diagi") == nullptr) return;
        palette("Outfall");
        const QRect area = diagram_viewport().rect();
        modal([&] { click(diagram_viewport(), "the diagram", QPoint(area.width() * 5 / 6, area.height() / 2)); },
              {[&](QWidget& add) { click_button(add, "Add"); }}, "the outfall added on the diagram");
            {
            auto db = jet::Database::open(project_, true);
            auto v = db->field_values(jet::Source::table("T16").where("SYSTEM", "IMP"), "OUT_NODE");
            if (!v.empty()) outfall_ = v.front().to_string();
        }
        if (outfall_.empty()) {
            ADD_FAILURE() << where() << ": the system has no outfall";
            return;
        }
        const std::string network = write_network(outfall_);

        step("File > Utilities > Import Storm Sewer: the structures");
        import_run(network, "Nodes",
                   {"Node: Name", "Node: Structure", "Node: Station", "Node: Inlet Elevation", "Node: Area 1",
                    "Node: Area 1 C value", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>"},
                   "IMP", 0, logged);
        EXPECT_EQ(names("NODE").size(), 5u) << where() << ": nodes stored";

        step("File > Utilities > Import Storm Sewer: the pipes");
        import_run(network, "Pipes",
                   {"Reach: Name", "<none>", "<none>", "<none>", "<none>", "<none>", "Reach: From Node", "Reach: To Node",
                    "Reach: From Invert Elev.", "Reach: To Invert Elev.", "Reach: Pipe", "Reach: Length (quantity)"},
                   "IMP", 1, logged);
        EXPECT_EQ(names("REACH").size(), 5u) << where() << ": reaches stored";

    }

    // The storm tabulation of IMP from the tool bar; the number of result rows stored.
    void storm_tabulation(const std::string& picture) {
        MDIForm1& w = main_window();
        click(*w.Command3[1], "the tool button Compute Hydraulics (Storm Sewer Tabulation)");
        QWidget* hydraulics = wait_window("CALCHYD2");
        if (hydraulics == nullptr) return;
        click_button(*hydraulics, "Compute");
        wait_for([&] { return results().size() == std::size(NETWORK); }, "a result row of each reach of IMP", 60000);
        look(picture);
        click_button(*hydraulics, "Close");
    }

    // The storm tabulation's rows of IMP: from, to, flow, grade lines, velocity.
    struct Result {
        std::string from, to;
        double q, hgl_up, hgl_dn, velocity;
    };
    std::vector<Result> results() {
        auto db = jet::Database::open(project_, true);
        const auto source = jet::Source::table("T60").where("SYSTEM", "IMP");
        const auto from = db->field_values(source, "FROM");
        const auto to = db->field_values(source, "TO");
        const auto q = db->field_values(source, "Q");
        const auto up = db->field_values(source, "HGL_UP");
        const auto dn = db->field_values(source, "HGL_DN");
        const auto v = db->field_values(source, "VELOCITY");
        std::vector<Result> out;
        for (std::size_t i = 0; i < from.size(); ++i)
            out.push_back({from[i].to_string(), to[i].to_string(), q[i].to_double(), up[i].to_double(), dn[i].to_double(),
                           v[i].to_double()});
        return out;
    }

    std::string project_;
    std::string outfall_;
};

}  // namespace pz::journey
