// The scene that mirrors the diagram model: one EntityItem per entity and one RelationItem per
// relation, found by ObjectID. It is told of every change by the control (rebuild on a reset or a
// file read, add, remove, refresh of one object) and knows nothing of events or the database. Its
// rectangle is the 16-bit coordinate area, indexed with a BSP tree.
#pragma once

#include "palette/engine/diagram_model.h"

#include <QGraphicsScene>
#include <QHash>
#include <QLineF>
#include <QPen>
#include <QVector>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace netdiagram {

class EntityItem;
class RelationItem;

class DiagramScene : public QGraphicsScene {
public:
    explicit DiagramScene(QObject* parent = nullptr);

    void rebuild(const palette::DiagramModel& model);
    void clear_items();
    EntityItem* add_entity(palette::Entity& entity);
    RelationItem* add_relation(palette::Relation& relation);
    // Removes the entity's item and the items of the relations that end at it.
    void remove_entity(const palette::Entity& entity);
    void remove_relation(const palette::Relation& relation);
    // The object changed: its item (and, for an entity, its relations' items) lay out again.
    void refresh_entity(const palette::Entity& entity);
    void refresh_relation(const palette::Relation& relation);

    EntityItem* entity_item(std::int32_t object_id) const;
    RelationItem* relation_item(std::int32_t object_id) const;
    std::size_t entity_item_count() const { return entities_.size(); }
    std::size_t relation_item_count() const { return relations_.size(); }

    // Selection as the model keeps it (the items only draw it).
    void set_selection(const std::vector<std::int32_t>& object_ids);
    bool is_selected(std::int32_t object_id) const { return selected_.count(object_id) != 0; }

    // True while the diagram is drawn for printing or an image: no selection marks.
    bool printing() const { return printing_; }
    void set_printing(bool printing) { printing_ = printing; }

    // Called after every change of what the scene shows: objects added, removed, laid out again or
    // raised (not the selection). The overview redraws its picture of the diagram then.
    void set_content_watcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }
    void content_changed() {
        summary_stale_ = true;
        if (watcher_) watcher_();
    }

    // Items a gesture shows while it lasts (a rubber line, the outline of a moved shape).
    void add_gesture_item(QGraphicsItem* item);
    // Called as a redraw (clear_items) begins, before the items go: the gesture in progress is
    // dropped then, so that nothing keeps a pointer to its deleted items.
    void set_gesture_breaker(std::function<void()> breaker) { gesture_breaker_ = std::move(breaker); }
    // Takes the item off the scene and deletes it; nullptr, or an item the scene no longer holds (a
    // redraw deleted it), does nothing.
    void remove_gesture_item(QGraphicsItem* item);
    // True when something on the scene must be drawn by its own item at this scale even where the
    // diagram view draws the zoomed-out diagram itself: a gesture's item, a shape's picture or a
    // text large enough to read.
    bool items_drawn_at(double lod) const;

    // Pictures of entities, loaded once per file name ("" when a file does not load).
    QPixmap picture(const std::string& name);

    // The connectors that are plain lines at this scale (see RelationItem::plain_at) and reach
    // into `exposed`, by pen, the selected ones (in the selection colour) last.
    struct LineBatch {
        QPen pen;
        bool selected;
        QVector<QLineF> lines;
    };
    std::vector<LineBatch> plain_connectors(const QRectF& exposed, double lod) const;
    // The shapes without a picture that reach into `exposed`, lowest first.
    std::vector<const EntityItem*> plain_entities(const QRectF& exposed) const;
    // The rectangle of all shapes and connectors with their texts.
    QRectF content_rect() const;

private:
    std::unordered_map<std::int32_t, EntityItem*> entities_;
    std::unordered_map<std::int32_t, RelationItem*> relations_;
    std::unordered_set<std::int32_t> selected_;
    QHash<QString, QPixmap> pictures_;
    bool printing_ = false;
    std::function<void()> watcher_;
    std::function<void()> gesture_breaker_;
    std::unordered_set<QGraphicsItem*> gesture_items_;
    // What items_drawn_at looks at, found again after a change of the content.
    mutable bool summary_stale_ = true;
    mutable bool any_picture_ = false;
    mutable int largest_text_ = 0;   // pixels at 100 %
};

}  // namespace netdiagram
