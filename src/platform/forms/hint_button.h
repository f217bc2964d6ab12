// A picture button of a tool bar with a hint: while the mouse moves over it, MouseMove is raised
// and its owner writes the hint into the status text. HintPanel is the tool bar itself, which
// raises MouseMove over its free parts so that the owner can empty the status text.
#pragma once

#include <QFrame>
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

class HintPanel : public QFrame {
    Q_OBJECT
public:
    explicit HintPanel(QWidget* parent = nullptr);

signals:
    void MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace forms
