// The diagram window's event handlers: what the engineer does on the diagram becomes a change of the
// project at once. Dropping a class adds a node (or the system's outfall), drawing a connector adds
// a reach named after its upstream node, dragging a connector's downstream end re-points the reach,
// deleting a shape deletes its node (or takes the outfall off the system) with every reach at it,
// moving a shape stores its position, and a click shows the object in the node and reach editor.
//
// Requests (EntityAddRequest, RelationAddRequest, BeforeStretchRelation) are refused by setting
// Status to idoCancelAction; no handler writes idoAllowAction. Every request's rows are written in
// one transaction: a failure rolls back, is shown once and refuses the request. A failure after a
// report event (EntityDeleted, EntityMoved) is shown once and the diagram is drawn again from the
// project, so it shows what is stored.
//
// Names go into bound criteria, so a name holding an apostrophe is found like any other. The
// current system is the one last chosen in the main window's system selector.
#pragma once

#include "platform/netdiagram/control_events.h"

namespace pz {

// Connects every diagram window created from now on to the handlers below (app start-up).
void register_diagram_events();

void ndNetDiagram41_EntityAddRequest(netdiagram::EntityAddRequestArgs& a);
void ndNetDiagram41_RelationAddRequest(netdiagram::RelationAddRequestArgs& a);
void ndNetDiagram41_BeforeStretchRelation(netdiagram::BeforeStretchRelationArgs& a);
void ndNetDiagram41_AfterStretchRelation(const netdiagram::AfterStretchRelationArgs& a);
void ndNetDiagram41_EntityDeleted(const netdiagram::EntityDeletedArgs& a);
void ndNetDiagram41_EntityMoved(palette::Entity& entity);
void ndNetDiagram41_EntityAdded(palette::Entity& entity);
void ndNetDiagram41_NetDiagramMouseMove(const netdiagram::MouseMoveArgs& a);
void ndNetDiagram41_ClickEntityEx(const netdiagram::ClickEntityArgs& a);
void ndNetDiagram41_ClickRelationEx(const netdiagram::ClickRelationArgs& a);

}  // namespace pz
