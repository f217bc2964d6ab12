// The graphics item types of the diagram scene, registered in one place.
#pragma once

#include <QGraphicsItem>

namespace netdiagram {

enum ItemType : int {
    EntityItemType = QGraphicsItem::UserType + 1,
    RelationItemType = QGraphicsItem::UserType + 2,
};

}  // namespace netdiagram
