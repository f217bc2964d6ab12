// DRAW_DIAGRAM on copies of the sample project: the entities, classes, ids, labels and fit of a
// drawing, and every bad input answered with a message and the project left as it was.
#include "diagram/windows/draw_diagram.h"
#include "diagram/windows/XYRENUM.h"
#include "diagram_fixture.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/overview_view.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/vb/format.h"
#include "support/recording_reporter.h"
#include "support/sample_run.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <map>

namespace pz_test {
namespace {

using netdiagram::NetDiagram;

class DrawDiagramTest : public DiagramTest {
protected:
    pz::MDIForm1& open_sample(const std::function<void(jet::Database&)>& change = {}, const std::string& system = "MAIN") {
        pz::MDIForm1& main = main_with_sample(change);
        main.Combo1->set_list_index(main.Combo1->findText(QString::fromStdString(system)));
        EXPECT_EQ(main.current_system(), system);
        pz::DIAGRAM_OBJECT_ID = 0;
        control().resize(600, 400);   // 9000 x 6000 twips
        return main;
    }
    NetDiagram& control() { return *pz::Diagi::instance().ndNetDiagram41; }
    const palette::Entity* entity(const std::string& name) { return control().FindEntityByName(name); }
    std::string project_bytes() { return pz::test::read_file_bytes(pz::CURRENT_DATABASE); }

    // The storm tabulation of the current system, so that the labels have results to show.
    void run_storm_tabulation(pz::MDIForm1& main) {
        pz::reset_intensity_state();
        pz::NodalArray nodal;
        pz::test::RecordingReporter reporter;
        pz::StormTabulationServices storm;
        ASSERT_EQ(pz::test::run_sample_storm_tabulation(main.cursors(), nodal, reporter, storm, main.current_system()),
                  pz::RunResult::completed);
        main.cursors().select_system(main.current_system());
    }
};

TEST_F(DrawDiagramTest, TheSampleIsDrawnWithItsClassesIdsAndReaches) {
    pz::MDIForm1& main = open_sample();
    main.Command1_Click(1);
    EXPECT_TRUE(boxes().empty());
    const auto& m = control().model();
    ASSERT_EQ(m.entities.size(), 11u);   // ten nodes and the outfall
    ASSERT_EQ(m.relations.size(), 10u);
    const std::map<std::string, std::string> classes = {
        {"CI-1", "Curb Inlet"}, {"GI-1", "Gutter Inlet"}, {"MH-1", "Manhole"}, {"EW-1", "Endwall - Straight"},
        {"OUT-1", "Outfall"}};
    for (const auto& [name, c] : classes) {
        ASSERT_NE(entity(name), nullptr) << name;
        EXPECT_EQ(entity(name)->ClassName, c) << name;
    }
    // Nodes first in cursor order, then the outfall, then the reaches.
    EXPECT_EQ(m.entities[0]->UserID, 1);
    EXPECT_EQ(m.entities[0]->UserName, "CI-1");
    EXPECT_EQ(m.entities[9]->UserID, 10);
    EXPECT_EQ(entity("OUT-1")->UserID, 11);
    EXPECT_EQ(m.relations.front()->UserID, 12);
    EXPECT_EQ(m.relations.back()->UserID, 21);
    EXPECT_EQ(m.relations.back()->UserName, "EW-1");
    EXPECT_EQ(m.relations.back()->ClassName, "18 Inch Pipe");
    EXPECT_EQ(m.relations.back()->DestinationEntity, entity("OUT-1"));
    EXPECT_EQ(entity("CI-2")->Left, 350);
    EXPECT_EQ(entity("CI-2")->Top, 100);
    EXPECT_EQ(entity("CI-2")->Right, 374);
    EXPECT_TRUE(entity("CI-2")->ObjectFlags & palette::kEntityCannotResize);
    EXPECT_EQ(entity("CI-2")->Text, "CI-2") << "set 1 has every switch off";
    EXPECT_FALSE(pz::DIAGRAM_DRAWING);
    // Fit: largest easting 1900, northing 500; f = 6.9, rx = 9000 / 1900, ry = 6000 / 500:
    // z = 6.9 x 4.7368 = 32.68, zoom 30.68 -> 31.
    EXPECT_EQ(control().ZoomValue(), 31);
    EXPECT_EQ(pz::MAX_X, 1900.0f);
    EXPECT_EQ(pz::MAX_Y, 500.0f);
    // A second drawing goes on counting.
    main.Command1_Click(0);
    EXPECT_EQ(control().model().entities[0]->UserID, 22);
    EXPECT_EQ(control().model().entities.size(), 11u);

    const std::string screens = std::string(std::getenv("PZ_BUILD_DIR")) + "/screens";
    std::filesystem::create_directories(screens);
    pz::Diagi& w = pz::Diagi::instance();
    pz::Diagi::show_window();
    QApplication::processEvents();
    main.Command1_Click(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(screens + "/diagram_fitted.png")));
    control().set_ZoomValue(60);
    control().view().centerOn(control().scene().content_rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(screens + "/diagram.png")));
    EXPECT_TRUE(control().save_image(screens + "/diagram_whole.png", 1600));
}

TEST_F(DrawDiagramTest, FitOfTheExample) {
    open_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-5"), {{"XD", 4000}, {"YD", 3000}});
    });
    pz::DRAW_DIAGRAM(true);
    // f = 4000 x 0.001 + 5 = 9; rx = 9000 / 4000 = 2.25, ry = 6000 / 3000 = 2: z = 18, zoom 16.
    EXPECT_EQ(control().ZoomValue(), 16);
    control().set_ZoomValue(100);
    pz::DRAW_DIAGRAM(false);
    EXPECT_EQ(control().ZoomValue(), 100) << "no fit without asking";
}

// An empty system opens with the drawing's corner (0, 0) at the view's top-left, after a fitted
// system too, and keeps it there when the window grows; a system with nodes is fitted around them.
TEST_F(DrawDiagramTest, AnEmptySystemOpensFromTheOriginAndASystemWithNodesIsFitted) {
    pz::MDIForm1& main = open_sample([](jet::Database& db) { pz::test::add_system(db, "NEW"); });
    netdiagram::DiagramView& view = control().view();
    const auto choose = [&](const char* system) { main.Combo1->set_list_index(main.Combo1->findText(system)); };
    const auto corner = [&] {
        const QPointF p = view.mapToScene(QPoint(0, 0));
        return std::pair{p.x(), p.y()};
    };
    const auto expect_fitted = [&] {
        const QPointF centre = view.mapToScene(QRectF(view.viewport()->rect()).center().toPoint());
        const QPointF content = control().scene().content_rect().center();
        const double pixels = 2 * 100.0 / control().ZoomValue();
        EXPECT_NEAR(centre.x(), content.x(), pixels);
        EXPECT_NEAR(centre.y(), content.y(), pixels);
    };
    main.show();
    pz::Diagi::show_window();
    QApplication::processEvents();
    control().resize(600, 400);
    main.Command1_Click(1);
    expect_fitted();
    choose("NEW");
    ASSERT_EQ(control().model().entities.size(), 0u);
    EXPECT_EQ(control().ZoomValue(), 31) << "the zoom stays as it was";
    EXPECT_EQ(corner(), std::pair(0.0, 0.0));
    control().resize(900, 600);
    EXPECT_EQ(corner(), std::pair(0.0, 0.0)) << "a larger window shows more of the area";
    choose("MAIN");
    // 900 x 600 pixels are 13500 x 9000 twips: z = 6.9 x 13500 / 1900 = 49.03, zoom 47.
    EXPECT_EQ(control().ZoomValue(), 47);
    expect_fitted();
}

TEST_F(DrawDiagramTest, LabelsShowTheActiveSetAndTheLastResults) {
    pz::MDIForm1& main = open_sample([](jet::Database& db) {
        db.update_where("T27", jet::eq("RECNUM", 102), {{"LVSINT4", -1}, {"LVSINT19", -1}, {"LVSSGL2", -1}, {"LVSINT21", -1}});
    });
    run_storm_tabulation(main);
    main.Combo2->set_list_index(1);
    pz::DRAW_DIAGRAM(false);
    jet::Recordset node(main.cursors().db, jet::Source::table("NODE").where("NAME", "MH-1"));
    jet::Recordset t60(main.cursors().db, jet::Source::table("T60").where(jet::eq("SYSTEM", "MAIN") && jet::eq("FROM", "MH-1")));
    ASSERT_FALSE(t60.eof());
    EXPECT_EQ(entity("MH-1")->Text, "MH-1\rInEl: " + vb::Format(node.field("INLET_ELEV").as_single(), "0.00") +
                                        "\rHGL: " + vb::Format(t60.field("HGL_AT_NODE").as_single(), "0.00"));
    const palette::Relation* r = entity("MH-1")->Outgoing.front();
    EXPECT_EQ(r->Text, "MH-1\rQ:" + vb::Format(t60.field("Q").as_single(), "0.00") + "cfs");
    EXPECT_GT(t60.field("Q").as_double(), 0);
}

TEST_F(DrawDiagramTest, NamesWithAnApostropheAndTheOutfallMends) {
    open_sample([](jet::Database& db) {
        db.insert("NODE", {{"SYSTEM", "MAIN"}, {"NAME", "O'NEIL"}, {"XD", 200}, {"YD", 600}, {"STRUCT_NAME", "MH'X"}});
        db.insert("REACH", {{"SYSTEM", "MAIN"}, {"NAME", "O'NEIL"}, {"NODE1", "O'NEIL"}, {"NODE2", "CI-5"}});
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"STRUCT_NAME", jet::Value()}});
    });
    pz::DRAW_DIAGRAM(false);
    EXPECT_TRUE(boxes().empty());
    ASSERT_NE(entity("O'NEIL"), nullptr);
    EXPECT_EQ(entity("O'NEIL")->ClassName, "Curb Inlet") << "a structure not in T6";
    EXPECT_EQ(entity("O'NEIL")->Outgoing.size(), 1u);
    ASSERT_NE(entity("OUT-1"), nullptr) << "a Null outfall structure draws an outfall";
    EXPECT_EQ(entity("OUT-1")->ClassName, "Outfall");
    EXPECT_EQ(control().model().relations.size(), 11u);
}

// Rows another writer (the import) adds to the current system are drawn by the next Refresh and
// Fit, without choosing the system again.
TEST_F(DrawDiagramTest, RowsAddedBesideTheCursorsAreDrawnByRefreshAndFit) {
    pz::MDIForm1& main = open_sample([](jet::Database& db) { pz::test::add_system(db, "NEW"); }, "NEW");
    main.Command1_Click(1);
    ASSERT_EQ(control().model().entities.size(), 0u);
    for (const int fit : {0, 1}) {
        const std::string a = "A" + std::to_string(fit);
        const std::string b = "B" + std::to_string(fit);
        {
            jet::Transaction tx(*main.cursors().db);
            jet::Recordset nodes(main.cursors().db, jet::Source::table("NODE").where("SYSTEM", "NEW"));
            for (const auto& [name, x] : {std::pair{a, 100}, std::pair{b, 300}}) {
                nodes.add_new();
                nodes.set("SYSTEM", "NEW");
                nodes.set("NAME", name);
                nodes.set("XD", x);
                nodes.set("YD", 100 + 200 * fit);
                nodes.update();
            }
            jet::Recordset reaches(main.cursors().db, jet::Source::table("REACH").where("SYSTEM", "NEW"));
            reaches.add_new();
            reaches.set("SYSTEM", "NEW");
            reaches.set("NAME", a);
            reaches.set("NODE1", a);
            reaches.set("NODE2", b);
            reaches.update();
            tx.commit();
        }
        main.Command1_Click(fit);
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(control().model().entities.size(), 2u + 2u * static_cast<unsigned>(fit)) << fit;
        EXPECT_EQ(control().model().relations.size(), 1u + static_cast<unsigned>(fit)) << fit;
        ASSERT_NE(entity(b), nullptr) << fit;
        EXPECT_EQ(entity(b)->Left, 300) << fit;
    }
}

TEST_F(DrawDiagramTest, AnEmptyOutfallNameIsNoOutfall) {
    open_sample([](jet::Database& db) { db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", ""}}); });
    pz::DRAW_DIAGRAM(true);
    EXPECT_EQ(control().model().entities.size(), 10u);
    EXPECT_EQ(control().model().relations.size(), 9u) << "the reach to the outfall has no end";
}

TEST_F(DrawDiagramTest, AMissingOrDamagedPaletteIsReportedAndTheDrawingGoesOn) {
    open_sample();
    for (const char* bytes : {"", "not a palette at all, just text"}) {
        const std::string palette = dir->file("bad.PLT");
        if (*bytes) {
            std::FILE* f = std::fopen(palette.c_str(), "wb");
            std::fputs(bytes, f);
            std::fclose(f);
        } else {
            std::filesystem::remove(palette);
        }
        pz::DIAGRAM_PALETTE_FILE = palette;
        services->message_box.clear();
        const std::string before = project_bytes();
        pz::DRAW_DIAGRAM(false);
        EXPECT_EQ(boxes().size(), 1u) << bytes;
        EXPECT_EQ(control().model().entities.size(), 11u);
        EXPECT_EQ(project_bytes(), before);
    }
}

TEST_F(DrawDiagramTest, ACancelledPaletteDialogChangesNothing) {
    open_sample();
    pz::DRAW_DIAGRAM(false);
    const std::string settings = settings_file();
    const std::string before = project_bytes();
    pz::DIAGRAM_PALETTE_FILE = "";
    services->message_box.clear();
    services->file_dialog.cancel();
    pz::DRAW_DIAGRAM(false);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].request.text, "Diagramming palette file 'PymoZqV3.PLT' not found.");
    EXPECT_EQ(boxes()[0].request.title, "Missing File");
    EXPECT_EQ(boxes()[1].request.title, "ERROR TRAP");
    EXPECT_NE(boxes()[1].request.text.find("32755"), std::string::npos);
    EXPECT_FALSE(pz::DIAGRAM_DRAWING) << "cleared on the error exit";
    EXPECT_EQ(pz::DIAGRAM_PALETTE_FILE, "");
    EXPECT_EQ(settings_file(), settings);
    EXPECT_EQ(project_bytes(), before);
    // Choosing a file stores it (kind 3) and the drawing goes on.
    services->message_box.clear();
    services->file_dialog.choose(palette_file);
    pz::DRAW_DIAGRAM(false);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_NE(settings_file().find("DIAGRAMPALETTE=" + pz::DIAGRAM_PALETTE_FILE), std::string::npos);
    EXPECT_EQ(control().model().entity_classes.size(), 7u);
}

TEST_F(DrawDiagramTest, AnUnreadableOrMetafileBackgroundIsReported) {
    for (const char* name : {"plan.wmf", "plan.png"}) {
        const std::string picture = dir->file(name);
        std::FILE* f = std::fopen(picture.c_str(), "wb");
        std::fputs("no picture here", f);
        std::fclose(f);
        open_sample([&](jet::Database& db) {
            db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"BACKGROUND_PICTURE", picture}});
        });
        pz::DRAW_DIAGRAM(false);
        services->message_box.clear();
        const std::string before = project_bytes();
        control().set_Graphic("");
        pz::DRAW_DIAGRAM(false);
        EXPECT_EQ(boxes().size(), 1u) << name;
        EXPECT_EQ(control().model().entities.size(), 11u);
        EXPECT_EQ(project_bytes(), before);
        pz::Diagi::unload();
        pz::MDIForm1::unload();
        std::filesystem::remove(dir->file("sample.mdb"));
    }
}

TEST_F(DrawDiagramTest, CoordinatesOutOfRangeOfferTheVerificationWindow) {
    open_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"XD", 5200}, {"YD", 100}});
        db.update_where("NODE", jet::eq("NAME", "CI-2"), {{"XD", 7200}, {"YD", 900}});
    });
    EXPECT_EQ(control().model().entities.size(), 0u) << "opening the system drew nothing";
    const std::string before = project_bytes();
    services->message_box.clear();
    const auto& shown = services->dialogs.shown();
    const auto offered = std::count(shown.begin(), shown.end(), "XYRENUM");
    // Cancel.
    pz::DRAW_DIAGRAM(false);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XYRENUM"), offered + 1);
    EXPECT_EQ(shown.back(), "XYRENUM");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text,
              "Northing && Easting coordinates outside diagram limits. Diagram will not be drawn.");
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_EQ(control().model().entities.size(), 0u);
    EXPECT_EQ(project_bytes(), before);
    // Save to Database.
    services->dialogs.on("XYRENUM", [](QDialog& d) {
        auto& w = static_cast<pz::XYRENUM&>(d);
        w.Command2->click();
        return w.result();
    });
    pz::DRAW_DIAGRAM(false);
    EXPECT_TRUE(pz::COORDINATES_VALID);
    EXPECT_EQ(control().model().entities.size(), 11u);
    EXPECT_EQ(entity("CI-1")->Left, 250);
    EXPECT_EQ(entity("CI-1")->Top, 250);
    EXPECT_EQ(entity("CI-2")->Left, 2250);
    EXPECT_EQ(entity("CI-2")->Top, 1050);
    EXPECT_EQ(entity("CI-3")->Left, 100) << "a valid node keeps its position";
}

TEST_F(DrawDiagramTest, PositionsBeyondSixteenBitsAreStoredAndTheNextDrawingOffersTheRepair) {
    // 700 nodes without positions: the defaults pass 32767 from the 654th on.
    open_sample([](jet::Database& db) {
        for (int i = 0; i < 700; ++i) db.insert("NODE", {{"SYSTEM", "MAIN"}, {"NAME", "X" + std::to_string(i)}});
    });
    pz::MDIForm1& main = pz::MDIForm1::instance();
    services->message_box.clear();
    main.cursors().db->update_where("NODE", jet::is_null("STRUCT_NAME"), {{"XD", jet::Value()}, {"YD", jet::Value()}});
    main.cursors().select_system("MAIN");
    pz::DRAW_DIAGRAM(false);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "ERROR TRAP");
    EXPECT_NE(boxes()[0].request.text.find(" 6"), std::string::npos) << boxes()[0].request.text;
    EXPECT_FALSE(pz::DIAGRAM_DRAWING);
    jet::Recordset last(main.cursors().db, jet::Source::table("NODE").where("NAME", "X699"));
    EXPECT_EQ(last.field("XD").as_double(), 700 * 50 + 50 + 50) << "stored as computed (default, then the shift)";
    services->message_box.clear();
    pz::DRAW_DIAGRAM(false);
    const auto& shown = services->dialogs.shown();
    EXPECT_EQ(shown.back(), "XYRENUM");
}

TEST_F(DrawDiagramTest, ANodeWithoutPositionShiftsTheSystem) {
    open_sample([](jet::Database& db) { db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"XD", jet::Value()}}); });
    pz::MDIForm1& main = pz::MDIForm1::instance();
    // Extents 0 .. 1900: everything moves by 50 - 0 on the easting, 50 - 100 on the northing.
    pz::DRAW_DIAGRAM(false);
    jet::Recordset n(main.cursors().db, jet::Source::table("NODE").where("NAME", "CI-1"));
    EXPECT_EQ(n.field("XD").as_double(), 150) << "default 100, shifted by 50";
    EXPECT_EQ(n.field("YD").as_double(), 50);
    EXPECT_EQ(entity("CI-2")->Left, 400);
    EXPECT_EQ(entity("CI-2")->Top, 50);
    for (const auto& b : boxes()) ADD_FAILURE() << b.request.title << ": " << b.request.text;
}

TEST_F(DrawDiagramTest, ListEntitiesNamesTheShapes) {
    open_sample();
    pz::DRAW_DIAGRAM(false);
    pz::Diagi& w = pz::Diagi::instance();
    pz::Diagi::log("before");
    w.Command6->click();
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Total Entities = 11");
    EXPECT_EQ(lines[1], " 1: CI-1");
    EXPECT_EQ(lines[3], " 3: CI-3");
    EXPECT_EQ(lines[11], " 11: OUT-1");
}

// The palette and the overview open inside the main window's visible area, clear of its menus and
// tool bar, and keep the places the user gave them through a redraw and through the diagram window
// made again (as opening a project or the Renumber window does).
TEST_F(DrawDiagramTest, TheFloatingWindowsOpenInTheVisibleAreaAndKeepTheUsersPlaces) {
    forms::forget_places();
    pz::MDIForm1& main = open_sample();
    main.show();
    pz::Diagi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pz::Diagi::show_window();
    main.Command1_Click(1);
    const QRect area = forms::visible_area();
    const QRect menus(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
    auto floating = [this] {
        return std::vector<QWidget*>{&control().tools_palette(), &control().overview()};
    };
    for (QWidget* w : floating()) {
        EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->windowTitle().toStdString();
        EXPECT_FALSE(w->frameGeometry().intersects(menus)) << w->windowTitle().toStdString();
    }
    // At 775, 69 in the area, or as far right as it lies whole (the test screen is 800 wide).
    EXPECT_EQ(control().overview().TopPos(), 69);
    EXPECT_EQ(control().overview().LeftPos(), std::min(775, area.width() - control().overview().frameGeometry().width()));

    const std::vector<QPoint> put = {area.topLeft() + QPoint(300, 200), area.topLeft() + QPoint(40, 60)};
    for (std::size_t i = 0; i < put.size(); ++i) floating()[i]->move(put[i]);
    main.Command1_Click(1);   // redraw and fit
    main.Command1_Click(0);   // redraw
    for (std::size_t i = 0; i < put.size(); ++i) EXPECT_EQ(floating()[i]->pos(), put[i]) << "after the redraw, " << i;
    pz::Diagi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pz::Diagi::show_window();
    main.Command1_Click(1);
    for (std::size_t i = 0; i < put.size(); ++i)
        EXPECT_EQ(floating()[i]->pos(), put[i]) << "with the window made again, " << i;
    forms::forget_places();
}

// The overview and the tools palette come up with the diagram window shown in the main window, and
// are kept above the main window: their window stays bound to the main window's (a window manager
// keeps a floating window above the window it is bound to; bound to the diagram window before it
// was placed in the main window, they were bound to a window that no longer exists). A diagram
// window made without being shown (a redraw makes it) shows neither.
TEST_F(DrawDiagramTest, TheFloatingWindowsComeUpWithTheDiagramAboveTheMainWindow) {
    pz::MDIForm1& main = open_sample();
    main.show();
    pz::Diagi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto floating = [this] {
        return std::vector<QWidget*>{&control().tools_palette(), &control().overview()};
    };
    pz::DRAW_DIAGRAM(false);   // makes the window, hidden
    ASSERT_TRUE(pz::Diagi::loaded());
    for (QWidget* w : floating()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString() << " without the diagram";
    pz::Diagi::show_window();
    ASSERT_NE(main.windowHandle(), nullptr);
    for (QWidget* w : floating()) {
        EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
        ASSERT_NE(w->windowHandle(), nullptr) << w->windowTitle().toStdString();
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle()) << w->windowTitle().toStdString();
    }
}

// The diagram window closed by the user comes back with the redraw buttons (and with it its
// overview and tools palette), in its frame in the main window.
TEST_F(DrawDiagramTest, RedrawBringsBackAClosedDiagramWindow) {
    pz::MDIForm1& main = open_sample();
    main.show();
    for (int fit : {0, 1}) {
        pz::Diagi::show_window();
        ASSERT_TRUE(pz::Diagi::loaded());
        forms::mdi_frame(pz::Diagi::instance())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(pz::Diagi::loaded()) << fit;
        main.Command1_Click(fit);
        ASSERT_TRUE(pz::Diagi::loaded()) << fit;
        pz::Diagi& diagram = pz::Diagi::instance();
        EXPECT_TRUE(diagram.isVisible()) << fit;
        ASSERT_NE(forms::mdi_frame(diagram), nullptr) << fit;
        EXPECT_TRUE(forms::mdi_frame(diagram)->isVisible()) << fit;
        EXPECT_TRUE(control().tools_palette().isVisible()) << fit;
        EXPECT_TRUE(control().overview().isVisible()) << fit;
        EXPECT_EQ(control().EntityList.Count(), 11) << fit;   // drawn: ten nodes and the outfall
    }
}

}  // namespace
}  // namespace pz_test
