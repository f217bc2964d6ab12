// A tool bar panel that raises MouseMove while the mouse moves over its free parts, so that its
// owner can empty the status text that the buttons' hints write.
#pragma once

#include <QFrame>

namespace forms {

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
