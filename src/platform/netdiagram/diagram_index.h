// Look-ups into the diagram model without walking its lists: entities and relations by ObjectID,
// entities by UserName (case folded, trailing blanks ignored, as names compare in the project).
// NetDiagram keeps it on every add, delete, reset and file read.
#pragma once

#include "palette/engine/diagram_model.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace netdiagram {

class DiagramIndex {
public:
    void clear();
    void rebuild(const palette::DiagramModel& model);

    void add(palette::Entity& entity);
    void remove(const palette::Entity& entity);
    void add(palette::Relation& relation);
    void remove(const palette::Relation& relation);

    palette::Entity* entity(std::int32_t object_id) const;
    palette::Relation* relation(std::int32_t object_id) const;
    // The first entity added of those with this name; nullptr when there is none.
    palette::Entity* entity_named(const std::string& name) const;
    // The first entity with this UserID; nullptr when there is none.
    palette::Entity* entity_with_user_id(std::int32_t user_id) const;

    static std::string name_key(const std::string& name);

private:
    std::unordered_map<std::int32_t, palette::Entity*> entities_;
    std::unordered_map<std::int32_t, palette::Relation*> relations_;
    std::unordered_map<std::string, std::vector<palette::Entity*>> by_name_;
    std::unordered_map<std::int32_t, std::vector<palette::Entity*>> by_user_id_;
};

}  // namespace netdiagram
