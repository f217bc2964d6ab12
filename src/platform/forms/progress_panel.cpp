#include "platform/forms/progress_panel.h"

#include <QPainter>

#include <algorithm>

namespace forms {

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent) {}

void ProgressPanel::set_flood_percent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    repaint();
}

QSize ProgressPanel::sizeHint() const { return QSize(93, 21); }

void ProgressPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    p.setPen(palette().dark().color());
    p.drawRect(r);
    QRect inner = r.adjusted(1, 1, 0, 0);
    int filled = inner.width() * percent_ / 100;
    if (filled > 0) p.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), QColor(0, 0, 160));
    if (percent_ > 0) {
        // The figure is white over the flooded part and black over the rest.
        const QString text = QString::number(percent_) + QLatin1Char('%');
        QRect flooded(inner.left(), inner.top(), filled, inner.height());
        p.setClipRect(flooded);
        p.setPen(Qt::white);
        p.drawText(inner, Qt::AlignCenter, text);
        p.setClipRect(QRect(inner.left() + filled, inner.top(), inner.width() - filled, inner.height()));
        p.setPen(Qt::black);
        p.drawText(inner, Qt::AlignCenter, text);
    }
}

}  // namespace forms
