// A spin button: two small arrows, one above the other, raising SpinUp and SpinDown when clicked.
// It holds no value; its owner changes the text box beside it.
#pragma once

#include <QWidget>

class QToolButton;

namespace forms {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

signals:
    void SpinUp();
    void SpinDown();
};

}  // namespace forms
