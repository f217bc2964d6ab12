#include "hydraulics/windows/controls.h"

#include "platform/forms/event_entry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pz {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::set_Min(double v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    repaint();
}
void Gauge::set_Max(double v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    repaint();
}
void Gauge::set_Value(double v) {
    if (!std::isfinite(v)) return;
    value_ = v;
    repaint();
}

double Gauge::filled() const {
    if (!(max_ > min_)) return 0.0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(255, 255, 255));
    const int h = static_cast<int>(std::lround(filled() * r.height()));
    p.fillRect(QRect(r.left(), r.bottom() - h, r.width(), h), QColor(0, 0, 128));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r);
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        forms::run_event([this] { click(); });
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace pz
