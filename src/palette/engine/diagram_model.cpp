// DiagramModel: construction, resets, counts and editing of the diagram.
#include "palette/engine/diagram_model.h"

#include <algorithm>

#include "palette/engine/records.h"

namespace palette {
namespace {

DiagramHost& default_host() {
  static DiagramHost host;
  return host;
}

template <typename T>
void erase_pointer(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

DiagramModel::DiagramModel(DiagramHost* host) : host_(host ? host : &default_host()) {
  default_font_ = host_->DoubleByteSystem() ? kDefaultFontSpecDoubleByte : kDefaultFontSpec;
  fonts.Merge(ParseFontSpec(default_font_), host_->ScreenDpiY());
}

DiagramModel::~DiagramModel() = default;

bool DiagramModel::RaiseBefore(const DiagramEvents::BeforeFile& event, const std::string& path) {
  event_status_ = 0;
  if (event) event(path, event_status_);
  const bool go_on = event_status_ == 0;
  event_status_ = 0;
  return go_on;
}

bool DiagramModel::RaiseBefore(const DiagramEvents::BeforeReset& event) {
  event_status_ = 0;
  if (event) event(event_status_);
  const bool go_on = event_status_ == 0;
  event_status_ = 0;
  return go_on;
}

std::int32_t DiagramModel::ResetPaletteContents() {
  if (!RaiseBefore(events.BeforePaletteReset)) return 0;
  entity_classes.Clear();
  relation_classes.Clear();
  rules.Clear();
  if (tools_palette_window) host_->RebuildToolsPaletteButtons();
  if (events.PaletteReset) events.PaletteReset();
  return 1;
}

std::int32_t DiagramModel::ResetDiagramContents() {
  if (host_->PropertyPageOpen()) return 0;
  if (!RaiseBefore(events.BeforeDiagramReset)) return 0;
  host_->ClearUndoHistory();
  selection.clear();
  current_relation = nullptr;
  host_->Repaint();
  relations.clear();
  entities.clear();
  highest_object_id = 0;
  host_->Repaint();
  if (events.DiagramReset) events.DiagramReset();
  host_->RefreshOverview();
  SetModified(true);
  host_->Repaint();
  return 1;
}

std::int32_t DiagramModel::EntityCount(bool all) const {
  if (all) return static_cast<std::int32_t>(entities.size());
  return static_cast<std::int32_t>(std::count_if(entities.begin(), entities.end(), [](const auto& e) {
    return (e->ObjectFlags & kEntityIsCaption) == 0;
  }));
}

void DiagramModel::SetModified(bool modified) {
  Modified = modified;
  if (modified && events.Modified) events.Modified();
}

Entity& DiagramModel::AddEntity(const std::string& class_name) {
  auto entity = std::make_unique<Entity>(0, default_font_);
  if (const EntityClass* c = entity_classes.Find(class_name)) {
    *entity = c->Template;
  } else if (!class_name.empty()) {
    entity->ClassName = class_name;
  }
  AssignIdentity(*entity, 0, highest_object_id + 1);
  entity->Outgoing.clear();
  entity->Incoming.clear();
  return AppendEntity(std::move(entity));
}

Entity& DiagramModel::AppendEntity(std::unique_ptr<Entity> entity) {
  highest_object_id = std::max(highest_object_id, entity->ObjectID);
  entities.push_back(std::move(entity));
  return *entities.back();
}

Relation& DiagramModel::AddRelation(const std::string& class_name, Entity* source, Entity* destination) {
  auto relation = std::make_unique<Relation>(0, default_font_);
  if (const RelationClass* c = relation_classes.Find(class_name)) {
    *relation = c->Template;
  } else if (!class_name.empty()) {
    relation->ClassName = class_name;
  }
  AssignIdentity(*relation, 1, highest_object_id + 1);
  relation->SourceEntity = source;
  relation->DestinationEntity = destination;
  relation->TextEntity = nullptr;
  return AppendRelation(std::move(relation));
}

Relation& DiagramModel::AppendRelation(std::unique_ptr<Relation> relation) {
  highest_object_id = std::max(highest_object_id, relation->ObjectID);
  LinkRelation(*relation);
  relations.push_back(std::move(relation));
  return *relations.back();
}

void DiagramModel::DeleteRelation(Relation* relation) {
  if (!relation) return;
  if (relation->SourceEntity) erase_pointer(relation->SourceEntity->Outgoing, relation);
  if (relation->DestinationEntity) erase_pointer(relation->DestinationEntity->Incoming, relation);
  if (current_relation == relation) current_relation = nullptr;
  relations.erase(std::remove_if(relations.begin(), relations.end(),
                                 [relation](const auto& r) { return r.get() == relation; }),
                  relations.end());
}

void DiagramModel::DeleteEntity(Entity* entity) {
  if (!entity) return;
  std::vector<Relation*> attached;
  for (const auto& r : relations) {
    if (r->SourceEntity == entity || r->DestinationEntity == entity) attached.push_back(r.get());
    if (r->TextEntity == entity) r->TextEntity = nullptr;
  }
  for (Relation* r : attached) DeleteRelation(r);
  entities.erase(std::remove_if(entities.begin(), entities.end(),
                                [entity](const auto& e) { return e.get() == entity; }),
                 entities.end());
}

Entity* DiagramModel::FindEntity(std::int32_t object_id) const {
  for (const auto& e : entities)
    if (e->ObjectID == object_id) return e.get();
  return nullptr;
}

}  // namespace palette
