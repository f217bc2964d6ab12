// The control's events. Each event is a function; its arguments are one struct that the handler may
// change where the event's arguments are by reference. A request's Status comes as idoAllowAction
// (2); a handler that sets idoCancelAction (1) refuses the change, and the control leaves the diagram
// untouched. Events are raised synchronously; the control reads the struct back when the handler
// returns.
#pragma once

#include "palette/engine/objects.h"

#include <cstdint>
#include <functional>
#include <string>

namespace netdiagram {

constexpr std::int32_t idoCancelAction = 1;
constexpr std::int32_t idoAllowAction = 2;
constexpr std::int32_t idoSourcePoint = -2;
constexpr std::int32_t idoDestinationPoint = -1;
constexpr std::int32_t idoLeftClick = 1;
constexpr std::int32_t idoRightClick = 2;
constexpr std::int32_t idoLeftDblClick = 3;
constexpr std::int32_t idoRightDblClick = 4;

// An entity is about to be added (by a member call or by dropping a class on the diagram).
struct EntityAddRequestArgs {
    std::int32_t ID = 0;       // the entity's UserID
    std::string Name;          // its UserName ("" for a shape the user dropped)
    std::string ClassName;
    std::string Text;
    std::int16_t Top = 0, Bottom = 0, Left = 0, Right = 0;   // diagram units
    std::int32_t Status = idoAllowAction;
};

// A relation is about to be added between two entities.
struct RelationAddRequestArgs {
    std::int32_t ID = 0;
    std::string Name;
    std::string ClassName;
    std::string Text;
    palette::Entity* SourceEntity = nullptr;
    palette::Entity* DestinationEntity = nullptr;
    std::int32_t Status = idoAllowAction;
};

// An end of a relation is about to be moved to another entity; the line as it would be drawn.
struct BeforeStretchRelationArgs {
    palette::Relation* StretchedRelation = nullptr;
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::int32_t ReferencePoint = idoDestinationPoint;   // the dragged end
    palette::Entity* NewTargetEntity = nullptr;
    std::int32_t Status = idoAllowAction;
};

struct AfterStretchRelationArgs {
    palette::Relation* StretchedRelation = nullptr;
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::int32_t ReferencePoint = idoDestinationPoint;
    palette::Entity* NewEntity = nullptr;
};

struct EntityDeletedArgs {
    std::int32_t ID = 0;   // the deleted entity's UserID
    std::string Name;      // its UserName
};

struct ClickEntityArgs {
    palette::Entity* ClickedEntity = nullptr;
    std::int32_t MouseStatus = idoLeftClick;
};

struct ClickRelationArgs {
    palette::Relation* ClickedRelation = nullptr;
    std::int32_t MouseStatus = idoLeftClick;
    palette::Point Point;   // where it was clicked, diagram units
};

struct MouseMoveArgs {
    std::int16_t X = 0, Y = 0;   // diagram units
};

// While a connector is drawn, the pointer is over an entity (nullptr: over none).
struct DragAddRelationArgs {
    palette::Entity* OverEntity = nullptr;
    bool ValidConnection = true;
    std::int32_t Status = idoAllowAction;
};

struct DragAddRelationEndedArgs {
    std::int32_t Status = idoAllowAction;
};

struct ControlEvents {
    std::function<void(EntityAddRequestArgs&)> EntityAddRequest;
    std::function<void(palette::Entity&)> EntityAdded;
    std::function<void(palette::Entity&)> EntityMoved;
    std::function<void(const EntityDeletedArgs&)> EntityDeleted;
    std::function<void(RelationAddRequestArgs&)> RelationAddRequest;
    std::function<void(BeforeStretchRelationArgs&)> BeforeStretchRelation;
    std::function<void(const AfterStretchRelationArgs&)> AfterStretchRelation;
    std::function<void(const ClickEntityArgs&)> ClickEntityEx;
    std::function<void(const ClickRelationArgs&)> ClickRelationEx;
    std::function<void(const MouseMoveArgs&)> NetDiagramMouseMove;
    std::function<void(DragAddRelationArgs&)> DragAddRelation;
    std::function<void(DragAddRelationEndedArgs&)> DragAddRelationEnded;
};

}  // namespace netdiagram
