#include "platform/netdiagram/net_diagram.h"

#include "platform/forms/message_box.h"
#include "platform/forms/twips.h"
#include "platform/printer/painter_printer.h"
#include "platform/netdiagram/diagram_renderer.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/overview_view.h"
#include "platform/netdiagram/relation_item.h"
#include "platform/netdiagram/tools/add_entity_tool.h"
#include "platform/netdiagram/tools/add_relation_tool.h"
#include "platform/netdiagram/tools/select_tool.h"
#include "platform/netdiagram/tools/stretch_tool.h"
#include "platform/netdiagram/tools_palette_window.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace netdiagram {

namespace {

constexpr double MIN_ZOOM = 1;
constexpr double MAX_ZOOM = 3200;
constexpr double FIT_MARGIN = 10;   // diagram units around a fitted diagram

bool cancelled(std::int32_t status) { return status == idoCancelAction; }

std::int16_t clamp16(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); }

}  // namespace

NetDiagram::NetDiagram(QWidget* parent) : QWidget(parent), model_(std::make_unique<palette::DiagramModel>(this)) {
    setObjectName("NetDiagram");
    scene_ = std::make_unique<DiagramScene>();
    view_ = new DiagramView(*this, *scene_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    select_tool_ = std::make_unique<SelectTool>(*this);
    add_entity_tool_ = std::make_unique<AddEntityTool>(*this);
    add_relation_tool_ = std::make_unique<AddRelationTool>(*this);
    stretch_tool_ = std::make_unique<StretchTool>(*this);
    tool_ = select_tool_.get();
    scene_->set_gesture_breaker([this] { drop_gesture(); });
    view_->set_zoom(model_->settings.ZoomValue);
    show_origin();
}

NetDiagram::~NetDiagram() {
    // Items and tools go before the model they point into.
    scene_->set_gesture_breaker(nullptr);
    overview_.reset();
    palette_window_.reset();
    select_tool_.reset();
    add_entity_tool_.reset();
    add_relation_tool_.reset();
    stretch_tool_.reset();
    delete view_;
    scene_.reset();
}

// --- Members -------------------------------------------------------------------------------------

palette::Entity* NetDiagram::AddEntityFromClassEx(std::int32_t UserID, const std::string& UserName,
                                                  const std::string& ClassName, const std::string& Text, std::int16_t X,
                                                  std::int16_t Y, std::int16_t Width, std::int16_t Height) {
    EntityAddRequestArgs args;
    args.ID = UserID;
    args.Name = UserName;
    args.ClassName = ClassName;
    args.Text = Text;
    args.Left = X;
    args.Top = Y;
    args.Right = clamp16(static_cast<long>(X) + Width);
    args.Bottom = clamp16(static_cast<long>(Y) + Height);
    if (events.EntityAddRequest) events.EntityAddRequest(args);
    if (cancelled(args.Status)) return nullptr;
    return add_entity(args);
}

palette::Entity* NetDiagram::add_entity(const EntityAddRequestArgs& args) {
    palette::Entity& e = model_->AddEntity(args.ClassName);
    e.UserID = args.ID;
    e.UserName = args.Name;
    e.Text = args.Text;
    e.Left = args.Left;
    e.Top = args.Top;
    e.Right = args.Right;
    e.Bottom = args.Bottom;
    index_.add(e);
    scene_->add_entity(e);
    model_->SetModified(true);
    if (events.EntityAdded) events.EntityAdded(e);
    return &e;
}

bool NetDiagram::AddRelationFromClass(std::int32_t UserID, const std::string& UserName, const std::string& ClassName,
                                      const std::string& Text, std::int32_t Src_ID, const std::string& Src_Name,
                                      std::int32_t Dst_ID, const std::string& Dst_Name) {
    palette::Entity* source = Src_ID != 0 ? index_.entity_with_user_id(Src_ID) : index_.entity_named(Src_Name);
    palette::Entity* destination = Dst_ID != 0 ? index_.entity_with_user_id(Dst_ID) : index_.entity_named(Dst_Name);
    if (source == nullptr || destination == nullptr) return false;
    RelationAddRequestArgs args;
    args.ID = UserID;
    args.Name = UserName;
    args.ClassName = ClassName;
    args.Text = Text;
    args.SourceEntity = source;
    args.DestinationEntity = destination;
    if (events.RelationAddRequest) events.RelationAddRequest(args);
    if (cancelled(args.Status) || args.SourceEntity == nullptr || args.DestinationEntity == nullptr) return false;
    return add_relation(args) != nullptr;
}

palette::Relation* NetDiagram::add_relation(const RelationAddRequestArgs& args) {
    palette::Relation& r = model_->AddRelation(args.ClassName, args.SourceEntity, args.DestinationEntity);
    r.UserID = args.ID;
    r.UserName = args.Name;
    r.Text = args.Text;
    index_.add(r);
    scene_->add_relation(r);
    model_->SetModified(true);
    return &r;
}

void NetDiagram::ResetDiagram() {
    active_tool().cancel();
    use_select_tool();
    scene_->clear_items();
    index_.clear();
    EntityList.Reset();
    model_->ResetDiagramContents();
    after_model_replaced();
}

void NetDiagram::after_model_replaced() {
    index_.rebuild(*model_);
    scene_->rebuild(*model_);
    scene_->set_selection(model_->selection);
    view_->set_background(colour_of(model_->settings.BackColor));
    if (overview_) overview_->refresh();
}

bool NetDiagram::PaletteObject::Reset() { return palette::Succeeded(control_.model_->ResetPaletteContents()); }

bool NetDiagram::PaletteObject::Read(const std::string& path) {
    // The palette file brings classes and rules; the control's own settings stay as they are.
    const palette::Settings kept = control_.model_->settings;
    const bool done = palette::Succeeded(control_.model_->PaletteReadFile(path));
    control_.model_->settings = kept;
    control_.RebuildToolsPaletteButtons();
    return done;
}

bool NetDiagram::PaletteObject::Save(const std::string& path) {
    return palette::Succeeded(control_.model_->PaletteSaveFile(path));
}

void NetDiagram::PaletteObject::set_Visible(bool visible) {
    control_.palette_wanted_ = visible;
    control_.set_floating_visible(control_.tools_palette(), visible);
}

bool NetDiagram::PaletteObject::Visible() const {
    return control_.palette_window_ != nullptr && control_.palette_window_->isVisible();
}

void NetDiagram::set_overview_visible(bool visible) {
    overview_wanted_ = visible;
    set_floating_visible(overview(), visible);
}

void NetDiagram::set_floating_visible(QWidget& floating, bool visible) {
    if (!visible) {
        floating.hide();
        return;
    }
    if (!isVisible() || floating.isVisible()) return;
    // Kept above the window that holds the control now: a floating window made while the control's
    // window was a window of its own would stay bound to that window, which no longer exists once
    // it is placed in the main window.
    floating.winId();
    if (QWindow* holder = window()->windowHandle(); holder != nullptr && floating.windowHandle() != nullptr)
        floating.windowHandle()->setTransientParent(holder);
    floating.show();
}

void NetDiagram::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (overview_wanted_) set_floating_visible(overview(), true);
    if (palette_wanted_) set_floating_visible(tools_palette(), true);
}

void NetDiagram::set_Graphic(const std::string& path) {
    if (path.empty()) {
        graphic_.clear();
        view_->set_picture({});
        return;
    }
    const QString file = QString::fromStdString(path);
    const QByteArray format = QImageReader::imageFormat(file).toLower();
    static const QList<QByteArray> accepted = {"jpeg", "jpg", "gif", "bmp", "png"};
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == "wmf" || suffix == "emf") {
        forms::MsgBox("The background picture '" + path +
                          "' is a Windows metafile, which the diagram cannot show.\rUse a JPEG, GIF, BMP or PNG picture.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation);
        return;
    }
    QImage image;
    if (!accepted.contains(format) || !image.load(file)) {
        forms::MsgBox("The background picture '" + path +
                          "' cannot be read.\rUse a JPEG, GIF, BMP or PNG picture.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation);
        return;
    }
    graphic_ = path;
    view_->set_picture(QPixmap::fromImage(image));
}

std::int16_t NetDiagram::ZoomValue() const { return model_->settings.ZoomValue; }

void NetDiagram::set_ZoomValue(double percent) {
    const double z = std::clamp(std::nearbyint(percent), MIN_ZOOM, MAX_ZOOM);
    model_->settings.ZoomValue = static_cast<std::int16_t>(z);
    view_->set_zoom(z);
    if (overview_) overview_->viewport()->update();
}

void NetDiagram::Zoom(int mode, double value) {
    const double z = ZoomValue();
    if (mode == 1) set_ZoomValue(z * (100 + value) / 100);
    else if (mode == 2) set_ZoomValue(z * (100 - value) / 100);
}

void NetDiagram::Fit() {
    const QRectF r = scene_->content_rect();
    if (r.isEmpty()) return;
    const QRectF target = r.adjusted(-FIT_MARGIN, -FIT_MARGIN, FIT_MARGIN, FIT_MARGIN);
    const QSize vp = view_->viewport()->size();
    const double z = 100.0 * std::min(vp.width() / target.width(), vp.height() / target.height());
    set_ZoomValue(std::max(MIN_ZOOM, std::floor(z)));
    view_->centerOn(target.center());
}

void NetDiagram::show_origin() { view_->show_at_top_left(QPointF(0, 0)); }

int NetDiagram::Width() const { return forms::to_twips(width()); }
int NetDiagram::Height() const { return forms::to_twips(height()); }

bool NetDiagram::EntityListObject::Reset() {
    next_ = 0;
    return !control_.model_->entities.empty();
}

std::int32_t NetDiagram::EntityListObject::Count() const { return control_.model_->EntityCount(false); }

palette::Entity* NetDiagram::EntityListObject::Next() {
    const auto& list = control_.model_->entities;
    while (next_ < list.size()) {
        palette::Entity* e = list[next_++].get();
        if ((e->ObjectFlags & palette::kEntityIsCaption) == 0) return e;
    }
    return nullptr;
}

void NetDiagram::set_CanResize(palette::Entity& entity, bool can_resize) {
    if (can_resize) entity.ObjectFlags &= ~palette::kEntityCannotResize;
    else entity.ObjectFlags |= palette::kEntityCannotResize;
}

void NetDiagram::BringForward(palette::Entity& entity) {
    if (EntityItem* item = scene_->entity_item(entity.ObjectID)) {
        static double top = 1;
        item->setZValue(top += 1e-6);
        scene_->content_changed();
    }
}

void NetDiagram::set_Text(palette::Entity& entity, const std::string& text) {
    entity.Text = text;
    scene_->refresh_entity(entity);
}

ToolsPaletteWindow& NetDiagram::tools_palette() {
    if (!palette_window_) palette_window_ = std::make_unique<ToolsPaletteWindow>(*this);
    return *palette_window_;
}

OverviewView& NetDiagram::overview() {
    if (!overview_) overview_ = std::make_unique<OverviewView>(*this);
    return *overview_;
}

// --- Printing and pictures -----------------------------------------------------------------------

DiagramRenderer NetDiagram::renderer() const { return DiagramRenderer(*scene_, model_->settings.BackColor); }

void NetDiagram::render(QPainter& painter, const QRectF& target) { renderer().render(painter, target); }

bool NetDiagram::save_image(const std::string& path, int max_side) { return renderer().save_image(path, max_side); }

bool NetDiagram::PrintDiagram() {
    if (print_device) {
        auto device = print_device(true);
        return device != nullptr && renderer().print_page(*device, {}, false);
    }
    QPrinter printer;
    if (!prn::show_print_dialog(printer)) return false;
    // Printed to a file: never over the open project or the seed.
    if (const std::string kept = prn::kept_output_refusal(printer); !kept.empty()) {
        forms::Beep();
        forms::MsgBox(kept, forms::Buttons::OkOnly, forms::Icon::Exclamation, "Print Diagram");
        return false;
    }
    return renderer().print_page(printer, {}, false);
}

bool NetDiagram::PrintDiagramEx(const std::string& header, bool footer) {
    if (print_device) {
        auto device = print_device(false);
        return device != nullptr && renderer().print_page(*device, header, footer);
    }
    QPrinter printer;
    return renderer().print_page(printer, header, footer);
}

// --- What the tools ask --------------------------------------------------------------------------

Tool& NetDiagram::active_tool() { return *tool_; }

void NetDiagram::use_select_tool() { tool_ = select_tool_.get(); }

void NetDiagram::drop_gesture() {
    tool_->cancel();
    // The stretch tool lasts only for its one drag.
    if (tool_ == stretch_tool_.get()) use_select_tool();
}

void NetDiagram::use_add_entity_tool(const std::string& class_name) {
    tool_->cancel();
    add_entity_tool_->set_class(class_name);
    tool_ = add_entity_tool_.get();
}

void NetDiagram::use_add_relation_tool(const std::string& class_name) {
    tool_->cancel();
    add_relation_tool_->set_class(class_name);
    tool_ = add_relation_tool_.get();
}

void NetDiagram::begin_stretch(palette::Relation& relation, std::int32_t end, const QMouseEvent&, const QPointF& at) {
    stretch_tool_->start(relation, end, at);
    tool_ = stretch_tool_.get();
}

palette::Entity* NetDiagram::entity_at(const QPointF& at) const {
    for (QGraphicsItem* item : scene_->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (item->type() == EntityItemType) return &static_cast<EntityItem*>(item)->entity();
    return nullptr;
}

palette::Relation* NetDiagram::relation_at(const QPointF& at) const {
    for (QGraphicsItem* item : scene_->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (item->type() == RelationItemType) return &static_cast<RelationItem*>(item)->relation();
    return nullptr;
}

QLineF NetDiagram::relation_line(const palette::Relation& relation) const {
    if (RelationItem* item = scene_->relation_item(relation.ObjectID)) return item->line();
    return {};
}

void NetDiagram::select_object(std::int32_t object_id) {
    model_->selection.clear();
    if (object_id != 0) model_->selection.push_back(object_id);
    scene_->set_selection(model_->selection);
}

void NetDiagram::click_entity(palette::Entity& entity, std::int32_t mouse_status) {
    if (events.ClickEntityEx) events.ClickEntityEx(ClickEntityArgs{&entity, mouse_status});
}

void NetDiagram::click_relation(palette::Relation& relation, std::int32_t mouse_status, const QPointF& at) {
    ClickRelationArgs args{&relation, mouse_status,
                           palette::Point{static_cast<std::int32_t>(std::lround(at.x())),
                                          static_cast<std::int32_t>(std::lround(at.y()))}};
    if (events.ClickRelationEx) events.ClickRelationEx(args);
}

void NetDiagram::pointer_moved(const QPointF& at) {
    if (!events.NetDiagramMouseMove) return;
    events.NetDiagramMouseMove(MouseMoveArgs{clamp16(std::lround(at.x())), clamp16(std::lround(at.y()))});
}

palette::Entity* NetDiagram::drop_class(const std::string& class_name, const QPointF& at) {
    std::int32_t width = 24;
    std::int32_t height = 24;
    if (const palette::EntityClass* c = model_->entity_classes.Find(class_name)) {
        width = std::max(1, c->Template.Right - c->Template.Left);
        height = std::max(1, c->Template.Bottom - c->Template.Top);
    }
    const long left = std::lround(at.x() - width / 2.0);
    const long top = std::lround(at.y() - height / 2.0);
    return AddEntityFromClassEx(0, "", class_name, "", clamp16(left), clamp16(top), static_cast<std::int16_t>(width),
                                static_cast<std::int16_t>(height));
}

bool NetDiagram::move_entity(palette::Entity& entity, int left, int top) {
    if (entity.ObjectFlags & palette::kEntityCannotMove) return false;
    const int w = entity.Right - entity.Left;
    const int h = entity.Bottom - entity.Top;
    entity.Left = clamp16(left);
    entity.Top = clamp16(top);
    entity.Right = clamp16(static_cast<long>(entity.Left) + w);
    entity.Bottom = clamp16(static_cast<long>(entity.Top) + h);
    scene_->refresh_entity(entity);
    model_->SetModified(true);
    if (events.EntityMoved) events.EntityMoved(entity);
    return true;
}

void NetDiagram::delete_selection() {
    for (std::int32_t id : std::vector<std::int32_t>(model_->selection))
        if (palette::Entity* e = index_.entity(id)) delete_entity(*e);
}

bool NetDiagram::delete_entity(palette::Entity& entity) {
    if (entity.ObjectFlags & palette::kEntityCannotDelete) return false;
    const EntityDeletedArgs args{entity.UserID, entity.UserName};
    const std::int32_t id = entity.ObjectID;
    scene_->remove_entity(entity);
    for (const palette::Relation* r : entity.Outgoing) index_.remove(*r);
    for (const palette::Relation* r : entity.Incoming) index_.remove(*r);
    index_.remove(entity);
    model_->selection.erase(std::remove(model_->selection.begin(), model_->selection.end(), id), model_->selection.end());
    model_->DeleteEntity(&entity);
    model_->SetModified(true);
    if (events.EntityDeleted) events.EntityDeleted(args);
    return true;
}

void NetDiagram::drag_over(palette::Entity* entity) {
    DragAddRelationArgs args;
    args.OverEntity = entity;
    if (events.DragAddRelation) events.DragAddRelation(args);
}

void NetDiagram::drag_ended() {
    DragAddRelationEndedArgs args;
    if (events.DragAddRelationEnded) events.DragAddRelationEnded(args);
}

bool NetDiagram::draw_connector(const std::string& class_name, palette::Entity& source, palette::Entity& destination) {
    RelationAddRequestArgs args;
    args.ClassName = class_name;
    args.SourceEntity = &source;
    args.DestinationEntity = &destination;
    if (events.RelationAddRequest) events.RelationAddRequest(args);
    if (cancelled(args.Status) || args.SourceEntity == nullptr || args.DestinationEntity == nullptr) return false;
    return add_relation(args) != nullptr;
}

bool NetDiagram::stretch_relation(palette::Relation& relation, std::int32_t end, palette::Entity& target) {
    palette::Entity* current = end == idoSourcePoint ? relation.SourceEntity : relation.DestinationEntity;
    if (current == &target) return false;
    // The line as it will be drawn with the new end.
    const auto centre = [](const palette::Entity& e) {
        return QRectF(QPointF(e.Left, e.Top), QPointF(e.Right, e.Bottom)).normalized().center();
    };
    const palette::Entity* other = end == idoSourcePoint ? relation.DestinationEntity : relation.SourceEntity;
    const QPointF p_new = centre(target);
    const QPointF p_other = other != nullptr ? centre(*other) : p_new;
    const QPointF a = end == idoSourcePoint ? p_new : p_other;
    const QPointF b = end == idoSourcePoint ? p_other : p_new;
    BeforeStretchRelationArgs before;
    before.StretchedRelation = &relation;
    before.X1 = static_cast<std::int32_t>(std::lround(a.x()));
    before.Y1 = static_cast<std::int32_t>(std::lround(a.y()));
    before.X2 = static_cast<std::int32_t>(std::lround(b.x()));
    before.Y2 = static_cast<std::int32_t>(std::lround(b.y()));
    before.ReferencePoint = end;
    before.NewTargetEntity = &target;
    if (events.BeforeStretchRelation) events.BeforeStretchRelation(before);
    if (cancelled(before.Status)) return false;
    // Relink the end in the model.
    auto unlink = [&relation](std::vector<palette::Relation*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &relation), list.end());
    };
    if (end == idoSourcePoint) {
        if (relation.SourceEntity != nullptr) unlink(relation.SourceEntity->Outgoing);
        relation.SourceEntity = &target;
        target.Outgoing.push_back(&relation);
    } else {
        if (relation.DestinationEntity != nullptr) unlink(relation.DestinationEntity->Incoming);
        relation.DestinationEntity = &target;
        target.Incoming.push_back(&relation);
    }
    scene_->refresh_relation(relation);
    model_->SetModified(true);
    if (events.AfterStretchRelation)
        events.AfterStretchRelation(
            AfterStretchRelationArgs{&relation, before.X1, before.Y1, before.X2, before.Y2, end, &target});
    return true;
}

// --- DiagramHost ---------------------------------------------------------------------------------

void NetDiagram::ShowMessage(const std::string& text, const std::string& caption, palette::MessageIcon icon) {
    const forms::Icon i = icon == palette::MessageIcon::Exclamation   ? forms::Icon::Exclamation
                          : icon == palette::MessageIcon::Information ? forms::Icon::Information
                                                                      : forms::Icon::None;
    forms::MsgBox(text, forms::Buttons::OkOnly, i, caption);
}

void NetDiagram::RebuildToolsPaletteButtons() {
    if (palette_window_) palette_window_->rebuild();
}

void NetDiagram::RefreshOverview() {
    if (overview_) overview_->refresh();
}

void NetDiagram::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

}  // namespace netdiagram
