// The progress panel: a sunken panel flooded from the left to a percentage (0 to 100), with the
// percentage written in its middle. Setting the percentage repaints at once, since computations
// run in the window's own event.
#pragma once

#include <QWidget>

namespace forms {

class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    int flood_percent() const { return percent_; }
    void set_flood_percent(int percent);   // clamped to 0..100

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int percent_ = 0;
};

}  // namespace forms
