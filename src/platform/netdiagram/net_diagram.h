// The diagramming control: shows a palette::DiagramModel on a QGraphicsView and turns the user's
// gestures into the control's events. It owns the model and is the only code that changes it. Every
// change, from a member call or a tool, takes one path: fill the event's arguments, raise the event,
// and stop with the diagram untouched when a request's Status comes back idoCancelAction; otherwise
// change the model, update the index, tell the scene, and raise the report event. There is no undo
// of its own: every change reaches the program as an event.
//
// Members keep the names the program calls them by (AddEntityFromClassEx, ResetDiagram, Palette,
// Graphic, ZoomValue, EntityList, ...). Coordinates are diagram units; Width and Height are the
// control's size in twips.
#pragma once

#include "palette/engine/diagram_model.h"
#include "platform/netdiagram/control_events.h"
#include "platform/netdiagram/diagram_index.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPagedPaintDevice;

namespace netdiagram {

class AddEntityTool;
class DiagramRenderer;
class AddRelationTool;
class DiagramScene;
class DiagramView;
class OverviewView;
class SelectTool;
class StretchTool;
class Tool;
class ToolsPaletteWindow;

class NetDiagram : public QWidget, public palette::DiagramHost {
public:
    explicit NetDiagram(QWidget* parent = nullptr);
    ~NetDiagram() override;

    ControlEvents events;

    // --- Members -------------------------------------------------------------------------------
    // Adds an entity of a class with its rectangle from (X, Y) to (X + Width, Y + Height) after the
    // EntityAddRequest; nullptr when it was refused. Raises no error.
    palette::Entity* AddEntityFromClassEx(std::int32_t UserID, const std::string& UserName, const std::string& ClassName,
                                          const std::string& Text, std::int16_t X, std::int16_t Y, std::int16_t Width,
                                          std::int16_t Height);
    // Adds a relation of a class between two entities, each found by its UserID when the id is not 0,
    // else by its name; false when an end is not found or the RelationAddRequest refused it.
    bool AddRelationFromClass(std::int32_t UserID, const std::string& UserName, const std::string& ClassName,
                              const std::string& Text, std::int32_t Src_ID, const std::string& Src_Name,
                              std::int32_t Dst_ID, const std::string& Dst_Name);
    // Removes every entity and relation.
    void ResetDiagram();

    // The palette: Reset empties the classes and rules, Read loads a palette file, Save writes one;
    // each is true only when the file operation returned 1. Visible shows the tools palette window.
    class PaletteObject {
    public:
        explicit PaletteObject(NetDiagram& control) : control_(control) {}
        bool Reset();
        bool Read(const std::string& path);
        bool Save(const std::string& path);
        void set_Visible(bool visible);
        bool Visible() const;

    private:
        NetDiagram& control_;
    };
    PaletteObject Palette{*this};

    // The background picture: a JPEG, GIF, BMP or PNG file; "" for none. A file that is not one of
    // those, or that does not load, gets a message and no picture.
    void set_Graphic(const std::string& path);
    const std::string& Graphic() const { return graphic_; }

    // The zoom in percent (16-bit); a fractional value is rounded to the nearest whole number.
    std::int16_t ZoomValue() const;
    void set_ZoomValue(double percent);
    // Zoom in (mode 1) or out (mode 2) by `value` percent of the present zoom.
    void Zoom(int mode, double value);
    // Zooms so that the whole diagram shows.
    void Fit();
    // Shows the drawing from its corner (0, 0) at the view's top-left, at the present zoom: where
    // an empty drawing opens, so that every point the user can click lies in the drawable area.
    void show_origin();

    // The control's size in twips.
    int Width() const;
    int Height() const;

    // Prints the diagram on one page: PrintDiagram through the print dialog, PrintDiagramEx straight
    // to the printer with a header line and, when asked, a footer with the date. The page comes from
    // print_device(dialog); without one the system printer is used. False when nothing was printed.
    bool PrintDiagram();
    bool PrintDiagramEx(const std::string& header, bool footer);
    std::function<std::unique_ptr<QPagedPaintDevice>(bool dialog)> print_device;

    // The entities in the order they were added: Reset restarts the enumeration (false when there
    // is none), Next gives the next one.
    class EntityListObject {
    public:
        explicit EntityListObject(NetDiagram& control) : control_(control) {}
        bool Reset();
        std::int32_t Count() const;
        palette::Entity* Next();

    private:
        NetDiagram& control_;
        std::size_t next_ = 0;
    };
    EntityListObject EntityList{*this};

    // Entity members.
    void set_CanResize(palette::Entity& entity, bool can_resize);
    void BringForward(palette::Entity& entity);
    void Repaint() { update(); }
    // Changes an entity's text (its label) and redraws it.
    void set_Text(palette::Entity& entity, const std::string& text);

    // The entity with this name (case ignored, trailing blanks ignored); nullptr when there is none.
    palette::Entity* FindEntityByName(const std::string& name) const { return index_.entity_named(name); }
    palette::Entity* FindEntity(std::int32_t object_id) const { return index_.entity(object_id); }

    const palette::DiagramModel& model() const { return *model_; }
    palette::Settings& settings() { return model_->settings; }
    DiagramScene& scene() { return *scene_; }
    DiagramView& view() { return *view_; }
    ToolsPaletteWindow& tools_palette();
    // The overview window on the same scene, created on first use.
    OverviewView& overview();
    // Shows or hides the overview. The floating windows (the overview, the tools palette) asked to
    // be shown come up only while the control itself is shown, each kept above the window that
    // holds the control then: a control made in a window not yet placed in the main window shows
    // them once that window is shown there, over the main window.
    void set_overview_visible(bool visible);

    // Renders the diagram through DiagramRenderer (no selection marks, nothing changed) into target.
    void render(QPainter& painter, const QRectF& target);
    // Saves the whole diagram as a picture at most max_side pixels wide or high; false on failure.
    bool save_image(const std::string& path, int max_side);

    // --- What the tools ask ---------------------------------------------------------------------
    Tool& active_tool();
    void use_select_tool();
    // Ends the active tool's gesture without asking for anything (a redraw took its items away).
    void drop_gesture();
    void use_add_entity_tool(const std::string& class_name);
    void use_add_relation_tool(const std::string& class_name);
    void begin_stretch(palette::Relation& relation, std::int32_t end, const QMouseEvent& event, const QPointF& at);
    palette::Entity* entity_at(const QPointF& at) const;
    palette::Relation* relation_at(const QPointF& at) const;
    QLineF relation_line(const palette::Relation& relation) const;
    void select_object(std::int32_t object_id);
    void click_entity(palette::Entity& entity, std::int32_t mouse_status);
    void click_relation(palette::Relation& relation, std::int32_t mouse_status, const QPointF& at);
    void pointer_moved(const QPointF& at);
    void set_zoom_value(double percent) { set_ZoomValue(percent); }
    // A class dropped at `at` (the entity's centre).
    palette::Entity* drop_class(const std::string& class_name, const QPointF& at);
    // Moves an entity's top-left corner; raises EntityMoved.
    bool move_entity(palette::Entity& entity, int left, int top);
    // Deletes the selected entity with its relations (a connector is not deleted alone).
    void delete_selection();
    bool delete_entity(palette::Entity& entity);
    void drag_over(palette::Entity* entity);
    void drag_ended();
    bool draw_connector(const std::string& class_name, palette::Entity& source, palette::Entity& destination);
    bool stretch_relation(palette::Relation& relation, std::int32_t end, palette::Entity& target);

    // --- DiagramHost ----------------------------------------------------------------------------
    void ShowMessage(const std::string& text, const std::string& caption, palette::MessageIcon icon) override;
    void RebuildToolsPaletteButtons() override;
    void RefreshOverview() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows (when the control is shown) or hides a floating window.
    void set_floating_visible(QWidget& floating, bool visible);
    palette::Entity* add_entity(const EntityAddRequestArgs& args);
    palette::Relation* add_relation(const RelationAddRequestArgs& args);
    void after_model_replaced();
    DiagramRenderer renderer() const;

    std::unique_ptr<palette::DiagramModel> model_;
    DiagramIndex index_;
    std::unique_ptr<DiagramScene> scene_;
    DiagramView* view_ = nullptr;
    std::unique_ptr<SelectTool> select_tool_;
    std::unique_ptr<AddEntityTool> add_entity_tool_;
    std::unique_ptr<AddRelationTool> add_relation_tool_;
    std::unique_ptr<StretchTool> stretch_tool_;
    Tool* tool_ = nullptr;
    std::unique_ptr<ToolsPaletteWindow> palette_window_;
    std::unique_ptr<OverviewView> overview_;
    bool palette_wanted_ = false;
    bool overview_wanted_ = false;
    std::string graphic_;
};

}  // namespace netdiagram
