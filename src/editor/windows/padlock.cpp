#include "editor/windows/padlock.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pz::editor {

QIcon padlock_picture(bool closed) {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // The shackle: closed, it enters the body on both sides; open, its right leg stands clear.
    p.setPen(QPen(QColor(90, 90, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (closed) {
        shackle.moveTo(6, 10);
        shackle.lineTo(6, 6.5);
        shackle.arcTo(QRectF(6, 2, 8, 9), 180, -180);
        shackle.lineTo(14, 10);
    } else {
        shackle.moveTo(6, 10);
        shackle.lineTo(6, 5);
        shackle.arcTo(QRectF(6, 0.5, 8, 9), 180, -180);
        shackle.lineTo(14, 6);
    }
    p.drawPath(shackle);

    // The body with its keyhole.
    const QColor body = closed ? QColor(190, 140, 30) : QColor(230, 190, 70);
    p.setPen(QPen(QColor(110, 80, 10), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3.5, 9.5, 13, 9), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    p.drawEllipse(QRectF(8.75, 12, 2.5, 2.5));
    p.drawRect(QRectF(9.5, 13.5, 1, 3));
    p.end();
    return QIcon(picture);
}

}  // namespace pz::editor
