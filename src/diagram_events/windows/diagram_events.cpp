#include "diagram_events/windows/diagram_events.h"

#include "database/engine/globals.h"
#include "database/engine/names.h"
#include "diagram/windows/Diagi.h"
#include "diagram/engine/coordinates.h"
#include "diagram/engine/diagram_state.h"
#include "diagram/windows/draw_diagram.h"
#include "diagram/engine/entity_names.h"
#include "diagram/engine/labels.h"
#include "editor/windows/ADDNODE.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/records.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/jet/field_types.h"
#include "platform/jet/jet.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <array>
#include <exception>
#include <functional>
#include <string>

namespace pz {

namespace {

using netdiagram::idoCancelAction;

constexpr int SHAPE_SIZE = 24;             // nodes and outfalls are squares of 24 diagram units
constexpr int LARGEST_CORNER = 32767 - SHAPE_SIZE;

// The relation classes that stand for pipe sizes, each with the T0 field naming its pipe.
constexpr std::array<std::pair<const char*, const char*>, 12> PIPE_CLASSES{{
    {"12 Inch Pipe", "PIPE_CLASS_0"}, {"15 Inch Pipe", "PIPE_CLASS_1"}, {"18 Inch Pipe", "PIPE_CLASS_2"},
    {"24 Inch Pipe", "PIPE_CLASS_3"}, {"30 Inch Pipe", "PIPE_CLASS_4"}, {"36 Inch Pipe", "PIPE_CLASS_5"},
    {"42 Inch Pipe", "PIPE_CLASS_6"}, {"48 Inch Pipe", "PIPE_CLASS_7"}, {"54 Inch Pipe", "PIPE_CLASS_8"},
    {"60 Inch Pipe", "PIPE_CLASS_9"}, {"66 Inch Pipe", "PIPE_CLASS_10"}, {"72 Inch Pipe", "PIPE_CLASS_11"},
}};

MDIForm1& main_window() { return MDIForm1::instance(); }
ProjectCursors& cursors() { return main_window().cursors(); }
std::string current_system() { return main_window().current_system(); }

void log(const std::string& line) { Diagi::log(line); }

// A refusal's message: a beep, then a box with OK only and the program's title.
void tell(const std::string& text) {
    forms::Beep();
    forms::MsgBox(text);
}

// A number in a log line: one blank before a number that is not negative.
std::string log_number(long long n) { return vb::Str(n); }

// The editor in view: shown when hidden, the diagram window's hint put away.
void bring_editor_into_view() {
    if (EDIT_NR::visible_now()) return;
    EDIT_NR::set_visible(true);
    Diagi& window = Diagi::instance();
    window.Text1->hide();
    window.Text1->raise();
}

// The current system's own T16 row, found by name on Data16; false (with the cursor wherever the
// failed find left it) when the system has no row.
bool find_system_row(const std::string& system) {
    return cursors().Data16.recordset().find_first(jet::eq("SYSTEM", system));
}

void tell_missing_system_row(const std::string& system) {
    tell("The system '" + system + "' has no record in the systems table.");
}

LabelBuilder single_label_builder() {
    MDIForm1& main = main_window();
    LabelContext context{main.cursors(), current_system(), main.Combo2->list_index(), METRIC_UNITS,
                         [](const std::string& text) { tell(text); }};
    return LabelBuilder(context, false);
}

// A failure inside a request or report: shown once, as the error it is.
void show_failure(const std::exception& error) { forms::report_unhandled(error); }

// After a rollback the cursors may hold rows that were never stored: they read the project again.
void reread_cursors() {
    ProjectCursors& c = cursors();
    for (jet::DataControl* cursor : {&c.Data16, &c.Data51, &c.Data52}) {
        try {
            cursor->refresh();
        } catch (const std::exception&) {
            // The project itself failed; the error has been shown.
        }
    }
}

// Runs one request's edit: the rows it writes in one transaction. A failure rolls back, is shown
// once and refuses the request.
void run_request(std::int32_t& status, const std::function<void()>& edit) {
    try {
        // What the editor holds is written to its own records first, so that a rollback of the
        // request never takes a written-back edit with it.
        save_pending_edits(false);
        jet::Transaction transaction(*cursors().db);
        edit();
        transaction.commit();
    } catch (const std::exception& error) {
        status = idoCancelAction;
        reread_cursors();
        show_failure(error);
    }
}

// Runs the edit of a report event (the diagram has already changed): a failure rolls back, is
// shown once, and the diagram is drawn again from the project.
void run_report(const std::function<void()>& edit) {
    try {
        jet::Transaction transaction(*cursors().db);
        edit();
        transaction.commit();
    } catch (const std::exception& error) {
        reread_cursors();
        show_failure(error);
        call_hook(shell_hooks().DRAW_DIAGRAM, false);
    }
}

// A new shape becomes a 24-unit square from its top-left corner; a corner too far out for the
// square to fit the 16-bit diagram area moves to the nearest place where it fits.
void make_square(netdiagram::EntityAddRequestArgs& a) {
    if (a.Left > LARGEST_CORNER) a.Left = static_cast<std::int16_t>(LARGEST_CORNER);
    if (a.Top > LARGEST_CORNER) a.Top = static_cast<std::int16_t>(LARGEST_CORNER);
    a.Right = static_cast<std::int16_t>(a.Left + SHAPE_SIZE);
    a.Bottom = static_cast<std::int16_t>(a.Top + SHAPE_SIZE);
}

// Whether the editor shows this system's record under this name (its pending edit belongs to it).
bool editor_shows(const ShownRecord& shown, const std::string& system, const std::string& name) {
    return EDIT_NR_LOADED && shown.shown && same_name(vb::Trim(shown.system), system) &&
           same_name(vb::Trim(shown.name), name);
}

// Writes the outfall and header fields of a system's T16 row, in their order: the outfall's name,
// structure and position, and every other outfall, header and storm-event field back to its
// starting value (an added outfall starts from return period 1, a deleted one leaves 3).
void write_outfall(jet::Recordset& row, const std::string& name, const std::string& structure, const jet::Value& x,
                   const jet::Value& y, int return_period) {
    row.edit();
    row.set("OUT_NODE", name);
    row.set("STRUCT_NAME", structure);
    row.set("XD", x);
    row.set("YD", y);
    row.set("OUT_BL", "");
    row.set("OUT_STA", "");
    row.set("OUT_OFF", 0);
    row.set("OUT_EL", 0);
    row.set("OUT_TW", 0);
    row.set("DESIGNED BY", "");
    row.set("CHECKED BY", "");
    row.set("ZONE", 1);
    row.set("FREQ", return_period);
    row.set("LOCATION", "");
    row.set("FREQUENCY", "");
    row.set("INTENSITY_METHOD", 0);
    row.set("AREA1", 0);
    row.set("AREA2", 0);
    row.set("AREA3", 0);
    row.set("EXIT_LOSS_COEFF", 0);
    row.update();
}

void show_editor_page(int page) { EDIT_NR::instance().SSIndexTab1->setCurrentIndex(page); }

void show_node_page() {
    show_editor_page(0);
    EDIT_NR_DISPLAY_NODE_RECORD();
    EDIT_NR::instance().Command3_Click(1);
}

// The reach panel shows the reach leaving `name`, or is hidden when none leaves it; the node fields
// are open only with a reach.
void show_reach_of(const std::string& name) {
    const bool has_reach = cursors().Data52.recordset().find_first(jet::eq("NODE1", name));
    if (has_reach) EDIT_NR_DISPLAY_REACH_RECORD();
    else EDIT_NR_CLEAR_REACH_DISPLAY();
    EDIT_NR::instance().SSPanel6->setVisible(has_reach);
    EDIT_NR_ENABLE_NODE_FIELDS(has_reach ? 1 : 0);
}

// The node on which the node cursor stands, on the node page, with its reach.
void show_node_with_its_reach(const std::string& name) {
    show_node_page();
    show_reach_of(name);
}

// --- EntityAddRequest ----------------------------------------------------------------------------

// Asks the new-node dialog for the shape's name and structure. Cancelled: the request is refused
// and false returned. Otherwise the entity takes the name, its 24-unit square and a new id.
bool ask_new_node(netdiagram::EntityAddRequestArgs& a) {
    NEW_NODE_CLASS_NAME = a.ClassName;
    // The shape is created where its position will be stored; the dialog shows that position.
    const auto [x, y] = placed_position(a.Left, a.Top);
    ADDNODE::show_dialog(x, y);
    if (NEW_NODE_NAME.empty()) {
        a.Status = idoCancelAction;
        log(" - - cancelled - -");
        return false;
    }
    a.Name = NEW_NODE_NAME;
    a.Left = static_cast<std::int16_t>(x);
    a.Top = static_cast<std::int16_t>(y);
    make_square(a);
    a.ID = NEXT_DIAGRAM_ID();
    return true;
}

void add_outfall(netdiagram::EntityAddRequestArgs& a, const std::string& system) {
    // A shape the drawing adds under the outfall's name: sized and numbered only.
    if (!a.Name.empty()) {
        make_square(a);
        a.ID = NEXT_DIAGRAM_ID();
        return;
    }
    if (!find_system_row(system)) {
        tell_missing_system_row(system);
        a.Status = idoCancelAction;
        return;
    }
    const std::string outfall = vb::Trim(cursors().Data16.recordset().field("OUT_NODE").to_string());
    if (!outfall.empty()) {
        tell("An outfall node '" + outfall + "' already exist for this system '" + system + "'.");
        a.Status = idoCancelAction;
        log(" - - cancelled - -");
        return;
    }
    if (!ask_new_node(a)) return;

    const std::string name = NEW_NODE_NAME;
    const std::string structure = NEW_NODE_STRUCT_NAME;
    run_request(a.Status, [&] {
        // The dialog's search among the outfalls moved the system cursor.
        if (!find_system_row(system)) throw jet::make_error(jet::err::NO_CURRENT_RECORD);
        write_outfall(cursors().Data16.recordset(), name, structure, static_cast<int>(a.Left), static_cast<int>(a.Top), 1);
        EDIT_NR_DISPLAY_OUTFALL_RECORD();
        a.Text = single_label_builder().outfall_label();
        log(" - DATA16: " + name + " " + structure + "  x:" + log_number(a.Left) + "  y:" + log_number(a.Top));
    });
}

void add_node(netdiagram::EntityAddRequestArgs& a, const std::string& system) {
    // A shape the drawing adds under its node's name passes untouched.
    if (!a.Name.empty()) return;
    if (!ask_new_node(a)) return;

    const std::string name = vb::Trim(NEW_NODE_NAME);
    const std::string structure = vb::Trim(NEW_NODE_STRUCT_NAME);
    jet::Recordset& nodes = cursors().Data51.recordset();
    if (nodes.find_first(jet::eq("NAME", name))) {
        tell("Node '" + NEW_NODE_NAME + "' already exist.");
        a.Status = idoCancelAction;
        return;
    }
    run_request(a.Status, [&] {
        jet::Recordset& rows = cursors().Data51.recordset();
        rows.add_new();
        rows.set("NAME", name);
        rows.set("SYSTEM", system);
        rows.set("XD", static_cast<int>(a.Left));
        rows.set("YD", static_cast<int>(a.Top));
        rows.set("STATION", "");
        for (const char* field : {"OFFSET", "INLET_ELEV", "MIN_HGL", "JUNC_LOSS_COEFF", "P_C1DA", "P_C2DA", "P_C3DA",
                                  "RUNOFF_C1", "RUNOFF_C2", "RUNOFF_C3"}) {
            rows.set(field, 0);
        }
        rows.set("TC", 10);
        rows.set("BASE_FLOW", 0);
        rows.set("STRUCT_NAME", structure);
        rows.set("CALC_RUNOFF_C1", true);
        rows.set("CALC_RUNOFF_C2", true);
        rows.set("CALC_RUNOFF_C3", true);
        rows.update();
        if (!rows.find_first(jet::eq("NAME", name))) throw jet::make_error(jet::err::NO_CURRENT_RECORD);
        a.Text = single_label_builder().node_label();
        log(" - DATA51: " + NEW_NODE_NAME + " " + NEW_NODE_STRUCT_NAME + "  x:" + log_number(a.Left) +
            "  y:" + log_number(a.Top));
    });
    // The editor shows the new node alone: it has no reach yet, so none is shown beside it.
    if (a.Status != idoCancelAction && cursors().Data51.recordset().find_first(jet::eq("NAME", name)))
        show_node_with_its_reach(name);
}

// --- Deleting ------------------------------------------------------------------------------------

// Deletes every reach of the system that starts or ends at `name`, in the cursor's order; each row
// is told to `deleted` before it goes. A pending edit of a deleted reach is dropped.
void delete_reaches_at(const std::string& system, const std::string& name,
                       const std::function<void()>& deleted) {
    jet::Recordset& reaches = cursors().Data52.recordset();
    const jet::Criteria at_name = jet::eq("NODE1", name) || jet::eq("NODE2", name);
    bool found = reaches.find_first(at_name);
    while (found) {
        if (editor_shows(EDIT_NR::instance().shown_reach, system, vb::Trim(reaches.field("NODE1").to_string()))) {
            REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
        }
        deleted();
        reaches.delete_current();
        found = reaches.find_next(at_name);
    }
}

void delete_outfall(const std::string& name, const std::string& system) {
    // The outfall's own pending edits go with it.
    OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = false;
    write_outfall(cursors().Data16.recordset(), "", "", jet::Value(), jet::Value(), 3);
    log(" - Out_Node: " + name);
    EDIT_NR_DISPLAY_OUTFALL_RECORD();
    delete_reaches_at(system, vb::Trim(name), [] {});
}

void delete_node(const std::string& name, const std::string& system) {
    const std::string n = vb::Trim(name);
    jet::Recordset& nodes = cursors().Data51.recordset();
    bool first_node_shown = false;
    std::string first_node;
    if (nodes.find_first(jet::eq("NAME", n))) {
        if (editor_shows(EDIT_NR::instance().shown_node, system, n)) NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
        nodes.delete_current();
        // The system's last node gone, there is no first row to move to.
        const bool none_left = nodes.record_count() == 0;
        if (!none_left) nodes.move_first();
        if (none_left || nodes.eof()) {
            log(" - Reg. Node: " + name);
            EDIT_NR_CLEAR_NODE_DISPLAY();
        } else {
            first_node = vb::Trim(nodes.field("NAME").to_string());
            EDIT_NR_DISPLAY_NODE_RECORD();
            first_node_shown = true;
        }
    }
    delete_reaches_at(system, n, [&] { log(" - Reach: " + name); });
    if (first_node_shown && cursors().Data52.recordset().find_first(jet::eq("NODE1", first_node))) {
        EDIT_NR_DISPLAY_REACH_RECORD();
    } else {
        EDIT_NR_CLEAR_REACH_DISPLAY();
    }
}

// --- Clicks --------------------------------------------------------------------------------------

}  // namespace

void ndNetDiagram41_EntityAddRequest(netdiagram::EntityAddRequestArgs& a) {
    const std::string system = current_system();
    if (system.empty()) {
        tell("A System must be added before a node can be created.\rUse: Edit|Storm Sewer System "
             "Add/Delete/Rename pulldown to add a new system.");
        a.Status = idoCancelAction;
        return;
    }
    bring_editor_into_view();
    log("EntityAddRequest: Name '" + vb::Trim(a.Name) + "'");
    if (a.ClassName == "Outfall") {
        add_outfall(a, system);
    } else {
        add_node(a, system);
    }
}

void ndNetDiagram41_RelationAddRequest(netdiagram::RelationAddRequestArgs& a) {
    log("RelationAddRequest: Name '" + vb::Trim(a.Name) + "'");
    // A relation the drawing adds under its reach's name passes untouched.
    if (!a.Name.empty()) return;
    const std::string system = current_system();
    if (system.empty() || a.SourceEntity == nullptr || a.DestinationEntity == nullptr) {
        a.Status = idoCancelAction;
        return;
    }
    ProjectCursors& c = cursors();
    jet::Value pipe("");
    const std::string class_name = vb::Trim(a.ClassName);
    for (const auto& [relation_class, field] : PIPE_CLASSES) {
        if (class_name == relation_class) pipe = c.Data0.recordset().field(field);
    }
    a.Name = GET_ENTITY_NAME(a.SourceEntity->Text);
    a.ID = NEXT_DIAGRAM_ID();
    const std::string source = vb::Trim(a.Name);
    const std::string destination = vb::Trim(GET_ENTITY_NAME(a.DestinationEntity->Text));

    // One outgoing reach a node: a reach is named after its upstream node, but an imported one
    // need not be, so its upstream node is looked at too.
    jet::Recordset& reaches = c.Data52.recordset();
    if (reaches.find_first(jet::eq("NAME", source)) || reaches.find_first(jet::eq("NODE1", source))) {
        tell("Node '" + source + "' already has an outgoing Reach.\rOnly one(1) outgoing reach is allowed.");
        a.Status = idoCancelAction;
        return;
    }
    run_request(a.Status, [&] {
        jet::Recordset& rows = cursors().Data52.recordset();
        rows.add_new();
        rows.set("SYSTEM", system);
        rows.set("NAME", source);
        rows.set("PIPE_NAME", pipe);
        rows.set("NODE1", source);
        rows.set("NODE2", destination);
        rows.set("ELEV1", 0);
        rows.set("ELEV2", 0);
        rows.set("LENGTH", 0);
        rows.set("CALC_PIPEL", false);
        rows.set("CALC_TO_ELEV", true);
        rows.set("CALC_FROM_ELEV", true);
        rows.set("FROM_FL_CL", true);
        rows.set("TO_FL_CL", true);
        rows.set("BARRELS", 1);
        rows.set("CALC_PIPESIZE", true);
        rows.set("REACH_TYPE", -1);
        rows.update();
        cursors().Data52.refresh();
        jet::Recordset& fresh = cursors().Data52.recordset();
        if (!fresh.find_first(jet::eq("NAME", source))) throw jet::make_error(jet::err::NO_CURRENT_RECORD);
        a.Text = single_label_builder().reach_label();
        cursors().Data51.recordset().find_first(jet::eq("NAME", source));
        EDIT_NR_DISPLAY_REACH_RECORD();
        EDIT_NR_DISPLAY_NODE_RECORD();
    });
}

void ndNetDiagram41_BeforeStretchRelation(netdiagram::BeforeStretchRelationArgs& a) {
    log("BeforeStretchRelation: StretchedRelation ");
    if (a.NewTargetEntity == nullptr || a.StretchedRelation == nullptr) {
        a.Status = idoCancelAction;
        return;
    }
    if (a.ReferencePoint == netdiagram::idoSourcePoint) {
        tell("The upstream end of a reach cannot be relocated.");
        a.Status = idoCancelAction;
        return;
    }
    const std::string& text = a.NewTargetEntity->Text;
    log("        - NewTargetEntity.Text: '" + text + "'");
    if (text.empty()) {
        a.Status = idoCancelAction;
        return;
    }
    const std::string name = GET_ENTITY_NAME(text);
    if (name.empty()) {
        tell("Missing downstream node name");
        a.Status = idoCancelAction;
        return;
    }
    netdiagram::NetDiagram& control = *Diagi::instance().ndNetDiagram41;
    if (control.EntityList.Reset()) {
        bool on_diagram = false;
        const std::int32_t count = control.EntityList.Count();
        for (std::int32_t i = 0; i < count && !on_diagram; ++i) {
            const palette::Entity* entity = control.EntityList.Next();
            on_diagram = entity != nullptr && GET_ENTITY_NAME(entity->Text) == name;
        }
        if (!on_diagram) {
            a.Status = idoCancelAction;
            return;
        }
    }
    jet::Recordset& reaches = cursors().Data52.recordset();
    if (!reaches.find_first(jet::eq("NAME", vb::Trim(a.StretchedRelation->UserName)))) {
        a.Status = idoCancelAction;
        return;
    }
    const std::string downstream = vb::Trim(name);
    if (vb::Trim(reaches.field("NODE1").to_string()) == downstream) {
        a.Status = idoCancelAction;
        return;
    }
    // Written here, before the connector moves, so that a failure is a refusal and the end snaps back.
    run_request(a.Status, [&] {
        jet::Recordset& reach = cursors().Data52.recordset();
        reach.edit();
        reach.set("NODE2", downstream);
        reach.update();
        log(" - Updated Data52:Node2= " + downstream);
        // The editor shows the reach with its own upstream node, not beside another node.
        const std::string upstream = vb::Trim(reach.field("NODE1").to_string());
        if (cursors().Data51.recordset().find_first(jet::eq("NAME", upstream))) show_node_with_its_reach(upstream);
        else EDIT_NR_DISPLAY_REACH_RECORD();
    });
}

void ndNetDiagram41_AfterStretchRelation(const netdiagram::AfterStretchRelationArgs& a) {
    Diagi& window = Diagi::instance();
    if (window.List2->count() > 200) window.List2->clear();
    const std::string reach = a.StretchedRelation != nullptr ? vb::Trim(a.StretchedRelation->UserName) : "";
    const std::string entity = a.NewEntity != nullptr ? vb::Trim(a.NewEntity->UserName) : "";
    log("AfterStretchRelation: StretchedRelation '" + reach + "'  NewEntity '" + entity + "'");
}

void ndNetDiagram41_EntityDeleted(const netdiagram::EntityDeletedArgs& a) {
    log("EntityDeleted");
    if (a.Name.empty()) return;
    const std::string system = current_system();
    if (system.empty()) return;
    const std::string n = vb::Trim(a.Name);
    run_report([&] {
        // A system without its row has no outfall: the name can only be a node's.
        const bool has_row = find_system_row(system);
        const std::string outfall =
            has_row ? vb::Trim(cursors().Data16.recordset().field("OUT_NODE").to_string()) : std::string();
        if (!outfall.empty() && same_name(outfall, n)) {
            delete_outfall(a.Name, system);
        } else {
            delete_node(a.Name, system);
        }
    });
}

void ndNetDiagram41_EntityMoved(palette::Entity& entity) {
    // Moving a shape back to its stored position raises this event again: that move is no move.
    static bool placing = false;
    if (placing) return;
    log("EntityMoved");
    if (DIAGRAM_DRAWING) return;
    const std::string system = current_system();
    if (system.empty()) return;
    const std::string n = vb::Trim(GET_ENTITY_NAME(entity.Text));
    const std::pair<int, int> placed = placed_position(entity.Left, entity.Top);
    const int x = placed.first;
    const int y = placed.second;
    const std::string x_text = std::to_string(x);
    const std::string y_text = std::to_string(y);
    const std::string position = "  x:" + log_number(x) + "  y:" + log_number(y);
    // A moved node becomes the node the editor shows, whole; the edit pending on the node shown
    // before is written back first (a refused one is told and dropped).
    const bool is_node = cursors().Data51.recordset().find_first(jet::eq("NAME", n));
    if (is_node) save_pending_edits(true);
    bool moved_node = false;
    bool moved_outfall = false;
    run_report([&] {
        jet::Recordset& nodes = cursors().Data51.recordset();
        if (nodes.find_first(jet::eq("NAME", n))) {
            nodes.edit();
            nodes.set("XD", x);
            nodes.set("YD", y);
            if (editor_shows(EDIT_NR::instance().shown_node, system, n)) {
                EDIT_NR& editor = EDIT_NR::instance();
                editor.Label11[0]->setText(QString::fromStdString(x_text));
                editor.Label12[0]->setText(QString::fromStdString(y_text));
            }
            nodes.update();
            log(" - DATA51: Updated" + position);
            moved_node = true;
            return;
        }
        if (!find_system_row(system)) return;
        jet::Recordset& row = cursors().Data16.recordset();
        const jet::Value outfall = row.field("OUT_NODE");
        // Names compare as the database compares them, without regard to letter case (as the node
        // search above and the outfall test of a deletion do).
        if (outfall.is_null() || !same_name(vb::Trim(outfall.to_string()), n)) return;
        row.edit();
        row.set("XD", x);
        row.set("YD", y);
        EDIT_NR& editor = EDIT_NR::instance();
        editor.Label11[1]->setText(QString::fromStdString(x_text));
        editor.Label12[1]->setText(QString::fromStdString(y_text));
        row.update();
        log(" - DATA16: Updated" + position);
        moved_outfall = true;
    });
    // The shape goes where its position was stored.
    if ((moved_node || moved_outfall) && (entity.Left != x || entity.Top != y)) {
        struct Placing {
            Placing() { placing = true; }
            ~Placing() { placing = false; }
        } while_placing;
        Diagi::instance().ndNetDiagram41->move_entity(entity, x, y);
    }
    if (moved_node && cursors().Data51.recordset().find_first(jet::eq("NAME", n))) {
        bring_editor_into_view();
        show_node_with_its_reach(n);
    }
}

void ndNetDiagram41_EntityAdded(palette::Entity& entity) {
    bring_editor_into_view();
    log("EntityAdded: EntityAdded '" + vb::Trim(entity.UserName) + "'");
    netdiagram::NetDiagram& control = *Diagi::instance().ndNetDiagram41;
    control.BringForward(entity);
    control.Repaint();
}

void ndNetDiagram41_NetDiagramMouseMove(const netdiagram::MouseMoveArgs& a) {
    main_window().set_status_text("xy: " + std::to_string(a.X) + "," + std::to_string(a.Y));
}

void ndNetDiagram41_ClickEntityEx(const netdiagram::ClickEntityArgs& a) {
    if (a.ClickedEntity == nullptr) return;
    bring_editor_into_view();
    log("ClickEntityEx: ClickedEntity '" + vb::Trim(a.ClickedEntity->UserName) + "'");
    save_pending_edits(true);
    if (a.MouseStatus != netdiagram::idoLeftClick) return;
    const std::string name = vb::Left(vb::Trim(GET_ENTITY_NAME(a.ClickedEntity->Text)), 8);
    ProjectCursors& c = cursors();
    if (c.Data51.recordset().find_first(jet::eq("NAME", name))) {
        show_node_page();
    } else if (find_system_row(current_system())) {
        // The outfall is recognised by its name as a move or a deletion recognises it.
        if (!name.empty() && same_name(c.Data16.recordset().field("OUT_NODE").to_string(), name)) {
            show_editor_page(1);
            EDIT_NR_DISPLAY_OUTFALL_RECORD();
        }
    }
    show_reach_of(name);
}

void ndNetDiagram41_ClickRelationEx(const netdiagram::ClickRelationArgs& a) {
    if (a.ClickedRelation == nullptr) return;
    bring_editor_into_view();
    log("ClickRelationEx: ClickedRelation '" + vb::Trim(a.ClickedRelation->UserName) + "'");
    if (a.MouseStatus != netdiagram::idoLeftClick) return;
    save_pending_edits(false);
    if (a.ClickedRelation->UserName.empty()) return;
    const std::string name = vb::Trim(a.ClickedRelation->UserName);
    ProjectCursors& c = cursors();
    if (c.Data51.recordset().find_first(jet::eq("NAME", name))) show_node_page();
    if (c.Data52.recordset().find_first(jet::eq("NAME", name))) {
        EDIT_NR_DISPLAY_REACH_RECORD();
        EDIT_NR::instance().SSPanel6->setVisible(true);
    }
}

void register_diagram_events() {
    Diagi::on_created() = [](Diagi& window) {
        netdiagram::ControlEvents& events = window.ndNetDiagram41->events;
        events.EntityAddRequest = ndNetDiagram41_EntityAddRequest;
        events.RelationAddRequest = ndNetDiagram41_RelationAddRequest;
        events.BeforeStretchRelation = ndNetDiagram41_BeforeStretchRelation;
        events.AfterStretchRelation = ndNetDiagram41_AfterStretchRelation;
        events.EntityDeleted = ndNetDiagram41_EntityDeleted;
        events.EntityMoved = ndNetDiagram41_EntityMoved;
        events.EntityAdded = ndNetDiagram41_EntityAdded;
        events.NetDiagramMouseMove = ndNetDiagram41_NetDiagramMouseMove;
        events.ClickEntityEx = ndNetDiagram41_ClickEntityEx;
        events.ClickRelationEx = ndNetDiagram41_ClickRelationEx;
        // Handled with no effect.
        events.DragAddRelation = [](netdiagram::DragAddRelationArgs&) {};
        events.DragAddRelationEnded = [](netdiagram::DragAddRelationEndedArgs&) {};
    };
}

}  // namespace pz
