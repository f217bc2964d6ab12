#include "platform/netdiagram/diagram_scene.h"

#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/relation_item.h"

#include <QPainter>
#include <QVector>

#include <algorithm>

namespace netdiagram {

namespace {
constexpr double AREA_MIN = -32768;   // the 16-bit coordinate area
constexpr double AREA_SIZE = 65536;
}  // namespace

DiagramScene::DiagramScene(QObject* parent) : QGraphicsScene(parent) {
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setSceneRect(AREA_MIN, AREA_MIN, AREA_SIZE, AREA_SIZE);
}

void DiagramScene::clear_items() {
    if (gesture_breaker_) gesture_breaker_();
    // The whole scene is repainted: until then the items removed and added spare the scene its
    // bookkeeping of each one's dirty area (thousands of them for a drawing).
    update();
    entities_.clear();
    relations_.clear();
    selected_.clear();
    gesture_items_.clear();
    clear();
    content_changed();
}

void DiagramScene::rebuild(const palette::DiagramModel& model) {
    clear_items();
    for (const auto& e : model.entities) add_entity(*e);
    for (const auto& r : model.relations) add_relation(*r);
}

EntityItem* DiagramScene::add_entity(palette::Entity& entity) {
    auto* item = new EntityItem(entity);
    addItem(item);
    if (!entity.Graphic.empty()) item->refresh();   // the picture needs the scene
    entities_[entity.ObjectID] = item;
    content_changed();
    return item;
}

RelationItem* DiagramScene::add_relation(palette::Relation& relation) {
    auto* item = new RelationItem(relation);
    addItem(item);
    relations_[relation.ObjectID] = item;
    content_changed();
    return item;
}

void DiagramScene::remove_relation(const palette::Relation& relation) {
    const auto it = relations_.find(relation.ObjectID);
    if (it == relations_.end()) return;
    delete it->second;
    relations_.erase(it);
    selected_.erase(relation.ObjectID);
    content_changed();
}

void DiagramScene::remove_entity(const palette::Entity& entity) {
    for (const palette::Relation* r : entity.Outgoing) remove_relation(*r);
    for (const palette::Relation* r : entity.Incoming) remove_relation(*r);
    const auto it = entities_.find(entity.ObjectID);
    if (it == entities_.end()) return;
    delete it->second;
    entities_.erase(it);
    selected_.erase(entity.ObjectID);
    content_changed();
}

void DiagramScene::refresh_entity(const palette::Entity& entity) {
    if (EntityItem* item = entity_item(entity.ObjectID)) item->refresh();
    for (const palette::Relation* r : entity.Outgoing) refresh_relation(*r);
    for (const palette::Relation* r : entity.Incoming) refresh_relation(*r);
    content_changed();
}

void DiagramScene::refresh_relation(const palette::Relation& relation) {
    if (RelationItem* item = relation_item(relation.ObjectID)) item->refresh();
    content_changed();
}

EntityItem* DiagramScene::entity_item(std::int32_t object_id) const {
    const auto it = entities_.find(object_id);
    return it == entities_.end() ? nullptr : it->second;
}

RelationItem* DiagramScene::relation_item(std::int32_t object_id) const {
    const auto it = relations_.find(object_id);
    return it == relations_.end() ? nullptr : it->second;
}

void DiagramScene::set_selection(const std::vector<std::int32_t>& object_ids) {
    std::unordered_set<std::int32_t> next(object_ids.begin(), object_ids.end());
    auto repaint = [this](std::int32_t id) {
        if (EntityItem* e = entity_item(id)) e->update();
        if (RelationItem* r = relation_item(id)) r->update();
    };
    for (std::int32_t id : selected_)
        if (!next.count(id)) repaint(id);
    for (std::int32_t id : next)
        if (!selected_.count(id)) repaint(id);
    selected_ = std::move(next);
}

void DiagramScene::add_gesture_item(QGraphicsItem* item) {
    gesture_items_.insert(item);
    addItem(item);
}

void DiagramScene::remove_gesture_item(QGraphicsItem* item) {
    // A redraw (clear_items) has already deleted the scene's gesture items and forgotten them.
    if (item == nullptr || gesture_items_.erase(item) == 0) return;
    delete item;
}

bool DiagramScene::items_drawn_at(double lod) const {
    if (!gesture_items_.empty()) return true;
    if (summary_stale_) {
        any_picture_ = false;
        largest_text_ = 0;
        for (const auto& [id, item] : entities_) {
            any_picture_ = any_picture_ || item->has_picture();
            largest_text_ = std::max(largest_text_, item->text_pixels());
        }
        for (const auto& [id, item] : relations_) largest_text_ = std::max(largest_text_, item->text_pixels());
        summary_stale_ = false;
    }
    return any_picture_ || (largest_text_ > 0 && legible(largest_text_, lod));
}

QPixmap DiagramScene::picture(const std::string& name) {
    const QString key = QString::fromStdString(name);
    const auto it = pictures_.find(key);
    if (it != pictures_.end()) return *it;
    QPixmap p;
    p.load(key);
    pictures_.insert(key, p);
    return p;
}

std::vector<DiagramScene::LineBatch> DiagramScene::plain_connectors(const QRectF& exposed, double lod) const {
    // A diagram uses a few pens: a short list searched from the last pen used.
    std::vector<LineBatch> batches;
    std::size_t last = 0;
    const QColor selection(0, 0, 255);
    for (const auto& [id, item] : relations_) {
        if (!item->isVisible() || !exposed.intersects(item->boundingRect())) continue;
        const QPen& pen = item->pen_at(lod);
        const bool selected = !printing_ && is_selected(id);
        const QColor colour = selected ? selection : pen.color();
        const auto same = [&](const LineBatch& b) {
            return b.selected == selected && b.pen.color() == colour && b.pen.style() == pen.style() &&
                   b.pen.widthF() == pen.widthF() && b.pen.isCosmetic() == pen.isCosmetic();
        };
        if (last >= batches.size() || !same(batches[last])) {
            last = 0;
            while (last < batches.size() && !same(batches[last])) ++last;
            if (last == batches.size()) {
                QPen p = pen;
                p.setColor(colour);
                batches.push_back(LineBatch{p, selected, {}});
            }
        }
        batches[last].lines.push_back(item->line());
    }
    std::stable_partition(batches.begin(), batches.end(), [](const LineBatch& b) { return !b.selected; });
    return batches;
}

std::vector<const EntityItem*> DiagramScene::plain_entities(const QRectF& exposed) const {
    std::vector<const EntityItem*> found;
    bool stacked = false;   // BringForward raised one
    for (const auto& [id, item] : entities_) {
        if (!item->isVisible() || item->has_picture() || !exposed.intersects(item->boundingRect())) continue;
        found.push_back(item);
        stacked = stacked || item->zValue() != 0;
    }
    if (stacked) {
        std::stable_sort(found.begin(), found.end(),
                         [](const EntityItem* a, const EntityItem* b) { return a->zValue() < b->zValue(); });
    }
    return found;
}

QRectF DiagramScene::content_rect() const {
    QRectF r;
    for (const auto& [id, item] : entities_) r = r.united(item->sceneBoundingRect());
    for (const auto& [id, item] : relations_) r = r.united(item->sceneBoundingRect());
    return r;
}

}  // namespace netdiagram
