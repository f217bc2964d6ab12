// The diagram window's event handlers on a drawn copy of the sample project (system MAIN): adding a
// node and its reach, reconnecting, moving, clicking and deleting it, taking the outfall off and
// adding it again; each refusal and each write the database refuses leaving project and diagram as
// they were. One pass drives the control's own gestures through the viewport and checks the events
// raised, the model and the stored rows.
#include "diagram_events/windows/diagram_events.h"
#include "diagram/engine/entity_names.h"
#include "diagram_fixture.h"
#include "editor/windows/ADDNODE.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/registration.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "support/raw_sqlite.h"
#include "platform/vb/text.h"
#include "support/view_gestures.h"
#include "systems/engine/system_engine.h"
#include "systems/windows/system_lists.h"
#include "systems/windows/window_support.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

namespace pz_test {
namespace {

using netdiagram::NetDiagram;

class DiagramEventsTest : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        pz::register_editor();
        pz::register_diagram_events();
        // Every event is recorded, after its handler, with the arguments the control reads back.
        handlers_ = pz::Diagi::on_created();
        pz::Diagi::on_created() = [this](pz::Diagi& window) {
            handlers_(window);
            record_events(window.ndNetDiagram41->events);
        };
    }

    void TearDown() override {
        pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::EDIT_NR::unload();
        pz::Diagi::on_created() = {};
        DiagramTest::TearDown();
    }

    // The sample drawn for MAIN, fitted into a 600 x 400 control; the log and the boxes emptied.
    pz::MDIForm1& drawn_sample(const std::function<void(jet::Database&)>& change = {}) {
        pz::MDIForm1& main = main_with_sample([&](jet::Database& db) {
            db.update_where("T0", jet::Criteria(), {{"PIPE_CLASS_3", "RCP24"}});
            if (change) change(db);
        });
        main.Combo1->set_list_index(main.Combo1->findText("MAIN"));
        control().resize(600, 400);
        control().show();
        main.Command1_Click(1);   // redraw, fitted
        services->message_box.clear();
        pz::Diagi::instance().List2->clear();
        events.clear();
        return main;
    }

    NetDiagram& control() { return *pz::Diagi::instance().ndNetDiagram41; }
    pz::test::ViewGestures gestures() { return pz::test::ViewGestures(control().view()); }
    palette::Entity* entity(const std::string& name) { return control().FindEntityByName(name); }
    QPoint centre_of(const std::string& name) {
        const palette::Entity* e = entity(name);
        return gestures().at((e->Left + e->Right) / 2.0, (e->Top + e->Bottom) / 2.0);
    }
    std::string project_bytes() { return pz::test::read_file_bytes(pz::CURRENT_DATABASE); }

    // The new-node dialog answers with this name (empty: Cancel); the structure it offered is kept.
    void answer_dialog(const std::string& name) {
        services->dialogs.on("ADDNODE", [this, name](QDialog& d) {
            auto& dialog = static_cast<pz::ADDNODE&>(d);
            offered_structure = dialog.Combo1->text();
            if (name.empty()) {
                dialog.Command1_Click(1);
            } else {
                dialog.Text1->set_text(name);
                dialog.Command1_Click(0);
            }
            return d.result();
        });
    }

    jet::Value field(const std::string& table, const jet::Criteria& where, const std::string& name) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table).where(where));
        return rs.eof() ? jet::Value("<no row>") : rs.field(name);
    }
    jet::Value node(const std::string& name, const std::string& f) {
        return field("NODE", jet::eq("SYSTEM", "MAIN") && jet::eq("NAME", name), f);
    }
    jet::Value reach(const std::string& name, const std::string& f) {
        return field("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NAME", name), f);
    }
    jet::Value main_row(const std::string& f) { return field("T16", jet::eq("SYSTEM", "MAIN"), f); }

    std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& b : boxes()) texts.push_back(b.request.text);
        return texts;
    }

    // A trigger that makes the database refuse a kind of write.
    void refuse_writes(const std::string& name, const std::string& when) {
        pz::test::raw_exec(pz::CURRENT_DATABASE,
                           "CREATE TRIGGER " + name + " " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }

    std::vector<std::string> events;
    std::string offered_structure;

private:
    void record_events(netdiagram::ControlEvents& e) {
        auto wrap = [this](auto& event, auto describe) {
            auto handler = event;
            event = [this, handler, describe](auto& a) {
                handler(a);
                events.push_back(describe(a));
            };
        };
        wrap(e.EntityAddRequest, [](const netdiagram::EntityAddRequestArgs& a) {
            return "EntityAddRequest '" + a.Name + "' " + a.ClassName + " " + std::to_string(a.Left) + "," +
                   std::to_string(a.Top) + "," + std::to_string(a.Right) + "," + std::to_string(a.Bottom) + " " +
                   std::to_string(a.Status);
        });
        wrap(e.EntityAdded, [](const palette::Entity& a) { return "EntityAdded " + a.UserName; });
        wrap(e.EntityMoved, [](const palette::Entity& a) {
            return "EntityMoved " + a.UserName + " " + std::to_string(a.Left) + "," + std::to_string(a.Top);
        });
        wrap(e.EntityDeleted, [](const netdiagram::EntityDeletedArgs& a) { return "EntityDeleted " + a.Name; });
        wrap(e.RelationAddRequest, [](const netdiagram::RelationAddRequestArgs& a) {
            return "RelationAddRequest '" + a.Name + "' " + a.ClassName + " " + std::to_string(a.Status);
        });
        wrap(e.BeforeStretchRelation, [](const netdiagram::BeforeStretchRelationArgs& a) {
            return "BeforeStretchRelation " + a.StretchedRelation->UserName + " " + std::to_string(a.ReferencePoint) +
                   " " + (a.NewTargetEntity ? a.NewTargetEntity->UserName : "-") + " " + std::to_string(a.Status);
        });
        wrap(e.AfterStretchRelation, [](const netdiagram::AfterStretchRelationArgs& a) {
            return "AfterStretchRelation " + a.StretchedRelation->UserName + " " + a.NewEntity->UserName;
        });
        wrap(e.ClickEntityEx, [](const netdiagram::ClickEntityArgs& a) {
            return "ClickEntityEx " + a.ClickedEntity->UserName + " " + std::to_string(a.MouseStatus);
        });
        wrap(e.ClickRelationEx, [](const netdiagram::ClickRelationArgs& a) {
            return "ClickRelationEx " + a.ClickedRelation->UserName + " " + std::to_string(a.MouseStatus);
        });
    }

    std::function<void(pz::Diagi&)> handlers_;
};

TEST_F(DiagramEventsTest, ANodeAndItsReachAreAddedReconnectedMovedClickedAndDeletedThroughTheGestures) {
    drawn_sample();
    const int ids_before = pz::DIAGRAM_OBJECT_ID;
    pz::test::ViewGestures g = gestures();

    // Drop a manhole from the tools palette; the dialog names it MH-9.
    answer_dialog("MH-9");
    ASSERT_TRUE(control().tools_palette().press("Manhole"));
    g.click(g.at(512, 412));
    ASSERT_NE(entity("MH-9"), nullptr);
    // The drop point is where the pointer's pixel lies on the fitted diagram: within a unit or two.
    const int left = entity("MH-9")->Left;
    const int top = entity("MH-9")->Top;
    EXPECT_NEAR(left, 500, 2);
    EXPECT_NEAR(top, 400, 2);
    const std::string square = std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 24) +
                               "," + std::to_string(top + 24);
    EXPECT_EQ(events, (std::vector<std::string>{"EntityAddRequest 'MH-9' Manhole " + square + " 2", "EntityAdded MH-9"}));
    EXPECT_EQ(entity("MH-9")->UserID, ids_before + 1);
    EXPECT_EQ(entity("MH-9")->Right - left, 24);
    EXPECT_EQ(entity("MH-9")->Bottom - top, 24);
    EXPECT_EQ(node("MH-9", "XD").to_long(), left);
    EXPECT_EQ(node("MH-9", "YD").to_long(), top);
    EXPECT_EQ(node("MH-9", "TC").to_double(), 10);
    EXPECT_EQ(node("MH-9", "STATION").to_string(), "");
    EXPECT_EQ(node("MH-9", "INLET_ELEV").to_double(-1), 0);
    EXPECT_EQ(node("MH-9", "CALC_RUNOFF_C2").to_long(), -1);
    EXPECT_EQ(node("MH-9", "STRUCT_NAME").to_string(), offered_structure);
    EXPECT_EQ(pz::GET_ENTITY_NAME(entity("MH-9")->Text), "MH-9");

    // Draw a 24 inch pipe from MH-9 to MH-3.
    events.clear();
    ASSERT_TRUE(control().tools_palette().press("24 Inch Pipe"));
    g.drag(centre_of("MH-9"), centre_of("MH-3"));
    EXPECT_EQ(events, (std::vector<std::string>{"RelationAddRequest 'MH-9' 24 Inch Pipe 2"}));
    EXPECT_EQ(reach("MH-9", "NODE1").to_string(), "MH-9");
    EXPECT_EQ(reach("MH-9", "NODE2").to_string(), "MH-3");
    EXPECT_EQ(reach("MH-9", "PIPE_NAME").to_string(), "RCP24");
    EXPECT_EQ(reach("MH-9", "BARRELS").to_long(), 1);
    EXPECT_EQ(reach("MH-9", "REACH_TYPE").to_long(), -1);
    EXPECT_EQ(reach("MH-9", "CALC_PIPEL").to_long(), 0);
    EXPECT_EQ(reach("MH-9", "CALC_TO_ELEV").to_long(), -1);
    EXPECT_EQ(pz::EDIT_NR::instance().Text1[0]->text(), "MH-9") << "the editor shows the new reach's node";

    // Drag its downstream end from MH-3 onto MH-2.
    control().use_select_tool();
    events.clear();
    const palette::Relation* pipe = entity("MH-9")->Outgoing.front();
    const QLineF line = control().relation_line(*pipe);
    const QPointF towards_source = (line.p1() - line.p2()) / line.length() * 2;
    g.drag(g.at(line.p2() + towards_source), centre_of("MH-2"));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeStretchRelation MH-9 -1 MH-2 2",
                                                "AfterStretchRelation MH-9 MH-2"}));
    EXPECT_EQ(reach("MH-9", "NODE2").to_string(), "MH-2");

    // Move MH-9 by 50 right and 30 down.
    events.clear();
    g.drag(centre_of("MH-9"), centre_of("MH-9") + (g.at(562, 442) - g.at(512, 412)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("EntityMoved MH-9 ", 0), 0u);
    EXPECT_EQ(node("MH-9", "XD").to_long(), entity("MH-9")->Left);
    EXPECT_EQ(node("MH-9", "YD").to_long(), entity("MH-9")->Top);
    EXPECT_NEAR(entity("MH-9")->Left, 550, 2);

    // Click CI-1: the editor shows it with its reach.
    events.clear();
    g.click(centre_of("CI-1"));
    EXPECT_EQ(events, (std::vector<std::string>{"ClickEntityEx CI-1 1"}));
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    EXPECT_EQ(editor.SSIndexTab1->currentIndex(), 0);
    EXPECT_EQ(editor.Text1[0]->text(), "CI-1");
    EXPECT_FALSE(editor.SSPanel6->isHidden());

    // Select MH-9 and delete it: its row and its reach go.
    g.click(centre_of("MH-9"));
    events.clear();
    g.key(Qt::Key_Delete);
    EXPECT_EQ(events, (std::vector<std::string>{"EntityDeleted MH-9"}));
    EXPECT_EQ(node("MH-9", "NAME").to_string(), "<no row>");
    EXPECT_EQ(reach("MH-9", "NAME").to_string(), "<no row>");
    EXPECT_EQ(entity("MH-9"), nullptr);
    EXPECT_TRUE(box_texts().empty());

    const std::vector<std::string> lines = log();
    const std::vector<std::string> expected = {
        "EntityAddRequest: Name ''", " - DATA51: MH-9 " + offered_structure + "  x: " + std::to_string(left) + "  y: " + std::to_string(top),
        "EntityAdded: EntityAdded 'MH-9'", "RelationAddRequest: Name ''", " - Updated Data52:Node2= MH-2",
        "EntityDeleted", " - Reach: MH-9"};
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "        - NewTargetEntity.Text: '" + entity("MH-2")->Text + "'"),
              lines.end());

    // For the eye: the edited diagram with the editor beside it.
    std::filesystem::create_directories(std::string(std::getenv("PZ_BUILD_DIR")) + "/screens");
    pz::MDIForm1::instance().resize(1400, 800);
    pz::MDIForm1::instance().show();
    QApplication::processEvents();
    pz::MDIForm1::instance().grab().save(
        QString::fromStdString(std::string(std::getenv("PZ_BUILD_DIR")) + "/screens/diagram_edited.png"));
}


// A request the control would raise for a dropped shape, a drawn connector or a dragged end.
netdiagram::EntityAddRequestArgs dropped(const std::string& class_name, int left, int top) {
    netdiagram::EntityAddRequestArgs a;
    a.ClassName = class_name;
    a.Left = static_cast<std::int16_t>(left);
    a.Top = static_cast<std::int16_t>(top);
    a.Right = static_cast<std::int16_t>(left + 40);
    a.Bottom = static_cast<std::int16_t>(top + 40);
    return a;
}

TEST_F(DiagramEventsTest, TheOutfallIsTakenOffTheSystemAndAddedAgain) {
    drawn_sample([](jet::Database& db) {
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"BACKGROUND_PICTURE", "site.png"}});
        // Another system whose outfall bears the same name keeps it.
        db.update_where("T16", jet::eq("SYSTEM", "DITCH"), {{"OUT_NODE", "OUT-1"}});
    });
    pz::ndNetDiagram41_EntityDeleted({0, "OUT-1 "});
    EXPECT_EQ(main_row("OUT_NODE").to_string(), "");
    EXPECT_TRUE(main_row("XD").is_null());
    EXPECT_TRUE(main_row("YD").is_null());
    EXPECT_EQ(main_row("ZONE").to_long(), 1);
    EXPECT_EQ(main_row("FREQ").to_long(), 3);
    EXPECT_EQ(main_row("INTENSITY_METHOD").to_long(), 0);
    EXPECT_EQ(main_row("OUT_TW").to_double(-1), 0);
    EXPECT_EQ(main_row("AREA1").to_double(-1), 0);
    EXPECT_EQ(main_row("DESIGNED BY").to_string("<null>"), "");
    EXPECT_EQ(main_row("BACKGROUND_PICTURE").to_string(), "site.png") << "not an outfall field";
    EXPECT_EQ(field("T16", jet::eq("SYSTEM", "DITCH"), "OUT_NODE").to_string(), "OUT-1");
    EXPECT_EQ(reach("EW-1", "NAME").to_string(), "<no row>") << "the reach into the outfall goes";
    EXPECT_EQ(node("EW-1", "NAME").to_string(), "EW-1");
    EXPECT_EQ(log(), (std::vector<std::string>{"EntityDeleted", " - Out_Node: OUT-1 ",
                                               "EDIT_NR_DISPLAY_OUTFALL_RECORD"}));

    // A new outfall dropped at (1700, 300).
    answer_dialog("OUT-2");
    netdiagram::EntityAddRequestArgs a = dropped("Outfall", 1700, 300);
    pz::ndNetDiagram41_EntityAddRequest(a);
    EXPECT_EQ(a.Status, netdiagram::idoAllowAction);
    EXPECT_EQ(a.Name, "OUT-2");
    EXPECT_EQ(a.Right, 1724);
    EXPECT_EQ(a.Bottom, 324);
    EXPECT_EQ(pz::GET_ENTITY_NAME(a.Text), "OUT-2");
    EXPECT_EQ(main_row("OUT_NODE").to_string(), "OUT-2");
    EXPECT_EQ(main_row("STRUCT_NAME").to_string(), offered_structure);
    EXPECT_EQ(main_row("XD").to_long(), 1700);
    EXPECT_EQ(main_row("YD").to_long(), 300);
    EXPECT_EQ(main_row("FREQ").to_long(), 1);
    EXPECT_EQ(main_row("ZONE").to_long(), 1);
    EXPECT_EQ(pz::EDIT_NR::instance().Text14->text(), "OUT-2") << "the editor shows the new outfall";

    // A second outfall is refused, the project untouched.
    const std::string before = project_bytes();
    netdiagram::EntityAddRequestArgs second = dropped("Outfall", 1800, 300);
    pz::ndNetDiagram41_EntityAddRequest(second);
    EXPECT_EQ(second.Status, netdiagram::idoCancelAction);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"An outfall node 'OUT-2' already exist for this system 'MAIN'."}));
    EXPECT_TRUE(boxes().back().after_beep);
    EXPECT_EQ(log().back(), " - - cancelled - -");
    EXPECT_TRUE(project_bytes() == before);
}

TEST_F(DiagramEventsTest, RefusedRequestsLeaveTheProjectAsItWas) {
    drawn_sample([](jet::Database& db) {
        // CI-3's outgoing reach came in from a file under another name.
        db.update_where("REACH", jet::eq("SYSTEM", "MAIN") && jet::eq("NAME", "CI-3"), {{"NAME", "R-77"}});
    });
    struct Case {
        const char* what;
        std::function<std::int32_t()> request;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"second outgoing reach",
         [this] {
             netdiagram::RelationAddRequestArgs a;
             a.ClassName = "18 Inch Pipe";
             a.SourceEntity = entity("CI-1");
             a.DestinationEntity = entity("MH-1");
             pz::ndNetDiagram41_RelationAddRequest(a);
             EXPECT_EQ(a.Name, "CI-1");
             return a.Status;
         },
         {"Node 'CI-1' already has an outgoing Reach.\rOnly one(1) outgoing reach is allowed."}},
        {"second outgoing reach beside one of another name",
         [this] {
             netdiagram::RelationAddRequestArgs a;
             a.SourceEntity = entity("CI-3");
             a.DestinationEntity = entity("MH-1");
             pz::ndNetDiagram41_RelationAddRequest(a);
             return a.Status;
         },
         {"Node 'CI-3' already has an outgoing Reach.\rOnly one(1) outgoing reach is allowed."}},
        {"upstream end dragged",
         [this] {
             netdiagram::BeforeStretchRelationArgs a;
             a.StretchedRelation = entity("CI-1")->Outgoing.front();
             a.ReferencePoint = netdiagram::idoSourcePoint;
             a.NewTargetEntity = entity("MH-1");
             pz::ndNetDiagram41_BeforeStretchRelation(a);
             return a.Status;
         },
         {"The upstream end of a reach cannot be relocated."}},
        {"downstream end onto its own upstream node",
         [this] {
             netdiagram::BeforeStretchRelationArgs a;
             a.StretchedRelation = entity("CI-1")->Outgoing.front();
             a.NewTargetEntity = entity("CI-1");
             pz::ndNetDiagram41_BeforeStretchRelation(a);
             return a.Status;
         },
         {}},
        {"downstream end onto empty space",
         [this] {
             netdiagram::BeforeStretchRelationArgs a;
             a.StretchedRelation = entity("CI-1")->Outgoing.front();
             pz::ndNetDiagram41_BeforeStretchRelation(a);
             return a.Status;
         },
         {}},
        {"reach not in the system",
         [this] {
             palette::Relation stray;
             stray.UserName = "ZZ-1";
             netdiagram::BeforeStretchRelationArgs a;
             a.StretchedRelation = &stray;
             a.NewTargetEntity = entity("MH-1");
             pz::ndNetDiagram41_BeforeStretchRelation(a);
             return a.Status;
         },
         {}},
    };
    for (const Case& c : cases) {
        services->message_box.clear();
        const std::string before = project_bytes();
        EXPECT_EQ(c.request(), netdiagram::idoCancelAction) << c.what;
        EXPECT_EQ(box_texts(), c.messages) << c.what;
        EXPECT_TRUE(project_bytes() == before) << c.what;
    }
    EXPECT_EQ(reach("R-77", "NODE2").to_string(), "GI-1");
}

// Adds a system to the open project and makes it current, as "Add" of the systems window does.
void add_system_as_the_systems_window_does(const std::string& name) {
    pz::add_system(*pz::MDIForm1::instance().cursors().db, name);
    pz::refresh_system_cursors();
    pz::RELOAD_SYSTEM_LISTS(name, true);
}

// The first nodes of a system that has none: in a new project from the seed and in a system added
// to the open sample. Each is stored, labelled and shown under the name the dialog proposed, and the
// proposals run on without a gap.
TEST_F(DiagramEventsTest, TheFirstNodesOfAnEmptySystemAreAddedUnderTheProposedNames) {
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"seed", [this] {
             const std::string path = dir->file("New.mdb");
             std::filesystem::copy_file(std::string(std::getenv("PZ_DATA_DIR")) + "/seedv3.mdb", path);
             window_with_project(path);
             add_system_as_the_systems_window_does("NEW");
         }},
        {"sample", [this] {
             main_with_sample();
             add_system_as_the_systems_window_does("NEW");
         }},
    };
    for (const Case& c : cases) {
        c.open();
        pz::MDIForm1& main = pz::MDIForm1::instance();
        ASSERT_EQ(main.current_system(), "NEW") << c.what;
        ASSERT_EQ(main.Data51.recordset().record_count(), 0) << c.what;
        std::vector<std::string> proposed;
        std::vector<std::string> shown_at;
        services->dialogs.on("ADDNODE", [&proposed, &shown_at](QDialog& d) {
            auto& dialog = static_cast<pz::ADDNODE&>(d);
            proposed.push_back(dialog.Text1->text());
            shown_at.push_back(dialog.Label3[0]->text().toStdString() + "," + dialog.Label3[1]->text().toStdString());
            dialog.Command1_Click(0);
            return d.result();
        });
        // The status line holds a message, not the pointer's position, at the moment of the drop.
        main.set_status_text("Error 3021 - No record found. Text1.Gotfocus");
        for (int i = 0; i < 3; ++i) {
            auto a = dropped("Manhole", 100 + 100 * i, 100);
            pz::ndNetDiagram41_EntityAddRequest(a);
            ASSERT_EQ(a.Status, netdiagram::idoAllowAction) << c.what << " " << i;
            EXPECT_EQ(shown_at.back(), std::to_string(100 + 100 * i) + ",100") << c.what << ": the dialog's position";
            // The editor shows the new node alone: no reach beside it, its own position.
            pz::EDIT_NR& editor = pz::EDIT_NR::instance();
            EXPECT_EQ(editor.Text1[0]->text(), proposed.back()) << c.what;
            EXPECT_EQ(editor.Label11[0]->text().toStdString(), std::to_string(100 + 100 * i)) << c.what;
            EXPECT_TRUE(editor.SSPanel6->isHidden()) << c.what;
            EXPECT_FALSE(editor.shown_reach.shown) << c.what;
            EXPECT_FALSE(editor.Text1[3]->isEnabled()) << c.what << ": a node without a reach cannot be edited";
            ASSERT_EQ(proposed.size(), static_cast<std::size_t>(i + 1)) << c.what;
            const std::string name = proposed.back();
            EXPECT_EQ(pz::GET_ENTITY_NAME(a.Text), name) << c.what;
            jet::Recordset rs(main.cursors().db,
                              jet::Source::table("NODE").where(jet::eq("SYSTEM", "NEW") && jet::eq("NAME", name)));
            ASSERT_FALSE(rs.eof()) << c.what << " " << name;
            EXPECT_EQ(rs.field("XD").to_long(), 100 + 100 * i) << c.what;
        }
        // The sample's counter stands where its last node left it; the seed's starts at 1.
        const std::string first = proposed[0];
        const std::size_t digits = first.find_last_not_of("0123456789") + 1;
        const int number = std::stoi(first.substr(digits));
        if (std::string(c.what) == "seed") {
            EXPECT_EQ(number, 1) << first;
        }
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(proposed[static_cast<std::size_t>(i)], first.substr(0, digits) + std::to_string(number + i)) << c.what;
        EXPECT_TRUE(box_texts().empty()) << c.what;
        pz::EDIT_NR::unload();
        pz::Diagi::unload();
        pz::MDIForm1::unload();
        flush_deletes();
        services->message_box.clear();
    }
}

TEST_F(DiagramEventsTest, ACancelledDialogAddsNothing) {
    drawn_sample();
    const long nodes = pz::MDIForm1::instance().cursors().db->count(jet::Source::table("NODE"));
    answer_dialog("");
    auto a = dropped("Manhole", 10, 10);
    pz::ndNetDiagram41_EntityAddRequest(a);
    EXPECT_EQ(a.Status, netdiagram::idoCancelAction);
    EXPECT_EQ(pz::MDIForm1::instance().cursors().db->count(jet::Source::table("NODE")), nodes);
    EXPECT_EQ(log(), (std::vector<std::string>{"EntityAddRequest: Name ''", " - - cancelled - -"}));
}

TEST_F(DiagramEventsTest, NoSystemRefusesEveryShape) {
    const std::string path = make_project("Empty.mdb");
    pz::test::raw_exec(path, "DELETE FROM T16; UPDATE T0 SET CURRENT_SYSTEM = NULL;");
    window_with_project(path);
    ASSERT_EQ(pz::MDIForm1::instance().current_system(), "");
    pz::Diagi::instance().List2->clear();
    const std::string before = project_bytes();
    auto a = dropped("Manhole", 10, 10);
    pz::ndNetDiagram41_EntityAddRequest(a);
    EXPECT_EQ(a.Status, netdiagram::idoCancelAction);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "A System must be added before a node can be created.\rUse: Edit|Storm Sewer System "
                               "Add/Delete/Rename pulldown to add a new system."}));
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(project_bytes() == before);
}

TEST_F(DiagramEventsTest, AWriteTheDatabaseRefusesIsShownOnceAndRolledBack) {
    drawn_sample();
    refuse_writes("no_reach", "BEFORE INSERT ON REACH");
    const std::string before = project_bytes();
    answer_dialog("N'1");
    auto a = dropped("Manhole", 500, 500);
    pz::ndNetDiagram41_EntityAddRequest(a);
    ASSERT_EQ(a.Status, netdiagram::idoAllowAction) << "a node row is not a reach";
    EXPECT_EQ(node("N'1", "NAME").to_string(), "N'1") << "a name with an apostrophe is stored";
    control().AddEntityFromClassEx(a.ID, a.Name, "Manhole", a.Text, a.Left, a.Top, 24, 24);
    const std::string with_node = project_bytes();
    EXPECT_FALSE(with_node == before);

    services->message_box.clear();
    netdiagram::RelationAddRequestArgs r;
    r.SourceEntity = entity("N'1");
    r.DestinationEntity = entity("MH-1");
    pz::ndNetDiagram41_RelationAddRequest(r);
    EXPECT_EQ(r.Status, netdiagram::idoCancelAction);
    EXPECT_EQ(boxes().size(), 1u) << "shown once";
    EXPECT_EQ(reach("N'1", "NAME").to_string(), "<no row>");
    EXPECT_TRUE(project_bytes() == with_node);

    // A deletion the database refuses: the diagram is drawn again from the project.
    refuse_writes("no_delete", "BEFORE DELETE ON NODE");
    services->message_box.clear();
    palette::Entity* n = entity("N'1");
    ASSERT_TRUE(control().delete_entity(*n));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(node("N'1", "NAME").to_string(), "N'1");
    EXPECT_NE(entity("N'1"), nullptr) << "drawn again";
}

// Moved and dropped shapes are stored within bounds (a Left below 0 becomes 5, a Top below 5
// becomes 5, neither goes past 5000), and the shape stands where its position was stored; a
// redraw then finds every position in range and draws each shape where it stood.
TEST_F(DiagramEventsTest, MovedAndDroppedShapesStandWhereTheirPositionIsStored) {
    drawn_sample();
    struct Case {
        int left, top, xd, yd;
    };
    for (const Case c : {Case{-12, 3, 5, 5}, Case{3, 3, 3, 5}, Case{0, 0, 0, 5}, Case{6000, 7000, 5000, 5000},
                         Case{640, 220, 640, 220}}) {
        pz::Diagi::instance().List2->clear();
        ASSERT_TRUE(control().move_entity(*entity("MH-1"), c.left, c.top));
        EXPECT_EQ(node("MH-1", "XD").to_long(), c.xd) << c.left << "," << c.top;
        EXPECT_EQ(node("MH-1", "YD").to_long(), c.yd) << c.left << "," << c.top;
        EXPECT_EQ(entity("MH-1")->Left, c.xd) << c.left << "," << c.top;
        EXPECT_EQ(entity("MH-1")->Top, c.yd) << c.left << "," << c.top;
        EXPECT_EQ(entity("MH-1")->Right - entity("MH-1")->Left, 24);
        const std::vector<std::string> lines = log();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "EntityMoved"), 1) << "one move handled";
    }
    {
        const std::vector<std::string> lines = log();
        EXPECT_NE(std::find(lines.begin(), lines.end(), " - DATA51: Updated  x: 640  y: 220"), lines.end());
    }
    EXPECT_EQ(pz::EDIT_NR::instance().Label11[0]->text(), "640");

    // While a drawing places the shapes nothing is stored.
    pz::DIAGRAM_DRAWING = true;
    control().move_entity(*entity("MH-1"), 700, 300);
    pz::DIAGRAM_DRAWING = false;
    EXPECT_EQ(node("MH-1", "XD").to_long(), 640);
    EXPECT_EQ(log().back(), "EntityMoved");
    control().move_entity(*entity("MH-1"), 640, 220);

    ASSERT_TRUE(control().move_entity(*entity("OUT-1"), 1800, -40));
    EXPECT_EQ(main_row("XD").to_long(), 1800);
    EXPECT_EQ(main_row("YD").to_long(), 5);
    EXPECT_EQ(entity("OUT-1")->Top, 5);
    EXPECT_EQ(log().back(), " - DATA16: Updated  x: 1800  y: 5");

    // Shapes dropped from the palette outside the bounds are created where they are stored.
    struct Drop {
        const char* name;
        double x, y;   // the pointer; the shape's corner is 12 units up and left of it
        int xd, yd;
    };
    const Drop drops[] = {{"LEFT", -267, 112, 5, 100}, {"TOP", 312, -12, 300, 5}, {"FAR", 32760, 32767, 5000, 5000}};
    for (const Drop& d : drops) {
        answer_dialog(d.name);
        ASSERT_NE(control().drop_class("Manhole", QPointF(d.x, d.y)), nullptr) << d.name;
        EXPECT_EQ(node(d.name, "XD").to_long(), d.xd) << d.name;
        EXPECT_EQ(node(d.name, "YD").to_long(), d.yd) << d.name;
        ASSERT_NE(entity(d.name), nullptr) << d.name;
        EXPECT_EQ(entity(d.name)->Left, d.xd) << d.name;
        EXPECT_EQ(entity(d.name)->Top, d.yd) << d.name;
        EXPECT_EQ(entity(d.name)->Right - entity(d.name)->Left, 24) << d.name;
    }
    EXPECT_TRUE(box_texts().empty());

    // Refresh: no position is out of range, nothing moves.
    pz::MDIForm1::instance().Command1_Click(0);
    EXPECT_TRUE(pz::COORDINATES_VALID);
    EXPECT_TRUE(box_texts().empty());
    for (const char* name : {"MH-1", "LEFT", "TOP", "FAR"}) {
        ASSERT_NE(entity(name), nullptr) << name;
        EXPECT_EQ(entity(name)->Left, node(name, "XD").to_long()) << name;
        EXPECT_EQ(entity(name)->Top, node(name, "YD").to_long()) << name;
    }
    for (const Drop& d : drops) EXPECT_EQ(node(d.name, "XD").to_long(), d.xd) << d.name;
    EXPECT_EQ(entity("OUT-1")->Top, 5);

    pz::ndNetDiagram41_NetDiagramMouseMove({0, 7});
    EXPECT_EQ(pz::MDIForm1::instance().Label1->text().toStdString(), "xy: 0,7");
}

TEST_F(DiagramEventsTest, TheOutfallIsKnownByItsNameWithoutRegardToLetterCaseWhenClickedMovedAndDeleted) {
    // The outfall stored as "out-1 ": the database takes it for the shape OUT-1, and so do the three events.
    drawn_sample();
    pz::MDIForm1::instance().cursors().db->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", "out-1 "}});
    pz::MDIForm1::instance().cursors().Data16.refresh();
    ASSERT_EQ(pz::GET_ENTITY_NAME(entity("OUT-1")->Text), "OUT-1");
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-1"), netdiagram::idoLeftClick});
    ASSERT_EQ(editor.SSIndexTab1->currentIndex(), 0);
    pz::ndNetDiagram41_ClickEntityEx({entity("OUT-1"), netdiagram::idoLeftClick});
    EXPECT_EQ(editor.SSIndexTab1->currentIndex(), 1) << "the outfall's page";
    EXPECT_EQ(vb::Trim(editor.Text14->text()), "out-1") << "the outfall's row, as stored";
    ASSERT_TRUE(control().move_entity(*entity("OUT-1"), 1800, 260));
    EXPECT_EQ(main_row("XD").to_long(), 1800);
    EXPECT_EQ(main_row("YD").to_long(), 260);
    EXPECT_EQ(log().back(), " - DATA16: Updated  x: 1800  y: 260");
    pz::ndNetDiagram41_EntityDeleted({0, "OUT-1"});
    EXPECT_EQ(main_row("OUT_NODE").to_string(), "");
    EXPECT_EQ(log().at(log().size() - 2), " - Out_Node: OUT-1");
}

// A moved node is what the editor shows afterwards, whole: its name, fields, position and reach,
// after the edit pending on the node shown before has been written back.
TEST_F(DiagramEventsTest, AMovedNodeIsShownWholeInTheEditor) {
    drawn_sample();
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-3"), netdiagram::idoLeftClick});
    ASSERT_EQ(editor.Text1[0]->text(), "CI-3");
    editor.Text1[1]->set_text("19+35");   // station
    pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = true;

    ASSERT_TRUE(control().move_entity(*entity("MH-2"), 700, 300));
    EXPECT_EQ(node("CI-3", "STATION").to_string(), "19+35");
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(editor.SSIndexTab1->currentIndex(), 0);
    EXPECT_EQ(editor.Text1[0]->text(), "MH-2");
    EXPECT_EQ(editor.Text1[1]->text(), vb::Trim(node("MH-2", "STATION").to_string()));
    EXPECT_EQ(editor.shown_node.name, "MH-2");
    EXPECT_EQ(editor.Label11[0]->text().toStdString(), std::to_string(node("MH-2", "XD").to_long()));
    EXPECT_EQ(editor.Label12[0]->text().toStdString(), std::to_string(node("MH-2", "YD").to_long()));
    EXPECT_EQ(node("MH-2", "XD").to_long(), 700);
    EXPECT_TRUE(editor.shown_reach.shown);
    EXPECT_EQ(editor.shown_reach.name, "MH-2");
    EXPECT_FALSE(editor.SSPanel6->isHidden());
    EXPECT_TRUE(box_texts().empty());
}

// A reach whose downstream end is dragged to another node is shown with its own upstream node.
TEST_F(DiagramEventsTest, AReconnectedReachIsShownWithItsNode) {
    drawn_sample();
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-3"), netdiagram::idoLeftClick});
    ASSERT_EQ(editor.Text1[0]->text(), "CI-3");
    netdiagram::BeforeStretchRelationArgs a;
    a.StretchedRelation = entity("MH-2")->Outgoing.front();
    a.NewTargetEntity = entity("GI-1");
    pz::ndNetDiagram41_BeforeStretchRelation(a);
    ASSERT_EQ(a.Status, netdiagram::idoAllowAction);
    EXPECT_EQ(reach("MH-2", "NODE2").to_string(), "GI-1");
    EXPECT_EQ(editor.Text1[0]->text(), "MH-2");
    EXPECT_EQ(editor.shown_node.name, "MH-2");
    EXPECT_EQ(editor.shown_reach.name, "MH-2");
    EXPECT_FALSE(editor.SSPanel6->isHidden());
}

TEST_F(DiagramEventsTest, ClicksWriteBackPendingEditsAndShowTheObject) {
    drawn_sample();
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    pz::ndNetDiagram41_ClickEntityEx({entity("MH-2"), netdiagram::idoLeftClick});
    ASSERT_EQ(editor.Text1[0]->text(), "MH-2");
    editor.Text1[1]->set_text("19+35");   // station
    pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = true;

    // A right click writes the edit back but selects nothing.
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-1"), netdiagram::idoRightClick});
    EXPECT_EQ(node("MH-2", "STATION").to_string(), "19+35");
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(editor.Text1[0]->text(), "MH-2");

    // The outfall: its page, no reach panel.
    pz::ndNetDiagram41_ClickEntityEx({entity("OUT-1"), netdiagram::idoLeftClick});
    EXPECT_EQ(editor.SSIndexTab1->currentIndex(), 1);
    EXPECT_TRUE(editor.SSPanel6->isHidden());

    // A connector: its node and its reach.
    pz::ndNetDiagram41_ClickRelationEx({entity("CI-4")->Outgoing.front(), netdiagram::idoLeftClick, {}});
    EXPECT_EQ(editor.SSIndexTab1->currentIndex(), 0);
    EXPECT_EQ(editor.Text1[0]->text(), "CI-4");
    EXPECT_FALSE(editor.SSPanel6->isHidden());
    EXPECT_EQ(log().front(), "ClickEntityEx: ClickedEntity 'MH-2'");
}

TEST_F(DiagramEventsTest, DeletingANodeDropsItsPendingEditAndShowsTheFirstNode) {
    drawn_sample();
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-5"), netdiagram::idoLeftClick});
    pz::EDIT_NR::instance().Text1[1]->set_text("99+99");
    pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = true;
    pz::REACH_RECORD_NEEDS_TO_BE_UPDATED = true;
    pz::Diagi::instance().List2->clear();
    services->message_box.clear();
    ASSERT_TRUE(control().delete_entity(*entity("CI-5")));
    EXPECT_EQ(node("CI-5", "NAME").to_string(), "<no row>");
    EXPECT_EQ(reach("CI-5", "NAME").to_string(), "<no row>");
    EXPECT_TRUE(box_texts().empty()) << "the deleted records' edits are dropped without a word";
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_FALSE(pz::REACH_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_EQ(pz::EDIT_NR::instance().Text1[0]->text(), "CI-1") << "the system's first node";
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines.front(), "EntityDeleted");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " - Reach: CI-5"), 1);
}

TEST_F(DiagramEventsTest, TheLastNodeOfASystemIsDeleted) {
    drawn_sample([](jet::Database& db) {
        db.delete_where("NODE", jet::eq("SYSTEM", "MAIN") && !jet::eq("NAME", "CI-1"));
        db.delete_where("REACH", jet::eq("SYSTEM", "MAIN") && !jet::eq("NAME", "CI-1"));
    });
    ASSERT_NE(entity("CI-1"), nullptr);
    pz::ndNetDiagram41_ClickEntityEx({entity("CI-1"), netdiagram::idoLeftClick});
    services->message_box.clear();
    ASSERT_TRUE(control().delete_entity(*entity("CI-1")));
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(node("CI-1", "NAME").to_string(), "<no row>");
    EXPECT_EQ(reach("CI-1", "NAME").to_string(), "<no row>");
    EXPECT_EQ(entity("CI-1"), nullptr) << "the shape stays deleted";
    EXPECT_EQ(pz::EDIT_NR::instance().Text1[0]->text(), "") << "the editor shows no node";
    EXPECT_FALSE(pz::EDIT_NR::instance().shown_reach.shown);
}

}  // namespace
}  // namespace pz_test
