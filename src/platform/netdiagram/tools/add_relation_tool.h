// Drawing a connector: press on the source shape, a rubber line follows the pointer (the control
// raises DragAddRelation as it passes over shapes), release on the destination shape.
#pragma once

#include "platform/netdiagram/tools/tool.h"

#include <string>

class QGraphicsLineItem;

namespace palette {
struct Entity;
}

namespace netdiagram {

class AddRelationTool : public Tool {
public:
    using Tool::Tool;
    ~AddRelationTool() override;
    void set_class(const std::string& class_name) { class_name_ = class_name; }
    const std::string& class_name() const { return class_name_; }
    void press(const QMouseEvent& event, const QPointF& at) override;
    void move(const QMouseEvent& event, const QPointF& at) override;
    void release(const QMouseEvent& event, const QPointF& at) override;
    void cancel() override;

private:
    std::string class_name_;
    palette::Entity* source_ = nullptr;
    palette::Entity* over_ = nullptr;
    QGraphicsLineItem* rubber_ = nullptr;
};

}  // namespace netdiagram
