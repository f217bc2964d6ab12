// Journey 3: a new project from the seed, a new system, drawn on the diagram: the first node (tools
// palette, then a click on the diagram, stored and drawn where it was dropped), four more, the
// reaches between them, the outfall and its reach; a node's and a reach's fields filled in the
// editor; a node moved, the editor showing that node alone and the outline marking it; the system
// computed.
#include "journeys/journey.h"

#include "diagram/windows/Diagi.h"
#include "editor/windows/EDIT_NR.h"
#include "platform/forms/text_box.h"
#include "platform/jet/database.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/net_diagram.h"
#include "shell/windows/MDIForm1.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QListWidget>
#include <QScreen>

#include <filesystem>
#include <iostream>

namespace pz::journey {
namespace {

class Journey3 : public Journey {
protected:
    Journey3() : Journey(3) {}

    // A node dropped with the palette class at a viewport point; the "Add New Node" dialog named
    // it as proposed and took the structure it offers.
    std::string drop_node(const QString& class_caption, QPoint at) {
        palette(class_caption);
        std::string name;
        modal([&] { click(diagram_viewport(), "the diagram", at); },
              {[&](QWidget& add) {
                  if (auto* field = add.findChild<forms::TextBox*>("Text1")) name = field->text();
                  look("node_dialog");
                  click_button(add, "Add");
              }},
              "the node added on the diagram");
        return name;
    }

    // A reach drawn with a pipe class from one node's shape to another's.
    void draw_reach(const std::string& from, const std::string& to) {
        palette("18 Inch Pipe");
        drag(diagram_viewport(), shape_point(from), shape_point(to), "the reach from " + from + " to " + to);
    }

    jet::Value stored(const std::string& table, const std::string& key, const std::string& name,
                      const std::string& field) {
        auto db = jet::Database::open(project_, true);
        auto values = db->field_values(jet::Source::table(table).where("SYSTEM", "NEW1").where(key, name), field);
        return values.empty() ? jet::Value() : values.front();
    }

    // The pixels in the selection colour on the frame around a shape, as the screen shows it.
    int outline_pixels(const std::string& name) {
        const palette::Entity* e = diagram().FindEntityByName(name);
        if (e == nullptr) return 0;
        const QRectF frame = diagram().scene().entity_item(e->ObjectID)->shape_rect().adjusted(-1.5, -1.5, 1.5, 1.5);
        const QRect band = diagram().view().mapFromScene(frame).boundingRect();
        const QRect inside = band.adjusted(2, 2, -2, -2);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint origin = diagram_viewport().mapToGlobal(QPoint(0, 0));
        int n = 0;
        for (int y = band.top() - 1; y <= band.bottom() + 1; ++y)
            for (int x = band.left() - 1; x <= band.right() + 1; ++x)
                if (!inside.contains(x, y) && screen.pixelColor(origin + QPoint(x, y)) == QColor(0, 0, 255)) ++n;
        return n;
    }

    std::string project_;
};

TEST_F(Journey3, NewProjectNewSystemDrawnFilledMovedComputed) {
    project_ = file("drawn.mdb");
    MDIForm1& w = start("");

    step("File > New Project from the seed");
    modal([&] { menu(*w.File_Pulldown, *w.New_Project_Pulldown); },
          {[&](QWidget& create) {
              auto boxes = create.findChildren<forms::TextBox*>();
              ASSERT_GE(boxes.size(), 2) << where();
              fill(*boxes[0], QString::fromStdString(project_), "the new database name");
              fill(*boxes[1], QString::fromStdString(seed_file()), "the seed file name");
              look("1_new_project");
              modal([&] { click_button(create, "Create"); },
                    {answer("", "Yes"), answer("Database creation complete.")}, "the new project's creation");
              // A new project made, the window closes by itself.
          }},
          "the new project window");
    ASSERT_TRUE(std::filesystem::exists(project_)) << where() << ": no new project file";

    step("File > Open Project, the new project");
    modal([&] { menu(*w.File_Pulldown, *w.FILE_OPEN); }, {choose_file(project_)}, "the open project dialog");
    wait_for([&] { return w.project_open(); }, "the new project to open");
    look("2_opened");

    step("Edit > Storm Sewer System Add/Delete/Rename: the system NEW1");
    add_system("NEW1");
    ASSERT_NE(wait_window("Diagi"), nullptr) << where();
    click_main_window();

    step("the first node: the palette's Curb Inlet, then a click on the diagram");
    // Where the user clicks: points spread over the view. An empty drawing opens at 100 % with its
    // corner (0, 0) at the view's top-left, so a pixel of the view is that point of the drawing, and
    // a node dropped there is centred on it: its 24-unit square starts 12 units up and left.
    auto drop_point = [&](int i) {
        const QRect seen = diagram_viewport().rect();
        return QPoint(seen.width() * (1 + i) / 8, seen.height() * (i % 2 == 0 ? 3 : 5) / 10);
    };
    ASSERT_EQ(diagram().ZoomValue(), 100) << where();
    std::vector<std::string> nodes;
    nodes.push_back(drop_node("Curb Inlet", drop_point(0)));
    EXPECT_FALSE(nodes.back().empty()) << where();
    EXPECT_EQ(stored("NODE", "NAME", nodes[0], "XD").to_double(-1), drop_point(0).x() - 12) << where();
    EXPECT_EQ(stored("NODE", "NAME", nodes[0], "YD").to_double(-1), drop_point(0).y() - 12) << where();
    EXPECT_EQ(diagram().entity_at(diagram().view().mapToScene(drop_point(0))), diagram().FindEntityByName(nodes[0]))
        << where() << ": the node is not drawn where it was dropped";
    look("4_first_node");

    step("four more nodes");
    for (int i = 1; i <= 4; ++i) nodes.push_back(drop_node(i == 4 ? "Manhole" : "Curb Inlet", drop_point(i)));
    for (const std::string& n : nodes) {
        EXPECT_FALSE(stored("NODE", "NAME", n, "NAME").is_null()) << where() << ": " << n;
        std::cout << n << " at " << stored("NODE", "NAME", n, "XD").to_string() << "," << stored("NODE", "NAME", n, "YD").to_string() << "\n";
    }
    look("5_five_nodes");

    step("the reaches between them");
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) draw_reach(nodes[i], nodes[i + 1]);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
        EXPECT_EQ(stored("REACH", "NODE1", nodes[i], "NODE2").to_string(), nodes[i + 1]) << where();
    look("6_reaches");

    step("the outfall and its reach");
    palette("Outfall");
    modal([&] { click(diagram_viewport(), "the diagram", drop_point(5)); },
          {[&](QWidget& add) { click_button(add, "Add"); }}, "the outfall added on the diagram");
    const std::string outfall = [&] {
        auto db = jet::Database::open(project_, true);
        auto v = db->field_values(jet::Source::table("T16").where("SYSTEM", "NEW1"), "OUT_NODE");
        return v.empty() ? std::string() : v.front().to_string();
    }();
    ASSERT_FALSE(outfall.empty()) << where() << ": the system has no outfall";
    draw_reach(nodes.back(), outfall);
    EXPECT_EQ(stored("REACH", "NODE1", nodes.back(), "NODE2").to_string(), outfall) << where();
    look("7_outfall");

    step("the editor: the first node's inlet elevation and area, its reach's length");
    EDIT_NR& editor = EDIT_NR::instance();
    click(diagram_viewport(), "the node " + nodes[0], shape_point(nodes[0]));
    ASSERT_TRUE(wait_for([&] { return EDIT_NR::visible_now() && editor.Text1[0]->text() == nodes[0]; },
                         "the editor to show " + nodes[0], 5000));
    fill(*editor.Text1[3], "105.5", "the node's inlet elevation");
    fill(*editor.Text1[6], "0.75", "the node's area 1");
    fill(*editor.Text1[14], "250", "the reach's length");
    look("8_editor_filled");
    // Another object clicked: the edits are written.
    click(diagram_viewport(), "the node " + nodes[1], shape_point(nodes[1]));
    wait_for([&] { return editor.Text1[0]->text() == nodes[1]; }, "the editor to show " + nodes[1], 5000);
    EXPECT_DOUBLE_EQ(stored("NODE", "NAME", nodes[0], "INLET_ELEV").to_double(-1), 105.5) << where();
    EXPECT_NEAR(stored("NODE", "NAME", nodes[0], "P_C1DA").to_double(-1), 0.75, 1e-6) << where();
    EXPECT_DOUBLE_EQ(stored("REACH", "NODE1", nodes[0], "LENGTH").to_double(-1), 250.0) << where();

    step("the editor: the other nodes' inlet elevations and their reaches' lengths");
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        click(diagram_viewport(), "the node " + nodes[i], shape_point(nodes[i]));
        wait_for([&] { return editor.Text1[0]->text() == nodes[i]; }, "the editor to show " + nodes[i], 5000);
        fill(*editor.Text1[3], QString::number(105.0 - static_cast<double>(i)), "the node's inlet elevation");
        fill(*editor.Text1[14], "200", "the reach's length");
    }
    click(diagram_viewport(), "the node " + nodes[0], shape_point(nodes[0]));
    wait_for([&] { return editor.Text1[0]->text() == nodes[0]; }, "the editor to show " + nodes[0], 5000);
    EXPECT_DOUBLE_EQ(stored("REACH", "NODE1", nodes.back(), "LENGTH").to_double(-1), 200.0) << where();

    step("a node moved: the editor shows that node alone");
    const std::string moved = nodes[2];
    const QPoint from = shape_point(moved);
    drag(diagram_viewport(), from, from + QPoint(0, 80), "the node " + moved);
    wait_for([&] { return editor.Text1[0]->text() == moved; }, "the editor to show " + moved, 5000);
    // The moved node is the one selected, as the editor shows it: the outline is drawn around it,
    // and no longer around the node clicked before.
    EXPECT_EQ(diagram().model().selection, std::vector<std::int32_t>{diagram().FindEntityByName(moved)->ObjectID})
        << where();
    wait_for([&] { return outline_pixels(moved) > 0; }, "the selection outline around " + moved, 5000);
    EXPECT_EQ(outline_pixels(nodes[0]), 0) << where() << ": the selection outline stays around " << nodes[0];
    const std::string x = stored("NODE", "NAME", moved, "XD").to_string();
    const std::string y = stored("NODE", "NAME", moved, "YD").to_string();
    EXPECT_EQ(editor.Label11[0]->text().toStdString(), x) << where() << ": the editor's x";
    EXPECT_EQ(editor.Label12[0]->text().toStdString(), y) << where() << ": the editor's y";
    EXPECT_EQ(editor.Text1[14]->text(), stored("REACH", "NODE1", moved, "LENGTH").to_string())
        << where() << ": the editor's reach length";
    look("9_node_moved");

    step("the storm event of NEW1 in the editor: IDF zone 1, 10 years, C 0.9");
    set_storm_event("10", "0.9", nodes[0], nodes[1]);

    step("Edit > IDF Coefficients: zone 1, 10 years (the seed holds zeros)");
    modal([&] { menu(*w.Edit_pulldown, *w.IDF_COEFF); },
          {[&](QWidget& idf) {
              auto* grid = idf.findChild<QTableView*>();
              ASSERT_NE(grid, nullptr) << where();
              QAbstractItemModel* model = grid->model();
              auto column = [&](const QString& heading) {
                  for (int c = 0; c < model->columnCount(); ++c)
                      if (model->headerData(c, Qt::Horizontal).toString().trimmed().compare(heading, Qt::CaseInsensitive) == 0)
                          return c;
                  std::string headings;
                  for (int c = 0; c < model->columnCount(); ++c)
                      headings += "[" + model->headerData(c, Qt::Horizontal).toString().toStdString() + "]";
                  ADD_FAILURE() << where() << ": the IDF grid has no column " << heading.toStdString() << ", only " << headings;
                  return 0;
              };
              int row = -1;
              for (int r = 0; r < model->rowCount() && row < 0; ++r)
                  if (model->index(r, column("Location")).data().toString().trimmed() == "1" &&
                      model->index(r, column("Frequency")).data().toString().trimmed() == "10")
                      row = r;
              ASSERT_GE(row, 0) << where() << ": no row of zone 1, 10 years";
              // Coefficients of an IDF curve i = exp(A + B ln t + C ln^2 t + D ln^3 t), as the sample's.
              const std::pair<const char*, const char*> values[] = {{"A", "12.6688"}, {"B", "-1.6754"}, {"C", "-0.5455"}, {"D", "0.0849"}};
              // A click on the cell of A, then each value typed and Tab to the next cell.
              const QModelIndex first = model->index(row, column("A"));
              grid->scrollTo(first);
              click(*grid->viewport(), "the cell A", cell_point(*grid, row, first.column()));
              for (const auto& [heading, value] : values) {
                  EXPECT_EQ(grid->currentIndex().column(), column(heading)) << where() << ": the current cell is not " << heading;
                  type(value);
                  key(Qt::Key_Tab);
              }
              // Leaving the row writes it.
              click(*grid->viewport(), "the next row", cell_point(*grid, row + 1, column("Location")));
              look("11_idf");
              click_button(idf, "Close");
          }},
          "the IDF coefficient window");
    {
        auto db = jet::Database::open(project_, true);
        auto a = db->field_values(jet::Source::table("T2").where("Zone", "1").where("Freq", "10"), "A");
        ASSERT_FALSE(a.empty()) << where();
        EXPECT_NEAR(a.front().to_double(), 12.6688, 1e-4) << where() << ": the stored coefficient A";
    }

    step("the system computed: pipe sizes, flow lines, storm tabulation");
    for (auto [tool, window] : {std::pair<QWidget*, const char*>{w.Command3[0], "PIPESIZ2"},
                                {w.Command4, "CALCFL"}, {w.Command3[1], "CALCHYD2"}}) {
        click(*tool, std::string("the tool button for ") + window);
        QWidget* run = wait_window(window);
        ASSERT_NE(run, nullptr) << where();
        if (std::string(window) != "CALCHYD2") {
            click_button(*run, "Compute");
        } else {
            // The grade line of this small system does not settle within the pass limit: the
            // notice says so and is closed.
            modal([&] { click_button(*run, "Compute"); },
                  {[&](QWidget& notice) {
                      EXPECT_EQ(notice.objectName().toStdString(), "FIFTY_IT") << where();
                      click_button(notice, "Close");
                  }},
                  "the storm tabulation");
            auto db_rows = [&] {
                auto db = jet::Database::open(project_, true);
                return db->count(jet::Source::table("T60").where("SYSTEM", "NEW1"));
            };
            wait_for([&] { return db_rows() == 5; }, "a result row of each reach of NEW1", 60000);
        }
        look(std::string("10_") + window);
        click_button(*run, "Close");
    }
}

}  // namespace
}  // namespace pz::journey
