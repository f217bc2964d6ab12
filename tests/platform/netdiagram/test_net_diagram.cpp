// The diagramming control: its members and the gestures, driven through the view's viewport at the
// positions the diagram coordinates map to, with every event recorded with its arguments.
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/overview_view.h"
#include "platform/netdiagram/relation_item.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "palette/engine/default_palette.h"
#include "platform/forms/scripted.h"
#include "platform/forms/test_application.h"
#include "support/test_project.h"
#include "support/view_gestures.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace netdiagram {
namespace {

class NetDiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<forms::ScriptedServices>();
        control = std::make_unique<NetDiagram>();
        control->resize(600, 400);
        control->show();
        control->set_ZoomValue(100);
        control->view().centerOn(QPointF(300, 200));
        auto& e = control->events;
        e.EntityAddRequest = [this](EntityAddRequestArgs& a) {
            log.push_back("EntityAddRequest " + std::to_string(a.ID) + " '" + a.Name + "' " + a.ClassName + " " +
                          std::to_string(a.Left) + "," + std::to_string(a.Top) + "," + std::to_string(a.Right) + "," +
                          std::to_string(a.Bottom) + " " + std::to_string(a.Status));
            if (refuse) a.Status = idoCancelAction;
            if (!rename_to.empty()) a.Name = rename_to;
        };
        e.EntityAdded = [this](palette::Entity& en) { log.push_back("EntityAdded " + en.UserName); };
        e.EntityMoved = [this](palette::Entity& en) {
            log.push_back("EntityMoved " + en.UserName + " " + std::to_string(en.Left) + "," + std::to_string(en.Top));
        };
        e.EntityDeleted = [this](const EntityDeletedArgs& a) {
            log.push_back("EntityDeleted " + std::to_string(a.ID) + " " + a.Name);
        };
        e.RelationAddRequest = [this](RelationAddRequestArgs& a) {
            log.push_back("RelationAddRequest '" + a.Name + "' " + a.ClassName + " " + a.SourceEntity->UserName + "->" +
                          a.DestinationEntity->UserName + " " + std::to_string(a.Status));
            if (refuse) a.Status = idoCancelAction;
        };
        e.BeforeStretchRelation = [this](BeforeStretchRelationArgs& a) {
            log.push_back("BeforeStretchRelation " + a.StretchedRelation->UserName + " " + std::to_string(a.ReferencePoint) +
                          " " + a.NewTargetEntity->UserName + " " + std::to_string(a.Status));
            if (refuse) a.Status = idoCancelAction;
        };
        e.AfterStretchRelation = [this](const AfterStretchRelationArgs& a) {
            log.push_back("AfterStretchRelation " + a.StretchedRelation->UserName + " " + a.NewEntity->UserName);
        };
        e.ClickEntityEx = [this](const ClickEntityArgs& a) {
            log.push_back("ClickEntityEx " + a.ClickedEntity->UserName + " " + std::to_string(a.MouseStatus));
        };
        e.ClickRelationEx = [this](const ClickRelationArgs& a) {
            log.push_back("ClickRelationEx " + a.ClickedRelation->UserName + " " + std::to_string(a.MouseStatus));
        };
        e.DragAddRelation = [this](DragAddRelationArgs& a) {
            log.push_back(std::string("DragAddRelation ") + (a.OverEntity ? a.OverEntity->UserName : "-"));
        };
        e.DragAddRelationEnded = [this](DragAddRelationEndedArgs&) { log.push_back("DragAddRelationEnded"); };
        e.NetDiagramMouseMove = [this](const MouseMoveArgs& a) { last_move = {a.X, a.Y}; };
    }

    void TearDown() override {
        control.reset();
        services.reset();
    }

    // Two nodes A (100,100) and B (300,100), 24 square, and the reach A -> B.
    void two_nodes() {
        control->AddEntityFromClassEx(1, "A", "Curb Inlet", "A\rInEl: 1.00", 100, 100, 24, 24);
        control->AddEntityFromClassEx(2, "B", "Manhole", "B", 300, 100, 24, 24);
        control->AddRelationFromClass(3, "A", "18 Inch Pipe", "", 0, "A", 0, "B");
        log.clear();
    }

    QPoint at(double x, double y) const { return gestures().at(x, y); }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        gestures().mouse(type, p, button);
    }
    void drag(QPoint from, QPoint to) { gestures().drag(from, to); }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) { gestures().click(p, b); }
    void key(int k) { gestures().key(k); }
    pz::test::ViewGestures gestures() const { return pz::test::ViewGestures(control->view()); }

    std::unique_ptr<forms::ScriptedServices> services;
    std::unique_ptr<NetDiagram> control;
    std::vector<std::string> log;
    std::pair<int, int> last_move{0, 0};
    bool refuse = false;
    std::string rename_to;
};

TEST_F(NetDiagramTest, AnEntityIsAddedAfterItsRequest) {
    palette::Entity* e = control->AddEntityFromClassEx(7, "N-1", "Manhole", "N-1\rInEl: 1.00", 50, 60, 24, 24);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"EntityAddRequest 7 'N-1' Manhole 50,60,74,84 2", "EntityAdded N-1"}));
    EXPECT_EQ(e->UserID, 7);
    EXPECT_EQ(e->Text, "N-1\rInEl: 1.00");
    EXPECT_EQ(control->FindEntityByName("n-1 "), e) << "names found ignoring case and trailing blanks";
    EXPECT_EQ(control->scene().entity_item_count(), 1u);
    EXPECT_EQ(control->scene().entity_item(e->ObjectID)->shape_rect(), QRectF(50, 60, 24, 24));
}

TEST_F(NetDiagramTest, ARefusedRequestLeavesTheDiagramUntouched) {
    refuse = true;
    EXPECT_EQ(control->AddEntityFromClassEx(1, "A", "Manhole", "A", 0, 0, 24, 24), nullptr);
    EXPECT_EQ(control->model().entities.size(), 0u);
    EXPECT_EQ(control->scene().entity_item_count(), 0u);
    refuse = false;
    two_nodes();
    refuse = true;
    EXPECT_FALSE(control->AddRelationFromClass(9, "B", "18 Inch Pipe", "", 0, "B", 0, "A"));
    EXPECT_EQ(control->model().relations.size(), 1u);
}

TEST_F(NetDiagramTest, TheHandlersAnswersAreWhatIsAdded) {
    rename_to = "N-9";
    palette::Entity* e = control->AddEntityFromClassEx(0, "", "Manhole", "", 0, 0, 24, 24);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->UserName, "N-9");
    EXPECT_EQ(control->FindEntityByName("N-9"), e);
}

TEST_F(NetDiagramTest, ARelationFindsItsEndsByName) {
    two_nodes();
    EXPECT_FALSE(control->AddRelationFromClass(4, "X", "18 Inch Pipe", "", 0, "X", 0, "B")) << "no entity X";
    EXPECT_TRUE(log.empty()) << "no request without both ends";
    EXPECT_TRUE(control->AddRelationFromClass(4, "B", "18 Inch Pipe", "Q", 0, "b", 0, "a "));
    EXPECT_EQ(log, (std::vector<std::string>{"RelationAddRequest 'B' 18 Inch Pipe B->A 2"}));
    EXPECT_EQ(control->model().relations.back()->SourceEntity->UserName, "B");
}

// The moved shape becomes the selection (B was clicked before), in the model as on the scene.
TEST_F(NetDiagramTest, ADragIsOneMoveOnRelease) {
    two_nodes();
    click(at(312, 112));
    log.clear();
    drag(at(112, 112), at(162, 132));
    EXPECT_EQ(log, (std::vector<std::string>{"EntityMoved A 150,120"}));
    const palette::Entity* a = control->FindEntityByName("A");
    EXPECT_EQ(a->Right, 174);
    EXPECT_EQ(a->Bottom, 144);
    EXPECT_EQ(control->scene().entity_item(a->ObjectID)->shape_rect(), QRectF(150, 120, 24, 24));
    EXPECT_EQ(control->model().selection, std::vector<std::int32_t>{a->ObjectID});
    EXPECT_TRUE(control->scene().is_selected(a->ObjectID));
    EXPECT_FALSE(control->scene().is_selected(control->FindEntityByName("B")->ObjectID));
}

// A handler that draws the diagram again when the move is reported (as the program does after a
// failed write) leaves nothing selected, and the moved shape it deleted is not touched again.
TEST_F(NetDiagramTest, ADiagramDrawnAgainOnAMoveHasNoSelection) {
    two_nodes();
    click(at(312, 112));
    control->events.EntityMoved = [this](palette::Entity&) {
        control->ResetDiagram();
        two_nodes();
    };
    drag(at(112, 112), at(162, 132));
    EXPECT_TRUE(control->model().selection.empty());
    for (const char* name : {"A", "B"}) EXPECT_FALSE(control->scene().is_selected(control->FindEntityByName(name)->ObjectID)) << name;
}

// Zoomed out, where the view draws the diagram itself, a drag still shows the moved outline.
TEST_F(NetDiagramTest, ZoomedOutADragShowsTheOutlineOfTheMovedShape) {
    two_nodes();
    control->set_ZoomValue(20);
    control->view().centerOn(QPointF(200, 150));
    mouse(QEvent::MouseButtonPress, at(112, 112));
    mouse(QEvent::MouseMove, at(162, 162));
    mouse(QEvent::MouseMove, at(212, 212));   // the outline at 200,200 to 224,224
    const QImage shown = control->view().viewport()->grab().toImage();
    const QRect outline = control->view().mapFromScene(QRectF(200, 200, 24, 24)).boundingRect().adjusted(-1, -1, 1, 1);
    int grey = 0;
    for (int y = outline.top(); y <= outline.bottom(); ++y)
        for (int x = outline.left(); x <= outline.right(); ++x) grey += shown.pixelColor(x, y).rgb() == QColor(Qt::darkGray).rgb();
    EXPECT_GT(grey, 4);
    mouse(QEvent::MouseButtonRelease, at(212, 212));
    EXPECT_EQ(log, (std::vector<std::string>{"EntityMoved A 200,200"}));
}

// A redraw in the middle of a gesture deletes the gesture's outline with the rest of the scene;
// the gesture's cancel after it takes nothing off and deletes nothing a second time.
TEST_F(NetDiagramTest, AGestureItemTakenOffAfterARedrawIsNotDeletedTwice) {
    DiagramScene& scene = control->scene();
    auto* outline = new QGraphicsRectItem(0, 0, 24, 24);
    scene.add_gesture_item(outline);
    ASSERT_EQ(scene.items().size(), 1);
    scene.clear_items();
    scene.remove_gesture_item(outline);   // already deleted by the redraw
    EXPECT_TRUE(scene.items().isEmpty());
    auto* next = new QGraphicsRectItem(0, 0, 24, 24);   // the next gesture's outline still goes
    scene.add_gesture_item(next);
    scene.remove_gesture_item(next);
    EXPECT_TRUE(scene.items().isEmpty());
}

// A redraw in the middle of a drag deletes the gesture's outline or rubber line with the rest of
// the scene: the tool drops its gesture then, and the drag's next moves and its release do nothing.
// A click after it is a click again (the connector tool stays chosen, so it is not clicked there).
TEST_F(NetDiagramTest, ADragInterruptedByARedrawEndsQuietly) {
    struct Case {
        const char* gesture;
        std::function<void()> start;
        bool clicks_after = true;
    };
    const std::vector<Case> cases{
        {"moving a shape", [this] { mouse(QEvent::MouseButtonPress, at(112, 112)); }},
        {"drawing a connector",
         [this] {
             control->use_add_relation_tool("18 Inch Pipe");
             mouse(QEvent::MouseButtonPress, at(312, 112));
         },
         false},
        {"dragging a connector's end",
         [this] {
             const QLineF line = control->relation_line(*control->model().relations.front());
             mouse(QEvent::MouseButtonPress, control->view().mapFromScene(line.p2() - QPointF(2, 0)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        control->ResetDiagram();
        two_nodes();
        c.start();
        mouse(QEvent::MouseMove, at(162, 162));
        control->scene().rebuild(control->model());   // the redraw, mid-drag
        log.clear();
        mouse(QEvent::MouseMove, at(212, 212));
        mouse(QEvent::MouseButtonRelease, at(112, 112));
        EXPECT_EQ(log, std::vector<std::string>{});
        EXPECT_EQ(control->scene().items().size(), 3) << "the two shapes and the connector, no gesture item";
        EXPECT_EQ(control->FindEntityByName("A")->Left, 100);
        if (!c.clicks_after) continue;
        click(at(312, 112));
        EXPECT_EQ(log, std::vector<std::string>{"ClickEntityEx B 1"});
    }
}

TEST_F(NetDiagramTest, ClicksCarryTheirMouseStatus) {
    two_nodes();
    click(at(112, 112));
    click(at(312, 112), Qt::RightButton);
    mouse(QEvent::MouseButtonDblClick, at(312, 112));
    click(at(200, 112));   // on the connector
    EXPECT_EQ(log, (std::vector<std::string>{"ClickEntityEx A 1", "ClickEntityEx B 2", "ClickEntityEx B 3",
                                             "ClickRelationEx A 1"}));
}

TEST_F(NetDiagramTest, DeleteRemovesTheEntityWithItsConnectorsButNotAConnectorAlone) {
    two_nodes();
    click(at(200, 112));
    key(Qt::Key_Delete);
    EXPECT_EQ(control->model().relations.size(), 1u) << "a connector is not deleted alone";
    click(at(312, 112));
    log.clear();
    key(Qt::Key_Delete);
    EXPECT_EQ(log, (std::vector<std::string>{"EntityDeleted 2 B"}));
    EXPECT_EQ(control->model().entities.size(), 1u);
    EXPECT_EQ(control->model().relations.size(), 0u);
    EXPECT_EQ(control->scene().relation_item_count(), 0u);
    EXPECT_EQ(control->FindEntityByName("B"), nullptr);
}

TEST_F(NetDiagramTest, DroppingAClassAndDrawingAConnectorRaiseTheRequests) {
    palette::BuildDefaultPalette(const_cast<palette::DiagramModel&>(control->model()));
    control->Palette.set_Visible(true);
    EXPECT_TRUE(control->tools_palette().press("Manhole"));
    click(at(200, 300));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "EntityAddRequest 0 '' Manhole 188,288,212,312 2");
    two_nodes();
    EXPECT_TRUE(control->tools_palette().press("24 Inch Pipe"));
    drag(at(312, 112), at(112, 112));
    EXPECT_EQ(log, (std::vector<std::string>{"DragAddRelation -", "DragAddRelation A", "DragAddRelationEnded",
                                             "RelationAddRequest '' 24 Inch Pipe B->A 2"}));
    EXPECT_EQ(control->model().relations.size(), 2u);
}

TEST_F(NetDiagramTest, DraggingAConnectorsEndAsksBeforeItMoves) {
    two_nodes();
    control->AddEntityFromClassEx(5, "C", "Manhole", "C", 300, 250, 24, 24);
    log.clear();
    const QLineF line = control->relation_line(*control->model().relations.front());
    refuse = true;
    drag(control->view().mapFromScene(line.p2() - QPointF(2, 0)), at(312, 262));
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeStretchRelation A -1 C 2"}));
    EXPECT_EQ(control->model().relations.front()->DestinationEntity->UserName, "B");
    refuse = false;
    log.clear();
    drag(control->view().mapFromScene(line.p2() - QPointF(2, 0)), at(312, 262));
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeStretchRelation A -1 C 2", "AfterStretchRelation A C"}));
    const palette::Relation& r = *control->model().relations.front();
    EXPECT_EQ(r.DestinationEntity->UserName, "C");
    EXPECT_EQ(control->FindEntityByName("B")->Incoming.size(), 0u);
    EXPECT_EQ(control->FindEntityByName("C")->Incoming.size(), 1u);
}

TEST_F(NetDiagramTest, ZoomSteps) {
    control->Zoom(1, 25);
    EXPECT_EQ(control->ZoomValue(), 125);
    control->Zoom(2, 33);
    EXPECT_EQ(control->ZoomValue(), 84);   // 125 x 0.67 = 83.75
    control->set_ZoomValue(16.5);
    EXPECT_EQ(control->ZoomValue(), 16) << "to the nearest, halves to even";
    control->set_ZoomValue(100);
    const QPoint p = at(300, 200);
    QWheelEvent wheel(QPointF(p), control->view().viewport()->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control->view().viewport(), &wheel);
    EXPECT_EQ(control->ZoomValue(), 125);
    const QPointF under = control->view().mapToScene(p);
    EXPECT_NEAR(under.x(), 300, 2) << "the point under the pointer stays";
    EXPECT_NEAR(under.y(), 200, 2);
}

// Counts the pixels of one colour in a small square around a point.
int pixels_near(const QImage& image, QPoint p, QColor colour) {
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.valid(q) && image.pixelColor(q).rgb() == colour.rgb()) ++n;
        }
    return n;
}

TEST_F(NetDiagramTest, ZoomedOutConnectorsAreStillDrawnInTheirColours) {
    two_nodes();
    const QColor pipe = colour_of(control->scene().relation_item(3)->relation().BackColor);
    ASSERT_NE(pipe.rgb(), QColor(Qt::white).rgb());
    const QColor selected(0, 0, 255);
    const QPointF middle(212, 112);  // halfway between the centres of A and B
    for (const double zoom : {100.0, 20.0}) {   // heads and texts drawn; a plain line
        control->set_ZoomValue(zoom);
        control->view().centerOn(middle);
        const QPoint p = control->view().mapFromScene(middle);
        control->scene().set_selection({});
        const QImage plain = control->view().viewport()->grab().toImage();
        EXPECT_GT(pixels_near(plain, p, pipe), 0) << zoom;
        control->scene().set_selection({3});
        const QImage marked = control->view().viewport()->grab().toImage();
        EXPECT_GT(pixels_near(marked, p, selected), 0) << zoom;
        EXPECT_EQ(pixels_near(marked, p, pipe), 0) << zoom;
    }
    // A picture of the scene at the small scale (as printing draws it) has the line too.
    control->scene().set_selection({});
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        control->scene().render(&painter, QRectF(0, 0, 100, 60), QRectF(62, 82, 300, 180));
    }
    EXPECT_GT(pixels_near(image, QPoint(50, 10), pipe), 0);
}

// The pixels of `a` that are not white and have no pixel of their colour in the 3 x 3 square
// around them in `b`.
int missing_from(const QImage& a, const QImage& b) {
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            if (p == QColor(Qt::white).rgb()) continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == p;
            if (!found) ++missing;
        }
    return missing;
}

int count_of(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
    return n;
}

// The view draws the connectors' lines itself, and zoomed out the shapes too: what it shows is what
// the items draw one by one (as printing and the overview draw them), shape by shape and in their
// colours.
TEST_F(NetDiagramTest, ZoomedOutTheViewDrawsWhatTheItemsDraw) {
    palette::BuildDefaultPalette(const_cast<palette::DiagramModel&>(control->model()));
    const char* classes[] = {"Curb Inlet", "Outfall", "Manhole", "Endwall - Sloped", "Ditch Inlet"};
    int id = 1;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "N" + std::to_string(i);
        control->AddEntityFromClassEx(id++, name, classes[i % 5], name, 100 + (i % 5) * 150, 100 + (i / 5) * 120, 40, 30);
    }
    for (int i = 1; i < 20; ++i)
        control->AddRelationFromClass(id++, "R" + std::to_string(i), i % 2 ? "18 Inch Pipe" : "72 Inch Pipe", "", 0,
                                      "N" + std::to_string(i), 0, "N" + std::to_string(i / 2));
    std::vector<QColor> fills;
    for (int i = 0; i < 5; ++i) {
        const palette::Entity* e = control->FindEntityByName("N" + std::to_string(i));
        ASSERT_NE(e, nullptr);
        fills.push_back(colour_of(e->BackColor));
    }
    const QColor pipe = colour_of(control->scene().relation_item(21)->relation().BackColor);
    // Lines drawn by the view under shapes the items draw; shapes with borders; plain squares below 15
    for (const double zoom : {60.0, 40.0, 28.0, 20.0, 10.0}) {
        control->set_ZoomValue(zoom);
        control->view().centerOn(QPointF(400, 300));
        const QImage shown = control->view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF seen = control->view().mapToScene(control->view().viewport()->rect()).boundingRect();
        QImage items(shown.size(), QImage::Format_RGB32);
        items.fill(Qt::white);
        {
            QPainter painter(&items);
            control->scene().render(&painter, QRectF(items.rect()), seen);
        }
        EXPECT_EQ(missing_from(items, shown), 0) << zoom << ": nothing the items draw is missing";
        EXPECT_EQ(missing_from(shown, items), 0) << zoom << ": nothing is drawn that the items do not draw";
        for (const QColor& fill : fills) {
            const int drawn = count_of(shown, fill);
            const int expected = count_of(items, fill);
            EXPECT_GT(expected, 0);
            EXPECT_NEAR(drawn, expected, expected * 0.12 + 2) << zoom << " " << fill.name().toStdString();
        }
        EXPECT_NEAR(count_of(shown, pipe), count_of(items, pipe), count_of(items, pipe) * 0.25) << zoom;
    }
}

TEST_F(NetDiagramTest, ZoomedOutSelectedShapesAndConnectorsAreMarked) {
    two_nodes();
    const QColor selected(0, 0, 255);
    const QColor inlet = colour_of(control->FindEntityByName("A")->BackColor);
    for (const double zoom : {25.0, 10.0}) {
        control->set_ZoomValue(zoom);
        control->view().centerOn(QPointF(212, 112));
        const QPoint a = control->view().mapFromScene(QPointF(112, 112));        // the centre of A
        const QPoint corner = control->view().mapFromScene(QPointF(99, 99));     // its frame when selected
        control->scene().set_selection({});
        const QImage plain = control->view().viewport()->grab().toImage();
        EXPECT_GT(pixels_near(plain, a, inlet), 0) << zoom;
        EXPECT_EQ(pixels_near(plain, corner, selected), 0) << zoom;
        control->scene().set_selection({1, 3});
        const QImage marked = control->view().viewport()->grab().toImage();
        EXPECT_GT(pixels_near(marked, corner, selected), 0) << zoom << ": the selected shape";
        EXPECT_GT(pixels_near(marked, control->view().mapFromScene(QPointF(212, 112)), selected), 0)
            << zoom << ": the selected connector";
    }
}

// Panning moves the pixels on the screen and draws only the strip it uncovers: what the screen shows
// then is what a whole drawing of the viewport shows.
TEST_F(NetDiagramTest, ZoomedOutPanningDrawsTheUncoveredStripsSeamlessly) {
    palette::BuildDefaultPalette(const_cast<palette::DiagramModel&>(control->model()));
    int id = 1;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "N" + std::to_string(i);
        control->AddEntityFromClassEx(id++, name, i % 2 ? "Manhole" : "Curb Inlet", name, 100 + (i % 10) * 430,
                                      100 + (i / 10) * 330, 24, 24);
    }
    for (int i = 1; i < 60; ++i)
        control->AddRelationFromClass(id++, "R" + std::to_string(i), "18 Inch Pipe", "", 0, "N" + std::to_string(i), 0,
                                      "N" + std::to_string(i / 3));
    control->set_ZoomValue(25);   // the diagram is larger than the viewport
    control->view().centerOn(QPointF(2000, 900));
    QWidget* viewport = control->view().viewport();
    const auto on_screen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
        return viewport->window()->windowHandle()->screen()
            ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    on_screen();
    {
        // The screen's pixels are those painted: a change not yet painted is not on it.
        control->view().set_background(Qt::yellow);
        const QImage before = viewport->window()->windowHandle()->screen()->grabWindow(viewport->window()->winId()).toImage();
        EXPECT_EQ(count_of(before.convertToFormat(QImage::Format_RGB32), QColor(Qt::yellow)), 0);
        EXPECT_GT(count_of(on_screen(), QColor(Qt::yellow)), 1000);
        control->view().set_background(Qt::white);
        on_screen();
    }
    QScrollBar* h = control->view().horizontalScrollBar();
    QScrollBar* v = control->view().verticalScrollBar();
    for (const QPoint step : {QPoint(37, 0), QPoint(0, -23), QPoint(-61, 0), QPoint(11, 41)}) {
        h->setValue(h->value() + step.x());
        v->setValue(v->value() + step.y());
        const QImage shown = on_screen();
        const QImage whole = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) differing += shown.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << step.x() << "," << step.y();
    }
}

TEST_F(NetDiagramTest, PointerMovesAreReportedInDiagramUnits) {
    mouse(QEvent::MouseMove, at(321, 123), Qt::NoButton);
    EXPECT_NEAR(last_move.first, 321, 1);
    EXPECT_NEAR(last_move.second, 123, 1);
}

TEST_F(NetDiagramTest, EntityListEnumeratesTheShapes) {
    EXPECT_FALSE(control->EntityList.Reset());
    two_nodes();
    EXPECT_EQ(control->EntityList.Count(), 2);
    EXPECT_TRUE(control->EntityList.Reset());
    EXPECT_EQ(control->EntityList.Next()->UserName, "A");
    EXPECT_EQ(control->EntityList.Next()->UserName, "B");
    EXPECT_EQ(control->EntityList.Next(), nullptr);
    control->ResetDiagram();
    EXPECT_EQ(control->EntityList.Count(), 0);
    EXPECT_EQ(control->scene().entity_item_count(), 0u);
    EXPECT_EQ(control->FindEntityByName("A"), nullptr);
}

TEST_F(NetDiagramTest, PaletteFilesAndBackgroundPictures) {
    pz::test::TempDir dir;
    EXPECT_FALSE(control->Palette.Read(dir.file("missing.PLT")));
    palette::BuildDefaultPalette(const_cast<palette::DiagramModel&>(control->model()));
    EXPECT_TRUE(control->Palette.Save(dir.file("p.PLT")));
    EXPECT_TRUE(control->Palette.Reset());
    EXPECT_EQ(control->model().entity_classes.size(), 0u);
    control->set_ZoomValue(40);
    EXPECT_TRUE(control->Palette.Read(dir.file("p.PLT")));
    EXPECT_EQ(control->model().entity_classes.size(), 7u);
    EXPECT_EQ(control->ZoomValue(), 40) << "a palette keeps the control's settings";

    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(dir.file("bg.png"))));
    control->set_Graphic(dir.file("bg.png"));
    EXPECT_EQ(control->Graphic(), dir.file("bg.png"));
    EXPECT_FALSE(control->view().picture().isNull());
    EXPECT_TRUE(services->message_box.shown().empty());

    for (const char* bad : {"bg.wmf", "broken.png"}) {
        std::FILE* f = std::fopen(dir.file(bad).c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
        services->message_box.clear();
        control->set_Graphic(dir.file(bad));
        ASSERT_EQ(services->message_box.shown().size(), 1u) << bad;
        EXPECT_EQ(control->Graphic(), dir.file("bg.png")) << "the picture before stays";
    }
}

// The pixels in `area` (clipped to the image) that are red, or red blended with white by the text's
// antialiasing.
int reddish_in(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 150 && c.red() - c.green() > 70 && c.red() - c.blue() > 70;
        }
    return n;
}

// The rule at its edge: a font of exactly 6 pixels on screen (6 px at 100 %, 12 px at 50 %, both
// exact in binary) is drawn; the next smaller sizes are not.
TEST(Legible, AFontOfExactlySixPixelsOnScreenIsDrawn) {
    const struct {
        int pixels;
        double lod;
        bool drawn;
    } cases[] = {{6, 1.0, true}, {12, 0.5, true}, {24, 0.25, true}, {5, 1.0, false}, {11, 0.5, false}, {23, 0.25, false}};
    for (const auto& c : cases)
        EXPECT_EQ(netdiagram::legible(c.pixels, c.lod), c.drawn) << c.pixels << " px at " << c.lod;
}

// A label is drawn when its font is at least 6 pixels high on screen, whatever the zoom (item by
// item, on the zoomed-out view's own drawing, over plain squares), and not when it is smaller.
TEST_F(NetDiagramTest, ALabelIsDrawnWhenItsFontIsLegibleOnScreen) {
    control->resize(800, 600);
    palette::Entity* a = control->AddEntityFromClassEx(1, "A", "Manhole", "WWW", 0, 0, 24, 24);
    palette::Entity* b = control->AddEntityFromClassEx(2, "B", "Manhole", "", 400, 300, 24, 24);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(control->AddRelationFromClass(3, "R", "18 Inch Pipe", "WWW", 0, "A", 0, "B"));
    palette::Relation& r = control->scene().relation_item(3)->relation();
    for (palette::Entity* e : {a, b}) {
        e->BackColor = 0xFFFFFF;
        e->BorderColor = 0;
    }
    a->TextColor = r.TextColor = 0x0000FF;   // red (stored blue-green-red)
    r.BackColor = 0;
    struct Case {
        const char* font;   // 8, 20 and 36 points are 11, 27 and 48 pixels at 100 %
        double zoom;
        bool drawn;
    };
    const Case cases[] = {
        {"Arial, 8", 100, true},    // 11 px
        {"Arial, 8", 60, true},     // 6.6 px
        {"Arial, 8", 50, false},    // 5.5 px
        {"Arial, 20", 40, true},    // 10.8 px, item by item
        {"Arial, 20", 25, true},    // 6.8 px, over the view's own drawing
        {"Arial, 20", 20, false},   // 5.4 px
        {"Arial, 36", 13, true},    // 6.2 px, over plain squares
        {"Arial, 36", 10, false},   // 4.8 px
    };
    for (const Case& c : cases) {
        a->FontSpec = r.FontSpec = c.font;
        control->set_Text(*a, "WWW");
        control->scene().refresh_relation(r);
        control->set_ZoomValue(c.zoom);
        control->view().centerOn(QPointF(212, 162));
        const QImage shown = control->view().viewport()->grab().toImage();
        const auto area = [&](const QGraphicsItem& item) {
            return control->view().mapFromScene(item.sceneBoundingRect()).boundingRect();
        };
        const int node = reddish_in(shown, area(*control->scene().entity_item(a->ObjectID)));
        const int reach = reddish_in(shown, area(*control->scene().relation_item(3)));
        const std::string what = std::string(c.font) + " at " + std::to_string(c.zoom);
        if (c.drawn) {
            EXPECT_GT(node, 5) << what << ": the node's label";
            EXPECT_GT(reach, 5) << what << ": the reach's label";
        } else {
            EXPECT_EQ(node, 0) << what << ": the node's label";
            EXPECT_EQ(reach, 0) << what << ": the reach's label";
        }
    }
}

// The overview of a small system shows the whole of it, shape by shape, and outlines what the main
// view shows: the whole overview after Fit (the main view shows more than the diagram), the part
// seen once zoomed in.
TEST_F(NetDiagramTest, TheOverviewShowsTheWholeSystemAndOutlinesTheView) {
    palette::BuildDefaultPalette(const_cast<palette::DiagramModel&>(control->model()));
    OverviewView& overview = control->overview();
    overview.resize(200, 150);
    overview.show();
    QCoreApplication::processEvents();   // the overview is drawn while the system is added
    const QPoint nodes[] = {{100, 100}, {350, 100}, {100, 400}, {350, 400}, {600, 250}, {850, 250}};
    int id = 1;
    for (const QPoint p : nodes) {
        const std::string name = "N" + std::to_string(id);
        control->AddEntityFromClassEx(id++, name, "Manhole", name, p.x(), p.y(), 24, 24);
    }
    for (const auto& [from, to] : {std::pair{1, 2}, {3, 4}, {2, 5}, {4, 5}, {5, 6}})
        control->AddRelationFromClass(id++, "R" + std::to_string(from), "18 Inch Pipe", "", from, "", to, "");
    control->Fit();
    QCoreApplication::processEvents();
    const QColor fill = colour_of(control->FindEntityByName("N1")->BackColor);
    const QColor red(Qt::red);
    const auto red_bounds = [&](const QImage& image) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == red.rgb()) r |= QRect(x, y, 1, 1);
        return r;
    };
    const auto on_outline = [&](const QImage& image, const QRect& r) {
        int n = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixelColor(x, r.top()).rgb() == red.rgb()) + (image.pixelColor(x, r.bottom()).rgb() == red.rgb());
        for (int y = r.top(); y <= r.bottom(); ++y)
            n += (image.pixelColor(r.left(), y).rgb() == red.rgb()) + (image.pixelColor(r.right(), y).rgb() == red.rgb());
        return n;
    };
    // The outline: the main view's visible part mapped into the overview (cut to it), a whole
    // rectangle of red pixels.
    const auto outline_shown = [&](const char* when, int least_width, int least_height) {
        const DiagramView& main = control->view();
        const QRectF seen = main.mapToScene(main.viewport()->rect()).boundingRect();
        const QRect expected = overview.mapFromScene(seen).boundingRect() & overview.viewport()->rect();
        const QImage shown = overview.viewport()->grab().toImage();
        const QRect outline = red_bounds(shown);
        EXPECT_NEAR(outline.left(), expected.left(), 1) << when;
        EXPECT_NEAR(outline.top(), expected.top(), 1) << when;
        EXPECT_NEAR(outline.right(), expected.right(), 1) << when;
        EXPECT_NEAR(outline.bottom(), expected.bottom(), 1) << when;
        EXPECT_GE(outline.width(), least_width) << when << ": a rectangle, not a line";
        EXPECT_GE(outline.height(), least_height) << when << ": a rectangle, not a line";
        EXPECT_EQ(on_outline(shown, outline), 2 * (outline.width() + outline.height())) << when;
    };
    {
        const QImage shown = overview.viewport()->grab().toImage();
        for (const QPoint p : nodes) {
            const QPoint centre = overview.mapFromScene(QPointF(p) + QPointF(12, 12));
            EXPECT_TRUE(shown.rect().contains(centre)) << p.x() << "," << p.y();
            EXPECT_GT(pixels_near(shown, centre, fill), 0) << "the node at " << p.x() << "," << p.y();
        }
        // The system fills the overview's width: its first and last nodes lie near its sides.
        EXPECT_LT(overview.mapFromScene(QPointF(100, 112)).x(), 20);
        EXPECT_GT(overview.mapFromScene(QPointF(874, 262)).x(), overview.viewport()->width() - 20);
    }
    // After Fit the main view shows the whole system: nearly the whole overview.
    outline_shown("fitted", overview.viewport()->width() - 10, overview.viewport()->height() * 3 / 4);
    control->set_ZoomValue(200);
    control->view().centerOn(QPointF(475, 262));
    QCoreApplication::processEvents();
    // About 290 x 190 units of the system's 800 x 330: a rectangle inside the overview.
    outline_shown("zoomed in", 55, 40);
    EXPECT_TRUE(overview.viewport()->rect().adjusted(5, 5, -5, -5).contains(red_bounds(overview.viewport()->grab().toImage())));
}

}  // namespace
}  // namespace netdiagram
