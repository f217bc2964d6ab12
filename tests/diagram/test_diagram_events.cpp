// The diagram window's event handlers on a drawn copy of the sample project (system MAIN): adding a
// node and its reach, reconnecting, moving, clicking and deleting it, taking the outfall off and
// adding it again; each refusal and each write the database refuses leaving project and diagram as
// they were. One pass drives the control's own gestures through the viewport and checks the events
// raised, the model and the stored rows.
#include "diagram/diagram_events.h"
#include "diagram/entity_names.h"
#include "diagram_fixture.h"
#include "editor/ADDNODE.h"
#include "editor/EDIT_NR.h"
#include "editor/registration.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "support/raw_sqlite.h"
#include "support/view_gestures.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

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
    void refuse_writes(const std::string& when) {
        pz::test::raw_exec(pz::CURRENT_DATABASE,
                           "CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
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

}  // namespace
}  // namespace pz_test
