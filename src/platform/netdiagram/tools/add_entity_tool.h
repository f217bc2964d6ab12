// Dropping a class on the diagram: a click adds an entity of the chosen class centred there.
#pragma once

#include "platform/netdiagram/tools/tool.h"

#include <string>

namespace netdiagram {

class AddEntityTool : public Tool {
public:
    using Tool::Tool;
    void set_class(const std::string& class_name) { class_name_ = class_name; }
    const std::string& class_name() const { return class_name_; }
    void press(const QMouseEvent& event, const QPointF& at) override;
    void move(const QMouseEvent&, const QPointF&) override {}
    void release(const QMouseEvent&, const QPointF&) override {}

private:
    std::string class_name_;
};

}  // namespace netdiagram
