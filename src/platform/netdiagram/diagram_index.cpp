#include "platform/netdiagram/diagram_index.h"

#include "palette/engine/codepage.h"

#include <algorithm>

namespace netdiagram {

namespace {

template <class Map, class Key>
void erase_from(Map& map, const Key& key, const palette::Entity* entity) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), entity), list.end());
    if (list.empty()) map.erase(it);
}

}  // namespace

std::string DiagramIndex::name_key(const std::string& name) {
    std::string key = palette::fold_case(name);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

void DiagramIndex::clear() {
    entities_.clear();
    relations_.clear();
    by_name_.clear();
    by_user_id_.clear();
}

void DiagramIndex::rebuild(const palette::DiagramModel& model) {
    clear();
    for (const auto& e : model.entities) add(*e);
    for (const auto& r : model.relations) add(*r);
}

void DiagramIndex::add(palette::Entity& entity) {
    entities_[entity.ObjectID] = &entity;
    by_name_[name_key(entity.UserName)].push_back(&entity);
    by_user_id_[entity.UserID].push_back(&entity);
}

void DiagramIndex::remove(const palette::Entity& entity) {
    const auto it = entities_.find(entity.ObjectID);
    if (it != entities_.end() && it->second == &entity) entities_.erase(it);
    erase_from(by_name_, name_key(entity.UserName), &entity);
    erase_from(by_user_id_, entity.UserID, &entity);
}

void DiagramIndex::add(palette::Relation& relation) { relations_[relation.ObjectID] = &relation; }

void DiagramIndex::remove(const palette::Relation& relation) {
    const auto it = relations_.find(relation.ObjectID);
    if (it != relations_.end() && it->second == &relation) relations_.erase(it);
}

palette::Entity* DiagramIndex::entity(std::int32_t object_id) const {
    const auto it = entities_.find(object_id);
    return it == entities_.end() ? nullptr : it->second;
}

palette::Relation* DiagramIndex::relation(std::int32_t object_id) const {
    const auto it = relations_.find(object_id);
    return it == relations_.end() ? nullptr : it->second;
}

palette::Entity* DiagramIndex::entity_named(const std::string& name) const {
    const auto it = by_name_.find(name_key(name));
    return it == by_name_.end() ? nullptr : it->second.front();
}

palette::Entity* DiagramIndex::entity_with_user_id(std::int32_t user_id) const {
    const auto it = by_user_id_.find(user_id);
    return it == by_user_id_.end() ? nullptr : it->second.front();
}

}  // namespace netdiagram
