#include "diagram/windows/draw_diagram.h"

#include "database/engine/globals.h"
#include "database/engine/settings_file.h"
#include "diagram/windows/Diagi.h"
#include "diagram/windows/XYRENUM.h"
#include "diagram/windows/background_picture.h"
#include "diagram/engine/coordinates.h"
#include "diagram/engine/diagram_state.h"
#include "diagram/engine/entity_names.h"
#include "diagram/engine/labels.h"
#include "hydraulics/engine/error_trap.h"
#include "palette/engine/codepage.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/runtime_error.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/vb/errors.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace pz {

namespace {

constexpr std::array<const char*, 7> ENTITY_CLASSES = {"Curb Inlet",       "Outfall",     "Manhole",     "Endwall - Straight",
                                                       "Endwall - Sloped", "Ditch Inlet", "Gutter Inlet"};
constexpr const char* NODE_CLASS = "Curb Inlet";
constexpr const char* OUTFALL_CLASS = "Outfall";
constexpr const char* REACH_CLASS = "18 Inch Pipe";
constexpr std::int16_t ENTITY_SIZE = 24;
constexpr const char* OUTFALL_ACTIVITY = "Attempting to find Structure Name in the System Outfall and Header Detail record.";

// DIAGRAM_DRAWING is true while this lives.
struct DrawingFlag {
    DrawingFlag() { DIAGRAM_DRAWING = true; }
    ~DrawingFlag() { DIAGRAM_DRAWING = false; }
    DrawingFlag(const DrawingFlag&) = delete;
    DrawingFlag& operator=(const DrawingFlag&) = delete;
};

// The diagram class of every structure, read once from all rows of T6 (the first row of a name wins).
class StructureClasses {
public:
    explicit StructureClasses(const std::shared_ptr<jet::Database>& db) {
        jet::Recordset t6(db, jet::Source::table("T6"));
        for (; !t6.eof(); t6.move_next())
            classes_.try_emplace(palette::fold_case(t6.field("NAME").to_string()), t6.field("DIAGRAM_CLASS_NAME"));
    }
    // nullptr when no structure has that name.
    const jet::Value* find(const std::string& name) const {
        const auto it = classes_.find(palette::fold_case(vb::Trim(name)));
        return it == classes_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, jet::Value> classes_;
};

std::string node_class(const StructureClasses& classes, const jet::Value& structure) {
    if (structure.is_null()) return NODE_CLASS;
    const jet::Value* c = classes.find(structure.as_string());
    if (c == nullptr || c->is_null()) return NODE_CLASS;
    const std::string name = vb::Trim(c->as_string());
    return is_diagram_entity_class(name) ? name : NODE_CLASS;
}

// The outfall's class is taken as stored (not trimmed); a Null structure draws an outfall.
std::string outfall_class(const StructureClasses& classes, const jet::Value& structure) {
    if (structure.is_null()) return OUTFALL_CLASS;
    const jet::Value* c = classes.find(structure.as_string());
    if (c == nullptr || c->is_null()) return OUTFALL_CLASS;
    const std::string name = c->as_string();
    return is_diagram_entity_class(name) ? name : OUTFALL_CLASS;
}

int error_number(const std::exception& e) {
    if (auto* j = dynamic_cast<const jet::JetError*>(&e)) return j->number();
    if (auto* v = dynamic_cast<const vb::VbError*>(&e)) return v->number();
    if (auto* r = dynamic_cast<const forms::RuntimeError*>(&e)) return r->number();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;
    return 5;
}

void show_error_trap(int number) {
    ERROR_TRAP(number, [](const std::string& text, const std::string& title) {
        forms::Beep();
        forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, title);
    });
}

// Asks for a palette file when none is set; false when the dialog was cancelled (raised).
void choose_palette_file(MDIForm1& main) {
    if (vb::Len(DIAGRAM_PALETTE_FILE) > 1) return;
    forms::MsgBox("Diagramming palette file 'PymoZqV3.PLT' not found.", forms::Buttons::OkOnly, forms::Icon::None,
                  "Missing File");
    forms::CommonDialog& dialog = main.CMDialog1;
    dialog.Filter = "Pymo Palette File (*.plt)|*.plt|All files (*.*)|*.*";
    dialog.FileName = "*.plt";
    dialog.CancelError = true;
    dialog.ShowOpen();
    DIAGRAM_PALETTE_FILE = dialog.FileName;
    WRITE_INI_FILE(DIAGRAM_PALETTE_FILE, 3);
}

void load_palette(netdiagram::NetDiagram& control) {
    control.Palette.Reset();
    const bool read = control.Palette.Read(DIAGRAM_PALETTE_FILE);
    // A damaged file has had its own message from the reader.
    if (!read && control.model().LastError().empty())
        forms::MsgBox("The diagram palette file '" + DIAGRAM_PALETTE_FILE +
                          "' cannot be read.\rThe system is drawn without its node and pipe symbols; choose the palette "
                          "file in Setup Files.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation);
    control.Palette.set_Visible(true);
}

void fit_zoom(netdiagram::NetDiagram& control, const CoordinateExtents& e) {
    DIAGRAM_DRAWING = false;
    const double max_x = e.max_x;
    const double max_y = e.max_y;
    const double f = std::max(max_x, max_y) * 0.001 + 5;
    if (max_x * max_y > 0) {
        const double rx = control.Width() / max_x;
        const double ry = control.Height() / max_y;
        const double z = rx < ry ? f * rx : f * ry;
        if (z - 2 > 10 && z - 2 < 200) control.set_ZoomValue(z - 2);
    }
    control.view().centerOn(control.scene().content_rect().center());
    MAX_X = static_cast<float>(max_x);
    MAX_Y = static_cast<float>(max_y);
}

}  // namespace

bool is_diagram_entity_class(const std::string& class_name) {
    return std::find(ENTITY_CLASSES.begin(), ENTITY_CLASSES.end(), class_name) != ENTITY_CLASSES.end();
}

void DRAW_DIAGRAM(bool fit) {
    MDIForm1& main = MDIForm1::instance();
    ProjectCursors& cursors = main.cursors();
    netdiagram::NetDiagram& control = *Diagi::instance().ndNetDiagram41;
    const std::string system = main.current_system();
    try {
        // The rows as they are now: other writers (the import, the runs) add and change rows beside
        // these cursors, which would otherwise hold the rows they read when the system was chosen.
        for (jet::DataControl* data : {&cursors.Data16, &cursors.Data51, &cursors.Data52})
            if (data->bound()) data->recordset().requery();
        // 1. Coordinate check.
        COORDINATES_VALID = coordinates_in_range(cursors, system);
        if (!COORDINATES_VALID) {
            forms::show_modal<XYRENUM>();
            if (!COORDINATES_VALID) {
                forms::Beep();
                forms::MsgBox("Northing && Easting coordinates outside diagram limits. Diagram will not be drawn.");
                return;
            }
        }
        DrawingFlag drawing;
        // 3.-5. Palette and background picture.
        choose_palette_file(main);
        load_palette(control);
        const std::string background = background_picture();
        if (background != control.Graphic()) control.set_Graphic(background);
        jet::Recordset& t16 = cursors.Data16.recordset();

        // 6. Extents, normalisation and write-back.
        const CoordinateExtents extents = coordinate_extents(cursors, system);
        normalise_coordinates(cursors, system, extents);

        // 7. - 10. The drawing; its label repairs are written together.
        control.ResetDiagram();
        jet::Transaction transaction(*cursors.db);
        const StructureClasses classes(cursors.db);
        LabelContext context{cursors, system, main.Combo2->list_index(), METRIC_UNITS, [](const std::string& text) {
                                 forms::Beep();
                                 forms::MsgBox(text);
                             }};
        LabelBuilder labels(context, true);

        jet::Recordset& nodes = cursors.Data51.recordset();
        const bool have_nodes = !nodes.bof();
        if (have_nodes) {
            for (nodes.move_first(); !nodes.eof(); nodes.move_next()) {
                const std::string name = vb::Trim(nodes.field("NAME").to_string());
                const double x = nodes.field("XD").to_double();
                const double y = nodes.field("YD").to_double();
                const std::string class_name = node_class(classes, nodes.field("STRUCT_NAME"));
                const std::string label = labels.node_label();
                const std::int32_t id = NEXT_DIAGRAM_ID();
                palette::Entity* e = control.AddEntityFromClassEx(id, name, class_name, label, vb::CInt(x), vb::CInt(y),
                                                                  ENTITY_SIZE, ENTITY_SIZE);
                if (e != nullptr) control.set_CanResize(*e, false);
            }
        }

        if (!t16.bof() && t16.find_first(jet::eq("SYSTEM", vb::Trim(system)))) {
            const jet::Value out_node = t16.field("OUT_NODE");
            // A deleted outfall leaves an empty name: there is no outfall to draw.
            if (!out_node.is_null() && !vb::Trim(out_node.as_string()).empty()) {
                const double x = t16.field("XD").to_double();
                const double y = t16.field("YD").to_double();
                CURRENT_ACTIVITY = OUTFALL_ACTIVITY;
                const std::string class_name = outfall_class(classes, t16.field("STRUCT_NAME"));
                const std::string label = labels.outfall_label();
                const std::string name = vb::Trim(out_node.as_string());
                const std::int32_t id = NEXT_DIAGRAM_ID();
                control.AddEntityFromClassEx(id, name, class_name, label, vb::CInt(x), vb::CInt(y), ENTITY_SIZE,
                                             ENTITY_SIZE);
                CURRENT_ACTIVITY.clear();   // done: a later error is not this step's
            }
        }

        jet::Recordset& reaches = cursors.Data52.recordset();
        if (!have_nodes || reaches.bof()) {
            transaction.commit();
            // 11. An empty drawing is shown from its origin: the user adds its first nodes there.
            if (fit && control.model().entities.empty()) control.show_origin();
            return;
        }
        for (reaches.move_first(); !reaches.eof(); reaches.move_next()) {
            const std::string name = reaches.field("NAME").to_string();
            const std::string node1 = reaches.field("NODE1").to_string();
            const std::string node2 = reaches.field("NODE2").to_string();
            if (name.empty() || node1.empty() || node2.empty()) continue;
            const std::string label = labels.reach_label();
            const std::int32_t id = NEXT_DIAGRAM_ID();
            control.AddRelationFromClass(id, vb::Trim(name), REACH_CLASS, label, 0, node1, 0, node2);
        }
        transaction.commit();

        // 11. Fitting.
        if (fit) fit_zoom(control, extents);
    } catch (const std::exception& e) {
        show_error_trap(error_number(e));
        forms::set_mouse_pointer(forms::MousePointer::Default);
    }
}

}  // namespace pz
