// Two small controls of the hydraulics window: the gauge (a bar filled from the bottom to its
// value between a minimum and a maximum, which need not be whole numbers) and a label that can be
// clicked (the profile's neighbour labels).
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

namespace pz {

class Gauge : public QWidget {
public:
    explicit Gauge(QWidget* parent = nullptr);

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void set_Min(double v);
    void set_Max(double v);
    void set_Value(double v);
    // The filled share, 0..1: (value - min) / (max - min), 0 when max is not above min.
    double filled() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double min_ = 0, max_ = 100, value_ = 0;
};

class ClickLabel : public QLabel {
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    std::function<void()> Click;
    void click() {
        if (Click) Click();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace pz
