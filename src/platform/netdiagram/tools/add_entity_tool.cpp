#include "platform/netdiagram/tools/add_entity_tool.h"

#include "platform/netdiagram/net_diagram.h"

#include <QMouseEvent>

namespace netdiagram {

void AddEntityTool::press(const QMouseEvent& event, const QPointF& at) {
    if (event.button() != Qt::LeftButton) return;
    const std::string class_name = class_name_;
    control_.use_select_tool();
    control_.drop_class(class_name, at);
}

}  // namespace netdiagram
