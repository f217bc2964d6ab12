// A picture button of a tool bar with a hint: while the mouse moves over it, MouseMove is raised
// and its owner writes the hint into the status text. The move stops at the button, so that the
// tool bar under it (HintPanel) does not empty the hint again.
#pragma once

#include <QToolButton>

#include <string>

namespace forms {

class HintButton : public QToolButton {
    Q_OBJECT
public:
    explicit HintButton(QWidget* parent = nullptr, std::string hint = {});
    const std::string& hint() const { return hint_; }

signals:
    void MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    std::string hint_;
};

}  // namespace forms
